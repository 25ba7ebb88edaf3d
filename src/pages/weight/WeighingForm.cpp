#include "pages/weight/WeighingForm.h"

#include "pages/weight/WeightFilterContainerControl.h"
#include "pages/weight/ccFYR.h"
#include "platform/widgets/DefaultButtons.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using WeightRecords::Kind;

struct Place {
    const char* panel;
    const char* control;
};

// The order in which each tab is emptied. A computed field emptied before
// the last input of its calculation ends showing that calculation's 0.
const std::vector<Place>& clearOrder(Kind kind)
{
    static const std::vector<Place> mh{
        {"ccMH1", "tfMHfrontcurb"},      {"ccMH1", "tfMHfrontstreet"},    {"ccMH1", "tfMHfrontaxle"},
        {"ccMH1", "tfMHRearcurb"},       {"ccMH1", "tfMHRearstreet"},     {"ccMH1", "tfMHRearaxle"},
        {"ccMH1", "tfMHTagcurb"},        {"ccMH1", "tfMHTagstreet"},      {"ccMH1", "tfNHTagraxle"},
        {"ccMH1", "tfMHFrontGAWR"},      {"ccMH1", "tfMHFrontGAWRDif"},   {"ccMH1", "tfMHRearGAWR"},
        {"ccMH1", "tfMHRearGAWRDif"},    {"ccMH1", "tfMHTagGAWR"},        {"ccMH1", "tfMHTagGAWRDif"},
        {"ccTowVeh1", "tfTowfrontcurb"}, {"ccTowVeh1", "tfTowfrontstreet"}, {"ccTowVeh1", "tfTowfrontaxle"},
        {"ccTowVeh1", "tfTowrearcurb"},  {"ccTowVeh1", "tfTowrearstreet"}, {"ccTowVeh1", "tfTowrearaxle"},
        {"ccMH1", "tfMHA"},              {"ccMH1", "tfMHGVWR"},           {"ccMH1", "tfMHGVWRDif"},
        {"ccTowVeh1", "tfTowB"},         {"ccGCWR1", "tfTotA"},           {"ccGCWR1", "tfTotB"},
        {"ccGCWR1", "tfGCW"},            {"ccGCWR1", "tfGCWDif"},
    };
    static const std::vector<Place> tt{
        {"ccTrk1", "tfTrkA"},             {"ccTrk1", "tfTrkfrontaxle"},    {"ccTrk1", "tfTrkfrontcurb"},
        {"ccTrk1", "tfTrkFrontGAWR"},     {"ccTrk1", "tfTrkFrontGAWRDif"}, {"ccTrk1", "tfTrkfrontstreet"},
        {"ccTrk1", "tfTrkGVWR"},          {"ccTrk1", "tfTrkGVWRDif"},      {"ccTrk1", "tfTrkRearaxle"},
        {"ccTrk1", "tfTrkRearcurb"},      {"ccTrk1", "tfTrkRearGAWR"},     {"ccTrk1", "tfTrkRearGAWRDif"},
        {"ccTrk1", "tfTrkRearstreet"},    {"ccTT1", "tfTTfrontstreet"},    {"ccTT1", "tfTTB"},
        {"ccTT1", "tfTTfrontaxle"},       {"ccTT1", "tfTTfrontcurb"},      {"ccTT1", "tfTTFrontGAWR"},
        {"ccTT1", "tfTTFrontGAWRDif"},    {"ccTT1", "tfTTGVWR"},           {"ccTT1", "tfTTGVWRDif"},
        {"ccTT1", "tfTTRearaxle"},        {"ccTT1", "tfTTRearcurb"},       {"ccTT1", "tfTTRearGAWR"},
        {"ccTT1", "tfTTRearGAWRDif"},     {"ccTT1", "tfTTRearstreet"},     {"ccTTInfo1", "tfTrkOnly"},
        {"ccTTInfo1", "tfAB"},            {"ccTTInfo1", "tfCD"},           {"ccTTInfo1", "tfD"},
        {"ccTTInfo1", "tfhvr"},           {"ccTTInfo1", "tfHvrDif"},       {"ccTTInfo1", "tfTralHTowRDif"},
        {"ccTTInfo1", "tfttHTowR"},       {"ccTTWT1", "tfTkGVWRa"},        {"ccTTWT1", "tfTTGVWRa"},
        {"ccTTWT1", "tfGCWRa"},
    };
    return kind == Kind::MH ? mh : tt;
}

// Selects a stored name in a key pop-up. An empty name chooses nothing: a
// weighing stored without a towed vehicle must not take the first vehicle
// on when it is saved again.
void choose(platform::PopupMenu* menu, const QString& name)
{
    if (name.trimmed().isEmpty())
        menu->SetListIndex(-1);
    else
        GlobalModule::SetPopUpMenuItem(name, menu);
}

QString chosen(const platform::PopupMenu* menu)
{
    return menu->ListIndex() >= 0 ? menu->Text() : QString();
}

} // namespace

WeighingForm::WeighingForm(Kind kind, WeightFilterContainerControl* bar, ccFYR* content, QPushButton* save,
                           QPushButton* del, platform::DefaultButtons* defaults, Lookup lookup)
    : m_kind(kind), m_bar(bar), m_content(content), m_save(save), m_delete(del), m_defaults(defaults),
      m_lookup(std::move(lookup))
{
}

QString WeighingForm::SaveTable() const
{
    return m_kind == Kind::MH ? QStringLiteral("weight_mh") : QStringLiteral("weight_TT");
}

QString WeighingForm::DeleteTable() const
{
    return m_kind == Kind::MH ? QStringLiteral("weight_MH") : QStringLiteral("weight_TT");
}

QString WeighingForm::Where(const char* routine) const
{
    return QStringLiteral("WeightContainerControl.") + (m_kind == Kind::MH ? QStringLiteral("MH") : QStringLiteral("TT"))
           + QLatin1String(routine);
}

WeightRecords::Weighing WeighingForm::Read() const
{
    WeightRecords::Weighing w;
    w.vehicle = chosen(m_bar->pumVehicle);
    w.towVehicle = chosen(m_bar->pumTowVeh);
    w.date = m_bar->tfDate->text();
    w.vendor = chosen(m_bar->pumVendor);
    for (const WeightRecords::Column& c : WeightRecords::Columns(m_kind))
        w.values << m_lookup(c.panel, c.control)->text();
    w.diesel = m_content->Diesel();
    return w;
}

void WeighingForm::Show(const WeightRecords::Weighing& w)
{
    choose(m_bar->pumVehicle, w.vehicle);
    choose(m_bar->pumTowVeh, w.towVehicle);
    choose(m_bar->pumVendor, w.vendor);
    m_bar->tfDate->setText(w.date);
    const std::vector<WeightRecords::Column>& columns = WeightRecords::Columns(m_kind);
    for (size_t i = 0; i < columns.size() && qsizetype(i) < w.values.size(); ++i) {
        QLineEdit* field = m_lookup(columns[i].panel, columns[i].control);
        if (field->text() != w.values.at(qsizetype(i)))
            field->setText(w.values.at(qsizetype(i)));
    }
    m_content->SetDiesel(w.diesel);
}

void WeighingForm::Clear()
{
    m_bar->tfDate->clear();
    for (const Place& p : clearOrder(m_kind))
        m_lookup(QLatin1String(p.panel), QLatin1String(p.control))->clear();
    // The contents belong to the weighing being cleared, of either kind.
    m_content->Clear();
}

void WeighingForm::SetNewWeighing()
{
    if (m_delete)
        m_delete->setText(QStringLiteral("Cancel"));
    m_defaults->SetDefault(m_save);
    m_bar->FillPopups();
    m_bar->SetKeyEnabled(true, true);
    m_bar->tfDate->clear();
    m_shownKey = {};
}

void WeighingForm::SetStoredWeighing()
{
    if (m_delete)
        m_delete->setText(QStringLiteral("Delete"));
    m_defaults->SetDefault(nullptr);
    m_bar->SetKeyEnabled(false, false);
}

void WeighingForm::SetSaved()
{
    if (m_delete)
        m_delete->setText(QStringLiteral("Delete"));
    m_defaults->SetDefault(nullptr);
    m_bar->SetKeyEnabled(false, true);
}

bool WeighingForm::Cancelling() const
{
    return m_delete && m_delete->text() != QLatin1String("Delete");
}
