// What a screen reader reads in the real main window, on every page and
// every view of it: each computed figure with its caption, each list as the
// columns a user sees (no hidden ids or sort keys, no row headings), and the
// keyboard focus on the one control that has it; in every other window, each
// control the keyboard reaches by what it is.

#include "OpenedWindows.h"
#include "PageViews.h"

#include "platform/widgets/ListBox.h"
#include "platform/widgets/ListBoxAccessible.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>

#include <map>
#include <set>

namespace {

// Figures whose caption stands beside them, or is part of their own text.
struct NamedFigure {
    const char* objectName;
    const char* caption;
};
const NamedFigure kFigures[] = {
    {"tfTriptotdis", "Total Distance"},          // Trip Log, Line Select Calculation
    {"FTfuelID", "Record ID"},                   // Fuel and DEF
    {"FTDEFID", "Record ID"},
    {"fldfuerec", "Records"},                    // "Fuel Records", "DEF Records"
    {"FldCostGT", "Service Cost Grand Total"},
    {"FldServRec", "Service Records"},
    {"laTotal", "Enhancement Total"},
    {"laPerDay", "Cost per day"},
    {"tffueltotdis", "Total Distance"},
    {"LaTireDateofManf", "Made week of"},
};

QString readName(QObject* o)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(o);
    return iface ? iface->text(QAccessible::Name) : QString();
}

std::string describe(QAccessibleInterface* iface)
{
    QString out = QString::number(int(iface->role())) + QStringLiteral(" \"") + iface->text(QAccessible::Name)
        + QLatin1Char('"');
    for (QAccessibleInterface* p = iface; p; p = p->parent())
        if (QObject* o = p->object()) {
            out += QStringLiteral(" in ") + o->objectName() + QLatin1Char(' ')
                + QString::fromLatin1(o->metaObject()->className());
            break;
        }
    return out.toStdString();
}

// What a screen reader says a control is: the name its reading gives it (a
// tab bar is read as the tab it has chosen).
QString heardAs(QWidget* control)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    if (!iface)
        return {};
    if (auto* bar = qobject_cast<QTabBar*>(control)) {
        QAccessibleInterface* tab = iface->child(bar->currentIndex());
        return tab ? tab->text(QAccessible::Name) : QString();
    }
    return iface->text(QAccessible::Name).trimmed();
}

// The words of the label that has `control` as its buddy, as Qt reads them.
QString buddyCaption(QWidget* control)
{
    if (QWidget* parent = control->parentWidget())
        for (QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->buddy() == control)
                return label->text().remove(QLatin1Char('&'));
    return {};
}

// Each control on show in `root` that the keyboard reaches is read with a
// word, not as nothing or a sign; a pop-up is read by what it is and not by
// the row it shows (unless that row is also its caption), and that row is
// its value; every list is named. Returns the number of controls looked at.
int expectEveryControlNamed(QWidget* root)
{
    const QRegularExpression word(QStringLiteral("[A-Za-z0-9]"));
    int controls = 0;
    for (QWidget* c : root->findChildren<QWidget*>()) {
        if (!c->isVisible())
            continue;
        const std::string what = c->objectName().toStdString() + " " + c->metaObject()->className();
        // A list's headings are read with its cells.
        if (qobject_cast<QAbstractItemView*>(c) && !qobject_cast<QHeaderView*>(c)) {
            const QString heard = heardAs(c);
            EXPECT_TRUE(heard.contains(word)) << "list " << what << " is read as \"" << heard.toStdString() << "\"";
        }
        // A pop-up's or a spin box's own line edit is read as the control.
        QWidget* parent = c->parentWidget();
        if (!(c->focusPolicy() & Qt::TabFocus) || c->focusProxy() || qobject_cast<QComboBox*>(parent)
            || qobject_cast<QAbstractSpinBox*>(parent))
            continue;
        ++controls;
        const QString heard = heardAs(c);
        EXPECT_TRUE(heard.contains(word)) << what << " is read as \"" << heard.toStdString() << "\"";
        // A button with a word on it is heard with that word (and maybe
        // what it acts on): a user who speaks the caption seen reaches it.
        if (auto* button = qobject_cast<QAbstractButton*>(c)) {
            const QString caption = button->text().remove(QLatin1Char('&')).trimmed();
            EXPECT_TRUE(!caption.contains(word) || heard.contains(caption, Qt::CaseInsensitive))
                << what << " shows \"" << caption.toStdString() << "\" and is read as \"" << heard.toStdString() << "\"";
        }
        if (auto* box = qobject_cast<QComboBox*>(c)) {
            const QString shown = box->currentText().trimmed();
            const bool captioned = heard == box->accessibleName() || heard == buddyCaption(box).trimmed();
            EXPECT_TRUE(shown.isEmpty() || heard != shown || captioned)
                << what << " is read as the row it shows, \"" << shown.toStdString() << "\"";
            EXPECT_EQ(QAccessible::queryAccessibleInterface(c)->text(QAccessible::Value), box->currentText()) << what;
        }
    }
    return controls;
}

class ScreenReaderTest : public FilledWindowFixture {
protected:
    // Each list on show in each view of each page.
    void eachShownList(const std::function<void(platform::ListBox*)>& look)
    {
        for (int page = 0; page < Pages::kPageCount; ++page)
            eachView(page, [&](PageContainer* p, const std::string& view) {
                for (platform::ListBox* list : p->findChildren<platform::ListBox*>()) {
                    if (!list->isVisible())
                        continue;
                    SCOPED_TRACE(view + " list " + list->objectName().toStdString());
                    look(list);
                }
            });
    }

    // Everything in the window's tree that says it has the keyboard; of a
    // list, its first rows and the row with the keyboard.
    void focusedIn(QAccessibleInterface* iface, QList<QAccessibleInterface*>& out)
    {
        if (!iface)
            return;
        if (iface->state().focused)
            out << iface;
        if (QAccessibleTableInterface* table = iface->tableInterface()) {
            auto* list = qobject_cast<platform::ListBox*>(iface->object());
            std::set<int> rows;
            for (int r = 0; r < std::min(table->rowCount(), 20); ++r)
                rows.insert(r);
            if (list && list->currentIndex().isValid())
                rows.insert(list->currentIndex().row());
            for (int r : rows)
                for (int c = 0; c < table->columnCount(); ++c)
                    focusedIn(table->cellAt(r, c), out);
            return;
        }
        for (int i = 0; i < iface->childCount(); ++i)
            focusedIn(iface->child(i), out);
    }
};

TEST_F(ScreenReaderTest, ListsReadTheColumnsShownWithNoRowHeadings)
{
    int lists = 0;
    eachShownList([&](platform::ListBox* list) {
        ++lists;
        QList<int> shown;
        for (int c = 0; c < list->ColumnCount(); ++c)
            if (list->columnWidth(c) > 0 && !list->isColumnHidden(c))
                shown << c;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::Table);
        QAccessibleTableInterface* table = iface->tableInterface();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->columnCount(), shown.size());
        EXPECT_EQ(table->rowCount(), list->ListCount());
        const int headings = list->HasHeading() ? 1 : 0;
        ASSERT_EQ(iface->childCount(), (list->ListCount() + headings) * shown.size());
        // The heading row, then the first rows, cell by cell.
        const int rows = std::min(list->ListCount(), 3);
        for (int i = 0; i < (rows + headings) * shown.size(); ++i) {
            QAccessibleInterface* child = iface->child(i);
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(iface->indexOfChild(child), i);
            const int row = i / int(shown.size()) - headings;
            const int column = shown[i % shown.size()];
            if (row < 0) {
                EXPECT_EQ(child->role(), QAccessible::ColumnHeader);
                EXPECT_EQ(child->text(QAccessible::Name), list->HeadingName(column));
                continue;
            }
            EXPECT_EQ(child->role(), QAccessible::Cell);
            EXPECT_EQ(child->text(QAccessible::Name), list->Cell(row, column)) << "row " << row;
            QAccessibleTableCellInterface* cell = child->tableCellInterface();
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->rowIndex(), row);
            EXPECT_EQ(cell->columnIndex(), i % shown.size());
        }
        for (int i = 0; i < iface->childCount(); i += std::max(1, iface->childCount() / 50))
            EXPECT_NE(iface->child(i)->role(), QAccessible::RowHeader);
    });
    EXPECT_GT(lists, 40);
}

TEST_F(ScreenReaderTest, HiddenIdsAndSortKeysAreNotRead)
{
    // The Service list keeps its date's sort key and its record id in
    // columns laid out zero wide; the Tires list its id; a heading left
    // blank on screen is read by its name.
    struct Case {
        int page;
        const char* list;
        QStringList headings;
    };
    const Case cases[] = {
        {Pages::Service, "ServiceListbox", {"Vehicle", "Component", "Date", "Facility", "Status", "Cost"}},
        {Pages::Fuel, "LBFuel", {"Vehicle", "Date", "Gallons", "Cost", "Odometer", "Previous", "Distance", "MPG",
                                 "Price", "APU gal", "APU Cost"}},
        {Pages::Tires, "LBTire", {"Vehicle", "Position", "PSI", "Made on", "Replace By", "Notice"}},
    };
    for (const Case& c : cases) {
        w->SetPage(c.page);
        testing_support::settle();
        auto* list = w->Page(c.page)->findChild<platform::ListBox*>(QString::fromLatin1(c.list));
        ASSERT_NE(list, nullptr) << c.list;
        ASSERT_GT(list->ListCount(), 0) << c.list;
        QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(list)->tableInterface();
        ASSERT_NE(table, nullptr);
        QStringList headings;
        for (int col = 0; col < table->columnCount(); ++col)
            headings << table->columnDescription(col);
        EXPECT_EQ(headings, c.headings) << c.list;
        for (int col = 0; col < table->columnCount(); ++col) {
            const QString text = table->cellAt(0, col)->text(QAccessible::Name);
            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("^\\d{11}\\.\\d$")))) << text.toStdString();
        }
    }
}

TEST_F(ScreenReaderTest, EveryFigureReadsWithItsCaption)
{
    // A label showing a bare figure (digits and signs, no words) is read as
    // "caption: figure"; the figures of the table read with their captions.
    const QRegularExpression bare(QStringLiteral("^[^A-Za-z]*\\d[^A-Za-z]*$"));
    std::map<std::string, int> seen;
    for (int page = 0; page < Pages::kPageCount; ++page)
        eachView(page, [&](PageContainer* p, const std::string& view) {
            for (QLabel* label : p->findChildren<QLabel*>()) {
                if (!label->isVisible())
                    continue;
                const QString figure = label->text().trimmed();
                const QString name = readName(label);
                SCOPED_TRACE(view + " " + label->objectName().toStdString() + " \"" + figure.toStdString() + "\"");
                if (bare.match(figure).hasMatch()) {
                    const qsizetype at = name.lastIndexOf(QStringLiteral(": "));
                    EXPECT_TRUE(at > 0 && name.left(at).contains(QRegularExpression(QStringLiteral("[A-Za-z]")))
                                && name.mid(at + 2) == figure)
                        << "reads \"" << name.toStdString() << "\"";
                }
                for (const NamedFigure& f : kFigures) {
                    if (label->objectName() != QLatin1String(f.objectName))
                        continue;
                    ++seen[f.objectName];
                    EXPECT_TRUE(name.contains(QString::fromLatin1(f.caption)) && name.contains(figure))
                        << "reads \"" << name.toStdString() << "\"";
                }
            }
        });
    for (const NamedFigure& f : kFigures)
        EXPECT_GT(seen[f.objectName], 0) << f.objectName << " never shown";
}

TEST_F(ScreenReaderTest, OnlyTheControlWithTheKeyboardReportsTheFocus)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w);
    for (int page = 0; page < Pages::kPageCount; ++page)
        eachView(page, [&](PageContainer* p, const std::string& view) {
            SCOPED_TRACE(view);
            // Into the view's list, as a user choosing a row; then on: the
            // lists and tabs of pages left behind keep their current rows.
            QWidget* into = nullptr;
            for (platform::ListBox* list : p->findChildren<platform::ListBox*>())
                if (list->isVisible() && list->ListCount() > 0) {
                    into = list;
                    break;
                }
            for (int round = 0; round < 2; ++round) {
                if (into) {
                    into->setFocus(Qt::TabFocusReason);
                    testing_support::settle();
                }
                QWidget* focus = QApplication::focusWidget();
                ASSERT_NE(focus, nullptr);
                QList<QAccessibleInterface*> focused;
                focusedIn(window, focused);
                for (QAccessibleInterface* iface : focused) {
                    QObject* o = iface->object();
                    // The control, a widget it stands in for, or an item of it.
                    auto* widget = qobject_cast<QWidget*>(o);
                    const bool isIt = widget && (widget == focus || widget->focusProxy() == focus);
                    const bool itemOfIt = !o && iface->parent() && iface->parent()->object() == focus;
                    EXPECT_TRUE(isIt || itemOfIt) << describe(iface) << " reports the focus";
                }
                EXPECT_TRUE(std::any_of(focused.begin(), focused.end(),
                                        [focus](QAccessibleInterface* i) { return i->object() == focus; }));
                // Then the keyboard in the first field of the view that takes it.
                into = nullptr;
                for (QWidget* c : p->findChildren<QWidget*>())
                    if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)
                        && !qobject_cast<platform::ListBox*>(c)) {
                        into = c;
                        break;
                    }
            }
        });
}

TEST_F(ScreenReaderTest, EachCellIsReadUnderItsHeadingAndACheckBoxWithItsRow)
{
    const QRegularExpression word(QStringLiteral("[A-Za-z0-9]"));
    int headed = 0;
    int checkBoxes = 0;
    eachShownList([&](platform::ListBox* list) {
        QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(list)->tableInterface();
        ASSERT_NE(table, nullptr);
        const QList<int> read = platform::ListBoxAccessible::ReadColumns(list);
        for (int r = 0; r < std::min(table->rowCount(), 3); ++r)
            for (int c = 0; c < table->columnCount(); ++c) {
                QAccessibleInterface* cell = table->cellAt(r, c);
                ASSERT_NE(cell, nullptr);
                const QList<QAccessibleInterface*> headings = cell->tableCellInterface()->columnHeaderCells();
                if (list->HasHeading()) {
                    ++headed;
                    ASSERT_EQ(headings.size(), 1) << "row " << r << " column " << c;
                    EXPECT_EQ(headings.first()->text(QAccessible::Name), list->HeadingName(read[c]));
                }
                if (!cell->state().checkable)
                    continue;
                ++checkBoxes;
                EXPECT_EQ(bool(cell->state().checked), list->CellCheck(r, read[c]));
                EXPECT_TRUE(cell->text(QAccessible::Name).contains(word))
                    << "a check box in row " << r << " is read as \""
                    << cell->text(QAccessible::Name).toStdString() << "\"";
            }
    });
    EXPECT_GT(headed, 100);
    EXPECT_GT(checkBoxes, 10);
}

TEST_F(ScreenReaderTest, EveryControlOnEveryPageIsReadByWhatItIs)
{
    // The window's own bars, then each view of each page.
    int controls = expectEveryControlNamed(w);
    for (int page = 0; page < Pages::kPageCount; ++page)
        eachView(page, [&](PageContainer* p, const std::string& view) {
            SCOPED_TRACE(view);
            controls += expectEveryControlNamed(p);
        });
    EXPECT_GT(controls, 300);
}

// A field whose caption changes (the fuel unit word, the question asked) is
// read by the caption it has now, not by a fixed word of its own.
TEST_F(ScreenReaderTest, FieldsAreReadByTheCaptionBesideThem)
{
    PageContainer* lp = shownPage<PageContainer>(w, Pages::LPGas);
    auto* dialog = new myCGdialogWin(w);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->laQ->setText(QStringLiteral("Enter additional Payment Method title in box below:"));
    struct Case {
        QWidget* field;
        QLabel* caption;
    };
    const Case cases[] = {
        {lp->findChild<QLineEdit*>(QStringLiteral("tfLPgal")), lp->findChild<QLabel*>(QStringLiteral("laLPwordgal"))},
        {dialog->tfAns, dialog->laQ},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.field && c.caption);
        SCOPED_TRACE(c.field->objectName().toStdString());
        EXPECT_EQ(readName(c.field).toStdString(), c.caption->text().toStdString());
        c.caption->setText(QStringLiteral("Liter"));
        EXPECT_EQ(readName(c.field).toStdString(), "Liter");
    }
    dialog->close();
}

class WindowScreenReaderTest : public ScreenReaderTest, public testing::WithParamInterface<OpenedWindow> {};

// Each control a keyboard user reaches is read with a word, not as nothing
// or a sign: the caption beside it, its own caption, or a name for it.
TEST_P(WindowScreenReaderTest, EveryControlTheKeyboardReachesIsReadByWhatItIs)
{
    QWidget* window = GetParam().open(w);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window, w);
    window->show();
    testing_support::settle();
    const auto check = [&](const std::string& view) {
        SCOPED_TRACE(view);
        EXPECT_EQ(expectEveryControlNamed(window) > 0, GetParam().takesFocus);
    };
    check(GetParam().name);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        for (int i = 1; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            testing_support::settle();
            check(GetParam().name + (" tab " + tabs->tabText(i).toStdString()));
            tabs->setCurrentIndex(0);
        }
    window->close();
    testing_support::settle();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowScreenReaderTest, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<OpenedWindow>& info) { return std::string(info.param.name); });

} // namespace
