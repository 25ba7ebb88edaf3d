/*
 * Lists the pictures stored for a component and shows the selected one beside the list.
 * PartImagePopLB reads only ids, names and sizes; a change of selection then calls showSelected,
 * which uses the id in the row's first column to fetch and decode that one picture. Both go
 * through the shared Data::MainDB and leave the view blank when there is none.
 */
#include "pages/components/ImageContainerControl.h"

#include "data/Data.h"
#include "data/PictureText.h"
#include "platform/Database.h"
#include "platform/Seams.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ListBox.h"

#include <QLabel>
#include <QPixmap>

namespace {

const QSize kDesignSize(738, 489);

} // namespace

ImageContainerControl::ImageContainerControl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ImageContainer"));
    resize(kDesignSize);
    auto* anchors = new platform::Anchors(this, kDesignSize);
    lbImagePart = new platform::ListBox(this);
    lbImagePart->setObjectName(QStringLiteral("lbImagePart"));
    lbImagePart->setAccessibleName(QStringLiteral("Images"));
    lbImagePart->SetColumnCount(3);
    lbImagePart->SetHasHeading(true);
    lbImagePart->SetHeading(0, QStringLiteral("ID"));
    lbImagePart->SetHeading(1, QStringLiteral("Images - Name"));
    lbImagePart->SetHeading(2, QStringLiteral("Size"));
    lbImagePart->SetColumnWidths(QStringLiteral("0*,*,60"));
    anchors->Place(lbImagePart, 20, 20, 240, 449, platform::LockLeft | platform::LockTop | platform::LockBottom);
    PictureView = new QLabel(this);
    PictureView->setObjectName(QStringLiteral("PictureView"));
    PictureView->setAlignment(Qt::AlignCenter);
    PictureView->setFrameShape(QFrame::StyledPanel);
    // The view starts 12 to the right of the list's end (20 + 240 = 260) and is locked on both
    // sides, so it takes the extra width while the list keeps its own.
    anchors->Place(PictureView, 272, 20, 446, 449,
                   platform::LockLeft | platform::LockTop | platform::LockRight | platform::LockBottom);
    // Connected before any row exists, so the selection made at the end of a fill is handled like
    // a user's click.
    connect(lbImagePart, &platform::ListBox::change, this, &ImageContainerControl::showSelected);
}

void ImageContainerControl::PartImagePopLB(qint64 componentId)
{
    // Cleared before the checks, so an id of 0 or a failed read leaves no pictures of the previous
    // component behind.
    lbImagePart->DeleteAllRows();
    PictureView->clear();
    if (componentId <= 0 || !Data::MainDB)
        return;
    platform::Database& db = *Data::MainDB;
    // Names and sizes only; a picture is read when it is shown.
    auto st = db.prepare(QStringLiteral("SELECT id, picturename, length(picturedata) FROM t_picture277"
                                        " WHERE owner = ? AND ownerid = ? ORDER BY id"));
    // Declared outside the block so that the rows outlive it; a statement that could not be
    // prepared is caught by the check below.
    platform::RecordSet rs;
    if (st) {
        st->bindText(0, QStringLiteral("part"));
        st->bindInt64(1, componentId);
        rs = st->select();
    }
    // Tells a failed read, which is logged, from a component without pictures, which simply leaves
    // the list empty.
    if (!st || db.error()) {
        platform::systemLog().warning(QStringLiteral("ImageContainerControl.PartImagePopLB ") + db.errorMessage());
        return;
    }
    for (; !rs.eof(); rs.moveNext()) {
        // Whole kilobytes, rounded down: 2047 bytes show as "1k" and 500 as "0k".
        lbImagePart->AddRow({rs.column(0).toString(), rs.column(1).toString(),
                             QString::number(rs.column(2).toInt64() / 1024) + QStringLiteral("k")});
    }
    if (lbImagePart->ListCount() > 0)
        lbImagePart->SetListIndex(0);
}

void ImageContainerControl::showSelected()
{
    // Blanked first, so each early return below shows nothing instead of the picture chosen
    // before.
    PictureView->clear();
    const int row = lbImagePart->ListIndex();
    if (row < 0 || !Data::MainDB)
        return;
    auto st = Data::MainDB->prepare(QStringLiteral("SELECT picturedata FROM t_picture277 WHERE id = ?"));
    if (!st)
        return;
    // The id was stored in the cell as text and is turned back into a number for the query.
    st->bindInt64(0, lbImagePart->Cell(row, 0).toLongLong());
    platform::RecordSet rs = st->select();
    if (rs.eof())
        return;
    const QImage picture = GlobalModule::StringToPicture(rs.column(0).toBytes());
    // Data that does not decode leaves the view blank. Otherwise the picture is fitted whole into
    // the view: 892 x 400 in a view of 446 x 449 becomes 446 x 200.
    if (!picture.isNull())
        PictureView->setPixmap(QPixmap::fromImage(picture).scaled(PictureView->size(), Qt::KeepAspectRatio,
                                                                  Qt::SmoothTransformation));
}
