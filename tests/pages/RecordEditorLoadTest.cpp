// The editor after a load that shows no record: a read that failed leaves
// the form as it was (its buttons, open record and new-record flag), a
// record not found ends at rest, and a form may rule otherwise. A small page
// over a table of names shows each.

#include "PageFixture.h"
#include "UserInput.h"

#include "pages/PageContainer.h"
#include "pages/RecordEditor.h"
#include "platform/Database.h"
#include "platform/widgets/ListBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using platform::Button;
using testing_support::PageFixture;
using testing_support::settle;
using LoadEnd = RecordForm::LoadEnd;

// Follows Data::MainDB anew on each call and keeps no reference, so the pointer must be set before
// a form or the fixture runs a statement.
platform::Database& db()
{
    return *Data::MainDB;
}

// The form keeps two names apart: m_shown, the stored name loaded last, and the field's text,
// which may be edited. Updates find their record by the first and write the second. The public
// settings let a test steer how loads and saves end once the page is open.
class NameForm final : public RecordForm {
public:
    NameForm(QLineEdit* field, platform::ListBox* list) : m_field(field), m_list(list) {}

    void FillList(platform::ListBox& list) override
    {
        for (platform::RecordSet rs = db().sqlSelect(QStringLiteral("SELECT name FROM t_names ORDER BY name"));
             !rs.eof(); rs.moveNext())
            list.AddRow({rs.column(0).toString()});
    }
    // Both ends without a record return false before m_shown or the field is touched, so the form
    // keeps the record it had. LoadFailed() is the one thing that tells a failed read from a
    // record not found.
    bool LoadRecord(int row) override
    {
        if (loadEnds == LoadEnd::Failed) {
            LoadFailed();
            return false;
        }
        if (loadEnds == LoadEnd::NotFound)
            return false;
        m_shown = m_list->Cell(row, 0);
        m_field->setText(m_shown);
        return true;
    }
    // An empty restsAfter leaves the answer to the base class; a value overrides it whatever the
    // reason. A failed load thus ends at Save/Cancel with no rule set, and at New/Delete with the
    // rule true.
    bool RestsAfterLoad(LoadEnd why) const override
    {
        return restsAfter ? *restsAfter : RecordForm::RestsAfterLoad(why);
    }
    void ClearForm() override
    {
        m_shown.clear();
        m_field->clear();
    }
    bool Verify() override { return true; }
    bool AddRecord() override
    {
        auto st = db().prepare(QStringLiteral("INSERT INTO t_names (name) VALUES (?)"));
        st->bindText(0, m_field->text());
        st->execute();
        return !db().error();
    }
    // The row is found by m_shown, not by the list's selection. With Alpha loaded and Alpha2
    // typed, this sets Alpha2 where the name is Alpha. m_shown keeps the old name until the next
    // load or clear.
    bool UpdateRecord() override
    {
        auto st = db().prepare(QStringLiteral("UPDATE t_names SET name = ? WHERE name = ?"));
        st->bindText(0, m_field->text());
        st->bindText(1, m_shown);
        st->execute();
        return !db().error();
    }
    bool WriteRow(platform::ListBox& list, int row) override
    {
        if (!writesRows)
            return false;
        list.SetCell(row, 0, m_field->text());
        return true;
    }
    // The tests here press this button only while it reads Cancel, so no record has to be deleted.
    bool DeleteRecord(int) override { return false; }
    // Judged by the rows in the list, not by the table, so the answer follows the last fill.
    bool HasStoredRecords() override { return m_list->ListCount() > 0; }
    QString FormKey() const override { return m_field->text(); }

    // NoRow: every load shows its record.
    LoadEnd loadEnds = LoadEnd::NoRow;
    std::optional<bool> restsAfter;
    // The saved row is written in place (no list refill after a save).
    bool writesRows = false;

private:
    QLineEdit* m_field;
    platform::ListBox* m_list;
    QString m_shown;
};

class NamePage final : public PageContainer {
public:
    NamePage() : PageContainer(QStringLiteral("Names"))
    {
        auto* layout = new QVBoxLayout(this);
        list = new platform::ListBox(this);
        list->SetColumnCount(1);
        field = new QLineEdit(this);
        save = new QPushButton(RecordEditor::kNew, this);
        del = new QPushButton(RecordEditor::kDelete, this);
        for (QWidget* w : {static_cast<QWidget*>(list), static_cast<QWidget*>(field), static_cast<QWidget*>(save),
                           static_cast<QWidget*>(del)})
            layout->addWidget(w);
        // The form keeps bare pointers to the field and the list, so both must exist by now. The
        // editor in turn takes a bare pointer to the form.
        form = std::make_unique<NameForm>(field, list);
        editor = new RecordEditor(this, form.get(), list, save, del, QStringLiteral("Name"));
        editor->WatchField(field);
    }

    platform::ListBox* list;
    QLineEdit* field;
    QPushButton* save;
    QPushButton* del;
    std::unique_ptr<NameForm> form;
    RecordEditor* editor = nullptr;
};

class RecordEditorLoadTest : public PageFixture {
protected:
    // Builds the table before the page opens, since the list is filled from it, and leaves Alpha
    // on show in row 0. The table is created anew on each call, so a test that opens twice must
    // drop it in between. The caller owns the page.
    std::unique_ptr<NamePage> open()
    {
        db().sqlExecute(QStringLiteral("CREATE TABLE t_names (name TEXT)"));
        db().sqlExecute(QStringLiteral("INSERT INTO t_names VALUES ('Alpha'), ('Beta')"));
        auto page = std::make_unique<NamePage>();
        host.install(Pages::Notes, page.get());
        page->Open();
        GlobalModule::gStartDone = true;
        page->show();
        page->editor->ButChange(QStringLiteral("new"));
        return page;
    }

    // Reads the editor's state from its captions: New/Delete at rest, Save/Cancel while a record
    // is being edited or entered.
    static QString buttons(const NamePage& page) { return page.save->text() + QLatin1Char('/') + page.del->text(); }

    // Rows come in the order they were inserted, so a renamed record keeps its place and an added
    // one comes last.
    QString names()
    {
        QStringList out;
        for (platform::RecordSet rs = db().sqlSelect(QStringLiteral("SELECT name FROM t_names ORDER BY rowid"));
             !rs.eof(); rs.moveNext())
            out << rs.column(0).toString();
        return out.join(QLatin1Char(','));
    }
};

// Cancel on an edited record reloads it; the load ends as the form says.
TEST_F(RecordEditorLoadTest, CancelOfAnEditWhoseReloadShowsNoRecord)
{
    struct Case {
        LoadEnd end;
        std::optional<bool> formRule;
        const char* buttons;
    };
    // Each end is tried once with the form's default and once with the opposite rule, which shows
    // that the rule decides and not the end alone.
    const Case cases[] = {
        {LoadEnd::Failed, {}, "Save/Cancel"},
        {LoadEnd::NotFound, {}, "New/Delete"},
        {LoadEnd::Failed, true, "New/Delete"},
        {LoadEnd::NotFound, false, "Save/Cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.end) << " rule " << (c.formRule ? int(*c.formRule) : -1));
        auto page = open();
        ASSERT_EQ(page->field->text(), QStringLiteral("Alpha"));
        testing_support::retype(page->field, QStringLiteral("Alpha2"));
        // Set only now, because open() needs its own load to succeed for Alpha to be on show.
        page->form->loadEnds = c.end;
        page->form->restsAfter = c.formRule;
        page->del->click();   // Cancel

        EXPECT_EQ(buttons(*page), QLatin1String(c.buttons));
        // No record was shown: the edits stay on screen either way.
        EXPECT_EQ(page->field->text(), QStringLiteral("Alpha2"));
        // Captions and edit state must agree: edits count as unsaved exactly when the buttons
        // still offer Save and Cancel.
        EXPECT_EQ(page->editor->HasUnsavedEdits(), QLatin1String(c.buttons) == QLatin1String("Save/Cancel"));
        // The page goes before its table, and the table before the next case, whose open() creates
        // it again.
        page.reset();
        db().sqlExecute(QStringLiteral("DROP TABLE t_names"));
    }
}

// A record saved and then not read back is stored: the buttons rest, unless
// the form keeps them as they were.
TEST_F(RecordEditorLoadTest, ASaveWhoseReloadFailsRestsUnlessTheFormSaysOtherwise)
{
    const struct {
        std::optional<bool> formRule;
        const char* buttons;
    } cases[] = {
        {{}, "New/Delete"},
        {false, "Save/Cancel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons);
        auto page = open();
        page->form->writesRows = true;
        testing_support::retype(page->field, QStringLiteral("Alpha2"));
        page->form->loadEnds = LoadEnd::Failed;
        page->form->restsAfter = c.formRule;
        page->save->click();
        // The update reached the table although the reload after it failed.
        EXPECT_EQ(names(), QStringLiteral("Alpha2,Beta"));
        EXPECT_EQ(buttons(*page), QLatin1String(c.buttons));
        EXPECT_FALSE(page->editor->NewFlag());
        page.reset();
        db().sqlExecute(QStringLiteral("DROP TABLE t_names"));
    }
}

TEST_F(RecordEditorLoadTest, AFailedLoadOfAnotherRowKeepsTheOpenRecord)
{
    auto page = open();
    page->form->loadEnds = LoadEnd::Failed;
    // The selection moves to row 1 but the load fails, so the loaded row stays 0 and the field
    // still reads Alpha.
    page->list->SetListIndex(1);   // Beta
    EXPECT_EQ(buttons(*page), QStringLiteral("New/Delete"));
    EXPECT_EQ(page->field->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(page->editor->LoadedRow(), 0);

    // An edit saved then goes to the record on show, not to the row chosen.
    testing_support::retype(page->field, QStringLiteral("Alpha2"));
    page->save->click();
    // m_shown is still Alpha, so that row is renamed. Had the save followed the selection, the
    // names would read Alpha,Alpha2.
    EXPECT_EQ(names(), QStringLiteral("Alpha2,Beta"));
}

TEST_F(RecordEditorLoadTest, ANewRecordStaysNewWhenTheRowChosenFailsToLoad)
{
    auto page = open();
    page->save->click();   // New
    testing_support::retype(page->field, QStringLiteral("Gamma"));
    page->form->loadEnds = LoadEnd::Failed;
    // This answer drops the edits without saving, so the editor goes on to load Beta, and it is
    // that load which fails.
    dialogs.expect(QStringLiteral("Do you want to save changes to Name Record?"), Button::Alternate);
    page->list->SetListIndex(1);
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(buttons(*page), QStringLiteral("Save/Cancel"));
    EXPECT_TRUE(page->editor->NewFlag());

    // Saved, it is added: nothing stored is written over.
    page->form->loadEnds = LoadEnd::NoRow;
    page->save->click();
    // A third row proves that AddRecord ran, as an update could only have renamed one of the two
    // stored rows.
    EXPECT_EQ(names(), QStringLiteral("Alpha,Beta,Gamma"));
}

} // namespace
