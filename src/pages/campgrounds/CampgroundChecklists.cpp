/*
 * Holds the settings of the page's checklists as one constant table and converts between the text
 * of a value cell and the number stored for it. The page container walks the table once to create
 * its checklist tabs and later loads them in the same order, so the order of the rows is also the
 * load order. For typed values the path is ReadValue, then StoredValue to round, then ValueText to
 * show; ratings have their own pair, RatingText to write a cell and StoredRating to read it back.
 * The conversions keep no state.
 */
#include "pages/campgrounds/CampgroundChecklists.h"

#include "data/GlobalModule.h"
#include "platform/NumberFormat.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace CampgroundChecklists {

namespace {

// The page's tabs that hold checklists.
constexpr int kFacilitiesTab = 1;
// The container uses these numbers as indexes into its own tabs and grids, so they must agree with
// the order of its tab captions.
constexpr int kFeesTab = 2;
constexpr int kOtherFeesTab = 3;
constexpr int kTypeOfSitesTab = 4;
constexpr int kRulesTab = 5;

std::vector<Config> build()
{
    using namespace GlobalModule;
    // Each entry holds the addresses of the GlobalModule lists, not copies, so it refers to
    // whatever those lists hold at the time of use. Fields not named here take the defaults from
    // Config, and the named ones must follow the order in which Config declares them.
    std::vector<Config> t;
    // In the order the page loads them.
    t.push_back({.instance = "ccCGSite1", .tab = kFacilitiesTab, .slot = 0, .table = "CGSite",
                 .builtIn = &arCGSiteList, .user = &arCGSite2List, .listKey = "arCGSite",
                 .headings = {QStringLiteral("@Sites"), QStringLiteral("Rating")}, .widths = "75%,25%", .listTop = 1,
                 .value = ValueKind::Rating, .clearedValue = "0", .sortOnClear = true, .selectFirstOnOpen = true,
                 .dialogTitle = "Sites Facilities", .dialogQuestion = "Enter additional Site Facility Title in box below::",
                 .loader = "PopSite", .accessibleName = "Site Facilities"});
    t.push_back({.instance = "ccCGFac1", .tab = kFacilitiesTab, .slot = 2, .table = "CGFac", .builtIn = &arCGFacList,
                 .user = &arCGFac2List, .listKey = "arCGFac",
                 .headings = {QStringLiteral("@Campground"), QStringLiteral("Rating")}, .widths = "75%,25%", .listTop = 1,
                 .value = ValueKind::Rating, .clearedValue = "0", .sortOnClear = true,
                 .dialogTitle = "Campground Facilities",
                 .dialogQuestion = "Enter additional Campground Facility Title in box below:", .loader = "PopFac",
                 .accessibleName = "Campground Facilities"});
    // The container loads the season fees straight after the tab of this name, so renaming or
    // moving this entry changes whether or when they load. It loads third but stands in the middle
    // column, since load order and slot are independent.
    t.push_back({.instance = "ccCGSvc1", .tab = kFacilitiesTab, .slot = 1, .table = "CGSvc", .builtIn = &arCGSvcList,
                 .user = &arCGSvc2List, .listKey = "arCGSvc", .headings = {QStringLiteral("Additional Services")},
                 .widths = "100%", .listTop = 1, .dialogTitle = "Additional Services",
                 .dialogQuestion = "Enter Additional Services Title in box below:", .loader = "PopSvc",
                 .accessibleName = "Additional Services"});
    // Slot 0 of this tab belongs to the season fee grids; this list shares slot 1 with the
    // discounts, rows 0 and 1.
    t.push_back({.instance = "ccCGPayMeth1", .tab = kFeesTab, .slot = 1, .row = 0, .table = "CGPayMeth",
                 .builtIn = &arCGPayMethList, .user = &arCGPayMeth2List, .listKey = "arCGPayMeth",
                 .label = "Payment Methods Accepted", .textSize = 14, .listTop = 20, .dialogTitle = "Payment Method",
                 .dialogQuestion = "Enter additional Payment Method title in box below:", .loader = "PopPayMeth",
                 .accessibleName = "Payment Methods Accepted", .plusSortsByItem = true});
    t.push_back({.instance = "ccCGTypeSites1", .tab = kTypeOfSitesTab, .slot = 0, .table = "CGTypeSite",
                 .builtIn = &arCGTypeSiteList, .user = &arCGTypeSite2List, .listKey = "arCGTypeSite",
                 .headings = {QStringLiteral("Sites"), QStringLiteral("#")}, .label = "Type of Sites Available",
                 .widths = "75%,25%", .listTop = 25, .value = ValueKind::Count, .sortOnOpen = false, .dialogTitle = "Type of Site",
                 .dialogQuestion = "Enter additional Types of Sites title in box below:", .loader = "PopTypeSite",
                 .accessibleName = "Type of Sites Available", .plusSortsByItem = true});
    t.push_back({.instance = "ccCGDiscount1", .tab = kFeesTab, .slot = 1, .row = 1, .table = "CGDiscount",
                 .builtIn = &arCGDiscountList, .user = &arCGDiscount2List, .listKey = "arCGDiscount",
                 .label = "Campground Discounts", .widths = "70%,25%", .listTop = 20, .value = ValueKind::Rate, .sortOnOpen = false,
                 .dialogTitle = "Discount", .dialogQuestion = "Enter addition Discount Title in box below:",
                 .loader = "PopDiscount", .accessibleName = "Campground Discounts", .exactItemOnLoad = true});
    // Without a listKey there is no "+" or "-". The container finds this entry by its instance
    // name and hands it to a pane of its own, so slot does not place it.
    t.push_back({.instance = "ccCGElect1", .tab = kTypeOfSitesTab, .slot = 1, .table = "CGElectrical",
                 .builtIn = &arCGElectList, .user = &arCGElect2List, .label = "Electrical Service", .listTop = 25,
                 .sortOnOpen = false, .sortOnLoad = false, .loader = "PopElect", .accessibleName = "Electrical Service"});
    t.push_back({.instance = "ccCGActivites1", .tab = kOtherFeesTab, .slot = 2, .table = "CGActivitylist",
                 .builtIn = &arCGActivesList, .user = &arCGActives2List, .listKey = "arCGActives",
                 .label = "Recreational Activities", .labelSize = 14, .widths = "100%", .listTop = 20, .dialogTitle = "Recreational actives",
                 .dialogQuestion = "Enter Additional Recreational actives addition in box below:",
                 .loader = "PopActivites", .accessibleName = "Recreational Activities"});
    // The lone "$" marks a row without an amount; ReadValue takes it as 0 even when another
    // currency is in use.
    t.push_back({.instance = "ccCGRent1", .tab = kOtherFeesTab, .slot = 1, .table = "CGRent", .builtIn = &arCGRentList,
                 .user = &arCGRent2List, .listKey = "arCGRent", .label = "Rental Fees", .widths = "70%,25%", .listTop = 20,
                 .value = ValueKind::Money, .emptyValue = "$", .clearedValue = "$", .dialogTitle = "Rental Fees",
                 .dialogQuestion = "Enter additional Rental Fees Title in box below:", .loader = "PopRent",
                 .accessibleName = "Rental Fees", .delBeforeAdd = true, .exactItemOnLoad = true});
    // The user's additional fees are kept under "arCGFee".
    t.push_back({.instance = "ccCGAddFee1", .tab = kOtherFeesTab, .slot = 0, .table = "CGAddFee",
                 .builtIn = &arCGAddFeeList, .user = &arCGAddFee2List, .listKey = "arCGFee",
                 .label = "Additional Campground Fees", .widths = "75%,25%", .listTop = 20, .value = ValueKind::Money,
                 .emptyValue = "$", .clearedValue = "$", .dialogTitle = "Additional Campground Fees",
                 .dialogQuestion = "Enter Additional Campground Fees Title in box below:", .loader = "PopAddFee",
                 .accessibleName = "Additional Campground Fees", .exactItemOnLoad = true});
    // Also picked out by instance name and put in its own pane. With rebuildOnLoad off, a load
    // keeps the rows and only resets their ticks, so their order stays the same from one
    // campground to the next.
    t.push_back({.instance = "ccCGRules1", .tab = kRulesTab, .table = "CGRulesCB", .builtIn = &arCGRulesList,
                 .user = &arCGRules2List, .sortOnLoad = false, .rebuildOnLoad = false, .selectFirstOnLoad = false,
                 .loader = "PopRulesCB", .accessibleName = "Rules", .gridLines = true});
    return t;
}

} // namespace

const std::vector<Config>& Table()
{
    // Built on the first call and never changed afterwards, so references to its entries and the
    // pointers Find returns stay valid until the program ends.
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
    // Stopping at 12 characters, sign included, keeps the number well inside a long long, so a
    // long run of digits ends as 10 after the clamp instead of failing and becoming 0.
    while (end < t.size() && t.at(end).isDigit() && end < 12)
        ++end;
    bool ok = false;
    const long long n = t.left(end).toLongLong(&ok);
    // No digits at all, as in an empty text or a sign alone, end here.
    if (!ok)
        return 0;
    return int(std::clamp(n, 0LL, 10LL));
}

double StoredRating(const QString& text)
{
    if (text.size() <= 3)
        return 0;
    // Cuts by length and does not look for the "/": "7/10" leaves "7" and "10/10" leaves "10".
    // Unlike RatingOfCell it does not clamp.
    return std::trunc(platform::Val(text.left(text.size() - 3)));
}

QString RatingText(int rating)
{
    // The fixed "/10" is the three-character ending that StoredRating cuts off, so the two must
    // change together.
    return QString::number(std::clamp(rating, 0, 10)) + QStringLiteral("/10");
}

std::optional<double> ReadValue(const QString& text, const QString& currencySymbol, bool percent)
{
    QString t = text.trimmed();
    bool negative = false;
    auto takeSign = [&] {
        if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
            negative = t.at(0) == QLatin1Char('-');
            t = t.mid(1).trimmed();
            return true;
        }
        return false;
    };
    // A cell with no amount shows "$" alone, whatever the currency in use.
    if (t == QLatin1String("$"))
        return 0.0;
    // Remembers whether a sign came before the symbol, so that one sign at most is taken: "-$5"
    // and "$-5" both give -5, while "-$-5" keeps its second minus and is refused by the pattern.
    const bool signFirst = takeSign();
    const QString symbol = currencySymbol.trimmed().isEmpty() ? QStringLiteral("$") : currencySymbol.trimmed();
    // Only the symbol in use: "€12" under "$" would be stored as twelve dollars.
    if (t.startsWith(symbol))
        t = t.mid(symbol.size()).trimmed();
    if (!signFirst)
        takeSign();
    if (percent && t.endsWith(QLatin1Char('%')))
        t.chop(1);
    // A sign or the currency symbol with nothing after it also arrives here empty and counts as 0.
    if (t.isEmpty())
        return 0.0;
    // Digits, commas only between groups of three, at most one point.
    static const QRegularExpression number(QStringLiteral("^(\\d{1,3}(,\\d{3})+|\\d+)?(\\.\\d*)?$"));
    // The pattern lets both the whole part and the decimals be absent, so ".5" and "5." pass, but
    // a point alone would pass too and is refused separately. "1,234.50" passes and "12,34" does
    // not.
    if (t == QLatin1String(".") || !number.match(t).hasMatch())
        return std::nullopt;
    t.remove(QLatin1Char(','));
    if (t.size() > 20)
        return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok);
    // The sign was taken off earlier, so this one comparison limits negative amounts as well.
    if (!ok || value > kLargestValue)
        return std::nullopt;
    return negative ? -value : value;
}

double StoredValue(ValueKind kind, double value)
{
    switch (kind) {
    case ValueKind::Count:
    case ValueKind::Rating:
        return std::trunc(value);
    case ValueKind::Money:
        // Halves round away from zero, for amounts as for rates: a rate of 7.25 becomes 72.5, then
        // 73, and is stored as 7.3. Counts are cut instead, so 3.9 gives 3.
        return std::round(value * 100) / 100;
    case ValueKind::Rate:
        return std::round(value * 10) / 10;
    case ValueKind::None:
        break;
    }
    return 0;
}

QString ValueText(ValueKind kind, double value)
{
    switch (kind) {
    case ValueKind::Money:
        return platform::FormatNumber(value, GlobalModule::gDolMask2);
    case ValueKind::Rate:
        return platform::FormatNumber(value, QStringLiteral("#0.0"));
    case ValueKind::Count:
    case ValueKind::Rating:
        // A rating comes out as bare digits here; the "/10" form is made by RatingText.
        return QString::number(qint64(std::trunc(value)));
    case ValueKind::None:
        break;
    }
    return QString();
}

int MatchRow(const QStringList& titles, const QString& item)
{
    // The exact search has to cover the whole list before case is ignored: with "Pool" and "pool"
    // listed, "pool" gives row 1, where a single pass ignoring case would stop at row 0. "POOL"
    // matches neither exactly and gives row 0.
    if (const qsizetype exact = titles.indexOf(item); exact >= 0)
        return int(exact);
    for (int i = 0; i < titles.size(); ++i)
        if (titles.at(i).compare(item, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace CampgroundChecklists
