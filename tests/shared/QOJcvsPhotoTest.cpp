#include "shared/QOJcvsPhoto.h"

#include "data/PictureText.h"
#include "data/filetypes/ImageFileTypes.h"
#include "platform/FileType.h"
#include "shared/WinPict.h"

#include "TestFixture.h"
#include "UserInput.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace {

using platform::Button;

// Keeps what each file dialog was asked, then answers as the fixture's do.
class AskedFiles final : public platform::FileDialogs {
public:
    // Holds a reference only, so the wrapped dialogs must outlive this object.
    explicit AskedFiles(platform::FileDialogs& answers) : m_answers(answers) {}
    struct Ask {
        QString title, path, filter, prompt;
        // Stays null for a plain open or save; a non-null value shows that the request came
        // through saveFileWith.
        QWidget* sheetOf = nullptr;
    };
    QList<Ask> asked;
    QString openFile(const QString& t, const QString& f, const QString& x) override
    {
        asked << Ask{t, f, x, QString()};
        return m_answers.openFile(t, f, x);
    }
    QString saveFile(const QString& t, const QString& p, const QString& x) override
    {
        asked << Ask{t, p, x, QString()};
        return m_answers.saveFile(t, p, x);
    }
    // The extras are recorded but not passed on: the wrapped dialogs get a plain saveFile, so one
    // scripted answer serves either kind of save.
    QString saveFileWith(const QString& t, const QString& p, const QString& x,
                         const platform::FileDialogExtras& extras) override
    {
        asked << Ask{t, p, x, extras.prompt, extras.sheetOf};
        return m_answers.saveFile(t, p, x);
    }
    // Passed through without being recorded, so folder requests don't shift the indexes in asked.
    QString chooseFolder(const QString& t, const QString& f) override { return m_answers.chooseFolder(t, f); }

private:
    platform::FileDialogs& m_answers;
};

// Walks the menu depth first, putting a submenu's title just before its items. Titles go into
// captions only, so a submenu itself can't be picked through actions.
void collect(const QMenu& menu, QStringList& captions, QList<QAction*>& actions)
{
    for (QAction* a : menu.actions()) {
        captions << a->text();
        if (a->menu())
            collect(*a->menu(), captions, actions);
        else
            actions << a;
    }
}

class QOJcvsPhotoTest : public testing_support::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        canvas = std::make_unique<QOJcvsPhoto>();
        canvas->resize(392, 342);
        QObject::connect(canvas.get(), &QOJcvsPhoto::Change, [this] { ++changes; });
        QObject::connect(canvas.get(), &QOJcvsPhoto::MouseDown, [this] { ++presses; });
    }

    // Taken down in reverse: the canvas goes first, as its connections write to this fixture's
    // counters, then the viewer a test may have left open. Events are settled before the base
    // fixture removes what they might still use.
    void TearDown() override
    {
        canvas.reset();
        if (WinPict* w = WinPict::instance())
            w->close();
        testing_support::settle();
        AppFixture::TearDown();
    }

    // Right-clicks the canvas and picks `caption` from the menu (a submenu's
    // item too); an empty caption just closes it. Answers every caption the
    // menu showed, or nothing when no menu opened.
    QStringList contextMenu(const QString& caption = {})
    {
        QStringList shown;
        // Queued before the event is sent, because a menu run with exec() would hold sendEvent
        // until something closes it. If no popup is active when this fires, shown stays empty,
        // which is how callers recognise that no menu opened.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QList<QAction*> actions;
            collect(*menu, shown, actions);
            for (QAction* a : std::as_const(actions)) {
                // The match is exact, leading spaces included. The empty check keeps a plain look
                // at the menu from triggering an entry that has no text.
                if (!caption.isEmpty() && a->text() == caption)
                    a->trigger();
            }
            menu->close();
        });
        const QPoint at(30, 30);
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, canvas->mapToGlobal(at));
        QApplication::sendEvent(canvas.get(), &e);
        testing_support::settle();
        return shown;
    }

    // Drags the data onto the canvas; false when the canvas refuses it.
    bool dragEnter(const QMimeData& data)
    {
        QDragEnterEvent e(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Starts out refused, so the result is true only if handling the event accepted it.
        e.ignore();
        QApplication::sendEvent(canvas.get(), &e);
        return e.isAccepted();
    }

    // Drags the data onto the canvas and lets go, as a user would; a refused
    // drag is let go elsewhere.
    bool drop(const QMimeData& data)
    {
        if (!dragEnter(data)) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(canvas.get(), &leave);
            return false;
        }
        QDropEvent e(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas.get(), &e);
        return true;
    }

    // For files the canvas should take; a refused drag fails the test here. Being taken says
    // nothing about whether the picture can be decoded.
    void dropFile(const QString& path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        EXPECT_TRUE(drop(data));
    }

    QString writePicture(const QString& name, int w, int h, const char* format)
    {
        QImage p(w, h, QImage::Format_RGB32);
        p.fill(Qt::darkYellow);
        const QString path = tempPath(name);
        EXPECT_TRUE(QImageWriter(path, format).write(p));
        return path;
    }

    // A photo as a drop leaves it, every pixel telling where it came from.
    void givePhoto(int w = 390, int h = 292)
    {
        QImage p(w, h, QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                p.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 100 + 50));
        canvas->setBackdrop(p);
    }

    std::unique_ptr<QOJcvsPhoto> canvas;
    int changes = 0;
    int presses = 0;
};

TEST_F(QOJcvsPhotoTest, AnEmptyCanvasInvitesADropAndHasNoMenu)
{
    const QImage shot = canvas->grab().toImage();
    const QColor background = shot.pixelColor(200, 200);
    // The frame is looked for on the outermost pixels: columns 0 and 391 of a 392 wide canvas, and
    // row 341 of 342.
    EXPECT_NE(shot.pixelColor(0, 171), background);     // frame, left
    EXPECT_NE(shot.pixelColor(391, 171), background);   // frame, right
    EXPECT_NE(shot.pixelColor(196, 341), background);   // frame, bottom
    // Any pixel that differs from the background in this strip near the top counts as text, so the
    // check doesn't depend on font or wording.
    bool text = false;
    for (int y = 4; y < 16 && !text; ++y)
        for (int x = 10; x < 150 && !text; ++x)
            text = shot.pixelColor(x, y) != background;
    EXPECT_TRUE(text);

    EXPECT_TRUE(contextMenu().isEmpty());
    EXPECT_EQ(changes, 0);
}

TEST_F(QOJcvsPhotoTest, DroppedPicturesAreFittedToTheCanvasAndReplaceEachOther)
{
    // Width is the limit here: 390 / 2000 = 0.195, and 1500 x 0.195 = 292.5, cut to 292.
    dropFile(writePicture(QStringLiteral("wide.png"), 2000, 1500, "png"));
    EXPECT_EQ(canvas->Backdrop().size(), QSize(390, 292));
    EXPECT_EQ(changes, 1);

    // Height is the limit here: 340 / 900 of 600 is 226.7, cut to 226. The size comes from the new
    // picture alone, not from the one it replaces.
    dropFile(writePicture(QStringLiteral("tall.jpg"), 600, 900, "jpeg"));
    EXPECT_EQ(canvas->Backdrop().size(), QSize(226, 340));
    EXPECT_EQ(changes, 2);

    // Raw image data is taken as well as files, and a small picture is enlarged: 100 x 50 grows
    // 3.9 times to 390 x 195.
    QMimeData data;
    QImage dragged(100, 50, QImage::Format_RGB32);
    dragged.fill(Qt::green);
    data.setImageData(dragged);
    EXPECT_TRUE(drop(data));
    EXPECT_EQ(canvas->Backdrop().size(), QSize(390, 195));
    EXPECT_EQ(canvas->Backdrop().pixelColor(100, 100), QColor(Qt::green));
    EXPECT_EQ(changes, 3);
}

TEST_F(QOJcvsPhotoTest, OnlyPictureDropsAreTakenAndAnUnreadableOneEmptiesTheCanvas)
{
    givePhoto();
    QFile text(tempPath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("hello");
    text.close();
    // The web address ends in .png but isn't a local file, so the name alone doesn't get it in. A
    // refusal must leave the present photo in place and send no Change.
    const std::pair<const char*, QList<QUrl>> refused[] = {
        {"text file", {QUrl::fromLocalFile(text.fileName())}},
        {"web address", {QUrl(QStringLiteral("https://example.com/a.png"))}},
    };
    for (const auto& [what, urls] : refused) {
        QMimeData data;
        data.setUrls(urls);
        EXPECT_FALSE(drop(data)) << what;
        EXPECT_EQ(canvas->Backdrop().size(), QSize(390, 292)) << what;
    }
    EXPECT_EQ(changes, 0);

    QFile broken(tempPath(QStringLiteral("broken.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A PNG signature followed by junk: the drag is accepted, decoding then fails, and the old
    // photo is cleared with one Change.
    broken.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(100, 'x'));
    broken.close();
    dropFile(broken.fileName());
    EXPECT_TRUE(canvas->Backdrop().isNull());
    EXPECT_EQ(changes, 1);
}

TEST_F(QOJcvsPhotoTest, TheMenuOffersItsItemsInOrder)
{
    givePhoto();
    // Captions are compared character by character: two of the turns begin with a space, and the
    // sign after the number is U+00BA, not the degree sign U+00B0. The other tests pick items by
    // these same strings.
    EXPECT_EQ(contextMenu(), (QStringList{"Print Picture", "Show Big Picture", "Remove Image", "Rotate",
                                          QStringLiteral(" 90\u00BA clockwise"),
                                          QStringLiteral(" 90\u00BA counter clockwise"),
                                          QStringLiteral("180\u00BA clockwise"), "Export Image"}));
    EXPECT_EQ(changes, 0);
}

TEST_F(QOJcvsPhotoTest, TurningFromTheMenuAndBack)
{
    givePhoto();
    const QImage original = canvas->Backdrop();

    contextMenu(QStringLiteral(" 90\u00BA counter clockwise"));
    ASSERT_EQ(canvas->Backdrop().size(), QSize(292, 390));
    // A counter-clockwise quarter turn brings the top right corner, x = 389, to the top left.
    EXPECT_EQ(canvas->Backdrop().pixel(0, 0), original.pixel(389, 0));   // the right edge went up
    EXPECT_EQ(changes, 1);
    // Not fitted again: the lower part runs past the canvas.
    EXPECT_GT(canvas->Backdrop().height(), canvas->height());

    contextMenu(QStringLiteral(" 90\u00BA clockwise"));
    // Quarter turns lose nothing, so turning back must give the identical image, not just the same
    // size.
    EXPECT_EQ(canvas->Backdrop(), original);
    contextMenu(QStringLiteral("180\u00BA clockwise"));
    // A half turn brings the last pixel, (389, 291), to the origin.
    EXPECT_EQ(canvas->Backdrop().pixel(0, 0), original.pixel(389, 291));
    contextMenu(QStringLiteral("180\u00BA clockwise"));
    EXPECT_EQ(canvas->Backdrop(), original);
    EXPECT_EQ(changes, 4);
}

// Unlike the shift-click and double-click removals, this one has no answer queued, and the photo
// is gone after a single Change.
TEST_F(QOJcvsPhotoTest, RemoveImageFromTheMenuAsksNothing)
{
    givePhoto();
    contextMenu(QStringLiteral("Remove Image"));
    EXPECT_TRUE(canvas->Backdrop().isNull());
    EXPECT_EQ(changes, 1);
}

TEST_F(QOJcvsPhotoTest, ExportWritesAJpegWhereTheUserChose)
{
    ImageFileTypes::_Initialize();
    AskedFiles asked(files);
    // Installed before the export so that the canvas's request reaches the recorder, which still
    // takes its answer from files.
    platform::seams().files = &asked;
    givePhoto();

    const QString target = tempPath(QStringLiteral("out.jpg"));
    files.answers = {target};
    contextMenu(QStringLiteral("Export Image"));
    ASSERT_EQ(asked.asked.size(), 1);
    // The canvas has no title yet, so the dialog title keeps its leading space and the suggested
    // file name is just the extension.
    EXPECT_EQ(asked.asked[0].title, " Image Save");
    EXPECT_EQ(asked.asked[0].prompt, "Save Image");
    // A sheet of the canvas's window: the program's other windows stay usable.
    EXPECT_EQ(asked.asked[0].sheetOf, canvas.get());
    EXPECT_EQ(asked.asked[0].path, QDir(tempPath(QStringLiteral("Documents"))).filePath(QStringLiteral(".jpg")));
    EXPECT_EQ(asked.asked[0].filter, "image/jpeg (*.jfif *.jpe *.jpeg *.jpg)");
    ImageFileTypes::_Initialize();
    // An empty path stands for a cancelled dialog.
    files.answers = {QString()};
    contextMenu(QStringLiteral("Export Image"));
    ASSERT_EQ(asked.asked.size(), 2);
    EXPECT_EQ(asked.asked[1].filter, platform::FileType::DialogFilter(ImageFileTypes::ImageJpeg()->ToString()));
    // Drops the cancelled request, so the next export is again at index 1.
    asked.asked.removeLast();
    QImageReader reader(target);
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(390, 292));

    canvas->setTitle(QStringLiteral("Awning"));
    // Removes the first export's result; otherwise the file would exist whether or not the
    // cancelled export wrote anything.
    QFile::remove(target);
    files.answers = {QString()};
    contextMenu(QStringLiteral("Export Image"));
    EXPECT_EQ(asked.asked[1].title, "Awning Image Save");
    EXPECT_TRUE(asked.asked[1].path.endsWith(QStringLiteral("/Awning.jpg")));
    EXPECT_FALSE(QFile::exists(target));

    // The folder doesn't exist, so the write fails and the user has to be told. A failed export
    // leaves the change count at zero, like a successful one.
    files.answers = {tempPath(QStringLiteral("no such folder/out.jpg"))};
    dialogs.expect(QStringLiteral("could not be saved"));
    contextMenu(QStringLiteral("Export Image"));
    EXPECT_EQ(changes, 0);
}

TEST_F(QOJcvsPhotoTest, PrintAndShowBigWorkOnTheCanvasCopy)
{
    givePhoto();
    canvas->setTitle(QStringLiteral("Awning"));
    contextMenu(QStringLiteral("Print Picture"));
    EXPECT_EQ(printer.pageSetups, 1);
    EXPECT_EQ(printer.pageCount, 1);

    contextMenu(QStringLiteral("Show Big Picture"));
    WinPict* viewer = WinPict::instance();
    EXPECT_TRUE(viewer->isVisible());
    // Enlarged in proportion from 390 x 292: at 998 wide the height is 292 x 998 / 390 = 747.2,
    // cut to 747.
    EXPECT_EQ(viewer->IWpic->Image().size(), QSize(998, 747));
    EXPECT_EQ(viewer->laName->text(), "Awning");
    EXPECT_EQ(changes, 0);
}

TEST_F(QOJcvsPhotoTest, DoubleAndShiftClicksAskBeforeRemoving)
{
    using testing_support::click;
    givePhoto();
    click(canvas.get(), QPoint(50, 50));
    EXPECT_EQ(presses, 1);

    // Button::Cancel is the button labelled No and Button::Action the one labelled Yes, as the
    // loop at the end confirms.
    dialogs.expect(QStringLiteral("Remove Image?"), Button::Cancel);
    click(canvas.get(), QPoint(50, 50), Qt::ShiftModifier);
    EXPECT_FALSE(canvas->Backdrop().isNull());
    dialogs.expect(QStringLiteral("Do you want to remove Photo?"), Button::Cancel);
    testing_support::doubleClick(canvas.get(), QPoint(50, 50));
    EXPECT_FALSE(canvas->Backdrop().isNull());
    EXPECT_EQ(changes, 0);
    // One plain click, one shift-click and two for the double-click: MouseDown is sent even when
    // the press also leads to a question.
    EXPECT_EQ(presses, 4);

    dialogs.expect(QStringLiteral("Remove Image?"), Button::Action);
    click(canvas.get(), QPoint(50, 50), Qt::ShiftModifier);
    EXPECT_TRUE(canvas->Backdrop().isNull());
    EXPECT_EQ(changes, 1);

    // Asked even when empty; Yes still tells the page.
    dialogs.expect(QStringLiteral("Do you want to remove Photo?"), Button::Action);
    testing_support::doubleClick(canvas.get(), QPoint(50, 50));
    EXPECT_EQ(changes, 2);
    // Both wordings must share the same buttons and icon and carry no title, whichever way they
    // were answered.
    for (const platform::Message& m : dialogs.shown()) {
        EXPECT_EQ(m.actionButton, "Yes");
        EXPECT_EQ(m.cancelButton, "No");
        EXPECT_EQ(m.icon, platform::Icon::Question);
        EXPECT_EQ(m.title, QString());
    }
}

} // namespace
