// What the managers of the two insurance schedules share: the month's load
// into person summaries and a zero list, the carry-over of a person's latest
// rows of the last year, the save by person, the zero-list deletion, the
// filing gate, the existence check and the two export layouts. Derived (the
// health or the pension manager) gives the tables, statements, texts and
// columns that differ:
//   static const TInsuranceTexts& Texts();
//   bool LoadSummaries(const std::string& sdyf);          // fills FSummaries
//   struct TStoredColumns { explicit TStoredColumns(IDBFields&); };  // found once a query
//   IPtr<Row> RowFromStore(const TStoredColumns&, INsrItem* person);
//   void MoveIntoMonth(Row&, const std::string& sdyf);   // a carried row
//   std::string ClearedMonth(SummaryIntf&);               // the month DeleteRows clears
//   bool DeleteRows(SummaryIntf&, TScheduleStatements&, const char* method);
//   bool InsertRow(RowIntf&, SummaryIntf*, TScheduleStatements&, const char* method);
//   int CheckSummary(SummaryIntf&);                       // as the filing gate checks
//   int CheckCarried(SummaryIntf&);                       // a carried copy
//   bool BeginCarryChecks(); void EndCarryChecks();       // around the copies' checks
//   void PrepareZero(Summary&, RowIntf&);                 // a new zero-list summary
//   void WriteListRow(IExcelCells&, int row, RowIntf&);
//   void WriteFormHead(IExcelCells&, RowIntf& first);
//   void WriteFormRow(IExcelCells&, int row, RowIntf&);
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "f_ARU_YKYJ_JMXXMgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DBIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_ScheduleSQL.h"
#include "f_ScheduleStatements.h"
#include "f_SubAppInfoIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

struct TInsuranceTexts {
    const char* Class;             // "TARU_YKYJ_SYJKBXManager"
    const char* Table;             // the schedule table
    const char* RowsFailed;        // the month's rows could not be read
    const char* RecentFailed;      // the earlier rows could not be read
    const char* DeleteFailed;
    const char* InsertFailed;
    const char* SaveAllFailed;
    const char* InitFailed;        // the carried rows could not be stored
    const char* ExistFailed;
    const char* ReportHead;        // the filing gate's report
    const char* FormTemplate;      // under TemplatesPath
    const char* ImportTemplate;    // under HelpPath
    int FormFirstRow;              // the first of the form's 19 prepared rows
};

// The header row 0 of an import template holds exactly these texts.
inline bool HasImportHeads(IExcelCells& sheet, std::initializer_list<const char*> heads) {
    int col = 0;
    for (const char* head : heads)
        if (Trim(sheet.GetCellText(col++, 0)) != head) return false;
    return true;
}

// An amount cell of an import: empty gives 0; otherwise digits and "." only
// (after the first line feed is dropped, of the trimmed text when trimmed),
// at least 0, rounded to cents. The finding, empty when the amount is good.
inline std::string ReadImportAmount(std::string text, const char* title, bool trimmed, Currency& amount) {
    amount = Currency();
    if (const size_t lf = text.find('\n'); lf != std::string::npos) text.erase(lf, 1);
    const std::string plain = Trim(text);
    if (plain.empty()) return {};
    const std::string& checked = trimmed ? plain : text;
    const bool digits = checked.find_first_not_of("0123456789.") == std::string::npos;
    if (!digits || !Currency::TryParse(plain, amount)) return std::string(title) + "必须是数字。";
    if (amount < Currency()) return std::string(title) + "不能小于零。";
    amount = amount.Round(2);
    return {};
}

template <class Derived, class T>
class TInsuranceManager : public TBusinessObject, public virtual T::ManagerIntf {
public:
    using Row = typename T::Row;
    using RowIntf = typename T::RowIntf;
    using Rows = typename T::Rows;
    using RowsIntf = typename T::RowsIntf;
    using Summary = typename T::Summary;
    using SummaryIntf = typename T::SummaryIntf;
    using Summaries = typename T::Summaries;
    using SummariesIntf = typename T::SummariesIntf;

    TInsuranceManager()
        : FError(NewModuleErrorInfo()), FSummaries(New<Summaries>()), FZero(New<Summaries>()) {}
    ~TInsuranceManager() override {
        FSummaries->Clear();
        FZero->Clear();
    }
    KV_INTERFACES(TBusinessObject, typename T::ManagerIntf)

    IPtr<IErrorInfo> GetLastError() override { return FError; }
    IPtr<SummariesIntf> GetSummaryItems() override { return FSummaries; }
    IPtr<SummariesIntf> GetZeroSummaryItems() override { return FZero; }
    IPtr<RowIntf> NewItem() override { return New<Row>(); }
    IPtr<RowsIntf> NewItems() override { return New<Rows>(); }
    IPtr<SummariesIntf> NewSummaryItems() override { return New<Summaries>(); }
    IPtr<SummaryIntf> NewSummaryItem() override { return New<Summary>(); }
    IPtr<typename T::ConditionIntf> NewQueryCondition() override { return New<typename T::Condition>(); }
    int LoadObjects() override { return 0; }

    int SaveObject(SummaryIntf* summary, const std::string&) override {
        KV_TRACE(Method("SaveObject"));
        try {
            if (DoSaveObject(summary) != 0) return -1;
            std::unordered_map<std::string, SummaryIntf*> own = IndexByPerson(*FSummaries);
            MergeSaved(summary, own);
            return 0;
        } catch (const std::exception& e) {
            return Failed("SaveObject", e);
        }
    }

    int SaveObjects(SummariesIntf* list, const std::string&, IProgressView* progress) override {
        KV_TRACE(Method("SaveObjects"));
        try {
            if (!list) return 0;
            if (!StoreList(*list, progress)) return -1;
            std::unordered_map<std::string, SummaryIntf*> own = IndexByPerson(*FSummaries);
            for (int i = 0; i < list->GetCount(); ++i)
                if (IPtr<SummaryIntf> s = At(list, i)) MergeSaved(s.get(), own);
            return 0;
        } catch (const std::exception& e) {
            return Failed("SaveObjects", e);
        }
    }

    int ClearZeroList() override {
        KV_TRACE(Method("ClearZeroList"));
        try {
            IPtr<IDBMechanism> db = GetGlobalDBMechanism();
            TDBTransaction transaction(db.get());
            if (!transaction.Began()) throw Exception("开启数据库事务失败：" + db->GetLastError());
            TScheduleStatements statements = Statements();
            for (int i = 0; i < FZero->GetCount(); ++i) {
                IPtr<SummaryIntf> s = At(FZero.get(), i);
                if (s && !Self().DeleteRows(*s, statements, "ClearZeroList")) return -1;
            }
            if (!transaction.Commit()) throw Exception("提交数据库事务失败：" + db->GetLastError());
            FZero->Clear();
            return 0;
        } catch (const std::exception& e) {
            return Failed("ClearZeroList", e);
        }
    }

    bool GetCanDeclare() override {
        KV_TRACE(Method("GetCanDeclare"));
        try {
            if (DoInit(YKYJDeclareSDYF(), false) != 0) return false;
            std::string report;
            for (int i = 0; i < FSummaries->GetCount(); ++i) {
                IPtr<SummaryIntf> s = At(FSummaries.get(), i);
                if (!s || Self().CheckSummary(*s) != -1) continue;
                IPtr<INsrItem> p = s->GetNsr();
                const std::string who = Format("证件类型【%s】证件号码【%s】 姓名【%s】：",
                                               {DocumentTypeName(p.get()), p ? p->GetZZHM() : std::string(),
                                                p ? p->GetXM() : std::string()});
                report += "\r\n" + Format("%s%s\r\n", {who, FError->GetErrorMsg()});
            }
            if (report.empty()) {
                FError->Clear();
                return true;
            }
            FError->Clear();
            SetMessageFileError(*FError, std::string(Texts().ReportHead) + report);
            return false;
        } catch (const std::exception& e) {
            Failed("GetCanDeclare", e);
            return false;
        }
    }

    // The month has stored rows; traced as the operation.
    bool CheckExist(const char* operation) {
        KV_TRACE(Method(operation));
        IPtr<IDBQuery> q;
        const std::string sql = FormatSQL(std::string(" SELECT 1 FROM ") + Texts().Table +
                                              " WHERE KJYWRID = %d AND SDYF = %q limit 0,1 ",
                                          {GetGlobalAgentID(), YKYJDeclareSDYF()});
        if (!Sql().Open(sql, operation, Texts().ExistFailed, q)) return false;
        return !q->Eof();
    }

    int ExportObjects(IExportInfo* info, RowsIntf* rows, IProgressView* progress) override {
        KV_TRACE(Method("ExportObjects"));
        try {
            FError->Clear();
            if (!info || info->GetFileName().empty()) {
                FError->SetError(1, "导出信息没设置。");
                return -1;
            }
            if (info->GetExportKind() == 1) return ExportForm(info->GetFileName(), rows, progress);
            return ExportObjectsWithList(*info);
        } catch (const std::exception& e) {
            LogError("[" + Method("ExportObjects") + "]" + e.what());
            return -1;
        }
    }

protected:
    Derived& Self() { return static_cast<Derived&>(*this); }
    static const TInsuranceTexts& Texts() { return Derived::Texts(); }
    static std::string Method(const char* name) { return std::string(Texts().Class) + "." + name; }
    TScheduleSQL Sql() { return {*FError, Texts().Class}; }
    TScheduleStatements Statements() { return {*FError, Texts().Class}; }
    int Failed(const char* method, const std::exception& e) { return Sql().Failed(method, e); }
    template <class List>
    static IPtr<SummaryIntf> At(List* list, int i) { return Supports<SummaryIntf>(list->GetItem(i)); }

    // The month: the summaries of the income rows, the stored rows attached
    // to them or to the zero list, and with autoFill the carried rows.
    int DoInit(const std::string& sdyf, bool autoFill) {
        KV_TRACE(Method("Init"));
        try {
            FZero->Clear();
            FSdyf = sdyf;
            if (!Self().LoadSummaries(sdyf)) return -1;
            IPtr<Rows> rows = LoadRows(sdyf);
            if (!rows) return -1;
            return DealWithRows(*rows, autoFill) ? 0 : -1;
        } catch (const std::exception& e) {
            return Failed("Init", e);
        }
    }

    // Every result row whose person is in the staff list and declared in detail.
    template <class Visit>
    static void ForEachDetailedPerson(IDBQuery& q, Visit&& visit) {
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        const std::string detail = GetSBFSCodeDict()->GetDetailFilingCode();
        for (IPtr<IDBFields> f = q.GetFields(); !q.Eof(); q.Next()) {
            const int index = staff->IndexOfNSRID(FieldText(*f, "NSRID"));
            IPtr<INsrItem> person = index < 0 ? nullptr : staff->GetNsrItem(index);
            if (person && IntToStr(person->GetSBFS()) == detail) visit(*f, person.get());
        }
    }

    // The import's report file as code 2: the count line, then the findings.
    void SetImportReport(int read, int accepted, const std::string& findings) {
        FError->Clear();
        SetMessageFileError(*FError, Format("===================================================\r\n共读取[%d]条信息，其中[%d]"
                                            "条信息正确，可以导入。\r\n==================================================="
                                            "\r\n",
                                            {read, accepted}) +
                                         findings + "\r\n");
    }

    IPtr<Rows> LoadRows(const std::string& sdyf) {
        IPtr<IDBQuery> q;
        const std::string sql = FormatSQL(std::string(" SELECT * FROM ") + Texts().Table +
                                              " WHERE KJYWRID = %d AND SDYF = %q ",
                                          {GetGlobalAgentID(), sdyf});
        if (!Sql().Open(sql, "LoadMXItems", Texts().RowsFailed, q)) return nullptr;
        return RowsFromQuery(*q);
    }

    IPtr<Rows> RowsFromQuery(IDBQuery& q) {
        IPtr<Rows> rows = New<Rows>();
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        IPtr<IDBFields> f = q.GetFields();
        const TFieldColumn nsrid(*f, "NSRID");
        const typename Derived::TStoredColumns columns(*f);
        for (; !q.Eof(); q.Next()) {
            const int index = staff->IndexOfNSRID(nsrid.Text());
            if (index < 0) continue;
            IPtr<INsrItem> person = staff->GetNsrItem(index);
            IPtr<Row> row = Self().RowFromStore(columns, person.get());
            rows->Add(static_cast<RowIntf*>(row.get()));
        }
        return rows;
    }

    bool DealWithRows(Rows& rows, bool autoFill) {
        try {
            std::unordered_map<std::string, SummaryIntf*> own = IndexByPerson(*FSummaries), zero;
            for (int i = 0; i < rows.GetCount(); ++i) {
                IPtr<RowIntf> row = Supports<RowIntf>(rows.GetItem(i));
                const std::string nsrid = row->GetNsr()->GetNSRID();
                SummaryIntf* target = nullptr;
                if (auto it = own.find(nsrid); it != own.end()) target = it->second;
                else if (auto z = zero.find(nsrid); z != zero.end()) target = z->second;
                else {
                    IPtr<Summary> s = New<Summary>();
                    s->SetNsr(row->GetNsr().get());
                    Self().PrepareZero(*s, *row);
                    FZero->Add(static_cast<SummaryIntf*>(s.get()));
                    target = s.get();
                    zero.emplace(nsrid, target);
                }
                target->GetItems()->Add(row.get());
            }
            return !autoFill || CarryOver(own);
        } catch (const std::exception& e) {
            Failed("DealWithMXItems", e);
            return false;
        }
    }

    // The latest earlier rows within the last year of every person whose
    // summary has none, checked as copies of the summary and stored; own
    // holds the summaries by person.
    bool CarryOver(std::unordered_map<std::string, SummaryIntf*>& own) {
        std::vector<IPtr<SummaryIntf>> empty;
        for (int i = 0; i < FSummaries->GetCount(); ++i)
            if (IPtr<SummaryIntf> s = At(FSummaries.get(), i); s && s->GetItems()->GetCount() == 0) empty.push_back(s);
        if (empty.empty()) return true;
        std::unordered_map<std::string, IPtr<Rows>> recent;
        if (!LoadRecentRecords(recent)) return false;
        IPtr<Summaries> queue = New<Summaries>();
        if (!Self().BeginCarryChecks()) return false;
        struct TEnd {
            Derived& D;
            ~TEnd() { D.EndCarryChecks(); }
        } end{Self()};
        for (const IPtr<SummaryIntf>& s : empty) {
            auto it = recent.find(s->GetNsr()->GetNSRID());
            if (it == recent.end()) continue;
            IPtr<Summary> copy = New<Summary>();
            copy->AssignFrom(s.get());
            // The rows read for the carry belong to nothing else: the copy takes them as they are.
            for (int i = 0; i < it->second->GetCount(); ++i)
                if (IPtr<RowIntf> row = Supports<RowIntf>(it->second->GetItem(i))) copy->GetItems()->Add(row.get());
            if (Self().CheckCarried(*copy) != -1) queue->Add(static_cast<SummaryIntf*>(copy.get()));
        }
        FError->Clear();
        if (queue->GetCount() == 0 || SaveCarried(*queue, own)) return true;
        FError->SetError(1, Texts().InitFailed);
        return false;
    }

    // As SaveObjects, the carried copies being dropped after: the person's
    // summary takes a copy's rows over instead of copies of them. Where each
    // summary has a person of its own, an empty one's person has no rows in
    // the month loaded: a copy whose save clears that month has nothing to
    // delete.
    bool SaveCarried(Summaries& queue, std::unordered_map<std::string, SummaryIntf*>& own) {
        try {
            const bool alone = own.size() == size_t(FSummaries->GetCount());
            const auto clear = [&](SummaryIntf& copy) { return !alone || Self().ClearedMonth(copy) != FSdyf; };
            if (!StoreList(queue, nullptr, clear)) return false;
            for (int i = 0; i < queue.GetCount(); ++i) {
                IPtr<SummaryIntf> copy = At(&queue, i);
                auto it = copy ? own.find(copy->GetNsr()->GetNSRID()) : own.end();
                if (it == own.end() || it->second == copy.get()) {
                    if (copy) MergeSaved(copy.get(), own);
                    continue;
                }
                std::vector<IPtr<RowIntf>> rows;
                for (int r = 0; r < copy->GetItems()->GetCount(); ++r)
                    rows.push_back(Supports<RowIntf>(copy->GetItems()->GetItem(r)));
                copy->GetItems()->Clear();
                it->second->AssignFrom(copy.get());
                for (const IPtr<RowIntf>& row : rows)
                    if (row) it->second->GetItems()->Add(row.get());
            }
            return true;
        } catch (const std::exception& e) {
            Failed("SaveObjects", e);
            return false;
        }
    }

    // One query for every person: the rows of each person's latest month
    // after the month twelve months back and before the current one.
    bool LoadRecentRecords(std::unordered_map<std::string, IPtr<Rows>>& recent) {
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        const std::string from = FormatDateTime("yyyymm", IncMonth(funcs->MonthFirstDay(FSdyf), -12));
        const std::string table = Texts().Table;
        const int32_t agent = GetGlobalAgentID();
        const std::string sql = FormatSQL(
            "SELECT t.* FROM " + table + " t JOIN (SELECT NSRID, MAX(SDYF) AS SDYF FROM " + table +
                " WHERE KJYWRID = %d AND SDYF < %q AND SDYF > %q GROUP BY NSRID) m ON t.NSRID = m.NSRID AND t.SDYF = "
                "m.SDYF WHERE t.KJYWRID = %d",
            {agent, FSdyf, from, agent});
        IPtr<IDBQuery> q;
        if (!Sql().Open(sql, "LoadRecentRecord", Texts().RecentFailed, q)) return false;
        IPtr<Rows> rows = RowsFromQuery(*q);
        for (int i = 0; i < rows->GetCount(); ++i) {
            IPtr<RowIntf> row = Supports<RowIntf>(rows->GetItem(i));
            Self().MoveIntoMonth(*row, FSdyf);
            IPtr<Rows>& list = recent[row->GetNsr()->GetNSRID()];
            if (!list) list = New<Rows>();
            list->Add(row.get());
        }
        return true;
    }

    int DoSaveObject(SummaryIntf* summary) {
        try {
            if (!summary) return -1;
            IPtr<IDBMechanism> db = GetGlobalDBMechanism();
            TDBTransaction transaction(db.get());
            if (!transaction.Began()) throw Exception("开启数据库事务失败：" + db->GetLastError());
            TScheduleStatements statements = Statements();
            if (!WriteRows(*summary, statements)) return -1;
            if (!transaction.Commit()) throw Exception("提交数据库事务失败：" + db->GetLastError());
            return 0;
        } catch (const std::exception& e) {
            return Failed("DoSaveObject", e);
        }
    }

    // Every summary's rows of the month replaced in one transaction (the
    // stored ones deleted first where clear says so); false with the failure
    // set (a database failure raises). A save without a view shows no texts.
    bool StoreList(SummariesIntf& list, IProgressView* progress) {
        return StoreList(list, progress, [](SummaryIntf&) { return true; });
    }
    template <class Clear>
    bool StoreList(SummariesIntf& list, IProgressView* progress, Clear&& clear) {
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TDBTransaction transaction(db.get());
        if (!transaction.Began()) throw Exception("开启数据库事务失败：" + db->GetLastError());
        const int n = list.GetCount();
        view->Start("", n, "进度");
        if (n > 100) view->Show();
        TProgressFinish finish{*view};
        TScheduleStatements statements = Statements();
        for (int i = 0; i < n; ++i) {
            if (progress) view->SetText(Format("正在保存[%d/%d]", {i + 1, n}));
            view->SetPosition(i);
            view->ProcessMessages();
            IPtr<SummaryIntf> summary = At(&list, i);
            if (!summary || !WriteRows(*summary, statements, clear(*summary))) {
                FError->SetError(1000001, Texts().SaveAllFailed);
                return false;
            }
        }
        if (!transaction.Commit()) throw Exception("提交数据库事务失败：" + db->GetLastError());
        return true;
    }

    // The person's stored rows of the month replaced by the summary's, in
    // the caller's transaction: a list's save opens one for all, since a
    // savepoint a person would copy every page it touches aside.
    bool WriteRows(SummaryIntf& summary, TScheduleStatements& statements, bool clear = true) {
        if (clear && !Self().DeleteRows(summary, statements, "DoSaveObject")) return false;
        auto rows = summary.GetItems();
        for (int i = 0; i < rows->GetCount(); ++i) {
            IPtr<RowIntf> row = Supports<RowIntf>(rows->GetItem(i));
            if (row && !Self().InsertRow(*row, &summary, statements, "DoSaveObject")) return false;
        }
        return true;
    }

    // The summaries of a list by their person's NSRID, the first of each.
    static std::unordered_map<std::string, SummaryIntf*> IndexByPerson(Summaries& list) {
        std::unordered_map<std::string, SummaryIntf*> index;
        for (int i = 0; i < list.GetCount(); ++i)
            if (IPtr<SummaryIntf> s = At(&list, i); s && s->GetNsr()) index.emplace(s->GetNsr()->GetNSRID(), s.get());
        return index;
    }

    // The manager's summary of the person takes the saved one over.
    void MergeSaved(SummaryIntf* summary, std::unordered_map<std::string, SummaryIntf*>& own) {
        IPtr<INsrItem> person = summary->GetNsr();
        const std::string nsrid = person ? person->GetNSRID() : std::string();
        auto it = own.find(nsrid);
        if (it == own.end()) {
            FSummaries->Add(summary);
            own.emplace(nsrid, summary);
        } else if (it->second != summary) {
            it->second->AssignFrom(summary);
        }
    }

    // The standard form: the prepared rows, more inserted below the first
    // for a longer list, the head and a line per row.
    int ExportForm(const std::string& fileName, RowsIntf* rows, IProgressView* progress) {
        KV_TRACE(Method("ExportObjectsToFile"));
        namespace fs = std::filesystem;
        try {
            FError->Clear();
            const int n = rows ? rows->GetCount() : 0;
            if (n == 0) return Message("没有可导出信息。");
            const std::string form = GetGlobalSubAppInfo()->GetTemplatesPath() + Texts().FormTemplate;
            IPtr<IBaseFuncs> funcs = GetBaseFuncs();
            std::error_code ec;
            if (!fs::is_regular_file(form, ec)) return Message(Format("出错：在[%s]路径下未找到导出模板。", {form}));
            if (funcs->IsFileInUse(form))
                return Message(Format("模板文件[%s]正在被使用，请先关闭该模板文件，再进行本操作。", {form}));
            const std::string target = XlsxFileName(fileName);
            if (fs::exists(target, ec)) {
                if (funcs->IsFileInUse(target))
                    return Message(Format("文件[%s]正在被使用，请先关闭该文件，再进行本操作。",
                                          {fs::path(target).filename().string()}));
                fs::remove(target, ec);
            }
            IPtr<IExcelService> excel = GetGlobalExcelService();
            excel->Close();
            if (!excel->Open(form)) return Message(Format("读取模板文件[%s]出错！", {form}));
            IPtr<IExcelCells> sheet = excel->GetWorkbook()->GetActiveSheet();
            const int first = Texts().FormFirstRow;
            if (n > kFormRows && !sheet->InsertRows(first + 1, n - kFormRows)) {
                FError->SetError(1000001, "插入列失败！");
                return -1;
            }
            IPtr<IProgressView> view = ProgressViewOrDefault(progress);
            view->Start("正在导出到Excel文件，请稍等", n, "进度");
            TProgressFinish finish{*view};
            IPtr<RowIntf> head = Supports<RowIntf>(rows->GetItem(0));
            Self().WriteFormHead(*sheet, *head);
            for (int k = 0; k < n; ++k) {
                IPtr<RowIntf> row = Supports<RowIntf>(rows->GetItem(k));
                if (!row) continue;
                sheet->SetCellInteger(0, first + k, k + 1);
                WritePerson(*sheet, first + k, 1, row->GetNsr().get());
                Self().WriteFormRow(*sheet, first + k, *row);
                view->SetPosition(k + 1);
                view->ProcessMessages();
            }
            if (!excel->SaveAs(target))
                return Message(Format("写文件失败，失败原因：%s", {excel->GetLastErrorText()}), -1);
            FError->SetError(1, "导出成功！");
            return 0;
        } catch (const std::exception& e) {
            return Failed("ExportObjectsToFile", e);
        }
    }

    // The manager's summaries in the import layout; a failure leaves no file.
    int ExportObjectsWithList(IExportInfo& info) {
        namespace fs = std::filesystem;
        if (FSummaries->GetCount() == 0) return Message("没有可供导出的记录。");
        const std::string layout = GetGlobalSubAppInfo()->GetHelpPath() + Texts().ImportTemplate;
        std::error_code ec;
        if (!fs::is_regular_file(layout, ec)) return Message("导出模板文件不存在");
        const std::string target = XlsxFileName(info.GetFileName());
        IPtr<IExcelService> excel = GetGlobalExcelService();
        try {
            excel->Close();
            if (!excel->Open(layout)) return Message(excel->GetLastErrorText());
            IPtr<IExcelCells> sheet = excel->GetWorkbook()->GetActiveSheet();
            int line = 1;
            for (int i = 0; i < FSummaries->GetCount(); ++i) {
                IPtr<SummaryIntf> s = At(FSummaries.get(), i);
                if (!s) continue;
                auto rows = s->GetItems();
                if (rows->GetCount() == 0) WritePerson(*sheet, line++, 0, s->GetNsr().get());
                for (int k = 0; k < rows->GetCount(); ++k) {
                    IPtr<RowIntf> row = Supports<RowIntf>(rows->GetItem(k));
                    if (!row) continue;
                    IPtr<INsrItem> person = row->GetNsr();
                    WritePerson(*sheet, line, 0, person ? person.get() : s->GetNsr().get());
                    Self().WriteListRow(*sheet, line++, *row);
                }
            }
            if (!excel->SaveAs(target)) return Message(Format("写文件失败，失败原因：%s", {excel->GetLastErrorText()}));
            excel->Close();
            return 0;
        } catch (const std::exception& e) {
            LogError("[" + Method("ExportObjectsWithList") + "]" + e.what());
            excel->Close();
            fs::remove(target, ec);
            FError->SetError(1000001, "[" + Method("ExportObjectsWithList") + "]" + e.what());
            return -1;
        }
    }

    static void WritePerson(IExcelCells& sheet, int row, int col, INsrItem* person) {
        if (!person) return;
        sheet.SetCellText(col, row, person->GetXM());
        sheet.SetCellText(col + 1, row, DocumentTypeName(person));
        sheet.SetCellText(col + 2, row, person->GetZZHM());
    }

    int Message(const std::string& text, int result = -1) {
        FError->SetError(1, text);
        return result;
    }

    static constexpr int kFormRows = 19;
    IPtr<IErrorInfo> FError;
    IPtr<Summaries> FSummaries, FZero;
    std::string FSdyf;
};

}  // namespace kv
