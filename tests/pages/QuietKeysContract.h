#pragma once

// The promise a record page keeps about keys that type nothing: in every
// field of the page (its lists, buttons, filters and galleries aside) a
// modifier alone, a copy, a select-all, a function key, the keys that only
// move the caret and, outside text areas that take it, Tab leave a stored
// record unedited, as does choosing again the row a pop-up already shows.
// A field whose every key is an edit (the page's keyedFields) takes only the
// modifiers, the copy and the select-all here. And the other way: a paste, a
// Delete over a selection, another choice in a pop-up, a tick and a spin
// arrow are edits of some form of the page.
//
// It runs over the traits of RecordEditorContract.h. Optional hooks:
//   static std::vector<QWidget*> keyedFields(Page&);   fields that count every key
//   static std::vector<QWidget*> notRecordFields(Page&);   controls in the form
//        that choose which records are shown rather than edit one (a filter)
//   static constexpr bool kEditsUncounted = true;   no edit marks the record
//        edited (the page asks nothing before leaving it)

#include "RecordEditorContract.h"
#include "KeyedFieldsContract.h"

#include "shared/PictureGallery.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

#include <algorithm>
#include <string>
#include <vector>

namespace testing_support {

template <class Traits>
class QuietKeysContract : public RecordEditorContract<Traits> {
protected:
    using Page = typename Traits::Page;

    struct Press {
        int key;
        Qt::KeyboardModifiers mods;
        const char* name;
    };

    static bool among(const std::vector<QWidget*>& set, const QWidget* w)
    {
        for (QWidget* s : set)
            if (s == w || (s && s->isAncestorOf(w)))
                return true;
        return false;
    }

    // The controls of the form a user can tab to and edit, as they stand now.
    static std::vector<QWidget*> fields(Page& page)
    {
        std::vector<QWidget*> out;
        QWidget* area = &page;
        std::vector<QWidget*> skip;
        if constexpr (requires { Traits::notRecordFields(page); })
            skip = Traits::notRecordFields(page);
        for (RecordEditor* e : page.RecordEditors())
            skip.push_back(e->List());
        // The page's vehicle filter, and the galleries' own commands.
        skip.push_back(static_cast<PageContainer&>(page).VehiclePopup());
        for (PictureGallery* gallery : page.template findChildren<PictureGallery*>())
            skip.push_back(gallery);
        skip.push_back(&Traits::saveButton(page));
        skip.push_back(&Traits::deleteButton(page));
        for (QWidget* w : area->findChildren<QWidget*>()) {
            if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || among(skip, w))
                continue;
            const bool field = qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w)
                || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QComboBox*>(w)
                || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QCheckBox*>(w)
                || qobject_cast<QRadioButton*>(w);
            // A combo box's own line edit is reached through the box.
            if (!field || qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
                continue;
            out.push_back(w);
        }
        // Bringing a tab forward raises it among its siblings: the order
        // they are found in changes, where names and places do not.
        std::sort(out.begin(), out.end(), [](QWidget* a, QWidget* b) { return placeKey(a) < placeKey(b); });
        return out;
    }

    static QStringList placeKeys(Page& page)
    {
        QStringList out;
        for (QWidget* w : fields(page))
            out << placeKey(w);
        return out;
    }

    // The field at that place on the page as it is now, or none.
    static QWidget* fieldAt(Page& page, const QString& place)
    {
        for (QWidget* w : fields(page))
            if (placeKey(w) == place)
                return w;
        return nullptr;
    }

    static QString placeKey(QWidget* w)
    {
        QString key;
        for (QWidget* p = w; p; p = p->parentWidget())
            key.prepend(p->objectName() + QStringLiteral("@%1,%2/").arg(p->x()).arg(p->y()));
        return key;
    }

    // Some form of the page holds edits.
    static bool edited(Page& page)
    {
        for (RecordEditor* e : page.RecordEditors())
            if (e->HasUnsavedEdits())
                return true;
        return false;
    }

    static std::vector<QWidget*> keyed(Page& page)
    {
        if constexpr (requires { Traits::keyedFields(page); })
            return Traits::keyedFields(page);
        else
            return {};
    }

    static std::string nameOf(const QWidget* w)
    {
        if (!w->objectName().isEmpty())
            return w->objectName().toStdString();
        return (QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->accessibleName()).toStdString();
    }

    // The keys that type nothing in that control.
    static std::vector<Press> quietKeys(QWidget* w, bool keyedField)
    {
        std::vector<Press> keys = {{Qt::Key_Shift, Qt::ShiftModifier, "Shift"},
                                   {Qt::Key_Control, Qt::ControlModifier, "Control"},
                                   {Qt::Key_Alt, Qt::AltModifier, "Alt"},
                                   {Qt::Key_C, Qt::ControlModifier, "Control+C"},
                                   {Qt::Key_A, Qt::ControlModifier, "Control+A"}};
        if (keyedField)
            return keys;
        for (int f = Qt::Key_F2; f <= Qt::Key_F12; ++f)
            if (f != Qt::Key_F4)   // F4 opens a date field's picker
                keys.push_back({f, Qt::NoModifier, "F-key"});
        const bool text = qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
        auto* combo = qobject_cast<QComboBox*>(w);
        if (text || (combo && combo->isEditable()) || qobject_cast<QAbstractSpinBox*>(w)) {
            for (const Press p : {Press{Qt::Key_Left, {}, "Left"}, Press{Qt::Key_Right, {}, "Right"},
                                  Press{Qt::Key_Home, {}, "Home"}, Press{Qt::Key_End, {}, "End"},
                                  Press{Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"}})
                keys.push_back(p);
        }
        if (qobject_cast<QLineEdit*>(w))
            for (const Press p : {Press{Qt::Key_Up, {}, "Up"}, Press{Qt::Key_Down, {}, "Down"},
                                  Press{Qt::Key_PageUp, {}, "PageUp"}, Press{Qt::Key_PageDown, {}, "PageDown"}})
                keys.push_back(p);
        if (text && qobject_cast<QLineEdit*>(w) == nullptr) {
            for (const Press p : {Press{Qt::Key_Up, {}, "Up"}, Press{Qt::Key_Down, {}, "Down"}})
                keys.push_back(p);
        }
        const bool tabIsText = (qobject_cast<QTextEdit*>(w) && !static_cast<QTextEdit*>(w)->tabChangesFocus())
            || (qobject_cast<QPlainTextEdit*>(w) && !static_cast<QPlainTextEdit*>(w)->tabChangesFocus());
        if (!tabIsText) {
            keys.push_back({Qt::Key_Tab, {}, "Tab"});
            keys.push_back({Qt::Key_Backtab, Qt::ShiftModifier, "Backtab"});
        }
        return keys;
    }

    // Opens the stored record "Kept" afresh, unedited.
    std::unique_ptr<Page> reopen(std::unique_ptr<Page> page, const QString& name)
    {
        page.reset();
        page = this->open();
        const int row = this->rowOf(*page, name);
        EXPECT_GE(row, 0);
        this->choose(*page, row);
        settle();
        return page;
    }
};

TYPED_TEST_SUITE_P(QuietKeysContract);

TYPED_TEST_P(QuietKeysContract, KeysThatTypeNothingLeaveTheRecordUnedited)
{
    const QString name = QStringLiteral("Kept");
    auto page = this->open();
    this->addRecord(*page, name);
    page = this->reopen(std::move(page), name);
    const QStringList places = TestFixture::placeKeys(*page);
    ASSERT_FALSE(places.isEmpty());
    for (const QString& place : places) {
        QWidget* w = TestFixture::fieldAt(*page, place);
        if (!w || !focusAsUser(w))
            continue;
        const bool keyedField = TestFixture::among(this->keyed(*page), w);
        for (const auto& p : TestFixture::quietKeys(w, keyedField)) {
            ASSERT_FALSE(TestFixture::edited(*page));
            key(w, p.key, QString(), p.mods);
            settle();
            EXPECT_FALSE(TestFixture::edited(*page)) << TestFixture::nameOf(w) << ": " << p.name;
            if (TestFixture::edited(*page) || TypeParam::editor(*page).NewFlag()) {
                page = this->reopen(std::move(page), name);
                break;
            }
            if (!focusAsUser(w))
                break;
        }
        w = TestFixture::fieldAt(*page, place);
        if (!w)
            continue;
        // The row a pop-up shows, chosen again.
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable() && combo->currentIndex() >= 0) {
            combo->showPopup();
            emit combo->activated(combo->currentIndex());
            combo->hidePopup();
            settle();
            EXPECT_FALSE(TestFixture::edited(*page)) << TestFixture::nameOf(w) << ": same row";
            if (TestFixture::edited(*page))
                page = this->reopen(std::move(page), name);
        }
        this->dialogs.verifyAllShown();
    }
}

TYPED_TEST_P(QuietKeysContract, APasteADeleteAChoiceOrATickIsAnEdit)
{
    if constexpr (requires { TypeParam::kEditsUncounted; })
        GTEST_SKIP() << "the page counts no edits";
    const QString name = QStringLiteral("Kept");
    auto page = this->open();
    this->addRecord(*page, name);
    page = this->reopen(std::move(page), name);
    for (const QString& place : TestFixture::placeKeys(*page)) {
        QWidget* w = TestFixture::fieldAt(*page, place);
        if (!w || !focusAsUser(w))
            continue;
        const std::string what = TestFixture::nameOf(w);
        SCOPED_TRACE(what);
        auto* line = qobject_cast<QLineEdit*>(w);
        auto* combo = qobject_cast<QComboBox*>(w);
        if (combo && combo->isEditable())
            line = combo->lineEdit();
        if (line && !line->isReadOnly()) {
            QApplication::clipboard()->setText(QStringLiteral("7"));
            line->end(false);
            key(line, Qt::Key_V, QString(), Qt::ControlModifier);
            settle();
            const bool pasted = line->text().endsWith(QLatin1Char('7'));
            if (pasted) {
                EXPECT_TRUE(TestFixture::edited(*page)) << what << ": paste";
            }
            page = this->reopen(std::move(page), name);
            w = TestFixture::fieldAt(*page, place);
            if (!w)
                continue;
            line = qobject_cast<QLineEdit*>(w);
            if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable())
                line = c->lineEdit();
            if (!line->text().isEmpty() && focusAsUser(w)) {
                line->selectAll();
                key(line, Qt::Key_Delete);
                settle();
                if (line->text().isEmpty()) {
                    EXPECT_TRUE(TestFixture::edited(*page)) << what << ": Delete";
                }
                page = this->reopen(std::move(page), name);
            }
        } else if (auto* area = qobject_cast<QTextEdit*>(w); area && !area->isReadOnly()) {
            QApplication::clipboard()->setText(QStringLiteral("7"));
            key(area, Qt::Key_V, QString(), Qt::ControlModifier);
            settle();
            EXPECT_TRUE(TestFixture::edited(*page)) << what << ": paste";
            page = this->reopen(std::move(page), name);
        } else if (combo && combo->count() > 1) {
            const int other = combo->currentIndex() == combo->count() - 1 ? 0 : combo->count() - 1;
            combo->showPopup();
            combo->setCurrentIndex(other);
            emit combo->activated(other);
            combo->hidePopup();
            settle();
            EXPECT_TRUE(TestFixture::edited(*page)) << what << ": another row";
            this->dialogs.verifyAllShown();
            page = this->reopen(std::move(page), name);
        } else if (auto* box = qobject_cast<QAbstractButton*>(w); box && box->isCheckable()) {
            key(box, Qt::Key_Space, QStringLiteral(" "));
            settle();
            EXPECT_TRUE(TestFixture::edited(*page)) << what << ": tick";
            this->dialogs.verifyAllShown();
            page = this->reopen(std::move(page), name);
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w); spin && !spin->isReadOnly()) {
            key(spin, Qt::Key_Up);
            settle();
            EXPECT_TRUE(TestFixture::edited(*page)) << what << ": arrow";
            page = this->reopen(std::move(page), name);
        }
    }
}

REGISTER_TYPED_TEST_SUITE_P(QuietKeysContract, KeysThatTypeNothingLeaveTheRecordUnedited,
                            APasteADeleteAChoiceOrATickIsAnEdit);

} // namespace testing_support
