// The income-item manager's whole-column change: one value, or one step of
// arithmetic, applied to a column of many rows; each row recalculated and
// checked, the rows that pass saved in one call, the failures reported.
#include <filesystem>

#include "f_ARU_FLSD_MgrExcel.h"
#include "f_ARU_FLSD_MgrImpl.h"

#include "f_ARU_FLSD_DeclareManagerImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_ColumnArithmetic.h"
#include "f_TaxItemFindings.h"
#include "f_UIIntf.h"

namespace kv {

namespace {

constexpr const char* kRule = "===================================================";

}  // namespace

int TARU_FLSD_TaxItemManager::ModifyEntireColumn(IARU_FLSD_TaxItems* records, const std::string& operation,
                                                 const std::string& caption, const std::string& operand,
                                                 IProgressView* progress) {
    KV_TRACE("TARU_FLSD_TaxItemManager.ModifyEntireColumn");
    try {
        if (!EnsureInit()) return -1;
        if (RefusedAsDeclared(2002004)) return -1;
        if (!records || records->GetCount() == 0) return FLastError->SetError(1, "没有可处理的数据！"), 6;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        return DoModifyEntireColumn(*records, operation, caption, operand, *view) == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_TaxItemManager.ModifyEntireColumn", e);
    }
}

int TARU_FLSD_TaxItemManager::DoModifyEntireColumn(IARU_FLSD_TaxItems& records, const std::string& operation,
                                                   const std::string& caption, const std::string& operand,
                                                   IProgressView& progress) {
    KV_TRACE("TARU_FLSD_TaxItemManager.DoModifyEntireColumn");
    try {
        const int index = FColunms->IndexOfCaption(caption);
        if (index < 0) return FLastError->SetError(2002041, Format("列[%s]不存在，请检查。", {caption})), -1;
        IPtr<IColumnInfo> column = FColunms->GetItem(index);
        const TColumnStep step(operation, column->GetColumnType(), operand);
        // A division by zero is refused before any row changes.
        if (step.DividesByZero()) return FLastError->SetError(1, "除数不能为0。"), -1;

        // The rows to save, handed to the save only: no key of theirs is
        // ever looked up, so the list keeps none.
        IPtr<IARU_FLSD_TaxItems> changed = NewTaxItems();
        std::string unkeyed;
        changed->TrySetIsUnique(false, unkeyed);
        std::string report = std::string(kRule) + "\r\n" + GetKindCaption() + " 修改[" + column->GetCaption() +
                             "]信息" + "\r\n" + kRule + "\r\n";
        const int count = records.GetCount();
        IPtr<IARU_FLSD_CalcRun> run = NewCalcRun();
        {
            TProgressScope scope(progress, "", 100, "进度");
            const std::string ofCount = "/" + std::to_string(count) + "], 请稍等";
            for (int i = 0; i < count; ++i) {
                progress.SetPosition(i);
                progress.SetText("正在修改整列[" + std::to_string(i + 1) + ofCount);
                progress.ProcessMessages();
                IPtr<IARU_FLSD_TaxItem> item = records.GetTaxItem(i);
                // The name as it was before the change; the line is made
                // only for a row the report names.
                const std::string name = item->GetXM();
                std::string reason;
                bool named = true;
                if (ChangeColumnOfRow(*item, *run, index, step, reason, named)) changed->AddTaxItem(item.get());
                if (named) report += "\r\n" + Format("纳税人[%s]：", {name}) + reason;
            }
        }
        progress.ProcessMessages();
        report += "\r\n" + Format("%s\r\n共处理[%d]条信息，其中成功编辑[%d]条。\r\n%s\r\n",
                                  {std::string(kRule), count, changed->GetCount(), std::string(kRule)});
        int saved;
        {
            TProgressScope scope(progress, "正在保存修改, 请稍等", 100, "进度");
            saved = SaveObjects(changed.get(), "SAVETYPE=UPDATE;", &progress);
        }
        progress.ProcessMessages();
        std::string result = FLastError->GetErrorMsg();
        if (FLastError->GetErrorCode() == 2) {
            const std::string path = result;
            result = GbkToUtf8(LoadStringFromFile(path));
            std::error_code ignored;
            std::filesystem::remove(std::filesystem::u8path(path), ignored);
        }
        SetMessageFileError(*FLastError, report + "\r\n" + result);
        return saved == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_TaxItemManager.DoModifyEntireColumn", e);
    }
}

// A value that the column cannot take, a failed calculation and a failed
// check give the row its old value back (recalculated) and report it; a row
// with hints only is reported and saved. line: the report's words after the
// person's name; named: whether the report names the row at all.
bool TARU_FLSD_TaxItemManager::ChangeColumnOfRow(IARU_FLSD_TaxItem& item, IARU_FLSD_CalcRun& run, int index,
                                                 const TColumnStep& step, std::string& line, bool& named) {
    named = true;
    const std::string old = GetTextByColumn(&item, index);
    std::string text;
    if (!step.Apply(old, text)) {
        FLastError->SetError(2002040, Format("不支持的操作[%s]。", {step.Operation()}));
        line += FLastError->GetErrorMsg();
        return false;
    }
    const auto restore = [&] {
        std::string ignored;
        TrySetTextByColumn(&item, index, old, ignored);
        item.CalcTaxIn(&run);
    };
    std::string failure;
    if (!TrySetTextByColumn(&item, index, text, failure)) {
        line += failure;
        restore();
        return false;
    }
    if (item.CalcTaxIn(&run) != 0) {
        line += item.GetLastError()->GetErrorMsg();
        restore();
        return false;
    }
    std::string field;
    const int verified = item.VerifyIn(&run, field, "");
    if (verified == 0) {
        line.clear();
        named = false;
        return true;
    }
    const std::string findings = FLSDFindingTexts(item.GetErrorMsg());
    item.SetErrorMsg("");
    item.GetLastError()->Clear();
    if (verified == -1) {
        line += Trim(findings);
        restore();
        return false;
    }
    line += StringReplace(findings, "\r\n", "");
    return true;
}

}  // namespace kv
