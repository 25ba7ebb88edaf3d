// The pages show the program's own pictures where they have one: each control
// below shows what its picture accessor gives, not a drawing of its own.

#include "AppFixture.h"

#include "pages/PageContainer.h"
#include "shared/EmbeddedPictures.h"
#include "shared/PictureGallery.h"

#include <QLabel>
#include <QToolButton>

namespace EP = EmbeddedPictures;

namespace {

// Every picture is replaced by a plain one of a colour of its own, so what a
// control shows tells which picture it was given.
QColor colourOf(const QString& resource)
{
    const size_t h = qHash(resource);
    return QColor(int(h & 0x7F) + 64, int((h >> 8) & 0x7F) + 64, int((h >> 16) & 0x7F) + 64);
}

class PagePicturesTest : public StartedAppFixture {
protected:
    void SetUp() override
    {
        StartedAppFixture::SetUp();
        EP::ResetState();
        EP::SetLoader([](const QString& name) {
            const EP::Picture real = EP::LoadResource(name);
            if (!real)
                return real;
            QImage plain(real->size(), QImage::Format_ARGB32);
            plain.fill(colourOf(name));
            return std::make_shared<const QImage>(plain);
        });
    }
    void TearDown() override
    {
        EP::ResetState();
        StartedAppFixture::TearDown();
    }

    static QRgb middleOf(const QIcon& icon)
    {
        const QImage shown = icon.pixmap(QSize(24, 24)).toImage();
        return shown.pixel(shown.width() / 2, shown.height() / 2);
    }
};

TEST_F(PagePicturesTest, EachControlShowsThePictureItIsGiven)
{
    ASSERT_TRUE(startExpectingWelcome());
    MainWindow* w = App::instance().Window();

    struct Case {
        int page;
        const char* control;
        const char* resource;
    };
    const Case cases[] = {
        {Pages::Tires, "BBTireWarn", "TireWarn.png"},
        {Pages::Fuel, "BevelButton4", "DEFpic.png"},
        {Pages::Fuses, "AddCanvas", "AddItemImage"},
        {Pages::Fuses, "RemoveCanvas", "RemoveItemImage"},
        {Pages::Vehicles, "Canvas1", "VehiclesWhiteImage"},
        {Pages::Inventory, "Canvas1", "InventoryWhiteImage"},
        {Pages::Service, "SearchCanvas", "SearchPic.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        QWidget* control = w->Page(c.page)->findChild<QWidget*>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        QRgb shown = 0;
        if (auto* button = qobject_cast<QToolButton*>(control)) {
            shown = middleOf(button->icon());
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            const QImage backdrop = label->pixmap().toImage();
            ASSERT_EQ(backdrop.size(), QSize(38, 38));
            shown = backdrop.pixel(19, 19);
        } else {
            // The search field's magnifier lies at the canvas's left, where
            // the text field leaves room for it.
            control->resize(172, 28);
            shown = control->grab().toImage().pixel(15, 13);
        }
        EXPECT_EQ(QColor(shown).rgb(), colourOf(QString::fromLatin1(c.resource)).rgb());
    }

    // The galleries' buttons carry their icons.
    auto* gallery = w->Page(Pages::Service)->findChild<PictureGallery*>();
    ASSERT_NE(gallery, nullptr);
    const std::pair<QToolButton*, const char*> icons[] = {
        {gallery->bbExpand, "picexpand.jpg"}, {gallery->bbExport, "picexport.png"},
        {gallery->bbRotateCW, "picrotateCW.png"}, {gallery->bbRotateCCW, "picrotateCCW.jpg"},
        {gallery->bbFlip, "picarrow2.png"}, {gallery->bbRename, "picpen.jpg"},
        {gallery->bbPrint, "print.png"},
    };
    for (const auto& [button, resource] : icons) {
        SCOPED_TRACE(resource);
        EXPECT_EQ(QColor(middleOf(button->icon())).rgb(), colourOf(QString::fromLatin1(resource)).rgb());
    }
}

} // namespace
