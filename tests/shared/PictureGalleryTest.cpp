#include "shared/PictureGallery.h"

#include "data/PictureRecords.h"
#include "data/PictureText.h"
#include "platform/widgets/ListBox.h"

#include "../data/OpenDataFixture.h"
#include "UserInput.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QHeaderView>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

namespace {

using PictureRecords::Owner;

// The page that hosts the gallery, reduced to what the gallery asks of it.
class HostPage : public QWidget, public PictureOwner {
public:
    explicit HostPage(Owner kind) : m_kind(kind) {}
    Owner PictureOwnerKind() const override { return m_kind; }
    qint64 PictureOwnerID() const override { return id; }
    bool PictureOwnerSaved() const override { return saved; }
    void ShowRecordButtons(bool visible) override { recordButtons = visible; }

    qint64 id = 5;
    bool saved = true;
    bool recordButtons = true;

private:
    Owner m_kind;
};

// A picture whose corners tell which way it was turned: top left red, top
// right green, bottom left blue, everything else grey.
QImage corners(int w = 6, int h = 4)
{
    QImage p(w, h, QImage::Format_RGB32);
    p.fill(Qt::gray);
    p.setPixel(0, 0, qRgb(255, 0, 0));
    p.setPixel(w - 1, 0, qRgb(0, 255, 0));
    p.setPixel(0, h - 1, qRgb(0, 0, 255));
    return p;
}

// The CRC that closes a PNG chunk.
quint32 pngCrc(const QByteArray& bytes)
{
    quint32 c = 0xFFFFFFFFu;
    for (const char b : bytes) {
        c ^= quint8(b);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

QRgb at(const QImage& p, int x, int y)
{
    return p.pixel(x, y) & 0xFFFFFF;
}

class PictureGalleryTest : public OpenDataFixture {
protected:
    void TearDown() override
    {
        gallery.reset();
        host.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<WinPict*>(w))
                w->close();
        testing_support::settle();
        OpenDataFixture::TearDown();
    }

    void make(Owner kind)
    {
        host = std::make_unique<HostPage>(kind);
        gallery = std::make_unique<PictureGallery>(*host, host.get());
        host->resize(PictureGallery::DesignSize(kind));
        host->show();   // a gallery reads its pictures while it is on show
        gallery->ImagePopLB();
    }

    QString writePicture(const QString& name, const QImage& picture, const char* format = "png")
    {
        const QString path = tempPath(name);
        EXPECT_TRUE(QImageWriter(path, format).write(picture));
        return path;
    }

    QString writeBytes(const QString& name, const QByteArray& bytes)
    {
        const QString path = tempPath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Adds through the + button and a file dialog answered with `path`.
    void addFile(const QString& path)
    {
        files.answers.push_back(path);
        gallery->bbImageAdd->click();
    }

    bool drop(const QMimeData& data) { return testing_support::dropOn(gallery->lbImage->viewport(), data); }

    qint64 rows(const QString& where = QStringLiteral("1"))
    {
        return scalar(QStringLiteral("SELECT count(*) FROM t_picture277 WHERE ") + where).toInt64();
    }

    QImage stored(qint64 id)
    {
        return GlobalModule::StringToPicture(
            scalar(QStringLiteral("SELECT picturedata FROM t_picture277 WHERE id = %1").arg(id)).toBytes());
    }

    QImage rowPicture(int row)
    {
        return GlobalModule::StringToPicture(gallery->lbImage->CellTag(row, 0).toByteArray());
    }

    qint64 rowId(int row) { return gallery->lbImage->Cell(row, 0).toLongLong(); }

    // A picture of `size` as an add stores it: scaled, up or down, to fit the
    // screen's free area, then reduced to the viewer's image well, which
    // leaves a 55 high strip below it.
    static QSize storedSizeOf(QSize size)
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const double up = std::min(double(area.width()) / size.width(), double(area.height()) / size.height());
        const QSize fitted(int(size.width() * up), int(size.height() * up));
        const double down = std::min({1.0, double(area.width()) / fitted.width(),
                                      double(area.height() - 55) / fitted.height()});
        return QSize(int(fitted.width() * down), int(fitted.height() * down));
    }
    static void expectAbout(QSize actual, QSize expected)
    {
        EXPECT_NEAR(actual.width(), expected.width(), 1) << expected.width() << " x " << expected.height();
        EXPECT_NEAR(actual.height(), expected.height(), 1) << expected.width() << " x " << expected.height();
    }

    // Stores `rtf` as the note of the picture `id`.
    static void storeNote(qint64 id, const QString& rtf)
    {
        auto st = Data::MainDB->prepare(QStringLiteral("UPDATE t_picture277 SET note = ? WHERE id = ?"));
        st->bindText(0, rtf);
        st->bindInt64(1, id);
        st->execute();
    }

    // Three pictures on the owner, listed.
    void threePictures()
    {
        for (const char* name : {"one", "two", "three"})
            PictureRecords::AddPicRecord(host->PictureOwnerKind(), host->id, QString::fromLatin1(name),
                                         GlobalModule::PictureToString(corners()));
        gallery->ImagePopLB();
    }

    std::unique_ptr<HostPage> host;
    std::unique_ptr<PictureGallery> gallery;
};

TEST_F(PictureGalleryTest, AddingFromTheDialogStoresThePictureFittedToTheScreen)
{
    make(Owner::Service);
    addFile(writePicture(QStringLiteral("IMG_0412.JPG"), corners(40, 30), "jpg"));
    ASSERT_EQ(files.titles.size(), 1);
    EXPECT_EQ(files.titles[0], "Select a Image file");
    EXPECT_TRUE(files.filters.isEmpty() || files.filters[0].contains(QStringLiteral("*.png")));

    ASSERT_EQ(gallery->lbImage->ListCount(), 1);
    const qint64 id = rowId(0);
    EXPECT_EQ(gallery->lbImage->Cell(0, 1), "IMG_0412");
    EXPECT_EQ(rows(QStringLiteral("owner = 'serv' AND ownerid = 5 AND picturename = 'IMG_0412'")), 1);
    // Enlarged to the screen, then reduced to the viewer's well.
    expectAbout(stored(id).size(), storedSizeOf(QSize(40, 30)));
    EXPECT_EQ(rowPicture(0).size(), stored(id).size());
    const QByteArray text = gallery->lbImage->CellTag(0, 0).toByteArray();
    EXPECT_TRUE(text.startsWith("\x89PNG"));
    EXPECT_EQ(gallery->lbImage->Cell(0, 2), PictureRecords::SizeText(text.size()));
    // The new row is appended without being selected.
    EXPECT_EQ(gallery->lbImage->ListIndex(), -1);
    // The shared viewer shows the new picture; once the user has closed it,
    // the next add opens a fresh one.
    QPointer<WinPict> viewer = WinPict::instance();
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->laName->text(), "IMG_0412");
    // Stored as the viewer's well shows it, written at full PNG quality.
    QByteArray written;
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(100);
    ASSERT_TRUE(writer.write(viewer->IWpic->Image()));
    EXPECT_EQ(text, written);
    viewer->close();
    testing_support::settle();
    EXPECT_TRUE(viewer.isNull());
    addFile(writePicture(QStringLiteral("second.png"), corners()));
    EXPECT_TRUE(WinPict::instance()->isVisible());
    EXPECT_EQ(WinPict::instance()->laName->text(), "second");

    // A cancelled dialog adds nothing.
    addFile(QString());
    EXPECT_EQ(rows(), 2);
}

TEST_F(PictureGalleryTest, TheServiceListTakesDroppedPicturesOnlyTheFirstOfADrop)
{
    make(Owner::Service);
    QMimeData files3;
    files3.setUrls({QUrl::fromLocalFile(writePicture(QStringLiteral("front.axle.png"), corners())),
                    QUrl::fromLocalFile(writePicture(QStringLiteral("b.png"), corners())),
                    QUrl::fromLocalFile(writePicture(QStringLiteral("c.gif"), corners(), "bmp"))});
    EXPECT_TRUE(drop(files3));
    ASSERT_EQ(gallery->lbImage->ListCount(), 1);
    EXPECT_EQ(gallery->lbImage->Cell(0, 1), "front");

    QMimeData picture;
    picture.setImageData(corners(12, 8));
    EXPECT_TRUE(drop(picture));
    ASSERT_EQ(gallery->lbImage->ListCount(), 2);
    EXPECT_EQ(gallery->lbImage->Cell(1, 1), PictureRecords::kNoName);
    expectAbout(stored(rowId(1)).size(), storedSizeOf(QSize(12, 8)));

    QMimeData text;
    text.setUrls({QUrl::fromLocalFile(writeBytes(QStringLiteral("notes.txt"), "hello"))});
    EXPECT_FALSE(drop(text));
    EXPECT_EQ(rows(), 2);
}

// A list whose pictures could not be read stays empty; a picture added to
// it brings the stored ones back with it, the new one chosen, instead of
// standing alone with the others out of reach.
TEST_F(PictureGalleryTest, AnAddAfterAnUnreadListListsTheStoredPicturesAgain)
{
    for (const Owner kind : {Owner::Component, Owner::Enhancement, Owner::Service}) {
        SCOPED_TRACE(PictureRecords::OwnerWord(kind).toStdString());
        exec(QStringLiteral("DELETE FROM t_picture277"));
        gallery.reset();
        make(kind);
        threePictures();
        {
            testing_support::StatementFault fault(Data::MainDB->handle(),
                                                  "SELECT id, picturename, picturedata FROM t_picture277");
            gallery->ImagePopLB();
            ASSERT_EQ(fault.fired(), 1);
        }
        ASSERT_EQ(gallery->lbImage->ListCount(), 0);
        addFile(writePicture(QStringLiteral("new.png"), corners()));
        ASSERT_EQ(gallery->lbImage->ListCount(), 4);
        EXPECT_EQ(gallery->lbImage->Cell(0, 1), "one");
        EXPECT_EQ(gallery->lbImage->Cell(3, 1), "new");
        EXPECT_EQ(gallery->lbImage->ListIndex(), 3);
        if (kind != Owner::Service) {
            EXPECT_EQ(gallery->tfImageName->text(), "new");
        }
        EXPECT_EQ(rows(), 4);

        // With the list read, an add still only appends its row.
        addFile(writePicture(QStringLiteral("next.png"), corners()));
        ASSERT_EQ(gallery->lbImage->ListCount(), 5);
        EXPECT_EQ(gallery->lbImage->ListIndex(), 3);
    }
}

// A picture added while the list stays unread is listed alone; its removal
// lists the stored pictures again, where taking its row out left none listed.
TEST_F(PictureGalleryTest, RemovingAPictureListedAloneListsTheStoredPicturesAgain)
{
    for (const Owner kind : {Owner::Component, Owner::Enhancement, Owner::Service}) {
        SCOPED_TRACE(PictureRecords::OwnerWord(kind).toStdString());
        exec(QStringLiteral("DELETE FROM t_picture277"));
        gallery.reset();
        make(kind);
        threePictures();
        {
            testing_support::StatementFault fault(Data::MainDB->handle(),
                                                  "SELECT id, picturename, picturedata FROM t_picture277", 2);
            gallery->ImagePopLB();
            addFile(writePicture(QStringLiteral("new.png"), corners()));
            ASSERT_EQ(fault.fired(), 2);
        }
        ASSERT_EQ(gallery->lbImage->ListCount(), 1);
        ASSERT_EQ(gallery->lbImage->Cell(0, 1), "new");
        gallery->lbImage->SetListIndex(0);
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        gallery->bbImageDel->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(rows(), 3);
        ASSERT_EQ(gallery->lbImage->ListCount(), 3);
        EXPECT_EQ(gallery->lbImage->Cell(0, 1), "one");
    }
}

// A removal whose refill cannot read the pictures keeps the others listed,
// the first chosen, where the list went empty with them still stored; the
// next fill that reads lists them as stored.
TEST_F(PictureGalleryTest, ARemovalWhoseRefillCannotReadKeepsTheOtherPicturesListed)
{
    for (const Owner kind : {Owner::Component, Owner::Enhancement}) {
        SCOPED_TRACE(PictureRecords::OwnerWord(kind).toStdString());
        exec(QStringLiteral("DELETE FROM t_picture277"));
        gallery.reset();
        make(kind);
        threePictures();
        const qint64 three = rowId(2);
        gallery->lbImage->SetListIndex(1);
        {
            testing_support::StatementFault fault(Data::MainDB->handle(),
                                                  "SELECT id, picturename, picturedata FROM t_picture277");
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
            gallery->bbImageDel->click();
            dialogs.verifyAllShown();
            ASSERT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(rows(), 2);
        ASSERT_EQ(gallery->lbImage->ListCount(), 2);
        EXPECT_EQ(gallery->lbImage->Cell(0, 1), "one");
        EXPECT_EQ(gallery->lbImage->Cell(1, 1), "three");
        EXPECT_EQ(gallery->lbImage->ListIndex(), 0);
        EXPECT_EQ(gallery->tfImageName->text(), "one");
        EXPECT_FALSE(rowPicture(0).isNull());

        // The kept rows act on their own pictures: a rename of the last one.
        gallery->lbImage->SetListIndex(1);
        if (kind == Owner::Enhancement) {
            testing_support::retype(gallery->tfImageName, QStringLiteral("rear"));
            gallery->pbImageNChange->click();
            EXPECT_EQ(scalar(QStringLiteral("SELECT picturename FROM t_picture277 WHERE id = %1").arg(three)).toString(),
                      "rear");
        }
        // An add with the list read lists only its own row more.
        addFile(writePicture(QStringLiteral("new.png"), corners()));
        EXPECT_EQ(gallery->lbImage->ListCount(), 3);
        gallery->ImagePopLB();
        EXPECT_EQ(gallery->lbImage->ListCount(), 3);
    }
}

// The stored pictures unread again when the add lists them: the new one is
// listed alone and chosen, its name in the rename row, not a name left from
// a picture no longer listed; the next add lists them all.
TEST_F(PictureGalleryTest, AnAddWhoseListStaysUnreadChoosesTheNewPicture)
{
    for (const Owner kind : {Owner::Component, Owner::Enhancement, Owner::Service}) {
        SCOPED_TRACE(PictureRecords::OwnerWord(kind).toStdString());
        exec(QStringLiteral("DELETE FROM t_picture277"));
        gallery.reset();
        make(kind);
        threePictures();
        {
            testing_support::StatementFault fault(Data::MainDB->handle(),
                                                  "SELECT id, picturename, picturedata FROM t_picture277", 2);
            gallery->ImagePopLB();
            addFile(writePicture(QStringLiteral("new.png"), corners()));
            ASSERT_EQ(fault.fired(), 2);
        }
        ASSERT_EQ(gallery->lbImage->ListCount(), 1);
        EXPECT_EQ(gallery->lbImage->Cell(0, 1), "new");
        EXPECT_EQ(gallery->lbImage->ListIndex(), 0);
        if (kind != Owner::Service) {
            EXPECT_EQ(gallery->tfImageName->text(), "new");
            testing_support::retype(gallery->tfImageName, QStringLiteral("front"));
            gallery->pbImageNChange->click();
            EXPECT_EQ(rows(QStringLiteral("picturename = 'front'")), 1);
        }
        EXPECT_EQ(rows(), 4);

        addFile(writePicture(QStringLiteral("next.png"), corners()));
        ASSERT_EQ(gallery->lbImage->ListCount(), 5);
        EXPECT_EQ(gallery->lbImage->ListIndex(), 4);
    }
}

TEST_F(PictureGalleryTest, APictureWaitsUntilItsRecordIsSaved)
{
    make(Owner::Service);
    host->saved = false;
    host->id = 0;
    gallery->ImagePopLB();
    dialogs.expect(QStringLiteral("once the service record has been saved"));
    gallery->bbImageAdd->click();
    EXPECT_TRUE(files.titles.isEmpty());   // no file dialog before the record exists

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(writePicture(QStringLiteral("a.png"), corners()))});
    dialogs.expect(QStringLiteral("once the service record has been saved"));
    EXPECT_TRUE(drop(data));
    EXPECT_EQ(rows(), 0);

    // A component gallery with no component chosen asks for one.
    gallery.reset();
    make(Owner::Component);
    host->saved = false;
    host->id = 0;
    dialogs.expect(QStringLiteral("Please select a Row in the List Box and try again."));
    gallery->bbImageAdd->click();
    EXPECT_EQ(rows(), 0);
}

// A photo file as a camera writes it.
QByteArray jpegBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return bytes;
}

TEST_F(PictureGalleryTest, WhatIsNoPictureIsRefusedWithoutAHalfWrittenRow)
{
    make(Owner::Component);
    QByteArray hugeHeader = GlobalModule::PictureToString(corners(2, 2));
    // The header announces 60000 x 60000 pixels.
    const char side[4] = {0, 0, char(0xEA), 0x60};
    hugeHeader.replace(16, 4, QByteArray(side, 4));
    hugeHeader.replace(20, 4, QByteArray(side, 4));
    const quint32 crc = pngCrc(hugeHeader.mid(12, 17));
    const char crcBytes[4] = {char(crc >> 24), char(crc >> 16), char(crc >> 8), char(crc)};
    hugeHeader.replace(29, 4, QByteArray(crcBytes, 4));
    const QString cases[] = {
        writeBytes(QStringLiteral("fake.jpg"), "this is no picture"),
        writeBytes(QStringLiteral("empty.png"), QByteArray()),
        writeBytes(QStringLiteral("truncated.png"), GlobalModule::PictureToString(corners(50, 50)).left(60)),
        writeBytes(QStringLiteral("truncated.jpg"), jpegBytes(corners(50, 50)).chopped(40)),
        writeBytes(QStringLiteral("huge.png"), hugeHeader),
        tempPath(QStringLiteral("vanished.png")),
    };
    for (const QString& path : cases) {
        dialogs.expect(QStringLiteral("Picture not avaliable."));
        addFile(path);
    }
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(gallery->lbImage->ListCount(), 0);

    // A real but very large picture is kept, reduced to the screen.
    QImage big(5000, 400, QImage::Format_RGB32);
    big.fill(Qt::darkGreen);
    addFile(writePicture(QStringLiteral("panorama.png"), big));
    ASSERT_EQ(gallery->lbImage->ListCount(), 1);
    expectAbout(stored(rowId(0)).size(), storedSizeOf(big.size()));
}

TEST_F(PictureGalleryTest, TurnsChangeTheStoredPixelsAndKeepTheSelection)
{
    make(Owner::Component);
    threePictures();
    gallery->lbImage->SetListIndex(1);
    const qint64 id = rowId(1);
    const QString sizeBefore = gallery->lbImage->Cell(1, 2);

    gallery->bbRotateCW->click();
    QImage p = stored(id);
    ASSERT_EQ(p.size(), QSize(4, 6));
    EXPECT_EQ(at(p, 3, 0), 0xFF0000u);   // top left went to the top right
    EXPECT_EQ(at(p, 3, 5), 0x00FF00u);   // top right went to the bottom right
    EXPECT_EQ(rowPicture(1).size(), QSize(4, 6));
    EXPECT_EQ(gallery->lbImage->ListIndex(), 1);
    EXPECT_EQ(gallery->lbImage->Cell(1, 2), sizeBefore);

    gallery->bbRotateCCW->click();
    gallery->bbRotateCCW->click();
    p = stored(id);
    ASSERT_EQ(p.size(), QSize(4, 6));
    EXPECT_EQ(at(p, 0, 5), 0xFF0000u);   // a quarter turn back from the start: top left at the bottom left

    gallery->bbRotateCW->click();
    gallery->bbFlip->click();
    p = stored(id);
    ASSERT_EQ(p.size(), QSize(6, 4));
    EXPECT_EQ(at(p, 5, 3), 0xFF0000u);   // a half turn, not a mirror image
    EXPECT_EQ(at(p, 0, 3), 0x00FF00u);
    gallery->bbFlip->click();
    EXPECT_EQ(stored(id).convertToFormat(QImage::Format_RGB32), corners());
    // The page shows another component without refilling: a turn still keeps
    // the picture with the component it belongs to.
    host->id = 0;
    gallery->bbFlip->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT owner || ownerid FROM t_picture277 WHERE id = %1").arg(id)).toString(),
              "part5");
    host->id = 5;

    // Nothing selected: the row check; an empty component list: nothing at all.
    gallery->lbImage->SetListIndex(-1);
    dialogs.expect(QStringLiteral("Please select a Row"));
    gallery->bbRotateCW->click();
    host->id = 99;
    gallery->ImagePopLB();
    gallery->bbRotateCW->click();
    gallery->bbExpand->click();
    gallery->bbImageDel->click();
}

TEST_F(PictureGalleryTest, TheServiceRenameRowRenamesThePictureSelectedAtOK)
{
    make(Owner::Service);
    threePictures();
    gallery->lbImage->SetListIndex(0);
    gallery->bbRename->click();
    EXPECT_TRUE(gallery->RenameRowOpen());
    EXPECT_FALSE(host->recordButtons);
    EXPECT_EQ(gallery->tfImageName->text(), "one");
    EXPECT_FALSE(gallery->tfImageName->isHidden());

    // Choosing another picture leaves the row open with its text; OK names
    // the picture then selected.
    gallery->lbImage->SetListIndex(1);
    EXPECT_TRUE(gallery->RenameRowOpen());
    EXPECT_FALSE(host->recordButtons);
    EXPECT_EQ(gallery->tfImageName->text(), "one");
    gallery->tfImageName->setText(QStringLiteral("   "));
    dialogs.expect(QStringLiteral("Name cannot be blank"));
    gallery->pbImageNChange->click();
    EXPECT_TRUE(gallery->RenameRowOpen());
    gallery->tfImageName->setText(QStringLiteral("  alternator belt  "));
    testing_support::key(gallery->tfImageName, Qt::Key_Return);
    EXPECT_FALSE(gallery->RenameRowOpen());
    EXPECT_TRUE(host->recordButtons);
    EXPECT_EQ(gallery->lbImage->Cell(1, 1), "alternator belt");
    EXPECT_EQ(rows(QStringLiteral("picturename = 'alternator belt' AND id = %1").arg(rowId(1))), 1);
    EXPECT_EQ(rows(QStringLiteral("picturename = 'one'")), 1);

    // A refill (another record shown) closes an open row.
    gallery->bbRename->click();
    EXPECT_FALSE(host->recordButtons);
    host->id = 6;
    gallery->ImagePopLB();
    EXPECT_FALSE(gallery->RenameRowOpen());
    EXPECT_TRUE(host->recordButtons);
    EXPECT_EQ(gallery->lbImage->ListCount(), 0);

    // Cancel writes nothing.
    host->id = 5;
    gallery->ImagePopLB();
    gallery->lbImage->SetListIndex(2);
    gallery->bbRename->click();
    gallery->tfImageName->setText(QStringLiteral("never"));
    gallery->pbImageNCancel->click();
    EXPECT_TRUE(host->recordButtons);
    EXPECT_EQ(rows(QStringLiteral("picturename = 'never'")), 0);
}

// A service picture row whose id is 0 (an old file's) is renamed as any
// other; when no stored picture has its id, the update says so.
TEST_F(PictureGalleryTest, TheServiceRenameOfAnIdZeroRowWritesOrSaysSo)
{
    make(Owner::Service);
    exec("INSERT INTO t_picture277 (id, owner, ownerid, picturename, picturedata) VALUES (0, 'serv', 5, 'old', 'x')");
    gallery->ImagePopLB();
    ASSERT_EQ(gallery->lbImage->Cell(0, 0), QStringLiteral("0"));
    const struct {
        const char* storedBefore;   // SQL run before the rename
        const char* message;        // expected, or nullptr
        qint64 renamed;             // stored rows named "new" afterwards
    } cases[] = {
        {"SELECT 1", nullptr, 1},
        {"DELETE FROM t_picture277", "Error updating t_picture277 record=ServiceContainerControl.ImageUpdatePicRecord", 0},
    };
    for (const auto& c : cases) {
        exec(c.storedBefore);
        gallery->lbImage->SetListIndex(0);
        gallery->bbRename->click();
        ASSERT_TRUE(gallery->RenameRowOpen());
        gallery->tfImageName->setText(QStringLiteral("new"));
        if (c.message)
            dialogs.expect(QString::fromLatin1(c.message));
        gallery->pbImageNChange->click();
        dialogs.verifyAllShown();
        EXPECT_FALSE(gallery->RenameRowOpen());
        EXPECT_EQ(rows(QStringLiteral("picturename = 'new'")), c.renamed) << c.storedBefore;
        EXPECT_EQ(gallery->lbImage->Cell(0, 1), c.renamed ? QStringLiteral("new") : QStringLiteral("old"));
        exec("UPDATE t_picture277 SET picturename = 'old'");
        gallery->lbImage->SetCell(0, 1, QStringLiteral("old"));
    }
}

// Older files hold picture rows without picture text. Such a row takes a
// new name like any other, in both galleries that rename.
TEST_F(PictureGalleryTest, APictureRowWithoutPictureTextIsRenamed)
{
    const struct {
        Owner kind;
        const char* owner;
        const char* picture;   // SQL value of picturedata
    } cases[] = {
        {Owner::Service, "serv", "''"},
        {Owner::Service, "serv", "NULL"},
        {Owner::Enhancement, "enha", "''"},
        {Owner::Enhancement, "enha", "NULL"},
    };
    for (const auto& c : cases) {
        gallery.reset();
        host.reset();
        exec("DELETE FROM t_picture277");
        exec(QStringLiteral("INSERT INTO t_picture277 (owner, ownerid, picturename, picturedata) VALUES ('%1', 5, "
                            "'old', %2)")
                 .arg(QLatin1String(c.owner), QLatin1String(c.picture)));
        make(c.kind);
        ASSERT_EQ(gallery->lbImage->ListCount(), 1);
        gallery->lbImage->SetListIndex(0);
        gallery->bbRename->click();
        gallery->tfImageName->setText(QStringLiteral("new"));
        gallery->pbImageNChange->click();
        EXPECT_EQ(rows(QStringLiteral("picturename = 'new'")), 1) << c.owner << " " << c.picture;
        EXPECT_EQ(gallery->lbImage->Cell(0, 1), QStringLiteral("new")) << c.owner << " " << c.picture;
        EXPECT_TRUE(gallery->pbImageNChange->isHidden()) << c.owner << " " << c.picture;
    }
}

TEST_F(PictureGalleryTest, TheEnhancementEditorKeepsNameAndNote)
{
    make(Owner::Enhancement);
    threePictures();
    EXPECT_EQ(gallery->lbImage->ListIndex(), 0);
    EXPECT_EQ(gallery->tfImageName->text(), "one");
    EXPECT_TRUE(gallery->pbImageNChange->isHidden());

    gallery->ftcNote->setPlainText(QStringLiteral("fitted by the dealer"));
    EXPECT_FALSE(gallery->pbImageNChange->isHidden());
    gallery->pbImageNChange->click();
    EXPECT_TRUE(gallery->pbImageNChange->isHidden());
    // The note is kept as styled text, as every note of the program is.
    EXPECT_EQ(rows(QStringLiteral("note LIKE '{\\rtf%fitted by the dealer%' AND picturename = 'one'")), 1);

    // Cancel brings the stored values back; moving on drops an edit.
    gallery->tfImageName->setText(QStringLiteral("changed"));
    gallery->ftcNote->setPlainText(QStringLiteral("changed"));
    testing_support::key(gallery->ftcNote, Qt::Key_Escape);
    EXPECT_EQ(gallery->tfImageName->text(), "one");
    EXPECT_EQ(gallery->ftcNote->toPlainText(), "fitted by the dealer");
    gallery->lbImage->SetListIndex(1);
    EXPECT_EQ(gallery->ftcNote->toPlainText(), "");
    gallery->lbImage->SetListIndex(0);
    EXPECT_EQ(gallery->ftcNote->toPlainText(), "fitted by the dealer");

    // A turn keeps the note that is shown.
    gallery->bbFlip->click();
    EXPECT_EQ(rows(QStringLiteral("note LIKE '{\\rtf%fitted by the dealer%'")), 1);
}

// OK with no picture selected still refuses a blank name first; a name
// then goes nowhere and nothing is written.
TEST_F(PictureGalleryTest, OKWithNoPictureSelectedRefusesABlankNameFirst)
{
    for (const Owner kind : {Owner::Enhancement, Owner::Service}) {
        make(kind);
        threePictures();
        if (kind == Owner::Service)
            gallery->bbRename->click();
        gallery->lbImage->SetListIndex(-1);
        gallery->tfImageName->setText(QStringLiteral("   "));
        dialogs.expect(QStringLiteral("Name cannot be blank"));
        gallery->pbImageNChange->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(gallery->RenameRowOpen(), kind == Owner::Service);
        gallery->tfImageName->setText(QStringLiteral("nowhere"));
        gallery->pbImageNChange->click();
        EXPECT_FALSE(gallery->RenameRowOpen());
        EXPECT_EQ(rows(QStringLiteral("picturename = 'nowhere'")), 0);
        exec("DELETE FROM t_picture277");
        gallery.reset();
    }
}

// The rename row's Cancel answers Escape wherever on the page the keyboard
// is, not only in the name field.
TEST_F(PictureGalleryTest, EscapeAnywhereOnThePageCancelsTheOpenEdit)
{
    const struct {
        Owner kind;
        const char* what;
    } cases[] = {{Owner::Service, "service rename row"}, {Owner::Enhancement, "enhancement name and note"}};
    for (const auto& c : cases) {
        make(c.kind);
        threePictures();
        gallery->lbImage->SetListIndex(0);
        gallery->bbRename->click();
        gallery->tfImageName->setText(QStringLiteral("never"));
        ASSERT_FALSE(gallery->pbImageNCancel->isHidden()) << c.what;
        testing_support::key(gallery->lbImage, Qt::Key_Escape);
        EXPECT_TRUE(gallery->pbImageNCancel->isHidden()) << c.what;
        EXPECT_TRUE(host->recordButtons) << c.what;
        EXPECT_EQ(gallery->lbImage->Cell(0, 1), QStringLiteral("one")) << c.what;
        EXPECT_EQ(rows(QStringLiteral("picturename = 'never'")), 0) << c.what;
        gallery.reset();
        host.reset();
        exec("DELETE FROM t_picture277");
    }
}

// Tab goes along the rename row as it stands on screen: from the field
// before it (the note, the name field, or the last tool where the name field
// is out of sight) to Cancel, then to OK, which stands right of Cancel.
TEST_F(PictureGalleryTest, TabGoesAlongTheRenameRowCancelBeforeOK)
{
    for (const Owner kind : {Owner::Service, Owner::Enhancement, Owner::Component}) {
        SCOPED_TRACE(PictureRecords::OwnerWord(kind).toStdString());
        make(kind);
        threePictures();
        host->activateWindow();
        QApplication::setActiveWindow(host.get());
        gallery->lbImage->SetListIndex(0);
        if (kind == Owner::Service)
            gallery->bbRename->click();
        else
            gallery->tfImageName->setText(QStringLiteral("edited"));   // OK and Cancel show on an edit
        ASSERT_FALSE(gallery->pbImageNChange->isHidden());
        QWidget* before = kind == Owner::Enhancement ? static_cast<QWidget*>(gallery->ftcNote)
                          : kind == Owner::Service   ? static_cast<QWidget*>(gallery->tfImageName)
                                                     : static_cast<QWidget*>(gallery->bbPrint);
        gallery->pbImageNChange->setFocus(Qt::TabFocusReason);
        testing_support::key(gallery->pbImageNChange, Qt::Key_Backtab, {}, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), gallery->pbImageNCancel);
        testing_support::key(gallery->pbImageNCancel, Qt::Key_Backtab, {}, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), before);
        gallery->pbImageNCancel->setFocus(Qt::TabFocusReason);
        testing_support::key(gallery->pbImageNCancel, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), gallery->pbImageNChange);
        gallery.reset();
        host.reset();
        exec("DELETE FROM t_picture277");
    }
}

TEST_F(PictureGalleryTest, AStoredNoteTooLongToShowIsKeptThroughARenameAndATurn)
{
    struct Case {
        const char* what;
        QString rtf;
        bool whole;   // shown whole and editable
    };
    const Case cases[] = {
        {"a million paragraphs", QStringLiteral("{\\rtf1 ") + QStringLiteral("line\\par ").repeated(1000000) + QStringLiteral("}"),
         false},
        {"one line of 3 MB", QStringLiteral("{\\rtf1 ") + QString(3 * 1024 * 1024, QLatin1Char('x')) + QStringLiteral("}"), false},
        {"ordinary", QStringLiteral("{\\rtf1\\ansi Bought at the \\b rally\\b0 .}"), true},
    };
    make(Owner::Enhancement);
    threePictures();
    const qint64 id = gallery->lbImage->Cell(0, 0).toLongLong();
    int renames = 0;
    for (const Case& c : cases) {
        storeNote(id, c.rtf);
        gallery->lbImage->SetListIndex(1);
        QElapsedTimer t;
        t.start();
        gallery->lbImage->SetListIndex(0);
        EXPECT_LT(t.elapsed(), 10000) << c.what;
        EXPECT_EQ(gallery->ftcNote->isReadOnly(), !c.whole) << c.what;

        gallery->tfImageName->setText(QStringLiteral("renamed %1").arg(++renames));
        gallery->pbImageNChange->click();
        gallery->bbFlip->click();
        EXPECT_EQ(scalar(QStringLiteral("SELECT note FROM t_picture277 WHERE id = %1").arg(id)).toString(), c.rtf)
            << c.what;
        EXPECT_EQ(rows(QStringLiteral("picturename = 'renamed %1'").arg(renames)), 1) << c.what;
    }
}

// A picture's note is styled text: styles stored, typed or pasted are shown
// and stored again after an edit.
TEST_F(PictureGalleryTest, APicturesNoteKeepsItsStylesThroughAnEdit)
{
    struct Case {
        const char* what;
        QString stored;   // the note before, empty for none
        QString pasted;   // styled text put into the note, empty for none
    };
    const Case cases[] = {
        {"stored bold, then typed", QStringLiteral("{\\rtf1\\ansi Bought at the \\b rally\\b0 .}"), QString()},
        {"bold pasted into an empty note", QString(), QStringLiteral("<b>rally</b>")},
    };
    make(Owner::Enhancement);
    threePictures();
    const qint64 id = gallery->lbImage->Cell(0, 0).toLongLong();
    for (const Case& c : cases) {
        storeNote(id, c.stored);
        gallery->lbImage->SetListIndex(1);
        gallery->lbImage->SetListIndex(0);
        QTextCursor cursor(gallery->ftcNote->document());
        if (!c.pasted.isEmpty()) {
            auto* styled = new QMimeData;
            styled->setHtml(c.pasted);
            QApplication::clipboard()->setMimeData(styled);
            gallery->ftcNote->paste();
        }
        const int bold = int(gallery->ftcNote->toPlainText().indexOf(QStringLiteral("rally")));
        ASSERT_GE(bold, 0) << c.what;
        cursor.setPosition(bold + 1);
        EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold) << c.what;

        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral(" Spare"));
        gallery->pbImageNChange->click();
        const QString note = scalar(QStringLiteral("SELECT note FROM t_picture277 WHERE id = %1").arg(id)).toString();
        EXPECT_TRUE(note.contains(QStringLiteral("\\b"))) << c.what << " " << note.toStdString();
        EXPECT_TRUE(note.contains(QStringLiteral("Spare"))) << c.what;
    }
}

// A picture whose name and note cannot be read leaves the fields showing
// the picture selected before. A turn or an OK then keeps what the picture
// has stored for every field the user left alone.
TEST_F(PictureGalleryTest, AFailedReadKeepsThePicturesOwnNameAndNoteThroughAWrite)
{
    enum class Then { Flip, TypeNameOK, TypeNoteOK };
    const struct {
        const char* what;
        Then then;
        const char* name;   // stored after
        const char* note;   // a word of the note stored after
    } cases[] = {
        {"flip", Then::Flip, "two", "Bravo"},
        {"a new name, OK", Then::TypeNameOK, "renamed", "Bravo"},
        {"a new note, OK", Then::TypeNoteOK, "two", "typed"},
    };
    make(Owner::Enhancement);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM t_picture277"));
        threePictures();
        const qint64 one = rowId(0), two = rowId(1);
        storeNote(one, QStringLiteral("{\\rtf1\\ansi Alpha}"));
        storeNote(two, QStringLiteral("{\\rtf1\\ansi Bravo}"));
        gallery->lbImage->SetListIndex(2);
        gallery->lbImage->SetListIndex(0);
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT picturename, note FROM t_picture277");
            gallery->lbImage->SetListIndex(1);
            ASSERT_EQ(fault.fired(), 1);
        }
        ASSERT_EQ(gallery->ftcNote->toPlainText(), QStringLiteral("Alpha"));
        switch (c.then) {
        case Then::Flip:
            gallery->bbFlip->click();
            break;
        case Then::TypeNameOK:
            gallery->tfImageName->setText(QStringLiteral("renamed"));
            gallery->pbImageNChange->click();
            break;
        case Then::TypeNoteOK:
            gallery->ftcNote->setPlainText(QStringLiteral("typed"));
            gallery->pbImageNChange->click();
            break;
        }
        const QString where = QStringLiteral(" FROM t_picture277 WHERE id = %1").arg(two);
        EXPECT_EQ(scalar(QStringLiteral("SELECT picturename") + where).toString(), QLatin1String(c.name));
        const QString note = scalar(QStringLiteral("SELECT note") + where).toString();
        EXPECT_TRUE(note.contains(QLatin1String(c.note))) << note.toStdString();
        EXPECT_FALSE(note.contains(QStringLiteral("Alpha"))) << note.toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT picturename FROM t_picture277 WHERE id = %1").arg(one)).toString(),
                  QStringLiteral("one"));
    }
}

// Picture ids are reused: a listed picture that went with its record may
// since have given its id to another record's picture. Choosing its row
// shows none of that picture's name or note, and an OK then writes nothing.
TEST_F(PictureGalleryTest, AListedPicturesIdTakenByAnotherRecordShowsNotItsNameOrNote)
{
    make(Owner::Enhancement);
    threePictures();
    const qint64 two = rowId(1);
    storeNote(rowId(0), QStringLiteral("{\\rtf1\\ansi Alpha}"));
    gallery->lbImage->SetListIndex(2);
    gallery->lbImage->SetListIndex(0);
    exec(QStringLiteral("UPDATE t_picture277 SET owner = 'part', ownerid = %1, picturename = 'theirs', "
                        "note = '{\\rtf1\\ansi Theirs}' WHERE id = %2")
             .arg(host->id + 1)
             .arg(two));
    gallery->lbImage->SetListIndex(1);
    EXPECT_NE(gallery->tfImageName->text(), QStringLiteral("theirs"));
    EXPECT_FALSE(gallery->ftcNote->toPlainText().contains(QStringLiteral("Theirs")));
    gallery->pbImageNChange->click();
    EXPECT_EQ(rows(QStringLiteral("picturename = 'theirs' AND note LIKE '%Theirs%' AND owner = 'part'")), 1);
}

TEST_F(PictureGalleryTest, RemovingAsksAndThenDeletesTheSelectedPicture)
{
    make(Owner::Service);
    threePictures();
    const qint64 third = rowId(2);
    gallery->lbImage->SetListIndex(1);
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), platform::Button::Cancel);
    gallery->bbImageDel->click();
    EXPECT_EQ(rows(), 3);

    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    gallery->bbImageDel->click();
    EXPECT_EQ(rows(), 2);
    ASSERT_EQ(gallery->lbImage->ListCount(), 2);
    EXPECT_EQ(rowId(gallery->lbImage->ListIndex()), third);   // the next one moved up and is selected

    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    gallery->bbImageDel->click();
    EXPECT_EQ(gallery->lbImage->ListIndex(), 0);   // the last row went: the new last one is selected

    // The component gallery refills after a removal.
    gallery.reset();
    make(Owner::Component);
    threePictures();
    gallery->lbImage->SetListIndex(2);
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    gallery->bbImageDel->click();
    EXPECT_EQ(gallery->lbImage->ListCount(), 2);
    EXPECT_EQ(gallery->lbImage->ListIndex(), 0);
    EXPECT_EQ(rows(QStringLiteral("owner = 'part'")), 2);
}

TEST_F(PictureGalleryTest, ExportWritesAPngFileWhateverItsName)
{
    make(Owner::Enhancement);
    threePictures();
    gallery->lbImage->SetListIndex(1);
    const QString target = tempPath(QStringLiteral("out.jpg"));
    files.answers.push_back(target);
    gallery->bbExport->click();
    ASSERT_EQ(files.titles.size(), 1);
    EXPECT_EQ(files.titles[0], " Image Save");   // the pane has no title of its own
    EXPECT_TRUE(files.starts[0].endsWith(QStringLiteral("/two")));
    EXPECT_EQ(files.extras[0].prompt, "Save Image");
    QFile out(target);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    EXPECT_TRUE(bytes.startsWith("\x89PNG"));
    EXPECT_EQ(GlobalModule::StringToPicture(bytes).convertToFormat(QImage::Format_RGB32), corners());
    EXPECT_EQ(gallery->lbImage->ListIndex(), 1);

    files.answers.push_back(QString());
    gallery->bbExport->click();   // cancelled: nothing else happens

    // A folder that cannot be written is reported.
    files.answers.push_back(tempPath(QStringLiteral("no/such/folder/x.png")));
    dialogs.expect(QStringLiteral("The picture could not be saved"));
    gallery->bbExport->click();
}

TEST_F(PictureGalleryTest, PrintAndEnlargeShowTheSelectedPicture)
{
    make(Owner::Component);
    threePictures();
    gallery->lbImage->SetListIndex(2);
    gallery->bbPrint->click();
    EXPECT_EQ(printer.pageSetups, 1);
    EXPECT_EQ(printer.pageCount, 1);
    EXPECT_EQ(gallery->lbImage->ListIndex(), 2);
    printer.cancelPageSetup = true;
    gallery->bbPrint->click();
    EXPECT_EQ(printer.titles.size(), 1);   // nothing more printed

    const auto viewers = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<WinPict*>(w) && w->isVisible() && w != WinPict::instance())
                ++n;
        return n;
    };
    gallery->bbExpand->click();
    gallery->bbExpand->click();
    EXPECT_EQ(viewers(), 2);

    // A row without picture text prints and shows nothing and says nothing;
    // an unreadable one is reported.
    printer.cancelPageSetup = false;
    exec("UPDATE t_picture277 SET picturedata = '' WHERE picturename = 'one'");
    exec("UPDATE t_picture277 SET picturedata = 'junk' WHERE picturename = 'two'");
    gallery->ImagePopLB();
    gallery->lbImage->SetListIndex(0);
    gallery->bbPrint->click();
    gallery->bbExpand->click();
    gallery->lbImage->SetListIndex(1);
    dialogs.expect(QStringLiteral("Picture not avaliable."));
    dialogs.expect(QStringLiteral("Picture not avaliable."));
    gallery->bbPrint->click();
    gallery->bbExpand->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(printer.pageSetups, 2);
    EXPECT_EQ(viewers(), 2);
}

TEST_F(PictureGalleryTest, TheServicePictureMenuOffersItsItemsAndChecksTheRow)
{
    make(Owner::Service);
    QMenu menu;
    gallery->iwServImage_ConstructContextualMenu(menu);
    QStringList items;
    for (QAction* a : menu.actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items, (QStringList{"Show Big Picture", "Export Image", "Remove Image", "Rename", "-",
                                  "Rotate 90\u00BA clockwise", "Rotate 90\u00BA counter clockwise",
                                  "Rotate 180\u00BA clockwise"}));
    dialogs.expect(QStringLiteral("Please select a Row"));
    gallery->iwServImage_ContextualMenuAction(QStringLiteral("Rotate 90\u00BA clockwise"));

    threePictures();
    gallery->lbImage->SetListIndex(0);
    const qint64 id = rowId(0);
    gallery->iwServImage_ContextualMenuAction(QStringLiteral("Rotate 180\u00BA clockwise"));
    EXPECT_EQ(at(stored(id), 5, 3), 0xFF0000u);
    EXPECT_EQ(gallery->laImageRow->text(), "0");
    gallery->lbImage->SetListIndex(-1);
    EXPECT_EQ(gallery->laImageRow->text(), "-1");
}

TEST_F(PictureGalleryTest, TheComponentGalleryOffersNoRenamingAndListsItsColumns)
{
    make(Owner::Component);
    EXPECT_TRUE(gallery->bbRename->isHidden());
    EXPECT_TRUE(gallery->tfImageName->isHidden());
    EXPECT_EQ(gallery->lbImage->ColumnWidths(), "15%,*,20%");
    EXPECT_EQ(gallery->lbImage->Heading(1), "Image Name");
    EXPECT_EQ(gallery->lbImage->ColumnAlignment(0), platform::ListBox::Alignment::Right);
    EXPECT_FALSE(gallery->lbImage->acceptDrops());

    // Pictures of another kind with the same owner id are not listed.
    PictureRecords::AddPicRecord(Owner::Service, 5, QStringLiteral("svc"), GlobalModule::PictureToString(corners()));
    gallery->ImagePopLB();
    EXPECT_EQ(gallery->lbImage->ListCount(), 0);
}

// The service list is laid out sorted by ID, the others by nothing: a first
// click on the "ID" heading turns the service list's order and keeps the
// others'.
TEST_F(PictureGalleryTest, AFirstClickOnTheIDHeadingSortsByTheLaidOutColumn)
{
    const struct {
        Owner kind;
        QStringList names;
    } cases[] = {{Owner::Service, {"three", "two", "one"}}, {Owner::Component, {"one", "two", "three"}},
                 {Owner::Enhancement, {"one", "two", "three"}}};
    for (const auto& c : cases) {
        make(c.kind);
        threePictures();
        QHeaderView* heading = gallery->lbImage->header();
        testing_support::click(heading->viewport(), QPoint(heading->sectionViewportPosition(0) + 5, heading->height() / 2));
        QStringList names;
        for (int row = 0; row < gallery->lbImage->ListCount(); ++row)
            names << gallery->lbImage->Cell(row, 1);
        EXPECT_EQ(names, c.names) << int(c.kind);
        gallery.reset();
        host.reset();
        exec("DELETE FROM t_picture277");
    }
}

// A refill lists the pictures in the order they were added, and the heading
// shows that order: the service list its laid-out ID arrow, the others none,
// whichever heading the user sorted by before.
TEST_F(PictureGalleryTest, ARefillMarksTheOrderItListsIn)
{
    const struct {
        Owner kind;
        int heading;   // clicked before the refill
        int marked;    // marked after it
    } cases[] = {{Owner::Service, 1, 0}, {Owner::Service, 0, 0}, {Owner::Component, 1, -1}, {Owner::Enhancement, 1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " heading " << c.heading);
        make(c.kind);
        threePictures();
        const auto names = [this] {
            QStringList out;
            for (int row = 0; row < gallery->lbImage->ListCount(); ++row)
                out << gallery->lbImage->Cell(row, 1);
            return out;
        };
        const QStringList added{"one", "two", "three"};
        gallery->lbImage->header()->sectionClicked(c.heading);
        ASSERT_NE(names(), added);
        gallery->ImagePopLB();
        EXPECT_EQ(names(), added);
        EXPECT_EQ(gallery->lbImage->SortedColumn(), c.marked);
        if (c.marked >= 0) {
            EXPECT_EQ(gallery->lbImage->ColumnSortDirection(c.marked), platform::ListBox::Ascending);
        }
        gallery.reset();
        host.reset();
        exec("DELETE FROM t_picture277");
    }
}

// The button row's text: 10 px on the component and enhancement panes, 18 px
// on the service tab and on every print button; "+" and "-" bold; the
// service row label 10 px.
TEST_F(PictureGalleryTest, TheButtonRowsTextSizes)
{
    const struct {
        Owner kind;
        int buttons;
        int nameField;   // 0: the default
    } cases[] = {{Owner::Component, 10, 12}, {Owner::Enhancement, 10, 12}, {Owner::Service, 18, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(PictureRecords::OwnerWord(c.kind).toStdString());
        gallery.reset();
        make(c.kind);
        EXPECT_EQ(gallery->bbImageAdd->font().pixelSize(), c.buttons);
        EXPECT_TRUE(gallery->bbImageDel->font().bold());
        EXPECT_EQ(gallery->bbFlip->font().pixelSize(), c.buttons);
        EXPECT_FALSE(gallery->bbFlip->font().bold());
        EXPECT_EQ(gallery->bbPrint->font().pixelSize(), 18);
        if (c.nameField > 0) {
            EXPECT_EQ(gallery->tfImageName->font().pixelSize(), c.nameField);
        } else {
            EXPECT_EQ(gallery->laImageRow->font().pixelSize(), 10);
        }
    }
}

} // namespace
