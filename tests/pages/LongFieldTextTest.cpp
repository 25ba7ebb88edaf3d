// One-line fields of every kind hold a text longer than a line edit's
// default cap whole: shown from code, pasted over, and typed on past it.

#include "PageFixture.h"
#include "StoredRecords.h"
#include "UserInput.h"

#include "pages/PageTable.h"
#include "pages/campgrounds/CampgroundContainerControl.h"
#include "pages/campgrounds/ccCGHist.h"
#include "pages/campgrounds/myCGdialogWin.h"
#include "pages/vendors/VendorContainerControl.h"
#include "data/GlobalModule.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <vector>

namespace {

using testing_support::PageFixture;

// Past the 32,767 characters a line edit holds unless told otherwise.
const QString kShown = QString(40000, QLatin1Char('a'));
// The same length as kShown, 10 x 4,000 = 40,000 characters, but other text, so the comparison at
// the end of the test can't be met by shown text that the paste failed to replace.
const QString kPasted = QStringLiteral("0123456789").repeated(4000);

// One field under test. The field and the pointers held in kept are raw and point into owner, so
// they hold good only while this object or a copy of it lives.
struct Made {
    std::shared_ptr<QWidget> owner;
    QLineEdit* field = nullptr;
    // What the owner holds once the typing is done with.
    std::function<QString()> kept;
};

class LongFieldTextTest : public PageFixture {
public:
    // Turns the fixture's unique page into a shared one that Made can hold as a plain QWidget.
    // Public because the case functions reach it through a LongFieldTextTest reference, which
    // gives them no access to the protected openPage.
    template <class Page>
    std::shared_ptr<Page> page(int index)
    {
        return std::shared_ptr<Page>(openPage<Page>(index).release());
    }
};

TEST_F(LongFieldTextTest, ALongTextIsShownPastedAndTypedOnWhole)
{
    testing_support::storeCampground(QStringLiteral("Aspen"));
    GlobalModule::PrefCGSelState = QStringLiteral("All");
    exec(QStringLiteral("INSERT INTO CGHist (campground, tfArrivalDate) VALUES ('Aspen', '6/1/2024')"));

    struct Case {
        const char* what;
        std::function<Made(LongFieldTextTest&, const QString& shown)> make;
    };
    const Case cases[] = {
        {"a page field",
         [](LongFieldTextTest& t, const QString& shown) {
             auto p = t.page<VendorContainerControl>(Pages::Vendors);
             QLineEdit* f = p->FldVenContact;
             f->setText(shown);
             return Made{p, f, [f] { return f->text(); }};
         }},
        {"a dependent form's field",
         [](LongFieldTextTest& t, const QString& shown) {
             auto p = t.page<CampgroundContainerControl>(Pages::Campgrounds);
             p->CampgroundPanel->setCurrentIndex(8);
             QLineEdit* f = p->ccCGHist1->tfSiteLoc;
             f->setText(shown);
             return Made{p, f, [f] { return f->text(); }};
         }},
        {"a combo box's typing field",
         [](LongFieldTextTest&, const QString& shown) {
             auto combo = std::make_shared<platform::ComboBox>();
             combo->show();
             combo->SetText(shown);
             return Made{combo, combo->lineEdit(), [c = combo.get()] { return c->currentText(); }};
         }},
        {"a list cell's editor",
         [](LongFieldTextTest&, const QString& shown) {
             auto list = std::make_shared<platform::ListBox>();
             list->SetColumnCount(1);
             list->SetColumnType(0, platform::ListBox::CellType::TextField);
             list->AddRow(shown);
             list->resize(400, 200);
             list->show();
             // The list is searched for its line edit only after the edit has begun; a search that
             // finds none leaves field null, which the loop stops on.
             list->EditCell(0, 0);
             // Ends the edit first and then reads the cell, so this case tests what the list took
             // over from its editor and not the editor's own text.
             return Made{list, list->findChild<QLineEdit*>(), [l = list.get()] {
                             l->EndEdit();
                             return l->Cell(0, 0);
                         }};
         }},
        {"a dialog's answer field",
         [](LongFieldTextTest&, const QString& shown) {
             auto dialog = std::make_shared<myCGdialogWin>();
             dialog->show();
             dialog->tfAns->setText(shown);
             return Made{dialog, dialog->tfAns, [f = dialog->tfAns] { return f->text(); }};
         }},
    };
    // Each page stays open to the end: the main window keeps the pages it shows.
    std::vector<Made> made;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reference is good for this pass only: the next emplace_back may move the elements of
        // the vector.
        const Made& one = made.emplace_back(c.make(*this, kShown));
        ASSERT_NE(one.field, nullptr);
        // A field still at the default cap would hold 32,767 of the 40,000 characters here.
        EXPECT_EQ(one.field->text().size(), kShown.size());

        QApplication::clipboard()->setText(kPasted);
        one.field->setFocus();
        // With everything selected the paste replaces the shown text; without it the two would add
        // up to 80,000 characters.
        one.field->selectAll();
        one.field->paste();
        EXPECT_EQ(one.field->text().size(), kPasted.size());
        testing_support::key(one.field, Qt::Key_End);
        testing_support::type(one.field, QStringLiteral("z"));
        // One typed character past the paste makes 40,001. Comparing inside EXPECT_TRUE keeps both
        // long texts out of a failure message.
        EXPECT_TRUE(one.kept() == kPasted + QStringLiteral("z"));
    }
}

} // namespace
