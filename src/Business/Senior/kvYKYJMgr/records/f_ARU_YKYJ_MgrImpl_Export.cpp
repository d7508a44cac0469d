// The base manager's exports of income rows (with the manager's or the
// caller's columns, and the rows in error with their findings) and the
// batch change of one column.
#include <nlohmann/json.hpp>

#include "f_ARU_YKYJ_MgrImpl.h"
#include "f_ARU_YKYJ_TaxItemEnv.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using json = nlohmann::json;

bool IsAmountColumn(int type) { return type == 2 || type == 3; }

// q / d rounded to the nearest integer, ties to the even one.
int64_t DivideHalfEven(__int128 q, __int128 d) {
    if (d < 0) q = -q, d = -d;
    __int128 n = q / d, r = q % d;
    if (r < 0) r += d, n -= 1;
    const __int128 twice = 2 * r;
    if (twice > d || (twice == d && (n & 1))) n += 1;
    return int64_t(n);
}

bool IntegerResult(const std::string& op, int64_t old, int64_t v, int64_t& out) {
    if (op == "＋") out = old + v;
    else if (op == "－") out = old - v;
    else if (op == "×") out = old * v;
    else if (op == "÷") out = old / v;
    else return false;
    return true;
}

Currency AmountOf(const std::string& text) {
    Currency v;
    return Currency::TryParse(Trim(text), v) ? v : Currency();
}

}  // namespace

// The column's operators on four-decimal amounts.
bool AmountColumnResult(const std::string& op, Currency old, Currency v, Currency& out) {
    if (op == "＋") out = old + v;
    else if (op == "－") out = old - v;
    else if (op == "×") out = Currency::FromRaw(DivideHalfEven(__int128(old.Raw()) * v.Raw(), Currency::Scale));
    else if (op == "÷") out = Currency::FromRaw(DivideHalfEven(__int128(old.Raw()) * Currency::Scale, v.Raw()));
    else return false;
    return true;
}

int TARU_YKYJ_TaxItemManager::ExportObjects(IExportInfo* info, IProgressView* progress) {
    return ExportWrapper("TARU_YKYJ_TaxItemManager.ExportObjects", info, nullptr, false, progress);
}

int TARU_YKYJ_TaxItemManager::ExportObjectsWithColumns(IExportInfo* info, IColumnInfos* columns,
                                                       IProgressView* progress) {
    return ExportWrapper("TARU_YKYJ_TaxItemManager.ExportObjects", info, columns, false, progress);
}

int TARU_YKYJ_TaxItemManager::ExportErrorObjects(IExportInfo* info, IProgressView* progress) {
    return ExportWrapper("TARU_YKYJ_TaxItemManager.ExportErrorObjects", info, nullptr, true, progress);
}

int TARU_YKYJ_TaxItemManager::ExportWrapper(const char* method, IExportInfo* info, IColumnInfos* columns,
                                            bool withErrors, IProgressView* progress) {
    KV_TRACE(method);
    try {
        if (!FInitialized && Init() != 0) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        return DoExportObjects(info, columns, withErrors, view.get()) == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed(method, e);
    }
}

int TARU_YKYJ_TaxItemManager::DoExportObjects(IExportInfo* info, IColumnInfos* callerColumns, bool withErrors,
                                              IProgressView* progress) {
    const char* method =
        withErrors ? "TARU_YKYJ_TaxItemManager.DoExportErrorObjects" : "TARU_YKYJ_TaxItemManager.DoExportObjects";
    KV_TRACE(method);
    try {
        if (CheckExportInfo(info, *FErrorInfo) != 0) return -1;
        const std::vector<TExportColumn> out = ExportColumnsOf(*FColumnInfos, callerColumns);
        IPtr<IItems> items = info->GetItems();
        TExportSheet sheet = ExportSheetOf(out, items->GetCount());
        sheet.Findings = withErrors;
        sheet.Row = [&](int r, std::string& findings, std::vector<std::string>& cells) {
            IPtr<IARU_YKYJ_TaxItem> item = Supports<IARU_YKYJ_TaxItem>(items->GetItem(r));
            if (!item) return false;
            if (withErrors) findings = NumberedFindings(item->GetErrorMsg());
            for (size_t j = 0; j < out.size(); ++j)
                if (out[j].Index >= 0) cells[j] = GetTextByColumn(item.get(), out[j].Index);
            return true;
        };
        return WriteExportSheet(sheet, info->GetFileName(), *progress, *FErrorInfo);
    } catch (const std::exception& e) {
        LogMethodError(method, e);
        FErrorInfo->SetError(1000001, callerColumns ? std::string("[") + method + "]" + e.what() : e.what());
        return -1;
    }
}

int TARU_YKYJ_TaxItemManager::ModifyEntireColumn(IARU_YKYJ_TaxItems* items, const std::string& op,
                                                 const std::string& caption, const std::string& value,
                                                 IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_TaxItemManager.ModifyEntireColumn");
    try {
        if (!FInitialized && Init() != 0) return -1;
        IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
        IPtr<IYKYJDeclareManager> declare = facade ? facade->GetDeclareManager() : nullptr;
        if (declare && declare->IsDeclared()) {
            FErrorInfo->SetError(2002004,
                                 Format("发放月份[%s]的数据已经正常申报，不能再重新生成数据！", {declare->GetSDYF()}));
            return -1;
        }
        if (!items || items->GetCount() == 0) return FErrorInfo->SetError(1, "没有可处理的数据！"), 6;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TDeductionCasesOfYear cases(AgentID(), DeclareYear());
        return DoModifyEntireColumn(items, op, caption, value, view.get()) == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_TaxItemManager.ModifyEntireColumn", e);
    }
}

int TARU_YKYJ_TaxItemManager::DoModifyEntireColumn(IARU_YKYJ_TaxItems* items, const std::string& op,
                                                   const std::string& caption, const std::string& value,
                                                   IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_TaxItemManager.DoModifyEntireColumn");
    try {
        const int index = FColumnInfos->IndexOfCaption(caption);
        if (index < 0) return FErrorInfo->SetError(2002041, Format("列[%s]不存在，请检查。", {caption})), -1;
        IPtr<IColumnInfo> column = FColumnInfos->GetItem(index);
        const std::string prop = column->GetPropName();
        const int type = column->GetColumnType();
        const bool arithmetic = op == "＋" || op == "－" || op == "×" || op == "÷";
        // Division by zero is refused before any row changes.
        int64_t intValue = StrToIntDef(Trim(value), op == "÷" ? 1 : 0);
        Currency amountValue;
        if (!Currency::TryParse(Trim(value), amountValue)) amountValue = op == "÷" ? Currency(1) : Currency();
        if (op == "÷" && ((type == 1 && intValue == 0) || (IsAmountColumn(type) && amountValue.IsZero())))
            return FErrorInfo->SetError(1, "除数不能为0。"), -1;

        IPtr<IARU_YKYJ_TaxItems> changed = NewTaxItems();
        IPtr<IZZLXCodeDict> zzlx = GetCodeDictService()->GetZZLXCodeDict();
        std::string messages;
        const int count = items->GetCount();
        progress->Start("", 100, "进度");
        {
            TProgressGuard guard{progress};
            for (int i = 0; i < count; ++i) {
                progress->SetPosition(i);
                progress->SetText(Format("正在修改整列[%d/%d], 请稍等", {i + 1, count}));
                progress->ProcessMessages();
                IPtr<IARU_YKYJ_TaxItem> item = items->GetTaxItem(i);
                const std::string sdxm = item->GetSDXM();
                if (sdxm == "0401" || sdxm == "0501" || sdxm == "0601") item->Calc("");
                BeforeColumnChange(item.get(), prop);
                std::string row = Format("纳税人[%s]：", {item->GetXM()});
                const std::string old = GetTextByColumn(item.get(), index);
                if (op == "=") {
                    SetTextByColumn(item.get(), index, value);
                } else if (arithmetic && type == 1) {
                    int64_t result = 0;
                    IntegerResult(op, StrToIntDef(Trim(old), 0), intValue, result);
                    SetTextByColumn(item.get(), index, IntToStr(result));
                } else if (arithmetic && IsAmountColumn(type)) {
                    Currency result;
                    AmountColumnResult(op, AmountOf(old), amountValue, result);
                    SetTextByColumn(item.get(), index, result.ToShortString());
                } else {
                    FErrorInfo->SetError(2002040, Format("不支持的操作[%s]。", {op}));
                    messages += "\r\n" + row + FErrorInfo->GetErrorMsg();
                    continue;
                }
                AfterColumnChange(item.get(), prop);
                item->SetTagValue("COL_USERCHANGE", prop);
                if (prop != "BQQTKC.JCFY") item->SetTagValue("COL_READONLY", "BQQTKC.JCFY");
                const int verified = item->Verify("");
                if (verified != 0) {
                    row = Format("提示 姓名：%s 证件类型：%s 证件号码：%s",
                                 {item->GetXM(), zzlx ? zzlx->GetNameByCode(item->GetZZLX()).Text() : item->GetZZLX(),
                                  item->GetZZHM()});
                    bool failed = false;
                    const json entries = json::parse(item->GetErrorMsg().empty() ? "[]" : item->GetErrorMsg(), nullptr, false);
                    for (const json& e : entries.is_array() ? entries : json::array()) {
                        if (!e.is_object()) continue;
                        std::string msg = e.value("ErrorMsg", std::string());
                        const bool error = e.value("Type", "") == "Error";
                        if (verified == -1 && error) failed = true;
                        else if (verified == -1) msg = StringReplace(msg, "\r\n", "");
                        row += "\r\n" + msg;
                    }
                    messages += "\r\n" + row + "\r\n";
                    if (failed) {
                        SetTextByColumn(item.get(), index, old);
                        item->DeleteTagValue("COL_USERCHANGE");
                        continue;
                    }
                }
                item->SetGXBZ(1);
                changed->AddTaxItem(item.get());
                item->DeleteTagValue("COL_USERCHANGE");
            }
        }
        const char* kLine = "===================================================";
        std::string report = std::string(kLine) + "\r\n" + GetCaption() + " 修改[" + column->GetCaption() + "]信息" +
                             "\r\n" + Format("共处理[%d]条信息，其中成功编辑[%d]条。", {count, changed->GetCount()}) +
                             "\r\n" + kLine + "\r\n" + messages;
        progress->Start("正在保存修改, 请稍等", 100, "进度");
        std::string params = "SAVETYPE=UPDATE;";
        int saved;
        {
            TProgressGuard guard{progress};
            saved = SaveObjects(changed.get(), params, progress);
        }
        std::string result = FErrorInfo->GetErrorMsg();
        if (FErrorInfo->GetErrorCode() == 2) result = GbkToUtf8(LoadStringFromFile(result));
        SetMessageFileError(*FErrorInfo, report + "\r\n" + result);
        return saved == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemManager.DoModifyEntireColumn", e);
        FErrorInfo->SetError(1000001, std::string("[TARU_YKYJ_TaxItemManager.DoModifyEntireColumn]") + e.what());
        return -1;
    }
}

}  // namespace kv
