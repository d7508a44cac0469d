// The calculated-detail query: one statement per income item, chosen from
// the income-item dictionary's codes, and its result set as a JSON array
// of string members.
#include "f_ARU_YKYJ_QueryImpl.h"

#include <nlohmann/json.hpp>

#include "f_ARU_YKYJ_KindDefs.h"
#include "f_CodeDictIntf.h"
#include "f_TaxItemCommon.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

// The wage rows of the person in the month, of every wage item, with the
// earlier months' sums of their item.
constexpr const char* kWage =
    "SELECT A.*, B.SRE AS LJSRE, B.MSSR AS LSMSSR FROM %s A LEFT JOIN %s B ON A.KJYWRID = B.KJYWRID AND A.SDYF = "
    "B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM WHERE A.KJYWRID = %d AND A.SDYF = %q AND A.NSRID = %q";
constexpr const char* kBonus =
    "SELECT A.*, B.SRE AS LJSRE, B.MSSR AS LSMSSR, YGZXJSDYJCFYECE FROM ARU_YKYJ_QNJMXB A LEFT JOIN %s B ON "
    "A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM WHERE A.KJYWRID = %d AND "
    "A.SDYF = %q AND A.NSRID = %q AND A.SDXM = %q";
// The detail row of one payment that has a result row.
constexpr const char* kPayment =
    "SELECT A.* FROM %s A, %s B ON A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = "
    "B.SDXM AND A.WYID = B.WYID WHERE A.KJYWRID = %d AND A.SDYF = %q AND A.NSRID = %q AND A.SDXM = %q AND A.WYID = "
    "%q";
// The detail rows of the item that have a result row.
constexpr const char* kWithResult =
    "SELECT A.* FROM %s A, %s B ON A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = "
    "B.SDXM WHERE A.KJYWRID = %d AND A.SDYF = %q AND A.NSRID = %q AND A.SDXM = %q";
constexpr const char* kRetirement =
    "SELECT A.*, B.DYGZ AS DYGZ FROM %s A, %s B ON A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID "
    "AND A.SDXM = B.SDXM WHERE A.KJYWRID = %d AND A.SDYF = %q AND A.NSRID = %q AND A.SDXM = %q";
constexpr const char* kOther =
    "SELECT A.*, B.SRE AS LJSRE, B.MSSR AS LSMSSR FROM ARU_YKYJ_FGZXJB A LEFT JOIN %s B ON A.KJYWRID = B.KJYWRID AND "
    "A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM WHERE A.KJYWRID = %d AND A.SDYF = %q AND A.NSRID = %q "
    "AND A.SDXM = %q %s";
constexpr const char* kEarlierMonths = "ARU_YKYJ_WYLJB";

// A separately taxed kind: its item, its detail and result tables and statement.
struct TSeparateKind {
    std::string Code;
    const char* Table;
    const char* Results;
    const char* Statement;
};

std::vector<TSeparateKind> SeparateKinds(ISDXMCodeDict& d) {
    return {
        {d.GetDM0110(), KindNJLQ().Table, "ARU_YKYJ_NJLQJSB", kWithResult},
        {d.GetDM0108(), KindJCLDHTYCXBC().Table, "ARU_YKYJ_JCLDHTYCXBCJSB", kWithResult},
        {d.GetDM0112(), KindYQFZRSR().Table, "ARU_YKYJ_YQFZRSRJSB", kWithResult},
        {d.GetDM0113(), KindDWDJXZGSF().Table, "ARU_YKYJ_DWDJXZGSFJSB", kWithResult},
        {d.GetDM0111(), KindTQTX().Table, "ARU_YKYJ_TQTXJSB", kWithResult},
        {d.GetDM0107(), KindNTBC().Table, "ARU_YKYJ_NTBCJSB", kRetirement},
        {d.GetDM0114(), KindSSDYXSYYLJ().Table, "ARU_YKYJ_SSDYXSYYLJJSB", kWithResult},
    };
}

}  // namespace

KV_PUBLISH(TARU_YKYJ_QueryManager) {
    using C = TARU_YKYJ_QueryManager;
    p.Func<IPtr<IErrorInfo>>("LastError", [](const C& c) { return const_cast<C&>(c).GetLastError(); });
}

TARU_YKYJ_QueryManager::TARU_YKYJ_QueryManager() : FLastError(NewModuleErrorInfo()) {
    try {
        FQuery = GetGlobalDBMechanism()->NewQuery();
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_QueryManager.Create", e);
    }
}

int TARU_YKYJ_QueryManager::QueryCalcItemMX(IYKYJCalcItem* item, std::string& result, IInterface*) {
    KV_TRACE("TARU_YKYJ_QueryManager.QueryCalcItemMX");
    try {
        if (!item) {
            FLastError->SetError(1, "查询对象没有！");
            return -1;
        }
        const std::string sdxm = item->GetSDXM();
        if (sdxm.empty() || SDXMName(sdxm).empty()) {
            FLastError->SetError(1, "查询对象无所得项目！");
            return -1;
        }
        return DoQueryMXInfo(*item) == 0 && DoBuildResult(result) == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_QueryManager.QueryCalcItemMX", e);
        FLastError->SetError(1000001, std::string("[TARU_YKYJ_QueryManager.QueryCalcItemMX]") + e.what());
        return -1;
    }
}

std::string TARU_YKYJ_QueryManager::DetailSQL(IYKYJCalcItem& item) {
    IPtr<ISDXMCodeDict> d = GetSDXMCodeDict();
    const std::string sdxm = item.GetSDXM(), sdyf = item.GetSDYF(), nsrid = item.GetNSRID(), wyid = item.GetWYID();
    const int32_t agent = item.GetKJYWRID();
    if (sdxm == d->GetDM0100()) return FormatSQL(kWage, {KindGZXJ().Table, kEarlierMonths, agent, sdyf, nsrid});
    if (sdxm == d->GetDM0103()) return FormatSQL(kBonus, {kEarlierMonths, agent, sdyf, nsrid, sdxm});
    if (SameText(sdxm, d->GetDM0400())) {
        // The labour rows are chosen by their own item.
        const std::string sdzm = item.GetSDZM();
        const char* labour = KindLWBC().Table;
        if (SameText(sdzm, d->GetDM0401()) || SameText(sdzm, d->GetDM0499()))
            return FormatSQL(kPayment, {labour, "ARU_YKYJ_FGZXJJSB", agent, sdyf, nsrid, sdzm, wyid});
        return FormatSQL(kWithResult, {labour, "ARU_YKYJ_FGZXJLJJSB", agent, sdyf, nsrid, sdzm});
    }
    for (const TSeparateKind& k : SeparateKinds(*d))
        if (SameText(sdxm, k.Code))
            return FormatSQL(k.Statement, {k.Table, k.Results, agent, sdyf, nsrid, sdxm});
    return FormatSQL(kOther, {kEarlierMonths, agent, sdyf, nsrid, sdxm,
                              wyid.empty() ? std::string() : FormatSQL(" AND A.WYID = %q", {wyid})});
}

int TARU_YKYJ_QueryManager::DoQueryMXInfo(IYKYJCalcItem& item) {
    KV_TRACE("TARU_YKYJ_QueryManager.DoQueryMXInfo");
    const std::string sql = DetailSQL(item);
    if (!FQuery) FQuery = GetGlobalDBMechanism()->NewQuery();
    if (!FQuery->OpenSQL(sql)) {
        LogError(Format("TARU_YKYJ_QueryManager.DoQueryMXInfo 执行SQL【%s】失败，原因：%s。", {sql, FQuery->GetLastError()}));
        FLastError->SetError(1000002, kDBOperationFailed);
        return -1;
    }
    return 0;
}

int TARU_YKYJ_QueryManager::DoBuildResult(std::string& result) {
    KV_TRACE("TARU_YKYJ_QueryManager.DoBuildResult");
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    IPtr<IDBFields> fields = FQuery->GetFields();
    std::vector<std::string> names;
    for (int c = 0; c < fields->Count(); ++c) names.push_back(fields->FieldName(c));
    for (; !FQuery->Eof(); FQuery->Next()) {
        nlohmann::ordered_json row = nlohmann::ordered_json::object();
        // A name met twice keeps its first column's value.
        for (const std::string& name : names) row[name] = fields->FieldByName(name)->GetAsString();
        rows.push_back(std::move(row));
    }
    result = rows.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
    return 0;
}

}  // namespace kv
