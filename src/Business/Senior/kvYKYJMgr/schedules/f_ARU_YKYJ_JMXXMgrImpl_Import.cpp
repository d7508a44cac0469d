// Reading the reduction schedule from a filled import template: every row
// checked on its own, then the good lines grouped into summaries of the
// month's income rows and checked as summaries.
#include <filesystem>
#include <unordered_map>

#include "f_ARU_YKYJ_JMXXItemImpl.h"
#include "f_ARU_YKYJ_JMXXMgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SysConfigIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kHeaders[] = {"*姓名",     "*证件类型", "*证件号码", "*所得项目",
                                    "*减免方式", "*减免事项", "*减免性质", "*减免税额（免税收入）"};
constexpr int kColumns = 8;
constexpr const char* kRowId = "RowId";
constexpr const char* kReductionText = "减免税额";
constexpr const char* kExemptText = "免税收入";

bool IsTemplate(IExcelCells& cells) {
    for (int c = 0; c < kColumns; ++c)
        if (Trim(cells.GetCellText(c, 0)) != kHeaders[c]) return false;
    return true;
}

// A finding of one item: appended as CRLF, the prefix, the text, CRLF.
void AddFinding(std::string& errors, const std::string& prefix, const std::string& text) {
    errors += "\r\n" + prefix + text + "\r\n";
}

std::string Empty(const char* field) { return Format("【%s】项为空，无法导入，请检查。", {field}); }
std::string Invalid(const char* field, const std::string& text) {
    return Format("【%s】项数据不合法，无法导入，请检查。[%s]", {field, text});
}

// One worksheet row read and checked; the text of the first failing check.
class TImportRow {
public:
    std::string Check(IExcelCells& cells, int row);
    IPtr<INsrItem> Person;
    std::string Item, Matter, Nature;
    int32_t Mode = kJMFS_Reduction;
    Currency Amount;

private:
    std::string CheckPerson(const std::string& name, const std::string& type, const std::string& number);
    std::string CheckMode(const std::string& text);
    std::string CheckReduction(const std::string& matter, const std::string& nature);
    std::string CheckAmount(const std::string& text);
};

std::string TImportRow::Check(IExcelCells& cells, int row) {
    std::string t[kColumns];
    for (int c = 0; c < kColumns; ++c) t[c] = Trim(cells.GetCellText(c, row));
    std::string finding = CheckPerson(t[0], t[1], t[2]);
    if (!finding.empty()) return finding;
    if (t[3].empty()) return Empty("所得项目");
    Item = GetSDXMCodeDict()->GetCodeByName(t[3]).Text();
    if (Item.empty()) return Invalid("所得项目", t[3]);
    if (!(finding = CheckMode(t[4])).empty()) return finding;
    if (!(finding = CheckReduction(t[5], t[6])).empty()) return finding;
    return CheckAmount(t[7]);
}

std::string TImportRow::CheckPerson(const std::string& name, const std::string& type, const std::string& number) {
    IPtr<IZZLXCodeDict> types = GetZZLXCodeDict();
    if (type.empty()) return Empty("证件类型");
    if (types->IndexOfName(type) < 0) return Invalid("证件类型", type);
    if (number.empty()) return Empty("证件号码");
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    const int index = staff->IndexOfZZLXZZHM(types->GetCodeByName(type).Text(), number);
    Person = index < 0 ? nullptr : staff->GetNsrItem(index);
    if (!Person) return Format("【%s：%s】在系统中不存在，无法导入", {name, number});
    IPtr<ISystemBusinessInfo> calendar = GetGlobalSystemBusinessInfo();
    if (calendar->GetSDYF() >= calendar->GetKJYF() && Person->GetNSRZT() != 0)
        return Format("【%s：%s】为【非正常】状态，无法导入", {name, number});
    return {};
}

std::string TImportRow::CheckMode(const std::string& text) {
    if (text.empty()) return Empty("减免方式");
    if (text == kReductionText) {
        Mode = kJMFS_Reduction;
        return {};
    }
    if (text != kExemptText) return Invalid("减免方式", text);
    if (!GetGlobalSysConfig()->GetMSEnabled()) return "无法导入，当前税款所属期无需填写免税附表。";
    Mode = kJMFS_Exempt;
    return {};
}

// The matter and the nature by name or by code.
std::string TImportRow::CheckReduction(const std::string& matter, const std::string& nature) {
    IPtr<IJMXXYHCodeDict> dict = GetJMXXYHCodeDict();
    if (matter.empty()) return Empty("减免事项");
    Matter = dict->GetJMSXDMByMC(matter);
    if (Matter.empty() && !dict->GetJMSXMCByDM(matter).empty()) Matter = matter;
    if (Matter.empty() || dict->VerifyJMSXDM(Mode, Item, Matter) == -1) return Invalid("减免事项", matter);
    if (nature.empty()) return Empty("减免性质");
    Nature = dict->GetJMXZDMByMC(Mode, Item, Matter, nature);
    if (Nature.empty() && !dict->GetJMXZMCByDM(Mode, Item, Matter, nature).empty()) Nature = nature;
    if (Nature.empty()) return Invalid("减免性质", nature);
    return {};
}

std::string TImportRow::CheckAmount(const std::string& text) {
    if (text.empty()) return Empty("减免税额");
    if (!Currency::TryParse(text, Amount)) return "【减免税额】必须是数字。";
    Amount = Amount.Round(2);
    if (Amount < Currency()) return "【减免税额】不能小于零。";
    return {};
}

std::string RowOf(IARU_YKYJ_JMItem& line) { return GetBaseFuncs()->GetParamValue(line.GetTag(), kRowId); }

std::string RowsOf(IARU_YKYJ_JMSummary& summary) {
    std::vector<std::string> rows;
    IPtr<IARU_YKYJ_JMItems> lines = summary.GetJMItems();
    for (int i = 0; i < lines->GetCount(); ++i)
        if (IPtr<IARU_YKYJ_JMItem> line = lines->GetJMItem(i)) rows.push_back(RowOf(*line));
    return JoinStrings(rows, ",");
}

// The ceiling check's message ("...上限[6000.00]元") retold for the rows.
std::string CeilingFinding(const std::string& message, const std::string& rows) {
    const size_t from = message.find("上限[");
    if (from == std::string::npos) return message + Format("[行:%s]", {rows});
    size_t last = message.size() - 1;
    while (last > from && (static_cast<unsigned char>(message[last]) & 0xC0) == 0x80) --last;
    return Format("的[残疾、孤老人员和烈属所得减征个人所得税]减免税额合计不能超过减免额度%s元，请修改。[行:%s]",
                  {message.substr(from, last - from), rows});
}

}  // namespace

int TARU_YKYJ_JMXXManager::ImportJMFromFile(const std::string& fileName, IPtr<IARU_YKYJ_JMSummarys>& summaries,
                                            IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_JMXXManager.ImportJMFromFile");
    try {
        IPtr<IProgressView> view = progress ? IPtr<IProgressView>(progress) : GetUIService()->GetProgressView();
        view = ProgressViewOrDefault(view.get());
        if (!summaries) summaries = NewJMSummarys();
        if (std::error_code ec; !std::filesystem::is_regular_file(fileName, ec)) {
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
            FError->SetError(1, "您选择的文件非系统模板，请下载系统导入模板进行减免事项填写。");
            return -1;
        }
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
        const int rows = cells.GetRowCount();
        for (int r = 1; r < rows; ++r) {
            progress.SetPosition(r);
            progress.ProcessMessages();
            if (cells.IsEmptyRow(r)) continue;
            ++readCount;
            const std::string prefix = Format("行:%d ", {r + 1});
            try {
                TImportRow row;
                if (const std::string finding = row.Check(cells, r); !finding.empty()) {
                    AddFinding(errors, prefix, finding);
                    continue;
                }
                IPtr<TARU_YKYJ_JMItem> line = New<TARU_YKYJ_JMItem>();
                line->SetKJYWRID(agent);
                line->SetSDXM(row.Item);
                line->SetJMFS(row.Mode);
                line->SetSDYF(sdyf);
                line->SetJMSX(row.Matter);
                line->SetJMXZ(row.Nature);
                line->SetJMJE(row.Amount);
                line->SetNsrItem(row.Person.get());
                line->SetNSRID(row.Person->GetNSRID());
                std::string tag;
                GetBaseFuncs()->SetParamValue(tag, kRowId, IntToStr(r + 1));
                line->SetTag(tag);
                lines.Add(static_cast<IARU_YKYJ_JMItem*>(line.get()));
            } catch (const std::exception& e) {
                AddFinding(errors, prefix, e.what());
            }
        }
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
        std::unordered_map<std::string, std::string> firstRow;
        std::unordered_map<std::string, IPtr<IARU_YKYJ_JMSummary>> groups, own;
        for (IARU_YKYJ_JMSummarys* list : {FJS.get(), FMS.get()})
            for (int i = 0; i < list->GetCount(); ++i)
                if (IPtr<IARU_YKYJ_JMSummary> s = list->GetSummary(i))
                    own.emplace(JMSummaryKey(s->GetNSRID(), s->GetSDXM(), s->GetJMFS()), s);
        for (int i = 0; i < lines.GetCount(); ++i) {
            IPtr<IARU_YKYJ_JMItem> line = lines.GetJMItem(i);
            if (!line) continue;
            const std::string row = RowOf(*line), prefix = Format("行:%s ", {row});
            const std::string key = JoinStrings(
                {line->GetNSRID(), line->GetSDXM(), IntToStr(line->GetJMFS()), line->GetJMSX(), line->GetJMXZ()}, ",");
            if (auto [it, added] = firstRow.emplace(key, row); !added) {
                AddFinding(errors, prefix, Format("在行%s和行%s中填写了相同的减免事项，请合并后导入。", {it->second, row}));
                continue;
            }
            const std::string group = JMSummaryKey(line->GetNSRID(), line->GetSDXM(), line->GetJMFS());
            if (auto it = groups.find(group); it != groups.end()) {
                it->second->GetJMItems()->Add(line.get());
                continue;
            }
            auto source = own.find(group);
            if (source == own.end()) {
                IPtr<INsrItem> person = line->GetNsrItem();
                AddFinding(errors, prefix,
                           Format("姓名【%s】证件类型【%s】证件号码【%s】对应的纳税人未填写减免税额或免税收入，无需填写减免税事项报告表。",
                                  {person->GetXM(), DocumentTypeName(person.get()), person->GetZZHM()}));
                continue;
            }
            IPtr<IARU_YKYJ_JMSummary> s = NewJMSummary();
            s->AssignFrom(source->second.get());
            s->GetJMItems()->Clear();
            s->GetJMItems()->Add(line.get());
            working->Add(s.get());
            groups.emplace(group, s);
        }

        // Checks of the summaries, the last first.
        summaries.Clear();
        for (int i = working->GetCount() - 1; i >= 0; --i) {
            IPtr<IARU_YKYJ_JMSummary> s = working->GetSummary(i);
            IPtr<INsrItem> person = s->GetNsrItem();
            const std::string rows = RowsOf(*s);
            const int count = s->GetJMItems()->GetCount();
            std::string finding;
            if (LacksDisabledRecord(*s))
                finding = Format("[行:%s]该人员在【人员信息采集】中未采集对应的残孤烈信息，不能享受该项减免。如确认符合政策要求，"
                                 "请先修改并报送人员信息。",
                                 {rows});
            else if (count > 5)
                finding = Format("共填写了【%d】条减免事项[行:%s]，系统最多支持添加5条，请修改", {count, rows});
            else if (CheckCJLSGLJMSE(s.get()) != 0)
                finding = CeilingFinding(FError->GetErrorMsg(), rows);
            else if (s->GetJMJE() != s->GetDetailTotal())
                finding = Format("明细减免事项的汇总减免税额与总减免税额不一致，请检查。[行:%s]", {rows});
            if (finding.empty()) {
                summaries.Add(s.get());
                goodCount += count;
                continue;
            }
            working->Delete(i);
            AddFinding(errors, Format("【%s:%s】", {person ? person->GetXM() : std::string(),
                                                   person ? person->GetZZHM() : std::string()}),
                       finding);
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoJMSummaryVerifyFromExcel", e);
    }
}

}  // namespace kv
