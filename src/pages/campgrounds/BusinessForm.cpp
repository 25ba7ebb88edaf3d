#include "pages/campgrounds/BusinessForm.h"

#include "data/GlobalModule.h"
#include "pages/campgrounds/CampgroundContainerControl.h"
#include "pages/campgrounds/ccCGBuz.h"
#include "platform/NumberFormat.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/StyledText.h"

#include <QLineEdit>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

CampgroundContainerControl& BusinessForm::page() const
{
    return m_tab.Page();
}

int BusinessForm::RatingOf(const QString& text)
{
    const double v = platform::Val(text);
    if (!std::isfinite(v))
        return 0;
    return int(std::clamp(std::trunc(v), 0.0, 10.0));
}

void BusinessForm::FillList(platform::ListBox& list)
{
    m_fillFailed = false;
    noteListRead(true);
    if (!GlobalModule::MainDBOpen)
        return;
    // The pick list offers the tags of every campground's businesses: those
    // stored are read once, those saved later join as they are saved. A read
    // that failed has told so and lists nothing; the next fill reads again.
    if (!m_tagsRead) {
        const std::optional<QStringList> texts = BusinessRecords::AllTagTexts();
        if (!texts) {
            m_fillFailed = true;
            noteListRead(false);
            return;
        }
        m_tagsRead = true;
        m_tab.SetTags(*texts);
    } else {
        // Every fill offers the pick list afresh, from its empty row.
        m_tab.SetTags(QStringList());
    }
    if (!campgroundShown())
        return;
    m_fillFailed = !BusinessRecords::List(campground(), list);
    noteListRead(!m_fillFailed);
    if (!m_fillFailed)
        m_savedUnder.reset();
}

bool BusinessForm::FailedFillKeepsForm() const
{
    return m_fillFailed && m_savedUnder == campground();
}

bool BusinessForm::LoadRecord(int row)
{
    // The entry fields show the list's own cells.
    const platform::ListBox& list = *m_tab.lbList;
    m_tab.tfSelName->setText(list.Cell(row, 0));
    StyledText::fillPlain(*m_tab.taSelCom, list.Cell(row, 3));
    StyledText::fillPlain(*m_tab.taSelTag, list.Cell(row, 2));
    const QString rating = list.Cell(row, 1);
    m_shownRating = RatingOf(rating);
    const double v = platform::Val(rating);
    m_storedRating.reset();
    m_ratingLoaded = true;
    m_loadedName = list.Cell(row, 0);
    m_loadedTags = list.Cell(row, 2);
    m_loadedComment = list.Cell(row, 3);
    m_loadedUnder = BusinessRecords::ListedUnder(list, row);
    if (std::isfinite(v) && std::abs(v) < 1e9)
        m_storedRating = int(std::trunc(v));
    m_tab.pumRate->SetListIndex(m_shownRating);
    return true;
}

void BusinessForm::ClearForm()
{
    m_clearedValues = !m_tab.tfSelName->text().isEmpty() || !m_tab.taSelCom->document()->isEmpty()
        || !m_tab.taSelTag->document()->isEmpty();
    m_storedRating.reset();
    m_ratingLoaded = false;
    m_loadedUnder.clear();
    m_tab.tfSelName->clear();
    m_tab.taSelCom->clear();
    m_tab.taSelTag->clear();
}

bool BusinessForm::Verify()
{
    return campgroundStored();
}

BusinessRecords::Business BusinessForm::FormBusiness() const
{
    BusinessRecords::Business b;
    b.name = m_tab.tfSelName->text();
    b.tags = StyledText::plainText(*m_tab.taSelTag);
    b.comment = StyledText::plainText(*m_tab.taSelCom);
    const int shown = m_tab.pumRate->ListIndex();
    // Kept only for the business it was loaded with: under another name the
    // pop-up's rating is that business's new one.
    const bool loaded = m_ratingLoaded && b.name == m_loadedName;
    b.ratingKept = loaded && shown == m_shownRating;
    b.tagsKept = loaded && b.tags == m_loadedTags;
    b.commentKept = loaded && b.comment == m_loadedComment;
    b.rating = m_storedRating && shown == m_shownRating ? *m_storedRating : std::max(0, shown);
    if (m_ratingLoaded && b.name == m_loadedName)
        b.storedUnder = m_loadedUnder;
    return b;
}

bool BusinessForm::save(bool editorAdding)
{
    m_editorAdding = editorAdding;
    m_writtenAlone = false;
    m_savedUnderBefore = m_savedUnder;
    m_saved = BusinessRecords::Save(campground(), FormBusiness(), &m_writtenUnder);
    if (m_saved == BusinessRecords::Saved::Refused)
        return false;
    m_savedUnder = campground();
    return true;
}

bool BusinessForm::AddRecord()
{
    return save(true);
}

bool BusinessForm::UpdateRecord()
{
    return save(false);
}

bool BusinessForm::DeleteRecord(int row)
{
    const platform::ListBox& list = *m_tab.lbList;
    if (!BusinessRecords::Delete(campground(), list.Cell(row, 0), BusinessRecords::ListedUnder(list, row)))
        return false;
    m_tab.lbList->setFocus();
    return true;
}

bool BusinessForm::HasStoredRecords()
{
    // One just saved is stored, also while the list could not be read again.
    return m_tab.lbList->ListCount() > 0 || m_savedUnder == campground();
}

QString BusinessForm::FormKey() const
{
    return TextKey(m_tab.tfSelName->text());
}

bool BusinessForm::ListsSavedRecord() const
{
    // Only the row of a stored business changes; one just added is listed
    // at the next fill, or, added after a list that could not be read, by
    // the editor filling it again.
    if (m_saved == BusinessRecords::Saved::Added && !ListedEveryRecord())
        return true;
    return m_saved == BusinessRecords::Saved::Updated && savedRow(*m_tab.lbList, -1) >= 0;
}

int BusinessForm::savedRow(const platform::ListBox& list, int except) const
{
    // Two listed businesses of one name differ by the campground text they
    // are stored under.
    const QString name = m_tab.tfSelName->text();
    for (int row = 0; row < list.ListCount(); ++row)
        if (row != except && list.Cell(row, 0) == name && BusinessRecords::ListedUnder(list, row) == m_writtenUnder)
            return row;
    return -1;
}

bool BusinessForm::WriteRow(platform::ListBox& list, int row)
{
    // The row showing the business written takes the saved cells where it
    // stands, also when a new entry's name was a stored one.
    int listed = savedRow(list, m_editorAdding ? row : -1);
    // Added while the list stays unread: the editor's row lists it alone.
    if (listed < 0 && m_editorAdding && m_fillFailed) {
        listed = row;
        list.SetRowTag(row, m_writtenUnder);
        m_writtenAlone = true;
    } else if (listed < 0) {
        return false;
    } else if (m_editorAdding) {
        list.RemoveRow(row);
    }
    // The cells take what was just stored; reading it back could fail and
    // fill the list a second time, with its error box, before the refill.
    const BusinessRecords::Business b = FormBusiness();
    list.SetCell(listed, 0, b.name);
    if (!b.ratingKept)
        list.SetCell(listed, 1, QString::number(b.rating));
    list.SetCell(listed, 2, b.tags);
    list.SetCell(listed, 3, b.comment);
    return true;
}

void BusinessForm::PlaceRow(platform::ListBox&, int)
{
    // No heading's order moves the row saved.
}

void BusinessForm::OnNew()
{
    m_tab.tfSelName->setFocus();
}

void BusinessForm::AfterRefusedSave()
{
    if (m_savedUnderBefore)
        m_savedUnder = *m_savedUnderBefore;
    m_savedUnderBefore.reset();
}

void BusinessForm::AfterWrite()
{
    m_savedUnderBefore.reset();
    // The tags just saved join the pick list.
    m_tab.SetTags(StyledText::plainText(*m_tab.taSelTag));
    // Stored: Save reads New before the list is read again, whatever that read does.
    m_tab.Editor().SetState(RecordEditor::State::New);
}
