// The return in the tax hall's layout: the main sheet of the income rows
// with its head and totals, the three relief sheets, the equity-transfer
// sheet and the donation sheet, each going on in the next workbook once
// its rows there are used, every workbook zipped and the zip delivered.
#include "f_ARU_FJM_ExportExcel.h"
#include "f_ARU_FJM_ScheduleIntf.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJCompanyManagerIntf.h"
#include "f_FileNames.h"
#include "f_KjywrInfoIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

using namespace fjmexport;

namespace {

constexpr const char* kMainSheet = "非居民个人所得税代扣代缴申报表";
constexpr int kSteps = 11;
constexpr int kMainFirst = 9, kScheduleFirst = 4, kEquityFirst = 5, kTotalsRow = 8;
// The donations of this return in the host's schedules, apart from YKYJ's.
constexpr int kFJMDonationKind = 3;

std::string ItemText(const std::string& sdxm) {
    return AsciiBrackets(GetSDXMCodeDict()->GetNameByCode(sdxm).Text());
}

// Name, document type, document number and nationality from column 1.
void WritePerson(IExcelCells& sheet, int row, INsrItem* person) {
    if (person) hall::WritePersonCells(sheet, row, *person);
}

}  // namespace

TARU_FJM_ExportHallExcel::TARU_FJM_ExportHallExcel()
    : FTemplatePath(GetGlobalSubAppInfo()->GetPath() + "Help/zy/fjmdkdjsbb_template.xlsx") {}

std::string TARU_FJM_ExportHallExcel::MakeHallZipName(const std::string& agentName, const std::string& sdyf) {
    return Format("%s_非居民个人所得税代扣代缴申报表_%s.zip", {PlainFileNamePart(agentName), sdyf});
}

int TARU_FJM_ExportHallExcel::DoExportExcel() {
    KV_TRACE("TARU_FJM_ExportHallExcel.DoExportExcel");
    try {
        FProgress->Start("", kSteps, "进度");
        const struct TClose {
            IProgressView& View;
            ~TClose() { View.Finish(); }
        } close{*FProgress};
        FProgress->SetPosition(0);
        IPtr<IExcelService> excel = GetGlobalExcelService();
        if (!excel) throw Exception("创建Excel管理组件接口失败！");
        // The workbooks in the zip are named as the return, not as the blank template.
        FBooks = std::make_unique<hall::THallWorkbooks>(*excel, *FError, FTemplatePath, ExportFolder(), kMainSheet,
                                                        kMainSheet, ClassName());
        FBooks->WriteTotals = [this](IExcelCells& main) {
            DoExportSummaryData(main);
            FTotals = TARU_FJM_HallExcelHZData();
        };
        FBooks->WriteHead = [this](IExcelCells& main) { DoExportMisc(main); };

        TSheetCursor main{kMainSheet, kMainFirst, kMainEnd};
        if (!FBooks->Begin(main) || DoExportFJMLDSD(main) != 0 || DoExportFJMFLSD(main) != 0 ||
            DoExportSummaryData(*main.Sheet) != 0 || !FBooks->Save())
            return -1;

        using H = TARU_FJM_ExportHallExcel;
        struct TSchedule {
            const char* Name;
            int FirstRow, EndRow;
            std::function<int(H&, TSheetCursor&)> Fill;
        };
        const TSchedule schedules[] = {
            {"减免事项报告表（减免税额明细）", kScheduleFirst, kReliefEnd, [](H& h, TSheetCursor& c) { return h.DoExportJMSX(c, 0); }},
            {"减免事项报告表（免税收入明细）", kScheduleFirst, kReliefEnd, [](H& h, TSheetCursor& c) { return h.DoExportJMSX(c, 1); }},
            {"减免事项报告表（税收协定部分）", kScheduleFirst, kReliefEnd, &H::DoExportJMSXSSXD},
            {"个人股东股权转让信息表", kEquityFirst, kEquityEnd, &H::DoExportGRGDGQZR},
            {"捐赠扣除明细", kScheduleFirst, kReliefEnd, &H::DoExportJZKCFB},
        };
        for (const TSchedule& s : schedules) {
            TSheetCursor cursor{s.Name, s.FirstRow, s.EndRow};
            if (!FBooks->Begin(cursor) || s.Fill(*this, cursor) != 0 || !FBooks->Save()) return -1;
        }

        const std::string zip = ExportFolder() + MakeHallZipName(GetGlobalKjywrInfo()->GetKJYWRMC(), Month());
        if (!FBooks->Deliver(zip, FFileName)) return -1;
        FProgress->SetPosition(kSteps);
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoExportExcel", e);
    }
}

int TARU_FJM_ExportHallExcel::DoExportMisc(IExcelCells& sheet) {
    try {
        hall::WriteAgentHeader(sheet, Month(), {3, 5, 8, 11}, {3, 5, 8});
        sheet.SetCellText(15, 2, FormatDateTime("yyyy-mm-dd", Today()));
        IPtr<ICZYManager> operators = GetCZYManager();
        sheet.SetCellText(19, 2, operators ? operators->GetXM() : std::string());
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoExportMisc", e);
    }
}

int TARU_FJM_ExportHallExcel::DoExportFJMLDSD(TSheetCursor& cursor) {
    return DoExportDetail("DoExportFJMLDSD", true, cursor);
}

int TARU_FJM_ExportHallExcel::DoExportFJMFLSD(TSheetCursor& cursor) {
    return DoExportDetail("DoExportFJMFLSD", false, cursor);
}

int TARU_FJM_ExportHallExcel::DoExportDetail(const char* block, bool labour, TSheetCursor& cursor) {
    const std::string trace = std::string(ClassName()) + "." + block;
    KV_TRACE(trace.c_str());
    try {
        StepProgress(kSteps);
        return ForEachRow(block, labour, [&](const TFJMExportRow& r) {
            if (!FBooks->NextRow(cursor)) return -1;
            WriteDetailRow(*cursor.Sheet, cursor.Row++, r);
            AccumulateHallTotals(r);
            return 0;
        });
    } catch (const std::exception& e) {
        return Failed(block, e);
    }
}

void TARU_FJM_ExportHallExcel::WriteDetailRow(IExcelCells& sheet, int row, const TFJMExportRow& r) {
    WritePerson(sheet, row, r.Nsr.get());
    IPtr<ISDXMCodeDict> items = GetSDXMCodeDict();
    const std::string named = r.Labour ? (r.SDXM == "0400" ? std::string("0401") : items->GetNewCodeByCode(r.SDXM).Text())
                                       : r.SDXM;
    const std::string itemName = ItemText(named);
    sheet.SetCellText(5, row, itemName);
    const Currency amounts[] = {r.SRE, r.FY, r.MSSD, r.CCYZ, r.YXKCSF, r.QT, r.SQKCXMHJ, r.JCFY};
    for (int i = 0; i < int(std::size(amounts)); ++i) sheet.SetCellCurrency(6 + i, row, amounts[i]);
    bool dividend = false;
    for (const char* c : {"0701", "0702", "0709"}) dividend = dividend || r.SDXM == c;
    if (dividend) sheet.SetCellCurrency(14, row, (r.JJBL / 100).Round(2));
    else sheet.SetCellText(14, row, "");
    sheet.SetCellCurrency(15, row, r.ZYKCDJZE);
    sheet.SetCellCurrency(16, row, r.YNSSDE);
    // 税率(速算扣除数): the rate and its quick deduction on every row, as the column says.
    sheet.SetCellText(17, row, Format("%s(%s)", {(r.SL / 100).ToShortString(), r.SSKCS.ToString(2)}));
    sheet.SetCellCurrency(18, row, r.SSKCS);
    sheet.SetCellCurrency(19, row, r.YNSE);
    if (r.HasXDSL)
        sheet.SetCellText(20, row, Format("%s(%s)", {(r.XDSL / 100).ToShortString(), r.Labour ? ItemText(r.SDXM) : itemName}));
    sheet.SetCellCurrency(21, row, r.JMSE);
    sheet.SetCellCurrency(22, row, r.YKJSE);
    sheet.SetCellCurrency(23, row, r.YBTSE);
    sheet.SetCellText(24, row, r.BZ);
}

void TARU_FJM_ExportHallExcel::AccumulateHallTotals(const TFJMExportRow& r) {
    TARU_FJM_HallExcelHZData& t = FTotals;
    t.SR += r.SRE;
    t.FY += r.FY;
    t.MSSR += r.MSSD;
    t.CCYZ += r.CCYZ;
    t.YXKCDSF += r.YXKCSF;
    t.QT += r.QT;
    t.SQKCXMHJ += r.SQKCXMHJ;
    t.JCFY += r.JCFY;
    t.ZYKCDJZE += r.ZYKCDJZE;
    t.YNSSDE += r.YNSSDE;
    t.YNSE += r.YNSE;
    t.JMSE += r.JMSE;
    t.YKJSE += r.YKJSE;
    t.YBTSE += r.YBTSE;
}

int TARU_FJM_ExportHallExcel::DoExportSummaryData(IExcelCells& sheet) {
    try {
        const TARU_FJM_HallExcelHZData& t = FTotals;
        const std::pair<int, Currency> cells[] = {{6, t.SR},        {7, t.FY},         {8, t.MSSR},   {9, t.CCYZ},
                                                  {10, t.YXKCDSF},  {11, t.QT},        {12, t.SQKCXMHJ}, {13, t.JCFY},
                                                  {15, t.ZYKCDJZE}, {16, t.YNSSDE},    {19, t.YNSE},  {21, t.JMSE},
                                                  {22, t.YKJSE},    {23, t.YBTSE}};
        for (const auto& [col, value] : cells) sheet.SetCellCurrency(col, kTotalsRow, value);
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoExportSummaryData", e);
    }
}

int TARU_FJM_ExportHallExcel::DoExportJMSX(TSheetCursor& cursor, int flag) {
    KV_TRACE("TARU_FJM_ExportHallExcel.DoExportJMSX");
    try {
        StepProgress(kSteps);
        IPtr<IARU_FJM_JMXXManager> relief = ARU_FJM_JMXXManager();
        if (!relief) throw Exception("创建减免信息管理接口失败！");
        IPtr<IARU_FJM_JMSummarys> summarys = flag == 0 ? relief->GetJSSummarys() : relief->GetMSSummarys();
        IPtr<IJMXXYHCodeDict> dict = GetJMXXYHCodeDict();
        for (int i = 0; summarys && i < summarys->GetCount(); ++i) {
            IPtr<IARU_FJM_JMSummary> summary = summarys->GetSummary(i);
            IPtr<IARU_FJM_JMItems> lines = summary ? summary->GetJMItems() : nullptr;
            for (int k = 0; lines && k < lines->GetCount(); ++k) {
                IPtr<IARU_FJM_JMItem> line = lines->GetJMItem(k);
                if (!line) continue;
                if (!FBooks->NextRow(cursor)) return -1;
                IExcelCells& sheet = *cursor.Sheet;
                const int row = cursor.Row++;
                const std::string sdxm = line->GetSDXM(), jmsx = line->GetJMSX(), jmxz = line->GetJMXZ();
                WritePerson(sheet, row, summary->GetNsr().get());
                sheet.SetCellText(5, row, ItemText(sdxm));
                sheet.SetCellText(6, row, Coded(jmsx, dict->GetJMSXMCByDM(jmsx)));
                sheet.SetCellText(7, row, Coded(jmxz, dict->GetJMXZMCByDM(flag, sdxm, jmsx, jmxz)));
                sheet.SetCellCurrency(8, row, line->GetJMJE());
            }
            FProgress->ProcessMessages();
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoExportJMSX", e);
    }
}

int TARU_FJM_ExportHallExcel::DoExportJMSXSSXD(TSheetCursor& cursor) {
    KV_TRACE("TARU_FJM_ExportHallExcel.DoExportJMSXSSXD");
    try {
        StepProgress(kSteps);
        IPtr<IARU_FJM_JMXXManager> relief = ARU_FJM_JMXXManager();
        if (!relief) throw Exception("创建减免信息管理接口失败！");
        IPtr<IARU_FJM_SSXDItems> records = relief->GetSSXDItems();
        IPtr<IJMXXCodeDict> dict = GetJMXXCodeDict();
        IPtr<IGJDQCodeDict> countries = GetCodeDictService()->GetGJDQCodeDict();
        IPtr<ISIFUCodeDict> yesNo = GetCodeDictService()->GetSIFUCodeDict();
        for (int i = 0; records && i < records->GetCount(); ++i) {
            IPtr<IARU_FJM_SSXDItem> r = records->GetItem(i);
            if (!r) continue;
            if (!FBooks->NextRow(cursor)) return -1;
            IExcelCells& sheet = *cursor.Sheet;
            const int row = cursor.Row++;
            IPtr<INsrItem> person = r->GetNsr();
            WritePerson(sheet, row, person.get());
            const std::string xdgj = r->GetXDGJDM(), xdnr = r->GetXDNR(), ssxd = r->GetSSXDDM();
            const std::pair<int, std::string> texts[] = {
                {5, r->GetDZYX()},
                {6, person ? person->GetWJR_XM() : std::string()},
                {7, person ? person->GetLXDH() : std::string()},
                {8, r->GetYZBM()},
                {9, r->GetLXDZ_XXDZ()},
                {10, Coded(xdgj, countries->GetNameByCode(xdgj).Text())},
                {11, r->GetJMG_MC()},
                {12, r->GetJMG_NSRSBH()},
                {13, r->GetJMG_LXDH()},
                {14, r->GetJMG_YZBM()},
                {15, r->GetJMG_LXDZ()},
                {16, ItemText(r->GetSDXM())},
                {17, Coded(xdnr, dict->GetXDNRMCByDM(xdnr))},
                {18, Coded(ssxd, r->GetSSXDMCJTK())},
                {21, yesNo->GetNameOfCode(r->GetSFQDZM()).Text()},
                {22, r->GetZCBH()},
                {23, r->GetSM()}};
            for (const auto& [col, text] : texts) sheet.SetCellText(col, row, text);
            sheet.SetCellCurrency(19, row, r->GetSRE());
            sheet.SetCellCurrency(20, row, r->GetJMSE());
            FProgress->ProcessMessages();
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoExportJMSXSSXD", e);
    }
}

int TARU_FJM_ExportHallExcel::DoExportGRGDGQZR(TSheetCursor& cursor) {
    KV_TRACE("TARU_FJM_ExportHallExcel.DoExportGRGDGQZR");
    try {
        StepProgress(kSteps);
        IPtr<IFJM_GQZRFB_Manager> equity = FJM_GQZRFB_Manager();
        if (!equity) throw Exception("创建非居民股权转让附表管理接口失败！");
        IPtr<IXZQHDMCodeDict> places = GetCodeDictService()->GetXZQHDMCodeDict();
        const auto province = [&places](const std::string& code) { return places->GetNameByCode(code).Text(); };
        if (!hall::WriteEquityTransferSheet(*FBooks, cursor, equity->GetGQZRItems().get(), province, *FProgress))
            return -1;
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoExportGRGDGQZR", e);
    }
}

int TARU_FJM_ExportHallExcel::DoExportJZKCFB(TSheetCursor& cursor) {
    KV_TRACE("TARU_FJM_ExportHallExcel.DoExportJZKCFB");
    try {
        StepProgress(kSteps);
        return hall::ExportDonationSheet(*FBooks, cursor, *FError, 1, Month(), kFJMDonationKind, &ItemText, *FProgress)
                   ? 0
                   : -1;
    } catch (const std::exception& e) {
        return Failed("DoExportJZKCFB", e);
    }
}

}  // namespace kv
