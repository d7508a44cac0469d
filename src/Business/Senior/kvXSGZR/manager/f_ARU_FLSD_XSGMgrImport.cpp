// The XSGZR income manager's import: the month's rows read from a workbook
// filled in on the module's import template, each row checked as an entry
// would be, the good ones stored in one save, the others reported in the
// import log and the error list. The cell texts become stored values here.
#include <filesystem>

#include "f_ARU_FLSD_XSGMgrImpl.h"
#include "f_ARU_XSGZR_DeclareIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_TaxItemCommon.h"
#include "f_TextServiceIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

const std::string kRule(51, '=');
constexpr const char* kZZLXCaption = "证件类型";
constexpr const char* kZZHMCaption = "证件号码";
constexpr const char* kReadFailed = "读取文件出错。";

std::string WithoutStars(const std::string& text) { return StringReplace(Trim(text), "*", ""); }

std::string LowerExtension(const std::string& fileName) {
    std::string ext = std::filesystem::path(fileName).extension().string();
    for (char& c : ext) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return ext;
}

// The header fingerprint: the first row's texts joined, in the 8-bit code
// page, hashed by h = h * 131 + b over their bytes.
uint32_t HeaderFingerprint(IExcelCells& sheet) {
    std::string joined;
    for (int c = 0; c < sheet.GetColCount(); ++c) joined += sheet.GetCellText(c, 0);
    uint32_t h = 0;
    for (unsigned char b : Utf8ToGbk(joined)) h = h * 131u + b;
    return h;
}

// The first sheet's fingerprint; false with the Excel service's reason.
bool FingerprintOf(const std::string& fileName, uint32_t& fingerprint, std::string& message) {
    IPtr<IExcelService> excel = GetGlobalExcelService();
    excel->Close();
    IPtr<IExcelCells> sheet = excel->Open(fileName) ? excel->GetWorkbook()->GetSheet(0) : nullptr;
    if (!sheet) {
        message = excel->GetLastErrorText();
        if (message.empty()) message = kReadFailed;
        return false;
    }
    fingerprint = HeaderFingerprint(*sheet);
    return true;
}

// A month cell: a year, 年, two digits and 月, or the six digits themselves.
std::string ImportedMonth(const std::string& text) {
    const std::string month = ParseMonthText(text);
    if (!IsPeriod(month)) throw EConvertError(Format("[%s]不是正确的月份数据格式。", {text}));
    return month;
}

std::string WithoutFirstPercent(std::string text) {
    if (const size_t at = text.find('%'); at != std::string::npos) text.erase(at, 1);
    return text;
}

bool IsNumberColumn(IColumnInfo& column) { return column.GetColumnType() == 2 || column.GetColumnType() == 3; }

}  // namespace

// ---- the cell texts -------------------------------------------------------------------

void TARU_FLSD_XSGMgr::SetPropByCaption(IARU_FLSD_XSGItem& item, const std::string& caption,
                                        const std::string& text) {
    SetPropByColumn(item, FColumns->IndexOfCaption(caption), text);
}

void TARU_FLSD_XSGMgr::SetPropByColumn(IARU_FLSD_XSGItem& item, int column, const std::string& text) {
    IPtr<IColumnInfo> info = column >= 0 && column < FColumns->Count() ? FColumns->GetItem(column) : nullptr;
    if (!info || !item.HasProp(info->GetPropName())) return;
    if (!DoConvertImportValue(item, *info, text)) item.SetPropAsTextByName(info->GetPropName(), text);
}

bool TARU_FLSD_XSGMgr::DoConvertImportValue(IARU_FLSD_XSGItem& item, IColumnInfo& column, const std::string& text) {
    const std::string prop = column.GetPropName();
    std::string value;
    if (prop == "ZZLX") {
        IPtr<IZZLXCodeDict> dict = GetCodeDictService()->GetZZLXCodeDict();
        value = ParseZZLXText(text, dict ? dict->GetDM99() : std::string());
    } else if (prop == "SDYF") {
        value = ImportedMonth(text);
    } else if (prop == "SDXM") {
        value = ParseSDXMText(text);
    } else if (prop == "SL") {
        value = WithoutFirstPercent(text);
    } else if (prop == "GJ") {
        value = ParseGJText(text);
    } else if (column.GetColumnType() == 11) {
        value = ParseYesNoText(StringReplace(text, "|", "||"));
    } else if (column.GetColumnType() == 10) {
        value = WithoutFirstPercent(text);
    } else if (column.GetColumnType() == 6 && text.size() == 8) {
        value = text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2);
    } else {
        return false;
    }
    item.SetPropAsTextByName(prop, value);
    return true;
}

// ---- the import -----------------------------------------------------------------------

int TARU_FLSD_XSGMgr::ImportObjects(const std::string& fileName, int& goodRows, IProgressView* progress,
                                    const std::string& params, IPtr<IErrorList>& errors, int& badRows) {
    KV_TRACE("TARU_FLSD_XSGMgr.ImportObjects");
    try {
        FError->Clear();
        goodRows = badRows = 0;
        if (!EnsureInit()) return -1;
        if (!errors) errors = NewErrorList();
        IPtr<IARU_XSGZR_DeclareManager> declaration = GetXSGZRDeclareManager();
        declaration->GetDeclareInfo();
        if (declaration->IsDeclared()) {
            FError->SetError(2002003, Format("发放月份[%s]的数据已经正常申报，不能再重新生成数据！", {Getsdyf()}));
            return -1;
        }
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        IPtr<IARU_FLSD_XSGItems> records = NewTaxItems();
        if (DoImportObjects(*records, fileName, *view, true, *errors, badRows, goodRows) != 0) return -1;
        if (IPtr<ITextService> texts = GetGlobalTextService()) texts->Reset();
        std::string saveParams = params;
        GetBaseFuncs()->SetParamValue(saveParams, kTagSaveType, "INSERT");
        if (goodRows == 0) return 0;
        return SaveObjects(records.get(), saveParams, view.get()) == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_XSGMgr.ImportObjects", e);
    }
}

bool TARU_FLSD_XSGMgr::CheckTemplate(const std::string& fileName, std::string& message) {
    const std::string templateFile = GetGlobalSubAppInfo()->GetPath() + "Help/zy/" + GetTempletMC() + ".xlsx";
    if (std::error_code ec; !std::filesystem::is_regular_file(templateFile, ec)) {
        message = Format("系统模板文件[%s]不存在，导入失败", {GetTempletMC()});
        return false;
    }
    uint32_t expected = 0, found = 0;
    if (!FingerprintOf(templateFile, expected, message) || !FingerprintOf(fileName, found, message)) return false;
    if (expected != found) {
        message = "您选择的文件非系统模板，请下载系统导入模板进行收入信息填写。";
        return false;
    }
    return true;
}

int TARU_FLSD_XSGMgr::DoImportObjects(IARU_FLSD_XSGItems& records, const std::string& fileName, IProgressView& view,
                                      bool clearFirst, IErrorList& errors, int& badRows, int& goodRows) {
    KV_TRACE("TARU_FLSD_XSGMgr.DoImportObjects");
    try {
        FError->Clear();
        if (std::error_code ec; !std::filesystem::is_regular_file(fileName, ec)) {
            FError->SetError(1, Format("您选择的导入文件[%s]不存在！", {fileName}));
            return -1;
        }
        const std::string ext = LowerExtension(fileName);
        if (ext != ".xls" && ext != ".xlsx" && ext != ".et") {
            FError->SetError(1, "不支持该类型文件的导入。");
            return -1;
        }
        if (std::string message; !CheckTemplate(fileName, message)) {
            FError->SetError(1, message);
            return -1;
        }
        if (clearFirst) records.Clear();
        view.Start("正在导入文件，请稍等", 100, "进度");
        IPtr<IExcelService> excel = GetGlobalExcelService();
        excel->Close();
        IPtr<IExcelCells> sheet = excel->Open(fileName) ? excel->GetWorkbook()->GetSheet(0) : nullptr;
        if (!sheet) {
            const std::string why = excel->GetLastErrorText();
            FError->SetError(2002018, why.empty() ? kReadFailed : why);
            return -1;
        }

        // The header: each sheet column's caption and its column of the list.
        const int colCount = sheet->GetColCount(), rowCount = sheet->GetRowCount();
        std::vector<int> listColumn(size_t(std::max(colCount, 0)), -1);
        int zzlxCol = -1, zzhmCol = -1;
        for (int c = 0; c < colCount; ++c) {
            const std::string caption = WithoutStars(sheet->GetCellText(c, 0));
            if (caption == kZZLXCaption && zzlxCol < 0) zzlxCol = c;
            else if (caption == kZZHMCaption && zzhmCol < 0) zzhmCol = c;
            else listColumn[size_t(c)] = FColumns->IndexOfCaption(caption);
        }
        if (zzlxCol < 0 || zzhmCol < 0) {
            FError->SetError(2002021, Format("[%s]为必导入列，请重新选择。", {zzlxCol < 0 ? kZZLXCaption : kZZHMCaption}));
            return -1;
        }

        const std::string head = kRule + "\r\n" + kCaption + " 导入信息\r\n" + kRule + "\r\n";
        std::string entries;
        view.SetMax(rowCount);
        IPtr<IZZLXCodeDict> zzlx = GetCodeDictService()->GetZZLXCodeDict();
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        int empty = 0;
        for (int r = 1; r < rowCount; ++r) {
            view.SetPosition(r);
            view.SetText(Format("正在读取文件[%d/%d]", {r, rowCount - 1}));
            view.ProcessMessages();
            const std::string type = Trim(sheet->GetCellText(zzlxCol, r));
            const std::string number = Trim(sheet->GetCellText(zzhmCol, r));
            std::string rowText = Format("行:%d,证件类型:%s,证件号码:%s ", {r + 1, type, number});
            auto reject = [&](const std::string& message) {
                const std::string entry = Format("%s\r\n%s\r\n\r\n", {rowText, message});
                entries += "\r\n" + entry;
                IPtr<IErrorInfo> error = NewModuleErrorInfo();
                error->SetError(r, entry);
                errors.Add(error.get());
            };
            if (sheet->IsEmptyRow(r)) {
                ++empty;
                continue;
            }
            IPtr<IARU_FLSD_XSGItem> item;
            if (NewTaxItem(item) != 0 || !item) {
                reject(FError->GetErrorMsg());
                FError->Clear();
                break;
            }
            item->SetTagValue(kTagEditState, "3");
            item->SetTagValue(kTagSaveType, "INSERT");
            const std::string code = zzlx ? zzlx->GetCodeByName(type).Text() : std::string();
            if (DoUpdateNsrInfo(code + "_" + number, *item, false) != 0) {
                reject(FError->GetErrorMsg());
                FError->Clear();
                continue;
            }
            int c = 0;
            try {
                for (; c < colCount; ++c) {
                    if (listColumn[size_t(c)] < 0) continue;
                    const std::string cell = Trim(sheet->GetCellText(c, r));
                    if (cell.empty()) continue;
                    IPtr<IColumnInfo> column = FColumns->GetItem(listColumn[size_t(c)]);
                    if (!IsNumberColumn(*column)) {
                        SetPropByColumn(*item, listColumn[size_t(c)], cell);
                        continue;
                    }
                    const int decimals = column->GetPropName() == "MGJSJG" ? 6 : 2;
                    item->SetPropAsTextByName(column->GetPropName(),
                                              funcs->FormatAmount(StrToFloatDef(cell, 0), decimals));
                }
            } catch (const std::exception& e) {
                rowText = Format("行:%d 列:%d 列名:[%s]", {r + 1, c + 1, WithoutStars(sheet->GetCellText(c, 0))});
                reject(e.what());
                continue;
            }
            rowText = Format("行:%d ", {r + 1}) + Format("姓名：%s  证件类型：%s  证件号码：%s",
                                                         {item->GetXM(), ZZLXName(item->GetZZLX()), item->GetZZHM()});
            if (records.GetKeyIndexed() && records.IndexOf(item->GetWYID()) >= 0) {
                reject("该纳税人信息已经存在不能重复导入！");
                continue;
            }
            if (item->CalcTax_HS() != 0) {
                reject(item->GetLastError()->GetErrorMsg());
                FError->Clear();
                continue;
            }
            if (std::string caption; VerifyObject(item.get(), caption) != 0) {
                reject(FError->GetErrorMsg());
                FError->Clear();
                continue;
            }
            records.AddTaxItem(item.get());
        }

        goodRows = records.GetCount();
        const int total = std::max(rowCount - empty - 1, 0);
        badRows = total - goodRows;
        const std::string summary = kRule + "\r\n" +
                                    Format("共读取[%d]条信息，其中[%d]条信息正确，%s可以导入。",
                                           {total, goodRows, goodRows == 0 ? "不" : ""}) +
                                    "\r\n" + kRule + "\r\n";
        SetMessageFileError(*FError, head + "\r\n" + summary + "\r\n" + entries);
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_XSGMgr.DoImportObjects", e);
    }
}

}  // namespace kv
