#pragma once

// The contract every record editor keeps, written once and run for each
// editor: a record keyed with New and saved is listed, stored and found again
// after a restart; New pressed again on a blank form stores nothing; Cancel
// drops a new record; Delete asks first and leaves the form's own row
// selected; choosing another row with unsaved edits asks first, in the form's
// own words, and so does quitting; the question's three answers hold for a
// new record too; a delete the file refuses keeps the record listed and shown;
// a saved record's row, written in place, reads exactly as a refill of the
// list shows that record.
//
// An editor joins by a traits struct:
//   using Page = ...;                          the page class
//   static constexpr int kPage;                its index in the page table
//   static RecordEditor& editor(Page&);
//   static platform::ListBox& list(Page&);
//   static QAbstractButton& saveButton(Page&); and deleteButton(Page&)
//   static void prepare(PageFixture&);         reference data a record needs
//   static void typeNewRecord(Page&, const QString& key);   fills a valid record
//   static void typeEdit(Page&, const QString& text);       edits a field other than the key
//   static QString editedValue(Page&);         that field as shown
//   static QString table(), keyColumn();
// and, when the list's row key is not the typed key (a page keyed by an id):
//   static QString rowText(Page&, int row);    the typed key as that row shows it
// and, when the form asks its own question before a delete:
//   static QString deleteQuestion();
// and, when a row's record opens only on request (the editor's
// OpensOnRequest), the page's command that opens the selected row:
//   static void openSelected(Page&);
// and, when the page replaces a form's inputs without a question by design:
//   static constexpr bool kReplacesEditsWithoutAsking = true;
// and, when the key is the form's only field (an edit renames the record):
//   static constexpr bool kKeyIsTheOnlyField = true;
// and, when the Delete button keeps its own caption and never cancels:
//   static QString deleteCaption();
// The save question names the record: "Do you want to save changes to " +
//   static QString questionKind();             + " Record?"
// and, where the form words them otherwise than "If you don't save, your
// changes will be lost. " and the same for quitting:
//   static QString rowChangeExplanation();
//   static QString quitKind();  static QString quitExplanation();
//   static constexpr bool kQuestionsWithoutDontSave = true;
// and, when a delete leaves another row selected than the one that moved
// into the deleted one's place (the new last row when the last went):
//   static constexpr RecordForm::AfterDelete kAfterDelete = ...;
// and, when a delete lists the rows again by key (letter case aside), so
// rows added since the last fill take their places first:
//   static constexpr bool kDeleteListsAgainByKey = true;
// and, when Cancel at the question before another row leaves no row, or the
// row chosen, selected instead of the edited record's own row:
//   static constexpr RecordForm::AfterCancelledRowChange kAfterCancelledRowChange = ...;
// and, when a Save answer to that question leaves the row the save selected
// on show instead of the row chosen:
//   static constexpr bool kSavedRowChangeKeepsTheSavesRow = true;
// and, when a new record saved by that question's Save stays on show:
//   static constexpr bool kRowChangeShowsAdded = true;
// or, when it is listed only at the list's next fill:
//   static constexpr bool kRowChangeListsAddedAtNextFill = true;
// and, when New fills in part of the record (an edit, so Save is offered at
// once), the message its checks refuse that part alone with:
//   static QString filledInRefusal();
// and, when Save at the question before another row leaves the row chosen
// selected but not shown (the form keeps the record saved):
//   static constexpr bool kSavedRowChangeKeepsSavedRecord = true;
// or, when New emptying the record on show is that edit and Save then
// stores the emptied record:
//   static constexpr bool kNewEmptyingIsAnEdit = true;
// or, when emptying a shown record is an edit that Save stores as it stands:
//   static constexpr bool kEmptyingIsAnEditSaveStores = true;
// New is the editor's own New button when it has one, else the Save button.
// and, when emptying the form for want of records reads as an edit (the
// fields' change handlers fire), as after deleting the last record:
//   static constexpr bool kEmptiedAtRestReadsEdited = true;
// or, when the delete of the last record then rests again ("New", Delete
// still "Cancel", nothing pending):
//   static constexpr bool kLastDeleteRestsWithCancel = true;
// The routine an add or a delete whose transaction cannot begin or commit
// names in its message, "Class.Routine":
//   static QString failedAddWhere();  static QString failedDeleteWhere();
// and, to check an update of the key's record too:
//   static QString failedUpdateWhere();
// and INSTANTIATE_TYPED_TEST_SUITE_P(Name, RecordEditorContract, ::testing::Types<Traits>).

#include "PageFixture.h"
#include "StatementFault.h"
#include "UserInput.h"

#include "data/Data.h"

#include "pages/RecordEditor.h"
#include "platform/widgets/ListBox.h"

#include <QAbstractButton>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <string>

namespace testing_support {

template <class Traits>
class RecordEditorContract : public PageFixture {
protected:
    using Page = typename Traits::Page;

    void SetUp() override
    {
        PageFixture::SetUp();
        Traits::prepare(*this);
    }

    std::unique_ptr<Page> open() { return this->template openPage<Page>(Traits::kPage); }

    static void pressNew(Page& page)
    {
        if (QAbstractButton* button = Traits::editor(page).NewButton())
            button->click();
        else
            Traits::saveButton(page).click();
    }

    // Chooses a row as the user does, and opens it where that takes a command.
    static void choose(Page& page, int row)
    {
        Traits::list(page).SetListIndex(row);
        if constexpr (requires { Traits::openSelected(page); }) {
            if (Traits::editor(page).OpensOnRequest())
                Traits::openSelected(page);
        }
    }

    // The Delete button's caption while a record is edited or begun, and at
    // rest: "Cancel" and "Delete", or its own in both when it never cancels.
    static QString editingDeleteCaption(Page&)
    {
        if constexpr (requires { Traits::deleteCaption(); })
            return Traits::deleteCaption();
        else
            return RecordEditor::kCancel;
    }
    static QString restingDeleteCaption(Page&)
    {
        if constexpr (requires { Traits::deleteCaption(); })
            return Traits::deleteCaption();
        else
            return RecordEditor::kDelete;
    }
    // Drops what the form holds unsaved: its Cancel, or where it has none
    // the list filled again.
    static void dropEdits(Page& page)
    {
        if constexpr (requires { Traits::deleteCaption(); }) {
            if (Traits::editor(page).HasUnsavedEdits() || Traits::editor(page).NewFlag())
                Traits::editor(page).PopLB();
        } else if (Traits::deleteButton(page).text() == RecordEditor::kCancel) {
            Traits::deleteButton(page).click();
        }
        settle();
    }

    // The Save button's caption once nothing is being entered: "New", or its
    // own when New has a button of its own.
    static QString restingSaveCaption(Page& page)
    {
        return Traits::editor(page).NewButton() ? Traits::editor(page).SaveCaption() : Traits::editor(page).NewCaption();
    }

    void addRecord(Page& page, const QString& key)
    {
        pressNew(page);
        Traits::typeNewRecord(page, key);
        ASSERT_EQ(Traits::saveButton(page).text(), Traits::editor(page).SaveCaption());
        Traits::saveButton(page).click();   // Save
    }

    static QString keyOfRow(Page& page, int row)
    {
        if constexpr (requires { Traits::rowText(page, row); })
            return Traits::rowText(page, row);
        else
            return Traits::editor(page).RowKeyOf(row);
    }

    int rowOf(Page& page, const QString& key)
    {
        platform::ListBox& list = Traits::list(page);
        for (int row = 0; row < list.ListCount(); ++row)
            if (keyOfRow(page, row) == key)
                return row;
        return -1;
    }

    static QString deleteQuestion()
    {
        if constexpr (requires { Traits::deleteQuestion(); })
            return Traits::deleteQuestion();
        else
            return QStringLiteral("Do you want to delete the selected record?");
    }

    // The rows of the list by their typed keys, in list order.
    QStringList listedKeys(Page& page)
    {
        QStringList keys;
        for (int row = 0; row < Traits::list(page).ListCount(); ++row)
            keys << keyOfRow(page, row);
        return keys;
    }

    // The row selected once the question before another row was cancelled.
    static int rowAfterCancelledChange(int openRow, int chosenRow)
    {
        if constexpr (requires { Traits::kAfterCancelledRowChange; }) {
            switch (Traits::kAfterCancelledRowChange) {
            case RecordForm::AfterCancelledRowChange::OpenRow: return openRow;
            case RecordForm::AfterCancelledRowChange::NoRow: return -1;
            case RecordForm::AfterCancelledRowChange::ChosenRow: return chosenRow;
            }
        }
        return openRow;
    }

    // A Save answer to the question before another row shows the row chosen.
    static bool savedRowChangeShowsChosenRow()
    {
        if constexpr (requires { Traits::kSavedRowChangeKeepsTheSavesRow; })
            return !Traits::kSavedRowChangeKeepsTheSavesRow;
        return true;
    }

    static RecordForm::AfterDelete afterDelete()
    {
        if constexpr (requires { Traits::kAfterDelete; })
            return Traits::kAfterDelete;
        else
            return RecordForm::AfterDelete::RowMovedIn;
    }

    // The key the form's rule selects once row `deleted` of `keys` is gone;
    // empty for none.
    static QString expectedAfterDelete(const QStringList& keys, int deleted)
    {
        QStringList left = keys;
        left.removeAt(deleted);
        if constexpr (requires { Traits::kDeleteListsAgainByKey; })
            if (Traits::kDeleteListsAgainByKey)
                std::sort(left.begin(), left.end(), [](const QString& a, const QString& b) {
                    const int blind = a.compare(b, Qt::CaseInsensitive);
                    return blind != 0 ? blind < 0 : a < b;
                });
        if (left.isEmpty())
            return QString();
        switch (afterDelete()) {
        case RecordForm::AfterDelete::RowMovedIn: return left.at(std::min<qsizetype>(deleted, left.size() - 1));
        case RecordForm::AfterDelete::RowMovedInOrNone: return deleted < left.size() ? left.at(deleted) : QString();
        case RecordForm::AfterDelete::RowAbove: return deleted > 0 ? left.at(deleted - 1) : QString();
        case RecordForm::AfterDelete::LastRow: return left.last();
        case RecordForm::AfterDelete::FirstRow: return left.first();
        case RecordForm::AfterDelete::NoRow: return QString();
        }
        return QString();
    }

    static QString rowChangeExplanation()
    {
        if constexpr (requires { Traits::rowChangeExplanation(); })
            return Traits::rowChangeExplanation();
        else
            return QStringLiteral("If you don't save, your changes will be lost. ");
    }

    static QString quitKind()
    {
        if constexpr (requires { Traits::quitKind(); })
            return Traits::quitKind();
        else
            return Traits::questionKind();
    }

    static QString quitExplanation()
    {
        if constexpr (requires { Traits::quitExplanation(); })
            return Traits::quitExplanation();
        else
            return rowChangeExplanation();
    }

    static QString dontSave()
    {
        if constexpr (requires { Traits::kQuestionsWithoutDontSave; })
            return QString();
        else
            return QStringLiteral("Don't Save");
    }

    // Every cell of a row as the list keeps it: its text, its tag and the
    // number it holds (a number cell sorts and reads back by it), and the
    // row's tag.
    static std::string rowContents(const platform::ListBox& list, int row)
    {
        QStringList cells{QStringLiteral("row tag ") + list.RowTag(row).toString()};
        for (int column = 0; column < list.ColumnCount(); ++column) {
            const std::optional<double> number = list.CellNumber(row, column);
            cells << QString::number(column) + QStringLiteral(": \"") + list.Cell(row, column) + QStringLiteral("\" tag ")
                         + list.CellTag(row, column).toString()
                         + (number ? QStringLiteral(" number ") + QString::number(*number, 'g', 17) : QString());
        }
        return cells.join(QStringLiteral(" | ")).toStdString();
    }

    // The row of the record just saved, as written, against the same
    // record's row after the list is filled again; its row key.
    QString expectWrittenRowAsRefilled(Page& page, const QString& typedKey)
    {
        RecordEditor& editor = Traits::editor(page);
        platform::ListBox& list = Traits::list(page);
        int row = editor.LoadedRow();
        if (row < 0)
            row = rowOf(page, typedKey);
        EXPECT_GE(row, 0);
        if (row < 0)
            return QString();
        const QString key = editor.RowKeyOf(row);
        const std::string written = rowContents(list, row);
        editor.RefillList();
        const int refilled = rowOfRowKey(page, key);
        EXPECT_GE(refilled, 0);
        if (refilled >= 0) {
            EXPECT_EQ(written, rowContents(list, refilled));
        }
        return key;
    }

    static int rowOfRowKey(Page& page, const QString& key)
    {
        for (int row = 0; row < Traits::list(page).ListCount(); ++row)
            if (Traits::editor(page).RowKeyOf(row) == key)
                return row;
        return -1;
    }

    qint64 storedRows()
    {
        auto st = Data::MainDB->prepare(QStringLiteral("SELECT count(*) FROM ") + Traits::table());
        platform::RecordSet rs = st->select();
        return rs.eof() ? 0 : rs.column(0).toInt64();
    }

    qint64 stored(const QString& key)
    {
        auto st = Data::MainDB->prepare(QStringLiteral("SELECT count(*) FROM ") + Traits::table()
                                        + QStringLiteral(" WHERE ") + Traits::keyColumn() + QStringLiteral(" = ?"));
        st->bindText(0, key);
        platform::RecordSet rs = st->select();
        return rs.eof() ? 0 : rs.column(0).toInt64();
    }

    static bool replacesEditsWithoutAsking()
    {
        if constexpr (requires { Traits::kReplacesEditsWithoutAsking; })
            return Traits::kReplacesEditsWithoutAsking;
        else
            return false;
    }

    // The page over two records keyed with New, Alpha and Beta.
    std::unique_ptr<Page> openWithAlphaAndBeta()
    {
        auto page = open();
        addRecord(*page, QStringLiteral("Alpha"));
        addRecord(*page, QStringLiteral("Beta"));
        // Beta open, whichever record a save leaves on show.
        choose(*page, rowOf(*page, QStringLiteral("Beta")));
        return page;
    }
};

TYPED_TEST_SUITE_P(RecordEditorContract);

TYPED_TEST_P(RecordEditorContract, NewThenSaveIsListedStoredAndFoundAfterRestart)
{
    auto page = this->open();
    this->addRecord(*page, QStringLiteral("First \"one\""));
    EXPECT_EQ(this->stored(QStringLiteral("First \"one\"")), 1);
    EXPECT_GE(this->rowOf(*page, QStringLiteral("First \"one\"")), 0);
    EXPECT_FALSE(TypeParam::editor(*page).HasUnsavedEdits());
    EXPECT_EQ(TypeParam::saveButton(*page).text(), this->restingSaveCaption(*page));
    EXPECT_EQ(TypeParam::deleteButton(*page).text(), this->restingDeleteCaption(*page));

    page.reset();
    this->restart();
    page = this->open();
    const int row = this->rowOf(*page, QStringLiteral("First \"one\""));
    ASSERT_GE(row, 0);
    this->choose(*page, row);
    EXPECT_EQ(TypeParam::editor(*page).LoadedRow(), row);
    EXPECT_FALSE(TypeParam::editor(*page).HasUnsavedEdits());
}

TYPED_TEST_P(RecordEditorContract, NewPressedAgainOnABlankFormStoresNothing)
{
    auto page = this->open();
    this->addRecord(*page, QStringLiteral("Shown"));
    const qint64 before = this->storedRows();
    RecordEditor& editor = TypeParam::editor(*page);

    if constexpr (requires { TypeParam::kEmptyingIsAnEditSaveStores; }) {
        // Emptying the shown record is an edit, and Save stores the empty one.
        this->pressNew(*page);
        EXPECT_EQ(TypeParam::saveButton(*page).text(), editor.SaveCaption());
        EXPECT_EQ(TypeParam::deleteButton(*page).text(), RecordEditor::kCancel);
        TypeParam::saveButton(*page).click();
        EXPECT_EQ(this->storedRows(), before + 1);
        EXPECT_FALSE(editor.HasUnsavedEdits());
        EXPECT_TRUE(this->dialogs.shown().empty());
        return;
    }
    if constexpr (requires { TypeParam::filledInRefusal(); }) {
        this->pressNew(*page);
        EXPECT_EQ(TypeParam::saveButton(*page).text(), editor.SaveCaption());
        this->dialogs.expect(TypeParam::filledInRefusal());
        TypeParam::saveButton(*page).click();
        EXPECT_EQ(this->storedRows(), before);
        EXPECT_TRUE(editor.NewFlag());
        this->dialogs.verifyAllShown();
        return;
    }
    if constexpr (requires { TypeParam::kNewEmptyingIsAnEdit; }) {
        this->pressNew(*page);
        EXPECT_EQ(TypeParam::saveButton(*page).text(), editor.SaveCaption());
        TypeParam::saveButton(*page).click();
        EXPECT_EQ(this->storedRows(), before + 1);
        EXPECT_FALSE(editor.NewFlag());
        // The emptied record on show: New now empties nothing.
        this->pressNew(*page);
        EXPECT_FALSE(editor.HasUnsavedEdits());
        EXPECT_EQ(TypeParam::saveButton(*page).text(), this->restingSaveCaption(*page));
        this->dialogs.verifyAllShown();
        return;
    }
    if constexpr (requires { TypeParam::kClearingTheShownRecordIsAnEdit; }) {
        // Emptying the fields is an edit: the button saves next, nothing is stored yet.
        this->pressNew(*page);
        EXPECT_TRUE(editor.NewFlag());
        EXPECT_EQ(TypeParam::saveButton(*page).text(), editor.SaveCaption());
        EXPECT_EQ(TypeParam::deleteButton(*page).text(), RecordEditor::kCancel);
        EXPECT_EQ(this->storedRows(), before);
        return;
    }
    // Clearing the shown record is no edit: the button still starts a new
    // record, and pressing it again does so once more.
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        this->pressNew(*page);
        EXPECT_TRUE(editor.NewFlag());
        EXPECT_FALSE(editor.HasUnsavedEdits());
        EXPECT_EQ(TypeParam::saveButton(*page).text(), this->restingSaveCaption(*page));
        EXPECT_EQ(TypeParam::deleteButton(*page).text(), this->editingDeleteCaption(*page));
    }
    EXPECT_EQ(this->storedRows(), before);
    // Nothing typed, nothing to ask about.
    EXPECT_TRUE(editor.SaveAtQuit());
    EXPECT_EQ(this->storedRows(), before);
    EXPECT_TRUE(this->dialogs.shown().empty());
}

TYPED_TEST_P(RecordEditorContract, CancelDropsTheNewRecord)
{
    if constexpr (requires { TypeParam::deleteCaption(); })
        GTEST_SKIP() << "the form has no Cancel: a new row goes when the list is next filled";
    auto page = this->open();
    this->addRecord(*page, QStringLiteral("Kept"));
    this->pressNew(*page);
    TypeParam::typeNewRecord(*page, QStringLiteral("Dropped"));
    EXPECT_TRUE(TypeParam::editor(*page).NewFlag());
    ASSERT_EQ(TypeParam::deleteButton(*page).text(), RecordEditor::kCancel);
    TypeParam::deleteButton(*page).click();   // Cancel
    EXPECT_EQ(this->stored(QStringLiteral("Dropped")), 0);
    EXPECT_EQ(this->rowOf(*page, QStringLiteral("Dropped")), -1);
    if (TypeParam::editor(*page).CancelStartsAgain()) {
        // The new record emptied for another try.
        EXPECT_TRUE(TypeParam::editor(*page).NewFlag());
        EXPECT_EQ(TypeParam::deleteButton(*page).text(), RecordEditor::kCancel);
        return;
    }
    EXPECT_FALSE(TypeParam::editor(*page).NewFlag());
    EXPECT_EQ(TypeParam::saveButton(*page).text(), this->restingSaveCaption(*page));
    EXPECT_EQ(TypeParam::deleteButton(*page).text(), RecordEditor::kDelete);
}

TYPED_TEST_P(RecordEditorContract, DeleteAsksFirstAndNoKeepsTheRecord)
{
    auto page = this->open();
    this->addRecord(*page, QStringLiteral("Doomed"));
    this->choose(*page, this->rowOf(*page, QStringLiteral("Doomed")));

    this->dialogs.expect(this->deleteQuestion(), platform::Button::Cancel);
    TypeParam::deleteButton(*page).click();
    EXPECT_EQ(this->stored(QStringLiteral("Doomed")), 1);

    this->dialogs.expect(this->deleteQuestion(), platform::Button::Action);
    TypeParam::deleteButton(*page).click();
    EXPECT_EQ(this->stored(QStringLiteral("Doomed")), 0);
    EXPECT_EQ(this->rowOf(*page, QStringLiteral("Doomed")), -1);
}

TYPED_TEST_P(RecordEditorContract, DeleteLeavesTheFormsOwnRowSelected)
{
    auto page = this->open();
    for (const char* key : {"Row one", "Row two", "Row three", "Row four"})
        this->addRecord(*page, QString::fromLatin1(key));
    RecordEditor& editor = TypeParam::editor(*page);
    platform::ListBox& list = TypeParam::list(*page);

    // The first of four, the middle of three, the last of two, the only one.
    for (const int row : {0, 1, 1, 0}) {
        const QStringList keys = this->listedKeys(*page);
        SCOPED_TRACE((keys.join(QLatin1Char('|')) + QStringLiteral(", deleting row ") + QString::number(row)).toStdString());
        ASSERT_LT(row, keys.size());
        this->choose(*page, row);
        this->dialogs.expect(this->deleteQuestion(), platform::Button::Action);
        TypeParam::deleteButton(*page).click();
        ASSERT_EQ(this->stored(keys.at(row)), 0);

        const QString expected = this->expectedAfterDelete(keys, row);
        if (expected.isEmpty()) {
            EXPECT_EQ(list.ListIndex(), -1);
        } else {
            ASSERT_GE(list.ListIndex(), 0);
            EXPECT_EQ(this->keyOfRow(*page, list.ListIndex()), expected);
        }
        // The form shows the selected record, or none; nothing is pending.
        EXPECT_EQ(editor.LoadedRow(), editor.OpensOnRequest() ? -1 : list.ListIndex());
        if constexpr (requires { TypeParam::kLastDeleteRestsWithCancel; }) {
            if (TypeParam::kLastDeleteRestsWithCancel && list.ListCount() == 0) {
                EXPECT_FALSE(editor.HasUnsavedEdits());
                EXPECT_EQ(TypeParam::deleteButton(*page).text(), RecordEditor::kCancel);
                continue;
            }
        }
        if constexpr (requires { TypeParam::kEmptiedAtRestReadsEdited; }) {
            if (TypeParam::kEmptiedAtRestReadsEdited && list.ListCount() == 0) {
                // The last record's fields emptied read as an edit; nothing is stored by it,
                // and with nothing typed the program closes without a question.
                EXPECT_TRUE(editor.HasUnsavedEdits());
                EXPECT_EQ(TypeParam::deleteButton(*page).text(), RecordEditor::kCancel);
                const size_t asked = this->dialogs.shown().size();
                EXPECT_TRUE(editor.SaveAtQuit());
                EXPECT_EQ(this->dialogs.shown().size(), asked);
                continue;
            }
        }
        EXPECT_FALSE(editor.HasUnsavedEdits());
        EXPECT_EQ(TypeParam::deleteButton(*page).text(), this->restingDeleteCaption(*page));
    }
}

TYPED_TEST_P(RecordEditorContract, QuestionsUseTheFormsOwnWords)
{
    if constexpr (requires { TypeParam::kReplacesEditsWithoutAsking; }) {
        if (TypeParam::kReplacesEditsWithoutAsking)
            GTEST_SKIP() << "the page replaces a form's inputs without a question";
    }
    auto page = this->open();
    this->addRecord(*page, QStringLiteral("Alpha"));
    this->addRecord(*page, QStringLiteral("Beta"));
    this->choose(*page, this->rowOf(*page, QStringLiteral("Alpha")));
    TypeParam::typeEdit(*page, QStringLiteral("edited"));
    const auto expectQuestion = [&](const QString& kind, const QString& explanation) {
        ASSERT_FALSE(this->dialogs.shown().empty());
        const platform::Message& m = this->dialogs.shown().back();
        EXPECT_EQ(m.text, QStringLiteral("Do you want to save changes to ") + kind + QStringLiteral(" Record?"));
        EXPECT_EQ(m.explanation, explanation);
        EXPECT_EQ(m.actionButton, QStringLiteral("Save"));
        EXPECT_EQ(m.cancelButton, QStringLiteral("Cancel"));
        EXPECT_EQ(m.alternateButton, this->dontSave());
    };

    this->dialogs.expect(QStringLiteral("Do you want to save changes to "), platform::Button::Cancel);
    TypeParam::list(*page).SetListIndex(this->rowOf(*page, QStringLiteral("Beta")));
    settle();
    expectQuestion(TypeParam::questionKind(), this->rowChangeExplanation());

    this->dialogs.expect(QStringLiteral("Do you want to save changes to "), platform::Button::Cancel);
    EXPECT_FALSE(TypeParam::editor(*page).SaveAtQuit());
    expectQuestion(this->quitKind(), this->quitExplanation());
    EXPECT_EQ(TypeParam::editedValue(*page), QStringLiteral("edited"));
}

// A quit that another page stops after this one answered: the form reads as
// the answer found it (or as the save left it), never with an empty button.
// "Don't Save" first, so that the edit it let go is there for "Save".
TYPED_TEST_P(RecordEditorContract, AQuitGivenUpAfterTheAnswerLeavesTheFormAsItWas)
{
    if constexpr (requires { TypeParam::kReplacesEditsWithoutAsking; }) {
        if (TypeParam::kReplacesEditsWithoutAsking)
            GTEST_SKIP() << "the page replaces a form's inputs without a question";
    }
    auto page = this->open();
    this->addRecord(*page, QStringLiteral("Alpha"));
    this->choose(*page, this->rowOf(*page, QStringLiteral("Alpha")));
    TypeParam::typeEdit(*page, QStringLiteral("edited"));
    RecordEditor& editor = TypeParam::editor(*page);
    ASSERT_TRUE(editor.HasUnsavedEdits());
    const QString editingCaption = TypeParam::saveButton(*page).text();
    struct Case {
        const char* name;
        platform::Button answer;
        bool saved;
    };
    const Case cases[] = {{"Don't Save", platform::Button::Alternate, false}, {"Save", platform::Button::Action, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.saved && this->dontSave().isEmpty())
            continue;
        this->dialogs.expect(QStringLiteral("Do you want to save changes to "), c.answer);
        EXPECT_TRUE(editor.SaveAtQuit());
        editor.QuitAbandoned();
        this->dialogs.verifyAllShown();
        EXPECT_EQ(editor.HasUnsavedEdits(), !c.saved);
        EXPECT_EQ(TypeParam::saveButton(*page).text(), c.saved ? this->restingSaveCaption(*page) : editingCaption);
        EXPECT_EQ(TypeParam::editedValue(*page), QStringLiteral("edited"));
    }
}

TYPED_TEST_P(RecordEditorContract, ChoosingAnotherRowWithEditsAsksFirst)
{
    if constexpr (requires { TypeParam::kReplacesEditsWithoutAsking; }) {
        if (TypeParam::kReplacesEditsWithoutAsking)
            GTEST_SKIP() << "the page replaces a form's inputs without a question";
    }
    if constexpr (requires { TypeParam::kKeyIsTheOnlyField; })
        GTEST_SKIP() << "an edit renames the record: its own page test follows it";
    auto page = this->open();
    this->addRecord(*page, QStringLiteral("Alpha"));
    this->addRecord(*page, QStringLiteral("Beta"));
    platform::ListBox& list = TypeParam::list(*page);
    const int alpha = this->rowOf(*page, QStringLiteral("Alpha"));
    const int beta = this->rowOf(*page, QStringLiteral("Beta"));
    list.SetListIndex(alpha);
    TypeParam::typeEdit(*page, QStringLiteral("edited"));
    ASSERT_TRUE(TypeParam::editor(*page).HasUnsavedEdits());

    // Cancel: the edited record stays, edits kept.
    this->dialogs.expect(QStringLiteral("Do you want to save changes to "), platform::Button::Cancel);
    list.SetListIndex(beta);
    settle();
    EXPECT_EQ(list.ListIndex(), this->rowAfterCancelledChange(alpha, beta));
    if (list.ListIndex() == beta)
        list.SetListIndex(alpha);
    EXPECT_TRUE(TypeParam::editor(*page).HasUnsavedEdits());
    EXPECT_EQ(TypeParam::editedValue(*page), QStringLiteral("edited"));

    // Save: stored, then the chosen record is shown (or the one the save selected).
    this->dialogs.expect(QStringLiteral("Do you want to save changes to "), platform::Button::Action);
    list.SetListIndex(beta);
    settle();
    if (this->savedRowChangeShowsChosenRow()) {
        EXPECT_EQ(list.ListIndex(), this->rowOf(*page, QStringLiteral("Beta")));
    }
    // A form that keeps the record saved on show has it open under the row chosen.
    if constexpr (requires { TypeParam::kSavedRowChangeKeepsSavedRecord; })
        EXPECT_EQ(TypeParam::editor(*page).LoadedRow(), this->rowOf(*page, QStringLiteral("Alpha")));
    else
        EXPECT_EQ(TypeParam::editor(*page).LoadedRow(), list.ListIndex());
    EXPECT_FALSE(TypeParam::editor(*page).HasUnsavedEdits());
    list.SetListIndex(this->rowOf(*page, QStringLiteral("Alpha")));
    EXPECT_EQ(TypeParam::editedValue(*page), QStringLiteral("edited"));

    // Don't Save: the edits go.
    TypeParam::typeEdit(*page, QStringLiteral("lost"));
    this->dialogs.expect(QStringLiteral("Do you want to save changes to "), platform::Button::Alternate);
    list.SetListIndex(this->rowOf(*page, QStringLiteral("Beta")));
    settle();
    list.SetListIndex(this->rowOf(*page, QStringLiteral("Alpha")));
    EXPECT_EQ(TypeParam::editedValue(*page), QStringLiteral("edited"));
}

// ---- The save question's answers on a new record, and a delete the file refuses

TYPED_TEST_P(RecordEditorContract, TheSaveQuestionAddsKeepsOrDropsANewRecord)
{
    if (this->replacesEditsWithoutAsking())
        GTEST_SKIP() << "the page replaces a form's inputs without a question";
    auto page = this->openWithAlphaAndBeta();
    RecordEditor& editor = TypeParam::editor(*page);
    platform::ListBox& list = TypeParam::list(*page);
    const auto chooseWithQuestion = [&](const QString& key, platform::Button answer) {
        const size_t asked = this->dialogs.shown().size();
        this->dialogs.expect(QStringLiteral("Do you want to save changes to "), answer);
        // A form that shows its first row after a save may have it selected still.
        if (list.ListIndex() == this->rowOf(*page, key))
            list.SetListIndex(-1);
        list.SetListIndex(this->rowOf(*page, key));
        settle();
        this->dialogs.verifyAllShown();
        EXPECT_EQ(this->dialogs.shown().size(), asked + 1) << "asked once";
    };

    // Cancel: the new record stays in the form, unsaved, Save still offered.
    this->pressNew(*page);
    TypeParam::typeNewRecord(*page, QStringLiteral("Held"));
    chooseWithQuestion(QStringLiteral("Alpha"), platform::Button::Cancel);
    // A form that keeps the row chosen selected: choosing it again must be a change.
    if (list.ListIndex() == this->rowOf(*page, QStringLiteral("Alpha")))
        list.SetListIndex(-1);
    EXPECT_TRUE(editor.NewFlag());
    EXPECT_TRUE(editor.HasUnsavedEdits());
    EXPECT_EQ(TypeParam::saveButton(*page).text(), editor.SaveCaption());
    EXPECT_EQ(this->stored(QStringLiteral("Held")), 0);

    // Save: added beside the others and listed, then the chosen record shows
    // (or the added one, where the form says so).
    chooseWithQuestion(QStringLiteral("Alpha"), platform::Button::Action);
    QString shownAfterSave = QStringLiteral("Alpha");
    if constexpr (requires { TypeParam::kRowChangeShowsAdded; })
        shownAfterSave = QStringLiteral("Held");
    EXPECT_EQ(this->stored(QStringLiteral("Held")), 1);
    EXPECT_EQ(this->stored(QStringLiteral("Alpha")), 1);
    EXPECT_EQ(this->stored(QStringLiteral("Beta")), 1);
    if constexpr (requires { TypeParam::kRowChangeListsAddedAtNextFill; })
        EXPECT_EQ(this->rowOf(*page, QStringLiteral("Held")), -1);
    else
        EXPECT_GE(this->rowOf(*page, QStringLiteral("Held")), 0);
    EXPECT_FALSE(editor.NewFlag());
    EXPECT_EQ(TypeParam::saveButton(*page).text(), this->restingSaveCaption(*page));
    EXPECT_FALSE(editor.HasUnsavedEdits());
    ASSERT_GE(list.ListIndex(), 0);
    if constexpr (requires { TypeParam::kRowChangeShowsAdded; }) {
        EXPECT_EQ(this->keyOfRow(*page, list.ListIndex()), QStringLiteral("Held"));
    } else if (this->savedRowChangeShowsChosenRow()) {
        EXPECT_EQ(this->keyOfRow(*page, list.ListIndex()), QStringLiteral("Alpha"));
    }
    if (!editor.OpensOnRequest()) {
        if constexpr (requires { TypeParam::kSavedRowChangeKeepsSavedRecord; })
            EXPECT_EQ(editor.LoadedRow(), this->rowOf(*page, QStringLiteral("Held")));
        else
            EXPECT_EQ(editor.LoadedRow(), list.ListIndex());
    }

    // Don't Save: nothing stored, the chosen record shows.
    this->pressNew(*page);
    TypeParam::typeNewRecord(*page, QStringLiteral("Dropped"));
    chooseWithQuestion(QStringLiteral("Beta"), platform::Button::Alternate);
    EXPECT_EQ(this->stored(QStringLiteral("Dropped")), 0);
    EXPECT_EQ(this->rowOf(*page, QStringLiteral("Dropped")), -1);
    EXPECT_FALSE(editor.NewFlag());
    EXPECT_FALSE(editor.HasUnsavedEdits());
    ASSERT_GE(list.ListIndex(), 0);
    EXPECT_EQ(this->keyOfRow(*page, list.ListIndex()), QStringLiteral("Beta"));
}

TYPED_TEST_P(RecordEditorContract, ACancelledQuestionLeavesTheEditedRecordAsItWas)
{
    if (this->replacesEditsWithoutAsking())
        GTEST_SKIP() << "the page replaces a form's inputs without a question";
    auto page = this->openWithAlphaAndBeta();
    platform::ListBox& list = TypeParam::list(*page);
    this->choose(*page, this->rowOf(*page, QStringLiteral("Alpha")));
    const int alpha = list.ListIndex();
    TypeParam::typeEdit(*page, QStringLiteral("edited"));
    const size_t asked = this->dialogs.shown().size();
    this->dialogs.expect(QStringLiteral("Do you want to save changes to "), platform::Button::Cancel);
    list.SetListIndex(this->rowOf(*page, QStringLiteral("Beta")));
    settle();
    this->dialogs.verifyAllShown();
    EXPECT_EQ(this->dialogs.shown().size(), asked + 1) << "asked once";
    EXPECT_EQ(list.ListIndex(), this->rowAfterCancelledChange(alpha, this->rowOf(*page, QStringLiteral("Beta"))));
    EXPECT_TRUE(TypeParam::editor(*page).HasUnsavedEdits());
    EXPECT_EQ(TypeParam::editedValue(*page), QStringLiteral("edited"));
    EXPECT_EQ(TypeParam::saveButton(*page).text(), TypeParam::editor(*page).SaveCaption());
    EXPECT_EQ(TypeParam::deleteButton(*page).text(), this->editingDeleteCaption(*page));
}

TYPED_TEST_P(RecordEditorContract, ADeleteTheFileRefusesKeepsTheRecordListedAndShown)
{
    auto page = this->open();
    for (const char* key : {"Alpha", "Beta", "Gamma"})
        this->addRecord(*page, QString::fromLatin1(key));
    RecordEditor& editor = TypeParam::editor(*page);
    platform::ListBox& list = TypeParam::list(*page);
    this->choose(*page, this->rowOf(*page, QStringLiteral("Beta")));
    const QStringList keys = this->listedKeys(*page);
    const int beta = list.ListIndex();

    this->exec(QStringLiteral("CREATE TRIGGER refused BEFORE DELETE ON ") + TypeParam::table()
               + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    this->dialogs.expect(this->deleteQuestion(), platform::Button::Action);
    this->dialogs.expect(QStringLiteral("refused"));
    TypeParam::deleteButton(*page).click();
    settle();
    this->dialogs.verifyAllShown();
    EXPECT_EQ(this->stored(QStringLiteral("Beta")), 1);
    EXPECT_EQ(this->listedKeys(*page), keys);
    EXPECT_EQ(list.ListIndex(), beta);
    if (!editor.OpensOnRequest()) {
        EXPECT_EQ(editor.LoadedRow(), beta);
    }
    EXPECT_FALSE(editor.HasUnsavedEdits());
    EXPECT_EQ(TypeParam::deleteButton(*page).text(), this->restingDeleteCaption(*page));

    // Once the file takes deletes again, the same record goes.
    this->exec(QStringLiteral("DROP TRIGGER refused"));
    this->dialogs.expect(this->deleteQuestion(), platform::Button::Action);
    TypeParam::deleteButton(*page).click();
    this->dialogs.verifyAllShown();
    EXPECT_EQ(this->stored(QStringLiteral("Beta")), 0);
    EXPECT_EQ(this->rowOf(*page, QStringLiteral("Beta")), -1);
}

// A delete or an add whose transaction cannot begin or commit names the
// form's own routine, and none of it is stored.
TYPED_TEST_P(RecordEditorContract, AFailedTransactionNamesTheFormsOwnRoutine)
{
    auto page = this->open();
    this->addRecord(*page, QStringLiteral("Alpha"));
    const QString line = QStringLiteral("\n");
    for (const char* failing : {"BEGIN", "COMMIT"}) {
        SCOPED_TRACE(failing);
        this->choose(*page, this->rowOf(*page, QStringLiteral("Alpha")));
        {
            SCOPED_TRACE("delete");
            StatementFault fault(Data::MainDB->handle(), failing);
            this->dialogs.expect(this->deleteQuestion(), platform::Button::Action);
            this->dialogs.expect(line + TypeParam::failedDeleteWhere());
            TypeParam::deleteButton(*page).click();
            settle();
            this->dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(this->stored(QStringLiteral("Alpha")), 1);
        if constexpr (requires { TypeParam::failedUpdateWhere(); }) {
            SCOPED_TRACE("update");
            TypeParam::typeEdit(*page, QStringLiteral("edited"));
            StatementFault fault(Data::MainDB->handle(), failing);
            this->dialogs.expect(line + TypeParam::failedUpdateWhere());
            TypeParam::saveButton(*page).click();
            settle();
            this->dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
            EXPECT_EQ(this->stored(QStringLiteral("Alpha")), 1);
            this->dropEdits(*page);
        }
        {
            SCOPED_TRACE("add");
            this->pressNew(*page);
            TypeParam::typeNewRecord(*page, QStringLiteral("Beta"));
            StatementFault fault(Data::MainDB->handle(), failing);
            this->dialogs.expect(line + TypeParam::failedAddWhere());
            TypeParam::saveButton(*page).click();
            settle();
            this->dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(this->stored(QStringLiteral("Beta")), 0);
        this->dropEdits(*page);
    }
}

TYPED_TEST_P(RecordEditorContract, SavedRowReadsAsTheRefilledRow)
{
    auto page = this->open();
    // Blanks around and inside the key: a stored text may be trimmed.
    const QString typed = QStringLiteral("  Written  in place ");
    this->addRecord(*page, typed);
    QString key;
    // A form whose add writes its new row from the form tests that itself.
    if constexpr (requires { TypeParam::kAddWritesRowFromForm; }) {
        key = TypeParam::editor(*page).RowKeyOf(this->rowOf(*page, typed));
    } else {
        SCOPED_TRACE("added");
        key = this->expectWrittenRowAsRefilled(*page, typed);
    }
    if constexpr (requires { TypeParam::kReplacesEditsWithoutAsking; }) {
        if (TypeParam::kReplacesEditsWithoutAsking)
            return;
    }
    if constexpr (requires { TypeParam::kKeyIsTheOnlyField; })
        return;
    // A form whose update writes its row from the form where it stands
    // tests that itself.
    if constexpr (requires { TypeParam::kUpdateRewritesRowInPlace; })
        return;
    const int row = this->rowOfRowKey(*page, key);
    ASSERT_GE(row, 0);
    this->choose(*page, row);
    TypeParam::typeEdit(*page, QStringLiteral(" edited "));
    TypeParam::saveButton(*page).click();
    SCOPED_TRACE("updated");
    this->expectWrittenRowAsRefilled(*page, typed);
}

REGISTER_TYPED_TEST_SUITE_P(RecordEditorContract, NewThenSaveIsListedStoredAndFoundAfterRestart,
                            NewPressedAgainOnABlankFormStoresNothing, CancelDropsTheNewRecord,
                            DeleteAsksFirstAndNoKeepsTheRecord, DeleteLeavesTheFormsOwnRowSelected,
                            QuestionsUseTheFormsOwnWords, AQuitGivenUpAfterTheAnswerLeavesTheFormAsItWas,
                            ChoosingAnotherRowWithEditsAsksFirst,
                            TheSaveQuestionAddsKeepsOrDropsANewRecord,
                            ACancelledQuestionLeavesTheEditedRecordAsItWas,
                            ADeleteTheFileRefusesKeepsTheRecordListedAndShown,
                            AFailedTransactionNamesTheFormsOwnRoutine, SavedRowReadsAsTheRefilledRow);

} // namespace testing_support
