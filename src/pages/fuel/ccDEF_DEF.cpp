#include "pages/fuel/ccDEF_DEF.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/Transaction.h"
#include "pages/fuel/FuelContainerControl.h"
#include "pages/fuel/MonthlyCounters.h"
#include "pages/fuel/ccFuel_Sum.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QSize kDesignSize(997, 554);

} // namespace

ccDEF_DEF::ccDEF_DEF(FuelContainerControl* page) : QWidget(page), m_page(page)
{
    using platform::LockBottom;
    using platform::LockLeft;
    using platform::LockRight;
    using platform::LockTop;
    setObjectName(QStringLiteral("ccFuel_DEF1"));
    resize(kDesignSize);
    m_anchors = new platform::Anchors(this, kDesignSize);
    LBDEF = new platform::ListBox(this);
    LBDEF->setObjectName(QStringLiteral("LBDEF"));
    LBDEF->setAccessibleName(QStringLiteral("DEF fills"));
    LBDEF->SetHasHeading(true);
    m_anchors->Place(LBDEF, 16, 2, 960, 249, LockLeft | LockTop | LockRight | LockBottom);

    auto field = [this](const char* name, const QString& label, QRect frame) {
        auto* f = new QLineEdit(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setAccessibleName(label);
        f->setAlignment(Qt::AlignCenter);
        m_anchors->Place(f, frame.x(), frame.y(), frame.width(), frame.height(), LockLeft | LockBottom);
        return f;
    };
    puDEFveh = new platform::PopupMenu(this);
    puDEFveh->setObjectName(QStringLiteral("puDEFveh"));
    puDEFveh->setAccessibleName(QStringLiteral("Vehicle"));
    m_anchors->Place(puDEFveh, 20, 340, 160, 22, LockLeft | LockBottom);
    cobDEFLoc = new platform::ComboBox(this);
    cobDEFLoc->setObjectName(QStringLiteral("cobDEFLoc"));
    cobDEFLoc->setAccessibleName(QStringLiteral("Location"));
    m_anchors->Place(cobDEFLoc, 190, 340, 340, 22, LockLeft | LockBottom);
    puDEFpaytype = new platform::PopupMenu(this);
    puDEFpaytype->setObjectName(QStringLiteral("puDEFpaytype"));
    puDEFpaytype->setAccessibleName(QStringLiteral("Payment Method"));
    m_anchors->Place(puDEFpaytype, 540, 340, 250, 22, LockLeft | LockBottom);
    tfDEFdate = field("tfDEFdate", QStringLiteral("Date"), QRect(20, 390, 125, 22));
    tfDEFodom = field("tfDEFodom", QStringLiteral("Odometer"), QRect(190, 390, 120, 22));
    TFDEFPrevOD = field("TFDEFPrevOD", QStringLiteral("Previous Odometer"), QRect(190, 440, 120, 22));
    fldfuerec = new QLabel(QStringLiteral("#rec"), this);
    fldfuerec->setObjectName(QStringLiteral("fldfuerec"));
    m_anchors->Place(fldfuerec, 13, 520, 60, 14, LockLeft | LockBottom);
    BtnDEFDel = new QPushButton(QStringLiteral("Delete"), this);
    BtnDEFDel->setObjectName(QStringLiteral("BtnDEFDel"));
    m_anchors->Place(BtnDEFDel, 805, 520, 80, 24, LockRight | LockBottom);
    BtnDEFSave = new QPushButton(QStringLiteral("New"), this);
    BtnDEFSave->setObjectName(QStringLiteral("BtnDEFSave"));
    m_anchors->Place(BtnDEFSave, 897, 520, 80, 24, LockRight | LockBottom);
}

void ccDEF_DEF::DEFButChange(const QString& word)
{
    Q_UNUSED(word);
}

void ccDEF_DEF::FillPickLists()
{
    cobDEFLoc->DeleteAllRows();
    cobDEFLoc->AddRow(QString());
    for (const QString& location : GlobalModule::arLocationTable)
        cobDEFLoc->AddRow(location);
    puDEFpaytype->DeleteAllRows();
    for (const QString& pay : GlobalModule::arPayType)
        puDEFpaytype->AddRow(pay);
    puDEFveh->DeleteAllRows();
    for (const QString& vehicle : GlobalModule::VehicleList)
        puDEFveh->AddRow(vehicle);
}

void ccDEF_DEF::DEFPopLB()
{
    if (!GlobalModule::MainDBOpen || !Data::MainDB)
        return;
    Data::Transaction tx;
    platform::Database& db = *Data::MainDB;
    const QString filter = GlobalModule::FuelVehicle.isEmpty() ? QStringLiteral("All") : GlobalModule::FuelVehicle;
    const bool all = filter.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0;
    std::vector<MonthlyCounters::Posting> postings;
    {
        platform::ListBox::Refill refill(*LBDEF);
        LBDEF->DeleteAllRows();
        LBDEF->SetColumnCount(5);
        const char* const headings[] = {"Vehicle", "Date", "Gallons", "Paid", "Odometer"};
        for (int c = 0; c < 5; ++c)
            LBDEF->SetHeading(c, QString::fromLatin1(headings[c]));
        platform::RowReader r(db,
                              QStringLiteral("SELECT vehicle, date, gal, paid, odometer, distance FROM t_def")
                                  + (all ? QString() : QStringLiteral(" WHERE vehicle = ?")),
                              all ? QStringList() : QStringList{filter});
        platform::ListBox::Appender add(*LBDEF);
        while (r.next()) {
            QString* row = add.Add();
            row[0] = r.text(0).trimmed();
            row[1] = r.text(1).trimmed();
            row[2] = platform::FormatNumber(r.real(2), QStringLiteral("##0.0"));
            row[3] = platform::FormatNumber(r.real(3), GlobalModule::gDolMask3);
            row[4] = platform::FormatNumber(r.real(4), QStringLiteral("###,###0.0"));
            postings.push_back({r.real(2), r.real(3), MonthlyCounters::CountedDistance(r.real(5), r.real(4)),
                                r.text(1).trimmed(), r.text(0).trimmed()});
        }
    }
    {
        platform::RowReader count(db, QStringLiteral("SELECT count(*) FROM t_def"));
        GlobalModule::NumOfDEFRecords = count.next() ? count.int64(0) : 0;
    }
    fldfuerec->setText(platform::FormatNumber(double(GlobalModule::NumOfDEFRecords), QStringLiteral("#,##0")));
    MonthlyCounters::Rebuild(MonthlyCounters::DEF(), GlobalModule::FuelVehicle, postings);
    if (tx.begun())
        tx.commit();
    m_page->ccFuel_Sum1->FuelSummary();
}

void ccDEF_DEF::DEFMakeNew(const QString& date, const QString& odometer, const QString& vehicle,
                           const QString& payment, const QString& location)
{
    FillPickLists();
    m_page->FuelTab->setCurrentWidget(this);
    tfDEFdate->setText(date);
    tfDEFodom->setText(odometer);
    const int last = LBDEF->ListCount() - 1;
    TFDEFPrevOD->setText(last >= 0 ? LBDEF->Cell(last, 4) : QStringLiteral("0"));
    GlobalModule::SetPopUpMenuItem(vehicle, puDEFveh);
    GlobalModule::SetPopUpMenuItem(payment, puDEFpaytype);
    cobDEFLoc->SetText(location);
}
