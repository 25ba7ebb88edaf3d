#include "pages/RecordEditor.h"

#include "data/GlobalModule.h"
#include "data/Transaction.h"
#include "pages/PageContainer.h"
#include "pages/PageHost.h"
#include "platform/Seams.h"
#include "platform/widgets/DefaultButtons.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/Alerts.h"
#include "shared/ControlHelpers.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTextEdit>

#include <algorithm>
#include <utility>

const QString RecordEditor::kNew = QStringLiteral("New");
const QString RecordEditor::kSave = QStringLiteral("Save");
const QString RecordEditor::kDelete = QStringLiteral("Delete");
const QString RecordEditor::kCancel = QStringLiteral("Cancel");
const QString RecordEditor::kChangesLost = QStringLiteral("If you don't save, your changes will be lost. ");
const QString RecordEditor::kChangesLost1 = QStringLiteral("If you don't save, your changes will be lost. (1)");
const QString RecordEditor::kChangesLost2 = QStringLiteral("If you don't save, your changes will be lost.(2)");

namespace {

// Fills and clears run by the program, not typed by the user, mark nothing
// edited: the host's one updating flag while one runs, and a count for the
// forms tested without a host.
int g_filling = 0;

class Filling {
public:
    explicit Filling(PageContainer* page) : m_guard(page ? page->Host() : nullptr) { ++g_filling; }
    ~Filling() { --g_filling; }
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

private:
    UpdatingUIGuard m_guard;
};

} // namespace

void RecordForm::NoRowToDelete()
{
    GlobalModule::IsNOTvalidRow(m_editor ? m_editor->List() : nullptr);
}

bool RecordForm::ConfirmDelete(int row)
{
    Q_UNUSED(row);
    return GlobalModule::AskDelete();
}

QString RecordForm::RowKey(const platform::ListBox& list, int row) const
{
    const QString text = list.Cell(row, m_keyColumn);
    return KeyedByText() ? TextKey(text) : text;
}

bool RecordForm::WriteRow(platform::ListBox& list, int row)
{
    Q_UNUSED(list);
    Q_UNUSED(row);
    return false;
}

void RecordForm::PlaceRow(platform::ListBox& list, int row)
{
    Q_UNUSED(row);
    list.Sort();
}

RecordEditor::RecordEditor(PageContainer* page, RecordForm* form, platform::ListBox* list,
                           QAbstractButton* saveButton, QAbstractButton* deleteButton, const QString& recordKind,
                           QWidget* scope)
    : QObject(page), m_page(page), m_form(form), m_list(list), m_save(saveButton), m_delete(deleteButton),
      m_scope(scope ? scope : page), m_kind(recordKind), m_rowChangeExplanation(kChangesLost)
{
    m_defaults = new platform::DefaultButtons(m_scope);
    if (!form || !form->SaveDefaultOnceEdited())
        offerDefault(saveButton);
    m_scope->installEventFilter(this);
    connect(list, &platform::ListBox::change, this, &RecordEditor::ListChange);
    connect(saveButton, &QAbstractButton::clicked, this, &RecordEditor::SaveButton_Action);
    connect(deleteButton, &QAbstractButton::clicked, this, &RecordEditor::DeleteButton_Action);
    page->AddRecordEditor(this);
    if (form)
        form->m_editor = this;
}

RecordEditor::~RecordEditor()
{
    if (m_form && !m_formGone)
        m_form->m_editor = nullptr;
}

RecordForm::~RecordForm()
{
    if (m_editor)
        m_editor->m_formGone = true;
}

platform::ListBox* RecordEditor::List() const
{
    return m_list;
}

QAbstractButton* RecordEditor::SaveButton() const
{
    return m_save;
}

QAbstractButton* RecordEditor::DeleteButton() const
{
    return m_delete;
}

QWidget* RecordEditor::Scope() const
{
    return m_scope;
}

QAbstractButton* RecordEditor::NewButton() const
{
    return m_new;
}

void RecordEditor::offerDefault(QAbstractButton* button)
{
    m_defaults->SetDefault(m_form && !m_form->HasDefaultButton() ? nullptr : button);
}

void RecordEditor::SetNewButton(QAbstractButton* newButton)
{
    if (m_new || !newButton)
        return;
    m_new = newButton;
    // Nothing is being entered yet: Return has nothing to save.
    offerDefault(nullptr);
    connect(newButton, &QAbstractButton::clicked, this, &RecordEditor::NewButton_Action);
}

QString RecordEditor::where(const char* routine) const
{
    return where(QString::fromLatin1(routine));
}

QString RecordEditor::where(const QString& routine) const
{
    if (routine.contains(QLatin1Char('.')))
        return routine;
    return QString::fromLatin1(m_page->metaObject()->className()) + QLatin1Char('.') + routine;
}

void RecordEditor::WatchFields(std::initializer_list<QWidget*> fields)
{
    for (QWidget* field : fields)
        WatchField(field);
}

void RecordEditor::WatchField(QWidget* field)
{
    m_watched << field;
    auto changed = [this] { MarkChanged(); };
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        GlobalModule::KeepTextValid(line);
        connect(line, &QLineEdit::textChanged, this, changed);
    } else if (auto* text = qobject_cast<QTextEdit*>(field))
        connect(text, &QTextEdit::textChanged, this, changed);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        connect(plain, &QPlainTextEdit::textChanged, this, changed);
    else if (auto* combo = qobject_cast<QComboBox*>(field)) {
        // An editable one (a location typed that is no choice yet) edits as
        // its text changes. Its row alone is no edit: leaving it, Qt chooses
        // the row of the text shown.
        QLineEdit* typed = combo->lineEdit();
        if (auto* popup = qobject_cast<platform::PopupMenu*>(combo); popup && !typed)
            connect(popup, &platform::PopupMenu::change, this, changed);
        else if (!typed)
            connect(combo, &QComboBox::currentIndexChanged, this, changed);
        if (typed) {
            GlobalModule::KeepTextValid(typed);
            connect(combo, &QComboBox::editTextChanged, this, changed);
        }
    } else if (auto* spin = qobject_cast<QSpinBox*>(field))
        connect(spin, &QSpinBox::valueChanged, this, changed);
    else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(field))
        connect(dspin, &QDoubleSpinBox::valueChanged, this, changed);
    else if (auto* button = qobject_cast<QAbstractButton*>(field))
        connect(button, &QAbstractButton::toggled, this, changed);
    else
        qWarning("RecordEditor.WatchField: %s has no change signal the editor knows",
                 qPrintable(field ? field->objectName() : QStringLiteral("(none)")));
}

void RecordEditor::WatchKeys(QWidget* field)
{
    m_keyWatched << field;
    m_watched << field;
    field->installEventFilter(this);
}

QWidget* RecordEditor::FormArea() const
{
    QWidget* area = nullptr;
    for (const QPointer<QWidget>& field : m_watched) {
        if (!field)
            continue;
        if (!area)
            area = field;
        while (area && area != field && !area->isAncestorOf(field))
            area = area->parentWidget();
    }
    return area;
}

// ---- start and dependents

void RecordEditor::SetStartWhen(StartWhen when)
{
    m_startWhen = when;
    if (when == StartWhen::PageFirstShown && m_scope != m_page)
        m_page->installEventFilter(this);
}

bool RecordEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (m_formGone)
        return QObject::eventFilter(watched, event);
    if (m_keyWatched.contains(watched) && platform::CountsAsEdit(event)) {
        // A field that takes no typing (a stored key shown read-only) is
        // edited by no key.
        const auto* line = qobject_cast<const QLineEdit*>(watched);
        if (!line || !line->isReadOnly())
            MarkChanged();
    }
    const bool starts = (watched == m_scope && m_startWhen == StartWhen::FirstShown)
        || (watched == m_page && m_startWhen == StartWhen::PageFirstShown);
    if (starts && event->type() == QEvent::Show && !m_started && m_page->Opened()) {
        m_page->FirstShown();
        Start();
    }
    return QObject::eventFilter(watched, event);
}

void RecordEditor::Start()
{
    if (m_started || !GlobalModule::MainDBOpen)
        return;
    m_started = true;
    if (m_listFiller) {
        // The list is filled once, by the editor that fills it.
        m_listFiller->Start();
        ButChange(QStringLiteral("new"));
        return;
    }
    if (m_form->StartsWithNoRowOpen()) {
        if (GlobalModule::gStartDone)
            offerDefault(m_save);
        RefillList();
        return;
    }
    ButChange(QStringLiteral("new"));
    PopLB();
}

void RecordEditor::PageOpened()
{
    if (m_startWhen == StartWhen::PageOpen || (m_startWhen == StartWhen::FirstShown && m_scope->isVisible())
        || (m_startWhen == StartWhen::PageFirstShown && m_page->isVisible()))
        Start();
}

void RecordEditor::AddDependent(RecordEditor* dependent)
{
    if (!dependent || dependent == this || dependent->m_parent)
        return;
    dependent->m_parent = this;
    // The parent fills it: it never starts on its own.
    dependent->m_startWhen = StartWhen::ByPage;
    m_dependents << dependent;
}

void RecordEditor::refillDependents(bool sameRecord)
{
    for (RecordEditor* d : std::as_const(m_dependents)) {
        // The record saved again keeps its sub-records' edits on show.
        if (sameRecord && d->HoldsEdits())
            continue;
        d->m_newFlag = false;
        d->m_started = true;
        d->PopLB();
    }
}

// ---- captions

void RecordEditor::setCaption(QAbstractButton* button, const QString& caption)
{
    if (button)
        button->setText(caption);
}

bool RecordEditor::HasUnsavedEdits() const
{
    if (m_new)
        return m_edited;
    return m_save && m_save->text() == m_saveCaption;
}

bool RecordEditor::HoldsEdits() const
{
    if (HasUnsavedEdits())
        return true;
    return std::any_of(m_dependents.begin(), m_dependents.end(), [](const RecordEditor* d) { return d->HoldsEdits(); });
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
    if (m_formGone)
        return;
    // The buttons keep their design captions until start-up is done.
    if (!GlobalModule::gStartDone || m_form->KeepsLaidOutState())
        return;
    m_emptiedAtRest = false;
    switch (state) {
    case State::Changed:
        offerDefault(m_save);
        if (!m_new)
            setCaption(m_save, m_saveCaption);
        if (m_form->DeleteButtonCancels())
            setCaption(m_delete, kCancel);
        break;
    case State::New: {
        // With New on a button of its own, Return has nothing to save here.
        if (!m_form->SaveDefaultOnceEdited())
            offerDefault(m_new ? nullptr : m_save.data());
        m_edited = false;
        if (!m_new)
            setCaption(m_save, m_newCaption);
        const bool stored = hasStoredRecords();
        if (m_form->DeleteButtonCancels() && m_form->RestOffersDelete(stored))
            setCaption(m_delete, kDelete);
        if (!stored) {
            {
                const Filling filling(m_page);
                m_form->ClearWithoutRecord();
            }
            m_form->OnNoRecords();
            if (m_form->ClearAtRestMarksEdited() && m_form->NewFilledIn()) {
                m_edited = true;
                m_emptiedAtRest = true;
                if (!m_new)
                    setCaption(m_save, m_saveCaption);
                if (m_form->DeleteButtonCancels())
                    setCaption(m_delete, kCancel);
            }
        }
        break;
    }
    case State::Add:
        if (!m_new)
            setCaption(m_save, QString());
        break;
    }
    m_page->UpdateModifiedMark();
    emit StateChanged();
}

void RecordEditor::MarkChanged()
{
    if (m_formGone)
        return;
    if (m_form->ProgramChangeMakesSaveDefault() && GlobalModule::gStartDone && !m_form->KeepsLaidOutState())
        offerDefault(m_save);
    if (g_filling > 0)
        return;
    if (m_page->Host() && m_page->Host()->IsUpdatingUI())
        return;
    if (!m_form->TakesEdits())
        return;
    m_edited = true;
    SetState(State::Changed);
}

// ---- list and form

QString RecordEditor::RowKeyOf(int row) const
{
    return m_form->RowKey(*m_list, row);
}

int RecordEditor::RowOfKey(const QString& key) const
{
    if (key.isEmpty())
        return -1;
    // Mostly the row asked for is the one on show: a long list is not read
    // through for it.
    const int shown = m_list->ListIndex();
    if (shown >= 0 && m_form->RowKey(*m_list, shown) == key)
        return shown;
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
    popLBOfKey(selectKey, false);
}

void RecordEditor::popLBOfKey(const QString& selectKey, bool afterSave)
{
    popLB(
        [this, &selectKey] {
            const int row = RowOfKey(selectKey);
            return row >= 0 ? row : m_form->RowAfterFill(m_list->ListCount());
        },
        afterSave);
}

bool RecordEditor::keepEditsAfterFailedRead(std::optional<bool> newFlag)
{
    if (!m_form->m_loadFailed || !m_form->FailedCancelKeepsEdits())
        return false;
    if (newFlag)
        m_newFlag = *newFlag;
    m_edited = true;
    SetState(State::Changed);
    return true;
}

void RecordEditor::PopLBAtRow(int row)
{
    popLB([this, row] { return row >= 0 && row < m_list->ListCount() ? row : -1; });
}

void RecordEditor::popLB(const std::function<int()>& rowToSelect, bool afterSave)
{
    if (!GlobalModule::MainDBOpen)
        return;
    const QString saveCaption = m_save ? m_save->text() : QString();
    const bool heldEdits = !afterSave && HasUnsavedEdits();
    SetState(State::Add);
    RefillList();
    showFilled(rowToSelect, afterSave, saveCaption, heldEdits);
}

void RecordEditor::showFilled(const std::function<int()>& rowToSelect, bool afterSave, const QString& saveCaption,
                              bool heldEdits)
{
    if (!m_form->ListFillComplete() && m_form->FailedFillKeepsForm()) {
        reselect(-1);
        if (afterSave) {
            // The record just saved stays on show, and nothing of it is
            // left unsaved: read as edited, the quit asked to save it again.
            m_loadedKey = m_form->FormKey();
            SetState(State::New);
            return;
        }
        if (m_save)
            setCaption(m_save, saveCaption);
        return;
    }
    if (m_list->ListCount() > 0 && !m_form->ListFillComplete()) {
        // Nothing opened either: the form keeps what it shows.
        reselect(-1);
    } else if (m_list->ListCount() > 0 && m_onRequest) {
        // Selected, not opened: the form keeps what it shows.
        reselect(rowToSelect());
    } else if (m_list->ListCount() > 0) {
        reselect(rowToSelect());
        m_form->m_loadFailed = false;
        // The record just saved stays the open one, its row chosen, also
        // when showing it again fails.
        const bool opened = loadRow(m_list->ListIndex(), afterSave);
        // Edits let go are still on show when the next record cannot be
        // read: at rest, the next Save would store them unasked.
        if (heldEdits && keepEditsAfterFailedRead())
            return;
        // A new record begun and kept on show stays new: at rest, Delete
        // took the chosen row's record, which is not on show, and the new
        // record's Cancel was gone.
        if (!opened && m_newFlag) {
            if (m_save)
                setCaption(m_save, saveCaption);
            if (m_form->DeleteButtonCancels())
                setCaption(m_delete, kCancel);
            emit StateChanged();
            return;
        }
    } else {
        m_loadedKey.clear();
        refillDependents();
    }
    SetState(State::New);
}

void RecordEditor::RefillList()
{
    const Filling filling(m_page);
    ++m_quietSelection;
    {
        const platform::ListBox::Refill refill(*m_list);
        m_listedAlone = false;
        m_list->DeleteAllRows();
        m_form->FillList(*m_list);
    }
    --m_quietSelection;
}

void RecordEditor::PopData()
{
    loadRow(m_list->ListIndex());
}

bool RecordEditor::loadRow(int row, bool afterSave)
{
    if (row < 0 || row >= m_list->ListCount()) {
        // Nothing to open: nothing of another record stays on show.
        if (m_onRequest)
            CloseRecord();
        else if (m_form->RestsAfterLoad(RecordForm::LoadEnd::NoRow))
            SetState(State::New);
        return true;
    }
    const bool wasNew = m_newFlag;
    bool shown = false;
    {
        const Filling filling(m_page);
        m_newFlag = false;
        m_form->m_loadFailed = false;
        shown = m_form->LoadRecord(row);
    }
    bool readsEdited = false;
    bool savedStaysOpen = false;
    if (!shown) {
        const RecordForm::LoadEnd why = !m_form->m_loadFailed ? RecordForm::LoadEnd::NotFound
            : afterSave                                       ? RecordForm::LoadEnd::FailedAfterSave
                                                              : RecordForm::LoadEnd::Failed;
        readsEdited = why != RecordForm::LoadEnd::NotFound && m_form->FailedLoadReadsEdited();
        if (!readsEdited && !m_form->RestsAfterLoad(why)) {
            // The form keeps what it showed: its record, edits, sub-records
            // and buttons, and where the form asks, its row is the selected
            // one again, so that Delete takes the record on show.
            m_newFlag = wasNew;
            if (!m_onRequest && why == RecordForm::LoadEnd::Failed && m_form->FailedLoadReselectsOpenRow())
                reselect(LoadedRow());
            return false;
        }
        // The record just saved stays the open one; the row selected after
        // the save may hold another record.
        savedStaysOpen = !readsEdited && !m_onRequest && why == RecordForm::LoadEnd::FailedAfterSave
            && m_form->FailedLoadReselectsOpenRow();
    }
    const QString key = savedStaysOpen ? m_form->FormKey() : m_form->RowKey(*m_list, row);
    const bool sameRecord = !key.isEmpty() && key == m_loadedKey && !m_droppingEdits;
    m_loadedKey = key;
    if (savedStaysOpen)
        reselect(RowOfKey(key));
    refillDependents(sameRecord);
    if (readsEdited) {
        m_edited = true;
        SetState(State::Changed);
        return true;
    }
    SetState(State::New);
    return true;
}

void RecordEditor::Revert()
{
    const int row = m_onRequest ? LoadedRow() : m_list->ListIndex();
    if (row >= 0) {
        loadRow(row);
        return;
    }
    emptyForm();
}

void RecordEditor::emptyForm()
{
    // With no record left the "new" state empties the form itself; emptied
    // here first, what it held would no longer count there.
    const bool stateClears =
        m_form->ClearAtRestMarksEdited() && GlobalModule::gStartDone && !hasStoredRecords();
    if (!stateClears) {
        const Filling filling(m_page);
        m_form->ClearWithoutRecord();
    }
    m_loadedKey.clear();
    refillDependents();
    SetState(State::New);
}

void RecordEditor::LetGoOfGoneRecord()
{
    if (!std::exchange(m_recordsGone, false))
        return;
    // An editor whose page fills its list (never started) holds what that
    // fill showed.
    const bool running = m_started || (m_startWhen == StartWhen::ByPage && !m_parent);
    if (!running || m_formGone || m_newFlag || HoldsEdits() || !m_form->ShownRecordGone())
        return;
    reselect(-1);
    CloseRecord();
}

void RecordEditor::CloseRecord()
{
    m_newFlag = false;
    m_edited = false;
    emptyForm();
}

// ---- the questions

int RecordEditor::AskSaveChanges(const QString& kind, const QString& explanation) const
{
    return GlobalModule::Alert(GlobalModule::AlertType::Caution,
                               QStringLiteral("Do you want to save changes to ") + kind + QStringLiteral(" Record?"),
                               explanation, kSave, kCancel,
                               m_offerDontSave ? QStringLiteral("Don't Save") : QString(), m_page);
}

bool RecordEditor::confirmOwn(const QString& explanation, bool quitting)
{
    if (!HasUnsavedEdits())
        return true;
    const QString& kind = quitting && !m_quitKind.isEmpty() ? m_quitKind : m_kind;
    m_saveRefused = false;
    m_savedOnAnswer = false;
    switch (AskSaveChanges(kind, explanation)) {
    case 1: {
        m_savingAtQuestion = !quitting;
        const bool saved = HandleSave();
        m_savingAtQuestion = false;
        if (!saved) {
            m_saveRefused = true;
            return false;
        }
        m_savedOnAnswer = true;
        break;
    }
    case 2:
        return false;
    default:
        break;
    }
    // Nothing is left to save before the program closes.
    if (quitting) {
        m_beforeQuit = BeforeQuit{m_save ? m_save->text() : QString(), m_edited};
        if (m_new)
            m_edited = false;
        else
            setCaption(m_save, QString());
    }
    return true;
}

void RecordEditor::QuitAbandoned()
{
    if (!m_beforeQuit)
        return;
    const BeforeQuit before = *std::exchange(m_beforeQuit, std::nullopt);
    if (m_new)
        m_edited = before.edited;
    else if (m_save && m_save->text().isEmpty())
        setCaption(m_save, before.caption);
}

void RecordEditor::EndTyping()
{
    if (m_formGone)
        return;
    for (platform::ListBox* list : m_form->TypedLists())
        if (list)
            list->EndEdit();
    for (RecordEditor* d : std::as_const(m_dependents))
        d->EndTyping();
}

bool RecordEditor::ConfirmLeave()
{
    return ConfirmDependentsLeave() && confirmOwn(m_rowChangeExplanation, false);
}

bool RecordEditor::ConfirmDependentsLeave()
{
    EndTyping();
    for (RecordEditor* d : std::as_const(m_dependents)) {
        if (d->m_form->HoldsNothingToSave())
            continue;
        if (d->HoldsEdits())
            m_form->ShowDependent(*d);
        if (!d->ConfirmLeave()) {
            m_form->AfterDependentsAsked(false);
            return false;
        }
    }
    m_form->AfterDependentsAsked(true);
    return true;
}

bool RecordEditor::ChooseKey(const QString& key)
{
    m_saveRefused = false;
    m_savedOnAnswer = false;
    m_savedAdded = false;
    if (!ConfirmLeave()) {
        // As after a click: a refused save may leave the row chosen selected.
        switch (m_form->RowAfterCancelledChange(m_saveRefused)) {
        case RecordForm::AfterCancelledRowChange::OpenRow: break;
        case RecordForm::AfterCancelledRowChange::NoRow: reselect(-1); break;
        case RecordForm::AfterCancelledRowChange::ChosenRow: reselect(RowOfKey(key)); break;
        }
        return false;
    }
    // As after a click: a record the question's Save stored may stay on show.
    const RecordForm::AfterSavedRowChange afterSave =
        m_savedOnAnswer ? m_form->RowAfterSavedChange(m_savedAdded) : RecordForm::AfterSavedRowChange::OpenChosen;
    if (afterSave == RecordForm::AfterSavedRowChange::KeepSaved)
        return true;
    // A save at the question may have listed rows anew or after it.
    const int row = RowOfKey(key);
    if (row < 0)
        return true;
    if (afterSave == RecordForm::AfterSavedRowChange::SelectChosen) {
        reselect(row);
        return true;
    }
    // Saved or dropped: nothing is left to ask about.
    SetState(State::Add);
    if (m_list->ListIndex() == row)
        PopData();
    else
        m_list->SetListIndex(row);
    // A read that failed leaves the form as a click would: its record, its
    // edits and the buttons that go with them.
    if (!m_onRequest && m_loadedKey != key)
        SetState(m_edited ? State::Changed : State::New);
    return true;
}

bool RecordEditor::SaveAtQuit()
{
    EndTyping();
    for (RecordEditor* d : std::as_const(m_dependents)) {
        if (d->m_form->HoldsNothingToSave())
            continue;
        if (d->HoldsEdits())
            m_form->ShowDependent(*d);
        if (!d->SaveAtQuit()) {
            m_form->AfterDependentsAsked(false);
            return false;
        }
    }
    // A form emptied for want of records holds nothing typed: nothing to ask.
    const bool ownToAsk = !m_emptiedAtRest && !m_form->HoldsNothingToSave() && HasUnsavedEdits();
    // The record's own question is asked where the user was, as before
    // another row; else the program closes, or stays with what the
    // question brought forward.
    m_form->AfterDependentsAsked(ownToAsk);
    if (m_emptiedAtRest || m_form->HoldsNothingToSave())
        return true;
    return confirmOwn(m_quitExplanation.isEmpty() ? m_rowChangeExplanation : m_quitExplanation, true);
}

void RecordEditor::ListChange()
{
    if (m_formGone)
        return;
    if (m_quietSelection > 0 || m_onRequest)
        return;
    const int row = m_list->ListIndex();
    if (row < 0)
        return;
    if (!HoldsEdits()) {
        PopData();
        return;
    }
    // The question, and a save that changes the list, wait until the click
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
    // The row the user chose is found again by its key: a save may move it.
    const QString chosen = m_form->RowKey(*m_list, row);
    m_saveRefused = false;
    m_savedOnAnswer = false;
    m_savedAdded = false;
    if (!ConfirmLeave()) {
        // Back on the edited record, on no row or on the one chosen; a
        // refused save keeps the edits.
        switch (m_form->RowAfterCancelledChange(m_saveRefused)) {
        case RecordForm::AfterCancelledRowChange::OpenRow: reselect(LoadedRow()); break;
        case RecordForm::AfterCancelledRowChange::NoRow: reselect(-1); break;
        case RecordForm::AfterCancelledRowChange::ChosenRow: break;
        }
        return;
    }
    const RecordForm::AfterSavedRowChange afterSave =
        m_savedOnAnswer ? m_form->RowAfterSavedChange(m_savedAdded) : RecordForm::AfterSavedRowChange::OpenChosen;
    if (afterSave == RecordForm::AfterSavedRowChange::KeepSaved)
        return;
    const int again = RowOfKey(chosen);
    if (again < 0) {
        if (m_savedOnAnswer && afterSave == RecordForm::AfterSavedRowChange::OpenChosen)
            openUnlisted(chosen);
        return;
    }
    if (again != m_list->ListIndex())
        reselect(again);
    if (afterSave == RecordForm::AfterSavedRowChange::SelectChosen)
        return;
    PopData();
}

void RecordEditor::openUnlisted(const QString& key)
{
    std::optional<bool> shown;
    {
        const Filling filling(m_page);
        m_form->m_loadFailed = false;
        shown = m_form->OpenUnlistedRecord(key);
    }
    if (!shown)
        return;
    m_newFlag = false;
    m_edited = false;
    m_loadedKey = *shown ? key : QString();
    refillDependents();
    SetState(State::New);
}

// ---- the commands

void RecordEditor::HandleNew()
{
    EndTyping();
    if (!m_form->MayStartNew())
        return;
    {
        const Filling filling(m_page);
        m_form->ClearForm();
    }
    m_newFlag = true;
    m_edited = false;
    QList<bool> held;
    for (const RecordEditor* d : std::as_const(m_dependents))
        held << !d->m_loadedKey.isEmpty();
    refillDependents();
    for (qsizetype i = 0; i < m_dependents.size(); ++i)
        m_dependents.at(i)->m_form->AfterParentNew(held.at(i));
    // Save is offered once the user changes a field: until then a press
    // starts again, and a blank record is never stored.
    if (!m_form->SaveDefaultOnceEdited())
        offerDefault(m_save);
    if (m_form->DeleteButtonCancels())
        setCaption(m_delete, kCancel);
    {
        const Filling filling(m_page);
        m_form->OnNew();
    }
    if (m_newFlag && m_form->NewFilledIn())
        MarkChanged();
    m_page->UpdateModifiedMark();
    if (!m_new && m_form->NewOffersSave())
        setCaption(m_save, m_saveCaption);
    emit StateChanged();
}

bool RecordEditor::HandleSave()
{
    EndTyping();
    if (!m_form->MaySave())
        return false;
    if (!hasStoredRecords() || m_form->HoldsNoStoredRecord())
        m_newFlag = true;
    const bool adding = m_newFlag;
    m_rowBeforeSave = m_list->ListIndex();
    if (!m_form->Verify()
        || !Data::WriteInTransaction([&] { return adding ? m_form->AddRecord() : m_form->UpdateRecord(); },
                               where(m_form->SaveRoutine(adding)))) {
        m_form->AfterRefusedSave();
        return false;
    }
    m_newFlag = false;
    // A save the form stored as a new record is an add, whatever was asked.
    m_savedAdded = adding || m_form->LastSavedAs() == RecordForm::SavedAs::NewRecord;
    showSaved(adding);
    m_form->AfterWrite();
    return true;
}

void RecordEditor::showSaved(bool added)
{
    QString key = m_form->FormKey();
    if (!m_form->ListsSavedRecord()) {
        m_loadedKey = key;
        return;
    }
    bool overListed = false;
    switch (m_form->LastSavedAs()) {
    case RecordForm::SavedAs::NewRecord: added = true; break;
    case RecordForm::SavedAs::OverListedRecord:
        added = false;
        overListed = true;
        break;
    case RecordForm::SavedAs::AsAsked: break;
    }
    if (added && !m_form->ListedEveryRecord()) {
        if (!GlobalModule::MainDBOpen) {
            popLBOfKey(key, true);
            return;
        }
        const QString saveCaption = m_save ? m_save->text() : QString();
        qint64* const count = m_form->RecordCount();
        const qint64 counted = count ? *count : 0;
        SetState(State::Add);
        RefillList();
        if (m_form->ListedEveryRecord() || RowOfKey(key) >= 0) {
            showFilled(
                [this, &key] {
                    const int row = RowOfKey(key);
                    return row >= 0 ? row : m_form->RowAfterFill(m_list->ListCount());
                },
                true, saveCaption, false);
            return;
        }
        // Still unread: the record saved is listed below as the add lists it
        // in a list that was read, not dropped from view with the rest.
        key = m_form->KeyListedAlone(key);
        if (m_save)
            setCaption(m_save, saveCaption);
        if (count)
            *count = std::max(*count, counted);
    }
    int row = added || overListed ? -1 : RowOfKey(m_loadedKey);
    if (row < 0 && !added)
        row = RowOfKey(key);
    const bool unlisted = added && !m_form->ListedEveryRecord();
    bool written = false;
    if (added || row >= 0) {
        const Filling filling(m_page);
        ++m_quietSelection;
        if (added) {
            m_list->AddRow();
            row = m_list->ListCount() - 1;
        }
        written = m_form->WriteRow(*m_list, row);
        if (!written && added)
            m_list->RemoveRow(row);
        if (written && unlisted)
            m_listedAlone = true;
        if (written)
            m_form->PlaceRow(*m_list, row);
        --m_quietSelection;
    }
    if (!written) {
        popLBOfKey(key, true);
        return;
    }
    row = RowOfKey(key);
    if (row < 0) {
        popLBOfKey(key, true);
        return;
    }
    const int placed = m_form->RowAfterSave(added, m_rowBeforeSave, m_list->ListCount());
    if (placed == RecordForm::kEmptyFormAfterSave) {
        reselect(-1);
        emptyForm();
        return;
    }
    if (placed >= 0)
        row = placed;
    reselect(placed == RecordForm::kNoRowAfterSave ? -1 : row);
    if (m_onRequest || placed == RecordForm::kNoRowAfterSave) {
        // The form keeps what was typed; it is the open record now.
        m_loadedKey = key;
        refillDependents(true);
        SetState(State::New);
        return;
    }
    // The record saved is the open one, also when showing it again failed.
    if (!loadRow(m_list->ListIndex(), true)) {
        m_loadedKey = key;
        reselect(RowOfKey(key));
    }
}

void RecordEditor::showAfterDelete(int row, bool refill)
{
    m_loadedKey.clear();
    refill = refill || m_form->DeleteRefillsList();
    if (refill) {
        SetState(State::Add);
        RefillList();
    } else if (row >= 0) {
        ++m_quietSelection;
        m_list->RemoveRow(row);
        --m_quietSelection;
    }
    const int next = RowAfterDelete(m_form->RowAfterDelete(), row, m_list->ListCount());
    reselect(next);
    // Nothing opens that the user did not ask for.
    if (m_onRequest || next < 0) {
        if (!m_onRequest && m_list->ListCount() == 0 && m_form->LastDeleteKeepsForm()) {
            refillDependents();
            return;
        }
        emptyForm();
        return;
    }
    // Nothing of the deleted record is left to save when the next one
    // cannot be read: the refill's passing state ends at rest, and a form
    // that asks for it shows no record at all rather than the deleted one.
    const bool shown = loadRow(m_list->ListIndex());
    // A form that rests after a failed read has emptied itself, yet the
    // row it could not read is still chosen.
    const bool emptiedByFailure =
        m_form->m_loadFailed && m_form->RestsAfterLoad(RecordForm::LoadEnd::Failed) && !m_form->FailedLoadReadsEdited();
    if (!shown || emptiedByFailure) {
        if (m_form->FailedLoadAfterDeleteEmptiesForm()) {
            reselect(-1);
            emptyForm();
        } else if (!shown && refill) {
            SetState(State::New);
        }
    }
}

int RecordEditor::RowAfterDelete(RecordForm::AfterDelete rule, int deletedRow, int rowsLeft)
{
    if (rowsLeft <= 0)
        return -1;
    // The first row whether or not the deleted record was listed.
    if (rule == RecordForm::AfterDelete::FirstRow)
        return 0;
    if (deletedRow < 0)
        return -1;
    switch (rule) {
    case RecordForm::AfterDelete::RowMovedIn: return std::min(deletedRow, rowsLeft - 1);
    case RecordForm::AfterDelete::RowMovedInOrNone: return deletedRow < rowsLeft ? deletedRow : -1;
    case RecordForm::AfterDelete::RowAbove: return std::min(deletedRow, rowsLeft) - 1;
    case RecordForm::AfterDelete::LastRow: return rowsLeft - 1;
    case RecordForm::AfterDelete::FirstRow: return 0;
    case RecordForm::AfterDelete::NoRow: return -1;
    }
    return -1;
}

void RecordEditor::HandleDelete()
{
    EndTyping();
    const QString caption = m_delete ? m_delete->text() : QString();
    if (caption == kDelete || !m_form->DeleteButtonCancels()) {
        // The record open in the form, wherever the selection went since.
        const int row = m_onRequest ? LoadedRow() : m_list->ListIndex();
        if (row < 0 && !m_form->DeletesFormKeyWithoutRow()) {
            if (!m_onRequest)
                m_form->NoRowToDelete();
            return;
        }
        if (!m_form->ConfirmDelete(row))
            return;
        const auto reportFailed = [this](const Data::Transaction& failed) {
            const QString text = m_form->FailedDeleteText(failed.errorMessage(), failed.begun());
            if (text.isEmpty())
                return false;
            platform::dialogs().msgBox(text);
            return true;
        };
        if (!Data::WriteInTransaction([&] { return m_form->DeleteRecord(row); }, where(m_form->DeleteRoutine()),
                                      reportFailed)) {
            m_form->AfterRefusedDelete();
            // A delete that filled the list again before it was refused.
            if (!m_onRequest && m_list->ListIndex() < 0)
                reselect(LoadedRow());
            return;
        }
        m_newFlag = false;
        // The list lacked the records it could not read: filled again, they
        // come back to view, where with the lone row gone none was listed
        // while they were still stored.
        const bool refill = std::exchange(m_listedAlone, false);
        showAfterDelete(m_form->RowOfDeletedRecord(row), refill);
        restAgainWhenNoneLeft();
        m_form->AfterWrite();
    } else if (caption == kCancel && !m_form->MayCancel()) {
        // The edits stay.
    } else if (caption == kCancel && m_newFlag && m_form->CancelStartsAgain()) {
        m_form->OnCancel();
        {
            const Filling filling(m_page);
            m_form->ClearForm();
        }
        m_edited = false;
        refillDependents();
        SetState(State::Changed);
    } else if (caption == kCancel) {
        const bool wasNew = m_newFlag;
        m_newFlag = false;
        m_form->OnCancel();
        if (!m_onRequest && m_list->ListIndex() < 0 && m_form->CancelWithoutRowKeepsForm())
            return;
        m_form->m_loadFailed = false;
        {
            // The record shown again brings its sub-records as stored too.
            const QScopedValueRollback dropping(m_droppingEdits, true);
            if (m_form->CancelRefillsList() && !m_onRequest)
                PopLB();
            else
                Revert();
        }
        if (keepEditsAfterFailedRead(wasNew))
            return;
        restAgainWhenNoneLeft();
    }
}

void RecordEditor::restAgainWhenNoneLeft()
{
    if (m_form->RestsAgainWhenNoneLeft() && m_list->ListCount() == 0) {
        SetState(State::New);
        m_form->AfterRestAgain();
    }
}

void RecordEditor::OpenOtherPages()
{
    if (m_form->OpensOtherPages() && m_page->Host())
        m_page->Host()->RefreshFilterPopups();
}

void RecordEditor::SaveButton_Action()
{
    if (m_formGone)
        return;
    EndTyping();
    if (m_new || HasUnsavedEdits()) {
        if (HandleSave() && m_form->SaveRefillsList())
            PopLB();
    } else {
        HandleNew();
    }
    OpenOtherPages();
}

void RecordEditor::NewButton_Action()
{
    if (m_formGone)
        return;
    if (!ConfirmLeave())
        return;
    HandleNew();
    OpenOtherPages();
}

void RecordEditor::DeleteButton_Action()
{
    if (m_formGone || !m_form->DeleteButtonActs())
        return;
    HandleDelete();
    OpenOtherPages();
}

// ---- the Record menu

void RecordEditor::EnableMenuItems(const std::function<void(const QString&)>& enable) const
{
    if (m_new) {
        enable(QStringLiteral("RecordNew"));
        enable(QStringLiteral("RecordSave"));
    } else {
        enable(HasUnsavedEdits() ? QStringLiteral("RecordSave") : QStringLiteral("RecordNew"));
    }
    if (m_delete && m_delete->isEnabled())
        enable(m_delete->text() == kDelete || !m_form->DeleteButtonCancels() ? QStringLiteral("RecordDelete")
                                                                            : QStringLiteral("RecordCancel"));
}

QAbstractButton* RecordEditor::MenuButton(RecordCommand command)
{
    EndTyping();
    const bool saving = HasUnsavedEdits();
    const bool deleting = m_delete && (m_delete->text() == kDelete || !m_form->DeleteButtonCancels());
    QAbstractButton* button = nullptr;
    switch (command) {
    case RecordCommand::New:
        button = m_new ? m_new.data() : saving ? nullptr : m_save.data();
        break;
    case RecordCommand::Save:
        button = m_new || saving ? m_save.data() : nullptr;
        break;
    case RecordCommand::Delete:
        button = deleting ? m_delete.data() : nullptr;
        break;
    case RecordCommand::Cancel:
        button = deleting ? nullptr : m_delete.data();
        break;
    }
    return button && button->isEnabled() ? button : nullptr;
}

bool RecordEditor::MenuCommand(RecordCommand command)
{
    QAbstractButton* button = MenuButton(command);
    if (!button)
        return false;
    button->click();
    return true;
}
