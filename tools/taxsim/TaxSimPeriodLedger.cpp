#include "TaxSimPeriodLedger.h"

#include <algorithm>

#include "TaxSimDesk.h"
#include "TaxSimPayment.h"
#include "TaxSimTaxML.h"

namespace taxsim {
namespace {

std::string LedgerMoney(int64_t cents) { return MoneyText(cents * 100); }

}  // namespace

int64_t PaidCents(const json& filing) {
    int64_t paid = 0;
    const auto vouchers = filing.find("vouchers");
    if (vouchers == filing.end() || !vouchers->is_array()) return 0;
    for (const json& v : *vouchers) {
        int64_t cents = 0;
        if (Text(v, "jsztDm") == "A2" && StrictCents(Text(v, "se"), cents)) paid += cents;
    }
    return paid;
}

int64_t PeriodPaidCents(json& desk, const json& filing, const std::string& yblsh) {
    const std::string skssqq = Text(filing, "skssqq"), kind = Text(filing, "ywlxDm");
    const auto period = desk["periods"].find(skssqq);
    if (period == desk["periods"].end()) return 0;
    int64_t paid = 0;
    for (const json& k : *period) {
        const std::string other = k.get<std::string>();
        if (other == yblsh || !desk["returns"].contains(other)) continue;
        const json& earlier = desk["returns"][other];
        if (Text(earlier, "ywlxDm") == kind) paid += PaidCents(earlier);
    }
    return paid;
}

void OweOnlyTheDifference(json& desk, json& filing, const std::string& yblsh) {
    int64_t tax = 0;
    if (Text(filing, "sblx") != "1" || !StrictCents(Text(filing, "ybtse"), tax)) return;
    const int64_t paid = PeriodPaidCents(desk, filing, yblsh);
    const int64_t due = std::max<int64_t>(0, tax - paid);
    filing["tax"] = LedgerMoney(tax);
    filing["paidBefore"] = LedgerMoney(paid);
    filing["ybtse"] = LedgerMoney(due);
    filing["sfxyjk"] = due > 0 ? "Y" : "N";
}

std::string AcceptedText(const json& filing) {
    const bool due = Text(filing, "sfxyjk") == "Y";
    int64_t paid = 0;
    if (StrictCents(Text(filing, "paidBefore"), paid) && paid > 0)
        return "申报成功，本期应缴税额" + Text(filing, "tax") + "元，已缴税额" + Text(filing, "paidBefore") + "元，" +
               (due ? "应补（退）税额" + Text(filing, "ybtse") + "元，请及时缴纳税款。" : std::string("无需补缴税款。"));
    return due ? "申报成功，本期应补（退）税额" + Text(filing, "ybtse") + "元，请及时缴纳税款。"
               : std::string("申报成功，本期无需缴纳税款。");
}

}  // namespace taxsim
