// The export of the persons' deductions in three styles: the standard
// style, one import workbook per person in a folder; the list style, one
// workbook of a row per item, read one query per kind whatever the number
// of persons; the tax hall's style, the standard workbooks in one zip.
#include <algorithm>
#include <filesystem>
#include <set>
#include <tuple>

#include "DeductionExchange.h"
#include "PersonManager.h"
#include "StandardWorkbook.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kvhost::deduction {

namespace {

constexpr int kStandardStyle = 1, kListStyle = 2, kHallStyle = 3;
constexpr const char* kListTemplate = "Misc/Template/专项附加扣除信息列表导出模板.xlsx";

// What the detail column shows of a kind's row.
std::string DetailColumn(TKind kind) {
    switch (kind) {
        case TKind::ZNJY:
        case TKind::YYZH: return "R.ZNXM";
        case TKind::ZFZJ: return "R.FWXXDZ";
        case TKind::ZFDK: return "R.XXDZ";
        case TKind::SYLR: return "CASE WHEN R.MXLX = 0 THEN '被赡养人：' ELSE '共同赡养人：' END || R.XM";
        case TKind::JXJY:
            return "CASE WHEN R.MXLX = 0 THEN '学历(学位)继续教育' ELSE '职业资格继续教育：' || IFNULL(R.ZSBH, '') END";
        case TKind::DBYL: return "''";
    }
    return "''";
}

struct TListRow {
    std::string GH, NSRID;
    int Kind = 0, Order = 0;
    std::string Cells[11];
};

// "x.xls" is written as "x.xlsx": the workbook is always of that format.
std::string XlsxName(const std::string& name) {
    const std::string ext = LowerCase(std::filesystem::path(name).extension().string());
    return ext == ".xls" ? name + "x" : ext.empty() ? name + ".xlsx" : name;
}

std::string ZipName(const std::string& name) {
    return LowerCase(std::filesystem::path(name).extension().string()) == ".zip" ? name : name + ".zip";
}

// The staff register's head of the chosen persons, in one query.
bool StandardHeads(TDeductionStore& store, const std::string& year, const std::vector<std::string>& nsrids,
                   std::map<std::string, TStandardHead>& heads, std::string& error) {
    IPtr<IDBQuery> query = store.DB().NewQuery();
    if (!query->OpenSQL(FormatSQL("SELECT NSRID, GH, XM, ZZLX, ZZHM FROM ARU_NSRJCXXZB WHERE KJYWRID = %d",
                                  {store.Agent()}))) {
        error = "查询人员信息出错：" + query->GetLastError();
        return false;
    }
    const std::set<std::string> chosen(nsrids.begin(), nsrids.end());
    for (IPtr<IDBFields> f = query->GetFields(); !query->Eof(); query->Next())
        if (chosen.count(f->GetField(0)->GetAsString()))
            heads[f->GetField(0)->GetAsString()] = {year, f->GetField(1)->GetAsString(), f->GetField(2)->GetAsString(),
                                                    f->GetField(3)->GetAsString(), f->GetField(4)->GetAsString()};
    return true;
}

}  // namespace

int TPersonManager::ExportItems(IExportInfo* info, IProgressView* progress, int) {
    return Guarded("TPersonManager.ExportItems", [&] {
        IPtr<IItems> items = info ? info->GetItems() : nullptr;
        if (!items || items->GetCount() == 0) return Fail("请选择需要导出的数据。");
        const int style = info->GetFileType();
        if (style != kStandardStyle && style != kListStyle && style != kHallStyle) return Fail("请选择导出样式。");
        if (Trim(info->GetFileName()).empty()) return Fail(style == kStandardStyle ? "请选择导出目录。" : "请选择导出文件。");
        std::vector<IPtr<IARU_ZXFJKC_ZRRXXItem>> persons;
        std::string year;
        for (int i = 0; i < items->GetCount(); ++i)
            if (IPtr<IARU_ZXFJKC_ZRRXXItem> person = Supports<IARU_ZXFJKC_ZRRXXItem>(items->GetItem(i));
                person && person->GetNsrItem()) {
                persons.push_back(person);
                if (year.empty()) year = person->GetKCND();
            }
        if (persons.empty() || year.empty()) return Fail("请选择需要导出的数据。");
        if (style == kListStyle) return ExportList(persons, year, XlsxName(Trim(info->GetFileName())), progress);
        return ExportStandard(persons, year, Trim(info->GetFileName()), style == kHallStyle, progress);
    });
}

int TPersonManager::ExportStandard(const std::vector<IPtr<IARU_ZXFJKC_ZRRXXItem>>& persons, const std::string& year,
                                   const std::string& target, bool zipped, IProgressView* progress) {
    namespace fs = std::filesystem;
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    if (!funcs) return Fail("创建基础功能接口失败！");
    const std::string zip = zipped ? ZipName(target) : std::string();
    std::error_code ec;
    if (zipped && fs::exists(zip, ec) && funcs->IsFileInUse(zip))
        return Fail("\"" + zip + "\"文件正在被使用，请先关闭该文件，再进行本操作。");
    // The zip's workbooks are made in a folder of their own, removed after.
    const fs::path folder = zipped ? fs::temp_directory_path() / ("kv_zxfjkc_" + funcs->NewUniqueID()) : fs::path(target);
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return Fail("导出目录不能创建：" + folder.string());
    struct TCleanup {
        fs::path Folder;
        ~TCleanup() {
            std::error_code e;
            if (!Folder.empty()) fs::remove_all(Folder, e);
        }
    } cleanup{zipped ? folder : fs::path()};

    TDeductionStore store;
    std::vector<std::string> nsrids;
    for (const auto& p : persons) nsrids.push_back(p->GetNsrId());
    std::map<std::string, TStandardHead> heads;
    std::string error;
    if (!StandardHeads(store, year, nsrids, heads, error)) return Fail(error, 2002007);
    std::vector<IPtr<INsrItem>> staff;
    for (const auto& p : persons) staff.push_back(p->GetNsrItem());
    std::map<std::string, IPtr<TPersonRecord>> records;
    if (LoadItems(year, staff, records) != 0) return -1;
    const std::string templateFile = GetGlobalSubAppInfo()->GetPath() + kImportTemplate;
    IPtr<IExcelService> excel = GetGlobalExcelService();
    std::string written;
    int count = 0;
    for (size_t i = 0; i < persons.size(); ++i) {
        if (progress) progress->SetPosition(int(i * 100 / persons.size()));
        const auto head = heads.find(persons[i]->GetNsrId());
        if (head == heads.end()) continue;  // no longer in the register
        const auto record = records.find(persons[i]->GetNsrId());
        TPersonRecord* person = record == records.end() ? nullptr : record->second.get();
        const std::string file = (folder / StandardWorkbookName(head->second)).string();
        if (!zipped && fs::exists(file, ec) && funcs->IsFileInUse(file))
            return Fail("\"" + file + "\"文件正在被使用，请先关闭该文件，再进行本操作。");
        excel->Close();
        if (!excel->Open(templateFile)) return Fail("导出模板文件不存在：" + excel->GetLastErrorText());
        const bool filled = person && FillStandardWorkbook(*excel->GetSheets(), head->second, *person, error);
        // Saved under a neutral name first: the service logs the name of a
        // file it cannot write, and this one names the person.
        const fs::path neutral = folder / ("~" + funcs->NewUniqueID() + ".xlsx");
        bool saved = filled && excel->SaveAs(neutral.string());
        if (filled && !saved) error = "导出文件保存失败：" + excel->GetLastErrorText();
        excel->Close();
        if (saved) {
            fs::rename(neutral, file, ec);
            if (ec) error = "导出文件保存失败：" + file + "：" + ec.message();
            saved = !ec;
            fs::remove(neutral, ec);
        }
        if (!saved)
            return Fail(PersonLabel(head->second.XM, head->second.ZZHM) + "："+
                        (error.empty() ? "导出专项附加扣除信息出错。" : error));
        written += file + "\n";
        ++count;
    }
    if (count == 0) return Fail("所选人员没有可导出的专项附加扣除信息。");
    if (zipped) {
        // Written beside the target first: a failed zip leaves the old file.
        const std::string partial = zip + ".~" + funcs->NewUniqueID();
        if (!funcs->ZipFiles(written, partial)) {
            fs::remove(partial, ec);
            return Fail("导出文件保存失败：" + zip);
        }
        fs::rename(partial, zip, ec);
        if (ec) {
            fs::remove(partial, ec);
            return Fail("导出文件保存失败：" + zip);
        }
    }
    error_->SetError(0, Format("成功导出%d人的专项附加扣除信息到：", {count}) + (zipped ? zip : target));
    return 0;
}

int TPersonManager::ExportList(const std::vector<IPtr<IARU_ZXFJKC_ZRRXXItem>>& persons, const std::string& year,
                               const std::string& target, IProgressView* progress) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    std::error_code ec;
    if (std::filesystem::exists(target, ec) && funcs && funcs->IsFileInUse(target))
        return Fail("\"" + target + "\"文件正在被使用，请先关闭该文件，再进行本操作。");
    std::set<std::string> chosen;
    for (const auto& p : persons) chosen.insert(p->GetNsrId());

    TDeductionStore store;
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    IPtr<IZZLXCodeDict> types = dicts ? dicts->GetZZLXCodeDict() : nullptr;
    std::vector<TListRow> rows;
    for (size_t k = 0; k < AllKinds().size(); ++k) {
        const TKind kind = AllKinds()[k];
        if (KindCode(kind).empty()) continue;
        const TKindDef& def = KindDef(kind);
        IPtr<IDBQuery> query = store.DB().NewQuery();
        const std::string sql = FormatSQL(
            "SELECT N.GH, N.XM, N.ZZLX, N.ZZHM, R.NSRID, R.XH, R.KCYXQQ, R.KCYXQZ, R.SJLY, IFNULL(Z.SBBZ, 0) AS SBBZ, " +
                DetailColumn(kind) + " AS MX FROM " + def.RowTable +
                " R JOIN ARU_NSRJCXXZB N ON N.KJYWRID = R.KJYWRID AND N.NSRID = R.NSRID LEFT JOIN "
                "ARU_ZXFJKC_ZRRXXB Z ON Z.KJYWRID = R.KJYWRID AND Z.BSND = R.BSND AND Z.NSRID = R.NSRID "
                "WHERE R.KJYWRID = %d AND R.BSND = %q AND IFNULL(R.CZBZ, 0) <> 2",
            {store.Agent(), year});
        if (!query->OpenSQL(sql)) return Fail("查询专项附加扣除信息出错：" + query->GetLastError(), 2002007);
        for (IPtr<IDBFields> f = query->GetFields(); !query->Eof(); query->Next()) {
            const std::string nsrid = f->FieldByName("NSRID")->GetAsString();
            if (!chosen.count(nsrid)) continue;
            TListRow row{f->FieldByName("GH")->GetAsString(), nsrid, int(k), f->FieldByName("XH")->AsInteger(), {}};
            const std::string zzlx = f->FieldByName("ZZLX")->GetAsString();
            const std::string cells[11] = {row.GH,
                                           f->FieldByName("XM")->GetAsString(),
                                           types ? types->GetNameByCode(zzlx).Text() : zzlx,
                                           f->FieldByName("ZZHM")->GetAsString(),
                                           year,
                                           def.Name,
                                           f->FieldByName("MX")->GetAsString(),
                                           ShownDate(f->FieldByName("KCYXQQ")->GetAsString()),
                                           ShownDate(f->FieldByName("KCYXQZ")->GetAsString()),
                                           f->FieldByName("SJLY")->GetAsString() == "0" ? "纳税人" : "扣缴义务人",
                                           SubmissionStateText(f->FieldByName("SBBZ")->AsInteger())};
            std::copy(std::begin(cells), std::end(cells), row.Cells);
            rows.push_back(std::move(row));
        }
    }
    if (rows.empty()) return Fail("所选人员没有可导出的专项附加扣除信息。");
    std::sort(rows.begin(), rows.end(), [](const TListRow& a, const TListRow& b) {
        return std::tie(a.GH, a.NSRID, a.Kind, a.Order) < std::tie(b.GH, b.NSRID, b.Kind, b.Order);
    });

    IPtr<IExcelService> excel = GetGlobalExcelService();
    excel->Close();
    if (!excel->Open(GetGlobalSubAppInfo()->GetPath() + kListTemplate))
        return Fail("导出模板文件不存在：" + excel->GetLastErrorText());
    IPtr<IExcelCells> sheet = excel->GetWorkbook()->GetCells();
    for (size_t r = 0; r < rows.size(); ++r) {
        if (progress && r % 1000 == 0) progress->SetPosition(int(r * 100 / rows.size()));
        for (int c = 0; c < 11; ++c)
            if (!rows[r].Cells[c].empty()) sheet->SetCellText(c, int(r) + 1, rows[r].Cells[c]);
    }
    const bool saved = excel->SaveAs(target);
    const std::string why = excel->GetLastErrorText();
    excel->Close();
    if (!saved) return Fail("导出文件保存失败：" + why);
    error_->SetError(0, Format("成功导出%d人的%d条专项附加扣除信息到：", {int(chosen.size()), int(rows.size())}) +
                            target);
    return 0;
}

}  // namespace kvhost::deduction
