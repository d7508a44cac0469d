// The manager of the normal wages of persons without domicile: the annual
// one-off bonus rows kept in step with every save, the whole-column change
// of the income, and the copy of the previous month's rows.
#include <unordered_set>
#include <vector>

#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FJM_WageKinds.h"
#include "f_BaseFuncsIntf.h"
#include "f_TaxItemFindings.h"
#include "f_VarConstIntf.h"

namespace kv {

KV_PUBLISH(TARU_FJM_TaxItemManagerWJRZCGZXJ) {}

TARU_FJM_TaxItemManagerWJRZCGZXJ::TARU_FJM_TaxItemManagerWJRZCGZXJ()
    : TARU_FJM_TaxItemManager(FJMKind("WJRZCGZXJ")) {}

void TARU_FJM_TaxItemManagerWJRZCGZXJ::DoBeforeModifyColumn(IARU_FJM_TaxItem* item, const std::string& propName) {
    ClearFormulaOnIncomeChange(item, propName);
}

// ===== The annual one-off bonus rows in step ===============================================

int TARU_FJM_TaxItemManagerWJRZCGZXJ::DoBeforeSaveObjects(const std::string& saveType, IARU_FJM_TaxItems* items,
                                                          IProgressView* progress, const std::string& params) {
    const std::string method = Method("DoBeforeSaveObjects");
    try {
        if (TARU_FJM_TaxItemManager::DoBeforeSaveObjects(saveType, items, progress, params) != 0) return -1;
        IPtr<IARU_FJM_TaxItemManagerQNJ> bonus = ARU_FJM_TaxItemManagerQNJ();
        if (!bonus) throw Exception("创建全年一次性奖金收入管理接口失败！");
        if (!FQNJItems) FQNJItems = bonus->NewTaxItems();
        if (bonus->LoadObjects(FQNJItems, true, nullptr, nullptr, nullptr, false) != 0) {
            FErrorInfo->Assign(bonus->GetLastError().get());
            return -1;
        }
        if (saveType != "DELETE") return 0;
        // Wages stay while the person has a bonus in the month.
        std::string refused;
        for (int i = 0; i < items->GetCount(); ++i) {
            IPtr<IARU_FJM_TaxItem> item = items->GetTaxItem(i);
            if (FQNJItems->IndexOfNSRID(item->GetNSRID()) < 0) continue;
            refused += Format("人员 [姓名]：[%s]， [证件类型]：[%s]， [证件号码]：[%s] 存在全年一次性奖金数据，请先删除。",
                              {item->GetXM(), ZZLXName(item->GetZZLX()), item->GetZZHM()}) +
                       "\r\n";
        }
        if (refused.empty()) return 0;
        FErrorInfo->SetErrorMsg(refused);
        return -1;
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

int TARU_FJM_TaxItemManagerWJRZCGZXJ::DoAfterSaveObjects(IARU_FJM_TaxItems* items, const std::string&,
                                                         IProgressView* progress) {
    const std::string method = Method("DoAfterSaveObjects");
    try {
        if (!FQNJItems || FQNJItems->GetCount() == 0) return 0;
        IPtr<IARU_FJM_TaxItemManagerQNJ> bonus = ARU_FJM_TaxItemManagerQNJ();
        if (!bonus) throw Exception("创建全年一次性奖金收入管理接口失败！");
        // The bonus rows read the wages through this manager, which leaves
        // its own report of the save meanwhile.
        IPtr<IErrorInfo> report = NewModuleErrorInfo();
        report->Assign(FErrorInfo.get());
        IPtr<IARU_FJM_TaxItems> follow = bonus->NewTaxItems();
        for (int i = 0; i < items->GetCount(); ++i) {
            const int at = FQNJItems->IndexOfNSRID(items->GetTaxItem(i)->GetNSRID());
            if (at < 0) continue;
            IPtr<IARU_FJM_TaxItem> row = FQNJItems->GetTaxItem(at);
            row->CalcTax("");
            row->SetTagValue(kTagSaveType, "UPDATE");
            follow->AddTaxItem(row.get());
        }
        if (follow->GetCount() > 0 && bonus->SaveObjects(follow.get(), "SAVETYPE=UPDATE;", progress) == -1) {
            FErrorInfo->Assign(bonus->GetLastError().get());
            return -1;
        }
        FErrorInfo->Assign(report.get());
        return 0;
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

// ===== The copy of the previous month ======================================================

namespace {

constexpr const char* kRule = "===================================================";

std::string PersonPrefix(IARU_FJM_TaxItem& item) {
    return Format("姓名[%s] 证件类型[%s] 证件号码[%s]，", {item.GetXM(), ZZLXName(item.GetZZLX()), item.GetZZHM()});
}

// The persons who have a row of the item in the month.
std::unordered_set<std::string> StoredPersons(const std::string& table, int32_t agent, const std::string& month,
                                              const std::string& sdxm) {
    std::unordered_set<std::string> persons;
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    const std::string sql = FormatSQL("SELECT NSRID FROM %s WHERE KJYWRID=%d AND SDYF=%q AND SDXM=%q",
                                      {table, agent, month, sdxm});
    if (!query->OpenSQL(sql)) throw Exception(query->GetLastError());
    IPtr<IDBValue> nsrid = query->GetFields()->GetField(0);
    for (; !query->Eof(); query->Next()) persons.insert(UpperCase(nsrid->GetAsString()));
    query->Close();
    return persons;
}

// The lines of the copy's summary, and its text.
struct TCopySummary {
    std::string Failures, Reminders;

    std::string Text(const std::string& caption, int copied, int total) const {
        const std::string head = caption + " 复制上月数据" + "\r\n" + kRule + "\r\n";
        const int failed = total - copied;
        if (copied > 0 && (copied == total || Failures.empty()))
            return head + Format("成功【%d】条，失败【%d】条。", {copied, failed}) +
                   (Reminders.empty() ? "" : "提醒；\r\n" + Reminders);
        if (copied > 0 && !Reminders.empty())
            return head + Format("成功【%d】条，提醒：", {copied}) + "\r\n" + Reminders + "\r\n" +
                   Format("失败【%d】条，失败原因：", {failed}) + "\r\n" + Failures;
        return head + Format("成功【%d】条，失败【%d】条，失败原因：", {copied, failed}) + "\r\n" + Failures;
    }
};

}  // namespace

int TARU_FJM_TaxItemManagerWJRZCGZXJ::DoImportFromPreMonth(const std::string& month, const std::string&,
                                                           IProgressView* progress, IARU_FJM_TaxItems* copied) {
    const std::string method = Method("DoImportFromPreMonth");
    KV_TRACE(method);
    try {
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        const std::string previous = funcs->DateToMonthText(IncMonth(funcs->MonthFirstDay(month), -1));
        IPtr<IARU_FJM_CategoryManager> facade = GetFJMCategoryManager();
        IPtr<IARU_DeclareManager> declare = facade ? facade->GetDeclareManager() : nullptr;
        const std::string declareMonth = declare ? declare->GetSDYF() : GetFJMPublic().GetSDYF();
        if (!(previous < declareMonth)) {
            FErrorInfo->SetError(2002026, Format("不支持从[%s]所得月份数据生成[%s]所得月份明细数据。",
                                                 {previous, declareMonth}));
            return -1;
        }
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        IPtr<IARU_FJM_TaxQueryCondition> c = NewQueryCondition();
        c->SetSDYF_Q(previous);
        c->SetSDYF_Z(previous);
        // The month read and the copies made are only walked and saved, never searched.
        IPtr<IARU_FJM_TaxItems> source = NewTaxItems();
        source->SetIndexed(false);
        if (LoadObjects(source, true, nullptr, view.get(), c.get(), false) != 0) return -1;
        const int total = source->GetCount();
        if (total == 0) return 0;

        const TDate start(funcs->MonthFirstDay(month)), end(funcs->MonthLastDay(month));
        const std::string kjyf = GetFJMPublic().GetKJYF();
        const Currency deduction = MonthlyDeduction(month);
        const int employee = StrToIntDef(GetCodeDictService()->GetRZSGCYLXCodeDict()->GetEmployeeCode(), 10);
        const bool checkEmployment = !MonthBeforeKJYF();
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        const std::unordered_set<std::string> stored = StoredPersons(GetTableName(), AgentID(), month, FSDXM);
        TCopySummary summary;
        std::vector<IPtr<IARU_FJM_TaxItem>> kept;
        {
            TProgressScope scope(*view, "", total, "进度");
            for (int i = total - 1; i >= 0; --i) {
                if ((total - 1 - i) % 100 == 0) {
                    view->SetPosition(total - i);
                    view->SetText(Format("正在重新算税[%d/%d]", {i + 1, total}));
                    view->ProcessMessages();
                }
                IPtr<IARU_FJM_TaxItem> item = source->GetTaxItem(i);
                const std::string nsrid = item->GetNSRID();
                const int at = staff->IndexOfNSRID(nsrid);
                const auto reject = [&](const std::string& why) { summary.Failures += why + "\r\n"; };
                if (at < 0) {
                    reject("存在无对应人员的无效数据。");
                    LogError(Format("TARU_FJM_TaxItemManagerWJRZCGZXJ.DoImportFromPreMonth NSRID【%s】无对应人员信息。",
                                    {nsrid}));
                    continue;
                }
                IPtr<INsrItem> nsr = staff->GetNsrItem(at);
                // The person's heading of a line, written only for a line.
                const auto who = [&item] { return PersonPrefix(*item); };
                if (checkEmployment && nsr->GetRZSGLX() != employee) {
                    reject(who() + "人员类型为[非雇员]。");
                } else if (checkEmployment && nsr->GetNSRZT() != 0) {
                    reject(who() + "人员状态为[非正常]。");
                } else if (FTaxItems->IndexOfNSRID(nsrid) >= 0 || (!stored.empty() && stored.count(UpperCase(nsrid)))) {
                    reject(who() + "该人员数据已存在，不能覆盖。");
                } else if (nsr->GetRZSGRQ().Value > 0 && funcs->DateToMonthText(nsr->GetRZSGRQ()) > month) {
                    reject(who() + "人员[任职受雇日期]大于当前月份。");
                } else {
                    item->SetSDYF(month);
                    item->SetQSRQ(start);
                    item->SetZZRQ(end);
                    item->SetKJYF(kjyf);
                    item->SetJCFY(deduction);
                    item->SetWYID(funcs->NewUniqueID());
                    if (item->CalcTax("") != 0) {
                        reject(who() + "计算税款失败。");
                        continue;
                    }
                    std::string reminders;
                    bool failed = false;
                    if (item->Verify("") != 0) {
                        const std::string heading = who();
                        for (const nlohmann::json& e : ReadFindings(item->GetErrorMsg())) {
                            if (!e.is_object()) continue;
                            const std::string line = heading + e.value("ErrorMsg", std::string()) + "\r\n";
                            const bool error = e.value("Type", std::string()) == "Error";
                            (error ? summary.Failures : reminders) += line;
                            failed = failed || error;
                        }
                    }
                    if (failed) continue;
                    summary.Reminders += reminders;
                    kept.push_back(item);
                }
            }
        }
        IPtr<IARU_FJM_TaxItems> copies = NewTaxItems();
        copies->SetIndexed(false);
        for (auto it = kept.rbegin(); it != kept.rend(); ++it) copies->AddTaxItem(it->get());
        const std::string text = summary.Text(GetCaption(), copies->GetCount(), total);
        if (copies->GetCount() == 0) {
            SetMessageFileError(*FErrorInfo, text);
            return 6;
        }
        const int saved = SaveObjects(copies.get(), "SAVETYPE=INSERT;", view.get());
        if (saved == -1 || saved == -7) return -1;
        TakeReport(*FErrorInfo);  // the summary stands for the save's report
        SetMessageFileError(*FErrorInfo, text);
        if (copied)
            for (int i = 0; i < copies->GetCount(); ++i)
                if (copies->GetTaxItem(i)->GetTagValue(kTagSaveResult) == "1")
                    copied->AddTaxItem(copies->GetTaxItem(i).get());
        return 0;
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

}  // namespace kv
