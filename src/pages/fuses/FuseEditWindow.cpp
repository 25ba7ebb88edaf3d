#include "pages/fuses/FuseEditWindow.h"

#include "data/Data.h"
#include "data/VehicleRecords.h"
#include "pages/VehicleFilter.h"
#include "pages/fuses/AmpsSwatch.h"
#include "pages/fuses/FuseRecords.h"
#include "platform/Database.h"
#include "platform/Seams.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/UpDownArrows.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(buddy);
    buddy->setAccessibleName(QString(text).remove(QLatin1Char(':')));
    return label;
}

// A count field with its arrows beside it.
QWidget* countRow(QLineEdit* field, platform::UpDownArrows* arrows, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    field->setFixedWidth(60);
    field->setAlignment(Qt::AlignRight);
    arrows->setFixedSize(16, 26);
    h->addWidget(field);
    h->addWidget(arrows);
    h->addStretch(1);
    return row;
}

} // namespace

FuseEditWindow::FuseEditWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FuseEditWindow"));
    setWindowTitle(QStringLiteral("New Fuse"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox1"));

    VehiclePopupMenu = new platform::PopupMenu(group);
    VehiclePopupMenu->setObjectName(QStringLiteral("VehiclePopupMenu"));
    BladeRadioButton = new QRadioButton(QStringLiteral("Blade"), group);
    BladeRadioButton->setObjectName(QStringLiteral("BladeRadioButton"));
    BladeRadioButton->setChecked(true);
    GlassRadioButton = new QRadioButton(QStringLiteral("Glass"), group);
    GlassRadioButton->setObjectName(QStringLiteral("GlassRadioButton"));
    SizePopupMenu = new platform::PopupMenu(group);
    SizePopupMenu->setObjectName(QStringLiteral("SizePopupMenu"));
    for (const QString& size : FuseRecords::FuseSizes())
        SizePopupMenu->AddRow(size);
    SizePopupMenu->SetListIndex(0);
    AmpsPopupMenu = new platform::PopupMenu(group);
    AmpsPopupMenu->setObjectName(QStringLiteral("AmpsPopupMenu"));
    for (const QString& amps : FuseRecords::FuseAmps())
        AmpsPopupMenu->AddRow(amps);
    AmpsCanvas = new AmpsSwatch(group);
    AmpsCanvas->setObjectName(QStringLiteral("AmpsCanvas"));
    AmpsCanvas->setFixedSize(20, 20);
    InstalledField = new QLineEdit(group);
    InstalledField->setObjectName(QStringLiteral("InstalledField"));
    // Four digits at most, as the count is typed.
    InstalledField->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), InstalledField));
    InstalledArrows = new platform::UpDownArrows(group);
    InstalledArrows->setObjectName(QStringLiteral("InstalledArrows"));
    SpareField = new QLineEdit(QStringLiteral("0"), group);
    SpareField->setObjectName(QStringLiteral("SpareField"));
    SpareArrows = new platform::UpDownArrows(group);
    SpareArrows->setObjectName(QStringLiteral("SpareArrows"));

    auto* typeBox = new QWidget(group);
    auto* typeLayout = new QVBoxLayout(typeBox);
    typeLayout->setContentsMargins(0, 0, 0, 0);
    typeLayout->setSpacing(2);
    typeLayout->addWidget(BladeRadioButton);
    typeLayout->addWidget(GlassRadioButton);
    auto* typeLabel = new QLabel(QStringLiteral("Type:"), group);
    typeLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    typeLabel->setBuddy(BladeRadioButton);

    auto* ampsBox = new QWidget(group);
    auto* ampsLayout = new QHBoxLayout(ampsBox);
    ampsLayout->setContentsMargins(0, 0, 0, 0);
    ampsLayout->setSpacing(6);
    AmpsPopupMenu->setMinimumWidth(80);
    ampsLayout->addWidget(AmpsPopupMenu);
    ampsLayout->addWidget(AmpsCanvas);
    ampsLayout->addStretch(1);

    auto* separator = new QFrame(group);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    VehiclePopupMenu->setMinimumWidth(180);
    SizePopupMenu->setMinimumWidth(180);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(20, 16, 20, 16);
    grid->setHorizontalSpacing(8);
    grid->addWidget(caption(QStringLiteral("Vehicle:"), VehiclePopupMenu, group), 0, 0);
    grid->addWidget(VehiclePopupMenu, 0, 1);
    grid->addWidget(typeLabel, 1, 0);
    grid->addWidget(typeBox, 1, 1);
    grid->addWidget(caption(QStringLiteral("Size:"), SizePopupMenu, group), 2, 0);
    grid->addWidget(SizePopupMenu, 2, 1);
    grid->addWidget(caption(QStringLiteral("Amps:"), AmpsPopupMenu, group), 3, 0);
    grid->addWidget(ampsBox, 3, 1);
    grid->addWidget(separator, 4, 0, 1, 2);
    grid->addWidget(caption(QStringLiteral("Installed:"), InstalledField, group), 5, 0);
    grid->addWidget(countRow(InstalledField, InstalledArrows, group), 5, 1);
    grid->addWidget(caption(QStringLiteral("Spare:"), SpareField, group), 6, 0);
    grid->addWidget(countRow(SpareField, SpareArrows, group), 6, 1);
    grid->setColumnStretch(1, 1);
    InstalledArrows->UpButton()->setAccessibleName(QStringLiteral("Installed up"));
    InstalledArrows->DownButton()->setAccessibleName(QStringLiteral("Installed down"));
    SpareArrows->UpButton()->setAccessibleName(QStringLiteral("Spare up"));
    SpareArrows->DownButton()->setAccessibleName(QStringLiteral("Spare down"));

    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);
    UpdateButton = new QPushButton(QStringLiteral("Update"), this);
    UpdateButton->setObjectName(QStringLiteral("UpdateButton"));
    UpdateButton->setDefault(true);
    CancelButton->setMinimumWidth(80);
    UpdateButton->setMinimumWidth(80);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CancelButton);
    buttons->addWidget(UpdateButton);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 16);
    outer->addWidget(group);
    outer->addLayout(buttons);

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
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(UpdateButton, &QPushButton::clicked, this, &FuseEditWindow::UpdateButton_Action);

    AmpsPopupMenu->SetListIndex(0);
    fillVehicles();
    adjustSize();
    setFixedSize(std::max(524, sizeHint().width()), std::max(335, sizeHint().height()));
}

void FuseEditWindow::fillVehicles()
{
    if (!Data::MainDB)
        return;
    const auto vehicles = VehicleRecords::StoredVehicles();
    if (!vehicles)
        platform::dialogs().msgBox(QStringLiteral("Error: ") + Data::MainDB->errorMessage());
    for (const VehicleFilter::Vehicle& v : vehicles.value_or(std::vector<VehicleFilter::Vehicle>{}))
        VehiclePopupMenu->AddRow(v.name, v.id);
    if (VehiclePopupMenu->ListCount() > 0)
        VehiclePopupMenu->SetListIndex(0);
}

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
    if (FuseID == -1) {
        UpdateButton->setText(QStringLiteral("Save"));
        return;
    }
    // A stored fuse stays on its vehicle.
    VehiclePopupMenu->setEnabled(false);
    const std::optional<FuseRecords::StoredFuse> stored = FuseRecords::FuseLoad(FuseID);
    if (!stored)
        return;
    for (int row = 0; row < VehiclePopupMenu->ListCount(); ++row) {
        if (VehiclePopupMenu->RowTag(row).toLongLong() == stored->vehicleId) {
            VehiclePopupMenu->SetListIndex(row);
            break;
        }
    }
    const FuseRecords::FuseValues& v = stored->values;
    if (v.type.compare(QLatin1String("Blade"), Qt::CaseInsensitive) == 0)
        BladeRadioButton->setChecked(true);
    else
        GlassRadioButton->setChecked(true);
    const int size = FuseRecords::FuseSizes().indexOf(v.size);
    if (size >= 0)
        SizePopupMenu->SetListIndex(size);
    const int amps = FuseRecords::FuseAmps().indexOf(FuseRecords::AmpsText(v.amps));
    if (amps >= 0)
        AmpsPopupMenu->SetListIndex(amps);
    InstalledField->setText(QString::number(v.installed));
    SpareField->setText(QString::number(v.spare));
}

void FuseEditWindow::AmpsPopupMenu_Change()
{
    AmpsCanvas->SetAmps(AmpsPopupMenu->Text());
}

void FuseEditWindow::step(QLineEdit* field, int by)
{
    field->setText(FuseRecords::SteppedCount(field->text(), by));
}

void FuseEditWindow::UpdateButton_Action()
{
    FuseRecords::FuseValues v;
    v.type = BladeRadioButton->isChecked() ? QStringLiteral("Blade") : QStringLiteral("Glass");
    v.size = SizePopupMenu->Text();
    v.amps = AmpsPopupMenu->Text().toDouble();
    v.installed = FuseRecords::ReadCount(InstalledField->text());
    v.spare = FuseRecords::ReadCount(SpareField->text());
    std::optional<qint64> added;
    if (FuseID == -1) {
        if (VehiclePopupMenu->ListIndex() < 0) {
            platform::dialogs().msgBox(QStringLiteral("Sorry! Must have at least 1 Vehicle Record."));
            return;
        }
        added = FuseRecords::FuseInsert(VehiclePopupMenu->RowTag(VehiclePopupMenu->ListIndex()).toLongLong(), v);
        if (!added)
            return;
    } else if (!FuseRecords::FuseUpdate(FuseID, v)) {
        return;
    }
    if (onSaved)
        onSaved(added);
    accept();
}
