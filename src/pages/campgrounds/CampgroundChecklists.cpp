#include "pages/campgrounds/CampgroundChecklists.h"

#include "data/GlobalModule.h"

#include <algorithm>

namespace CampgroundChecklists {

namespace {

// The page's tabs that hold checklists.
constexpr int kFacilitiesTab = 1;
constexpr int kOtherFeesTab = 3;
constexpr int kRulesTab = 5;

std::vector<Config> build()
{
    using namespace GlobalModule;
    std::vector<Config> t;
    t.push_back({"ccCGSite1", kFacilitiesTab, 0, "CGSite", &arCGSiteList, &arCGSite2List, "arCGSite",
                 {QStringLiteral("@Sites"), QStringLiteral("Rating")}, nullptr, "75%,25%", ValueKind::Rating, "0",
                 true, true, true, true, true, true, "Sites Facilities",
                 "Enter additional Site Facility Title in box below::", "PopSite", "Site Facilities"});
    t.push_back({"ccCGFac1", kFacilitiesTab, 2, "CGFac", &arCGFacList, &arCGFac2List, "arCGFac",
                 {QStringLiteral("@Campground"), QStringLiteral("Rating")}, nullptr, "75%,25%", ValueKind::Rating,
                 "0", true, true, true, true, false, true, "Campground Facilities",
                 "Enter additional Campground Facility Title in box below:", "PopFac", "Campground Facilities"});
    t.push_back({"ccCGSvc1", kFacilitiesTab, 1, "CGSvc", &arCGSvcList, &arCGSvc2List, "arCGSvc",
                 {QStringLiteral("Additional Services")}, nullptr, "100%", ValueKind::None, "", true, false, true,
                 true, false, true, "Additional Services", "Enter Additional Services Title in box below:", "PopSvc",
                 "Additional Services"});
    t.push_back({"ccCGActivites1", kOtherFeesTab, 2, "CGActivitylist", &arCGActivesList, &arCGActives2List,
                 "arCGActives", {}, "Recreational Activities", "100%", ValueKind::None, "", true, false, true, true,
                 false, true, "Recreational actives", "Enter Additional Recreational actives addition in box below:",
                 "PopActivites", "Recreational Activities"});
    t.push_back({"ccCGRules1", kRulesTab, 0, "CGRulesCB", &arCGRulesList, &arCGRules2List, nullptr, {}, nullptr,
                 nullptr, ValueKind::None, "", true, false, false, false, false, false, nullptr, nullptr,
                 "PopRulesCB", "Rules"});
    return t;
}

} // namespace

const std::vector<Config>& Table()
{
    static const std::vector<Config> table = build();
    return table;
}

const Config* Find(const QString& instance)
{
    for (const Config& c : Table())
        if (instance == QLatin1String(c.instance))
            return &c;
    return nullptr;
}

int RatingOfCell(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t.at(end) == QLatin1Char('-') || t.at(end) == QLatin1Char('+')))
        ++end;
    while (end < t.size() && t.at(end).isDigit() && end < 12)
        ++end;
    bool ok = false;
    const long long n = t.left(end).toLongLong(&ok);
    if (!ok)
        return 0;
    return int(std::clamp(n, 0LL, 10LL));
}

QString RatingText(int rating)
{
    return QString::number(std::clamp(rating, 0, 10)) + QStringLiteral("/10");
}

int MatchRow(const QStringList& titles, const QString& item)
{
    for (int i = 0; i < titles.size(); ++i)
        if (titles.at(i).compare(item, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace CampgroundChecklists
