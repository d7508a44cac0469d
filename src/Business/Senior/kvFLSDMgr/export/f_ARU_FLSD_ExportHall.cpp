// The return in the tax hall's layout: the main sheet of the income rows
// (persons declared in detail one row each, the others merged by item, rate
// and ratio) with its head and totals, the two relief sheets, the
// equity-transfer sheet and the donation sheet, each going on in the next
// workbook once its rows there are used; every workbook is zipped and the
// zip delivered.
#include <filesystem>
#include <unordered_map>

#include "f_ARU_FLSD_ExportExcel.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_ARU_FLSD_Public.h"
#include "f_ARU_FLSD_TaxItemImpl.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DBIntf.h"
#include "f_DKDJCompanyManagerIntf.h"
#include "f_FileNames.h"
#include "f_KjywrInfoIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMainSheet = "扣缴个人所得税申报表（适用于分类所得代扣代缴）";
constexpr const char* kReliefSheet = "减免事项报告表（减免税额明细）";
constexpr const char* kExemptSheet = "减免事项报告表（免税收入明细）";
constexpr const char* kEquitySheet = "个人股东股权转让信息表";
constexpr const char* kDonationSheet = "捐赠扣除明细";
constexpr const char* kStem = "flsddkdjbgb_template";
constexpr int kSteps = 11;
constexpr const char* kReliefLines = " select * from ARU_FLSD_JMMXB WHERE KJYWRID = %d AND SDYF = %q AND JMFS = %d ";

bool DetailedPerson(INsrItem& person, const std::string& detailCode) {
    return !TFLSDPublic::IsVirtualNsr(&person) && std::to_string(person.GetSBFS()) == detailCode;
}

}  // namespace

TARU_FLSD_ExportHallExcel::TARU_FLSD_ExportHallExcel()
    : FTemplatePath(GetGlobalSubAppInfo()->GetPath() + "Help/zy/flsddkdjbgb_template.xlsx") {}

std::string TARU_FLSD_ExportHallExcel::HallZipName(const std::string& agentName, const std::string& sdyf) {
    return Format("%s_扣缴个人所得税申报表（适用于分类所得代扣代缴）_%s.zip", {PlainFileNamePart(agentName), sdyf});
}

std::string TARU_FLSD_ExportHallExcel::HallItemName(const std::string& sdxm) {
    return hall::AsciiBrackets(GetCodeDictService()->GetSDXMCodeDict()->GetNameByCode(sdxm).Text());
}

int TARU_FLSD_ExportHallExcel::DoExportExcel() {
    KV_TRACE("TARU_FLSD_ExportHallExcel.DoExportExcel");
    try {
        const TProgressScope scope(*FProgress, "", kSteps, "进度");
        FProgress->SetPosition(0);
        FProgress->ProcessMessages();
        std::error_code ec;
        // Without the template no sheet could be written: an empty zip is no export.
        if (!fs::is_regular_file(FTemplatePath, ec)) {
            FError->SetErrorFmt(1, "[%s]模板文件没有找到。", {FTemplatePath});
            return -1;
        }
        IPtr<IExcelService> excel = GetGlobalExcelService();
        if (!excel) throw Exception("创建Excel管理组件接口失败！");
        FBooks = std::make_unique<hall::THallWorkbooks>(*excel, *FError, FTemplatePath, ExportFolder(), kStem,
                                                        kMainSheet, ClassName());
        FBooks->WriteTotals = [this](IExcelCells& main) {
            DoExportSummaryData(main);
            FTotals.ClearHallSummary();
        };
        FBooks->WriteHead = [this](IExcelCells& main) { DoExportMisc(main); };

        TSheetCursor main{kMainSheet, kMainFirst, kMainEnd};
        if (!FBooks->Begin(main) || DoExportFLSD(main) != 0 || DoExportSummaryData(*main.Sheet) != 0 ||
            !FBooks->Save())
            return -1;

        using H = TARU_FLSD_ExportHallExcel;
        struct TSchedule {
            const char* Name;
            int FirstRow, EndRow;
            std::function<int(H&, TSheetCursor&)> Fill;
        };
        const TSchedule schedules[] = {
            {kReliefSheet, kScheduleFirst, kScheduleEnd, [](H& h, TSheetCursor& c) { return h.DoExportJMSX(c, 0); }},
            {kExemptSheet, kScheduleFirst, kScheduleEnd, [](H& h, TSheetCursor& c) { return h.DoExportJMSX(c, 1); }},
            {kEquitySheet, kEquityFirst, kEquityEnd, &H::DoExportGRGDGQZR},
            {kDonationSheet, kScheduleFirst, kScheduleEnd, &H::DoExportJZKCFB},
        };
        for (const TSchedule& s : schedules) {
            TSheetCursor cursor{s.Name, s.FirstRow, s.EndRow};
            if (!FBooks->Begin(cursor) || s.Fill(*this, cursor) != 0 || !FBooks->Save()) return -1;
        }
        excel->Close();

        const std::string zip = ExportFolder() + HallZipName(GetGlobalKjywrInfo()->GetKJYWRMC(), Month());
        if (!FBooks->Deliver(zip, FFileName)) return -1;
        FProgress->SetPosition(kSteps);
        FProgress->ProcessMessages();
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoExportExcel", e);
    }
}

int TARU_FLSD_ExportHallExcel::DoExportMisc(IExcelCells& sheet) {
    try {
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        sheet.SetCellText(3, 2, agent->GetKJYWRBM());
        sheet.SetCellText(7, 2, agent->GetKJYWRMC());
        sheet.SetCellText(11, 2, FormatDateTime("yyyy-mm-dd", funcs->MonthFirstDay(Month())));
        sheet.SetCellText(15, 2, FormatDateTime("yyyy-mm-dd", funcs->MonthLastDay(Month())));
        sheet.SetCellText(19, 2, FormatDateTime("yyyy-mm-dd", Today()));
        IPtr<ICZYManager> operators = GetCZYManager();
        sheet.SetCellText(3, 3, operators ? operators->GetXM() : std::string());
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoExportMisc", e);
    }
}

TARU_FLSD_HallExcelHZData TARU_FLSD_ExportHallExcel::LoadHallRow(const TFLSDExportRow& r) {
    TARU_FLSD_HallExcelHZData h;
    h.Nsr = r.Nsr;
    h.SDXM = r.SDXM;
    h.SR = r.SRE;
    h.MSSR = r.MSSD;
    h.CCYZ = r.CCYZ;
    h.YXKCDSF = r.YXKCSF;
    h.TZDK = r.TZDK;
    h.QT = r.QT;
    h.SQKCXMHJ = r.SQKCXMHJ;
    h.JCFY = r.JCFY;
    h.ZYKCDJZE = r.ZYKCJZE;
    h.JJBL = r.JJBL;
    h.YNSSDE = r.YNSSDE;
    h.SL = r.SL;
    h.YNSE = r.YNSE;
    h.JMSE = r.JMSE;
    h.YINGKJSE = r.YINGKJSE;
    h.YKJSE = r.YKJSE;
    h.YBTSE = r.YBTSE;
    h.BZ = r.BZ;
    return h;
}

TARU_FLSD_HallExcelHZData* TARU_FLSD_ExportHallExcel::FindHallSummary(std::vector<TARU_FLSD_HallExcelHZData>& merged,
                                                                      const TARU_FLSD_HallExcelHZData& row) {
    for (TARU_FLSD_HallExcelHZData& m : merged)
        if (m.SDXM == row.SDXM && m.SL == row.SL && m.JJBL == row.JJBL) return &m;
    return nullptr;
}

class TARU_FLSD_ExportHallExcel::THallRowTexts {
public:
    THallRowTexts() : dicts_(GetCodeDictService()), summaryKey_(dicts_->GetZZLXCodeDict()->GetHZSBKey()) {}

    bool Summary(INsrItem* person) const { return person && SameText(person->GetNSRID(), summaryKey_); }
    const std::string& Item(const std::string& sdxm) { return Once(items_, sdxm, [&] { return HallItemName(sdxm); }); }
    const std::string& Type(const std::string& zzlx) {
        return Once(types_, zzlx, [&] { return hall::CodeAndName(zzlx, *dicts_->GetZZLXCodeDict()); });
    }
    const std::string& Country(const std::string& gj) {
        return Once(countries_, gj, [&] { return hall::CodeAndName(gj, *dicts_->GetGJDQCodeDict()); });
    }
    bool Reduced(const std::string& sdxm) { return Once(reduced_, sdxm, [&] { return IsReducedRatioItem(sdxm); }); }

private:
    template <class T>
    using TByCode = std::unordered_map<std::string, T>;
    template <class T, class F>
    static const T& Once(TByCode<T>& values, const std::string& code, F&& make) {
        const auto at = values.find(code);
        return at != values.end() ? at->second : values.emplace(code, make()).first->second;
    }

    IPtr<ICodeDictService> dicts_;
    const std::string summaryKey_;
    TByCode<std::string> items_, types_, countries_;
    TByCode<bool> reduced_;
};

int TARU_FLSD_ExportHallExcel::DoExportFLSD(TSheetCursor& cursor) {
    KV_TRACE("TARU_FLSD_ExportHallExcel.DoExportFLSD");
    try {
        FPosition = 0;
        StepProgress(kSteps);
        const std::string detailCode = GetCodeDictService()->GetSBFSCodeDict()->GetDetailFilingCode();
        std::vector<TARU_FLSD_HallExcelHZData> detailed, merged;
        const int read = ForEachRow("DoExportFLSD", [&](const TFLSDExportRow& r) {
            TARU_FLSD_HallExcelHZData row = LoadHallRow(r);
            if (DetailedPerson(*r.Nsr, detailCode)) {
                detailed.push_back(std::move(row));
            } else if (TARU_FLSD_HallExcelHZData* group = FindHallSummary(merged, row)) {
                group->AddAmounts(row);
                group->BZ += ";" + row.BZ;
            } else {
                row.Detailed = false;
                merged.push_back(std::move(row));
            }
            return 0;
        });
        if (read != 0) return -1;
        THallRowTexts texts;
        for (const auto* rows : {&detailed, &merged})
            for (const TARU_FLSD_HallExcelHZData& row : *rows) {
                if (!FBooks->NextRow(cursor)) return -1;
                WriteHallRow(*cursor.Sheet, cursor.Row++, row, texts);
                FTotals.AddAmounts(row);
            }
        FProgress->ProcessMessages();
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoExportFLSD", e);
    }
}

void TARU_FLSD_ExportHallExcel::WriteHallRow(IExcelCells& sheet, int row, const TARU_FLSD_HallExcelHZData& r,
                                             THallRowTexts& texts) {
    sheet.SetCellText(1, row, texts.Summary(r.Nsr.get()) ? "汇总申报" : r.Detailed ? "是" : "否");
    if (r.Detailed) {
        INsrItem& p = *r.Nsr;
        sheet.SetCellText(2, row, p.GetXM());
        sheet.SetCellText(3, row, texts.Type(p.GetZZLX()));
        sheet.SetCellText(4, row, p.GetZZHM());
        if (const std::string gj = p.GetGJ(); !gj.empty()) sheet.SetCellText(5, row, texts.Country(gj));
    }
    const std::string& itemName = texts.Item(r.SDXM);
    sheet.SetCellText(6, row, itemName);
    const Currency amounts[] = {r.SR, r.MSSR, r.CCYZ, r.YXKCDSF, r.TZDK, r.QT, r.SQKCXMHJ, r.JCFY, r.ZYKCDJZE};
    for (int i = 0; i < int(std::size(amounts)); ++i) sheet.SetCellCurrency(7 + i, row, amounts[i]);
    if (texts.Reduced(r.SDXM)) sheet.SetCellCurrency(16, row, r.JJBL / 100);
    else sheet.SetCellText(16, row, "");
    sheet.SetCellCurrency(17, row, r.YNSSDE);
    sheet.SetCellText(18, row, (r.SL / 100).ToString(2) + "(" + itemName + ")");
    const Currency taxes[] = {r.YNSE, r.JMSE, r.YINGKJSE, r.YKJSE, r.YBTSE};
    for (int i = 0; i < int(std::size(taxes)); ++i) sheet.SetCellCurrency(19 + i, row, taxes[i]);
    sheet.SetCellText(24, row, r.BZ);
}

int TARU_FLSD_ExportHallExcel::DoExportSummaryData(IExcelCells& sheet) {
    try {
        const TARU_FLSD_HallExcelHZData& t = FTotals;
        const std::pair<int, Currency> cells[] = {{7, t.SR},        {8, t.MSSR},     {9, t.CCYZ},      {10, t.YXKCDSF},
                                                  {11, t.TZDK},     {12, t.QT},      {13, t.SQKCXMHJ}, {14, t.JCFY},
                                                  {15, t.ZYKCDJZE}, {17, t.YNSSDE},  {19, t.YNSE},     {20, t.JMSE},
                                                  {21, t.YINGKJSE}, {22, t.YKJSE},   {23, t.YBTSE}};
        for (const auto& [col, value] : cells) sheet.SetCellCurrency(col, kTotalsRow, value);
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoExportSummaryData", e);
    }
}

int TARU_FLSD_ExportHallExcel::DoExportJMSX(TSheetCursor& cursor, int method) {
    KV_TRACE("TARU_FLSD_ExportHallExcel.DoExportJMSX");
    try {
        StepProgress(kSteps);
        IPtr<IDBQuery> query =
            OpenQuery("DoExportJMSX", FormatSQL(kReliefLines, {GetGlobalKjywrInfo()->GetKJYWRID(), Month(), method}));
        if (!query) return -1;
        const TQueryClose close{*query};
        IPtr<IDBFields> f = query->GetFields();
        const IPtr<IDBValue> nsrid = f->FieldByName("NSRID"), sdxmField = f->FieldByName("SDXM"),
                             jmsxField = f->FieldByName("JMSX"), jmxzField = f->FieldByName("JMXZ"),
                             jmje = f->FieldByName("JMJE");
        IPtr<IJMXXYHCodeDict> dict = GetCodeDictService()->GetJMXXYHCodeDict();
        const std::string detailCode = GetCodeDictService()->GetSBFSCodeDict()->GetDetailFilingCode();
        for (; !query->Eof(); query->Next()) {
            const std::string id = nsrid->GetAsString();
            IPtr<INsrItem> person = FLSDPublic().GetNsrItem(id);
            if (!person) {
                FError->SetError(1, "导出申报表失败，明细数据中查询不到对应的人员信息。");
                LogErrorFmt("TARU_FLSD_ExportHallExcel.DoExportJMSX 纳税人ID【%s】无对应的人员信息。", {id});
                return -1;
            }
            if (std::to_string(person->GetSBFS()) != detailCode) continue;
            if (!FBooks->NextRow(cursor)) return -1;
            IExcelCells& sheet = *cursor.Sheet;
            const int row = cursor.Row++;
            const std::string sdxm = sdxmField->GetAsString(), jmsx = jmsxField->GetAsString(),
                              jmxz = jmxzField->GetAsString();
            hall::WritePersonCells(sheet, row, *person);
            sheet.SetCellText(5, row, HallItemName(sdxm));
            sheet.SetCellText(6, row, hall::Coded(jmsx, dict->GetJMSXMCByDM(jmsx)));
            sheet.SetCellText(7, row, hall::Coded(jmxz, dict->GetJMXZMCByDM(method, sdxm, jmsx, jmxz)));
            sheet.SetCellCurrency(8, row, jmje->IsNull() ? Currency() : jmje->AsCurrency());
        }
        FProgress->ProcessMessages();
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoExportJMSX", e);
    }
}

int TARU_FLSD_ExportHallExcel::DoExportGRGDGQZR(TSheetCursor& cursor) {
    KV_TRACE("TARU_FLSD_ExportHallExcel.DoExportGRGDGQZR");
    try {
        StepProgress(kSteps);
        IPtr<IFLSD_GQZRFB_Manager> equity = FLSD_GQZRFB_Manager();
        if (!equity) throw Exception("创建分类所得股权转让附表管理接口失败！");
        IPtr<IJZDZCodeDict> places = GetCodeDictService()->GetJZDZCodeDict();
        const auto province = [&places](const std::string& code) { return places->GetProvinceName(code); };
        if (!hall::WriteEquityTransferSheet(*FBooks, cursor, equity->GetGQZRItems().get(), province, *FProgress))
            return -1;
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoExportGRGDGQZR", e);
    }
}

int TARU_FLSD_ExportHallExcel::DoExportJZKCFB(TSheetCursor& cursor) {
    KV_TRACE("TARU_FLSD_ExportHallExcel.DoExportJZKCFB");
    try {
        StepProgress(kSteps);
        return hall::ExportDonationSheet(*FBooks, cursor, *FError, 2, Month(), 1, &HallItemName, *FProgress) ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("DoExportJZKCFB", e);
    }
}

}  // namespace kv
