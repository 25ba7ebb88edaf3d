#pragma once

// The promise a record editor keeps about fields where every key is an edit
// (an arrow, say): Return is none. It presses the default button, New while
// the record is untouched (nothing is written, its modification time
// neither) and Save once it holds an edit. A modifier pressed alone (on the
// way to Control+Q, say) is no key of its own and no edit either, nor are
// the copy and select-all keys.
//
// It runs over the traits of StoredFiguresContract.h, plus
//   static std::vector<QWidget*> keyedFields(Page&);   the fields that count every key

#include "StoredFiguresContract.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

#include <vector>

namespace testing_support {

// Brings the panels and tabs that hold the control to the front and gives
// it the focus in the active window, as a user's click would; true when it
// has it.
inline bool focusAsUser(QWidget* w)
{
    for (QWidget* child = w; child->parentWidget(); child = child->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget());
        if (!stack)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(child);
        else
            stack->setCurrentWidget(child);
    }
    QApplication::setActiveWindow(w->window());
    w->setFocus();
    settle();
    return QApplication::focusWidget() == w;
}

template <class Traits>
class KeyedFieldsContract : public StoredFiguresContract<Traits> {};

TYPED_TEST_SUITE_P(KeyedFieldsContract);

TYPED_TEST_P(KeyedFieldsContract, ReturnInAKeyedFieldPressesNewOrSaveAndEditsNothing)
{
    const QString name = QStringLiteral("Kept");
    auto page = this->open();
    this->addRecord(*page, name);
    const qint64 rowid = this->rowidOf(name);
    ASSERT_GT(rowid, 0);
    const size_t fields = TypeParam::keyedFields(*page).size();
    ASSERT_GT(fields, 0u);
    for (size_t i = 0; i < fields; ++i) {
        for (const bool edited : {false, true}) {
            const QMap<QString, QString> before = this->snapshot(rowid);
            page.reset();
            page = this->open();
            const int row = this->rowOf(*page, name);
            ASSERT_GE(row, 0);
            this->choose(*page, row);
            QWidget* field = TypeParam::keyedFields(*page)[i];
            SCOPED_TRACE(field->objectName().toStdString() + (edited ? ", another field edited" : ", at rest"));
            if (edited)
                TypeParam::typeEdit(*page, this->freshEditText());
            ASSERT_EQ(TypeParam::editor(*page).HasUnsavedEdits(), edited);
            ASSERT_TRUE(focusAsUser(field));
            // A page may leave Return to no button until its first change of
            // state; an edit is one.
            const auto* push = qobject_cast<QPushButton*>(&TypeParam::saveButton(*page));
            const bool answers = edited || (push && push->isDefault());
            int pressed = 0;
            QObject::connect(&TypeParam::saveButton(*page), &QAbstractButton::clicked, [&pressed] { ++pressed; });
            key(field, Qt::Key_Return, QStringLiteral("\r"));
            settle();
            this->dialogs.verifyAllShown();
            EXPECT_EQ(pressed, answers ? 1 : 0);
            const QMap<QString, QString> after = this->snapshot(rowid);
            if (edited) {
                EXPECT_FALSE(TypeParam::editor(*page).HasUnsavedEdits());
                EXPECT_NE(after, before);
            } else {
                EXPECT_EQ(after, before);
                // New begun, not the record saved as it stood.
                EXPECT_EQ(TypeParam::editor(*page).NewFlag(), answers);
            }
        }
    }
}

TYPED_TEST_P(KeyedFieldsContract, AModifierAloneACopyOrASelectAllInAKeyedFieldIsNoEditAnArrowIs)
{
    const QString name = QStringLiteral("Kept");
    auto page = this->open();
    this->addRecord(*page, name);
    page.reset();
    page = this->open();
    const int row = this->rowOf(*page, name);
    ASSERT_GE(row, 0);
    this->choose(*page, row);
    for (QWidget* field : TypeParam::keyedFields(*page)) {
        SCOPED_TRACE(field->objectName().toStdString());
        ASSERT_FALSE(TypeParam::editor(*page).HasUnsavedEdits());
        ASSERT_TRUE(focusAsUser(field));
        for (const Qt::Key modifier : {Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt, Qt::Key_Meta}) {
            key(field, modifier);
            EXPECT_FALSE(TypeParam::editor(*page).HasUnsavedEdits()) << modifier;
        }
        // Copy and Select All: the Edit menu's keys, which change no text.
        for (const Qt::Key letter : {Qt::Key_C, Qt::Key_A}) {
            key(field, letter, QString(), Qt::ControlModifier);
            EXPECT_FALSE(TypeParam::editor(*page).HasUnsavedEdits()) << "Control+" << char(letter);
        }
        key(field, Qt::Key_Left);
        EXPECT_TRUE(TypeParam::editor(*page).HasUnsavedEdits());
        this->dropEdits(*page);
        ASSERT_FALSE(TypeParam::editor(*page).HasUnsavedEdits());
    }
}

REGISTER_TYPED_TEST_SUITE_P(KeyedFieldsContract, ReturnInAKeyedFieldPressesNewOrSaveAndEditsNothing,
                            AModifierAloneACopyOrASelectAllInAKeyedFieldIsNoEditAnArrowIs);

} // namespace testing_support
