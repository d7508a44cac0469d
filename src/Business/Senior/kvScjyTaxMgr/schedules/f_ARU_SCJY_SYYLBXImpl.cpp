#include "f_ARU_SCJY_SYYLBXImpl.h"

#include <set>

#include "f_BaseFuncsIntf.h"
#include "f_InsuranceCode.h"
#include "f_VarConstIntf.h"

namespace kv::scjy {
namespace {

// The month of deduction, "yyyymm": the first failing test's text.
std::string MonthFinding(const std::string& month) {
    if (month.size() != 6) return "申报扣除月份格式不正确，请填写格式如：201801";
    if (month.substr(4, 2) > "12") return "申报扣除月份格式不正确，请填写格式如：201801，月份不能超过12";
    return {};
}

// The deduction of tax-deferred pension insurance: 6 % of the month's
// income, at most 1,000 a month.
constexpr int kMonthlyCap = 1000;

}  // namespace

KV_PUBLISH(TSYYLBXItem) {
    using C = TSYYLBXItem;
    KV_SCJY_SYYLBX_PROPERTIES(KV_SCJY_RECORD_PUBLISH)
}

KV_PUBLISH(TSYYLBXManager) {}

TSYYLBXManager::TSYYLBXManager() : FErrorInfo(NewModuleErrorInfo()) {}

int TSYYLBXManager::LoadSYYLBXItems(const std::string& SKSSQQ, const std::string& SKSSQZ, int BBLB,
                                    IPtr<ISYYLBXItems>& Items) {
    KV_TRACE("TSYYLBXManager.LoadSYYLBXItems");
    try {
        const std::string sql = std::string("SELECT * FROM ") + scjy::kPensionTable + " WHERE " + scjy::PeriodFilter(SKSSQQ, SKSSQZ, BBLB);
        IPtr<ISYYLBXItems> list = Items ? Items : NewSYYLBXItems();
        if (!scjy::LoadRecords<ISYYLBXItem, TSYYLBXItem>(GetGlobalDBMechanism().get(), sql, *list))
            return scjy::Fail(FErrorInfo.get(), "查询税延养老保险失败。");
        Items = list;
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TSYYLBXManager.LoadSYYLBXItems", e);
        return -1;
    }
}

int TSYYLBXManager::DeleteSYYLBX(const std::string& SKSSQQ, const std::string& SKSSQZ, int BBLB,
                                 const std::string& NSRID) {
    KV_TRACE("TSYYLBXManager.DeleteSYYLBX");
    try {
        return scjy::DeleteRows(GetGlobalDBMechanism().get(), FErrorInfo.get(), scjy::kPensionTable, SKSSQQ, SKSSQZ,
                                BBLB, NSRID, "删除税延养老保险失败。");
    } catch (const std::exception& e) {
        LogMethodError("TSYYLBXManager.DeleteSYYLBX", e);
        return -1;
    }
}

int TSYYLBXManager::SaveSYYLBX(ISYYLBXItems* Items) {
    KV_TRACE("TSYYLBXManager.SaveSYYLBX");
    try {
        return scjy::SaveRows(GetGlobalDBMechanism().get(), FErrorInfo.get(), scjy::kPensionTable, Items,
                              "保存税延养老保险失败。");
    } catch (const std::exception& e) {
        LogMethodError("TSYYLBXManager.SaveSYYLBX", e);
        return -1;
    }
}

std::string TSYYLBXManager::DoCheckSYYLBX(ISYYLBXItem& row) {
    const std::string account = row.GetSYYLZHBH();
    if (account.empty()) return "【税延养老账户编号】不能为空。";
    if (!IsInsuranceCode(account)) return "【税延养老账户编号:" + account + "】，不符合规则，请重新填写！";
    const std::string from = row.GetSBKCYF_Q(), to = row.GetSBKCYF_Z();
    if (from.empty() || to.empty()) return "【申报扣除月份】不能为空。";
    for (const std::string& month : {from, to})
        if (std::string finding = MonthFinding(month); !finding.empty()) return finding;
    if (from > to) return "申报扣除月份起不能大于申报扣除月份止。";
    const std::string code = row.GetBSJYM();
    if (code.empty()) return "【报税校验码】不能为空。";
    if (code.size() != 4 || !GetBaseFuncs()->IsDigitsOnly(code)) return "【报税校验码】必须为四位数字。";
    if (row.GetNDBF().IsZero()) return "【年度保费】不能为空。";
    if (row.GetYDBF() > row.GetNDBF()) return "【月度保费】不能大于【年度保费】。";
    if (row.GetBQKCJE().IsZero()) return "【本期扣除金额】不能为空。";
    return {};
}

int TSYYLBXManager::CheckSYYLBX(IInterface*, const std::string& PeriodDate, Currency Income, Currency FPBL,
                                ISYYLBXItems* Items) {
    KV_TRACE("TSYYLBXManager.CheckSYYLBX");
    try {
        FErrorInfo->Clear();
        if (!Items || Items->GetCount() == 0) return 0;
        std::set<std::string> seen;
        Currency deducted, premiums;
        for (int i = 0; i < Items->GetCount(); ++i) {
            IPtr<ISYYLBXItem> row = Items->GetSYYLBXItem(i);
            if (!row) continue;
            std::string finding;
            try {
                finding = DoCheckSYYLBX(*row);
            } catch (const std::exception& e) {
                LogMethodError("TSYYLBXManager.DoCheckSYYLBX", e);
                finding = " ";
            }
            if (!finding.empty()) {
                FErrorInfo->SetError(1, Format("【行%d】", {i + 1}) + Trim(finding));
                return -1;
            }
            if (!seen.insert(UpperCase(row->GetSYYLZHBH() + "+" + row->GetBSJYM())).second) {
                FErrorInfo->SetError(1, Format("【行%d】税延养老账户编号/报税校验码【%s,%s】已存在，请勿重复添加。",
                                               {i + 1, row->GetSYYLZHBH(), row->GetBSJYM()}));
                return -1;
            }
            deducted += row->GetBQKCJE();
            premiums += row->GetNDBF();
        }
        const Currency base = Income * FPBL / 100;
        const Currency six = (base * Currency::FromRaw(600)).Round(2);
        int year = 0, month = 0, day = 0;
        DecodeDate(StrToDateEx(PeriodDate), year, month, day);
        const Currency cap = Min(premiums, Min(Currency(month * kMonthlyCap), six));
        if (cap >= deducted) return 0;
        FErrorInfo->SetError(1, Format("本月税延养老保险扣除上限为%.2f，您填写的值已超上限，请注意。", {cap}));
        return -1;
    } catch (const std::exception& e) {
        LogMethodError("TSYYLBXManager.CheckSYYLBX", e);
        return -1;
    }
}

namespace {
void RegisterSYYLBX() { RegisterServiceClass(ISYYLBXManager::IID, TSYYLBXManager::ClassRef()); }
void UnregisterSYYLBX() { UnregisterServiceClass(ISYYLBXManager::IID); }
const TServiceUnit g_syylbxUnit(&RegisterSYYLBX, &UnregisterSYYLBX);
}  // namespace

}  // namespace kv::scjy
