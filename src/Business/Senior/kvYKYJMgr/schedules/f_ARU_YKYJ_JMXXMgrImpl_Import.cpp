// Reading the reduction schedule from a filled import template: every row
// checked on its own, then the good lines grouped into summaries of the
// month's income rows and checked as summaries.

#include "f_ARU_YKYJ_JMXXItemImpl.h"
#include "f_ARU_YKYJ_JMXXMgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_ReliefScheduleRules.h"
#include "f_ReliefWorkbook.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const relief::TImportSheet& kSheet = relief::kRequiredColumnsSheet;

}  // namespace

int TARU_YKYJ_JMXXManager::ImportJMFromFile(const std::string& fileName, IPtr<IARU_YKYJ_JMSummarys>& summaries,
                                            IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_JMXXManager.ImportJMFromFile");
    try {
        IPtr<IProgressView> view = progress ? IPtr<IProgressView>(progress) : GetUIService()->GetProgressView();
        view = ProgressViewOrDefault(view.get());
        if (!summaries) summaries = NewJMSummarys();
        IPtr<IExcelCells> cells = relief::OpenImportSheet(fileName, kSheet, *FError);
        if (!cells) return -1;
        view->Start("正在加载数据，请稍候...", cells->GetRowCount() - 1, "进度");
        view->SetPosition(0);
        std::string errors, found;
        int readCount = 0, goodCount = 0;
        IPtr<IARU_YKYJ_JMItems> lines = NewJMItems();
        GetJMItemsFromExcel(*cells, *lines, *view, found, readCount);
        if (!found.empty()) errors += "\r\n" + found + "\r\n";
        view->SetText("正在校验数据，请稍候...");
        view->ProcessMessages();
        found.clear();
        DoJMSummaryVerifyFromExcel(*summaries, *lines, goodCount, found);
        if (!found.empty()) errors += "\r\n" + found + "\r\n";
        std::string report = "\r\n" +
                             Format("===================================================\r\n共读取[%d]条信息，其中[%d]"
                                    "条信息正确，可以导入。\r\n===================================================\r\n",
                                    {readCount, goodCount}) +
                             "\r\n";
        if (!errors.empty()) report += "错误信息如下：" + errors;
        FError->Clear();
        SetMessageFileError(*FError, report);
        view->SetPosition(100);
        view->Finish();
        return 0;
    } catch (const std::exception& e) {
        LogError(std::string("[TARU_YKYJ_JMXXManager.ImportJMFromFile]") + e.what());
        FError->SetError(1000001, e.what());
        return -1;
    }
}

int TARU_YKYJ_JMXXManager::GetJMItemsFromExcel(IExcelCells& cells, IARU_YKYJ_JMItems& lines, IProgressView& progress,
                                               std::string& errors, int& readCount) {
    try {
        const int32_t agent = GetGlobalAgentID();
        const std::string sdyf = YKYJDeclareSDYF();
        relief::ReadImportLines<TARU_YKYJ_JMItem, IARU_YKYJ_JMItem>(cells, kSheet, progress, false, errors, readCount,
                                                                    lines, agent, sdyf);
        return 0;
    } catch (const std::exception& e) {
        return Failed("GetJMItemsFromExcel", e);
    }
}

int TARU_YKYJ_JMXXManager::DoJMSummaryVerifyFromExcel(IARU_YKYJ_JMSummarys& summaries, IARU_YKYJ_JMItems& lines,
                                                      int& goodCount, std::string& errors) {
    try {
        // Grouping: one working summary per person, income item and mode
        // that the month's income rows back.
        IPtr<IARU_YKYJ_JMSummarys> working = NewJMSummarys();
        relief::TRepeatedLines repeated;
        relief::TSummaryIndex<IARU_YKYJ_JMSummary> groups, own;
        own.AddList(*FJS);
        own.AddList(*FMS);
        for (int i = 0; i < lines.GetCount(); ++i) {
            IPtr<IARU_YKYJ_JMItem> line = lines.GetJMItem(i);
            if (!line) continue;
            const std::string row = relief::RowOfTag(line->GetTag()), prefix = Format("行:%s ", {row});
            if (repeated.Repeats(*line, row, errors)) continue;
            if (IARU_YKYJ_JMSummary* s = groups.Find(*line)) {
                s->GetJMItems()->Add(line.get());
                continue;
            }
            IARU_YKYJ_JMSummary* source = own.Find(*line);
            if (!source) {
                IPtr<INsrItem> person = line->GetNsrItem();
                relief::AddEntry(errors, prefix,
                           Format("姓名【%s】证件类型【%s】证件号码【%s】对应的纳税人未填写减免税额或免税收入，无需填写减免税事项报告表。",
                                  {person->GetXM(), DocumentTypeName(person.get()), person->GetZZHM()}));
                continue;
            }
            IPtr<IARU_YKYJ_JMSummary> s = NewJMSummary();
            s->AssignFrom(source);
            s->GetJMItems()->Clear();
            s->GetJMItems()->Add(line.get());
            working->Add(s.get());
            groups.Add(s.get());
        }

        // Checks of the summaries, the last first.
        summaries.Clear();
        for (int i = working->GetCount() - 1; i >= 0; --i) {
            IPtr<IARU_YKYJ_JMSummary> s = working->GetSummary(i);
            IPtr<INsrItem> person = s->GetNsrItem();
            const std::string rows = relief::RowsOf<IARU_YKYJ_JMItem>(*s->GetJMItems());
            const int count = s->GetJMItems()->GetCount();
            std::string finding;
            if (LacksDisabledRecord(*s))
                finding = Format("[行:%s]该人员在【人员信息采集】中未采集对应的残孤烈信息，不能享受该项减免。如确认符合政策要求，"
                                 "请先修改并报送人员信息。",
                                 {rows});
            else if (count > 5)
                finding = Format("共填写了【%d】条减免事项[行:%s]，系统最多支持添加5条，请修改", {count, rows});
            else if (CheckCJLSGLJMSE(s.get()) != 0)
                finding = relief::QuotaEntry(FError->GetErrorMsg(), rows);
            else if (s->GetJMJE() != s->GetDetailTotal())
                finding = Format("明细减免事项的汇总减免税额与总减免税额不一致，请检查。[行:%s]", {rows});
            if (finding.empty()) {
                summaries.Add(s.get());
                goodCount += count;
                continue;
            }
            working->Delete(i);
            relief::AddEntry(errors, Format("【%s:%s】", {person ? person->GetXM() : std::string(),
                                                   person ? person->GetZZHM() : std::string()}),
                       finding);
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoJMSummaryVerifyFromExcel", e);
    }
}

}  // namespace kv
