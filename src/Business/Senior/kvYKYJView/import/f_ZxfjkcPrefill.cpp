#include "f_ZxfjkcPrefill.h"

#include <QStringList>
#include <cstdio>
#include <fstream>

#include "f_ARU_ZXFJKC_CategoryMgrIntf.h"
#include "f_BusinessIntf.h"
#include "f_DKDJPublics.h"
#include "f_FrmYKYJSelect.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

bool IsSummaryRow(IARU_YKYJ_TaxItem* item) { return Supports<IARU_YKYJ_TaxItemHZXM>(item).get() != nullptr; }

void AddPerson(INsrItems& persons, IARU_YKYJ_TaxItem* row) {
    if (IPtr<INsrItem> nsr = row ? row->GetNsr() : nullptr) persons.AddNsr(nsr.get());
}

}  // namespace

TZxfjkcPrefill::TZxfjkcPrefill(TReportFillLogic& fill) : fill_(fill) {
    AskScope = ShowYKYJSelect;
    Deductions = GetZXFJKCCategoryManager;
    AskGoOn = [](const std::vector<std::string>& lines) {
        QStringList texts;
        for (const std::string& line : lines) texts << QString::fromStdString(line);
        return ShowYKYJCheckRes(texts);
    };
}

std::vector<std::string> TZxfjkcPrefill::CheckLines(const std::string& result, int kind) {
    std::string text = result;
    if (kind == 2) {
        std::ifstream in(result, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
        in.close();
        std::remove(result.c_str());
    }
    std::vector<std::string> lines;
    for (std::string& line : SplitString(text, '\n')) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

IPtr<INsrItems> TZxfjkcPrefill::Persons(int scope, const std::vector<IARU_YKYJ_TaxItem*>& selected) const {
    IPtr<INsrItems> persons = GetTaxNsrManager()->NewNsrItems();
    persons->Clear();
    if (scope == 2) {
        for (IARU_YKYJ_TaxItem* row : selected)
            if (!IsSummaryRow(row)) AddPerson(*persons, row);
    } else {
        IPtr<IARU_YKYJ_TaxItems> rows = fill_.Manager()->GetTaxItems();
        for (int i = 0; i < rows->GetCount(); ++i) AddPerson(*persons, rows->GetTaxItem(i).get());
    }
    return persons;
}

bool TZxfjkcPrefill::Run(const std::vector<IARU_YKYJ_TaxItem*>& selected) {
    IPtr<IProgressView> progress = GetUIService()->GetProgressView();
    bool reloaded = false;
    try {
        IPtr<IARU_YKYJ_TaxItemManagerGZXJ> wages = Supports<IARU_YKYJ_TaxItemManagerGZXJ>(fill_.Manager());
        if (!wages) return false;
        if (fill_.PageRowCount() == 0) {
            GetUIService()->ShowInfo("请在所有人员的收入信息填写完成后，再使用该预填功能。");
            return false;
        }
        int scope = selected.empty() ? 0 : 2, cover = 0;
        std::string message;
        if (AskScope(scope, cover, message) != 1) {
            if (!message.empty()) GetUIService()->ShowInfo(message);
            return false;
        }
        if (scope == 2 && selected.empty()) {
            GetUIService()->ShowInfo("请选择需要自动预填的人员。");
            return false;
        }
        IPtr<INsrItems> persons = Persons(scope, selected);
        const std::string year = fill_.Month().substr(0, 4);
        IPtr<IARU_ZXFJKC_CategoryManager> deductions = Deductions();
        if (!deductions) return false;
        std::string result;
        int kind = 0;
        const int checked = deductions->CheckBeforePrefill(GetGlobalKjywrInfo()->GetKJYWRID(), year, result, kind);
        if (checked == 1 && !AskGoOn(CheckLines(result, kind))) return false;
        if (checked == -1) {
            IPtr<IErrorInfo> error = New<TErrorInfo>();
            error->SetError(1, result.empty() ? deductions->GetLastError()->GetErrorText() : result);
            ShowErrorInfo("检查信息", error.get(), "关闭");
            return false;
        }
        if (!deductions->RecalcDeductionAmounts(persons.get(), year, progress.get())) {
            progress->Finish();
            ShowErrorInfo("重计人员的扣除金额结果", deductions->GetLastError().get(), "关闭");
            return false;
        }
        reloaded = Prefill(*wages, persons.get(), scope, cover);
    } catch (const std::exception& e) {
        LogMethodError("TFrm_YKYJView_ReportFill.btnZXFJKCYTClick", e);
    }
    progress->Finish();
    LogEnter("TFrm_YKYJView_ReportFill 自动预填 结束");
    return reloaded;
}

bool TZxfjkcPrefill::Prefill(IARU_YKYJ_TaxItemManagerGZXJ& wages, INsrItems* persons, int scope, int cover) {
    const std::string params = "FW=" + IntToStr(scope) + ";FG=" + IntToStr(cover) + ";";
    IPtr<IProgressView> progress = GetUIService()->GetProgressView();
    wages.ZxfjkcYT(persons, params, progress.get());
    GetUIService()->ShowInfo(wages.GetLastError()->GetErrorText());
    fill_.LoadData({}, nullptr);
    // The totals again and the main view's hints with them.
    fill_.ShowTSLHZInfo(true);
    return true;
}

}  // namespace kv
