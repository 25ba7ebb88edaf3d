/*
 * Puts together the entry fields, the business list and the tag search of the tab, and hands list,
 * fields and buttons to a BusinessForm and a RecordEditor that carry out loading and saving. Most
 * public routines only pass on to the editor or the form, so rules about what is saved, and when,
 * belong there. The tag routines share arTags: SetTags merges words into it, and refillTags
 * rebuilds the pick list from it. The search goes past the editor and fills lbList directly from
 * BusinessRecords.
 */
#include "pages/campgrounds/ccCGBuz.h"

#include "data/GlobalModule.h"
#include "pages/RecordEditor.h"
#include "pages/campgrounds/BusinessForm.h"
#include "pages/campgrounds/BusinessTags.h"
#include "pages/campgrounds/CampgroundContainerControl.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/NoLengthLimit.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"
#include "shared/HelpTags.h"
#include "shared/RowStripes.h"
#include "shared/StyledText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

ccCGBuz::ccCGBuz(CampgroundContainerControl* page, QWidget* parent) : QWidget(parent), m_page(page)
{
    setObjectName(QStringLiteral("ccCGBuz1"));
    CreateControls();
    // The form is given this tab by reference, so it comes after CreateControls: until then the
    // widget pointers are null. The editor gets a plain pointer to the form, and m_form stays its
    // owner.
    m_form = std::make_unique<BusinessForm>(*this);
    m_editor = new RecordEditor(page, m_form.get(), lbList, pbBuzSave, pbBuzDel, QStringLiteral("Business"), this);
    m_editor->SetRowChangeExplanation(RecordEditor::kChangesLost1);
    WireEvents();
}

// Defined here because unique_ptr needs the complete BusinessForm to delete it, and the header
// only forward-declares that class.
ccCGBuz::~ccCGBuz() = default;

// ---- the form

void ccCGBuz::CreateControls()
{
    // Makes one caption and files it in Label1 under its index, but leaves placing it to the
    // caller. Null is allowed as buddy, for captions that belong to no field.
    auto label = [this](int index, const QString& text, bool bold, QWidget* buddy = nullptr) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QStringLiteral("Label1"));
        QFont f = l->font();
        f.setBold(bold);
        // Captions that are not bold shrink to nine tenths of the default size, so a 10 point font
        // gives 9 points.
        if (!bold)
            f.setPointSizeF(f.pointSizeF() * 0.9);
        l->setFont(f);
        l->setEnabled(false);
        l->setBuddy(buddy);
        Label1[index] = l;
        return l;
    };
    // Both text areas are plain text, so pasted formatting is dropped. Tab leaves the area instead
    // of typing a tab character, otherwise the keyboard could not get past it in the focus chain.
    auto area = [this](const char* name, const QString& accessible) {
        auto* a = new QTextEdit(this);
        a->setObjectName(QString::fromLatin1(name));
        a->setAccessibleName(accessible);
        a->setAcceptRichText(false);
        a->setTabChangesFocus(true);
        a->setMinimumHeight(60);
        return a;
    };

    pbBuzFind = new QPushButton(QStringLiteral("Find"), this);
    pbBuzFind->setObjectName(QStringLiteral("pbBuzFind"));
    tfFind = platform::NoLengthLimit(new QLineEdit(this));
    tfFind->setObjectName(QStringLiteral("tfFind"));
    tfFind->setAccessibleName(QStringLiteral("Find tag"));
    tfFind->setPlaceholderText(QStringLiteral("Tag"));
    tfFind->setFixedWidth(160);

    lbList = new platform::ListBox(this);
    lbList->setObjectName(QStringLiteral("lbList"));
    lbList->setAccessibleName(QStringLiteral("Local Area"));
    lbList->SetColumnCount(4);
    lbList->SetHasHeading(true);
    const char* headings[] = {"@Local Area", "Rating", "Tags", "Comments"};
    for (int c = 0; c < 4; ++c)
        lbList->SetHeading(c, QString::fromLatin1(headings[c]));
    lbList->SetColumnWidths(QStringLiteral("35%,7%,30%,30%"));
    // The widths add up to a little more than the list: the comments run to its edge.
    lbList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbList->SetColumnAlignment(1, platform::ListBox::Alignment::Center);
    lbList->SetVerticalGridLines(true);
    lbList->SetSortedColumn(0);
    lbList->SetColumnSortDirection(0, 1);
    lbList->setMinimumHeight(90);
    GlobalModule::StripeEvenRows(lbList);

    tfSelName = platform::NoLengthLimit(new QLineEdit(this));
    tfSelName->setObjectName(QStringLiteral("tfSelName"));
    tfSelName->setAccessibleName(QStringLiteral("Business name"));
    pumRate = new platform::PopupMenu(this);
    pumRate->setObjectName(QStringLiteral("pumRate"));
    pumRate->setAccessibleName(QStringLiteral("Rating"));
    // The rows run from 0 to 10 without a gap, so a row's index equals its rating: index 7 reads
    // "7". A row put in front would break that match.
    for (int r = 0; r <= 10; ++r)
        pumRate->AddRow(QString::number(r));
    // A new business is rated 0 until chosen otherwise, never stored unrated.
    pumRate->SetListIndex(0);
    pumTags = new platform::ComboBox(this);
    pumTags->setObjectName(QStringLiteral("pumTags"));
    pumTags->setAccessibleName(QStringLiteral("Tags"));
    // With no completer a typed tag stays as typed and is not finished to a similar entry of the
    // list.
    pumTags->setCompleter(nullptr);
    pumTags->setMinimumWidth(160);
    taSelCom = area("taSelCom", QStringLiteral("Comment"));
    taSelTag = area("taSelTag", QStringLiteral("Tags of the business"));
    pbBuzDel = new QPushButton(QStringLiteral("Delete"), this);
    pbBuzDel->setObjectName(QStringLiteral("pbBuzDel"));
    pbBuzSave = new QPushButton(QStringLiteral("New"), this);
    pbBuzSave->setObjectName(QStringLiteral("pbBuzSave"));
    // Inside a dialog, an auto-default button can be pressed by Enter in another field. Switched
    // off, Enter in a name or search field does not delete, save or search.
    for (QPushButton* b : {pbBuzFind, pbBuzDel, pbBuzSave})
        b->setAutoDefault(false);
    for (QPushButton* b : {pbBuzDel, pbBuzSave})
        b->setMinimumWidth(90);

    auto* find = new QHBoxLayout;
    find->addStretch(1);
    find->addWidget(pbBuzFind);
    find->addWidget(tfFind);

    auto* guidance = new QHBoxLayout;
    guidance->addWidget(label(2, QStringLiteral("Make changes below. Changes are NOT automatically saved."), false));
    guidance->addStretch(1);
    QLabel* note = label(1, QStringLiteral("Note: To add tags, select from pop-up menu or type into box below."), false,
                         taSelTag);
    note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    guidance->addWidget(note);

    auto* entry = new QHBoxLayout;
    entry->addWidget(tfSelName, 2);
    entry->addSpacing(16);
    // setAlignment returns nothing, so the caption cannot be made inside addWidget as the guidance
    // texts are; it is made first and fetched back from Label1 for the layout.
    label(5, QStringLiteral("Rating"), true, pumRate)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    entry->addWidget(Label1[5]);
    entry->addWidget(pumRate);
    entry->addSpacing(16);
    label(4, QStringLiteral("Tags"), true, pumTags)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    entry->addWidget(Label1[4]);
    entry->addWidget(pumTags, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(pbBuzDel);
    buttons->addWidget(pbBuzSave);
    auto* tags = new QVBoxLayout;
    tags->addWidget(taSelTag, 1);
    tags->addLayout(buttons);
    // The stretch factors share the width three to two between the comment and the column with the
    // tags and buttons.
    auto* texts = new QHBoxLayout;
    texts->addWidget(taSelCom, 3);
    texts->addLayout(tags, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label(0, QStringLiteral("Local Area Attractions - Restaurant, Business, Entertainment, Shopping, etc."),
                            true));
    layout->addLayout(find);
    layout->addWidget(lbList, 3);
    layout->addLayout(guidance);
    layout->addLayout(entry);
    layout->addLayout(texts, 2);

    // Without this the focus would follow the order of creation, beginning at the Find button. The
    // chain begins at the save button instead and ends at the search text.
    GlobalModule::setTabChain({pbBuzSave, pbBuzDel, pbBuzFind, lbList, tfSelName, taSelCom, taSelTag, pumTags, pumRate,
                               tfFind});
}

void ccCGBuz::WireEvents()
{
    // pumTags and tfFind are left out on purpose: choosing a tag counts as an edit only when it
    // alters the tags area, which pumTags_Change reports itself, and the search text is not part
    // of a business.
    m_editor->WatchFields({tfSelName, taSelCom, taSelTag, pumRate});
    taSelTag->installEventFilter(this);
    connect(pumTags, &platform::PopupMenu::change, this, &ccCGBuz::pumTags_Change);
    connect(pbBuzFind, &QPushButton::clicked, this, &ccCGBuz::pbBuzFind_Action);
    // Fills the pick list once at the start, so it does not wait for the first business to be
    // loaded.
    SetTags(QString());
}

// Only taSelTag gets this filter, from WireEvents. Returning true swallows the key press before
// the area sees it. The event type is tested before the cast, because only then is the event known
// to be a QKeyEvent.
bool ccCGBuz::eventFilter(QObject* watched, QEvent* event)
{
    // Tags are words joined by commas: a blank cannot be typed among them.
    if (watched == taSelTag && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->text() == QLatin1String(" "))
        return true;
    return QWidget::eventFilter(watched, event);
}

// ---- the routines of the tab

void ccCGBuz::BuzPopLB()
{
    m_editor->PopLB();
}

void ccCGBuz::BuzPopData()
{
    m_editor->PopData();
}

bool ccCGBuz::BuzUpdate()
{
    return m_editor->HandleSave();
}

// With all false the rows stay, so the businesses remain listed beside the emptied fields.
void ccCGBuz::BuDataClear(bool all)
{
    m_form->ClearForm();
    if (all)
        lbList->DeleteAllRows();
}

void ccCGBuz::BuzButChange(const QString& state)
{
    m_editor->ButChange(state);
}

void ccCGBuz::HelpTagSet()
{
    HelpTags::Apply(
        {
            {lbList, QStringLiteral("Restaurants/Business in selected campground area.")},
            {tfSelName, QStringLiteral("Enter/edit business name.")},
            {taSelCom, QStringLiteral("Enter/edit comment..")},
            {taSelTag, QStringLiteral("Enter/edit tag(s).")},
            {pumTags, QStringLiteral("Select a tag to add to selected  business.")},
            {pumRate, QStringLiteral("Rating for selected business.")},
            {pbBuzSave, QStringLiteral("Add Business to database.")},
            {pbBuzDel, QStringLiteral("Remove select Business from database.")},
            {pbBuzFind, QStringLiteral("Show Business with select tag.")},
            {tfFind, QStringLiteral("Tag search for")},
        },
        GlobalModule::PrefToolTip, QStringLiteral("\n"));
}

// ---- tags

void ccCGBuz::SetTags(const QString& text)
{
    BusinessTags::MergeTags(arTags, text);
    refillTags();
}

// Collects the words of all texts and merges them in one go, so the pick list is rebuilt once and
// not once per text. The texts "food" and "fuel" reach MergeTags as "food,fuel".
void ccCGBuz::SetTags(const QStringList& texts)
{
    QStringList words;
    for (const QString& text : texts)
        words << BusinessTags::BuildTagArray(text);
    BusinessTags::MergeTags(arTags, words.join(QLatin1Char(',')));
    refillTags();
}

// The rows are rebuilt from arTags, so a merge has to come first to be seen. The selection goes
// back to the first row, whatever was chosen before.
void ccCGBuz::refillTags()
{
    pumTags->DeleteAllRows();
    pumTags->AddRows(arTags);
    pumTags->SetListIndex(0);
}

// AddTag gets the area's present text and the chosen tag. When it returns nothing, the area is
// left as it is and the business is not marked as edited.
void ccCGBuz::pumTags_Change()
{
    const std::optional<QString> tags = BusinessTags::AddTag(StyledText::plainText(*taSelTag), pumTags->Text());
    if (!tags)
        return;
    StyledText::fillPlain(*taSelTag, *tags);
    // The area was filled by code and not typed into, so the edit is reported outright.
    m_editor->MarkChanged();
}

void ccCGBuz::pbBuzFind_Action()
{
    // The list is emptied before the checks, so a search that cannot run, with the database closed
    // or no campground on show, leaves no rows of an earlier listing behind.
    lbList->DeleteAllRows();
    const QString name = m_page->ShownCampground();
    // A stored campground an older file keeps under an empty name has its businesses too.
    if (!GlobalModule::MainDBOpen || (name.isEmpty() && !m_page->CampgroundStored()))
        return;
    BusinessRecords::Find(name, tfFind->text(), *lbList);
}
