#include "pages/campgrounds/ccCGRules.h"

#include "pages/campgrounds/ChecklistTab.h"
#include "platform/widgets/ListBox.h"
#include "shared/ControlHelpers.h"
#include "shared/WindowFonts.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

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
    Checklist->setParent(this);
    lbList = Checklist->lbList;

    auto field = [this](const char* name, int width) {
        auto* f = new QLineEdit(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setAlignment(Qt::AlignCenter);
        GlobalModule::SetPixelSize(f, 14);
        f->setMinimumHeight(28);
        if (width > 0)
            f->setMaximumWidth(width);
        return f;
    };
    tfQuiteTStart = field("tfQuiteTStart", 140);
    tfQuiteTEnd = field("tfQuiteTEnd", 140);
    tfRVPlacement = field("tfRVPlacement", 140);
    tfPetSize = field("tfPetSize", 220);
    tfBreed = field("tfBreed", 220);
    tfPetNum = field("tfPetNum", 70);
    tfPerAge = field("tfPerAge", 220);
    tfMaxRVAge = field("tfMaxRVAge", 70);
    tfMimStay = field("tfMimStay", 70);
    tfMaxStay = field("tfMaxStay", 70);
    tfMaxPeople = field("tfMaxPeople", 70);
    tfMaxVeh = field("tfMaxVeh", 70);
    taRules = new QTextEdit(this);
    taRules->setObjectName(QStringLiteral("taRules"));
    GlobalModule::SetPixelSize(taRules, 14);
    // Styled text may be pasted here; the campground stores its characters.
    taRules->setAcceptRichText(true);
    taRules->setTabChangesFocus(true);

    auto addRow = [this](QFormLayout* form, const QString& caption, QWidget* w) {
        QLabel* label = ruleLabel(caption, this);
        label->setBuddy(w);
        form->addRow(label, w);
    };
    auto* left = new QFormLayout;
    addRow(left, QStringLiteral("Quiet Time From"), tfQuiteTStart);
    addRow(left, QStringLiteral("Quiet Time To"), tfQuiteTEnd);
    addRow(left, QStringLiteral("RV Placement"), tfRVPlacement);
    auto* right = new QFormLayout;
    addRow(right, QStringLiteral("Pet Size Restrictions"), tfPetSize);
    addRow(right, QStringLiteral("Pet Breed Restrictions"), tfBreed);
    addRow(right, QStringLiteral("Pet Quantity Restrictions"), tfPetNum);
    addRow(right, QStringLiteral("Person Age Restrictions"), tfPerAge);
    addRow(right, QStringLiteral("Maximum RV Age (Years)"), tfMaxRVAge);
    addRow(right, QStringLiteral("Minimum Days Stay Allowed"), tfMimStay);
    addRow(right, QStringLiteral("Maximum Days Stay Allowed"), tfMaxStay);
    addRow(right, QStringLiteral("Maximum People Per Site"), tfMaxPeople);
    addRow(right, QStringLiteral("Maximum Vehicles Per Site"), tfMaxVeh);
    QLabel* other = ruleLabel(QStringLiteral("Other Rules"), this);
    other->setAlignment(Qt::AlignRight | Qt::AlignTop);
    other->setBuddy(taRules);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setHorizontalSpacing(20);
    grid->addWidget(Checklist, 0, 0, 1, 2);
    grid->addLayout(left, 1, 0, 1, 2);
    grid->addLayout(right, 0, 2, 2, 1);
    grid->addWidget(other, 2, 0);
    grid->addWidget(taRules, 2, 1, 1, 2);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    GlobalModule::setTabChain({lbList, tfQuiteTStart, tfQuiteTEnd, tfRVPlacement, tfPetSize, tfBreed, tfPetNum,
                               tfMaxRVAge, tfMimStay, tfMaxStay, tfMaxPeople, tfMaxVeh, tfPerAge, taRules});
}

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
    for (QLineEdit* f : {tfBreed, tfMaxPeople, tfMaxRVAge, tfMaxStay, tfMaxVeh, tfMimStay, tfPerAge, tfPetNum,
                         tfPetSize, tfQuiteTEnd, tfQuiteTStart, tfRVPlacement})
        f->clear();
}
