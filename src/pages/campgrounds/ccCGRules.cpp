/*
 * Builds a pane that joins a checklist made elsewhere with thirteen rule texts: twelve single-line
 * fields and one large text box. The constructor creates and places every control once and keeps
 * pointers to them. Columns() and ClearTexts() then work on those same pointers: the first pairs
 * each text with a column name, the second empties them. Neither touches the checklist, which
 * keeps its own content.
 */
#include "pages/campgrounds/ccCGRules.h"

#include "pages/campgrounds/ChecklistTab.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/NoLengthLimit.h"
#include "shared/ControlHelpers.h"
#include "shared/WindowFonts.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include <algorithm>

namespace {

QLabel* ruleLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    GlobalModule::SetPixelSize(label, 10, true);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

ccCGRules::ccCGRules(ChecklistTab* checklist, QWidget* parent) : QWidget(parent), Checklist(checklist)
{
    setObjectName(QStringLiteral("ccCGRules1"));
    // The checklist must not be null. Taking it as a child also takes ownership: Qt deletes it
    // together with this pane.
    Checklist->setParent(this);
    // Borrowed from the checklist and valid as long as it is; the tab chain below starts with it.
    lbList = Checklist->lbList;
    // The coordinates below fit a pane of 730 by 448: the rightmost controls end at 709 and the
    // lowest at 428.
    auto* anchors = new platform::Anchors(this, QSize(730, 448));
    anchors->Place(Checklist, 20, 20, 338, 158);

    // A field with its caption to its left, the caption's right edge at
    // `captionRight`; a caption the font draws wider than its frame grows
    // to the left rather than being cut.
    auto field = [this, anchors](const char* name, const char* caption, int left, int top, int width, int captionLeft,
                                 int captionWidth) {
        auto* f = platform::NoLengthLimit(new QLineEdit(this));
        f->setObjectName(QString::fromLatin1(name));
        f->setAlignment(Qt::AlignCenter);
        GlobalModule::SetPixelSize(f, 14);
        anchors->Place(f, left, top, width, 28);
        QLabel* label = ruleLabel(QString::fromLatin1(caption), this);
        label->setBuddy(f);
        // With captionLeft 370 and captionWidth 141 the right edge is 511. A caption needing 160
        // starts at 370 + 141 - 160 = 351 and still ends at 511, 12 short of its field at 523.
        const int w = std::max(captionWidth, label->sizeHint().width());
        anchors->Place(label, captionLeft + captionWidth - w, top + 3, w, 20);
        return f;
    };
    tfQuiteTStart = field("tfQuiteTStart", "Quiet Time From", 133, 200, 111, 21, 100);
    tfQuiteTEnd = field("tfQuiteTEnd", "Quiet Time To", 133, 234, 111, 21, 100);
    tfRVPlacement = field("tfRVPlacement", "RV Placement", 133, 267, 111, 21, 100);
    tfPetSize = field("tfPetSize", "Pet Size Restrictions", 523, 20, 186, 370, 141);
    tfBreed = field("tfBreed", "Pet Breed Restrictions", 523, 53, 186, 370, 141);
    tfPetNum = field("tfPetNum", "Pet Quantity Restrictions", 523, 86, 52, 370, 141);
    tfPerAge = field("tfPerAge", "Person Age Restrictions", 523, 119, 186, 370, 141);
    tfMaxRVAge = field("tfMaxRVAge", "Maximum RV Age (Years)", 523, 152, 52, 370, 141);
    // The two longest captions start at 360 and are 151 wide, which keeps the shared right edge at
    // 511.
    tfMimStay = field("tfMimStay", "Minimum Days Stay Allowed", 523, 185, 52, 360, 151);
    tfMaxStay = field("tfMaxStay", "Maximum Days Stay Allowed", 523, 218, 52, 360, 151);
    tfMaxPeople = field("tfMaxPeople", "Maximum People Per Site", 523, 251, 52, 370, 141);
    tfMaxVeh = field("tfMaxVeh", "Maximum Vehicles Per Site", 523, 283, 52, 370, 141);

    taRules = new QTextEdit(this);
    taRules->setObjectName(QStringLiteral("taRules"));
    GlobalModule::SetPixelSize(taRules, 14);
    // Styled text may be pasted here; the campground stores its characters.
    taRules->setAcceptRichText(true);
    // A QTextEdit takes Tab as a character by default, which would hold the keyboard in this box.
    taRules->setTabChangesFocus(true);
    // The one control here placed with locks on all four sides; the others take the default of
    // Place.
    anchors->Place(taRules, 133, 318, 576, 110, platform::LockLeft | platform::LockTop | platform::LockRight
                                                    | platform::LockBottom);
    QLabel* other = ruleLabel(QStringLiteral("Other Rules"), this);
    // Replaces the vertical centring of ruleLabel, so that the caption stands level with the top
    // of the tall box.
    other->setAlignment(Qt::AlignRight | Qt::AlignTop);
    other->setBuddy(taRules);
    anchors->Place(other, 20, 318, 101, 20);

    GlobalModule::setTabChain({lbList, tfQuiteTStart, tfQuiteTEnd, tfRVPlacement, tfPetSize, tfBreed, tfPetNum,
                               tfMaxRVAge, tfMimStay, tfMaxStay, tfMaxPeople, tfMaxVeh, tfPerAge, taRules});
}

// The controls stay owned by the pane. taRules is a QTextEdit and the rest are QLineEdits, so a
// caller has to tell them apart to read the text. Each column name is "rules_" followed by the
// object name of its control.
QList<QPair<QString, QWidget*>> ccCGRules::Columns() const
{
    return {
        {QStringLiteral("rules_taRules"), taRules},       {QStringLiteral("rules_tfBreed"), tfBreed},
        {QStringLiteral("rules_tfMaxPeople"), tfMaxPeople}, {QStringLiteral("rules_tfMaxRVAge"), tfMaxRVAge},
        {QStringLiteral("rules_tfMaxStay"), tfMaxStay},   {QStringLiteral("rules_tfMaxVeh"), tfMaxVeh},
        {QStringLiteral("rules_tfMimStay"), tfMimStay},   {QStringLiteral("rules_tfPerAge"), tfPerAge},
        {QStringLiteral("rules_tfPetNum"), tfPetNum},     {QStringLiteral("rules_tfPetSize"), tfPetSize},
        {QStringLiteral("rules_tfQuiteTEnd"), tfQuiteTEnd}, {QStringLiteral("rules_tfQuiteTStart"), tfQuiteTStart},
        {QStringLiteral("rules_tfRVPlacement"), tfRVPlacement},
    };
}

void ccCGRules::ClearTexts()
{
    taRules->clear();
    // A field added to Columns() belongs in this list too, or it would keep its old text after a
    // clear. Qt emits textChanged for a field that held text, so listeners see the clearing as a
    // change.
    for (QLineEdit* f : {tfBreed, tfMaxPeople, tfMaxRVAge, tfMaxStay, tfMaxVeh, tfMimStay, tfPerAge, tfPetNum,
                         tfPetSize, tfQuiteTEnd, tfQuiteTStart, tfRVPlacement})
        f->clear();
}
