#include "f_TaxPayG3VoucherPrint.h"

#include "f_BusinessIntf.h"
#include "f_PlatformManagerIntf.h"
#include "f_TaxPayG3MgrImpl.h"
#include "f_VarConstIntf.h"
#include "f_VoucherNote.h"

namespace kv {

std::string YuanAmount(Currency amount) { return "￥" + amount.ToGroupedString(); }

void SetCommonPrintParams(IStringList& params, ITaxPayYHDJKPZItem& voucher) {
    IPtr<IKjywrInfo> agent = CurrentPaymentAgent();
    params.SetValue("DQRQ", FormatDateTime("yyyy-mm-dd hh:nn:ss", voucher.GetDYSJ()));
    params.SetValue("NSRSBH", agent->GetKJYWRBM());
    params.SetValue("NSRMC", agent->GetKJYWRMC());
    params.SetValue("SKSSSWJGDM", agent->GetZGSWJG());
    params.SetValue("SKSSSWJGMC", agent->GetZGSWJGMC());
    if (IPtr<ITaxPayG3YHXXItem> bank = voucher.GetYHXX()) {
        params.SetValue("FKRMC", bank->GetFKRMC());
        params.SetValue("KHYHMC", bank->GetKHYHMC());
        params.SetValue("FKRZH", bank->GetFKRZH());
    }
}

void SetDeadlineNote(IStringList& params, ITaxPayYHDJKPZItem& voucher, const std::string& deadline) {
    const TDateTime printed = voucher.GetDYSJ().Value > 0 ? voucher.GetDYSJ() : Now();
    params.SetValue("JKTS", VoucherNote(deadline, printed, Currency()));
}

void TPrintItems::Add(const std::string& item, const std::string& subItem, Currency amount) {
    const std::string key = item + ":" + subItem;
    for (auto& [k, sum] : sums_)
        if (k == key) {
            sum += amount;
            return;
        }
    sums_.emplace_back(key, amount);
}

void TPrintItems::Fill(IMemTable& table) const {
    for (const auto& [key, sum] : sums_) {
        const size_t colon = key.find(':');
        table.Append();
        table.SetFieldText("ZSXMMC", key.substr(0, colon));
        table.SetFieldText("ZSPMMC", key.substr(colon + 1));
        table.SetFieldText("YJSE", sum.ToGroupedString());
        table.Post();
    }
}

void DefinePrintFields(IMemTable& table) {
    table.AddField("ZSXMMC", kMemFieldText, 64, 0);
    table.AddField("ZSPMMC", kMemFieldText, 64, 0);
    table.AddField("YJSE", kMemFieldText, 32, 0);
    if (!table.CreateTable()) throw Exception("创建打印数据表失败。");
}

IPtr<IMemTable> NewPrintTable() {
    IPtr<IMemTable> table = GetBaseFuncs()->NewMemTable();
    if (!table) throw Exception("公共函数集不提供内存表。");
    return table;
}

IPtr<IStringList> NewPrintList() {
    IPtr<IStringList> list = GetListService()->NewStringList();
    if (!list) throw Exception("列表服务不提供字符串列表。");
    return list;
}

bool PrintVoucherReport(const char* report, IMemTable* table, IStringList* params, IStringList* pictures,
                        std::string& error) {
    const std::string reports = GetGlobalSubAppInfo()->GetReportsPath();
    return GetPlatformManager()->PrintReport(reports + report, reports + kVoucherDataFile,
                                             reports + kPrinterSettingsFile, 1, 0,
                                             reinterpret_cast<QWidget*>(SavedAppHandle()), table, params, error,
                                             pictures);
}

}  // namespace kv
