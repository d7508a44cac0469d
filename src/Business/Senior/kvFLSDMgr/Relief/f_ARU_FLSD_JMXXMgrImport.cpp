// Reading the relief schedule from a filled import template: every row
// checked against the staff register and the code dictionaries, the good
// lines grouped per person, income item and relief method, and each group
// checked as a summary against the month's income rows. Nothing is stored:
// the caller shows the report and saves what came back.
#include <filesystem>
#include <unordered_map>

#include "f_ARU_FLSD_JMXXItemImpl.h"
#include "f_ARU_FLSD_JMXXMgrImpl.h"
#include "f_ARU_FLSD_Public.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_ReliefScheduleRules.h"
#include "f_SysConfigIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr int kColumns = 8;
// Each header cell must contain its text.
constexpr const char* kHeaders[kColumns] = {"姓名",     "证件类型", "证件号码", "所得项目",
                                            "减免方式", "减免事项", "减免性质", "*减免税额（免税收入）"};
constexpr const char* kRowId = "RowId";
constexpr const char* kRule = "===================================================";
// Author's remuneration (稿酬所得, the income items "05.."): its reliefs
// are made by the system.
constexpr const char* kAuthorsCategory = "05";
constexpr int kMostLines = 5;

bool IsTemplate(IExcelCells& cells) {
    for (int c = 0; c < kColumns; ++c)
        if (cells.GetCellText(c, 0).find(kHeaders[c]) == std::string::npos) return false;
    return true;
}

void AddEntry(std::string& entries, const std::string& label, const std::string& text) {
    entries += "\r\n" + label + text + "\r\n";
}

std::string Empty(const char* field) { return Format("【%s】项为空，无法导入，请检查。", {field}); }
std::string Invalid(const char* field, const std::string& text) {
    return Format("【%s】项数据不合法，无法导入，请检查。[%s]", {field, text});
}

// One sheet row read and checked; Check gives the first failing check's text.
class TReliefRow {
public:
    std::string Check(IExcelCells& cells, int row);
    IPtr<INsrItem> Person;
    std::string Item, Matter, Nature;
    int32_t Method = relief::kReduction;
    Currency Amount;

private:
    std::string CheckPerson(const std::string& name, const std::string& type, const std::string& number);
    std::string CheckItem(const std::string& text);
    std::string CheckMethod(const std::string& text);
    std::string CheckReduction(const std::string& matter, const std::string& nature);
    std::string CheckAmount(const std::string& text);
};

std::string TReliefRow::Check(IExcelCells& cells, int row) {
    std::string t[kColumns];
    for (int c = 0; c < kColumns; ++c) t[c] = Trim(cells.GetCellText(c, row));
    std::string finding;
    if (!(finding = CheckPerson(t[0], t[1], t[2])).empty()) return finding;
    if (!(finding = CheckItem(t[3])).empty()) return finding;
    if (!(finding = CheckMethod(t[4])).empty()) return finding;
    if (!(finding = CheckReduction(t[5], t[6])).empty()) return finding;
    return CheckAmount(t[7]);
}

std::string TReliefRow::CheckPerson(const std::string& name, const std::string& type, const std::string& number) {
    IPtr<IZZLXCodeDict> types = GetZZLXCodeDict();
    if (type.empty()) return Empty("证件类型");
    if (types->IndexOfName(type) < 0) return Invalid("证件类型", type);
    if (number.empty()) return Empty("证件号码");
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    const int index = staff->IndexOfZZLXZZHM(types->GetCodeByName(type).Text(), number);
    Person = index < 0 ? nullptr : staff->GetNsrItem(index);
    if (!Person) return Format("【%s：%s】在系统中不存在，无法导入", {name, number});
    if (FLSDPublic().GetSDYF() >= FLSDPublic().GetKJYF() && Person->GetNSRZT() != 0)
        return Format("【%s：%s】为【非正常】状态，无法导入", {name, number});
    return {};
}

std::string TReliefRow::CheckItem(const std::string& text) {
    if (text.empty()) return Empty("所得项目");
    Item = GetSDXMCodeDict()->GetCodeByName(text).Text();
    if (Item.empty()) return Invalid("所得项目", text);
    if (Item.compare(0, 2, kAuthorsCategory) == 0) return "稿酬所得对应的减免事项由系统自动生成，无需导入。";
    return {};
}

std::string TReliefRow::CheckMethod(const std::string& text) {
    if (text.empty()) return Empty("减免方式");
    if (text == JMFSToText(relief::kReduction)) {
        Method = relief::kReduction;
        return {};
    }
    if (text != JMFSToText(relief::kExemption)) return Invalid("减免方式", text);
    if (!GetGlobalSysConfig()->GetMSEnabled()) return "无法导入，当前税款所属期无需填写免税附表。";
    Method = relief::kExemption;
    return {};
}

// The reduction item and nature by name or by code.
std::string TReliefRow::CheckReduction(const std::string& matter, const std::string& nature) {
    IPtr<IJMXXYHCodeDict> dict = GetJMXXYHCodeDict();
    if (matter.empty()) return Empty("减免事项");
    Matter = dict->GetJMSXDMByMC(matter);
    if (Matter.empty() && !dict->GetJMSXMCByDM(matter).empty()) Matter = matter;
    if (Matter.empty() || dict->VerifyJMSXDM(Method, Item, Matter) == -1) return Invalid("减免事项", matter);
    if (nature.empty()) return Empty("减免性质");
    Nature = dict->GetJMXZDMByMC(Method, Item, Matter, nature);
    if (Nature.empty() && !dict->GetJMXZMCByDM(Method, Item, Matter, nature).empty()) Nature = nature;
    if (Nature.empty()) return Invalid("减免性质", nature);
    return {};
}

std::string TReliefRow::CheckAmount(const std::string& text) {
    if (text.empty()) return Empty("减免税额/免税收入");
    if (!Currency::TryParse(text, Amount)) return "【减免税额/免税收入】填写为非数值，不允许导入。";
    Amount = Amount.Round(2);
    if (Amount < Currency()) return "【减免税额/免税收入】不能小于零。";
    return {};
}

std::string RowOf(IARU_FLSD_JMItem& line) { return GetBaseFuncs()->GetParamValue(line.GetTag(), kRowId); }

std::string RowsOf(IARU_FLSD_JMSummary& summary) {
    std::vector<std::string> rows;
    IPtr<IARU_FLSD_JMItems> lines = summary.GetJMItems();
    for (int i = 0; i < lines->GetCount(); ++i)
        if (IPtr<IARU_FLSD_JMItem> line = lines->GetJMItem(i)) rows.push_back(RowOf(*line));
    return JoinStrings(rows, ",");
}

// The quota check's message ("…上限[6000.00]元") retold for the rows: from
// "上限[" up to its last character.
std::string QuotaEntry(const std::string& message, const std::string& rows) {
    const size_t from = message.find("上限[");
    size_t last = message.size() - 1;
    while (last > from && (static_cast<unsigned char>(message[last]) & 0xC0) == 0x80) --last;
    return Format("的[残疾、孤老人员和烈属所得减征个人所得税]减免税额合计不能超过减免额度%s元，请修改。[行:%s]",
                  {message.substr(from, last - from), rows});
}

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
        if (std::error_code ec; !std::filesystem::is_regular_file(std::filesystem::u8path(fileName), ec)) {
            FError->SetError(1, Format("您选择的导入文件[%s]不存在！", {fileName}));
            return -1;
        }
        IPtr<IExcelService> excel = GetGlobalExcelService();
        excel->Close();
        if (!excel->Open(fileName)) {
            const std::string why = excel->GetLastErrorText();
            FError->SetError(1, why.empty() ? Format("读取文件[%s]出错！", {fileName}) : why);
            return -1;
        }
        IPtr<IExcelCells> cells = excel->GetWorkbook()->GetSheet(0);
        if (!cells || !IsTemplate(*cells)) {
            excel->Close();
            FError->SetError(1, "您选择的文件非系统模板，请下载系统导入模板进行减免事项填写。");
            return -1;
        }
        TProgressScope scope(*view, "正在加载数据，请稍候...", 100, "进度");
        std::string rowEntries, summaryEntries;
        int read = 0, passed = 0;
        IPtr<IARU_FLSD_JMItems> lines = NewJMItems();
        if (GetJMItemsFromExcel(*cells, *lines, *view, rowEntries, read) != 0) return -1;
        excel->Close();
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
        const int rows = cells.GetRowCount();
        for (int r = 1; r < rows; ++r) {
            progress.SetPosition(r * 100 / rows);
            progress.ProcessMessages();
            if (cells.IsEmptyRow(r)) continue;
            ++read;
            const std::string label = Format("行:%d ", {r + 1});
            try {
                TReliefRow row;
                if (const std::string finding = row.Check(cells, r); !finding.empty()) {
                    AddEntry(entries, label, finding);
                    continue;
                }
                IPtr<TARU_FLSD_JMItem> line = New<TARU_FLSD_JMItem>();
                line->SetKJYWRID(agent);
                line->SetSDXM(row.Item);
                line->SetJMFS(row.Method);
                line->SetSDYF(sdyf);
                line->SetJMSX(row.Matter);
                line->SetJMXZ(row.Nature);
                line->SetJMJE(row.Amount);
                line->SetNsr(row.Person.get());
                line->SetNSRID(row.Person->GetNSRID());
                std::string tag;
                GetBaseFuncs()->SetParamValue(tag, kRowId, IntToStr(r + 1));
                line->SetTag(tag);
                lines.Add(static_cast<IARU_FLSD_JMItem*>(line.get()));
            } catch (const std::exception& e) {
                AddEntry(entries, label, e.what());
            }
        }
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
        std::unordered_map<std::string, std::string> firstRow;
        relief::TSummaryIndex<IARU_FLSD_JMSummary> groups;
        for (int i = 0; i < lines.GetCount(); ++i) {
            IPtr<IARU_FLSD_JMItem> line = lines.GetJMItem(i);
            if (!line) continue;
            const std::string row = RowOf(*line);
            const std::string key = JoinStrings(
                {line->GetNSRID(), line->GetSDXM(), IntToStr(line->GetJMFS()), line->GetJMSX(), line->GetJMXZ()}, ",");
            if (auto [it, added] = firstRow.emplace(key, row); !added) {
                AddEntry(entries, Format("行:%s ", {row}),
                         Format("在行%s和行%s中填写了相同的减免事项，请合并后导入。", {it->second, row}));
                continue;
            }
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
            const std::string rows = RowsOf(*s);
            const int count = s->GetJMItems()->GetCount();
            if (count > kMostLines) {
                AddEntry(entries, label,
                         Format("共填写了【%d】条减免事项[行:%s]，系统最多支持添加5条，请修改", {count, rows}));
                continue;
            }
            if (VerifyJMSummary(s.get()) != 0) {
                const std::string message = FError->GetErrorMsg();
                AddEntry(entries, label,
                         message.find("上限[") != std::string::npos ? QuotaEntry(message, rows) : message);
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
