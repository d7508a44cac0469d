#include "TaxSimLevyItems.h"

#include <cstdio>
#include <ctime>

#include "TaxSimDesk.h"
#include "TaxSimPayment.h"
#include "TaxSimTaxML.h"

namespace taxsim {
namespace {

// The levy items of the income groups (the first two digits of sdxmDm).
struct TGroupItem {
    const char* Group;
    const char* Code;
    const char* Name;
};
constexpr TGroupItem kGroupItems[] = {
    {"01", "101060101", "工资薪金所得"},   {"04", "101060400", "劳务报酬所得"},
    {"05", "101060500", "稿酬所得"},       {"06", "101060600", "特许权使用费所得"},
    {"07", "101060799", "利息、股息、红利所得"}, {"08", "101060899", "财产租赁所得"},
    {"09", "101060900", "财产转让所得"},   {"10", "101061000", "偶然所得"},
};
constexpr TGroupItem kRestrictedShares{"0903", "101060901", "限售股转让所得"};

// The main document's rows of a return whose rows name their income item.
json RowsOf(const json& filing) {
    const std::string kind = Text(filing, "ywlxDm");
    const char* main = kind == kFjmReportCode ? kFjmMainFile : kind == kFlsdReportCode ? kFlsdMainFile : nullptr;
    if (!main || !filing.contains("files") || !filing["files"].contains(main)) return json::array();
    const std::string xml = filing["files"][main].get<std::string>();
    const json form = kind == kFjmReportCode ? FjmReturnJson(xml) : FlsdReturnJson(xml);
    return form.contains("rows") && form["rows"].is_array() ? form["rows"] : json::array();
}

bool ParseDay(const std::string& text, std::tm& day) {
    day = {};
    if (std::sscanf(text.c_str(), "%d-%d-%d", &day.tm_year, &day.tm_mon, &day.tm_mday) != 3) return false;
    day.tm_year -= 1900;
    day.tm_mon -= 1;
    day.tm_hour = 12;
    return day.tm_mon >= 0 && day.tm_mon < 12 && day.tm_mday >= 1 && day.tm_mday <= 31;
}

}  // namespace

TLevyItem LevyItemOf(const std::string& sdxmDm) {
    for (const TGroupItem& g : kGroupItems)
        if (sdxmDm.compare(0, 2, g.Group) == 0) return {g.Code, g.Name, 0};
    return {kGroupItems[0].Code, kGroupItems[0].Name, 0};
}

std::vector<TLevyItem> LevyItemsOf(const json& filing, int64_t cents) {
    if (Text(filing, "ywlxDm") == kXsgzrReportCode) return {{kRestrictedShares.Code, kRestrictedShares.Name, cents}};
    std::vector<TLevyItem> items;
    int64_t shared = 0;
    for (const json& row : RowsOf(filing)) {
        int64_t rowCents = 0;
        if (!StrictCents(Text(row, "ybtse"), rowCents) || rowCents <= 0) continue;
        TLevyItem item = LevyItemOf(Text(row, "sdxmdm"));
        TLevyItem* kept = nullptr;
        for (TLevyItem& i : items)
            if (i.Code == item.Code) kept = &i;
        if (!kept) kept = &items.emplace_back(std::move(item));
        kept->Cents += rowCents;
        shared += rowCents;
    }
    if (items.empty()) return {{kGroupItems[0].Code, kGroupItems[0].Name, cents}};
    // The rows' rounding stays with the last line: the lines owe the return's tax.
    items.back().Cents += cents - shared;
    if (items.back().Cents <= 0) return {{items.front().Code, items.front().Name, cents}};
    return items;
}

std::vector<TLevyItem> LevyItemsOfLine(TAgent& agent, const json& line) {
    int64_t tax = 0, lateFee = 0;
    StrictCents(Text(line, "ybtye"), tax);
    StrictCents(Text(line, "znj"), lateFee);
    std::string yblsh;
    const json* filing = Text(line, "skzlDm") == "10" ? FindFiling(Desk(agent), "sbxh", Text(line, "sbxh"), yblsh) : nullptr;
    std::vector<TLevyItem> items =
        filing ? LevyItemsOf(*filing, tax) : std::vector<TLevyItem>{{Text(line, "zspmDm"), Text(line, "zspmMc"), tax}};
    // The line's late fee is paid with its first item, as the line owed it.
    items.front().Cents += lateFee;
    return items;
}

int DaysLate(const std::string& deadline, const std::string& day) {
    std::tm due{}, at{};
    if (!ParseDay(deadline, due) || !ParseDay(day, at)) return 0;
    const double seconds = std::difftime(std::mktime(&at), std::mktime(&due));
    const int days = int((seconds + 43200) / 86400);
    return days > 0 ? days : 0;
}

int64_t LateFeeCents(int64_t taxCents, const std::string& deadline, const std::string& day) {
    const int days = DaysLate(deadline, day);
    if (days <= 0 || taxCents <= 0) return 0;
    // 0.05 % a day: cents x days / 2000, rounded half away from zero.
    return (taxCents * days + 1000) / 2000;
}

std::string TodayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char day[16];
    std::strftime(day, sizeof day, "%Y-%m-%d", &local);
    return day;
}

}  // namespace taxsim
