// The export of the persons' deductions: the list style, one workbook of
// a row per item, read one query per kind whatever the number of persons.
#include <algorithm>
#include <filesystem>
#include <set>
#include <tuple>

#include "DeductionExchange.h"
#include "PersonManager.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kvhost::deduction {

namespace {

constexpr int kListStyle = 2;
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

std::string DateCell(const std::string& text) { return text == "0100-01-01" ? std::string() : text; }

// "x.xls" is written as "x.xlsx": the workbook is always of that format.
std::string XlsxName(const std::string& name) {
    const std::string ext = LowerCase(std::filesystem::path(name).extension().string());
    return ext == ".xls" ? name + "x" : ext.empty() ? name + ".xlsx" : name;
}

}  // namespace

int TPersonManager::ExportItems(IExportInfo* info, IProgressView* progress, int) {
    return Guarded("TPersonManager.ExportItems", [&] {
        IPtr<IItems> items = info ? info->GetItems() : nullptr;
        if (!items || items->GetCount() == 0) return Fail("请选择需要导出的数据。");
        if (info->GetFileType() != kListStyle) return Fail("暂不支持该导出样式，请选择【列表样式】导出。");
        const std::string target = XlsxName(Trim(info->GetFileName()));
        if (Trim(info->GetFileName()).empty()) return Fail("请选择导出文件。");
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        std::error_code ec;
        if (std::filesystem::exists(target, ec) && funcs && funcs->IsFileInUse(target))
            return Fail("\"" + target + "\"文件正在被使用，请先关闭该文件，再进行本操作。");
        std::set<std::string> chosen;
        std::string year;
        for (int i = 0; i < items->GetCount(); ++i)
            if (IPtr<IARU_ZXFJKC_ZRRXXItem> person = Supports<IARU_ZXFJKC_ZRRXXItem>(items->GetItem(i))) {
                chosen.insert(person->GetNsrId());
                if (year.empty()) year = person->GetKCND();
            }
        if (chosen.empty() || year.empty()) return Fail("请选择需要导出的数据。");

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
                                               DateCell(f->FieldByName("KCYXQQ")->GetAsString()),
                                               DateCell(f->FieldByName("KCYXQZ")->GetAsString()),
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
    });
}

}  // namespace kvhost::deduction
