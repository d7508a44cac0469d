// The manager base's Excel import: the rows of a filled template made into
// records of the kind, checked, calculated and sorted into the good and the
// failed records; and the kind's import template.
#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "f_ARU_FJM_MgrImpl.h"
#include "f_IncomeExcel.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

const char* const kDuplicate = "模板中该人员存在多条数据，请检查后重新导入。";

// The income items a person of an employment type may have; a type not
// listed may have any.
struct TEmploymentRule {
    std::string (IRZSGCYLXCodeDict::*Type)();
    std::vector<std::string (ISDXMCodeDict::*)()> Items;
};
const TEmploymentRule kEmploymentRules[] = {
    {&IRZSGCYLXCodeDict::GetInsuranceAgentCode,
     {&ISDXMCodeDict::GetDM0402, &ISDXMCodeDict::GetDM0401, &ISDXMCodeDict::GetDM0499}},
    {&IRZSGCYLXCodeDict::GetSecuritiesBrokerCode,
     {&ISDXMCodeDict::GetDM0403, &ISDXMCodeDict::GetDM0401, &ISDXMCodeDict::GetDM0499}},
    {&IRZSGCYLXCodeDict::GetOtherEmploymentCode, {&ISDXMCodeDict::GetDM0401, &ISDXMCodeDict::GetDM0499}},
};

// The codes the import asks of the dictionaries, read once per import.
struct TImportCodes {
    IPtr<ISDXMCodeDict> Items;
    IPtr<IZZLXCodeDict> Types;
    IPtr<IRZSGCYLXCodeDict> Employment;
    std::string Labour, Interest, NotServed, Termination, Equity, Summary;
    std::vector<std::string> MultiEntry, Labours, FullRatio;

    TImportCodes() {
        IPtr<ICodeDictService> dicts = GetCodeDictService();
        Items = dicts->GetSDXMCodeDict();
        Types = dicts->GetZZLXCodeDict();
        Employment = dicts->GetRZSGCYLXCodeDict();
        if (!Items || !Types) throw Exception("创建代码字典失败！");
        Labour = Items->GetDM0400();
        Interest = Items->GetDM0701();
        NotServed = Items->GetDM0708();
        Termination = Items->GetDM0108();
        Equity = Items->GetDM0109();
        MultiEntry = {Items->GetDM0401(), Items->GetDM0499()};
        Labours = {Items->GetDM0401(), Items->GetDM0402(), Items->GetDM0403(), Items->GetDM0499()};
        FullRatio = {Items->GetDM0701(), Items->GetDM0702(), Items->GetDM0709()};
        IPtr<ISBFSCodeDict> sbfs = dicts->GetSBFSCodeDict();
        Summary = sbfs ? sbfs->GetSummaryFilingCode() : std::string();
    }
    static bool In(const std::vector<std::string>& list, const std::string& code) {
        return std::find(list.begin(), list.end(), code) != list.end();
    }
    // Whether a person of the employment type may have the labour item.
    bool EmploymentAllows(int32_t employment, const std::string& item) const {
        if (!Employment) return true;
        const std::string type = IntToStr(int64_t(employment));
        for (const TEmploymentRule& rule : kEmploymentRules) {
            if (((*Employment).*rule.Type)() != type) continue;
            for (auto allowed : rule.Items)
                if (((*Items).*allowed)() == item) return true;
            return false;
        }
        return true;
    }
};

void AddFinding(IARU_FJM_TaxItem& item, const std::string& prop, const std::string& msg) {
    item.AddVerifyInfo(prop, msg, false, IntToStr(int64_t(CellRecordRow(item.GetExcelContent()) + 1)));
}

// Closes the workbook on every way out.
struct TWorkbookScope {
    IPtr<IExcelService> Excel;
    ~TWorkbookScope() { Excel->Close(); }
};

// The sheet row of a record (its first cell record).
int SheetRowOf(IARU_FJM_TaxItem& item) { return CellRecordRow(item.GetExcelContent()); }

std::vector<IPtr<IARU_FJM_TaxItem>> RecordsOf(IARU_FJM_TaxItems& list) {
    std::vector<IPtr<IARU_FJM_TaxItem>> all;
    all.reserve(size_t(list.GetCount()));
    for (int i = 0; i < list.GetCount(); ++i) all.push_back(list.GetTaxItem(i));
    return all;
}

void Refill(IARU_FJM_TaxItems& list, const std::vector<IPtr<IARU_FJM_TaxItem>>& order) {
    list.Clear();
    for (const IPtr<IARU_FJM_TaxItem>& rec : order) list.AddTaxItem(rec.get());
}

// The good records in the order of the row list's lines.
void OrderByRowList(IARU_FJM_TaxItems& items, const std::vector<std::string>& lines, IProgressView& progress) {
    const std::vector<IPtr<IARU_FJM_TaxItem>> all = RecordsOf(items);
    std::unordered_map<std::string, std::vector<size_t>> byNsrid;
    for (size_t i = 0; i < all.size(); ++i) byNsrid[all[i]->GetNSRID()].push_back(i);
    std::vector<IPtr<IARU_FJM_TaxItem>> order;
    std::vector<bool> placed(all.size(), false);
    for (size_t l = 0; l < lines.size(); ++l) {
        if (l % 100 == 0) progress.ProcessMessages();
        auto it = lines[l].empty() ? byNsrid.end() : byNsrid.find(lines[l]);
        if (it == byNsrid.end() || it->second.empty()) continue;
        const size_t i = it->second.front();
        it->second.erase(it->second.begin());
        order.push_back(all[i]);
        placed[i] = true;
    }
    for (size_t i = 0; i < all.size(); ++i)
        if (!placed[i]) order.push_back(all[i]);
    Refill(items, order);
}

void OrderBySheetRow(IARU_FJM_TaxItems& list) {
    std::vector<IPtr<IARU_FJM_TaxItem>> order = RecordsOf(list);
    std::stable_sort(order.begin(), order.end(), [](const IPtr<IARU_FJM_TaxItem>& a, const IPtr<IARU_FJM_TaxItem>& b) {
        return SheetRowOf(*a) < SheetRowOf(*b);
    });
    Refill(list, order);
}

// A re-import: the rows of the failed records' first findings, once each.
std::vector<int> FailedRows(IARU_FJM_TaxItems& errorItems) {
    std::vector<int> rows;
    for (int i = 0; i < errorItems.GetCount(); ++i) {
        const int row = FirstFindingRow(errorItems.GetTaxItem(i)->GetErrorMsg());
        if (row > 0) rows.push_back(row - 1);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// A person met twice: each good record of the person (its line emptied) and
// each failed one gets the finding; the good ones move to the failed list.
void FailPersonTwice(const std::string& nsrid, IARU_FJM_TaxItems& items, IARU_FJM_TaxItems& errorItems,
                     const TImportCodes& codes, std::vector<std::string>& lines) {
    for (int i = items.GetCount() - 1; i >= 0; --i) {
        IPtr<IARU_FJM_TaxItem> earlier = items.GetTaxItem(i);
        if (earlier->GetNSRID() != nsrid || TImportCodes::In(codes.MultiEntry, earlier->GetSDXM())) continue;
        const int row = SheetRowOf(*earlier);
        if (row >= 0 && size_t(row) < lines.size()) lines[size_t(row)].clear();
        items.Delete(i);
        errorItems.AddTaxItem(earlier.get());
    }
    for (int i = 0; i < errorItems.GetCount(); ++i) {
        IPtr<IARU_FJM_TaxItem> earlier = errorItems.GetTaxItem(i);
        if (earlier->GetNSRID() == nsrid) AddFinding(*earlier, "", kDuplicate);
    }
}

using TFail = std::function<void(const std::string& prop, const std::string& msg)>;

// The person of the row in the staff register and whether the person may
// have the row's income item; nil after a failure.
IPtr<INsrItem> PersonOfRow(INsrItems* staff, const std::string& zzlx, const std::string& zzhm, const std::string& code,
                           bool checkEmployment, const TImportCodes& codes, const TFail& fail) {
    const int at = staff ? staff->IndexOfZZLXZZHM(zzlx, zzhm) : -1;
    if (at < 0) return fail("ZZHM", Format("当前企业没有证件号码为[%s]的人员信息，请检查。", {zzhm})), nullptr;
    IPtr<INsrItem> nsr = staff->GetNsrItem(at);
    if (!codes.Summary.empty() && IntToStr(int64_t(nsr->GetSBFS())) == codes.Summary)
        return fail("XM", "申报方式为\"汇总申报\"的人员不允许填写非居民所得"), nullptr;
    if (checkEmployment && TImportCodes::In(codes.Labours, code) && !codes.EmploymentAllows(nsr->GetRZSGLX(), code))
        return fail("SDXM", Format("不支持的所得项目类型[%s]！", {SDXMName(code)})), nullptr;
    return nsr;
}

// The row's cells of the kind's columns into the record (all of them, every
// bad cell a finding on its own column); the properties set, as "|A|B|".
struct TCellsSet {
    std::string Changed = "|";
    bool EmptyLJXQSR = false, EmptyYKJSE = false;
};
TCellsSet SetCellsOfRow(TARU_FJM_TaxItemManager& m, IARU_FJM_TaxItem& item, IExcelColumnInfoRecs& columns,
                        IExcelCells& cells, int row, const std::string& code, const TImportCodes& codes,
                        const TFail& fail) {
    TCellsSet set;
    IPtr<IColumnInfos> kind = m.GetColunms();
    for (int k = 0; k < columns.Count(); ++k) {
        IPtr<IExcelColumnInfoRec> e = columns.GetItem(k);
        const int ci = kind->IndexOfCaption(WithoutStars(e->GetCaption()));
        if (ci < 0) continue;
        IPtr<IColumnInfo> column = kind->GetItem(ci);
        const std::string prop = column->GetPropName();
        if (prop == "ZZLX" || prop == "ZZHM" || prop == "SDXM") continue;
        std::string text = e->GetColIndex() < 0 ? std::string() : Trim(cells.GetCellText(e->GetColIndex(), row));
        if (text.empty()) {
            if (code == codes.Equity && prop == "LJXQSR") set.EmptyLJXQSR = true;
            if (code == codes.Equity && prop == "YKJSE") set.EmptyYKJSE = true;
            if (!(code == codes.Termination && prop == "MSSD")) continue;
            text = "0";
        }
        const int type = column->GetColumnType();
        if (type == 2 || type == 3) {
            std::string rounded;
            if (!RoundedNumberText(text, ImportAmountDecimals(code == codes.Equity, prop), rounded)) {
                fail(prop, "数据格式不正确");
                continue;
            }
            text = rounded;
        } else if (type == 10 && prop == "JJBL" && !TImportCodes::In(codes.FullRatio, code)) {
            text = "0.0";
        }
        // Every cell on its own: a bad one is named on its own column and
        // the row's other cells are still read.
        try {
            std::string refusal;
            if (!m.SetImportedText(item, *column, text, refusal)) {
                fail(prop, refusal);
                continue;
            }
        } catch (const std::exception& e) {
            fail(prop, e.what());
            continue;
        }
        set.Changed += prop + "|";
    }
    return set;
}

}  // namespace

std::string TARU_FJM_TaxItemManager::GetSDXMName() {
    return FKind.SDXMName ? std::string(FKind.SDXMName) : SDXMName(FSDXM);
}

std::string TARU_FJM_TaxItemManager::GetTempletFileName() {
    return GetGlobalSubAppInfo()->GetHelpPath() + "zy/" + GetSDXMName() + ".xlsx";
}

int TARU_FJM_TaxItemManager::DownLoadTemplet() {
    const std::string method = Method("DownLoadTemplet");
    KV_TRACE(method);
    try {
        FErrorInfo->Clear();
        switch (DownloadTemplate(GetTempletFileName(), GetSDXMName())) {
        case TTemplateDownload::Missing: return FErrorInfo->SetError(1, "模板文件不存在！"), -1;
        case TTemplateDownload::Refused: return -1;
        default: return 0;
        }
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

int TARU_FJM_TaxItemManager::ImportExcelObjects(const std::string& fileName, IARU_FJM_TaxItems* items,
                                                IProgressView* progress, std::string& rowList,
                                                IExcelColumnInfoRecs* columns, IARU_FJM_TaxItems* errorItems) {
    const std::string method = Method("ImportExcelObjects");
    KV_TRACE(method);
    try {
        FErrorInfo->Clear();
        if (!FInitialized && Init() != 0) return -1;
        if (!items || !errorItems || !columns) throw Exception("导入参数不完整。");
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        return DoImportExcelObjects(fileName, items, view.get(), rowList, columns, errorItems);
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

int TARU_FJM_TaxItemManager::DoImportExcelObjects(const std::string& fileName, IARU_FJM_TaxItems* items,
                                                  IProgressView* progress, std::string& rowList,
                                                  IExcelColumnInfoRecs* columns, IARU_FJM_TaxItems* errorItems) {
    TProgressScope scope(*progress, "正在导入数据，请稍候...", 100, "进度");
    TWorkbookScope book{GetExcelService()};
    book.Excel->Close();
    if (!book.Excel->Open(fileName)) {
        const std::string why = book.Excel->GetLastErrorText();
        return FErrorInfo->SetError(1, why.empty() ? "读取文件出错。" : why), -1;
    }
    IPtr<IExcelCells> cells = book.Excel->GetWorkbook()->GetCells();
    if (!RequiredColumnsAssigned(*FColumnInfos, *columns))
        return FErrorInfo->SetError(1, "您选择的文件非系统模板，请下载系统导入模板进行信息填写。"), -1;
    const TImportKeyColumns key = FindImportKeyColumns(*columns);
    if (key.ZZLX < 0 || key.ZZHM < 0)
        return FErrorInfo->SetError(2002021, Format("[%s]为必导入列，请重新选择。", {key.ZZLX < 0 ? "证件类型" : "证件号码"})),
               -1;
    const TImportCodes codes;
    const std::string params = "SAVETYPE=IMPORT_EXCEL;COL_USERCHANGE=" + AssignedPropList(*FColumnInfos, *columns) + ";";

    // The rows to read, and the persons already taken.
    std::vector<std::string> lines;
    std::vector<int> rows;
    std::unordered_set<std::string> seen;
    if (Trim(rowList).empty()) {
        rows = SheetRowsToImport(*cells, {key.ZZLXHead, key.ZZHMHead}, lines, *progress);
    } else {
        lines = SplitRowList(rowList);
        for (int i = 0; FNsrUnique && i < items->GetCount(); ++i) {
            IPtr<IARU_FJM_TaxItem> good = items->GetTaxItem(i);
            if (!TImportCodes::In(codes.MultiEntry, good->GetSDXM())) seen.insert(good->GetZZLX() + "_" + good->GetZZHM());
        }
        if (items->GetCount() == 0)
            for (std::string& l : lines) l.clear();
        rows = FailedRows(*errorItems);
        errorItems->Clear();
    }
    if (!rows.empty() && size_t(rows.back()) >= lines.size()) lines.resize(size_t(rows.back()) + 1);
    auto cellText = [&](int col, int row) { return col < 0 ? std::string() : Trim(cells->GetCellText(col, row)); };
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    const bool checkEmployment = !MonthBeforeKJYF();

    progress->SetMax(int(rows.size()));
    progress->SetPosition(0);
    for (size_t idx = 0; idx < rows.size(); ++idx) {
        const int r = rows[idx];
        progress->SetPosition(int(idx) + 1);
        progress->ProcessMessages();
        const std::string rowNo = IntToStr(int64_t(r + 1));

        // The income item of the row.
        std::string code = FSDXM;
        bool noItem = false;
        if (key.SDXM >= 0) {
            const std::string name = cellText(key.SDXM, r);
            noItem = name.empty();
            if (!noItem) code = codes.Items->GetCodeByName(name).Text();
            if (!IsSupportedSDXM(code))
                return FErrorInfo->SetError(1, Format("不支持的所得项目[%s]！", {name})), -1;
        }
        IPtr<IARU_FJM_TaxItem> item;
        if (NewTaxItem(item, code) != 0 || !item) {
            // A row the kind makes no record of is failed under the reason.
            const std::string why = FErrorInfo->GetErrorMsg();
            if (NewTaxItem(item, "") != 0 || !item) throw Exception(FErrorInfo->GetErrorMsg());
            item->SetExcelContent(CellRecordsOfRow(*cells, r, *columns));
            item->AddVerifyInfo("SDXM", why, false, rowNo);
            errorItems->AddTaxItem(item.get());
            continue;
        }
        item->SetTagValue("EDITSTATE", "3");
        item->SetTagValue("SAVETYPE", "INSERT");
        if (item->GetSDXM() != code) item->SetSDXM(code);
        const std::string zzlx = codes.Types->GetCodeByName(cellText(key.ZZLX, r)).Text();
        const std::string zzhm = cellText(key.ZZHM, r);
        item->SetZZLX(zzlx);
        item->SetZZHM(zzhm);
        item->SetExcelContent(CellRecordsOfRow(*cells, r, *columns));

        bool failed = false;
        const TFail fail = [&](const std::string& prop, const std::string& msg) {
            item->AddVerifyInfo(prop, msg, false, rowNo);
            failed = true;
        };
        if (noItem) fail("SDXM", "所得项目不能为空");
        if (!failed && FSDXM == codes.Interest && code == codes.NotServed)
            fail("SDXM", Format("不支持的所得项目[%s]！", {SDXMName(code)}));
        if (!failed) PersonOfRow(staff.get(), zzlx, zzhm, code, checkEmployment, codes, fail);
        if (failed) {
            errorItems->AddTaxItem(item.get());
            continue;
        }
        DoPrepareImportRecord(item.get());
        const TCellsSet set = SetCellsOfRow(*this, *item, *columns, *cells, r, code, codes, fail);
        item->SetTagValue("COL_USERCHANGE", set.Changed);

        if (!failed && UpdateNsrInfo(zzlx + "_" + zzhm, item.get(), r + 1, 0, 0) != 0) failed = true;
        if (!failed && code == codes.Equity && set.EmptyLJXQSR && set.EmptyYKJSE) {
            IPtr<IARU_FJM_TaxItems> one = NewTaxItems();
            one->AddTaxItem(item.get());
            if (DoUpdateTaxItemBasicData(one.get(), "", false) != 0) fail("", FErrorInfo->GetErrorMsg());
        }
        if (!failed && item->CalcTax(params) != 0) fail("", "算税出错");
        if (!failed) {
            DoAfterImportCalc(item.get());
            if (item->Verify(rowNo) != 0) failed = true;
        }
        if (!failed && FNsrUnique && !TImportCodes::In(codes.MultiEntry, code) && !seen.insert(zzlx + "_" + zzhm).second) {
            FailPersonTwice(item->GetNSRID(), *items, *errorItems, codes, lines);
            fail("", kDuplicate);
        }
        if (failed) {
            errorItems->AddTaxItem(item.get());
            continue;
        }
        lines[size_t(r)] = item->GetNSRID();
        items->AddTaxItem(item.get());
    }

    if (FNsrUnique && FSDXM != codes.Labour) {
        OrderByRowList(*items, lines, *progress);
    } else {
        OrderBySheetRow(*items);
        OrderBySheetRow(*errorItems);
    }
    rowList = JoinRowList(lines);
    progress->SetPosition(progress->GetMax());
    FErrorInfo->Clear();
    return 0;
}

}  // namespace kv
