// The real main window and the program's windows when the desktop turns
// dark: each caption, button, field and list cell with text that stands out
// from what is drawn behind it in the light appearance does so in the dark
// one too, and so do the pictures on buttons.

#include "PageViews.h"

#include "app/AboutWindow.h"
#include "app/PreferencesWindow.h"
#include "app/UpdateWindow.h"
#include "app/WhatsNewWindow.h"
#include "pages/campgrounds/myCGdialogWin.h"
#include "pages/campgrounds/winCGRate.h"
#include "pages/fuses/FuseEditWindow.h"
#include "pages/inventory/EditCategoriesAndLocationsWindow.h"
#include "pages/inventory/InventoryContainerControl.h"
#include "pages/service/SOFindWin.h"
#include "pages/service/ServiceContainerControl.h"
#include "pages/service/winCal.h"
#include "pages/service/winSDAudit.h"
#include "pages/vehicles/NoteWindow.h"
#include "shared/CalendarWindow.h"
#include "shared/PictureGallery.h"
#include "shared/FuelHelpWin.h"
#include "shared/MyDialogWin.h"
#include "shared/WinCalUnits.h"
#include "shared/WinChart.h"
#include "platform/IconContrast.h"
#include "platform/widgets/ListBox.h"

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

// A dark palette as a desktop's dark appearance gives every group.
QPalette desktopDark()
{
    QPalette p;
    // Near-white text on dark grey, with input fields darker than the window around them.
    const QColor window(0x31, 0x36, 0x3B), base(0x1B, 0x1E, 0x20), text(0xFC, 0xFC, 0xFC);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Disabled differs from the other two groups only in a dimmer ink and a greyer highlight,
        // so faded text is tested as well.
        const bool off = g == QPalette::Disabled;
        const QColor ink = off ? QColor(0x8A, 0x8E, 0x91) : text;
        p.setColor(g, QPalette::Window, window);
        p.setColor(g, QPalette::WindowText, ink);
        p.setColor(g, QPalette::Base, base);
        p.setColor(g, QPalette::AlternateBase, QColor(0x23, 0x26, 0x29));
        p.setColor(g, QPalette::Text, ink);
        p.setColor(g, QPalette::Button, window);
        p.setColor(g, QPalette::ButtonText, ink);
        p.setColor(g, QPalette::BrightText, Qt::white);
        // The shades used for edges keep Qt's order around the window colour: Light and Midlight
        // are above it, then Mid, Dark and Shadow go steadily darker.
        p.setColor(g, QPalette::Light, QColor(0x40, 0x46, 0x4C));
        p.setColor(g, QPalette::Midlight, QColor(0x3A, 0x40, 0x45));
        p.setColor(g, QPalette::Mid, QColor(0x25, 0x28, 0x2C));
        p.setColor(g, QPalette::Dark, QColor(0x1E, 0x21, 0x24));
        p.setColor(g, QPalette::Shadow, QColor(0x14, 0x16, 0x18));
        p.setColor(g, QPalette::Highlight, off ? QColor(0x41, 0x46, 0x4B) : QColor(0x2A, 0x5F, 0x9E));
        p.setColor(g, QPalette::HighlightedText, text);
        p.setColor(g, QPalette::ToolTipBase, window);
        p.setColor(g, QPalette::ToolTipText, text);
        p.setColor(g, QPalette::PlaceholderText, QColor(0xA1, 0xA9, 0xB1));
        p.setColor(g, QPalette::Link, QColor(0x1D, 0x99, 0xF3));
    }
    return p;
}

// The colour most of the area is drawn in, and the one standing out from it most.
struct Drawn {
    QColor fill;
    // 1 is the ratio of a colour to itself, so an area in a single colour keeps it, and its ink
    // stays an invalid colour.
    double contrast = 1;
    QColor ink;
};

// Counts the colours, takes the most frequent as the fill, then looks for the one with the highest
// contrast to it. In an area of 80 white, 15 grey and 5 black pixels the fill is white and the ink
// black, however few its pixels are.
Drawn drawnIn(const QImage& shot, const QRect& area)
{
    std::map<QRgb, int> counts;
    // Reading a pixel outside the picture is an error in Qt. If nothing is left of the area, the
    // loops do not run and the result keeps its contrast of 1.
    const QRect r = area.intersected(shot.rect());
    // QRect's bottom and right are the last row and column inside it, hence <= in both loops.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[shot.pixel(x, y) | 0xFF000000u];
    Drawn d;
    if (counts.empty())
        return d;
    QRgb most = counts.begin()->first;
    // The lookup cannot add an entry during the loop, because most is a key of the map from the
    // start. On a tie the first colour in key order stays.
    for (const auto& [rgb, n] : counts)
        if (n > counts[most])
            most = rgb;
    d.fill = QColor::fromRgb(most);
    for (const auto& [rgb, n] : counts) {
        const double c = platform::ContrastRatio(d.fill, QColor::fromRgb(rgb));
        if (c > d.contrast) {
            d.contrast = c;
            d.ink = QColor::fromRgb(rgb);
        }
    }
    return d;
}

// How far each text stands out from its fill, and the two colours, by view and control.
struct Seen {
    double contrast;
    // Only for the failure message, where it shows which two colours were compared.
    std::string colours;
};
using Contrasts = std::map<std::string, Seen>;

// Below this a text is hard to make out.
constexpr double kReadable = 2.5;

class DarkAppearanceTest : public FilledWindowFixture {
protected:
    void SetUp() override
    {
        // Taken before the base class builds the window, so it is the palette the test found.
        m_before = QApplication::palette();
        FilledWindowFixture::SetUp();
        // One fixed size, so that the same places are on show in both appearances and can be
        // paired.
        w->resize(1150, 680);
        testing_support::settle();
    }
    void TearDown() override
    {
        // The window goes first, then the palette. The palette belongs to the whole application
        // and would otherwise stay dark for the next test.
        FilledWindowFixture::TearDown();
        QApplication::setPalette(m_before);
    }

    void goDark()
    {
        QApplication::setPalette(desktopDark());
        // The change reaches the widgets through events, which must be handled before a picture is
        // taken.
        testing_support::settle();
    }
    void goLight()
    {
        QApplication::setPalette(m_before);
        testing_support::settle();
    }

    // Every text readable in the light appearance is readable in the dark one too.
    static void expectAsReadable(const Contrasts& light, const Contrasts& dark)
    {
        // Judges only places found in both under the same name and readable in the light: 4.0
        // falling to 2.4 fails, while a text at 1.8 in the light is not held to the limit.
        for (const auto& [place, seen] : dark) {
            const auto before = light.find(place);
            if (before != light.end() && before->second.contrast >= kReadable) {
                EXPECT_GE(seen.contrast, kReadable) << place << seen.colours;
            }
        }
    }

    // The places on show in the window that draw text, each with its area in
    // the window.
    struct Place {
        std::string name;
        QRect area;
    };
    static QList<Place> textPlaces(QWidget* page, QWidget* top)
    {
        // Walks all widgets below the page and picks the text and its area by the kind of widget.
        // The name doubles as the key that pairs light with dark, so it is built only from things
        // a change of colours leaves alone.
        QList<Place> out;
        auto inWindow = [top](QWidget* widget, const QRect& r) {
            // Only the part on show counts. Text scrolled out of view or cut off by a parent is
            // not in the picture, and its area would show something else.
            const QRect seen = widget->visibleRegion().boundingRect().intersected(r);
            return QRect(widget->mapTo(top, seen.topLeft()), seen.size());
        };
        auto add = [&](QWidget* widget, const QString& text, const QRect& r, const QString& what = QString()) {
            if (text.trimmed().isEmpty() || !widget->isVisible())
                return;
            // Slivers of four pixels or less are left out, as they may hold no stroke of the text.
            const QRect area = inWindow(widget, r);
            if (area.width() > 4 && area.height() > 4)
                out << Place{(widget->objectName() + what + QStringLiteral(" \"") + text.left(30) + QLatin1Char('"'))
                                 .toStdString(),
                             area};
        };
        for (QWidget* c : page->findChildren<QWidget*>()) {
            if (auto* l = qobject_cast<QLabel*>(c)) {
                // A label with a picture has no text to judge. For the others the tags are removed
                // from a copy of the text, so that "<b>Fuel</b>" is named "Fuel".
                if (l->pixmap().isNull())
                    add(l, l->text().remove(QRegularExpression(QStringLiteral("<[^>]*>"))), l->contentsRect());
            } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
                add(b, b->text(), b->rect());
            } else if (auto* f = qobject_cast<QLineEdit*>(c)) {
                add(f, f->text(), f->rect());
            } else if (auto* a = qobject_cast<QTextEdit*>(c)) {
                // The viewport leaves out the frame and the scroll bars, which have colours of
                // their own.
                add(a, a->toPlainText(), a->viewport()->geometry());
            } else if (auto* g = qobject_cast<QGroupBox*>(c)) {
                // Only the strip with the title; the rest of the box belongs to the widgets inside
                // it.
                add(g, g->title(), QRect(0, 0, g->width(), g->fontMetrics().height() + 2));
            } else if (auto* bar = qobject_cast<QTabBar*>(c)) {
                for (int i = 0; i < bar->count(); ++i)
                    add(bar, bar->tabText(i), bar->tabRect(i), QStringLiteral(" tab"));
            } else if (auto* list = qobject_cast<platform::ListBox*>(c)) {
                // Twelve rows at most, which keeps long lists from slowing the test.
                for (int row = 0; row < std::min(list->ListCount(), 12); ++row)
                    for (int col = 0; col < list->ColumnCount(); ++col) {
                        if (list->isColumnHidden(col) || list->columnWidth(col) < 8)
                            continue;
                        // visualRect answers in the viewport's coordinates, which is why the
                        // viewport and not the list is passed on. One pixel is cut off at each
                        // side to keep grid lines out of the count.
                        const QRect cell = list->visualRect(list->model()->index(row, col));
                        if (cell.isValid())
                            add(list->viewport(), list->CellText(row, col), cell.adjusted(1, 1, -1, -1),
                                QStringLiteral(" %1,%2").arg(row).arg(col));
                    }
            }
        }
        return out;
    }

    // Where WM_SHOTS names a folder, the pictures looked at are kept there.
    static void look(QWidget* within, QWidget* top, const std::string& view, Contrasts& out)
    {
        // One picture of the whole window serves all places, whose areas are in that window's
        // coordinates.
        const QImage shot = top->grab().toImage();
        const QString shots = qEnvironmentVariable("WM_SHOTS");
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            // The program's palette tells which appearance this is, so light and dark pictures get
            // different file names.
            const bool dark = QApplication::palette().color(QPalette::Window).lightness() < 128;
            shot.save(QDir(shots).filePath(QString::fromStdString(view).replace(QLatin1Char(' '), QLatin1Char('_'))
                                           + (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"))));
        }
        for (const Place& place : textPlaces(within, top)) {
            const Drawn d = drawnIn(shot, place.area);
            // The view's name in front keeps equal captions on different pages apart.
            out[view + ": " + place.name] =
                Seen{d.contrast, " fill " + d.fill.name().toStdString() + " ink " + d.ink.name().toStdString()};
        }
    }

    QPalette m_before;
};

// The desktop turns dark while the program runs.
TEST_F(DarkAppearanceTest, EveryPageViewStaysReadable)
{
    // The light round covers all pages before the change, so the same running window is seen in
    // both appearances and the names match.
    Contrasts light, dark;
    for (int page = 0; page < Pages::kPageCount; ++page)
        eachView(page, [&](PageContainer* p, const std::string& view) { look(p, w, view, light); });
    goDark();
    for (int page = 0; page < Pages::kPageCount; ++page)
        eachView(page, [&](PageContainer* p, const std::string& view) { look(p, w, view, dark); });
    expectAsReadable(light, dark);
}

// Each window opened in either appearance, and turned dark while open.
TEST_F(DarkAppearanceTest, EveryWindowStaysReadable)
{
    using Open = std::function<QWidget*()>;
    // Looked up when called, so the page is asked for only by the windows that need it as their
    // parent.
    auto inventory = [this] { return qobject_cast<InventoryContainerControl*>(w->Page(Pages::Inventory)); };
    auto service = [this] { return qobject_cast<ServiceContainerControl*>(w->Page(Pages::Service)); };
    // Functions and not windows, because each is opened twice. For those that come from instance()
    // or Get(), the test relies on a new one being made after the first was deleted.
    const std::vector<std::pair<const char*, Open>> windows = {
        {"FuelHelpWin", [] { return FuelHelpWin::instance(); }},
        {"WinChart", [] { return WinChart::instance(); }},
        {"MyDialogWin", [this] { return new MyDialogWin(w); }},
        {"WinCalUnits", [] { return WinCalUnits::instance(); }},
        {"CalendarWindow", [] { return CalendarWindow::instance(); }},
        {"WhatsNewWindow", [this] { return WhatsNewWindow::Get(w); }},
        {"UpdateWindow", [this] { return UpdateWindow::Get(w); }},
        {"AboutWindow", [] { return AboutWindow::Get(); }},
        {"PreferencesWindow", [] { return PreferencesWindow::Get(); }},
        {"EditCategoriesAndLocationsWindow", [&] { return new EditCategoriesAndLocationsWindow(inventory()); }},
        {"winCal", [&] { return new winCal(service()); }},
        {"winSDAudit", [&] { return new winSDAudit(service()); }},
        {"SOFindWin", [] { return SOFindWin::instance(); }},
        {"myCGdialogWin", [this] { return new myCGdialogWin(w); }},
        {"winCGRate", [this] { return new winCGRate(w); }},
        {"FuseEditWindow", [this] { return new FuseEditWindow(w); }},
        {"NoteWindow", [] { return NoteWindow::instance(); }},
    };
    for (const auto& [name, open] : windows) {
        SCOPED_TRACE(name);
        // Three looks at each window: opened light, the same one turned dark, and a new one opened
        // in the dark. Colours fixed when a window is built can fail in the second and pass in the
        // third.
        Contrasts light, turned, dark;
        QWidget* top = open();
        ASSERT_NE(top, nullptr);
        top->show();
        testing_support::settle();
        look(top, top, name, light);
        goDark();
        look(top, top, name, turned);
        expectAsReadable(light, turned);
        top->close();
        // Deleted and not just closed, so the next open() builds the window under the dark
        // palette.
        delete top;
        testing_support::settle();
        QWidget* again = open();
        again->show();
        testing_support::settle();
        look(again, again, name, dark);
        expectAsReadable(light, dark);
        again->close();
        delete again;
        // The next window in the table must begin in the light again.
        goLight();
    }
}

// The pictures drawn for light buttons: how far the most visible pixel of
// each stands out from the button's fill.
double iconContrast(const QToolButton* button, const QColor& fill)
{
    // A format without transparency, so the picture's soft edges blend with the fill as they do on
    // the button.
    QImage shown(32, 32, QImage::Format_RGB32);
    shown.fill(fill);
    QPainter g(&shown);
    // A disabled button shows a faded picture, and it is that one which must stand out.
    button->icon().paint(&g, shown.rect(), Qt::AlignCenter, button->isEnabled() ? QIcon::Normal : QIcon::Disabled);
    g.end();
    // Works as long as the fill covers more pixels than any one colour of the picture, since
    // drawnIn takes the most frequent colour as the background.
    return drawnIn(shown, shown.rect()).contrast;
}

TEST_F(DarkAppearanceTest, ButtonPicturesStandOutInEitherAppearance)
{
    QList<std::pair<std::string, QToolButton*>> buttons;
    PreferencesWindow* preferences = PreferencesWindow::Get();
    preferences->show();
    buttons << std::pair{std::string("General"), preferences->findChild<QToolButton*>(QStringLiteral("ToolItem1"))};
    for (int page : {Pages::Components, Pages::Enhancements, Pages::Service})
        for (PictureGallery* gallery : w->Page(page)->findChildren<PictureGallery*>())
            for (QToolButton* b : gallery->findChildren<QToolButton*>())
                if (!b->icon().isNull())
                    buttons << std::pair{Pages::Info(page).caption + std::string(" ") + b->accessibleName().toStdString(), b};
    // One button from the preferences and seven with a picture from each of three pages, 22 in
    // all. A gallery that was not found would otherwise shorten the list and pass unnoticed.
    ASSERT_EQ(buttons.size(), 1 + 3 * 7);
    // Light has to come first, because goDark is not undone until TearDown.
    for (bool dark : {false, true}) {
        if (dark)
            goDark();
        for (const auto& [name, b] : buttons) {
            ASSERT_NE(b, nullptr);
            // The fill is read from the button in each round, as it changes with the palette. The
            // limit is above kReadable, which is meant for text.
            EXPECT_GE(iconContrast(b, b->palette().color(QPalette::Button)), 3.0) << name << (dark ? " dark" : " light");
        }
    }
    // Comes after the loops, because the list still points to a button inside this window.
    delete preferences;
}

} // namespace
