#include "f_ReliefWorkbook.h"

#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SysConfigIntf.h"
#include "f_SysUtils.h"
#include "f_VarConstIntf.h"

namespace kv::relief {
namespace {

std::string Empty(const char* field) { return Format("【%s】项为空，无法导入，请检查。", {field}); }
std::string Invalid(const char* field, const std::string& text) {
    return Format("【%s】项数据不合法，无法导入，请检查。[%s]", {field, text});
}

std::vector<std::string> SplitLines(const std::string& list) {
    std::vector<std::string> lines;
    for (std::string& l : SplitString(list, '\n'))
        if (!(l = TrimRight(l)).empty()) lines.push_back(l);
    return lines;
}

bool IsImportSheet(IExcelCells& cells, const TImportSheet& sheet) {
    for (int c = 0; c < kSheetColumns; ++c) {
        const std::string text = cells.GetCellText(c, 0);
        if (sheet.HeadersContained ? text.find(sheet.Headers[c]) == std::string::npos : Trim(text) != sheet.Headers[c])
            return false;
    }
    return true;
}

}  // namespace

IPtr<IExcelCells> OpenImportSheet(const std::string& fileName, const TImportSheet& sheet, IErrorInfo& error) {
    if (std::error_code ec; !std::filesystem::is_regular_file(std::filesystem::u8path(fileName), ec)) {
        error.SetError(1, Format("您选择的导入文件[%s]不存在！", {fileName}));
        return nullptr;
    }
    IPtr<IExcelService> excel = GetGlobalExcelService();
    excel->Close();
    if (!excel->Open(fileName)) {
        const std::string why = excel->GetLastErrorText();
        error.SetError(1, why.empty() ? Format("读取文件[%s]出错！", {fileName}) : why);
        return nullptr;
    }
    IPtr<IExcelCells> cells = excel->GetWorkbook()->GetSheet(0);
    if (!cells || !IsImportSheet(*cells, sheet)) {
        excel->Close();
        error.SetError(1, "您选择的文件非系统模板，请下载系统导入模板进行减免事项填写。");
        return nullptr;
    }
    return cells;
}

std::string MethodText(int32_t jmfs) { return jmfs == 0 ? "减免税额" : "免税收入"; }

void AddEntry(std::string& entries, const std::string& label, const std::string& text) {
    entries += "\r\n" + label + text + "\r\n";
}

std::string QuotaEntry(const std::string& message, const std::string& rows) {
    const size_t from = message.find("上限[");
    if (from == std::string::npos) return message + Format("[行:%s]", {rows});
    size_t last = message.size() - 1;
    while (last > from && (static_cast<unsigned char>(message[last]) & 0xC0) == 0x80) --last;
    return Format("的[残疾、孤老人员和烈属所得减征个人所得税]减免税额合计不能超过减免额度%s元，请修改。[行:%s]",
                  {message.substr(from, last - from), rows});
}

std::string TImportRow::Check(IExcelCells& cells, int row) {
    std::string t[kSheetColumns];
    for (int c = 0; c < kSheetColumns; ++c) t[c] = Trim(cells.GetCellText(c, row));
    std::string finding;
    if (!(finding = CheckPerson(t[0], t[1], t[2])).empty()) return finding;
    if (!(finding = CheckItem(t[3])).empty()) return finding;
    if (!(finding = CheckMethod(t[4])).empty()) return finding;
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

std::string TImportRow::CheckItem(const std::string& text) {
    if (text.empty()) return Empty("所得项目");
    const bool alias = sheet_.ItemAlias && text == sheet_.ItemAlias;
    Item = GetSDXMCodeDict()->GetCodeByName(alias ? std::string(sheet_.ItemAliasOf) : text).Text();
    if (Item.empty()) return Invalid("所得项目", text);
    if (sheet_.SystemMadeItems && Item.rfind(sheet_.SystemMadeItems, 0) == 0) return sheet_.SystemMadeText;
    return {};
}

std::string TImportRow::CheckMethod(const std::string& text) {
    if (text.empty()) return Empty("减免方式");
    if (text == MethodText(0)) {
        Method = 0;
        return {};
    }
    if (text != MethodText(1)) return Invalid("减免方式", text);
    if (!GetGlobalSysConfig()->GetMSEnabled()) return "无法导入，当前税款所属期无需填写免税附表。";
    Method = 1;
    return {};
}

// The matter and the nature by name or by code.
std::string TImportRow::CheckReduction(const std::string& matter, const std::string& nature) {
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

std::string TImportRow::CheckAmount(const std::string& text) {
    if (text.empty()) return Empty(sheet_.AmountField);
    if (!Currency::TryParse(text, Amount)) return sheet_.NotNumber;
    Amount = Amount.Round(2);
    if (Amount < Currency()) return sheet_.Negative;
    return {};
}

std::string RowTag(int sheetRow) {
    std::string tag;
    GetBaseFuncs()->SetParamValue(tag, "RowId", IntToStr(sheetRow));
    return tag;
}

std::string RowOfTag(const std::string& tag) { return GetBaseFuncs()->GetParamValue(tag, "RowId"); }

std::string JoinRows(const std::vector<std::string>& rows) { return JoinStrings(rows, ","); }

std::string TRepeatedLines::Key(const std::string& nsrid, const std::string& sdxm, int32_t jmfs,
                                const std::string& jmsx, const std::string& jmxz) {
    return JoinStrings({nsrid, sdxm, IntToStr(jmfs), jmsx, jmxz}, ",");
}

bool TRepeatedLines::Repeats(const std::string& key, const std::string& row, std::string& entries) {
    auto [it, added] = firstRow_.emplace(key, row);
    if (added) return false;
    AddEntry(entries, Format("行:%s ", {row}), Format("在行%s和行%s中填写了相同的减免事项，请合并后导入。", {it->second, row}));
    return true;
}

void ReadImportRows(IExcelCells& cells, const TImportSheet& sheet, IProgressView& progress, bool percent,
                    std::string& entries, int& read,
                    const std::function<void(const TImportRow& row, int sheetRow)>& addLine) {
    // The rows end at the sheet's last row.
    const int rows = cells.GetRowCount();
    for (int r = 1; r < rows; ++r) {
        progress.SetPosition(percent ? r * 100 / rows : r);
        progress.ProcessMessages();
        if (cells.IsEmptyRow(r)) continue;
        ++read;
        const std::string label = Format("行:%d ", {r + 1});
        try {
            TImportRow row(sheet);
            if (const std::string finding = row.Check(cells, r); !finding.empty()) {
                AddEntry(entries, label, finding);
                continue;
            }
            addLine(row, r + 1);
        } catch (const std::exception& e) {
            AddEntry(entries, label, e.what());
        }
    }
}

int WriteCodeRows(IExcelCells& sheet, const std::vector<std::pair<std::string, std::string>>& items, int32_t jmfs,
                  int firstRow, const std::string& sdyf, const char* traceTag,
                  const std::function<void(const std::string& code, const std::string& name)>& noReliefs) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const std::string from = IsoDate(funcs->PeriodFirstDay(sdyf)), to = IsoDate(funcs->PeriodLastDay(sdyf));
    IPtr<IJMXXYHCodeDict> dict = GetJMXXYHCodeDict();
    const std::string method = MethodText(jmfs);
    int row = firstRow;
    for (const auto& [code, name] : items) {
        const std::vector<std::string> matters = SplitLines(dict->GetJMSXDMListInPeriod(jmfs, code, from, to));
        const std::vector<std::string> matterNames = SplitLines(dict->GetJMSXMCListInPeriod(jmfs, code, from, to));
        if (matters.empty()) {
            if (noReliefs) noReliefs(code, name);
            else LogDebug(Format("[%s]未查询到[%s][%s]减免事项信息。", {traceTag, code, name}));
            continue;
        }
        for (size_t i = 0; i < matters.size(); ++i) {
            const std::vector<std::string> natures =
                SplitLines(dict->GetJMXZDMListInPeriod(jmfs, code, matters[i], from, to));
            const std::vector<std::string> natureNames =
                SplitLines(dict->GetJMXZMCListInPeriod(jmfs, code, matters[i], from, to));
            for (size_t k = 0; k < natures.size(); ++k) {
                sheet.SetCellText(0, row, method);
                sheet.SetCellText(1, row, name);
                sheet.SetCellText(2, row, matters[i]);
                sheet.SetCellText(3, row, i < matterNames.size() ? matterNames[i] : std::string());
                sheet.SetCellText(4, row, natures[k]);
                sheet.SetCellText(5, row, k < natureNames.size() ? natureNames[k] : std::string());
                sheet.InsertRows(++row, 1);
            }
        }
    }
    return row;
}

}  // namespace kv::relief
