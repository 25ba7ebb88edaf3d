// The editor on pages with more than one form: two editors side by side,
// and a parent record with a dependent editor for its sub-records. A small
// page of its own over two tables of the test's making shows each.

#include "PageFixture.h"
#include "UserInput.h"

#include "pages/PageContainer.h"
#include "pages/RecordEditor.h"
#include "platform/Database.h"
#include "platform/widgets/ListBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using platform::Button;
using testing_support::PageFixture;
using testing_support::settle;

// The forms write and the fixture checks through this same database, so names() sees what a save
// stored and not what the page shows.
platform::Database& db()
{
    return *Data::MainDB;
}

// One form over a table of names; a dependent form lists only the rows of
// its parent's record.
class NameForm : public RecordForm {
public:
    // The parent is a bare pointer and must outlive this form. The list is not passed here: the
    // page sets m_list afterwards, before the form is used.
    NameForm(QString table, QLineEdit* field, const NameForm* parent = nullptr)
        : m_table(std::move(table)), m_field(field), m_parent(parent)
    {
    }

    // The owner is the parent's stored name as last loaded, not the text being typed in its field.
    // It is empty for a form without a parent and for a parent whose form was cleared.
    QString parentKey() const { return m_parent ? m_parent->m_shown : QString(); }

    // Only rows of the current owner are listed, so a dependent list has to be filled again
    // whenever its parent shows another record.
    void FillList(platform::ListBox& list) override
    {
        auto st = db().prepare(QStringLiteral("SELECT name FROM ") + m_table
                               + QStringLiteral(" WHERE owner = ? ORDER BY name"));
        st->bindText(0, parentKey());
        for (platform::RecordSet rs = st->select(); !rs.eof(); rs.moveNext())
            list.AddRow({rs.column(0).toString()});
        // Counts afresh from the list, so the steps up and down in AddRecord and DeleteRecord only
        // have to hold until the next fill.
        m_count = list.ListCount();
    }
    bool LoadRecord(int row) override
    {
        m_shown = m_list->Cell(row, 0);
        m_field->setText(m_shown);
        return true;
    }
    void ClearForm() override
    {
        m_shown.clear();
        m_field->clear();
    }
    // An empty name is refused before anything is written.
    bool Verify() override { return !m_field->text().isEmpty(); }
    bool AddRecord() override
    {
        auto st = db().prepare(QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (owner, name) VALUES (?, ?)"));
        st->bindText(0, parentKey());
        st->bindText(1, m_field->text());
        st->execute();
        ++m_count;
        return !db().error();
    }
    bool UpdateRecord() override
    {
        // Matches the name loaded last and no owner, so the tests give each record in a table a
        // name of its own. The owner column is left alone, and a renamed sub-record stays with its
        // parent.
        auto st = db().prepare(QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET name = ? WHERE name = ?"));
        st->bindText(0, m_field->text());
        st->bindText(1, m_shown);
        st->execute();
        return !db().error();
    }
    bool ConfirmDelete(int) override { return confirmDelete; }
    // Deletes the record named in the given row, whatever the field holds. The count goes down
    // only when the delete is reported as done.
    bool DeleteRecord(int row) override
    {
        auto st = db().prepare(QStringLiteral("DELETE FROM ") + m_table + QStringLiteral(" WHERE name = ?"));
        st->bindText(0, m_list->Cell(row, 0));
        st->execute();
        // A failure found after the first statement ran: the editor must
        // take the statement back.
        if (failDelete)
            return false;
        --m_count;
        return true;
    }
    bool HasStoredRecords() override { return m_count > 0; }
    // RowKey and FormKey must build the same key for the same record. Here both are the bare name,
    // so a row reading Beta matches a form showing Beta.
    QString RowKey(const platform::ListBox& list, int row) const override { return list.Cell(row, 0); }
    QString FormKey() const override { return m_field->text(); }
    bool WriteRow(platform::ListBox& list, int row) override
    {
        list.SetCell(row, 0, m_field->text());
        return true;
    }

    // Set by the page after construction; LoadRecord and DeleteRecord read their row from it
    // without a check.
    platform::ListBox* m_list = nullptr;
    bool confirmDelete = true;
    bool failDelete = false;

private:
    QString m_table;
    QLineEdit* m_field;
    const NameForm* m_parent;
    // The stored name of the record on show: the key for updates and, through parentKey(), the
    // owner of a dependent form's rows. Empty after ClearForm().
    QString m_shown;
    int m_count = 0;
};

// One part of the test page: a list, a field and the two buttons, in a
// widget of their own that is the editor's scope.
struct Part {
    // Declared first because members are built in this order and the other widgets take the box as
    // their parent. Qt's parent chain owns them all, so destroying a Part deletes no widget.
    QWidget* box;
    platform::ListBox* list;
    QLineEdit* field;
    QPushButton* save;
    QPushButton* del;

    Part(QWidget* page, const QString& name)
        : box(new QWidget(page)), list(new platform::ListBox(box)), field(new QLineEdit(box)),
          save(new QPushButton(RecordEditor::kNew, box)), del(new QPushButton(RecordEditor::kDelete, box))
    {
        box->setObjectName(name);
        list->SetColumnCount(1);
        field->setAccessibleName(name);
        auto* layout = new QVBoxLayout(box);
        for (QWidget* w : {static_cast<QWidget*>(list), static_cast<QWidget*>(field), static_cast<QWidget*>(save),
                           static_cast<QWidget*>(del)})
            layout->addWidget(w);
        // The page must have its layout before a Part is built, or there is nothing here to add
        // the box to.
        page->layout()->addWidget(box);
    }
};

class TwoFormPage final : public PageContainer {
public:
    // `dependent`: the second form holds the first one's sub-records.
    explicit TwoFormPage(bool dependent) : PageContainer(QStringLiteral("Two"))
    {
        // Qt shows its modified mark at the [*] placeholder while the window's modified flag is
        // set, and removes the placeholder otherwise.
        setWindowTitle(QStringLiteral("Two[*]"));
        new QVBoxLayout(this);
        first = std::make_unique<Part>(this, QStringLiteral("First"));
        second = std::make_unique<Part>(this, QStringLiteral("Second"));
        firstForm = std::make_unique<NameForm>(QStringLiteral("t_first"), first->field);
        secondForm = std::make_unique<NameForm>(QStringLiteral("t_second"), second->field,
                                                dependent ? firstForm.get() : nullptr);
        // The lists are handed over before the editors exist, so no editor can call a form that
        // has no list yet.
        firstForm->m_list = first->list;
        secondForm->m_list = second->list;
        firstEditor = new RecordEditor(this, firstForm.get(), first->list, first->save, first->del,
                                       QStringLiteral("First"), first->box);
        secondEditor = new RecordEditor(this, secondForm.get(), second->list, second->save, second->del,
                                        QStringLiteral("Second"), second->box);
        firstEditor->WatchField(first->field);
        secondEditor->WatchField(second->field);
        // Only a dependent pair is linked. Otherwise the two editors share the page but neither
        // knows of the other.
        if (dependent)
            firstEditor->AddDependent(secondEditor);
    }

    std::unique_ptr<Part> first, second;
    // Members are destroyed in reverse order, so the second form goes before the first, to which
    // it may hold a pointer.
    std::unique_ptr<NameForm> firstForm, secondForm;
    RecordEditor* firstEditor = nullptr;
    RecordEditor* secondEditor = nullptr;
};

class RecordEditorShapesTest : public PageFixture {
protected:
    // Both tables have the same columns, so one form class serves both. The owner is never NULL,
    // because in SQL a NULL joined with text gives NULL and names() would lose the record's name.
    void SetUp() override
    {
        PageFixture::SetUp();
        for (const char* table : {"t_first", "t_second"})
            db().sqlExecute(QStringLiteral("CREATE TABLE ") + QLatin1String(table)
                            + QStringLiteral(" (owner TEXT NOT NULL DEFAULT '', name TEXT)"));
    }

    // Both tables are still empty here, so the page starts with nothing to show and a test adds
    // its records through the forms. The caller owns the page and must keep it alive while using
    // it.
    std::unique_ptr<TwoFormPage> open(bool dependent)
    {
        auto page = std::make_unique<TwoFormPage>(dependent);
        page->resize(600, 600);
        host.install(Pages::Notes, page.get());
        page->Open();
        GlobalModule::gStartDone = true;
        page->show();
        page->firstEditor->ButChange(QStringLiteral("new"));
        page->secondEditor->ButChange(QStringLiteral("new"));
        return page;
    }

    // Takes the focus before typing, so the field edited before loses it, as it would under a
    // user's hands.
    static void typeInto(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        testing_support::retype(field, text);
    }

    // Gives each row as owner:name in the order of insertion, such as "Park A:Fee A". A record
    // without an owner shows as ":Alpha".
    QString names(const char* table)
    {
        QStringList out;
        for (platform::RecordSet rs = db().sqlSelect(QStringLiteral("SELECT owner || ':' || name FROM ")
                                                     + QLatin1String(table) + QStringLiteral(" ORDER BY rowid"));
             !rs.eof(); rs.moveNext())
            out << rs.column(0).toString();
        return out.join(QLatin1Char(','));
    }

    // Stores a first record and, under it, a sub-record.
    void seed(TwoFormPage& page, const QString& first, const QString& second)
    {
        // One button serves as New and then as Save, so both forms must be at rest when this is
        // called.
        page.first->save->click();
        typeInto(page.first->field, first);
        page.first->save->click();
        // The parent is saved by now, and its stored name becomes the owner. Started earlier, the
        // sub-record would not be stored under it.
        page.second->save->click();
        typeInto(page.second->field, second);
        page.second->save->click();
    }
};

TEST_F(RecordEditorShapesTest, ReturnPressesTheSaveOfTheFormHoldingTheFocus)
{
    auto page = open(false);
    page->first->save->click();   // New
    typeInto(page->first->field, QStringLiteral("Alpha"));
    page->second->save->click();
    typeInto(page->second->field, QStringLiteral("Beta"));

    // Both forms hold an unsaved new record, so a Return that reached the wrong editor, or both,
    // would show in t_first.
    testing_support::key(page->second->field, Qt::Key_Return);
    EXPECT_EQ(names("t_second"), QStringLiteral(":Beta"));
    EXPECT_EQ(names("t_first"), QString());
    EXPECT_TRUE(page->firstEditor->HasUnsavedEdits());

    // Key_Enter is the keypad's key, which Qt reports apart from Key_Return; both must save.
    testing_support::key(page->first->field, Qt::Key_Enter);
    EXPECT_EQ(names("t_first"), QStringLiteral(":Alpha"));
    EXPECT_FALSE(page->firstEditor->HasUnsavedEdits());
}

TEST_F(RecordEditorShapesTest, TheModifiedMarkStaysOnWhileEitherFormHoldsEdits)
{
    auto page = open(false);
    page->first->save->click();
    typeInto(page->first->field, QStringLiteral("Alpha"));
    EXPECT_TRUE(page->isWindowModified());
    page->second->save->click();
    typeInto(page->second->field, QStringLiteral("Beta"));
    // Saving one form must not clear the mark by itself, since the flag belongs to the window and
    // the other editor still needs it.
    page->first->save->click();   // Save
    EXPECT_TRUE(page->isWindowModified());   // the second still holds edits
    page->second->save->click();
    EXPECT_FALSE(page->isWindowModified());
}

TEST_F(RecordEditorShapesTest, QuittingAsksAboutEachFormWithEdits)
{
    auto page = open(false);
    page->first->save->click();
    typeInto(page->first->field, QStringLiteral("Alpha"));
    page->second->save->click();
    typeInto(page->second->field, QStringLiteral("Beta"));

    // The questions come in the order the editors were made. Action saves First, then Cancel on
    // Second stops the quit, but what First saved stays saved.
    dialogs.expect(QStringLiteral("Do you want to save changes to First Record?"), Button::Action);
    dialogs.expect(QStringLiteral("Do you want to save changes to Second Record?"), Button::Cancel);
    EXPECT_FALSE(page->SaveAtQuit());
    dialogs.verifyAllShown();
    EXPECT_EQ(names("t_first"), QStringLiteral(":Alpha"));
    EXPECT_EQ(names("t_second"), QString());

    // First has no edits left, so only Second is asked about. Alternate drops its edits and lets
    // the quit go on.
    dialogs.expect(QStringLiteral("Do you want to save changes to Second Record?"), Button::Alternate);
    EXPECT_TRUE(page->SaveAtQuit());
    dialogs.verifyAllShown();
    EXPECT_EQ(names("t_second"), QString());
}

TEST_F(RecordEditorShapesTest, ADependentShowsTheSubRecordsOfItsParentsRecord)
{
    auto page = open(true);
    seed(*page, QStringLiteral("Park A"), QStringLiteral("Fee A"));
    seed(*page, QStringLiteral("Park B"), QStringLiteral("Fee B"));
    EXPECT_EQ(names("t_second"), QStringLiteral("Park A:Fee A,Park B:Fee B"));

    // Park B was stored last and is on show, so choosing row 0 really changes the parent's record
    // and refills the dependent list.
    page->first->list->SetListIndex(0);   // Park A
    ASSERT_EQ(page->second->list->ListCount(), 1);
    EXPECT_EQ(page->second->list->Cell(0, 0), QStringLiteral("Fee A"));
    EXPECT_EQ(page->second->field->text(), QStringLiteral("Fee A"));

    // A new parent record starts with no sub-records.
    page->first->save->click();
    // The parent's key is empty now, and no sub-record has an empty owner.
    EXPECT_EQ(page->second->list->ListCount(), 0);
}

TEST_F(RecordEditorShapesTest, LeavingAParentRecordAsksAboutItsDependentsEdits)
{
    auto page = open(true);
    seed(*page, QStringLiteral("Park A"), QStringLiteral("Fee A"));
    seed(*page, QStringLiteral("Park B"), QStringLiteral("Fee B"));
    page->first->list->SetListIndex(0);
    typeInto(page->second->field, QStringLiteral("Fee A2"));
    // HoldsEdits() is asked of the parent although the edit is in the second form, so it must
    // count the dependents' edits too.
    ASSERT_TRUE(page->firstEditor->HoldsEdits());
    EXPECT_TRUE(page->isWindowModified());

    // Cancel: the parent stays on its record, the edit stays on show.
    dialogs.expect(QStringLiteral("Do you want to save changes to Second Record?"), Button::Cancel);
    page->first->list->SetListIndex(1);
    settle();
    dialogs.verifyAllShown();
    // The selection had moved to row 1 and was put back, so the list and the form name the same
    // parent.
    EXPECT_EQ(page->first->list->ListIndex(), 0);
    EXPECT_EQ(page->second->field->text(), QStringLiteral("Fee A2"));

    // Save: the sub-record is written, then the parent moves on.
    dialogs.expect(QStringLiteral("Do you want to save changes to Second Record?"), Button::Action);
    page->first->list->SetListIndex(1);
    settle();
    dialogs.verifyAllShown();
    // The edit is stored under Park A, the parent it was typed for, and keeps its place because an
    // update does not move the row.
    EXPECT_EQ(names("t_second"), QStringLiteral("Park A:Fee A2,Park B:Fee B"));
    EXPECT_EQ(page->first->field->text(), QStringLiteral("Park B"));
    EXPECT_EQ(page->second->field->text(), QStringLiteral("Fee B"));

    // The quit question covers the dependent through its parent.
    typeInto(page->second->field, QStringLiteral("Fee B2"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Second Record?"), Button::Alternate);
    EXPECT_TRUE(page->SaveAtQuit());
    dialogs.verifyAllShown();
    EXPECT_EQ(names("t_second"), QStringLiteral("Park A:Fee A2,Park B:Fee B"));
}

TEST_F(RecordEditorShapesTest, ARefusedOrFailedDeleteLeavesTheFileAsItWas)
{
    auto page = open(false);
    for (const char* name : {"Alpha", "Beta", "Gamma"}) {
        page->first->save->click();
        typeInto(page->first->field, QLatin1String(name));
        page->first->save->click();
    }
    page->first->list->SetListIndex(1);   // Beta

    page->firstForm->confirmDelete = false;
    page->first->del->click();
    // A refused confirmation must leave the table as it was, before any statement runs.
    EXPECT_EQ(names("t_first"), QStringLiteral(":Alpha,:Beta,:Gamma"));

    page->firstForm->confirmDelete = true;
    page->firstForm->failDelete = true;
    // The DELETE does run this time, and only then does the form report failure. Three names left
    // in the table show that the editor undid it.
    page->first->del->click();
    EXPECT_EQ(names("t_first"), QStringLiteral(":Alpha,:Beta,:Gamma"));
    EXPECT_EQ(page->first->list->ListCount(), 3);

    // A delete selects the row that moved into the deleted one's place...
    page->firstForm->failDelete = false;
    page->first->del->click();
    EXPECT_EQ(names("t_first"), QStringLiteral(":Alpha,:Gamma"));
    // Beta was at index 1; with it gone Gamma takes that index and is loaded.
    EXPECT_EQ(page->first->list->ListIndex(), 1);
    EXPECT_EQ(page->first->field->text(), QStringLiteral("Gamma"));
    // ...and the new last row when the last was deleted.
    page->first->del->click();
    // Gamma was the last row, so index 1 no longer exists and the selection steps back to 0.
    EXPECT_EQ(page->first->list->ListIndex(), 0);
    EXPECT_EQ(page->first->field->text(), QStringLiteral("Alpha"));
}

TEST_F(RecordEditorShapesTest, CancelShowsTheSelectedRecordAgain)
{
    auto page = open(false);
    for (const char* name : {"Alpha", "Beta"}) {
        page->first->save->click();
        typeInto(page->first->field, QLatin1String(name));
        page->first->save->click();
    }
    page->first->list->SetListIndex(1);
    typeInto(page->first->field, QStringLiteral("Edited"));
    // The button reads Cancel because of the edit, so this click reloads the record and deletes
    // nothing.
    page->first->del->click();   // Cancel
    EXPECT_EQ(page->first->list->ListIndex(), 1);
    EXPECT_EQ(page->first->field->text(), QStringLiteral("Beta"));
    EXPECT_FALSE(page->firstEditor->HasUnsavedEdits());
}

// A page is taken down member by member: its forms go before its fields. An
// editable pop-up that has the focus settles its typed text into a choice as
// it loses the focus on the way out; that change must not reach an editor
// whose form is gone (it read freed memory).
TEST_F(RecordEditorShapesTest, AFieldChangedWhileThePageIsTakenDownReachesNoEditor)
{
    // Raises a flag kept outside the page, so the test can tell what happens after the form has
    // gone.
    struct GoneForm final : NameForm {
        GoneForm(QLineEdit* field, bool* gone) : NameForm(QStringLiteral("t_first"), field), m_gone(gone) {}
        ~GoneForm() override { *m_gone = true; }
        bool* m_gone;
    };
    struct ComboPage final : PageContainer {
        explicit ComboPage(bool* gone) : PageContainer(QStringLiteral("Combo"))
        {
            new QVBoxLayout(this);
            part = std::make_unique<Part>(this, QStringLiteral("Part"));
            place = new QComboBox(part->box);
            place->setEditable(true);
            place->addItems({QStringLiteral("Shell"), QStringLiteral("Costco")});
            place->setAccessibleName(QStringLiteral("Place"));
            part->box->layout()->addWidget(place);
            form = std::make_unique<GoneForm>(part->field, gone);
            form->m_list = part->list;
            editor = new RecordEditor(this, form.get(), part->list, part->save, part->del, QStringLiteral("Part"),
                                      part->box);
            editor->WatchField(part->field);
            editor->WatchField(place);
        }
        // The order of these members is the point of the test. The form, declared after the part,
        // is destroyed first, while the widgets live on until the QWidget base deletes its
        // children. The combo box can therefore still change when no form is left.
        std::unique_ptr<Part> part;
        QComboBox* place = nullptr;
        std::unique_ptr<GoneForm> form;
        RecordEditor* editor = nullptr;
    };

    // Both are declared before the page, because the form's destructor and the connected lambda
    // write to them while the page is being destroyed.
    bool gone = false;
    int lateChanges = 0;
    auto page = std::make_unique<ComboPage>(&gone);
    page->resize(400, 400);
    host.install(Pages::Notes, page.get());
    page->Open();
    GlobalModule::gStartDone = true;
    page->show();
    page->activateWindow();
    // Changes before the form goes are expected and not counted; only a signal sent after that is
    // a fault.
    QObject::connect(page->editor, &RecordEditor::StateChanged, [&] {
        if (gone)
            ++lateChanges;
    });
    // Starts from Shell, so that settling the typed Costco is a real change of choice.
    page->place->setCurrentIndex(0);
    page->place->setFocus();
    settle();
    // Without the focus there would be none to lose during destruction, and the test would pass
    // without trying anything.
    ASSERT_TRUE(page->place->hasFocus());
    // Typed, not yet a choice: the pop-up takes it as one when it loses the focus.
    page->place->setEditText(QStringLiteral("Costco"));
    page.reset();
    // Shows that the form was really destroyed, without which a count of zero would prove nothing.
    EXPECT_TRUE(gone);
    EXPECT_EQ(lateChanges, 0);
}

} // namespace
