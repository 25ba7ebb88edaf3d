#pragma once

// A record added while the list lacks the records it could not read (its
// first fill failed, or a refill did) lists every stored record again, the
// added one chosen: listed alone, the others could not be chosen, changed or
// deleted until the list was next filled.
//
// An editor joins with its RecordEditorContract traits and:
//   static const char* listRead();      the words the list's read begins with
// and, where the failed read is told in a message box, part of its text:
//   static QString listReadMessage();
// and, when that read is tried only after another one fails:
//   static const char* thenListRead();  the words that second read begins with
// and, when the page reads other lists that way first as it opens:
//   static constexpr int kListReadsBeforeAtOpen = ...;
// and, where an add shows the first record, not the one added:
//   static constexpr bool kAddShowsFirstRecord = true;
// and, where a save by the button shows the first record again:
//   static constexpr bool kSaveButtonShowsFirstRecord = true;
// and INSTANTIATE_TYPED_TEST_SUITE_P(Name, UnreadListContract, ::testing::Types<Traits>).

#include "RecordEditorContract.h"

namespace testing_support {

template <class Traits>
class UnreadListContract : public RecordEditorContract<Traits> {
protected:
    using Page = typename Traits::Page;

    void expectListReadMessage()
    {
        if constexpr (requires { Traits::listReadMessage(); })
            this->dialogs.expect(Traits::listReadMessage());
    }

    // The row an add chooses: the added record's, or the first.
    int rowChosenAfterAdd(Page& page, const QString& added, bool byButton = true)
    {
        if constexpr (requires { Traits::kAddShowsFirstRecord; })
            return 0;
        if constexpr (requires { Traits::kSaveButtonShowsFirstRecord; }) {
            if (byButton)
                return 0;
        }
        return this->rowOf(page, added);
    }

    QStringList sortedKeys(Page& page)
    {
        QStringList keys = this->listedKeys(page);
        keys.sort();
        return keys;
    }
};

TYPED_TEST_SUITE_P(UnreadListContract);

TYPED_TEST_P(UnreadListContract, ARecordAddedAfterAListThatCouldNotBeReadListsEveryRecord)
{
    const struct {
        const char* how;
        bool atOpen;
        const char* keys[3];
    } passes[] = {
        {"the first fill failed", true, {"Alpha", "Beta", "Gamma"}},
        {"a refill failed", false, {"Delta", "Echo", "Foxtrot"}},
    };
    auto page = this->open();
    for (const auto& pass : passes) {
        SCOPED_TRACE(pass.how);
        this->addRecord(*page, QString::fromLatin1(pass.keys[0]));
        this->addRecord(*page, QString::fromLatin1(pass.keys[1]));
        settle();
        QStringList expected = this->sortedKeys(*page);
        {
            StatementFault fault(Data::MainDB->handle(), TypeParam::listRead());
            if constexpr (requires { TypeParam::thenListRead(); })
                fault.thenFail(TypeParam::thenListRead());
            this->expectListReadMessage();
            if (pass.atOpen) {
                if constexpr (requires { TypeParam::kListReadsBeforeAtOpen; })
                    fault.spareFirst(TypeParam::kListReadsBeforeAtOpen);
                page.reset();
                page = this->open();
            } else {
                TypeParam::editor(*page).PopLB();
            }
            settle();
            this->dialogs.verifyAllShown();
            ASSERT_GE(fault.fired(), 1);
        }
        ASSERT_EQ(TypeParam::list(*page).ListCount(), 0);
        const QString added = QString::fromLatin1(pass.keys[2]);
        // A form the failed read emptied may already take a new record.
        RecordEditor& editor = TypeParam::editor(*page);
        if (editor.NewButton() || TypeParam::saveButton(*page).text() != editor.SaveCaption())
            this->pressNew(*page);
        TypeParam::typeNewRecord(*page, added);
        TypeParam::saveButton(*page).click();
        settle();
        this->dialogs.verifyAllShown();
        EXPECT_EQ(this->stored(added), 1);
        expected << added;
        expected.sort();
        EXPECT_EQ(this->sortedKeys(*page), expected);
        EXPECT_EQ(TypeParam::list(*page).ListIndex(), this->rowChosenAfterAdd(*page, added));
        EXPECT_FALSE(TypeParam::editor(*page).HasUnsavedEdits());
    }
}

REGISTER_TYPED_TEST_SUITE_P(UnreadListContract, ARecordAddedAfterAListThatCouldNotBeReadListsEveryRecord);

// The same add with the list unread once more when it is filled again for
// the added record: that record is listed in a row of its own and stays on
// show at rest, as after an add to a list that was read; an edit of it is
// saved over it, and the list once read lists every record again. Emptied
// with the list, the saved record looked unsaved or gone.
// Joined with INSTANTIATE_TYPED_TEST_SUITE_P(Name, UnreadTwiceContract, ...),
// and, where the add appends its row without selecting it:
//   static constexpr bool kAddLeavesRowUnselected = true;
// and, where the save's own checks read the same way first:
//   static constexpr int kSaveReadsBeforeRefill = ...;
// and, where a list that cannot be read leaves the record on show:
//   static constexpr bool kFailedFillKeepsForm = true;
// and, where the fill after the add reads the list another way first (by
// counts, its rows then read as they are shown), those reads that fail
// before the list's own read is tried:
//   static const char* refillFirstRead();  static constexpr int kRefillFirstReads = ...;
// and, where the page keeps a program-wide count of its records (its fill
// recounts it, its add adds one):
//   static qint64& recordCount();
// and, where that count is read from the file whenever the buttons are set:
//   static constexpr bool kCountsTheFile = true;
// and, where a label shows the count:
//   static QString countLabel(Page&);
template <class Traits>
class UnreadTwiceContract : public UnreadListContract<Traits> {
protected:
    using Page = typename Traits::Page;

    // Alpha and Beta stored, the list unread, and Gamma added while the
    // list stays unread: Gamma listed alone and on show at rest.
    void listGammaAlone(Page& page)
    {
        this->addRecord(page, QStringLiteral("Alpha"));
        this->addRecord(page, QStringLiteral("Beta"));
        settle();
        RecordEditor& editor = Traits::editor(page);
        {
            StatementFault fault(Data::MainDB->handle(), Traits::listRead());
            this->expectListReadMessage();
            editor.PopLB();
            settle();
            this->dialogs.verifyAllShown();
        }
        if (editor.NewButton() || Traits::saveButton(page).text() != editor.SaveCaption())
            this->pressNew(page);
        Traits::typeNewRecord(page, QStringLiteral("Gamma"));
        {
            int reads = 1;
            const char* firstRead = Traits::listRead();
            if constexpr (requires { Traits::refillFirstRead(); }) {
                firstRead = Traits::refillFirstRead();
                reads = Traits::kRefillFirstReads;
            }
            StatementFault fault(Data::MainDB->handle(), firstRead, reads);
            if (reads > 1 || firstRead != Traits::listRead())
                fault.thenFail(Traits::listRead());
            if constexpr (requires { Traits::kSaveReadsBeforeRefill; })
                fault.spareFirst(Traits::kSaveReadsBeforeRefill);
            this->expectListReadMessage();
            Traits::saveButton(page).click();
            settle();
            this->dialogs.verifyAllShown();
        }
        ASSERT_EQ(this->listedKeys(page), QStringList{QStringLiteral("Gamma")});
        ASSERT_FALSE(editor.HasUnsavedEdits());
    }

    // The key Gamma is stored under once "edited" was saved over it.
    static QString editedKey()
    {
        if constexpr (requires { Traits::kKeyIsTheOnlyField; })
            return QStringLiteral("edited");
        return QStringLiteral("Gamma");
    }
};

TYPED_TEST_SUITE_P(UnreadTwiceContract);

TYPED_TEST_P(UnreadTwiceContract, ARecordAddedWhileTheListStaysUnreadIsListedAloneAndShown)
{
    auto page = this->open();
    this->addRecord(*page, QStringLiteral("Alpha"));
    this->addRecord(*page, QStringLiteral("Beta"));
    settle();
    RecordEditor& editor = TypeParam::editor(*page);
    {
        StatementFault fault(Data::MainDB->handle(), TypeParam::listRead());
        this->expectListReadMessage();
        editor.PopLB();
        settle();
        this->dialogs.verifyAllShown();
        ASSERT_EQ(fault.fired(), 1);
    }
    ASSERT_EQ(TypeParam::list(*page).ListCount(), 0);
    if (editor.NewButton() || TypeParam::saveButton(*page).text() != editor.SaveCaption())
        this->pressNew(*page);
    TypeParam::typeNewRecord(*page, QStringLiteral("Gamma"));
    [[maybe_unused]] qint64 countedBeforeAdd = 0;
    if constexpr (requires { TypeParam::recordCount(); })
        countedBeforeAdd = TypeParam::recordCount();
    {
        int reads = 1;
        const char* firstRead = TypeParam::listRead();
        if constexpr (requires { TypeParam::refillFirstRead(); }) {
            firstRead = TypeParam::refillFirstRead();
            reads = TypeParam::kRefillFirstReads;
        }
        StatementFault fault(Data::MainDB->handle(), firstRead, reads);
        if (reads > 1 || firstRead != TypeParam::listRead())
            fault.thenFail(TypeParam::listRead());
        if constexpr (requires { TypeParam::kSaveReadsBeforeRefill; })
            fault.spareFirst(TypeParam::kSaveReadsBeforeRefill);
        this->expectListReadMessage();
        TypeParam::saveButton(*page).click();
        settle();
        this->dialogs.verifyAllShown();
        ASSERT_EQ(fault.fired(), reads == 1 && firstRead == TypeParam::listRead() ? 1 : reads + 1);
    }
    EXPECT_EQ(this->stored(QStringLiteral("Gamma")), 1);
    EXPECT_EQ(this->listedKeys(*page), QStringList{QStringLiteral("Gamma")});
    bool rowSelected = true;
    if constexpr (requires { TypeParam::kAddLeavesRowUnselected; })
        rowSelected = !TypeParam::kAddLeavesRowUnselected;
    EXPECT_EQ(TypeParam::list(*page).ListIndex(), rowSelected ? 0 : -1);
    EXPECT_FALSE(editor.HasUnsavedEdits());
    EXPECT_EQ(TypeParam::saveButton(*page).text(), this->restingSaveCaption(*page));
    EXPECT_EQ(TypeParam::deleteButton(*page).text(), this->restingDeleteCaption(*page));
    // Counted as stored, as the add to a list that was read counts it: the
    // preferences keep the count and the buttons read it.
    if constexpr (requires { TypeParam::kCountsTheFile; }) {
        EXPECT_EQ(TypeParam::recordCount(), this->storedRows());
    } else if constexpr (requires { TypeParam::recordCount(); }) {
        EXPECT_EQ(TypeParam::recordCount(), countedBeforeAdd + 1);
    }
    if constexpr (requires { TypeParam::countLabel(*page); }) {
        EXPECT_EQ(TypeParam::countLabel(*page).toStdString(), std::to_string(TypeParam::recordCount()));
    }

    TypeParam::typeEdit(*page, QStringLiteral("edited"));
    TypeParam::saveButton(*page).click();
    settle();
    this->dialogs.verifyAllShown();
    // Where the key is the only field, the edit renamed the record.
    QString savedKey = QStringLiteral("Gamma");
    if constexpr (requires { TypeParam::kKeyIsTheOnlyField; }) {
        EXPECT_EQ(this->stored(savedKey), 0);
        savedKey = QStringLiteral("edited");
    }
    EXPECT_EQ(this->stored(savedKey), 1);
    EXPECT_EQ(this->storedRows(), 3);
    // Unless the save showed the first record again, the edit stays on show.
    if constexpr (!requires { TypeParam::kSaveButtonShowsFirstRecord; }) {
        EXPECT_EQ(TypeParam::editedValue(*page), QStringLiteral("edited"));
    }
    EXPECT_FALSE(editor.HasUnsavedEdits());
    editor.PopLB();
    settle();
    EXPECT_EQ(this->sortedKeys(*page), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), savedKey}));
    if constexpr (requires { TypeParam::recordCount(); }) {
        EXPECT_EQ(TypeParam::recordCount(), 3);
    }
    if constexpr (requires { TypeParam::countLabel(*page); }) {
        EXPECT_EQ(TypeParam::countLabel(*page).toStdString(), "3");
    }
}

// A record listed alone is cancelled, asked about at the quit and deleted
// as any listed record is.
TYPED_TEST_P(UnreadTwiceContract, CancelShowsARecordListedAloneAsStored)
{
    if constexpr (requires { TypeParam::deleteCaption(); })
        GTEST_SKIP() << "the form has no Cancel";
    if constexpr (requires { TypeParam::kKeyIsTheOnlyField; })
        GTEST_SKIP() << "an edit renames the record";
    auto page = this->open();
    this->listGammaAlone(*page);
    RecordEditor& editor = TypeParam::editor(*page);
    this->choose(*page, 0);
    settle();
    const QString stored = TypeParam::editedValue(*page);
    TypeParam::typeEdit(*page, QStringLiteral("edited"));
    ASSERT_EQ(TypeParam::deleteButton(*page).text(), RecordEditor::kCancel);
    TypeParam::deleteButton(*page).click();
    settle();
    // An empty stored choice shows a pop-up's first row.
    if (!stored.isEmpty()) {
        EXPECT_EQ(TypeParam::editedValue(*page), stored);
    }
    EXPECT_FALSE(editor.HasUnsavedEdits());
    EXPECT_EQ(this->storedRows(), 3);
    // Where Cancel reads the list again, every record is listed.
    const QStringList listed = this->listedKeys(*page);
    if (listed.size() > 1) {
        EXPECT_EQ(this->sortedKeys(*page),
                  (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}));
    } else {
        EXPECT_EQ(listed, QStringList{QStringLiteral("Gamma")});
    }
    // Gamma shown, or the first record where Cancel lists them again.
    EXPECT_GE(TypeParam::list(*page).ListIndex(), 0);
    EXPECT_EQ(editor.LoadedRow(), TypeParam::list(*page).ListIndex());
    EXPECT_EQ(TypeParam::saveButton(*page).text(), this->restingSaveCaption(*page));
    EXPECT_EQ(TypeParam::deleteButton(*page).text(), this->restingDeleteCaption(*page));
}

// The quit's three answers keep, drop or store the edits once.
TYPED_TEST_P(UnreadTwiceContract, TheQuitAsksAboutARecordListedAlone)
{
    if constexpr (requires { TypeParam::kReplacesEditsWithoutAsking; })
        GTEST_SKIP() << "the page replaces a form's inputs without a question";
    auto page = this->open();
    this->listGammaAlone(*page);
    RecordEditor& editor = TypeParam::editor(*page);
    this->choose(*page, 0);
    settle();
    TypeParam::typeEdit(*page, QStringLiteral("edited"));
    struct Case {
        const char* name;
        platform::Button answer;
        bool quits;
    };
    const Case cases[] = {{"Cancel", platform::Button::Cancel, false},
                          {"Don't Save", platform::Button::Alternate, true},
                          {"Save", platform::Button::Action, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.answer == platform::Button::Alternate && this->dontSave().isEmpty())
            continue;
        this->dialogs.expect(QStringLiteral("Do you want to save changes to "), c.answer);
        EXPECT_EQ(editor.SaveAtQuit(), c.quits);
        editor.QuitAbandoned();
        settle();
        this->dialogs.verifyAllShown();
        EXPECT_EQ(this->storedRows(), 3);
        EXPECT_EQ(TypeParam::editedValue(*page), QStringLiteral("edited"));
        if (c.answer != platform::Button::Action) {
            EXPECT_EQ(this->stored(QStringLiteral("Gamma")), 1);
            EXPECT_TRUE(editor.HasUnsavedEdits());
        }
    }
    EXPECT_EQ(this->stored(this->editedKey()), 1);
    EXPECT_FALSE(editor.HasUnsavedEdits());
    EXPECT_GE(this->rowOf(*page, this->editedKey()), 0);
    // Asked no more: nothing is left unsaved.
    const size_t asked = this->dialogs.shown().size();
    EXPECT_TRUE(editor.SaveAtQuit());
    editor.QuitAbandoned();
    EXPECT_EQ(this->dialogs.shown().size(), asked);
}

// Its delete leaves the other records stored and lists them again: with
// the lone row gone, none was listed, and on some forms the emptied form
// read as edited while they were still stored; the next add is a plain one.
TYPED_TEST_P(UnreadTwiceContract, ADeleteOfARecordListedAloneListsTheRecordsLeft)
{
    auto page = this->open();
    this->listGammaAlone(*page);
    RecordEditor& editor = TypeParam::editor(*page);
    this->choose(*page, 0);
    settle();
    this->dialogs.expect(this->deleteQuestion(), platform::Button::Action);
    TypeParam::deleteButton(*page).click();
    settle();
    this->dialogs.verifyAllShown();
    EXPECT_EQ(this->stored(QStringLiteral("Gamma")), 0);
    EXPECT_EQ(this->storedRows(), 2);
    EXPECT_EQ(this->sortedKeys(*page), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    EXPECT_FALSE(editor.HasUnsavedEdits());
    EXPECT_FALSE(editor.NewFlag());
    EXPECT_EQ(TypeParam::deleteButton(*page).text(), this->restingDeleteCaption(*page));

    this->addRecord(*page, QStringLiteral("Delta"));
    settle();
    this->dialogs.verifyAllShown();
    EXPECT_EQ(this->stored(QStringLiteral("Delta")), 1);
    EXPECT_EQ(this->storedRows(), 3);
    EXPECT_EQ(this->sortedKeys(*page),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Delta")}));
    EXPECT_FALSE(editor.HasUnsavedEdits());
}

// A form that keeps its record on show when its list cannot be read saves
// an edit of it over it once, and comes to rest, whether the list is read
// when filled again for the save or stays unread.
TYPED_TEST_P(UnreadTwiceContract, ARecordKeptOnShowAfterAListThatCouldNotBeReadIsUpdatedOnce)
{
    if constexpr (!requires { TypeParam::kFailedFillKeepsForm; })
        GTEST_SKIP() << "the form lets its record go with the list";
    auto page = this->open();
    const struct {
        bool twice;
        const char* keys[2];
    } passes[] = {{false, {"Alpha", "Beta"}}, {true, {"Delta", "Echo"}}};
    for (const auto& pass : passes) {
        const bool twice = pass.twice;
        SCOPED_TRACE(twice ? "unread twice" : "unread once");
        const QString shown = QString::fromLatin1(pass.keys[0]);
        const QString second = QString::fromLatin1(pass.keys[1]);
        const qint64 before = this->storedRows();
        this->addRecord(*page, shown);
        this->addRecord(*page, second);
        settle();
        this->choose(*page, this->rowOf(*page, shown));
        settle();
        TypeParam::typeEdit(*page, QStringLiteral("lost"));
        TypeParam::saveButton(*page).click();
        settle();
        this->choose(*page, this->rowOf(*page, shown));
        settle();
        ASSERT_EQ(TypeParam::editedValue(*page), QStringLiteral("lost"));
        RecordEditor& editor = TypeParam::editor(*page);
        {
            StatementFault fault(Data::MainDB->handle(), TypeParam::listRead());
            this->expectListReadMessage();
            editor.PopLB();
            settle();
            this->dialogs.verifyAllShown();
        }
        ASSERT_EQ(TypeParam::editedValue(*page), QStringLiteral("lost"));
        ASSERT_FALSE(editor.HasUnsavedEdits());
        TypeParam::typeEdit(*page, QStringLiteral("edited"));
        {
            std::optional<StatementFault> fault;
            if (twice) {
                fault.emplace(Data::MainDB->handle(), TypeParam::listRead());
                this->expectListReadMessage();
            }
            TypeParam::saveButton(*page).click();
            settle();
            this->dialogs.verifyAllShown();
        }
        EXPECT_EQ(this->stored(shown), 1);
        EXPECT_EQ(this->storedRows(), before + 2);
        EXPECT_EQ(TypeParam::editedValue(*page), QStringLiteral("edited"));
        EXPECT_FALSE(editor.HasUnsavedEdits());
        EXPECT_EQ(TypeParam::saveButton(*page).text(), this->restingSaveCaption(*page));
        EXPECT_EQ(TypeParam::deleteButton(*page).text(), this->restingDeleteCaption(*page));
        if (!twice) {
            EXPECT_GE(this->rowOf(*page, shown), 0);
            EXPECT_GE(this->rowOf(*page, second), 0);
        }
        // Nothing is left to ask about.
        const size_t asked = this->dialogs.shown().size();
        EXPECT_TRUE(editor.SaveAtQuit());
        editor.QuitAbandoned();
        EXPECT_EQ(this->dialogs.shown().size(), asked);
        editor.PopLB();
        settle();
        this->choose(*page, this->rowOf(*page, shown));
        settle();
        EXPECT_EQ(TypeParam::editedValue(*page), QStringLiteral("edited"));
    }
}

// A record begun after a list that could not be read, answered at the quit:
// Cancel keeps it, "Don't Save" stores nothing, Save stores it once and the
// list, read again, lists every record with it chosen.
TYPED_TEST_P(UnreadTwiceContract, ARecordBegunAfterAListThatCouldNotBeReadIsAskedAboutAtTheQuit)
{
    if constexpr (requires { TypeParam::kReplacesEditsWithoutAsking; })
        GTEST_SKIP() << "the page replaces a form's inputs without a question";
    auto page = this->open();
    this->addRecord(*page, QStringLiteral("Alpha"));
    this->addRecord(*page, QStringLiteral("Beta"));
    settle();
    RecordEditor& editor = TypeParam::editor(*page);
    {
        StatementFault fault(Data::MainDB->handle(), TypeParam::listRead());
        this->expectListReadMessage();
        editor.PopLB();
        settle();
        this->dialogs.verifyAllShown();
    }
    if (editor.NewButton() || TypeParam::saveButton(*page).text() != editor.SaveCaption())
        this->pressNew(*page);
    TypeParam::typeNewRecord(*page, QStringLiteral("Gamma"));
    struct Case {
        const char* name;
        platform::Button answer;
        bool quits;
    };
    const Case cases[] = {{"Cancel", platform::Button::Cancel, false},
                          {"Don't Save", platform::Button::Alternate, true},
                          {"Save", platform::Button::Action, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.answer == platform::Button::Alternate && this->dontSave().isEmpty())
            continue;
        this->dialogs.expect(QStringLiteral("Do you want to save changes to "), c.answer);
        EXPECT_EQ(editor.SaveAtQuit(), c.quits);
        editor.QuitAbandoned();
        settle();
        this->dialogs.verifyAllShown();
        if (c.answer != platform::Button::Action) {
            EXPECT_EQ(this->storedRows(), 2);
            EXPECT_TRUE(editor.HasUnsavedEdits());
        }
    }
    EXPECT_EQ(this->stored(QStringLiteral("Gamma")), 1);
    EXPECT_EQ(this->storedRows(), 3);
    EXPECT_FALSE(editor.HasUnsavedEdits());
    EXPECT_EQ(this->sortedKeys(*page), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}));
    EXPECT_EQ(TypeParam::list(*page).ListIndex(), this->rowChosenAfterAdd(*page, QStringLiteral("Gamma"), false));
}

REGISTER_TYPED_TEST_SUITE_P(UnreadTwiceContract, ARecordAddedWhileTheListStaysUnreadIsListedAloneAndShown,
                            CancelShowsARecordListedAloneAsStored, TheQuitAsksAboutARecordListedAlone,
                            ADeleteOfARecordListedAloneListsTheRecordsLeft,
                            ARecordKeptOnShowAfterAListThatCouldNotBeReadIsUpdatedOnce,
                            ARecordBegunAfterAListThatCouldNotBeReadIsAskedAboutAtTheQuit);

} // namespace testing_support
