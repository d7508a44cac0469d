// The schedule sheets of the detail workbooks: the reductions and exempt
// income, the two insurance schedules and the donations of the persons
// declared in detail, and the taxpayer list of the 60,000-yuan
// confirmations.
#include "f_ARU_ScheduleIntf.h"
#include "f_ARU_YKYJ_ExportExcel.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_TaxCalcJcfy6wIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

constexpr const char* kTraceName = "TARU_YKYJ_ExportHallExcelDetail.";

std::string Method(const char* name) { return std::string(kTraceName) + name; }

// The person's declaration method is the code of the dictionary.
bool FiledAs(INsrItem& person, const std::string& code) { return std::to_string(person.GetSBFS()) == code; }

// The statement of the agent and month, with the reduction mode when one is
// given.
std::string ScheduleSQL(const char* fmt, int mode = -1) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
    if (!facade || !facade->GetDeclareManager()) throw Exception("创建申报管理接口失败！");
    const int32_t id = agent->GetKJYWRID();
    const std::string sdyf = facade->GetDeclareManager()->GetSDYF();
    return mode < 0 ? FormatSQL(fmt, {id, sdyf}) : FormatSQL(fmt, {id, sdyf, mode});
}

std::string Field(IDBFields& f, const char* name) {
    IPtr<IDBValue> v = f.FieldByName(name);
    return v ? v->GetAsString() : std::string();
}
Currency Amount(IDBFields& f, const char* name) {
    IPtr<IDBValue> v = f.FieldByName(name);
    return v ? v->AsCurrency() : Currency();
}

// "yyyymm" as "yyyy-mm"; another text as it is.
std::string MonthText(const std::string& m) { return m.size() >= 6 ? m.substr(0, 4) + "-" + m.substr(4, 2) : m; }

}  // namespace

int TARU_YKYJ_ExportHallExcelDetail::ScheduleRows(const char* method, const std::string& sql, TSheetCursor& cursor,
                                                  const std::function<void(IDBFields&, IExcelCells&, int)>& write) {
    const std::string name = Method(method);
    KV_TRACE(name.c_str());
    try {
        StepProgress();
        IPtr<IDBQuery> query = OpenQuery(name, sql);
        if (!query) return -1;
        struct TClose {
            IDBQuery& Query;
            ~TClose() { Query.Close(); }
        } close{*query};
        IPtr<IDBFields> fields = query->GetFields();
        IPtr<IDBValue> nsrid = fields->FieldByName("NSRID");
        const std::string detailFiling = GetSBFSCodeDict()->GetDetailFilingCode();
        if (!nsrid) throw Exception("查询结果中没有列NSRID。");
        for (; !query->Eof(); query->Next()) {
            const std::string id = nsrid->GetAsString();
            const int at = FStaff ? FStaff->IndexOfNSRID(id) : -1;
            if (at < 0) {
                FError->SetError(1, "导出申报表失败，明细数据中查询不到对应的人员信息。");
                LogErrorFmt(name + " 纳税人ID【%s】无对应的人员信息。", {id});
                return -1;
            }
            IPtr<INsrItem> person = FStaff->GetNsrItem(at);
            if (!FiledAs(*person, detailFiling)) continue;
            if (!switchToFileEx(cursor)) return -1;
            hall::WritePerson(*cursor.Sheet, 1, cursor.Row, person.get());
            write(*fields, *cursor.Sheet, cursor.Row++);
            FProgress->ProcessMessages();
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed(name, e);
    }
}

int TARU_YKYJ_ExportHallExcelDetail::DoExportJMSX(TSheetCursor& cursor, int mode) {
    IPtr<ISDXMCodeDict> items = GetSDXMCodeDict();
    IPtr<IJMXXYHCodeDict> reductions = GetJMXXYHCodeDict();
    const std::string sql =
        ScheduleSQL(" select * from ARU_YKYJ_JMMXB WHERE KJYWRID = %d AND SDYF = %q AND JMFS = %d ORDER BY rowid", mode);
    return ScheduleRows("DoExportJMSX", sql, cursor, [&](IDBFields& f, IExcelCells& sheet, int row) {
        const std::string sdxm = Field(f, "SDXM"), matter = Field(f, "JMSX"), nature = Field(f, "JMXZ");
        sheet.SetCellText(5, row, items->GetNameByCode(sdxm).Text());
        sheet.SetCellText(6, row, "__" + matter + "__" + reductions->GetJMSXMCByDM(matter) + "__");
        sheet.SetCellText(7, row, "__" + nature + "__" + reductions->GetJMXZMCByDM(mode, sdxm, matter, nature) + "__");
        sheet.SetCellCurrency(8, row, Amount(f, "JMJE"));
    });
}

int TARU_YKYJ_ExportHallExcelDetail::DoExportSYJKBX(TSheetCursor& cursor, int) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const std::string sql = ScheduleSQL(" select * from ARU_YKYJ_SYJKBXMXB WHERE KJYWRID = %d AND SDYF = %q ");
    return ScheduleRows("DoExportSYJKBX", sql, cursor, [&](IDBFields& f, IExcelCells& sheet, int row) {
        sheet.SetCellText(5, row, Field(f, "SYSBM"));
        // A policy without its effective date leaves the cell empty.
        const std::string effective = Trim(Field(f, "BDSXRQ"));
        const TDateTime day = effective.empty() ? TDateTime(kEmptyDate) : funcs->TextToDate(effective, TDateTime(kEmptyDate));
        if (day.Value != kEmptyDate)
            sheet.SetCellDate(6, row, day);
        else if (!effective.empty())
            sheet.SetCellText(6, row, effective);
        sheet.SetCellCurrency(7, row, Amount(f, "YDBF"));
        sheet.SetCellCurrency(8, row, Amount(f, "NDBF"));
        sheet.SetCellCurrency(9, row, Amount(f, "BQKCJE"));
    });
}

int TARU_YKYJ_ExportHallExcelDetail::DoExportSYYLBX(TSheetCursor& cursor, int) {
    const std::string sql = ScheduleSQL(" select * from ARU_YKYJ_SYYLBXMXB WHERE KJYWRID = %d AND SDYF = %q ");
    return ScheduleRows("DoExportSYYLBX", sql, cursor, [&](IDBFields& f, IExcelCells& sheet, int row) {
        sheet.SetCellText(5, row, Field(f, "SYYLZHBH"));
        sheet.SetCellText(6, row, MonthText(Field(f, "SBKCYF_Q")));
        sheet.SetCellText(7, row, MonthText(Field(f, "SBKCYF_Z")));
        sheet.SetCellText(8, row, Field(f, "BSJYM"));
        sheet.SetCellCurrency(9, row, Amount(f, "NDBF"));
        sheet.SetCellCurrency(10, row, Amount(f, "YDBF"));
        sheet.SetCellCurrency(11, row, Amount(f, "BQKCJE"));
    });
}

int TARU_YKYJ_ExportHallExcelDetail::DoExportJZKCFB(TSheetCursor& cursor, int) {
    const std::string name = Method("DoExportJZKCFB");
    KV_TRACE(name.c_str());
    try {
        StepProgress();
        IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
        if (!facade || !facade->GetDeclareManager()) throw Exception("创建申报管理接口失败！");
        IPtr<ISDXMCodeDict> items = GetSDXMCodeDict();
        const auto itemName = [&](const std::string& code) { return items->GetNameByCode(code).Text(); };
        const auto person = [](IExcelCells& sheet, int row, INsrItem& p) { hall::WritePerson(sheet, 1, row, &p); };
        return hall::ExportDonationSheet(*FBooks, cursor, *FError, 1, facade->GetDeclareManager()->GetSDYF(), 1,
                                         itemName, *FProgress, person)
                   ? 0
                   : -1;
    } catch (const std::exception& e) {
        return Failed(name, e);
    }
}

int TARU_YKYJ_ExportHallExcelDetail::DoExportKC6W(TSheetCursor& cursor) {
    KV_TRACE("TARU_YKYJ_ExportHallExcelDetail.DoExportKC6W");
    try {
        StepProgress();
        IPtr<IARU_YKYJ_Jcfy6wManager> manager = ARU_YKYJ_Jcfy6wManager();
        if (!manager) throw Exception("创建预扣预缴扣除6W管理接口失败！");
        IPtr<IARU_YKYJ_Jcfy6wItems> list;
        if (manager->LoadData(list, nullptr) != 0) {
            FError->Assign(manager->GetLastError().get());
            return -1;
        }
        IPtr<ISIFUCodeDict> yesNo = GetCodeDictService()->GetSIFUCodeDict();
        const std::string summaryFiling = GetSBFSCodeDict()->GetSummaryFilingCode();
        IExcelCells& sheet = *cursor.Sheet;
        for (int i = 0; list && i < list->GetCount(); ++i) {
            IPtr<IARU_YKYJ_Jcfy6wItem> item = list->GetJcfy6wItem(i);
            IPtr<INsrItem> person = item ? item->GetNsr() : nullptr;
            if (!person || FiledAs(*person, summaryFiling)) continue;
            const int row = cursor.Row++;
            sheet.SetCellText(0, row, person->GetXM());
            sheet.SetCellText(1, row, person->GetZZHM());
            sheet.SetCellText(2, row, hall::IdTypeText(*person));
            sheet.SetCellText(3, row, hall::NationalityText(*person));
            sheet.SetCellText(4, row, yesNo->GetNameOfValue(item->GetSFKC()));
            FProgress->ProcessMessages();
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed(Method("DoExportKC6W"), e);
    }
}

}  // namespace kv
