#include "pages/RecordEditor.h"

#include "data/GlobalModule.h"
#include "data/Transaction.h"
#include "data/activerecord/DatabaseException.h"
#include "pages/PageContainer.h"
#include "pages/PageHost.h"
#include "platform/Exceptions.h"
#include "platform/Seams.h"
#include "platform/widgets/DefaultButtons.h"
#include "platform/widgets/ListBox.h"
#include "shared/Alerts.h"
#include "shared/ControlHelpers.h"

#include <QAbstractButton>

#include <optional>

const QString RecordEditor::kNew = QStringLiteral("New");
const QString RecordEditor::kSave = QStringLiteral("Save");
const QString RecordEditor::kDelete = QStringLiteral("Delete");
const QString RecordEditor::kCancel = QStringLiteral("Cancel");

namespace {

// While the program itself fills or clears the form its change handlers
// must not mark the record edited: the host's one updating flag when there
// is a host, the editor's own count besides.
class Filling {
public:
    Filling(PageContainer* page, int& count) : m_count(count)
    {
        ++m_count;
        if (page && page->Host())
            m_guard.emplace(*page->Host());
    }
    ~Filling() { --m_count; }
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

private:
    int& m_count;
    std::optional<UpdatingUIGuard> m_guard;
};

int g_filling = 0;

} // namespace

RecordEditor::RecordEditor(PageContainer* page, RecordForm* form, platform::ListBox* list,
                           QAbstractButton* saveButton, QAbstractButton* deleteButton, const QString& recordKind)
    : QObject(page), m_page(page), m_form(form), m_list(list), m_save(saveButton), m_delete(deleteButton),
      m_kind(recordKind)
{
    m_defaults = new platform::DefaultButtons(page);
    m_defaults->SetDefault(saveButton);
    connect(list, &platform::ListBox::change, this, &RecordEditor::MainListBox_Change);
    connect(saveButton, &QAbstractButton::clicked, this, &RecordEditor::SaveButton_Action);
    connect(deleteButton, &QAbstractButton::clicked, this, &RecordEditor::DeleteButton_Action);
}

RecordEditor::~RecordEditor() = default;

void RecordEditor::setCaption(QAbstractButton* button, const QString& caption)
{
    if (button)
        button->setText(caption);
}

bool RecordEditor::HasUnsavedEdits() const
{
    return m_save && m_save->text() == kSave;
}

void RecordEditor::ButChange(const QString& word)
{
    if (word.compare(QLatin1String("changed"), Qt::CaseInsensitive) == 0)
        SetState(State::Changed);
    else if (word.compare(QLatin1String("new"), Qt::CaseInsensitive) == 0)
        SetState(State::New);
    else if (word.compare(QLatin1String("add"), Qt::CaseInsensitive) == 0)
        SetState(State::Add);
}

void RecordEditor::SetState(State state)
{
    // The buttons keep their design captions until start-up is done.
    if (!GlobalModule::gStartDone)
        return;
    switch (state) {
    case State::Changed:
        m_defaults->SetDefault(m_save);
        setCaption(m_save, kSave);
        setCaption(m_delete, kCancel);
        m_page->setWindowModified(true);
        break;
    case State::New:
        m_defaults->SetDefault(m_save);
        setCaption(m_save, kNew);
        if (m_form->HasStoredRecords()) {
            setCaption(m_delete, kDelete);
        } else {
            {
                const Filling filling(m_page, g_filling);
                m_form->ClearForm();
            }
            m_form->OnNoRecords();
        }
        m_page->setWindowModified(false);
        break;
    case State::Add:
        setCaption(m_save, QString());
        break;
    }
}

void RecordEditor::MarkChanged()
{
    if (g_filling > 0)
        return;
    if (m_page->Host() && m_page->Host()->IsUpdatingUI())
        return;
    SetState(State::Changed);
}

QString RecordEditor::RowKeyOf(int row) const
{
    return m_form->RowKey(*m_list, row);
}

int RecordEditor::rowOfKey(const QString& key) const
{
    if (key.isEmpty())
        return -1;
    for (int row = 0; row < m_list->ListCount(); ++row)
        if (m_form->RowKey(*m_list, row) == key)
            return row;
    return -1;
}

void RecordEditor::reselect(int row)
{
    ++m_quietSelection;
    m_list->SetListIndex(row);
    --m_quietSelection;
}

void RecordEditor::PopLB(const QString& selectKey)
{
    if (!GlobalModule::MainDBOpen)
        return;
    SetState(State::Add);
    RefillList();
    m_loadedKey.clear();
    if (m_list->ListCount() > 0) {
        const int row = rowOfKey(selectKey);
        reselect(row >= 0 ? row : 0);
        PopData();
    }
    SetState(State::New);
}

void RecordEditor::RefillList()
{
    const Filling filling(m_page, g_filling);
    ++m_quietSelection;
    {
        const platform::ListBox::Refill refill(*m_list);
        m_list->DeleteAllRows();
        m_form->FillList(*m_list);
    }
    --m_quietSelection;
}

void RecordEditor::PopData()
{
    const int row = m_list->ListIndex();
    if (row < 0) {
        SetState(State::New);
        return;
    }
    {
        const Filling filling(m_page, g_filling);
        m_newFlag = false;
        m_form->LoadRecord(row);
    }
    m_loadedKey = m_form->RowKey(*m_list, row);
    SetState(State::New);
}

int RecordEditor::AskSaveChanges() const
{
    return GlobalModule::Alert(GlobalModule::AlertType::Caution,
                               QStringLiteral("Do you want to save changes to ") + m_kind + QStringLiteral(" Record?"),
                               QStringLiteral("If you don't save, your changes will be lost. "), kSave, kCancel,
                               QStringLiteral("Don't Save"), m_page);
}

void RecordEditor::MainListBox_Change()
{
    if (m_quietSelection > 0)
        return;
    const int row = m_list->ListIndex();
    if (row < 0)
        return;
    if (!HasUnsavedEdits()) {
        PopData();
        return;
    }
    // The question, and a save that refills the list, wait until the click
    // that chose the row is over: the list must not lose its rows under it.
    if (m_rowChangePending)
        return;
    m_rowChangePending = true;
    QMetaObject::invokeMethod(this, &RecordEditor::EditedRowChange, Qt::QueuedConnection);
}

void RecordEditor::EditedRowChange()
{
    m_rowChangePending = false;
    const int row = m_list ? m_list->ListIndex() : -1;
    if (row < 0)
        return;
    if (!HasUnsavedEdits()) {
        PopData();
        return;
    }
    const int answer = AskSaveChanges();
    if (answer == 1) {
        // Save first; the list may be refilled by it, so the row the user
        // chose is found again by its key. A refused save keeps the edits
        // in the form and the list on their record.
        const QString chosen = m_form->RowKey(*m_list, row);
        if (!HandleSave()) {
            reselect(LoadedRow());
            return;
        }
        const int again = rowOfKey(chosen);
        if (again >= 0 && again != m_list->ListIndex()) {
            reselect(again);
            PopData();
        }
        return;
    }
    if (answer == 2) {
        reselect(LoadedRow());
        return;
    }
    PopData();
}

void RecordEditor::HandleNew()
{
    {
        const Filling filling(m_page, g_filling);
        m_form->ClearForm();
    }
    m_newFlag = true;
    SetState(State::Changed);
    m_form->OnNew();
}

bool RecordEditor::WriteInTransaction(const std::function<bool()>& write, const QString& where)
{
    try {
        Data::Transaction tx;
        if (!tx.begun()) {
            tx.ShowError(where);
            return false;
        }
        if (!write())
            return false;
        if (!tx.commit()) {
            tx.ShowError(where);
            return false;
        }
        return true;
    } catch (const ZRB_ActiveRecord::DatabaseException& e) {
        platform::dialogs().msgBox(QStringLiteral("Database Error: ") + QString::number(e.ErrorCode)
                                   + QStringLiteral("\n\n") + e.ErrorMessage + QStringLiteral("\n") + where
                                   + QStringLiteral("\n\n") + GlobalModule::dbshellpath);
    } catch (const platform::RuntimeException& e) {
        platform::dialogs().msgBox(e.message() + QStringLiteral("\n") + where);
    }
    return false;
}

bool RecordEditor::HandleSave()
{
    if (!m_form->HasStoredRecords())
        m_newFlag = true;
    const bool adding = m_newFlag;
    if (!m_form->Verify())
        return false;
    const QString where = QString::fromLatin1(m_page->metaObject()->className()) + QStringLiteral(".HandleSave");
    if (!WriteInTransaction([&] { return adding ? m_form->AddRecord() : m_form->UpdateRecord(); }, where))
        return false;
    m_newFlag = false;
    PopLB(m_form->FormKey());
    m_form->AfterWrite();
    return true;
}

void RecordEditor::HandleDelete()
{
    const QString caption = m_delete ? m_delete->text() : QString();
    if (caption == kDelete) {
        if (GlobalModule::IsNOTvalidRow(m_list))
            return;
        if (!m_form->DeleteRecord(m_list->ListIndex()))
            return;
        m_newFlag = false;
        PopLB();
        m_form->AfterWrite();
    } else if (caption == kCancel) {
        m_newFlag = false;
        PopLB();
    }
}

void RecordEditor::SaveButton_Action()
{
    if (HasUnsavedEdits())
        HandleSave();
    else
        HandleNew();
    if (m_page->Host() && m_form->HasStoredRecords())
        m_page->Host()->RefreshFilterPopups();
}

void RecordEditor::DeleteButton_Action()
{
    HandleDelete();
    if (m_page->Host() && m_form->HasStoredRecords())
        m_page->Host()->RefreshFilterPopups();
}

void RecordEditor::EnableMenuItems(const std::function<void(const QString&)>& enable) const
{
    enable(HasUnsavedEdits() ? QStringLiteral("RecordSave") : QStringLiteral("RecordNew"));
    if (m_delete && m_delete->isEnabled())
        enable(m_delete->text() == kDelete ? QStringLiteral("RecordDelete") : QStringLiteral("RecordCancel"));
}

bool RecordEditor::MenuCommand(RecordCommand command)
{
    const bool saving = HasUnsavedEdits();
    const bool deleting = m_delete && m_delete->text() == kDelete;
    QAbstractButton* button = nullptr;
    switch (command) {
    case RecordCommand::New:
        button = saving ? nullptr : m_save.data();
        break;
    case RecordCommand::Save:
        button = saving ? m_save.data() : nullptr;
        break;
    case RecordCommand::Delete:
        button = deleting ? m_delete.data() : nullptr;
        break;
    case RecordCommand::Cancel:
        button = deleting ? nullptr : m_delete.data();
        break;
    }
    if (!button || !button->isEnabled())
        return false;
    button->click();
    return true;
}

bool RecordEditor::SaveAtQuit()
{
    if (!HasUnsavedEdits())
        return true;
    switch (AskSaveChanges()) {
    case 1:
        return HandleSave();
    case 2:
        return false;
    default:
        return true;
    }
}
