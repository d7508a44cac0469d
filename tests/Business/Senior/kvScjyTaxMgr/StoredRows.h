// What the store tests of both returns share: an investor's rows in each
// table a return's save touches, stored beforehand and counted after.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "ScjyTestEnv.h"
#include "f_ARU_SCJY_JMXXIntf.h"
#include "f_ARU_SCJY_SYJKBXIntf.h"
#include "f_ARU_SCJY_SYYLBXIntf.h"
#include "f_ARU_ScheduleIntf.h"

namespace kv::test {

// The tables of one return: its investor table, the schedules it shares
// with the other return (told apart by BBLB), the donations (by ZBLX) and
// the declaration rows. The filters narrow a count to this return's rows;
// empty counts the rows of both.
struct TReturnTables {
    const char* Investors;
    const char* From;
    const char* To;
    int DonationKind;
    std::string KindFilter;
    std::string DonationFilter;
};

inline constexpr const char* kScheduleTables[] = {"ARU_SCJY_JMSXB", "ARU_SCJY_SYJKBXMXB", "ARU_SCJY_SYYLBXMXB",
                                                  "ARU_SCJY_SSXDSXB"};

struct TStoredRows {
    int investor, reliefs, health, pension, treaty, donations, declarations;
    bool operator==(const TStoredRows&) const = default;
};

inline TStoredRows StoredRowsOf(TTestInstallation& install, const TReturnTables& r, int i) {
    const std::string who = "NSRID='" + InvestorId(i) + "'";
    return {install.Count(r.Investors, who),
            install.Count(kScheduleTables[0], who + r.KindFilter),
            install.Count(kScheduleTables[1], who + r.KindFilter),
            install.Count(kScheduleTables[2], who + r.KindFilter),
            install.Count(kScheduleTables[3], who + r.KindFilter),
            install.Count("ARU_SCJY_JZKCMXB", who + r.DonationFilter),
            install.Count("ARU_SCJY_SBZB", who + r.KindFilter)};
}

// One donation of investor i stored in its return's donation schedule.
inline void StoreDonation(TTestInstallation& install, const TReturnTables& r, int i) {
    install.Exec(Format("INSERT INTO ARU_SCJY_JZKCMXB (KJYWRID, ZBLX, NSRID, SKSSQQ, SKSSQZ, XH, KCJE) VALUES "
                        "(%d, %d, '%s', '%s', '%s', 1, 100)",
                        {kScjyAgent, r.DonationKind, InvestorId(i), r.From, r.To}));
}

// Investor i stored with its return's row, one row in each schedule of
// each report kind given, and one donation.
inline void StoreRows(TTestInstallation& install, const TReturnTables& r, int i, std::initializer_list<int> kinds) {
    install.Exec(Format("INSERT INTO %s (KJYWRID, NSRID, SKSSQQ, SKSSQZ) VALUES (%d, '%s', '%s', '%s')",
                        {r.Investors, kScjyAgent, InvestorId(i), r.From, r.To}));
    for (int bblb : kinds) {
        const std::string key = Format("%d, %d, '%s', '%s', '%s'", {kScjyAgent, bblb, InvestorId(i), r.From, r.To});
        for (const char* table : kScheduleTables)
            install.Exec(std::string("INSERT INTO ") + table + " (KJYWRID, BBLB, NSRID, SKSSQQ, SKSSQZ) VALUES (" + key + ")");
    }
    StoreDonation(install, r, i);
}

// The tables an investor's save writes: its return's, the schedules, the
// donations and the declaration rows.
inline std::vector<std::string> SavedTables(const TReturnTables& r) {
    return {r.Investors, kScheduleTables[0], kScheduleTables[1], kScheduleTables[2], kScheduleTables[3],
            "ARU_SCJY_JZKCMXB", "ARU_SCJY_SBZB"};
}

// The rows of a table that match where, every column quoted as the engine
// holds it in the table's order, the rows in order of their texts.
inline std::string EveryColumn(TTestInstallation& install, const std::string& table, const std::string& where) {
    IPtr<IDBQuery> names = install.DB()->NewQuery();
    names->SetSQL("SELECT * FROM " + table + " LIMIT 0");
    EXPECT_TRUE(names->Open()) << table;
    std::string columns;
    for (int c = 0; c < names->GetFields()->Count(); ++c)
        columns += (columns.empty() ? "quote(" : " || '|' || quote(") + names->GetFields()->FieldName(c) + ")";
    if (columns.empty()) return "no columns";
    return install.Value("SELECT group_concat(r, ';') FROM (SELECT " + columns + " AS r FROM " + table + " WHERE " +
                         where + " ORDER BY r)");
}

// Investor i's rows of every saved table, each table's as EveryColumn
// gives them, the NSRID written as "?" so investors compare.
inline std::vector<std::string> InvestorRows(TTestInstallation& install, const TReturnTables& r, int i) {
    std::vector<std::string> rows;
    const std::string id = "'" + InvestorId(i) + "'";
    for (const std::string& table : SavedTables(r)) {
        std::string text = EveryColumn(install, table, "NSRID=" + id);
        for (size_t at = text.find(id); at != std::string::npos; at = text.find(id, at + 1)) text.replace(at, id.size(), "?");
        rows.push_back(table + ": " + text);
    }
    return rows;
}

// Every row of every saved table.
inline std::vector<std::string> AllSavedRows(TTestInstallation& install, const TReturnTables& r) {
    std::vector<std::string> rows;
    for (const std::string& table : SavedTables(r)) rows.push_back(table + ": " + EveryColumn(install, table, "1"));
    return rows;
}

// The parts an investor record makes when first asked for: a row in each
// of its relief, health and pension lists, of report kind bblb and the
// record's period, its assessment record named, its prepaid-tax record
// given an amount, its treaty record a clause (no person: it stores no
// row) and its donation summary a donation.
template <class Item>
void GiveColdParts(Item& item, int bblb) {
    const auto keyed = [&](auto row) {
        row->SetNSRID(item.GetNSRID());
        row->SetBBLB(bblb);
        row->SetSKSSQQ(item.GetSKSSQQ());
        row->SetSKSSQZ(item.GetSKSSQZ());
        return row;
    };
    IPtr<IJMSXItem> relief = keyed(JMSXManager()->NewJMSXItem());
    relief->SetJMSXDM("SXA031900068");
    relief->SetJMXZDM("0005039902");
    relief->SetJMSE(Yuan("12.5"));
    item.GetJMSXItems()->Add(relief.get());
    IPtr<ISYJKBXItem> health = keyed(SYJKBXManager()->NewSYJKBXItem());
    health->SetSYSBM("SY01");
    health->SetJZBQKCJE(Yuan("200"));
    item.GetSYJKBXItems()->Add(health.get());
    IPtr<ISYYLBXItem> pension = keyed(SYYLBXManager()->NewSYYLBXItem());
    pension->SetSYYLZHBH("ZH01");
    pension->SetBQKCJE(Yuan("300"));
    item.GetSYYLBXItems()->Add(pension.get());
    item.GetHDXXTZZItem()->SetXM("投资者");
    item.GetYJXXItem()->SetYJSE(Yuan("7"));
    item.GetSSXDItem()->SetXDNR("第七条");
    item.GetSSXDItem()->SetSRE(Yuan("1000"));
    IPtr<IARU_ZYKCDJZZCItem> donation = ARU_ScheduleManager()->NewDonation();
    donation->SetSDXM("0401");
    donation->SetJZPZH("JZ01");
    donation->SetKCBL(1);
    donation->SetJZJE(Yuan("80"));
    donation->SetKCJE(Yuan("60"));
    donation->SetSKSSQQ(item.GetSKSSQQ());
    donation->SetSKSSQZ(item.GetSKSSQZ());
    item.GetZYKCDJZZCSummaryItem()->GetItems()->Add(donation.get());
}

// Every part an investor record makes when first asked for, asked for.
template <class Item>
void AskColdParts(Item& item) {
    EXPECT_TRUE(item.GetJMSXItems() && item.GetSYJKBXItems() && item.GetSYYLBXItems() && item.GetHDXXTZZItem() &&
                item.GetYJXXItem() && item.GetSSXDItem() && item.GetZYKCDJZZCSummaryItem());
}

// What a donation summary holds: its person (named "investor" when it is
// the investor nsrid), month, period, deduction base and each donation's
// fields.
inline std::string DonationsText(IARU_ZYKCDJZZCSummaryItem& summary, const std::string& nsrid) {
    IPtr<INsrItem> person = summary.GetNsrItem();
    const std::string who = !person ? "no person" : person->GetNSRID() == nsrid ? "investor" : person->GetNSRID();
    std::string text = who + "|" + summary.GetSSQ() + "|" +
                       summary.GetSKSSQQ() + "|" + summary.GetSKSSQZ() + "|" + summary.GetDeductionBase().ToString(4) +
                       "[";
    IPtr<IARU_ZYKCDJZZCItems> donations = summary.GetItems();
    for (int i = 0; donations && i < donations->GetCount(); ++i)
        if (IPtr<IARU_ZYKCDJZZCItem> d = donations->GetDonation(i))
            text += d->GetSDXM() + "," + d->GetJZPZH() + "," + d->GetSZDWMC() + "," + d->GetSZDWNSRSBH() + "," +
                    d->GetJZRQ() + "," + d->GetJZJE().ToString(2) + "," + IntToStr(d->GetKCBL()) + "," +
                    d->GetKCJE().ToString(2) + "," + d->GetBZ() + "," + d->GetSKSSQQ() + "," + d->GetSKSSQZ() + "," +
                    d->GetFJXX() + "|";
    return text + "]";
}

// What an investor's cold parts read: each list's rows, every property of
// each row and of the assessment, prepaid-tax and treaty records as text,
// and its donation summary.
template <class Item>
std::string ColdPartsText(Item& item) {
    const auto props = [](IBusinessObject& o) {
        std::string text;
        for (int p = 0; p < o.GetPropCount(); ++p) text += o.GetPropName(p) + "=" + o.GetPropAsText(p) + ";";
        return text;
    };
    const auto rows = [&](IItems& list) {
        std::string text = "[";
        for (int i = 0; i < list.GetCount(); ++i)
            if (IPtr<IBusinessObject> row = Supports<IBusinessObject>(list.GetItem(i))) text += props(*row) + "|";
        return text + "]";
    };
    return rows(*item.GetJMSXItems()) + rows(*item.GetSYJKBXItems()) + rows(*item.GetSYYLBXItems()) +
           props(*item.GetHDXXTZZItem()) + props(*item.GetYJXXItem()) + props(*item.GetSSXDItem()) +
           DonationsText(*item.GetZYKCDJZZCSummaryItem(), item.GetNSRID());
}

// Every stored row of the tables but the declaration rows.
inline void ClearStoredRows(TTestInstallation& install, const TReturnTables& r) {
    install.Exec(std::string("DELETE FROM ") + r.Investors);
    for (const char* table : kScheduleTables) install.Exec(std::string("DELETE FROM ") + table);
    install.Exec("DELETE FROM ARU_SCJY_JZKCMXB");
}

}  // namespace kv::test
