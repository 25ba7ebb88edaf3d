/*
 * Builds a fixed-size dialog that enters a new fuse or edits a stored one, depending on whether
 * FuseID is -1. The constructor lays out the controls and fills the vehicle list; the fuse itself
 * is read at the first show, so FuseID has to be set between the two. Stored values that the
 * controls can't show exactly are remembered beside them, and each is dropped once the user picks
 * or types something else. Update gathers the controls and the remembered values, writes the
 * record, calls onSaved and closes; a failed write leaves the window open.
 */
#include "pages/fuses/FuseEditWindow.h"

#include "data/Data.h"
#include "data/VehicleRecords.h"
#include "pages/fuses/AmpsSwatch.h"
#include "pages/fuses/FuseRecords.h"
#include "platform/Database.h"
#include "platform/Seams.h"
#include "platform/widgets/NoLengthLimit.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/UpDownArrows.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace {

const QSize kWindowSize(524, 335);
// The group box's corner: the controls inside it are given in window points.
const QPoint kGroupAt(20, 20);

// Turns window points into the group box's own coordinates, since a child widget is placed
// relative to its parent. The vehicle menu at (209, 40) lands at (189, 20) inside a group that
// starts at (20, 20).
QRect inGroup(int left, int top, int width, int height)
{
    return QRect(QPoint(left, top) - kGroupAt, QSize(width, height));
}

// The buddy ties the label to its control, and the control also takes the label's text without the
// colon as its accessible name, so "Vehicle:" names the menu "Vehicle". The label is returned so
// that the caller can set its object name.
QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent, QRect frame)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(buddy);
    label->setGeometry(frame);
    buddy->setAccessibleName(QString(text).remove(QLatin1Char(':')));
    return label;
}

} // namespace

FuseEditWindow::FuseEditWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FuseEditWindow"));
    setWindowTitle(QStringLiteral("New Fuse"));
    // The window is deleted once it closes, so nobody may use a plain pointer to it after accept
    // or reject.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(QRect(kGroupAt, QSize(484, 263)));

    VehiclePopupMenu = new platform::PopupMenu(group);
    VehiclePopupMenu->setObjectName(QStringLiteral("VehiclePopupMenu"));
    VehiclePopupMenu->setGeometry(inGroup(209, 40, 163, 20));
    caption(QStringLiteral("Vehicle:"), VehiclePopupMenu, group, inGroup(134, 40, 72, 20))
        ->setObjectName(QStringLiteral("SpareLabel1"));
    BladeRadioButton = new QRadioButton(QStringLiteral("Blade"), group);
    BladeRadioButton->setObjectName(QStringLiteral("BladeRadioButton"));
    // Radio buttons under one parent exclude each other, so checking one clears the other. A new
    // fuse starts as Blade.
    BladeRadioButton->setChecked(true);
    BladeRadioButton->setGeometry(inGroup(209, 72, 100, 20));
    GlassRadioButton = new QRadioButton(QStringLiteral("Glass"), group);
    GlassRadioButton->setObjectName(QStringLiteral("GlassRadioButton"));
    GlassRadioButton->setGeometry(inGroup(209, 92, 100, 20));
    auto* typeLabel = new QLabel(QStringLiteral("Type:"), group);
    typeLabel->setObjectName(QStringLiteral("TypeLabel"));
    typeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    typeLabel->setBuddy(BladeRadioButton);
    typeLabel->setGeometry(inGroup(87, 72, 119, 20));
    SizePopupMenu = new platform::PopupMenu(group);
    SizePopupMenu->setObjectName(QStringLiteral("SizePopupMenu"));
    for (const QString& size : FuseRecords::FuseSizes())
        SizePopupMenu->AddRow(size);
    SizePopupMenu->SetListIndex(0);
    SizePopupMenu->setGeometry(inGroup(209, 124, 163, 20));
    caption(QStringLiteral("Size:"), SizePopupMenu, group, inGroup(87, 124, 119, 20))
        ->setObjectName(QStringLiteral("SizeLabel"));
    AmpsPopupMenu = new platform::PopupMenu(group);
    AmpsPopupMenu->setObjectName(QStringLiteral("AmpsPopupMenu"));
    // The rows keep the order of FuseAmps(), because RefreshAll uses a position in that list
    // directly as a row number.
    for (const QString& amps : FuseRecords::FuseAmps())
        AmpsPopupMenu->AddRow(amps);
    AmpsPopupMenu->setGeometry(inGroup(209, 156, 72, 20));
    caption(QStringLiteral("Amps:"), AmpsPopupMenu, group, inGroup(134, 156, 72, 20))
        ->setObjectName(QStringLiteral("AmpsLabel"));
    AmpsCanvas = new AmpsSwatch(group);
    AmpsCanvas->setObjectName(QStringLiteral("AmpsCanvas"));
    AmpsCanvas->setGeometry(inGroup(286, 156, 20, 20));

    auto* separator = new QFrame(group);
    separator->setObjectName(QStringLiteral("Separator1"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(inGroup(40, 188, 444, 4));

    InstalledField = platform::NoLengthLimit(new QLineEdit(group));
    InstalledField->setObjectName(QStringLiteral("InstalledField"));
    // Four digits at most, as the count is typed.
    InstalledField->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), InstalledField));
    InstalledField->setGeometry(inGroup(209, 205, 50, 22));
    caption(QStringLiteral("Installed:"), InstalledField, group, inGroup(134, 205, 72, 20))
        ->setObjectName(QStringLiteral("InstalledLabel"));
    InstalledArrows = new platform::UpDownArrows(group);
    InstalledArrows->setObjectName(QStringLiteral("InstalledArrows"));
    InstalledArrows->setGeometry(inGroup(263, 204, 13, 23));
    SpareField = platform::NoLengthLimit(new QLineEdit(QStringLiteral("0"), group));
    SpareField->setObjectName(QStringLiteral("SpareField"));
    SpareField->setGeometry(inGroup(209, 238, 50, 22));
    caption(QStringLiteral("Spare:"), SpareField, group, inGroup(134, 239, 72, 20))
        ->setObjectName(QStringLiteral("SpareLabel"));
    SpareArrows = new platform::UpDownArrows(group);
    SpareArrows->setObjectName(QStringLiteral("SpareArrows"));
    SpareArrows->setGeometry(inGroup(263, 238, 13, 23));
    InstalledArrows->UpButton()->setAccessibleName(QStringLiteral("Installed up"));
    InstalledArrows->DownButton()->setAccessibleName(QStringLiteral("Installed down"));
    SpareArrows->UpButton()->setAccessibleName(QStringLiteral("Spare up"));
    SpareArrows->DownButton()->setAccessibleName(QStringLiteral("Spare down"));

    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // A push button in a dialog is auto-default unless told otherwise, and Enter would then press
    // Cancel while it has the focus.
    CancelButton->setAutoDefault(false);
    CancelButton->setGeometry(332, 295, 80, 20);
    UpdateButton = new QPushButton(QStringLiteral("Update"), this);
    UpdateButton->setObjectName(QStringLiteral("UpdateButton"));
    UpdateButton->setDefault(true);
    UpdateButton->setGeometry(424, 295, 80, 20);

    // Each call continues from the control where the previous one ended, so the order of the calls
    // matters. The vehicle menu comes after Spare although it stands at the top.
    setTabOrder(BladeRadioButton, GlassRadioButton);
    setTabOrder(GlassRadioButton, SizePopupMenu);
    setTabOrder(SizePopupMenu, AmpsPopupMenu);
    setTabOrder(AmpsPopupMenu, InstalledField);
    setTabOrder(InstalledField, SpareField);
    setTabOrder(SpareField, VehiclePopupMenu);
    setTabOrder(VehiclePopupMenu, CancelButton);
    setTabOrder(CancelButton, UpdateButton);

    connect(AmpsPopupMenu, &platform::PopupMenu::change, this, &FuseEditWindow::AmpsPopupMenu_Change);
    connect(InstalledArrows, &platform::UpDownArrows::up, this, [this] { step(InstalledField, 1); });
    connect(InstalledArrows, &platform::UpDownArrows::down, this, [this] { step(InstalledField, -1); });
    connect(SpareArrows, &platform::UpDownArrows::up, this, [this] { step(SpareField, 1); });
    connect(SpareArrows, &platform::UpDownArrows::down, this, [this] { step(SpareField, -1); });
    // clicked and activated come from the user's own choice, not from setChecked or a row selected
    // in code. RefreshAll can therefore set the controls without losing the kept values, while
    // picking even the row already shown drops the kept one.
    for (QRadioButton* type : {BladeRadioButton, GlassRadioButton})
        connect(type, &QRadioButton::clicked, this, [this] { m_keptType.reset(); });
    connect(SizePopupMenu, &QComboBox::activated, this, [this] { m_keptSize.reset(); });
    connect(AmpsPopupMenu, &QComboBox::activated, this, [this] { m_keptAmps.reset(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(UpdateButton, &QPushButton::clicked, this, &FuseEditWindow::UpdateButton_Action);

    // Selected only after the change handler is connected, so that a change raised here reaches
    // the swatch.
    AmpsPopupMenu->SetListIndex(0);
    fillVehicles();
    setFixedSize(kWindowSize);
}

// Leaves the menu empty when no database is open; UpdateButton_Action then refuses to insert a
// fuse.
void FuseEditWindow::fillVehicles()
{
    if (!Data::MainDB)
        return;
    // A read that fails part way still offers the vehicles read before it.
    bool failed = false;
    const std::vector<VehicleRecords::StoredVehicle> vehicles = VehicleRecords::StoredVehiclesAsRead(failed);
    if (failed)
        platform::dialogs().msgBox(QStringLiteral("Error: ") + Data::MainDB->errorMessage());
    // The vehicle's id travels as the row's tag, which is how a row is later matched to a stored
    // fuse and how a new fuse gets its vehicle.
    for (const VehicleRecords::StoredVehicle& v : vehicles)
        VehiclePopupMenu->AddRow(v.name, v.id);
    if (VehiclePopupMenu->ListCount() > 0)
        VehiclePopupMenu->SetListIndex(0);
}

// A window can be shown more than once, for example after being minimized. Loading only the first
// time keeps a later show from overwriting what the user has entered.
void FuseEditWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_opened) {
        m_opened = true;
        RefreshAll();
    }
}

void FuseEditWindow::RefreshAll()
{
    // A new fuse keeps the choices made in the constructor, and only the button's text changes.
    if (FuseID == -1) {
        UpdateButton->setText(QStringLiteral("Save"));
        return;
    }
    // A stored fuse stays on its vehicle.
    VehiclePopupMenu->setEnabled(false);
    bool failed = false;
    const std::optional<FuseRecords::StoredFuse> stored = FuseRecords::FuseLoad(FuseID, &failed);
    // A fuse that could not be read is not updated: the window shows none of
    // its values, and Update wrote the window's first choices over them.
    UpdateButton->setEnabled(!failed);
    if (!stored)
        return;
    // Held until the save, where FuseUpdate gets it back along with the new values.
    m_created = stored->created;
    // This only selects the row to display: FuseUpdate is not given a vehicle, so a fuse whose
    // vehicle isn't listed is not moved by saving.
    for (int row = 0; row < VehiclePopupMenu->ListCount(); ++row) {
        if (VehiclePopupMenu->RowTag(row).toLongLong() == stored->vehicleId) {
            VehiclePopupMenu->SetListIndex(row);
            break;
        }
    }
    const FuseRecords::FuseValues& v = stored->values;
    // Any type other than Blade, in whatever letter case, shows as Glass.
    const bool blade = v.type.compare(QLatin1String("Blade"), Qt::CaseInsensitive) == 0;
    if (blade)
        BladeRadioButton->setChecked(true);
    else
        GlassRadioButton->setChecked(true);
    // Stored values are matched to the choices whatever their letter case;
    // one the user leaves alone is saved as stored.
    m_keptType.reset();
    // Only the two exact spellings need no keeping. A stored "blade" checks Blade but is kept, so
    // saving without a click on either button writes "blade" again.
    if (v.type != QLatin1String("Blade") && v.type != QLatin1String("Glass"))
        m_keptType = v.type;
    // Kept first and released only on an exact match. A size that differs in letter case selects
    // its row and stays kept; one that matches no row leaves the menu as it was and stays kept
    // too.
    m_keptSize = v.size;
    for (int row = 0; row < SizePopupMenu->ListCount(); ++row) {
        if (SizePopupMenu->RowText(row).compare(v.size, Qt::CaseInsensitive) == 0) {
            SizePopupMenu->SetListIndex(row);
            if (SizePopupMenu->RowText(row) == v.size)
                m_keptSize.reset();
            break;
        }
    }
    // Compared as text, in the form AmpsText gives the number. With no match indexOf returns -1,
    // the menu keeps its earlier row, and the stored figure is kept for the save.
    const int amps = FuseRecords::FuseAmps().indexOf(FuseRecords::AmpsText(v.amps));
    m_keptAmps.reset();
    if (amps >= 0)
        AmpsPopupMenu->SetListIndex(amps);
    else
        m_keptAmps = stored->storedAmps;
    // A count stored as none, as no figure or with decimals shows as a whole
    // number; left alone it is saved as stored.
    m_shown.Show(InstalledField, QString::number(v.installed), stored->storedInstalled);
    m_shown.Show(SpareField, QString::number(v.spare), stored->storedSpare);
}

void FuseEditWindow::AmpsPopupMenu_Change()
{
    AmpsCanvas->SetAmps(AmpsPopupMenu->Text());
}

// setText is not checked by the field's validator, so the limits of a stepped count are those
// SteppedCount applies.
void FuseEditWindow::step(QLineEdit* field, int by)
{
    field->setText(FuseRecords::SteppedCount(field->text(), by));
}

// Inserts when FuseID is -1 and updates otherwise. Every early return leaves the window open with
// the user's entries still in it.
void FuseEditWindow::UpdateButton_Action()
{
    FuseRecords::FuseValues v;
    // A kept value wins over the control, which may show only the nearest choice.
    v.type = m_keptType.value_or(BladeRadioButton->isChecked() ? QStringLiteral("Blade") : QStringLiteral("Glass"));
    v.size = m_keptSize.value_or(SizePopupMenu->Text());
    v.amps = AmpsPopupMenu->Text().toDouble();
    v.installed = FuseRecords::ReadCount(InstalledField->text());
    v.spare = FuseRecords::ReadCount(SpareField->text());
    // Amps and the two counts go in twice: v holds what the controls show, and kept holds the
    // stored figures the user left alone. Only the update receives kept, as a new fuse has nothing
    // stored.
    const FuseRecords::KeptFigures kept{m_keptAmps, m_shown.Untouched(InstalledField), m_shown.Untouched(SpareField)};
    std::optional<qint64> added;
    if (FuseID == -1) {
        if (VehiclePopupMenu->ListIndex() < 0) {
            platform::dialogs().msgBox(QStringLiteral("Sorry! Must have at least 1 Vehicle Record."));
            return;
        }
        added = FuseRecords::FuseInsert(VehiclePopupMenu->RowTag(VehiclePopupMenu->ListIndex()).toLongLong(), v);
        if (!added)
            return;
    } else if (!FuseRecords::FuseUpdate(FuseID, v, kept, m_created)) {
        return;
    }
    // added holds the result of the insert and is empty after an update, which lets the receiver
    // tell the two apart. The call comes before accept, while the window is still open.
    if (onSaved)
        onSaved(added);
    accept();
}
