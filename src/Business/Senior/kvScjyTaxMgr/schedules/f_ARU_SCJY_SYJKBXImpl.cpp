#include "f_ARU_SCJY_SYJKBXImpl.h"

#include <set>

#include "f_ARU_SCJY_NDSBMgrIntf.h"
#include "f_ARU_SCJY_TaxCommonIntf.h"
#include "f_ARU_SCJY_YJSBMgrIntf.h"
#include "f_InsuranceCode.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::scjy {
namespace {

// Amounts above this do not fit the authority's fields.
const Currency kLargest = Currency::FromRaw(99999999999999999LL);
// The yearly deduction of commercial health insurance (2,400 a year).
const Currency kYearlyCap = Currency(2400);

// The name of the first investor of the list other than the row's person
// with a health row of the row's code.
template <typename Items>
std::string UserOfCode(Items* investors, ISYJKBXItem& row, auto&& investorAt) {
    for (int i = 0; investors && i < investors->GetCount(); ++i) {
        auto investor = investorAt(investors, i);
        if (!investor || investor->GetNSRID() == row.GetNSRID()) continue;
        IPtr<ISYJKBXItems> rows = investor->GetSYJKBXItems();
        for (int j = 0; rows && j < rows->GetCount(); ++j) {
            IPtr<ISYJKBXItem> other = rows->GetSYJKBXItem(j);
            if (!other || other->GetSYSBM() != row.GetSYSBM()) continue;
            IPtr<IHDXXTZZItem> assessed = investor->GetHDXXTZZItem();
            return assessed ? assessed->GetXM() : std::string();
        }
    }
    return {};
}

}  // namespace

KV_PUBLISH(TSYJKBXItem) {
    using C = TSYJKBXItem;
    KV_SCJY_SYJKBX_PROPERTIES(KV_SCJY_RECORD_PUBLISH)
}

KV_PUBLISH(TSYJKBXManager) {}

TSYJKBXManager::TSYJKBXManager() : FErrorInfo(NewModuleErrorInfo()) {}

int TSYJKBXManager::LoadSYJKBXItems(const std::string& SKSSQQ, const std::string& SKSSQZ, int BBLB,
                                    IPtr<ISYJKBXItems>& Items) {
    KV_TRACE("TSYJKBXManager.LoadSYJKBXItems");
    try {
        const std::string sql = std::string("SELECT * FROM ") + scjy::kHealthTable + " WHERE " + scjy::PeriodFilter(SKSSQQ, SKSSQZ, BBLB);
        IPtr<ISYJKBXItems> list = Items ? Items : NewSYJKBXItems();
        if (!scjy::LoadRecords<ISYJKBXItem, TSYJKBXItem>(GetGlobalDBMechanism().get(), sql, *list))
            return scjy::Fail(FErrorInfo.get(), "查询商业健康保险失败。");
        Items = list;
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TSYJKBXManager.LoadSYJKBXItems", e);
        return -1;
    }
}

int TSYJKBXManager::DeleteSYJKBX(const std::string& SKSSQQ, const std::string& SKSSQZ, int BBLB,
                                 const std::string& NSRID) {
    KV_TRACE("TSYJKBXManager.DeleteSYJKBX");
    try {
        return scjy::DeleteRows(GetGlobalDBMechanism().get(), FErrorInfo.get(), scjy::kHealthTable, SKSSQQ, SKSSQZ,
                                BBLB, NSRID, "删除商业健康保险失败。");
    } catch (const std::exception& e) {
        LogMethodError("TSYJKBXManager.DeleteSYJKBX", e);
        return -1;
    }
}

int TSYJKBXManager::SaveSYJKBX(ISYJKBXItems* Items) {
    KV_TRACE("TSYJKBXManager.SaveSYJKBX");
    try {
        return scjy::SaveRows(GetGlobalDBMechanism().get(), FErrorInfo.get(), scjy::kHealthTable, Items,
                              "保存商业健康保险失败。");
    } catch (const std::exception& e) {
        LogMethodError("TSYJKBXManager.SaveSYJKBX", e);
        return -1;
    }
}

std::string TSYJKBXManager::CheckRow(ISYJKBXItem& row) {
    const std::string code = row.GetSYSBM();
    if (code.empty()) return "税优识别码不能为空！";
    if (!IsInsuranceCode(code)) return "税优识别码:" + code + "，不符合税优识别码规则，请重新填写！";
    if (row.GetBDSXRQ().empty()) return "保单生效日期不能为空！";
    struct TAmountRule {
        Currency value;
        const char* notPositive;
        const char* tooLarge;
    };
    const TAmountRule premiums[] = {
        {row.GetNDBF(), "年度保费不能小于等于0！", "年度保费超过最大范围！"},
        {row.GetYDBF(), "月度保费不能小于等于0！", "月度保费超过最大范围！"},
    };
    for (const TAmountRule& r : premiums) {
        if (r.value <= Currency()) return r.notPositive;
        if (r.value > kLargest) return r.tooLarge;
    }
    if (row.GetYDBF() > row.GetNDBF()) return "月度保费不能大于年度保费，请修改。";
    if (row.GetJZBQKCJE() <= Currency()) return "截止本期扣除金额不能小于等于0！";
    if (row.GetJZBQKCJE() > kLargest) return "截止本期扣除金额超过最大范围！";
    if (row.GetJZBQKCJE() > row.GetNDBF()) return "截止本期扣除金额超过年度保费, 无法保存。";
    return {};
}

std::string TSYJKBXManager::CheckFoundSYSBM(ISYJKBXItem& row) {
    KV_TRACE("TSYJKBXManager.CheckFoundSYSBM");
    try {
        const std::string sql =
            FormatSQL("SELECT NSRID FROM ARU_SCJY_SYJKBXMXB WHERE KJYWRID=%d AND SYSBM=%q AND NSRID<>%q",
                      {scjy::CurrentAgentId(), row.GetSYSBM(), row.GetNSRID()});
        IPtr<IDBQuery> query;
        if (!scjy::OpenQuery(GetGlobalDBMechanism().get(), sql, query)) {
            FErrorInfo->SetError(1000002, kDBOperationFailed);
            return {};
        }
        if (query->Eof()) return {};
        const std::string nsrid = query->GetFields()->FieldByName("NSRID")->GetAsString();
        IPtr<INsrItems> people = GetTaxNsrManager()->GetNsrItems();
        IPtr<INsrItem> person = people->GetNsrItem(people->IndexOfNSRID(nsrid));
        return person ? person->GetXM() : std::string();
    } catch (const std::exception& e) {
        LogMethodError("TSYJKBXManager.CheckFoundSYSBM", e);
        return {};
    }
}

std::string TSYJKBXManager::CheckFoundSYSBMInReturn(ISYJKBXItem& row) {
    KV_TRACE("TSYJKBXManager.CheckFoundSYSBMInReturn");
    try {
        if (row.GetBBLB() == 1) {
            IPtr<IYJSBManager> prepayment = YJSBManager();
            if (!prepayment) return {};
            IPtr<IYJSBTZZItems> investors = prepayment->GetYJSBTZZItems();
            return UserOfCode(investors.get(), row, [](IYJSBTZZItems* l, int i) { return l->GetYJSBTZZItem(i); });
        }
        IPtr<INDSBManager> annual = NDSBManager();
        if (!annual) return {};
        IPtr<INDSBTZZItems> investors = annual->GetNDSBTZZItems();
        return UserOfCode(investors.get(), row, [](INDSBTZZItems* l, int i) { return l->GetNDSBTZZItem(i); });
    } catch (const std::exception& e) {
        LogMethodError("TSYJKBXManager.CheckFoundSYSBMInReturn", e);
        return {};
    }
}

int TSYJKBXManager::CheckSYJKBX(ISYJKBXItems* Items) {
    KV_TRACE("TSYJKBXManager.CheckSYJKBX");
    try {
        std::set<std::string> seen;
        for (int i = 0; Items && i < Items->GetCount(); ++i) {
            IPtr<ISYJKBXItem> row = Items->GetSYJKBXItem(i);
            if (!row) continue;
            const std::string prefix = Format("【行%d】", {i + 1});
            std::string finding = CheckRow(*row);
            if (finding.empty()) {
                std::string user = CheckFoundSYSBM(*row);
                if (user.empty()) user = CheckFoundSYSBMInReturn(*row);
                if (!user.empty())
                    finding = Format("税优识别码[%s]已经被 [%s] 使用，请检查。", {row->GetSYSBM(), user});
            }
            if (finding.empty() && row->GetJZBQKCJE() > kYearlyCap)
                finding = Format("累计截止本期扣除金额上限为%.2f，您填写的值已超上限，请注意。", {kYearlyCap});
            if (finding.empty() && !seen.insert(UpperCase(row->GetSYSBM())).second)
                finding = Format("税优识别码[%s]已存在，不允许重复添加。", {row->GetSYSBM()});
            if (!finding.empty()) {
                FErrorInfo->SetError(1, prefix + finding);
                return -1;
            }
        }
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TSYJKBXManager.CheckSYJKBX", e);
        return -1;
    }
}

namespace {
void RegisterSYJKBX() { RegisterServiceClass(ISYJKBXManager::IID, TSYJKBXManager::ClassRef()); }
void UnregisterSYJKBX() { UnregisterServiceClass(ISYJKBXManager::IID); }
const TServiceUnit g_syjkbxUnit(&RegisterSYJKBX, &UnregisterSYJKBX);
}  // namespace

}  // namespace kv::scjy
