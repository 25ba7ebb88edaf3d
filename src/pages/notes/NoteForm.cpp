#include "pages/notes/NoteForm.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "pages/PageHost.h"
#include "pages/notes/NoteContainerControl.h"
#include "pages/notes/NoteRecords.h"
#include "platform/Database.h"
#include "platform/RowReader.h"
#include "platform/Rtf.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"
#include "shared/StyledText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <utility>

using namespace NoteRecords;

namespace {

// A note's row from the list's read row: its title and id.
void noteCells(platform::ListBox::RowCells& out, const platform::RowReader& rs)
{
    out.SetText(0, rs.text(0));
    out.SetText(1, QString::number(rs.int64(1)));
}

} // namespace

void NoteForm::FillList(platform::ListBox& list)
{
    GlobalModule::NumOfNoteRecords = 0;
    m_fillFailed = false;
    if (!Data::MainDB)
        return;
    const std::unique_ptr<platform::RowReader> rs = NoteRecords::ReadListRows();
    {
        platform::ListBox::Appender add(list);
        while (rs->next()) {
            add.Add();
            noteCells(add, *rs);
            ++GlobalModule::NumOfNoteRecords;
        }
    }
    // A read that breaks off lists no note, as one that fails at once.
    if (Data::MainDB->error()) {
        list.DeleteAllRows();
        GlobalModule::NumOfNoteRecords = 0;
        m_fillFailed = true;
        platform::dialogs().msgBox(QStringLiteral("Note_Index table error: ") + Data::MainDB->errorMessage()
                                   + QStringLiteral("\nNoteContainerControl.PopLB"));
        return;
    }
    list.Sort();
}

namespace {

const QString kDamaged = QStringLiteral("This note's stored text is damaged and cannot be shown; it is kept as it is "
                                        "and cannot be saved over.");
const QString kUnread = QStringLiteral("This note's text could not be read; it is kept as it is and cannot be "
                                       "saved over.");

} // namespace

void NoteForm::lock(const QString& why)
{
    const bool locked = !why.isEmpty();
    m_readable = !locked;
    m_page.laUnreadable->setText(why);
    m_page.NoteArea->setReadOnly(locked);
    m_page.TitleField->setReadOnly(locked);
    m_page.SaveButton->setEnabled(!locked);
    m_page.laUnreadable->setVisible(locked);
}

bool NoteForm::LoadRecord(int row)
{
    m_saved = 0;
    m_renamed = false;
    m_unread = false;
    m_addedUnread = false;
    const QString title = m_page.lbList->Cell(row, 0);
    // A row chosen shows its title at once; Cancel's only once its note is read.
    if (!std::exchange(m_cancelling, false))
        m_page.TitleField->setText(title);
    m_loadedTitle = title;
    m_loadedRow = m_page.lbList->Cell(row, 1);
    m_page.NoteArea->clear();
    bool failed = false;
    const std::optional<StoredNote> note = LoadNote(title, failed);
    // A delete takes the shown note's text by this id: never another note's.
    m_blobId = note ? note->blobId : 0;
    if (note)
        m_page.TitleField->setText(title);
    if (!note) {
        // After a read that failed nothing is saved, and the buttons keep
        // their captions.
        lock(QString());
        m_page.SaveButton->setEnabled(!failed);
        if (failed) {
            // What is on show is not that note: it is never saved over it.
            m_unread = true;
            m_addedUnread = m_added;
            LoadFailed();
        }
        return false;
    }
    // Shown as nothing or in part, a note would be saved so over the stored text.
    if (!note->readable) {
        lock(kDamaged);
        return true;
    }
    switch (StyledText::fill(*m_page.NoteArea, note->rtf, note->tooLarge)) {
    case StyledText::Shown::Whole:
        lock(QString());
        break;
    case StyledText::Shown::TooLarge:
        lock(StyledText::tooLargeMessage());
        break;
    case StyledText::Shown::Unread:
        lock(kUnread);
        break;
    }
    return true;
}

bool NoteForm::TakesEdits() const
{
    return m_page.SaveButton->isEnabled();
}

void NoteForm::ClearForm()
{
    // New marks the note edited when this emptied its text; an emptied
    // title alone leaves it at rest.
    m_clearedText = !m_page.NoteArea->document()->isEmpty();
    ClearWithoutRecord();
    m_page.TitleField->clear();
}

void NoteForm::ClearWithoutRecord()
{
    m_cancelling = false;
    m_blobId = 0;
    m_saved = 0;
    m_renamed = false;
    m_unread = false;
    m_addedUnread = false;
    m_loadedTitle.clear();
    m_loadedRow.clear();
    lock(QString());
    m_page.NoteArea->clear();
}

bool NoteForm::Verify()
{
    if (!m_readable || m_unread)
        return false;
    m_checkedTitle = m_page.TitleField->text();
    const QString& title = m_checkedTitle;
    if (title.isEmpty()) {
        platform::dialogs().msgBox(QStringLiteral("Title is missing, please correct."));
        return false;
    }
    // Another note's text is never replaced by this one.
    const bool newTitle = m_blobId <= 0 || title != m_loadedTitle;
    if (!newTitle)
        return true;
    const std::optional<bool> taken = TitleTaken(title, 0);
    if (taken.value_or(false))
        platform::dialogs().msgBox(QStringLiteral("A record with this name already exists."));
    return taken == false;
}

bool NoteForm::save(qint64 blobId)
{
    qint64 stored = 0;
    m_saved = SaveNote(blobId, m_checkedTitle, platform::DocumentToRtf(*m_page.NoteArea->document()), &stored);
    if (m_saved <= 0)
        return false;
    // The form holds the note just stored until a read shows another: when
    // the list cannot be read again, a further save rewrites this note
    // rather than being refused as a second note of its title.
    m_beforeSave.Keep();
    m_blobId = stored;
    m_loadedTitle = m_checkedTitle;
    return true;
}

void NoteForm::AfterRefusedSave()
{
    m_added = false;
    m_beforeSave.Restore();
}

bool NoteForm::AddRecord()
{
    m_renamed = false;
    m_added = true;
    return save(0);
}

bool NoteForm::UpdateRecord()
{
    m_added = false;
    // A note saved under another title is a new note; the old one stays.
    m_renamed = m_checkedTitle != m_loadedTitle || m_blobId <= 0;
    return save(m_renamed ? 0 : m_blobId);
}

bool NoteForm::DeleteRecord(int row)
{
    qint64 blob = m_blobId;
    // The text row of a note whose load failed is looked for now: its index
    // row alone must not go, leaving a text no one can see or delete.
    if (m_unread) {
        const std::optional<qint64> found = TextRowOf(m_page.lbList->Cell(row, 0));
        if (!found)
            return false;
        blob = *found;
    }
    return DeleteNote(m_page.lbList->Cell(row, 1).toLongLong(), blob);
}

bool NoteForm::HasStoredRecords()
{
    const qint64 stored = CountNotes();
    // A count that cannot be read is no sign that none is stored: a save
    // would add the note on show a second time.
    if (Data::MainDB && Data::MainDB->error())
        return true;
    GlobalModule::NumOfNoteRecords = stored;
    return stored > 0;
}

QString NoteForm::FormKey() const
{
    // Saved under a new title: the note loaded is shown again.
    if (m_renamed && !m_loadedRow.isEmpty())
        return m_loadedRow;
    if (m_saved > 0)
        return QString::number(m_saved);
    const int row = m_page.lbList->ListIndex();
    return row >= 0 ? m_page.lbList->Cell(row, 1) : QString();
}

bool NoteForm::WriteRow(platform::ListBox& list, int row)
{
    // After a rename both notes are listed: the list is read again.
    if (m_saved <= 0 || m_renamed)
        return false;
    const std::unique_ptr<platform::RowReader> rs = NoteRecords::ReadListRow(m_saved);
    if (!rs->next())
        return false;
    platform::ListBox::RowCells out(list, row);
    noteCells(out, *rs);
    return true;
}

int NoteForm::RowAfterSave(bool added, int rowBefore, int rows) const
{
    Q_UNUSED(rows);
    m_savedWithoutRow = !added && rowBefore < 0 && !m_renamed;
    return m_savedWithoutRow ? kNoRowAfterSave : -1;
}

void NoteForm::AfterWrite()
{
    m_added = false;
    m_beforeSave.Forget();
    if (!m_savedWithoutRow)
        return;
    m_savedWithoutRow = false;
    const UpdatingUIGuard updating(m_page.Host());
    m_page.NoteArea->clear();
}

void NoteForm::OnNew()
{
    m_page.TitleField->setFocus();
}
