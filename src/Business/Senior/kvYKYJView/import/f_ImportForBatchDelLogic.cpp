#include "f_ImportForBatchDelLogic.h"

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_ExcelServiceIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

// The recognised columns; the first six must be there.
enum TColumn { cXM, cZZLX, cZZHM, cSDYF, cSBBLX, cSDXM, cDZDAH, cColumns };
const char* const kHeaders[cColumns] = {"姓名", "证件类型", "证件号码", "税款所属月份", "申报表类型", "所得项目", "自然人档案号"};
// How the missing-columns message names them.
const char* const kMissingNames[cDZDAH] = {"姓名", "证件类型", "证件号码", "所得月份", "申报表类型", "所得项目"};

std::string HeaderText(std::string text) {
    std::erase(text, '*');
    return Trim(text);
}

std::string DictCode(IBaseCodeDict* dict, const std::string& name) {
    TDictText code = dict->GetCodeByName(name);
    return code ? code.Text() : std::string();
}

std::string Joined(const std::vector<std::string>& lines, const std::string& sep) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : sep) + line;
    return text;
}

}  // namespace

TImportForBatchDelLogic::TImportForBatchDelLogic(const std::string& sdyf, IARU_YKYJ_TaxItemManager* manager)
    : sdyf_(sdyf), sdxm_(manager->GetSDXM()), manager_(manager) {
    IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
    imported_ = staff->NewNsrItems();
}

std::string TImportForBatchDelLogic::TitleText() const {
    const std::string month = sdyf_.size() >= 6 ? sdyf_.substr(0, 4) + "年" + sdyf_.substr(4, 2) + "月" : sdyf_;
    return month + "  " + manager_->GetCaption();
}

std::string TImportForBatchDelLogic::MonthOf(const std::string& text) {
    static const std::regex month(R"((\d{4})\D{0,3}?(\d{1,2})(\D.*)?)");
    std::smatch m;
    const std::string trimmed = Trim(text);
    if (!std::regex_match(trimmed, m, month)) return {};
    const int mm = std::stoi(m[2].str());
    if (mm < 1 || mm > 12) return {};
    return m[1].str() + (mm < 10 ? "0" : "") + std::to_string(mm);
}

IPtr<INsrItem> TImportForBatchDelLogic::PersonOf(const std::string& dzdah, const std::string& zzlx,
                                                 const std::string& zzhm, std::string& reason) const {
    if (!dzdah.empty()) {
        IPtr<INsrItem> person = register_->GetNsrItemByDZDAH(dzdah);
        if (!person) reason = "通过自然人档案号找不到该自然人。";
        return person;
    }
    const std::string code = DictCode(GetCodeDictService()->GetZZLXCodeDict().get(), zzlx);
    if (code.empty()) {
        reason = "证件类型不正确。";
        return nullptr;
    }
    const int at = register_->IndexOfZZLXZZHM(code, zzhm);
    if (at < 0) reason = "通过证件类型和证件号码找不到该自然人。";
    return at < 0 ? nullptr : register_->GetNsrItem(at);
}

bool TImportForBatchDelLogic::ReadExcelFile(const std::string& fileName) {
    TLogScope trace("Tfrm_ImportForBatchDel.DoReadExcelFile");
    IPtr<IUIService> ui = GetUIService();
    try {
        imported_->Clear();
        errors_.clear();
        IPtr<IExcelService> excel = GetExcelService();
        if (!excel->Open(fileName)) {
            ui->ShowInfo("文件读取失败!");
            return false;
        }
        IPtr<IExcelCells> sheet = excel->GetWorkbook()->GetCells();
        int at[cColumns];
        std::fill(std::begin(at), std::end(at), -1);
        for (int col = 0; col < sheet->GetColCount(); ++col)
            for (int c = 0; c < cColumns; ++c)
                if (at[c] < 0 && HeaderText(sheet->GetCellText(col, 0)) == kHeaders[c]) at[c] = col;
        std::vector<std::string> missing;
        for (int c = 0; c < cDZDAH; ++c)
            if (at[c] < 0) missing.push_back(kMissingNames[c]);
        if (!missing.empty()) {
            ui->ShowInfo("模板中没有匹配到" + Joined(missing, "，") + "列，请下载标准模板后重新导入。");
            return false;
        }
        if (!register_) register_ = GetTaxNsrManager()->GetNsrItems();
        IPtr<ISDXMCodeDict> items = GetSDXMCodeDict();
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        for (int row = 1; row < sheet->GetRowCount(); ++row) {
            std::string v[cColumns];
            bool empty = true;
            for (int c = 0; c < cColumns; ++c) {
                v[c] = at[c] < 0 ? std::string() : Trim(sheet->GetCellText(at[c], row));
                empty = empty && v[c].empty();
            }
            if (empty) continue;
            const int n = row + 1;
            if (std::any_of(v, v + cDZDAH, [](const std::string& s) { return s.empty(); })) {
                errors_.push_back(Format("%2d行 错误原因：%s", {n, "必填信息不完整。"}));
                continue;
            }
            if (v[cSBBLX] != kReturnKind) continue;
            if (!manager_->SupportsSDXM(DictCode(items.get(), v[cSDXM]))) continue;
            if (v[cSDYF] != sdyf_) {
                TDateTime date;
                const std::string month =
                    funcs->StrToDate(v[cSDYF], date) ? FormatDateTime("yyyymm", date) : MonthOf(v[cSDYF]);
                if (month != sdyf_) continue;
            }
            std::string reason;
            if (IPtr<INsrItem> person = PersonOf(v[cDZDAH], v[cZZLX], v[cZZHM], reason))
                imported_->AddNsr(person.get());
            else
                errors_.push_back(Format("%2d行 错误原因：%s", {n, reason}));
        }
        if (imported_->GetCount() > 0 && !errors_.empty() &&
            ui->ShowResultText("以下数据格式有误：\r\n" + Joined(errors_, "\r\n") + "\r\n" + "是否继续导入。",
                               "继续导入;关闭", "结果") != 1)
            imported_->Clear();
        ui->ShowInfo(imported_->GetCount() == 0
                         ? "您导入的数据中，未找到符合当前税款所属期当前申报表或当前所得项目的有效数据，请核对后重新导入。"
                         : "已根据当前税款所属期、当前申报表和所得项目为您筛选出需要导入的数据。");
        return true;
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ImportForBatchDel.DoReadExcelFile", e);
        return false;
    }
}

bool TImportForBatchDelLogic::DeleteTicked(const std::vector<INsrItem*>& ticked) {
    IPtr<IUIService> ui = GetUIService();
    try {
        if (ticked.empty()) {
            ui->ShowInfo("请先勾选要批量删除的数据。");
            return false;
        }
        if (!ui->AskYesNo("确认对您所选择的数据进行删除吗？")) return false;
        std::set<std::string> wanted;
        for (INsrItem* person : ticked) wanted.insert(person->GetNSRID());
        IPtr<IARU_YKYJ_TaxItems> loaded = manager_->GetTaxItems(), rows = manager_->NewTaxItems();
        std::set<std::string> found;
        for (int i = 0; i < loaded->GetCount(); ++i) {
            IPtr<IARU_YKYJ_TaxItem> row = loaded->GetTaxItem(i);
            if (row && wanted.count(row->GetNSRID())) {
                rows->AddTaxItem(row.get());
                found.insert(row->GetNSRID());
            }
        }
        std::vector<INsrItem*> withoutRows;
        for (INsrItem* person : ticked)
            if (!found.count(person->GetNSRID())) withoutRows.push_back(person);
        if (rows->GetCount() == 0) {
            ui->ShowInfo("没有找到申报记录，无法进行批量删除，若确实进行过申报的可前往办税服务厅进行更正。");
            return false;
        }
        std::string params = "SAVETYPE=DELETE;";
        const int total = rows->GetCount();
        if (manager_->SaveObjects(rows.get(), params, ui->GetProgressView().get()) != 0) {
            ShowErrorInfo("批量删除结果", manager_->GetLastError().get(), "关闭");
            GetGlobalVars()->WriteDKDJLog(
                Format("[Tfrm_ImportForBatchDel.DeleteTaxItems]本次待删除总数：%d，删除操作失败。", {total}));
            return false;
        }
        int deletedRows = 0;
        std::set<std::string> deletedPersons;
        for (int i = 0; i < rows->GetCount(); ++i) {
            IPtr<IARU_YKYJ_TaxItem> row = rows->GetTaxItem(i);
            if (row->GetTagValue("SAVERESULT") != "1") continue;
            loaded->Remove(row.get());
            if (const int at = imported_->IndexOfNSRID(row->GetNSRID()); at >= 0) imported_->Delete(at);
            deletedPersons.insert(row->GetNSRID());
            ++deletedRows;
        }
        deleted_ = deleted_ || deletedRows > 0;
        GetGlobalVars()->WriteDKDJLog(Format("[Tfrm_ImportForBatchDel.DeleteTaxItems]本次待删除总数：%d，删除成功：%d。",
                                             {total, deletedRows}));
        Report(int(ticked.size()), int(deletedPersons.size()), withoutRows);
        return deletedRows > 0;
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ImportForBatchDel.btnDeleteClick", e);
        return false;
    }
}

std::string TImportForBatchDelLogic::ReportText(int ticked, int deletedPersons, const std::string& caption,
                                                const std::vector<INsrItem*>& withoutRows) {
    if (withoutRows.empty())
        return Format("您总共选择了%d条数据，已经将%d条人员的【%s】数据删除。", {ticked, deletedPersons, caption});
    std::string text = Format("您总共选择了%d条数据，已经将%d条人员的【%s】数据删除，以下人员的数据不存在，请核实。",
                              {ticked, deletedPersons, caption});
    IPtr<IZZLXCodeDict> types = GetCodeDictService()->GetZZLXCodeDict();
    for (INsrItem* person : withoutRows)
        text += "\r\n" + Format("%s（%s %s）", {person->GetXM(), types->GetNameByCode(person->GetZZLX()).Text(),
                                              person->GetZZHM()});
    return text;
}

void TImportForBatchDelLogic::Report(int ticked, int deletedPersons, const std::vector<INsrItem*>& withoutRows) const {
    try {
        const std::string text = ReportText(ticked, deletedPersons, manager_->GetCaption(), withoutRows);
        if (withoutRows.empty())
            GetUIService()->ShowInfo(text);
        else
            GetUIService()->ShowResultText(text, "导出结果;确定", "结果");
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ImportForBatchDel.ShowSuccMessage", e);
    }
}

std::string TImportForBatchDelLogic::TemplateSource() {
    return GetGlobalSubAppInfo()->GetHelpPath() + "zy/" + kTemplate;
}

void TImportForBatchDelLogic::DownloadTemplate() {
    IPtr<IUIService> ui = GetUIService();
    try {
        const std::string source = TemplateSource();
        if (!std::filesystem::is_regular_file(source)) {
            ui->ShowInfo("模板文件不存在！");
            return;
        }
        std::string target = kTemplate;
        if (!ui->SaveFileDialog(target, "保存", "xlsx", "所有文件(*.xlsx)|*.xlsx")) return;
        if (LowerCase(std::filesystem::path(target).extension().string()) != ".xlsx") target += ".xlsx";
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        if (!funcs->CheckSaveFile(target)) {
            ui->ShowInfo("重命名已存在文件出错。");
            return;
        }
        if (funcs->IsFileInUse(target)) {
            ui->ShowInfo("\"" + target + "\"文件正在被使用，请先关闭该文件，再进行本操作。");
            return;
        }
        std::error_code failed;
        std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, failed);
        ui->ShowInfo(failed ? "模板下载失败：文件保存到目标路径失败。" : "模板下载成功");
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ImportForBatchDel.DoDownLoadTemplate", e);
    }
}

}  // namespace kv
