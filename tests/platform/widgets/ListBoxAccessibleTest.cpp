// A list as a screen reader reads it: the columns a user sees under their
// headings, no row headings, the focused cell only while the list has the
// keyboard, and focus and selection reports that name the cell read.

#include "platform/widgets/ListBox.h"
#include "platform/widgets/ListBoxAccessible.h"
#include "platform/widgets/TabBarAccessible.h"

#include "TestFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using platform::ListBox;

namespace {

// The reports a screen reader would get, as the cell each names.
QList<QPair<QAccessible::Event, QString>> g_reports;

void recordReport(QAccessibleEvent* event)
{
    if (event->type() != QAccessible::Focus && event->type() != QAccessible::SelectionAdd)
        return;
    // An event naming a child stands for that child.
    QAccessibleInterface* cell = event->child() >= 0 ? event->accessibleInterface() : nullptr;
    g_reports << qMakePair(event->type(), cell ? cell->text(QAccessible::Name) : QStringLiteral("?"));
}

class ListBoxAccessibleTest : public testing_support::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        auto* layout = new QVBoxLayout(&window);
        list = new ListBox;
        field = new QLineEdit;
        layout->addWidget(list);
        layout->addWidget(field);
        // An id, a name, a sort key and an amount; the id and key laid out
        // zero wide, as the pages keep them.
        list->SetColumnCount(4);
        list->SetHasHeading(true);
        const char* headings[] = {"id", "Name", "sortkey", "Amount"};
        for (int c = 0; c < 4; ++c)
            list->SetHeading(c, QString::fromLatin1(headings[c]));
        list->SetColumnWidths(QStringLiteral("0,60%,0%,*"));
        list->AddRow({QStringLiteral("7"), QStringLiteral("Awning"), QStringLiteral("03880396800.0"), QStringLiteral("$12.00")});
        list->AddRow({QStringLiteral("9"), QStringLiteral("Brakes"), QStringLiteral("03880483200.0"), QStringLiteral("$40.00")});
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        iface = QAccessible::queryAccessibleInterface(list);
    }
    void TearDown() override
    {
        platform::ListBoxAccessible::SetListener(nullptr);
        g_reports.clear();
        AppFixture::TearDown();
    }

    QStringList names() const
    {
        QStringList out;
        for (int i = 0; i < iface->childCount(); ++i)
            out << iface->child(i)->text(QAccessible::Name);
        return out;
    }

    QWidget window;
    ListBox* list = nullptr;
    QLineEdit* field = nullptr;
    QAccessibleInterface* iface = nullptr;
};

TEST_F(ListBoxAccessibleTest, ReadsTheShownColumnsUnderTheirHeadingsAndNoRowHeadings)
{
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Table);
    EXPECT_EQ(names(), (QStringList{"Name", "Amount", "Awning", "$12.00", "Brakes", "$40.00"}));
    for (int i = 0; i < iface->childCount(); ++i) {
        const QAccessible::Role role = iface->child(i)->role();
        EXPECT_EQ(role, i < 2 ? QAccessible::ColumnHeader : QAccessible::Cell) << i;
        EXPECT_EQ(iface->indexOfChild(iface->child(i)), i);
    }
    QAccessibleTableInterface* table = iface->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->columnDescription(1), QStringLiteral("Amount"));
    QAccessibleTableCellInterface* cell = table->cellAt(1, 1)->tableCellInterface();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->rowIndex(), 1);
    EXPECT_EQ(cell->columnIndex(), 1);
    ASSERT_EQ(cell->columnHeaderCells().size(), 1);
    EXPECT_EQ(cell->columnHeaderCells().first()->text(QAccessible::Name), QStringLiteral("Amount"));
    EXPECT_TRUE(cell->rowHeaderCells().isEmpty());

    // Without headings the rows come first; a list emptied and filled again
    // reads its new rows; a cell at the point under the mouse is found.
    list->SetHasHeading(false);
    EXPECT_EQ(names(), (QStringList{"Awning", "$12.00", "Brakes", "$40.00"}));
    list->DeleteAllRows();
    EXPECT_EQ(iface->childCount(), 0);
    list->AddRow({QStringLiteral("3"), QStringLiteral("Tires"), QStringLiteral("0"), QStringLiteral("$9.00")});
    EXPECT_EQ(names(), (QStringList{"Tires", "$9.00"}));
    const QRect r = list->visualRect(list->model()->index(0, 3));
    QAccessibleInterface* hit = iface->childAt(list->viewport()->mapToGlobal(r.center()).x(),
                                               list->viewport()->mapToGlobal(r.center()).y());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->text(QAccessible::Name), QStringLiteral("$9.00"));
}

TEST_F(ListBoxAccessibleTest, AHeadingLeftBlankReadsByItsName)
{
    list->SetHeading(3, QStringLiteral(" "));
    list->SetHeadingName(3, QStringLiteral("Notice"));
    EXPECT_EQ(names().mid(0, 2), (QStringList{"Name", "Notice"}));
    EXPECT_EQ(list->Heading(3), QStringLiteral(" "));   // on screen it stays blank
}

TEST_F(ListBoxAccessibleTest, OnlyTheListWithTheKeyboardHasAFocusedCell)
{
    list->SetListIndex(1);
    field->setFocus();
    QApplication::processEvents();
    QAccessibleTableInterface* table = iface->tableInterface();
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_FALSE(table->cellAt(r, c)->state().focused) << r << "," << c;
    EXPECT_TRUE(table->cellAt(1, 0)->state().selected);

    list->setFocus();
    QApplication::processEvents();
    // The row is chosen in its id column, which is not read: its first cell
    // read stands for it.
    EXPECT_TRUE(table->cellAt(1, 0)->state().focused);
    EXPECT_FALSE(table->cellAt(1, 1)->state().focused);
    EXPECT_FALSE(table->cellAt(0, 0)->state().focused);
}

TEST_F(ListBoxAccessibleTest, FocusAndSelectionReportsNameTheCellRead)
{
    platform::ListBoxAccessible::SetListener(recordReport);
    list->setFocus();
    QApplication::processEvents();
    g_reports.clear();
    list->SetListIndex(1);
    ASSERT_FALSE(g_reports.isEmpty());
    for (const auto& [type, name] : g_reports)
        EXPECT_EQ(name, QStringLiteral("Brakes")) << int(type);

    // A list without the keyboard tells of its selection, not of focus.
    field->setFocus();
    QApplication::processEvents();
    g_reports.clear();
    list->SetListIndex(0);
    EXPECT_TRUE(g_reports.contains(qMakePair(QAccessible::SelectionAdd, QStringLiteral("Awning"))));
    for (const auto& report : g_reports)
        EXPECT_NE(report.first, QAccessible::Focus);
}

TEST(TabBarAccessibleTest, ATabIsFocusedOnlyWhileItsBarHasTheKeyboard)
{
    platform::TabBarAccessible::Install();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new QTabBar;
    auto* field = new QLineEdit;
    layout->addWidget(bar);
    layout->addWidget(field);
    bar->addTab(QStringLiteral("Sites, Fees && Payments"));
    bar->addTab(QStringLiteral("&Notes"));
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    field->setFocus();
    QApplication::processEvents();

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::PageTabList);
    ASSERT_EQ(iface->childCount(), 2);
    QAccessibleInterface* first = iface->child(0);
    EXPECT_EQ(first->role(), QAccessible::PageTab);
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("Sites, Fees & Payments"));
    EXPECT_EQ(iface->child(1)->text(QAccessible::Name), QStringLiteral("Notes"));
    EXPECT_EQ(iface->indexOfChild(iface->child(1)), 1);
    EXPECT_TRUE(first->state().selected);
    EXPECT_FALSE(first->state().focused);

    bar->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(first->state().focused);
    EXPECT_FALSE(iface->child(1)->state().focused);

    // Pressed by a screen reader, a tab is chosen; a bar out of view reads
    // as hidden and never focused.
    iface->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(bar->currentIndex(), 1);
    bar->hide();
    EXPECT_TRUE(iface->child(1)->state().invisible);
    EXPECT_FALSE(iface->child(1)->state().focused);
}

} // namespace
