// Reading the relief schedule from a filled import template: every row
// checked against the staff register and the code dictionaries, the good
// lines grouped per person, income item and relief method, and each group
// checked as a summary against the month's income rows. Nothing is stored:
// the caller shows the report and saves what came back.

#include "f_ARU_FLSD_JMXXItemImpl.h"
#include "f_ARU_FLSD_JMXXMgrImpl.h"
#include "f_ARU_FLSD_Public.h"
#include "f_BaseFuncsIntf.h"
#include "f_ReliefScheduleRules.h"
#include "f_ReliefWorkbook.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

// The headers need only be contained in their cells.
constexpr relief::TImportSheet kSheet{
    {"姓名", "证件类型", "证件号码", "所得项目", "减免方式", "减免事项", "减免性质", "*减免税额（免税收入）"},
    true,
    "减免税额/免税收入",
    "【减免税额/免税收入】填写为非数值，不允许导入。",
    "【减免税额/免税收入】不能小于零。",
    // Author's remuneration (稿酬所得): its reliefs are made by the system.
    "05",
    "稿酬所得对应的减免事项由系统自动生成，无需导入。"};
constexpr const char* kRule = "===================================================";
constexpr int kMostLines = 5;

std::string Banner(int read, int passed) {
    const char* text = passed > 0 ? "共读取[%d]条信息，其中[%d]条信息正确，可以导入。"
                                  : "共读取[%d]条信息，其中[%d]条信息正确，不可以导入。";
    return std::string(kRule) + "\r\n" + Format(text, {read, passed}) + "\r\n" + kRule + "\r\n";
}

}  // namespace

int TARU_FLSD_JMXXManager::ImportJMFromFile(const std::string& fileName, IPtr<IARU_FLSD_JMSummarys>& summaries,
                                            IProgressView* progress) {
    KV_TRACE("TARU_FLSD_JMXXManager.ImportJMFromFile");
    IPtr<IProgressView> view;
    try {
        view = ProgressViewOrDefault(progress ? progress : GetUIService()->GetProgressView().get());
        if (!summaries) summaries = NewJMSummarys();
        IPtr<IExcelCells> cells = relief::OpenImportSheet(fileName, kSheet, *FError);
        if (!cells) return -1;
        IPtr<IExcelService> excel = GetGlobalExcelService();
        TProgressScope scope(*view, "正在加载数据，请稍候...", 100, "进度");
        std::string rowEntries, summaryEntries;
        int read = 0, passed = 0;
        IPtr<IARU_FLSD_JMItems> lines = NewJMItems();
        const int rowResult = GetJMItemsFromExcel(*cells, *lines, *view, rowEntries, read);
        excel->Close();
        if (rowResult != 0) return -1;
        view->SetText("正在校验数据，请稍候...");
        view->ProcessMessages();
        if (DoJMSummaryVerifyFromExcel(*summaries, *lines, passed, summaryEntries) != 0) return -1;
        std::string entries;
        for (const std::string* stage : {&rowEntries, &summaryEntries})
            if (!stage->empty()) entries += "\r\n" + *stage + "\r\n";
        std::string report = "\r\n" + Banner(read, passed) + "\r\n";
        if (!entries.empty()) report += "错误信息如下：" + entries;
        FError->Clear();
        SetMessageFileError(*FError, report);
        view->SetPosition(100);
        return 0;
    } catch (const std::exception& e) {
        return Failed("ImportJMFromFile", e);
    }
}

int TARU_FLSD_JMXXManager::GetJMItemsFromExcel(IExcelCells& cells, IARU_FLSD_JMItems& lines, IProgressView& progress,
                                               std::string& entries, int& read) {
    KV_TRACE("TARU_FLSD_JMXXManager.GetJMItemsFromExcel");
    try {
        const int32_t agent = GetGlobalAgentID();
        const std::string sdyf = FLSDPublic().GetSDYF();
        relief::ReadImportLines<TARU_FLSD_JMItem, IARU_FLSD_JMItem>(cells, kSheet, progress, true, entries, read,
                                                                    lines, agent, sdyf);
        return 0;
    } catch (const std::exception& e) {
        return Failed("GetJMItemsFromExcel", e);
    }
}

int TARU_FLSD_JMXXManager::DoJMSummaryVerifyFromExcel(IARU_FLSD_JMSummarys& summaries, IARU_FLSD_JMItems& lines,
                                                      int& passed, std::string& entries) {
    KV_TRACE("TARU_FLSD_JMXXManager.DoJMSummaryVerifyFromExcel");
    try {
        IPtr<IARU_FLSD_JMSummarys> working = NewJMSummarys();
        relief::TRepeatedLines repeated;
        relief::TSummaryIndex<IARU_FLSD_JMSummary> groups;
        for (int i = 0; i < lines.GetCount(); ++i) {
            IPtr<IARU_FLSD_JMItem> line = lines.GetJMItem(i);
            if (!line) continue;
            const std::string row = relief::RowOfTag(line->GetTag());
            if (repeated.Repeats(*line, row, entries)) continue;
            if (IARU_FLSD_JMSummary* s = groups.Find(*line)) {
                s->SetJMJE(s->GetJMJE() + line->GetJMJE());
                s->GetJMItems()->Add(line.get());
                continue;
            }
            IPtr<IARU_FLSD_JMSummary> s = NewJMSummary();
            s->SetKJYWRID(line->GetKJYWRID());
            s->SetNsr(line->GetNsr().get());
            s->SetNSRID(line->GetNSRID());
            s->SetSDYF(line->GetSDYF());
            s->SetSDXM(line->GetSDXM());
            s->SetJMJE(line->GetJMJE());
            s->SetJMFS(line->GetJMFS());
            s->GetJMItems()->Add(line.get());
            working->Add(s.get());
            groups.Add(s.get());
        }
        summaries.Clear();
        for (int i = working->GetCount() - 1; i >= 0; --i) {
            IPtr<IARU_FLSD_JMSummary> s = working->GetSummary(i);
            IPtr<INsrItem> person = s->GetNsr();
            const std::string label =
                Format("【%s:%s】", {person ? person->GetXM() : std::string(), person ? person->GetZZHM() : std::string()});
            const std::string rows = relief::RowsOf<IARU_FLSD_JMItem>(*s->GetJMItems());
            const int count = s->GetJMItems()->GetCount();
            if (count > kMostLines) {
                relief::AddEntry(entries, label,
                         Format("共填写了【%d】条减免事项[行:%s]，系统最多支持添加5条，请修改", {count, rows}));
                continue;
            }
            if (VerifyJMSummary(s.get()) != 0) {
                const std::string message = FError->GetErrorMsg();
                relief::AddEntry(entries, label,
                         message.find("上限[") != std::string::npos ? relief::QuotaEntry(message, rows) : message);
                continue;
            }
            summaries.Add(s.get());
            passed += count;
        }
        FError->Clear();
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoJMSummaryVerifyFromExcel", e);
    }
}

}  // namespace kv
