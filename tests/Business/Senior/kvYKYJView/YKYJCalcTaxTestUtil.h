// What the calculation view tests share: the managers' services answering
// from fields and writing down what they were asked, a host answering the
// basic-deduction choice, and calculation records of named persons.
#pragma once

#include <array>

#include "YKYJViewTestUtil.h"
#include "f_ARU_YKYJ_TaxCalcMgrIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_YKYJCalcTaxLogic.h"

namespace kv::test {

class TFakeCalcTaxServices : public TCalcTaxServices {
public:
    TCalcTaxDeclare Declare;
    std::array<TCalcTaxItemTotals, kCalcTaxKinds> Totals{};
    bool Downloaded = false;
    int DownloadResult = 0, DownloadEntries = 1;
    std::string DownloadError = "往期数据已下载。";
    bool InitOk = true, SummarizeOk = true, ExportOk = true, Online = true;
    int UnCalc = 0, CalcResult = 0;
    std::vector<IPtr<IYKYJCalcItem>> Rows;
    IPtr<IErrorInfo> Error = New<TErrorInfo>();
    std::vector<std::string> Calls;

    TCalcTaxItemTotals& Of(TCalcTaxKind kind) { return Totals[size_t(kind)]; }

    std::string IncomeMonth() override { return "202103"; }
    TCalcTaxDeclare Declaration() override { return Declare; }
    TCalcTaxItemTotals ItemTotals(TCalcTaxKind kind) override { return Totals[size_t(kind)]; }
    std::string WageItemName() override { return "正常工资薪金所得"; }
    bool HasSummaryDeclaredItems() override { return false; }
    int WagePageSize() override { return 2; }
    bool HasCurrentDataDownloaded() override { return Downloaded; }
    int Download(int& entries, std::string& error) override {
        Calls.push_back("Download");
        entries = DownloadEntries;
        error = DownloadError;
        return DownloadResult;
    }
    bool OnlineTaxBase() override { return Online; }
    bool Init() override {
        Calls.push_back("Init");
        return InitOk;
    }
    int UnCalcPersons() override { return UnCalc; }
    int CalcTax(IStringList* persons, const std::string& sdxm, const std::string& params) override {
        std::string who;
        for (int i = 0; persons && i < persons->Count(); ++i) who += persons->Get(i) + ",";
        Calls.push_back("CalcTax:" + who + "|" + sdxm + "|" + GetBaseFuncs()->GetParamValue(params, "JCFY"));
        return CalcResult;
    }
    bool Summarize() override {
        Calls.push_back("Summarize");
        return SummarizeOk;
    }
    int LoadData(const std::string& sdxm, IPtr<IYKYJCalcItems>& items, const std::string& params) override {
        Calls.push_back("LoadData:" + sdxm + "|" + GetBaseFuncs()->GetParamValue(params, "LWBC"));
        items->Clear();
        for (const IPtr<IYKYJCalcItem>& row : Rows) items->Add(row.get());
        return 0;
    }
    IPtr<IYKYJCalcItems> NewCalcItems() override { return YKYJTaxCalcManager()->NewCalcItems(); }
    bool ExportItems(IYKYJCalcItems* items, const std::string& fileName, const std::string& params) override {
        Calls.push_back("Export:" + fileName + "|" + params + "|" + std::to_string(items->GetCount()));
        return ExportOk;
    }
    IPtr<IErrorInfo> CalcError() override { return Error; }
};

class TFakeCalcTaxHost : public TCalcTaxViewHost {
public:
    bool Confirm = true, Update = true;
    int Asked = 0, Refreshes = 0;
    std::vector<std::string> Selected;
    bool AskReCalcJcfy(bool& updateJcfy) override {
        ++Asked;
        updateJcfy = Update;
        return Confirm;
    }
    std::vector<std::string> SelectedPersons() override { return Selected; }
    void PostRefresh() override { ++Refreshes; }
    void ColumnsChanged() override {}
    void RowsChanged() override {}
};

// A wage calculation record of a new person.
inline IPtr<IYKYJCalcItem> CalcRow(const std::string& gh, const std::string& xm, const std::string& zzhm) {
    IPtr<INsrItem> person = GetTaxNsrManager()->NewNsrItem();
    person->SetGH(gh);
    person->SetXM(xm);
    person->SetZZHM(zzhm);
    IPtr<IYKYJCalcItem> row = YKYJTaxCalcManager()->NewCalcItem(GetCodeDictService()->GetSDXMCodeDict()->GetDM0100());
    row->SetNsrItem(person.get());
    return row;
}

}  // namespace kv::test
