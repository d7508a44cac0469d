// The month operations of every kind: the filed-month check, the copy of
// the previous month in one transaction level, zero-income records for
// chosen persons, and the change of one column of many records; and what
// the kinds share of them (the save of one record as a list, the employee
// check).
#include <filesystem>

#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FJM_MgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_TaxItemFindings.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

constexpr const char* kRule = "===================================================";

// Whether a record's findings hold an error (not only hints).
bool HasErrorFinding(const std::string& errorMsg) {
    for (const nlohmann::json& e : ReadFindings(errorMsg))
        if (e.is_object() && e.value("Type", std::string()) == "Error") return true;
    return false;
}

// The findings' texts, line breaks removed.
std::string FindingTexts(const std::string& errorMsg) {
    std::string text;
    for (const nlohmann::json& e : ReadFindings(errorMsg)) {
        if (!e.is_object()) continue;
        const std::string msg = StringReplace(StringReplace(e.value("ErrorMsg", std::string()), "\r", ""), "\n", "");
        if (!msg.empty()) text += (text.empty() ? "" : "；") + msg;
    }
    return text;
}

std::string PersonText(IARU_FJM_TaxItem& item) {
    return Format("姓名：%s 证件类型：%s 证件号码：%s", {item.GetXM(), ZZLXName(item.GetZZLX()), item.GetZZHM()});
}

// The items whose records take their basic data again before a column
// change: labour remuneration, author's remuneration, royalties and the
// annual one-off bonus.
bool RefreshesBasicData(const std::string& sdxm) {
    IPtr<ISDXMCodeDict> d = GetCodeDictService()->GetSDXMCodeDict();
    if (!d) return false;
    for (const std::string& code : {d->GetDM0400(), d->GetDM0401(), d->GetDM0402(), d->GetDM0403(), d->GetDM0499(),
                                    d->GetDM0500(), d->GetDM0600(), d->GetDM0103()})
        if (sdxm == code) return true;
    return false;
}

}  // namespace

std::string TakeReport(IErrorInfo& error) {
    std::string text = error.GetErrorMsg();
    if (error.GetErrorCode() != 2) return text;
    const std::string path = text;
    text = GbkToUtf8(LoadStringFromFile(path));
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::u8path(path), ignored);
    return text;
}

// ===== Shared by the month operations =======================================================

bool TARU_FJM_TaxItemManager::MonthOpen() {
    IPtr<IARU_FJM_CategoryManager> facade = GetFJMCategoryManager();
    IPtr<IARU_DeclareManager> declare = facade ? facade->GetDeclareManager() : nullptr;
    if (!declare || !declare->IsDeclared()) return true;
    FErrorInfo->SetError(2002004, Format("发放月份[%s]的数据已经正常申报，不能再重新生成数据！", {declare->GetSDYF()}));
    return false;
}

int TARU_FJM_TaxItemManager::SaveObjectAsList(IARU_FJM_TaxItem* item, const std::string& params) {
    const std::string method = Method("SaveObject");
    KV_TRACE(method);
    try {
        IPtr<IARU_FJM_TaxItems> one = NewTaxItems();
        one->AddTaxItem(item);
        IPtr<IProgressView> silent = ProgressViewOrDefault(nullptr);
        return SaveObjects(one.get(), params, silent.get());
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

int TARU_FJM_TaxItemManager::FilterEmployee(INsrItem* nsr, std::string& propName, IARU_FJM_TaxItem* item) {
    try {
        if (TARU_FJM_TaxItemManager::DoFilterNsr(nsr, propName, item) != 0) return -1;
        if (!nsr) return 0;
        // The months are read only for one who is neither, as few are.
        IPtr<IRZSGCYLXCodeDict> types = GetCodeDictService()->GetRZSGCYLXCodeDict();
        const int employee = types ? StrToIntDef(types->GetEmployeeCode(), 10) : 10;
        const int intern = types ? StrToIntDef(types->GetInternStudentCode(), 23) : 23;
        if (nsr->GetRZSGLX() == employee || nsr->GetRZSGLX() == intern || MonthBeforeKJYF()) return 0;
        propName = "SFGY";
        FErrorInfo->SetError(2002027, "纳税人需为[雇员]。");
        return -1;
    } catch (const std::exception& e) {
        return Failed(Method("DoFilterNsr").c_str(), e);
    }
}

// ===== The copy of the previous month =======================================================

int TARU_FJM_TaxItemManager::ImportFromPreMonth(const std::string& month, const std::string& reserved,
                                                IProgressView* progress, IARU_FJM_TaxItems* copied) {
    const std::string method = Method("ImportFromPreMonth");
    KV_TRACE(method);
    try {
        FErrorInfo->Clear();
        if (!FInitialized && Init() != 0) return -1;
        if (!CanImportFromPreMonth()) return FErrorInfo->SetError(1, "当前所得不支持复制上月数据。"), -1;
        if (!MonthOpen()) return -1;
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TDBTransaction level(db.get());
        if (!level.Began()) return FErrorInfo->SetError(1000002, db->GetLastError()), -1;
        const int result = DoImportFromPreMonth(month, reserved, progress, copied);
        if (result == 0 && !level.Commit()) return FErrorInfo->SetError(1000002, db->GetLastError()), -1;
        return result;
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

// ===== Zero-income records ==================================================================

int TARU_FJM_TaxItemManager::GenerateZeroSRObjects(INsrItems* persons, IARU_FJM_TaxItems* records,
                                                   IProgressView* progress, const std::string& params) {
    const std::string method = Method("GenerateZeroSRObjects");
    KV_TRACE(method);
    try {
        FErrorInfo->Clear();
        if (!FInitialized && Init() != 0) return -1;
        if (!MonthOpen()) return -1;
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        std::string sdxm = funcs->GetParamValue(params, "SDXM");
        if (sdxm.empty()) sdxm = FSDXM;
        const bool sourceGiven = funcs->HasParam(params, "SJLY");
        const int source = StrToIntDef(funcs->GetParamValue(params, "SJLY"), 0);
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        IPtr<IARU_FJM_TaxItems> made = NewTaxItems();
        made->SetIndexed(false);  // only saved and handed on, never searched
        const int count = persons ? persons->GetCount() : 0;
        std::string report;
        {
            TProgressScope scope(*view, "", count, "进度");
            for (int i = 0; i < count; ++i) {
                if (i % 100 == 0) {
                    view->SetPosition(i);
                    view->SetText(Format("正在准备生成数据[%d/%d]，请稍等", {i + 1, count}));
                    view->ProcessMessages();
                }
                IPtr<INsrItem> nsr = persons->GetNsrItem(i);
                IPtr<IARU_FJM_TaxItem> item;
                if (NewTaxItem(item, sdxm) != 0) return -1;
                item->SetNSRID(nsr->GetNSRID());
                item->SetNsr(nsr.get());
                item->SetTagValue(kTagSaveType, "INSERT");
                item->CalcTax("");
                // Hints do not stop a person; errors do, and are reported.
                if (VerifyObject(item.get(), "") != 0 && HasErrorFinding(item->GetErrorMsg())) {
                    report += (report.empty() ? "" : "\r\n") + PersonText(*item) + " " +
                              FindingTexts(item->GetErrorMsg());
                    continue;
                }
                if (sourceGiven) item->SetSJLY(source);
                made->AddTaxItem(item.get());
            }
        }
        if (made->GetCount() > 0) {
            if (SaveObjects(made.get(), "SAVETYPE=INSERT;", view.get()) != 0) return -1;
            // The save's own report follows the refused persons.
            if (!report.empty()) report += "\r\n" + TakeReport(*FErrorInfo);
        }
        IARU_FJM_TaxItems* target = records ? records : FTaxItems.get();
        for (int i = 0; i < made->GetCount(); ++i) target->AddTaxItem(made->GetTaxItem(i).get());
        if (!report.empty()) SetMessageFileError(*FErrorInfo, report);
        return 0;
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

// ===== The change of one column =============================================================

int TARU_FJM_TaxItemManager::ModifyEntireColumn(IARU_FJM_TaxItems* records, const std::string& operation,
                                                IProgressView* progress, const std::string& value,
                                                const std::string& caption) {
    const std::string method = Method("ModifyEntireColumn");
    KV_TRACE(method);
    try {
        FErrorInfo->Clear();
        if (!FInitialized && Init() != 0) return -1;
        if (!MonthOpen()) return -1;
        if (!records || records->GetCount() == 0) return FErrorInfo->SetError(1, "没有可处理的数据！"), 6;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        return DoModifyEntireColumn(*records, operation, *view, value, caption) == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

int TARU_FJM_TaxItemManager::DoModifyEntireColumn(IARU_FJM_TaxItems& records, const std::string& operation,
                                                  IProgressView& progress, const std::string& value,
                                                  const std::string& caption) {
    const int index = FColumnInfos->IndexOfCaption(caption);
    if (index < 0) return FErrorInfo->SetError(2002041, Format("列[%s]不存在，请检查。", {caption})), -1;
    IPtr<IColumnInfo> column = FColumnInfos->GetItem(index);
    const TColumnStep step(operation, column->GetColumnType(), value);
    // Refused before any record changes, where it would fail half-way.
    if (step.DividesByZero()) return FErrorInfo->SetError(1, "除数不能为0。"), -1;

    IPtr<IARU_FJM_TaxItems> changed = NewTaxItems();
    std::string report = std::string(kRule) + "\r\n" + GetCaption() + " 修改[" + caption + "]信息" + "\r\n" + kRule +
                         "\r\n";
    const int count = records.GetCount();
    {
        TProgressScope scope(progress, "", 100, "进度");
        for (int i = 0; i < count; ++i) {
            progress.SetPosition(i);
            progress.SetText(Format("正在修改整列[%d/%d], 请稍等", {i + 1, count}));
            progress.ProcessMessages();
            IPtr<IARU_FJM_TaxItem> item = records.GetTaxItem(i);
            if (RefreshesBasicData(item->GetSDXM())) {
                IPtr<IARU_FJM_TaxItems> one = NewTaxItems();
                one->AddTaxItem(item.get());
                if (UpdateTaxItemBasicData(one.get(), "", false) != 0) continue;
            }
            std::string line;
            if (ChangeColumnOfRecord(*item, i + 1, index, step, line)) changed->AddTaxItem(item.get());
            if (!line.empty()) report += "\r\n" + line;
        }
    }
    report += "\r\n" + Format("%s\r\n共处理[%d]条信息，其中成功编辑[%d]条。\r\n%s\r\n",
                              {std::string(kRule), count, changed->GetCount(), std::string(kRule)});
    int saved;
    {
        TProgressScope scope(progress, "正在保存修改, 请稍等", 100, "进度");
        saved = SaveObjects(changed.get(), "SAVETYPE=UPDATE;", &progress);
    }
    const std::string result = TakeReport(*FErrorInfo);
    SetMessageFileError(*FErrorInfo, report + "\r\n" + result);
    return saved == 0 ? 0 : -1;
}

bool TARU_FJM_TaxItemManager::ChangeColumnOfRecord(IARU_FJM_TaxItem& item, int number, int index,
                                                   const TColumnStep& step, std::string& line) {
    const std::string prop = FColumnInfos->GetItem(index)->GetPropName();
    DoBeforeModifyColumn(&item, prop);
    line = Format("纳税人[%s]：", {item.GetXM()});
    const std::string old = GetTextByColumn(&item, index);
    std::string text, failure;
    if (!step.Apply(old, text)) {
        FErrorInfo->SetError(2002040, Format("不支持的操作[%s]。", {step.Operation()}));
        line += FErrorInfo->GetErrorMsg();
        return false;
    }
    const auto restore = [&](const std::string& reason) {
        line = reason;
        std::string ignored;
        TrySetTextByColumn(&item, index, old, ignored);
        item.CalcTax("");
        item.DeleteTagValue(kTagColUserChange);
        return false;
    };
    if (!TrySetTextByColumn(&item, index, text, failure)) return restore(line + failure);
    DoAfterModifyColumn(&item, prop);
    item.SetTagValue(kTagColUserChange, prop);
    if (prop != "JCFY") item.SetTagValue("COL_READONLY", "JCFY");
    IPtr<ISDXMCodeDict> dict = GetCodeDictService()->GetSDXMCodeDict();
    const bool equity = dict && item.GetSDXM() == dict->GetDM0109();
    if (!equity && prop == "ZYKCDJZE" && item.GetJZLX() != 2)
        return restore(PersonText(item) + " 不能修改准予扣除的捐赠额");
    if (item.CalcTax("") != 0) return restore(Format("第%d条算税错误", {number}));
    if (item.Verify("") != 0) {
        const std::string findings = PersonText(item) + " " + FindingTexts(item.GetErrorMsg());
        if (HasErrorFinding(item.GetErrorMsg())) return restore(findings);
        line = findings;
    } else {
        line.clear();
    }
    item.DeleteTagValue(kTagColUserChange);
    return true;
}

}  // namespace kv
