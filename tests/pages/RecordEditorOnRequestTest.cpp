// The editor on a page that keeps its list apart from its forms: two
// editors over one list holding both their kinds of record, each with New on
// a button of its own, rows opened only when the page asks, and a form whose
// key stays open after a save. A small page over two tables of the test's
// making shows each.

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

platform::Database& db()
{
    return *Data::MainDB;
}

// One kind of record: names in a table of their own, listed with the
// kind's mark in the list both kinds share. The name is the key and stays
// editable: a save stores under the name typed, over a stored one of that
// name (after the user agreed) or as a new record.
class KindForm final : public RecordForm {
public:
    KindForm(QString mark, QLineEdit* field, platform::ListBox* list)
        : m_mark(std::move(mark)), m_field(field), m_list(list)
    {
    }

    static QString table(const QString& mark) { return QStringLiteral("t_kind_") + mark; }

    void FillList(platform::ListBox& list) override
    {
        ++fills;
        for (const char* mark : {"A", "B"})
            for (platform::RecordSet rs = db().sqlSelect(QStringLiteral("SELECT name FROM ") + table(QLatin1String(mark))
                                                         + QStringLiteral(" ORDER BY rowid"));
                 !rs.eof(); rs.moveNext())
                list.AddRow({QLatin1String(mark), rs.column(0).toString()});
    }
    bool LoadRecord(int row) override
    {
        m_open = m_list->Cell(row, 1);
        m_field->setText(m_open);
        return true;
    }
    void ClearForm() override
    {
        m_open.clear();
        m_field->clear();
    }
    bool Verify() override
    {
        ++saves;
        m_storedUnderName = stored(m_field->text());
        return !m_field->text().isEmpty();
    }
    bool AddRecord() override { return save(true); }
    bool UpdateRecord() override { return save(false); }
    bool DeleteRecord(int row) override
    {
        return exec(QStringLiteral("DELETE FROM ") + table(m_mark) + QStringLiteral(" WHERE name = ?"),
                    m_list->Cell(row, 1));
    }
    bool HasStoredRecords() override { return stored(QString()) > 0; }
    QString RowKey(const platform::ListBox& list, int row) const override
    {
        return list.Cell(row, 0) + QLatin1Char(':') + list.Cell(row, 1);
    }
    QString FormKey() const override { return m_mark + QLatin1Char(':') + m_field->text(); }
    bool WriteRow(platform::ListBox& list, int row) override
    {
        list.SetCell(row, 0, m_mark);
        list.SetCell(row, 1, m_field->text());
        return true;
    }
    // What a save stored stays in the form, as its open record.
    void AfterWrite() override { m_open = m_field->text(); }
    bool CancelStartsAgain() const override { return cancelStartsAgain; }
    SavedAs LastSavedAs() const override { return m_savedAs; }

    bool cancelStartsAgain = false;
    int fills = 0;
    int saves = 0;

private:
    // Rows named so; every row with an empty name.
    qint64 stored(const QString& name) const
    {
        auto st = db().prepare(QStringLiteral("SELECT count(*) FROM ") + table(m_mark)
                               + QStringLiteral(" WHERE name = ? OR ? = ''"));
        st->bindText(0, name);
        st->bindText(1, name);
        return st->select().column(0).toInt64();
    }
    bool exec(const QString& sql, const QString& value)
    {
        auto st = db().prepare(sql);
        st->bindText(0, value);
        st->execute();
        return !db().error();
    }
    bool save(bool adding)
    {
        const QString name = m_field->text();
        if (m_storedUnderName > 0) {
            m_savedAs = adding || name != m_open ? SavedAs::OverListedRecord : SavedAs::AsAsked;
            return true;   // the name is all a record holds
        }
        m_savedAs = adding ? SavedAs::AsAsked : SavedAs::NewRecord;
        return exec(QStringLiteral("INSERT INTO ") + table(m_mark) + QStringLiteral(" (name) VALUES (?)"), name);
    }

    QString m_mark;
    QLineEdit* m_field;
    platform::ListBox* m_list;
    QString m_open;
    qint64 m_storedUnderName = 0;
    SavedAs m_savedAs = SavedAs::AsAsked;
};

// A form of one kind: its field and its three buttons, in a widget of its
// own that is its editor's scope.
struct KindPart {
    QWidget* box;
    QLineEdit* field;
    QPushButton* newButton;
    QPushButton* save;
    QPushButton* del;

    KindPart(QWidget* page, const QString& name)
        : box(new QWidget(page)), field(new QLineEdit(box)), newButton(new QPushButton(QStringLiteral("New"), box)),
          save(new QPushButton(RecordEditor::kSave, box)), del(new QPushButton(RecordEditor::kDelete, box))
    {
        box->setObjectName(name);
        field->setAccessibleName(name);
        auto* layout = new QVBoxLayout(box);
        for (QWidget* w : {static_cast<QWidget*>(field), static_cast<QWidget*>(newButton),
                           static_cast<QWidget*>(save), static_cast<QWidget*>(del)})
            layout->addWidget(w);
        page->layout()->addWidget(box);
    }
};

class SharedListPage final : public PageContainer {
public:
    SharedListPage() : PageContainer(QStringLiteral("Shared"))
    {
        new QVBoxLayout(this);
        list = new platform::ListBox(this);
        list->SetColumnCount(2);
        layout()->addWidget(list);
        a = std::make_unique<KindPart>(this, QStringLiteral("A"));
        b = std::make_unique<KindPart>(this, QStringLiteral("B"));
        aForm = std::make_unique<KindForm>(QStringLiteral("A"), a->field, list);
        bForm = std::make_unique<KindForm>(QStringLiteral("B"), b->field, list);
        aEditor = new RecordEditor(this, aForm.get(), list, a->save, a->del, QStringLiteral("A"), a->box);
        bEditor = new RecordEditor(this, bForm.get(), list, b->save, b->del, QStringLiteral("B"), b->box);
        for (auto [editor, part] : {std::pair{aEditor, a.get()}, std::pair{bEditor, b.get()}}) {
            editor->SetNewButton(part->newButton);
            editor->SetOpensOnRequest(true);
            editor->WatchField(part->field);
        }
        bEditor->ShareList(aEditor);
    }

    int rowOf(const QString& key) const
    {
        for (int row = 0; row < list->ListCount(); ++row)
            if (aEditor->RowKeyOf(row) == key)
                return row;
        return -1;
    }
    QStringList rows() const
    {
        QStringList out;
        for (int row = 0; row < list->ListCount(); ++row)
            out << aEditor->RowKeyOf(row);
        out.sort();
        return out;
    }

    platform::ListBox* list = nullptr;
    std::unique_ptr<KindPart> a, b;
    std::unique_ptr<KindForm> aForm, bForm;
    RecordEditor* aEditor = nullptr;
    RecordEditor* bEditor = nullptr;
};

class RecordEditorOnRequestTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        for (const char* mark : {"A", "B"})
            db().sqlExecute(QStringLiteral("CREATE TABLE ") + KindForm::table(QLatin1String(mark))
                            + QStringLiteral(" (name TEXT)"));
        db().sqlExecute(QStringLiteral("INSERT INTO t_kind_A (name) VALUES ('Alpha')"));
        db().sqlExecute(QStringLiteral("INSERT INTO t_kind_B (name) VALUES ('Beta')"));
    }

    std::unique_ptr<SharedListPage> open()
    {
        auto page = std::make_unique<SharedListPage>();
        page->resize(600, 600);
        host.install(Pages::Notes, page.get());
        page->Open();
        GlobalModule::gStartDone = true;
        page->show();
        page->aEditor->ButChange(QStringLiteral("new"));
        page->bEditor->ButChange(QStringLiteral("new"));
        return page;
    }

    static void typeInto(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        testing_support::retype(field, text);
    }

    // Selects a row and opens it in that editor's form, as a Show button does.
    static void show(SharedListPage& page, RecordEditor* editor, const QString& key)
    {
        page.list->SetListIndex(page.rowOf(key));
        editor->PopData();
    }

    QString names(const char* mark)
    {
        QStringList out;
        for (platform::RecordSet rs = db().sqlSelect(QStringLiteral("SELECT name FROM t_kind_") + QLatin1String(mark)
                                                     + QStringLiteral(" ORDER BY rowid"));
             !rs.eof(); rs.moveNext())
            out << rs.column(0).toString();
        return out.join(QLatin1Char(','));
    }
};

TEST_F(RecordEditorOnRequestTest, TwoEditorsShareOneListAndOpenRowsOnlyWhenAsked)
{
    auto page = open();
    // Filled once, by the editor that fills it, with both kinds.
    EXPECT_EQ(page->aForm->fills, 1);
    EXPECT_EQ(page->bForm->fills, 0);
    EXPECT_EQ(page->rows(), QStringList({"A:Alpha", "B:Beta"}));

    page->list->SetListIndex(page->rowOf("B:Beta"));
    EXPECT_EQ(page->a->field->text(), QString());
    EXPECT_EQ(page->b->field->text(), QString());
    show(*page, page->bEditor, "B:Beta");
    EXPECT_EQ(page->b->field->text(), "Beta");
    EXPECT_EQ(page->bEditor->LoadedRow(), page->rowOf("B:Beta"));
    EXPECT_EQ(page->a->field->text(), QString());

    // New on its own button; Save keeps its caption and is the Return
    // button only while a record is entered.
    page->a->newButton->click();
    EXPECT_TRUE(page->aEditor->NewFlag());
    EXPECT_EQ(page->a->del->text(), RecordEditor::kCancel);
    typeInto(page->a->field, "Gamma");
    EXPECT_EQ(page->a->save->text(), RecordEditor::kSave);
    testing_support::key(page->a->field, Qt::Key_Return);
    EXPECT_EQ(names("A"), "Alpha,Gamma");
    EXPECT_EQ(page->rows(), QStringList({"A:Alpha", "A:Gamma", "B:Beta"}));
    EXPECT_EQ(page->a->save->text(), RecordEditor::kSave);
    EXPECT_EQ(page->a->del->text(), RecordEditor::kDelete);
    EXPECT_FALSE(page->aEditor->HasUnsavedEdits());
    const int saves = page->aForm->saves;
    testing_support::key(page->a->field, Qt::Key_Return);
    EXPECT_EQ(page->aForm->saves, saves);

    // Pressed with nothing typed, Save writes the open record again and
    // nothing else.
    page->b->save->click();
    EXPECT_EQ(names("B"), "Beta");
    EXPECT_EQ(page->rows(), QStringList({"A:Alpha", "A:Gamma", "B:Beta"}));
}

TEST_F(RecordEditorOnRequestTest, DeleteTakesTheOpenRecordWhereverTheSelectionWent)
{
    auto page = open();
    show(*page, page->aEditor, "A:Alpha");
    page->list->SetListIndex(page->rowOf("B:Beta"));
    dialogs.expect("Do you want to delete the selected record?", Button::Action);
    page->a->del->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(names("A"), "");
    EXPECT_EQ(names("B"), "Beta");
    EXPECT_EQ(page->rows(), QStringList({"B:Beta"}));
    // Nothing else opens in its place.
    EXPECT_EQ(page->a->field->text(), QString());
    EXPECT_EQ(page->aEditor->LoadedRow(), -1);
    // With nothing open, Delete does nothing.
    page->a->del->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(names("B"), "Beta");
}

TEST_F(RecordEditorOnRequestTest, NewAsksAboutEditsAndCancelDropsOrStartsAgain)
{
    auto page = open();
    show(*page, page->aEditor, "A:Alpha");
    typeInto(page->a->field, "Alpha2");
    ASSERT_TRUE(page->aEditor->HasUnsavedEdits());
    EXPECT_TRUE(page->isWindowModified());

    dialogs.expect("Do you want to save changes to A Record?", Button::Cancel);
    page->a->newButton->click();
    EXPECT_EQ(page->a->field->text(), "Alpha2");
    dialogs.expect("Do you want to save changes to A Record?", Button::Alternate);
    page->a->newButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(page->a->field->text(), QString());
    EXPECT_EQ(names("A"), "Alpha");

    // By default Cancel drops the new record and shows the open one again.
    typeInto(page->a->field, "Dropped");
    page->a->del->click();
    EXPECT_FALSE(page->aEditor->NewFlag());
    EXPECT_EQ(page->a->field->text(), "Alpha");
    EXPECT_EQ(page->a->del->text(), RecordEditor::kDelete);

    // A form may have Cancel empty the new record for another try.
    page->aForm->cancelStartsAgain = true;
    page->a->newButton->click();
    typeInto(page->a->field, "Dropped");
    page->a->del->click();
    EXPECT_TRUE(page->aEditor->NewFlag());
    EXPECT_EQ(page->a->field->text(), QString());
    EXPECT_EQ(page->a->del->text(), RecordEditor::kCancel);
    EXPECT_EQ(names("A"), "Alpha");

    // Another form taking over closes this one.
    page->aEditor->CloseRecord();
    EXPECT_FALSE(page->aEditor->NewFlag());
    EXPECT_EQ(page->a->del->text(), RecordEditor::kDelete);
    EXPECT_EQ(page->aEditor->LoadedRow(), -1);
}

TEST_F(RecordEditorOnRequestTest, ASaveUnderAnotherKeyWritesTheRowItLandedIn)
{
    auto page = open();
    // An update stored under a new name is a new record; the old one stays.
    show(*page, page->aEditor, "A:Alpha");
    typeInto(page->a->field, "Gamma");
    page->a->save->click();
    EXPECT_EQ(names("A"), "Alpha,Gamma");
    EXPECT_EQ(page->rows(), QStringList({"A:Alpha", "A:Gamma", "B:Beta"}));
    EXPECT_EQ(page->aEditor->LoadedRow(), page->rowOf("A:Gamma"));

    // Saved over a listed record, from an open one or a new one: no row
    // appears twice.
    typeInto(page->a->field, "Alpha");
    page->a->save->click();
    page->a->newButton->click();
    typeInto(page->a->field, "Alpha");
    page->a->save->click();
    EXPECT_EQ(page->rows(), QStringList({"A:Alpha", "A:Gamma", "B:Beta"}));
    EXPECT_EQ(page->aEditor->LoadedRow(), page->rowOf("A:Alpha"));
}

} // namespace
