// Detail rows of a deferred-tax filing read from the system's workbook
// template: the header check, the person checks, one detail row per chosen
// incentive kind of each Excel row (checked as an import), the report of
// what was read; then the accepted Excel rows stored one by one.
#include <cmath>
#include <filesystem>
#include <vector>

#include "f_ARU_YHBA_DYBAItemManager.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kCRLF = "\r\n";
const std::string kSeparator(51, '=');

enum class TImportCheck { Text, Date, Integer, Amount };

// A cell of an Excel row: its column, its name in messages, whether it must
// be filled, what it must hold and the row property it fills.
struct TImportCell {
    int Col;
    const char* Name;
    bool Required;
    TImportCheck Check;
    const char* Prop;
};

// The cells of one incentive kind of an Excel row.
struct TImportGroup {
    const char* Label;
    // Written to the log when every cell of the kind is empty.
    const char* EmptyLog;
    const char* RowKind;
    // The head's flag that selects the kind; nullptr: always read.
    const char* HeadFlag;
    std::vector<TImportCell> Cells;
};

struct TCaption {
    int Row, Col;
    const char* Text;
};

// What differs between the kinds' templates.
struct TImportForm {
    const char* Code;
    const char* Template;
    const char* Title;
    std::vector<TCaption> Captions;
    int FirstRow;
    bool (*IsHead)(IARU_YHBA_DYBADeclareItem&);
    // The head's limit of persons (FSSGS).
    bool LimitsPersons;
    // Column 4 holds the months of service every kind row takes (SSGS).
    bool ServiceMonths;
    // Amounts read as floating-point numbers rounded to four places (FSSGS),
    // else as currency texts.
    bool RoundsAmounts;
    std::vector<TImportGroup> Groups;
};

template <class I>
bool IsHeadOf(IARU_YHBA_DYBADeclareItem& head) {
    return Supports<I>(&head) != nullptr;
}

using C = TImportCheck;

std::vector<TCaption> Captions(int row, int first, std::initializer_list<const char*> texts) {
    std::vector<TCaption> out;
    for (const char* t : texts) out.push_back({row, first++, t});
    return out;
}

std::vector<TCaption> Join(std::initializer_list<std::vector<TCaption>> parts) {
    std::vector<TCaption> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const std::vector<TImportForm>& ImportForms() {
    static const std::vector<TImportForm> forms{
        {"DYBA01", "zy/非上市公司股权激励个人所得税递延纳税备案表.xlsx", "非上市公司股权激励个人所得税递延纳税备案表",
         Join({Captions(0, 0, {"工号", "姓名", "*证件类型", "*证件号码"}),
               Captions(1, 4, {"*授予日", "*行权日", "*可出售日", "取得成本", "股数", "*持股比例(%)", "*授予日", "*解禁日",
                               "*可出售日", "取得成本", "股数", "*持股比例(%)", "*授予日", "*可出售日", "股数",
                               "*持股比例(%)"})}),
         2, IsHeadOf<IARU_YHBA_DYBAFSSGSDeclareInfo>, true, false, true,
         {{"股票(权)期权", "【股票（权）期权】数据为空！", "DYBA0101", "GQJLFSGPQQ",
           {{4, "授予日", true, C::Date, "SYR"}, {5, "行权日", true, C::Date, "XQR"}, {6, "可出售日", true, C::Date, "KCSR"},
            {7, "取得成本", false, C::Amount, "QDCB"}, {8, "股数", false, C::Integer, "GS"},
            {9, "持股比例%", true, C::Amount, "CGBL"}}},
          {"限制性股票", "【限制性股票】数据为空！", "DYBA0103", "GQJLFSXZXGP",
           {{10, "授予日", true, C::Date, "SYR"}, {11, "解禁日", true, C::Date, "JJR"},
            {12, "可出售日", true, C::Date, "KCSR"}, {13, "取得成本", false, C::Amount, "QDCB"},
            {14, "股数", false, C::Integer, "GS"}, {15, "持股比例%", true, C::Amount, "CGBL"}}},
          {"股权奖励", "【股权奖励】数据为空！", "DYBA0102", "GQJLFSGQJL",
           {{16, "授予日", true, C::Date, "SYR"}, {17, "可出售日", true, C::Date, "KCSR"},
            {18, "股数", false, C::Integer, "GS"}, {19, "持股比例%", true, C::Amount, "CGBL"}}}}},
        {"DYBA02", "zy/上市公司股权激励个人所得税延期纳税备案表.xlsx", "上市公司股权激励个人所得税递延纳税备案表",
         Join({Captions(0, 0, {"工号", "姓名", "*证件类型", "*证件号码", "*任职受雇月数"}),
               Captions(1, 5, {"*行权日", "*行权日市价", "*行权价", "*行权股数", "*股票登记日", "*股票登记日市价", "*解禁日",
                               "*解禁日市价", "*实际出资总额", "*本批次解禁数", "*总股票数", "*授予日", "*授予日市价",
                               "*奖励股票数"})}),
         2, IsHeadOf<IARU_YHBA_DYBASSGSDeclareInfo>, false, true, false,
         {{"股票期权", "【股票（权）期权】数据为空！", "DYBA0201", "GQJLFSGPQQ",
           {{5, "行权日", true, C::Date, "XQR"}, {6, "行权日市价", true, C::Amount, "XQRSJ"},
            {7, "行权价", true, C::Amount, "XQJ"}, {8, "行权股数", true, C::Integer, "XQGS"}}},
          {"限制性股票", "【限制性股票】数据为空！", "DYBA0203", "GQJLFSXZXGP",
           {{9, "股票登记日", true, C::Date, "GPDJR"}, {10, "股票登记日市价", true, C::Amount, "GPDJRSJ"},
            {11, "解禁日", true, C::Date, "JJR"}, {12, "解禁日市价", true, C::Amount, "JJRSJ"},
            {13, "实际出资总额", true, C::Amount, "SJCZZE"}, {14, "本批次解禁数", true, C::Integer, "BPCJJS"},
            {15, "总股票数", true, C::Integer, "ZGPS"}}},
          {"股权奖励", "【股权奖励】数据为空！", "DYBA0202", "GQJLFSGQJL",
           {{16, "授予日", true, C::Date, "SYR"}, {17, "授予日市价", true, C::Amount, "SYRSJ"},
            {18, "奖励股票数", true, C::Integer, "JLGPS"}}}}},
        {"DYBA03", "zy/技术成果投资入股递延纳税备案表.xlsx", "技术成果投资入股递延纳税备案表",
         Captions(0, 0, {"工号", "姓名", "*证件类型", "*证件号码", "联系地址", "联系电话", "*股数", "*持股比例(%)"}), 1,
         nullptr, false, false, false,
         {{"", "", "DYBA0301", nullptr,
           {{4, "联系地址", false, C::Text, "LXDZ"}, {5, "联系电话", false, C::Text, "LXDH"},
            {6, "股数", true, C::Integer, "GS"}, {7, "持股比例%", true, C::Amount, "CGBL"}}}}},
    };
    return forms;
}

const TImportForm* ImportForm(const std::string& code) {
    for (const TImportForm& form : ImportForms())
        if (code == form.Code) return &form;
    return nullptr;
}

std::string Empty(const char* name) { return Format("【%s】项为空，无法导入，请检查。", {name}); }
std::string Invalid(const char* name) { return Format("【%s】项数据不合法，无法导入，请检查。", {name}); }

bool IsWholeNumber(const std::string& text) {
    int64_t value = 0;
    return TryStrToInt64(text, value);
}

// The cell's text as the row property takes it; false when it does not
// convert.
bool Normalised(const std::string& text, TImportCheck check, bool rounds, std::string& out) {
    if (check == C::Text) return out = text, true;
    if (text.empty()) {
        out = check == C::Date ? std::string() : "0";
        return true;
    }
    if (check == C::Date) {
        TDateTime day;
        if (!GetGlobalBaseFuncs()->StrToDate(text, day)) return false;
        out = FormatDateTime("yyyy-mm-dd", day);
        return true;
    }
    if (check == C::Integer) return IsWholeNumber(text) && (out = text, true);
    Currency amount;
    if (rounds) {
        double value = 0;
        if (!TryStrToFloat(text, value) || !std::isfinite(value)) return false;
        amount = Currency::FromDouble(GetGlobalBaseFuncs()->RoundTo(value, 4));
    } else if (!Currency::TryParse(text, amount)) {
        return false;
    }
    out = amount.ToString(4);
    return true;
}

// The import's state for one workbook.
struct TImportRun {
    TARU_YHBA_DYBAItemManager& Manager;
    IErrorInfo& LastError;
    const TImportForm& Form;
    IExcelCells& Sheet;
    IARU_YHBA_DYBADeclareItem& Head;
    std::string Tag;  // the log tag of the manager
    std::string Errors;
    std::string Label;
    std::string Name, Number;
    int Read = 0, Accepted = 0;

    std::string Cell(int col, int row) { return Trim(Sheet.GetCellText(col, row)); }
    void Error(const std::string& message) {
        Errors += kCRLF + Label + message + kCRLF;
        LogDebug(Tag + Label + " " + message);
    }
    void PersonError(const std::string& message) { Error("【" + Name + "：" + Number + "】" + message); }
};

bool HeaderMatches(const TImportForm& form, IExcelCells& sheet) {
    for (const TCaption& c : form.Captions)
        if (Trim(sheet.GetCellText(c.Col, c.Row)) != c.Text) return false;
    return true;
}

void SetProp(IARU_YHBA_DYBAItem& row, const char* name, const std::string& text) {
    TPropError error;
    if (!row.SetPropValue(name, text, &error)) throw Exception(error.Message.empty() ? Invalid(name) : error.Message);
}

// 0 the row is filled and passes its checks, 6 the kind's cells are all
// empty, -1 the Excel row is refused (the error written).
int ReadGroup(TImportRun& run, int r, const TImportGroup& group, INsrItem& person, const std::string& months,
              IARU_YHBA_DYBAItem& row) {
    try {
        std::vector<std::string> cells;
        bool any = false;
        for (const TImportCell& cell : group.Cells) any |= !cells.emplace_back(run.Cell(cell.Col, r)).empty();
        if (!any && group.HeadFlag) {
            LogDebug(run.Tag + group.EmptyLog);
            return 6;
        }
        std::vector<std::string> values(cells.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            const TImportCell& cell = group.Cells[i];
            if (cell.Required && cells[i].empty()) return run.PersonError(group.Label + Empty(cell.Name)), -1;
            if (!Normalised(cells[i], cell.Check, run.Form.RoundsAmounts, values[i]))
                return run.PersonError(group.Label + Invalid(cell.Name)), -1;
        }
        std::string tag = row.GetTag();
        GetGlobalBaseFuncs()->SetParamValue(tag, kDYBAImportDataKey, kDYBAImportDataYes);
        row.SetTag(tag);
        row.SetNSR(&person);
        for (size_t i = 0; i < cells.size(); ++i) SetProp(row, group.Cells[i].Prop, values[i]);
        if (!months.empty()) SetProp(row, "RZSGYS", months);
        std::string msg, field;
        if (row.Verify(msg, field)) return 0;
        run.PersonError(msg);
        return -1;
    } catch (const std::exception& e) {
        run.Error(e.what());
        return -1;
    }
}

void ReadExcelRow(TImportRun& run, int r, INsrItem& person, IARU_YHBA_DYBAImportRows& rows) {
    std::string months;
    if (run.Form.ServiceMonths) {
        months = run.Cell(4, r);
        if (months.empty()) return run.PersonError(Empty("任职受雇月数"));
        if (!IsWholeNumber(months)) return run.PersonError(Invalid("任职受雇月数"));
    }
    IPtr<IARU_YHBA_DYBAItems> list = ARU_YHBA_DYBAManager()->NewItems();
    for (const TImportGroup& group : run.Form.Groups) {
        if (group.HeadFlag) {
            std::string flag;
            run.Head.GetPropText(group.HeadFlag, flag);
            if (Trim(flag) != "1") continue;
        }
        IPtr<IARU_YHBA_DYBAItem> row;
        run.Manager.NewItem(&run.Head, group.RowKind, row);
        if (!row) throw Exception(Format("创建明细[%s]失败。", {group.RowKind}));
        const int read = ReadGroup(run, r, group, person, months, *row);
        if (read == -1) return;
        if (read == 0) list->AddDYBAItem(row.get());
    }
    if (list->GetCount() == 0) return run.Error("未填写任何激励方式数据，不允许保存，请检查。");
    rows.AddRows(list.get());
    ++run.Accepted;
}

// Every row below the header up to the sheet's last used row; -1 when the
// head's limit of persons stops the import.
int ReadRows(TImportRun& run, IARU_YHBA_DYBAImportRows& rows, IProgressView& progress) {
    const int count = run.Sheet.GetRowCount();
    TProgressScope scope(progress, "正在加载数据，请稍候...", std::max(count - 1, 0), "进度");
    progress.SetPosition(0);
    IPtr<INsrItems> staff;
    std::string failure;
    if (!GetTaxNsrManager()->TryGetNsrItems(staff, failure) || !staff) throw Exception(failure);
    IPtr<IZZLXCodeDict> types = GetZZLXCodeDict();
    std::string persons;
    int newPersons = 0;
    for (int r = run.Form.FirstRow; r < count; ++r) {
        progress.SetPosition(r);
        progress.ProcessMessages();
        if (run.Sheet.IsEmptyRow(r)) continue;
        ++run.Read;
        run.Label = Format("行:%d ", {r + 1});
        try {
            run.Name = run.Cell(1, r);
            const std::string type = run.Cell(2, r);
            run.Number = run.Cell(3, r);
            if (type.empty()) { run.Error(Empty("证件类型")); continue; }
            if (types->IndexOfName(type) < 0) { run.Error(Invalid("证件类型")); continue; }
            if (run.Number.empty()) { run.Error(Empty("证件号码")); continue; }
            const int at = staff->IndexOfZZLXZZHM(types->GetCodeByName(type).Text(), run.Number);
            if (at < 0) { run.Error("【" + run.Name + "：" + run.Number + "】在系统中不存在，无法导入"); continue; }
            IPtr<INsrItem> person = staff->GetNsrItem(at);
            if (person->GetNSRZT() != 0) { run.Error("【" + run.Name + "：" + run.Number + "】为【非正常】状态，无法导入"); continue; }
            if (run.Form.LimitsPersons) {
                IPtr<IARU_YHBA_DYBAFSSGSDeclareInfo> h = Supports<IARU_YHBA_DYBAFSSGSDeclareInfo>(&run.Head);
                if (h->GetNSRS() + newPersons >= int(0.3 * h->GetLYPJRS())) {
                    run.LastError.Clear();
                    run.LastError.SetError(1, "[股权奖励人数]不能大于[近6个月平均人数]的30%。");
                    return -1;
                }
                const std::string key = "|" + type + ":" + run.Number + "|";
                if (persons.find(key) == std::string::npos) persons += key, ++newPersons;
            }
            ReadExcelRow(run, r, *person, rows);
        } catch (const std::exception& e) {
            run.Error(e.what());
        }
    }
    return 0;
}

}  // namespace

void TARU_YHBA_DYBAItemManager::GetImportTemplatesFile(std::string& fileName) {
    const TImportForm* form = ImportForm(HeadKindCode(FKind));
    fileName = form ? GetGlobalSubAppInfo()->GetHelpPath() + form->Template : std::string();
}

int TARU_YHBA_DYBAItemManager::ImportDYBAsFromFile(const std::string& fileName, IARU_YHBA_DYBADeclareItem* head,
                                                   IPtr<IARU_YHBA_DYBAImportRows>& rows, IProgressView* progress) {
    const std::string tag = "[" + Method("ImportDYBAsFromFile") + "]";
    KV_TRACE(Method("ImportDYBAsFromFile"));
    const TImportForm* form = ImportForm(HeadKindCode(FKind));
    if (!form) return 0;
    if (!head || (form->IsHead && !form->IsHead(*head))) {
        LogError(tag + "【ADeclareItem】参数错误！");
        return -1;
    }
    IPtr<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        FLastError->Clear();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(std::filesystem::path(fileName), ec)) {
            FLastError->SetError(1, Format("您选择的导入文件[%s]不存在！", {fileName}));
            return -1;
        }
        IPtr<IExcelService> excel = GetGlobalExcelService();
        excel->PrepareWorkbook();
        if (!excel->Open(fileName)) {
            const std::string reason = excel->GetLastErrorText();
            FLastError->SetError(1, reason.empty() ? Format("读取文件[%s]出错！", {fileName}) : reason);
            return -1;
        }
        IPtr<IExcelCells> sheet = excel->GetWorkbook()->GetSheet(0);
        if (!sheet || !HeaderMatches(*form, *sheet)) {
            FLastError->SetError(1, Format("您选择的文件非系统模板，请下载系统导入模板进行%s填写。", {form->Title}));
            return -1;
        }
        if (!rows) rows = ARU_YHBA_DYBAManager()->NewImportRows();
        TImportRun run{*this, *FLastError, *form, *sheet, *head, tag, {}, {}, {}, {}};
        if (ReadRows(run, *rows, *view) != 0) return -1;
        std::string report = kSeparator + kCRLF + form->Title + " 导入信息" + kCRLF + kSeparator + kCRLF;
        report += kCRLF + kSeparator + kCRLF +
                  Format("共读取[%d]条信息，其中[%d]条信息正确，可以导入。", {run.Read, run.Accepted}) + kCRLF +
                  kSeparator + kCRLF;
        report += run.Errors.empty() ? std::string(kCRLF) : kCRLF + std::string("错误信息如下：") + kCRLF + run.Errors;
        FLastError->Clear();
        SetMessageFileError(*FLastError, report);
        return 0;
    } catch (const std::exception& e) {
        LogError(tag + e.what());
        FLastError->SetError(1000001, tag + e.what());
        return -1;
    }
}

int TARU_YHBA_DYBAItemManager::SaveImportObjects(IARU_YHBA_DYBAImportRows* rows, const std::string& saveParams,
                                                 IProgressView* progress) {
    KV_TRACE(Method("SaveImportObjects"));
    IPtr<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        const int count = rows ? rows->GetCount() : 0;
        TProgressScope scope(*view, "正在保存数据，请稍候...", count, "进度");
        int saved = 0;
        for (int i = 0; i < count; ++i) {
            view->SetPosition(i + 1);
            view->ProcessMessages();
            IPtr<IARU_YHBA_DYBAItems> element = rows->GetRows(i);
            if (element && SaveObjects(element.get(), saveParams, nullptr) == 0) ++saved;
        }
        const std::string report = kSeparator + kCRLF + "导入结果如下：" + kCRLF + kSeparator + kCRLF + kSeparator +
                                   kCRLF +
                                   Format("共保存【%d】条信息，其中【%d】条成功，【%d】条失败。", {count, saved, count - saved}) +
                                   kCRLF + kSeparator + kCRLF;
        FLastError->Clear();
        SetMessageFileError(*FLastError, report);
        return 0;
    } catch (const std::exception& e) {
        LogError("[TARU_YHBA_DYBAItemManager.SaveImportObjects]" + std::string(e.what()));
        return -1;
    }
}

}  // namespace kv
