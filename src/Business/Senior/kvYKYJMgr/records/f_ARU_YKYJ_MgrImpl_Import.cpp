// The base manager's Excel import of income rows and the kind's import
// template.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "f_ARU_YKYJ_MgrImpl.h"
#include "f_ARU_YKYJ_TaxItemEnv.h"
#include "f_CodeDictIntf.h"
#include "f_ExcelRowReleaseIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_PersonsMet.h"
#include "f_SubAppInfoIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using json = nlohmann::json;

json Entries(const std::string& text) {
    json j = json::parse(text.empty() ? "[]" : text, nullptr, false);
    return j.is_array() ? j : json::array();
}

std::string Compact(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// The first message per property wins.
void AddImportError(IARU_YKYJ_TaxItem& item, const std::string& prop, const std::string& msg, int rowId) {
    json entries = Entries(item.GetErrorMsg());
    for (const json& e : entries)
        if (e.is_object() && e.value("PropName", "") == prop) return;
    entries.push_back({{"RowId", rowId}, {"ErrorMsg", msg}, {"PropName", prop}, {"Type", "Error"}});
    item.SetErrorMsg(Compact(entries));
}

// The errors of findings on properties that bad has no message for, after bad.
json WithOtherFindings(json bad, const json& findings) {
    std::unordered_set<std::string> named;
    for (const json& e : bad)
        if (e.is_object()) named.insert(e.value("PropName", ""));
    for (const json& e : findings)
        if (e.is_object() && e.value("Type", "") == "Error" && named.insert(e.value("PropName", "")).second)
            bad.push_back(e);
    return bad;
}

// The worksheet row a record was read from (its first cell record); 0 when none.
int RecordRow(IARU_YKYJ_TaxItem& item) {
    const auto* own = dynamic_cast<const TARU_YKYJ_TaxItem*>(&item);
    return std::max(0, own ? own->ExcelCells().Row() : CellRecordRow(item.GetExcelContent()));
}

void KeepRowCells(IARU_YKYJ_TaxItem& item, TRowCells cells) {
    if (auto* own = dynamic_cast<TARU_YKYJ_TaxItem*>(&item)) own->SetExcelCells(std::move(cells));
    else item.SetExcelContent(cells.Text());
}

}  // namespace

bool TARU_YKYJ_TaxItemManager::DeductionsLocked() {
    if (FSDXM != kSDXM_GZXJ) return false;
    IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
    IPtr<IARU_DeclareManager> declare = facade ? facade->GetDeclareManager() : nullptr;
    IPtr<IARU_DeclareInfo> info = declare ? declare->GetDeclareInfo() : nullptr;
    return info && info->GetSBLX() == 1 && declare->IsDeclaredNextSDYF(info.get()) == 1;
}

int TARU_YKYJ_TaxItemManager::ImportExcelObjects(const std::string& fileName, IARU_YKYJ_TaxItems* items,
                                                 IARU_YKYJ_TaxItems* errorItems, IExcelColumnInfoRecs* columns,
                                                 std::string& rowIds, IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_TaxItemManager.ImportExcelObjects");
    try {
        FErrorInfo->Clear();
        if (!FInitialized && Init() != 0) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TDeductionCasesOfYear cases(AgentID(), DeclareYear());
        return DoImportExcelObjects(fileName, items, errorItems, columns, rowIds, view.get());
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_TaxItemManager.ImportExcelObjects", e);
    }
}

int TARU_YKYJ_TaxItemManager::DoImportExcelObjects(const std::string& fileName, IARU_YKYJ_TaxItems* items,
                                                   IARU_YKYJ_TaxItems* errorItems, IExcelColumnInfoRecs* columns,
                                                   std::string& rowIds, IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_TaxItemManager.DoImportExcelObjects");
    progress->Start("正在导入数据，请稍候...", 100, "进度");
    TProgressGuard guard{progress};
    try {
        if (!items || !errorItems || !columns) throw Exception("导入参数不完整。");
        IPtr<IExcelService> excel = GetGlobalExcelService();
        excel->Close();
        if (!excel->Open(fileName)) {
            const std::string why = excel->GetLastErrorText();
            FErrorInfo->SetError(1, why.empty() ? "读取文件出错。" : why);
            return -1;
        }
        IPtr<IExcelCells> cells = excel->GetWorkbook()->GetCells();
        if (!RequiredColumnsAssigned(*FColumnInfos, *columns)) {
            FErrorInfo->SetError(1, "您选择的文件非系统模板，请下载系统导入模板进行信息填写。");
            return -1;
        }
        const TImportKeyColumns key = FindImportKeyColumns(*columns);
        if (key.ZZLX < 0 || key.ZZHM < 0) {
            FErrorInfo->SetError(2002021, Format("[%s]为必导入列，请重新选择。", {key.ZZLX < 0 ? "证件类型" : "证件号码"}));
            return -1;
        }

        // The rows to read.
        std::vector<std::string> lines;
        std::vector<int> rows;
        if (rowIds.empty()) {
            rows = SheetRowsToImport(*cells, {key.ZZLXHead, key.ZZHMHead, key.SDXMHead}, lines, *progress);
        } else {
            lines = SplitRowList(rowIds);
            if (items->GetCount() == 0)
                for (auto& l : lines) l.clear();
            progress->SetMax(errorItems->GetCount());
            progress->SetPosition(0);
            for (int i = 0; i < errorItems->GetCount(); ++i) {
                progress->SetPosition(i + 1);
                progress->ProcessMessages();
                const int row = FirstFindingRow(errorItems->GetTaxItem(i)->GetErrorMsg());
                if (row > 0) rows.push_back(row - 1);
            }
            errorItems->Clear();
        }
        auto lineOf = [&](int row) -> std::string& {
            if (size_t(row) >= lines.size()) lines.resize(size_t(row) + 1);
            return lines[size_t(row)];
        };

        const bool locked = DeductionsLocked();
        IPtr<IZZLXCodeDict> zzlxDict = GetCodeDictService()->GetZZLXCodeDict();
        IPtr<ISDXMCodeDict> sdxmDict = GetCodeDictService()->GetSDXMCodeDict();
        IPtr<IBaseFuncs> funcs = GetGlobalBaseFuncs();
        const bool handles0110 = SupportsSDXM(kSDXM_NJLQ);
        const bool handles0109 = SupportsSDXM(kSDXM_GQJL);
        TPersonsMet persons(FSingleRowPerPerson ? rows.size() : 0);
        auto cellText = [&](int col, int row) { return col < 0 ? std::string() : cells->GetCellText(col, row); };

        progress->SetMax(int(rows.size()));
        const std::string sdyf = DeclareSDYF();
        progress->SetPosition(0);
        // A first import reads each row once and in order: a row read is
        // given back. The rows an earlier import's errors name are kept.
        TReadRows read(rowIds.empty() ? cells.get() : nullptr);
        for (size_t idx = 0; idx < rows.size(); ++idx) {
            if (idx > 0) read.Release(rows[idx - 1]);
            const int r = rows[idx];
            progress->SetPosition(int(idx) + 1);
            progress->ProcessMessages();
            // The income item of the row.
            std::string code;
            if (FSDXM == kSDXM_GZXJ) {
                code = kSDXM_GZXJ;
            } else if (FSDXM == "0400" || FSDXM == kSDXM_YBLWBC || FSDXM == kSDXM_BXYXYYJ) {
                const std::string text = Trim(cellText(key.SDXM, r));
                code = key.SDXM < 0 || text.empty() ? std::string() : sdxmDict->GetCodeByName(text).Text();
                const char* refusal = code.empty() ? "所得项目不能为空。" : !SupportsSDXM(code) ? "所得项目选择错误，请检查。" : nullptr;
                if (refusal) {
                    IPtr<IARU_YKYJ_TaxItem> bad;
                    if (NewTaxItem(bad, DefaultSDXM()) != 0 || !bad) throw Exception(FErrorInfo->GetErrorMsg());
                    AddImportError(*bad, "SDXM", refusal, r + 1);
                    errorItems->AddTaxItem(bad.get());
                    continue;
                }
            } else if (FSDXM == "0100") {
                const std::string text = Trim(cellText(key.SDXM, r));
                code = text.empty() ? std::string() : sdxmDict->GetCodeByName(text).Text();
                if (code.empty()) code = kSDXM_GZXJ;
            } else {
                code = FSDXM;
            }
            IPtr<IARU_YKYJ_TaxItem> item;
            if (NewTaxItem(item, code) != 0 || !item) {
                // An income item the manager does not handle is the row's fault.
                IPtr<IARU_YKYJ_TaxItem> bad;
                if (NewTaxItem(bad, DefaultSDXM()) != 0 || !bad) throw Exception(FErrorInfo->GetErrorMsg());
                AddImportError(*bad, "SDXM", "所得项目选择错误，请检查。", r + 1);
                errorItems->AddTaxItem(bad.get());
                continue;
            }
            item->SetTagValue("EDITSTATE", "3");
            item->SetTagValue("SAVETYPE", "INSERT");
            const std::string zzlx = zzlxDict->GetCodeByName(Trim(cellText(key.ZZLX, r))).Text();
            const std::string zzhm = Trim(cellText(key.ZZHM, r));
            const std::string personKey = zzlx + "_" + zzhm;

            KeepRowCells(*item, TRowCells::OfRow(*cells, r, *columns));

            bool inError = false, emptyLJSRE = false, emptyYKJSE = false;
            std::string changed = "|";
            // Every cell is read on its own: a bad one is named on its own
            // column and the row's other cells are still checked.
            for (int k = 0; k < columns->Count(); ++k) {
                IPtr<IExcelColumnInfoRec> e = columns->GetItem(k);
                if (e->GetColIndex() < 0) continue;
                const int ci = FColumnInfos->IndexOfCaption(WithoutStars(e->GetCaption()));
                if (ci < 0) continue;
                IPtr<IColumnInfo> column = FColumnInfos->GetItem(ci);
                const std::string prop = column->GetPropName();
                const std::string text = Trim(cellText(e->GetColIndex(), r));
                if (text.empty()) {
                    if (code == kSDXM_GQJL && prop == "LJSRE") emptyLJSRE = true;
                    if (code == kSDXM_GQJL && prop == "YKJSE") emptyYKJSE = true;
                    if (!(code == kSDXM_JCLDHTYCXBC && prop == "MSSD")) continue;
                }
                const int type = column->GetColumnType();
                try {
                    if (type != 2 && type != 3) {
                        if (handles0110 && (prop == "LQFS" || prop == "LQYY")) item->SetTagValue(prop, text);
                        SetCellText(item.get(), column.get(), text, sdyf);
                    } else {
                        std::string rounded = "0";
                        if (!text.empty() && !RoundedNumberText(text, ImportAmountDecimals(handles0109, prop), rounded)) {
                            AddImportError(*item, e->GetPropName(), "数据格式不正确", r + 1);
                            inError = true;
                            continue;
                        }
                        SetCellText(item.get(), column.get(), rounded, sdyf);
                    }
                } catch (const std::exception& ex) {
                    AddImportError(*item, prop, ex.what(), r + 1);
                    inError = true;
                    continue;
                }
                changed += prop + "|";
            }
            if (locked && !item->TagValueExists("FIELDFILTER")) item->SetTagValue("FIELDFILTER", "LJZXFJKC");
            item->SetTagValue("COL_USERCHANGE", changed);
            if (inError) {
                // The row's other findings (its person, its amounts) are named
                // beside its bad cells, whose own messages come first.
                const json bad = Entries(item->GetErrorMsg());
                item->SetErrorMsg("");
                if (UpdateNsrInfo(personKey, item.get(), false, 0, r + 1) == 0) {
                    DoImportRow(item.get());
                    item->Calc("SAVETYPE=IMPORT_EXCEL;");
                    item->Verify(IntToStr(r + 1));
                }
                item->SetErrorMsg(Compact(WithOtherFindings(bad, Entries(item->GetErrorMsg()))));
                errorItems->AddTaxItem(item.get());
                continue;
            }
            item->SetErrorMsg("");
            // A row without ID number reaches the person look-up, which reports it.
            if (UpdateNsrInfo(personKey, item.get(), false, 0, r + 1) != 0) {
                errorItems->AddTaxItem(item.get());
                continue;
            }
            if (code == kSDXM_GQJL && emptyLJSRE && emptyYKJSE) {
                if (IPtr<IARU_YKYJ_TaxItemGQJL> gqjl = Supports<IARU_YKYJ_TaxItemGQJL>(item.get())) {
                    gqjl->LoadPreMonthLJSRE();
                    gqjl->LoadPreMonthYKJSE();
                }
            }
            DoImportRow(item.get());
            item->Calc("SAVETYPE=IMPORT_EXCEL;");
            const int verified = item->Verify(IntToStr(r + 1));
            bool duplicate = false;
            if (FSingleRowPerPerson) {
                if (persons.Meet(item->GetNsr().get(), item->GetZZLX() + "_" + item->GetZZHM())) {
                    duplicate = true;
                    const char* msg = "模板中该人员存在多条数据，请检查后重新导入。";
                    const int inErrors = errorItems->IndexOfNSRID(item->GetNSRID());
                    if (inErrors >= 0) {
                        IPtr<IARU_YKYJ_TaxItem> earlier = errorItems->GetTaxItem(inErrors);
                        earlier->AddVerifyInfo("", msg, IntToStr(RecordRow(*earlier) + 1), false, false);
                    }
                    const int inItems = items->IndexOfNSRID(item->GetNSRID());
                    if (inItems >= 0) {
                        IPtr<IARU_YKYJ_TaxItem> earlier = items->GetTaxItem(inItems);
                        const int row = RecordRow(*earlier);
                        earlier->AddVerifyInfo("", msg, IntToStr(row + 1), false, false);
                        items->Delete(inItems);
                        errorItems->AddTaxItem(earlier.get());
                        lineOf(row).clear();
                    }
                    lineOf(r).clear();
                    item->AddVerifyInfo("", msg, IntToStr(r + 1), false, false);
                }
            }
            if (verified == -1 || duplicate) {
                json kept = json::array();
                for (const json& e : Entries(item->GetErrorMsg()))
                    if (!e.is_object() || e.value("Type", "") != "Hint") kept.push_back(e);
                    else LogError("[TARU_YKYJ_TaxItemManager.DoImportExcelObjects]" + e.value("ErrorMsg", std::string()));
                item->SetErrorMsg(Compact(kept));
                if (item->GetErrorMsg() != "[]") {
                    errorItems->AddTaxItem(item.get());
                    continue;
                }
            }
            lineOf(r) = item->GetNSRID();
            items->AddTaxItem(item.get());
        }
        // Every cell is read: the workbook goes before the lists are ordered.
        cells = nullptr;
        excel->Close();

        // The accepted records in the order of their rows.
        if (FSingleRowPerPerson) {
            int pos = 0;
            for (size_t i = 0; i < lines.size(); ++i) {
                if (i % 100 == 0) progress->ProcessMessages();
                if (lines[i].empty()) continue;
                const int j = items->IndexOfNSRID(lines[i]);
                if (j < 0) continue;
                if (j != pos) {
                    IPtr<IARU_YKYJ_TaxItem> moved = items->GetTaxItem(j);
                    IPtr<IARU_YKYJ_TaxItem> copy;
                    if (NewTaxItem(copy, moved->GetSDXM()) == 0 && copy) {
                        copy->AssignFrom(moved.get());
                        items->Delete(j);
                        items->InsertTaxItem(pos, copy.get());
                    }
                }
                ++pos;
            }
        } else {
            for (IARU_YKYJ_TaxItems* list : {items, errorItems}) {
                std::vector<IPtr<IARU_YKYJ_TaxItem>> sorted;
                for (int i = 0; i < list->GetCount(); ++i) sorted.push_back(list->GetTaxItem(i));
                std::stable_sort(sorted.begin(), sorted.end(),
                                 [](const IPtr<IARU_YKYJ_TaxItem>& a, const IPtr<IARU_YKYJ_TaxItem>& b) {
                                     return RecordRow(*a) < RecordRow(*b);
                                 });
                list->Clear();
                for (auto& rec : sorted) list->AddTaxItem(rec.get());
            }
        }
        rowIds = JoinRowList(lines);
        progress->SetPosition(progress->GetMax());
        progress->ProcessMessages();
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemManager.DoImportExcelObjects", e);
        FErrorInfo->SetError(1000001, e.what());
        return -1;
    }
}

std::string TARU_YKYJ_TaxItemManager::GetTempletFileName() {
    return GetGlobalSubAppInfo()->GetHelpPath() + "zy/" + TemplateName() + ".xlsx";
}

int TARU_YKYJ_TaxItemManager::DownLoadTemplet() {
    KV_TRACE("TARU_YKYJ_TaxItemManager.DownLoadTemplet");
    try {
        switch (DownloadTemplate(GetTempletFileName(), GetCaption())) {
        case TTemplateDownload::Missing: GetGlobalUIService()->ShowInfo("模板文件不存在！"); return -1;
        case TTemplateDownload::Refused: return -1;
        default: return 0;
        }
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_TaxItemManager.DownLoadTemplet", e);
    }
}

}  // namespace kv
