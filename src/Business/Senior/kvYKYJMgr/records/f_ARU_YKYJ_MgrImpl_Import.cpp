// The base manager's Excel import of income rows and the kind's import
// template.
#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "f_ARU_YKYJ_MgrImpl.h"
#include "f_ARU_YKYJ_TaxItemEnv.h"
#include "f_CodeDictIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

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

// "RowId" of the first entry, a number or a decimal text; -1 when none.
int FirstRowId(const std::string& text) {
    const json entries = Entries(text);
    if (entries.empty() || !entries[0].is_object() || !entries[0].contains("RowId")) return -1;
    const json& id = entries[0]["RowId"];
    if (id.is_number_integer()) return id.get<int>();
    if (id.is_string()) return StrToIntDef(id.get<std::string>(), -1);
    return -1;
}

// The worksheet row a record was read from (its first cell record); 0 when none.
int RecordRow(IARU_YKYJ_TaxItem& item) { return std::max(0, FirstRowId(item.GetExcelContent())); }

std::string WithoutStars(const std::string& caption) { return Trim(StringReplace(caption, "*", "")); }

// The three columns the import finds by caption.
struct TKeyColumns {
    int ZZLX = -1, ZZHM = -1, SDXM = -1;
    std::string ZZLXHead, ZZHMHead, SDXMHead;
};

TKeyColumns FindKeyColumns(IExcelColumnInfoRecs& columns) {
    TKeyColumns k;
    for (int i = 0; i < columns.Count(); ++i) {
        IPtr<IExcelColumnInfoRec> e = columns.GetItem(i);
        const std::string c = WithoutStars(e->GetCaption());
        if (SameText(c, "证件类型") || SameText(c, "证照类型")) {
            k.ZZLX = e->GetColIndex();
            k.ZZLXHead = e->GetFileCaption();
        } else if (SameText(c, "证件号码") || SameText(c, "证照号码")) {
            k.ZZHM = e->GetColIndex();
            k.ZZHMHead = e->GetFileCaption();
        } else if (SameText(c, "所得项目") || SameText(c, "年金类型")) {
            k.SDXM = e->GetColIndex();
            k.SDXMHead = e->GetFileCaption();
        }
    }
    return k;
}

bool IsHeaderRow(IExcelCells& cells, int row, int colCount, const TKeyColumns& k) {
    for (int c = 0; c < colCount; ++c) {
        const std::string text = Trim(cells.GetCellText(c, row));
        if (text.empty()) continue;
        for (const std::string* head : {&k.ZZLXHead, &k.ZZHMHead, &k.SDXMHead})
            if (!head->empty() && text.find(*head) != std::string::npos) return true;
    }
    return false;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines = SplitString(StringReplace(text, "\r\n", "\n"), '\n');
    if (!lines.empty() && lines.back().empty() && EndsText("\n", text)) lines.pop_back();
    return lines;
}

}  // namespace

int ImportAmountDecimals(bool equityIncentive, const std::string& prop) {
    if (!equityIncentive) return 2;
    static const char* const kPrices[] = {"GPQQXQGPMGJG", "GPQQZFMGSQJG", "GPZZXQRGPJG",
                                          "GPZZSQRGPJG",  "XZXGPDJRJG",   "XZXGPJJZJG"};
    for (const char* p : kPrices)
        if (prop == p) return 4;
    return 2;
}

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
        // The template check: every required import column is assigned.
        for (int i = 0; i < FColumnInfos->Count(); ++i) {
            IPtr<IColumnInfo> c = FColumnInfos->GetItem(i);
            if (!c->GetIsMust() || !c->GetIsImport()) continue;
            bool assigned = false;
            for (int k = 0; k < columns->Count() && !assigned; ++k) assigned = columns->GetItem(k)->GetPropName() == c->GetPropName();
            if (!assigned) {
                FErrorInfo->SetError(1, "您选择的文件非系统模板，请下载系统导入模板进行信息填写。");
                return -1;
            }
        }
        const TKeyColumns key = FindKeyColumns(*columns);
        if (key.ZZLX < 0 || key.ZZHM < 0) {
            FErrorInfo->SetError(2002021, Format("[%s]为必导入列，请重新选择。", {key.ZZLX < 0 ? "证件类型" : "证件号码"}));
            return -1;
        }

        // The rows to read.
        std::vector<std::string> lines;
        std::vector<int> rows;
        if (rowIds.empty()) {
            const int rowCount = cells->GetRowCount(), colCount = cells->GetColCount();
            progress->SetMax(rowCount);
            progress->SetPosition(0);
            bool header = false;
            for (int r = 0; r < rowCount; ++r) {
                lines.emplace_back();
                progress->SetPosition(r + 1);
                progress->ProcessMessages();
                if (cells->IsEmptyRow(r)) continue;
                if (!header) {
                    header = IsHeaderRow(*cells, r, colCount, key);
                    continue;
                }
                rows.push_back(r);
            }
        } else {
            lines = SplitLines(rowIds);
            if (items->GetCount() == 0)
                for (auto& l : lines) l.clear();
            progress->SetMax(errorItems->GetCount());
            progress->SetPosition(0);
            for (int i = 0; i < errorItems->GetCount(); ++i) {
                progress->SetPosition(i + 1);
                progress->ProcessMessages();
                const int row = FirstRowId(errorItems->GetTaxItem(i)->GetErrorMsg());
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
        std::unordered_set<std::string> keys;
        keys.reserve(rows.size());
        auto cellText = [&](int col, int row) { return col < 0 ? std::string() : cells->GetCellText(col, row); };

        progress->SetMax(int(rows.size()));
        progress->SetPosition(0);
        for (size_t idx = 0; idx < rows.size(); ++idx) {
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

            json content = json::array();
            for (int k = 0; k < columns->Count(); ++k)
                content.push_back({{"RowId", r}, {"ColId", k}, {"Value", cellText(columns->GetItem(k)->GetColIndex(), r)}});
            item->SetExcelContent(Compact(content));

            bool inError = false, emptyLJSRE = false, emptyYKJSE = false;
            std::string changed = "|";
            try {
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
                    if (type != 2 && type != 3) {
                        if (handles0110 && (prop == "LQFS" || prop == "LQYY")) item->SetTagValue(prop, text);
                        SetTextByCaption(item.get(), column->GetCaption(), text);
                    } else {
                        Currency v;
                        if (!text.empty() && !Currency::TryParse(text, v)) {
                            AddImportError(*item, e->GetPropName(), "数据格式不正确", r + 1);
                            inError = true;
                            continue;
                        }
                        const int decimals = ImportAmountDecimals(handles0109, prop);
                        SetTextByCaption(item.get(), column->GetCaption(), v.Round(decimals).ToShortString());
                    }
                    changed += prop + "|";
                }
            } catch (const std::exception& ex) {
                AddImportError(*item, "XM", ex.what(), r + 1);
                inError = true;
            }
            if (locked && !item->TagValueExists("FIELDFILTER")) item->SetTagValue("FIELDFILTER", "LJZXFJKC");
            item->SetTagValue("COL_USERCHANGE", changed);
            if (inError) {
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
                const std::string k = item->GetZZLX() + "_" + item->GetZZHM();
                if (keys.count(k)) {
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
                keys.insert(k);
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
        std::string text;
        for (const auto& l : lines) text += l + "\r\n";
        rowIds = text;
        progress->SetPosition(progress->GetMax());
        progress->ProcessMessages();
        excel->Close();
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemManager.DoImportExcelObjects", e);
        FErrorInfo->SetError(1000001, e.what());
        return -1;
    }
}

std::string TARU_YKYJ_TaxItemManager::GetTempletFileName() {
    return GetGlobalSubAppInfo()->GetHelpPath() + "zy/" + GetCaption() + ".xlsx";
}

int TARU_YKYJ_TaxItemManager::DownLoadTemplet() {
    KV_TRACE("TARU_YKYJ_TaxItemManager.DownLoadTemplet");
    try {
        IPtr<IUIService> ui = GetGlobalUIService();
        const std::string templ = GetTempletFileName();
        std::error_code ec;
        if (!fs::is_regular_file(templ, ec)) {
            ui->ShowInfo("模板文件不存在！");
            return -1;
        }
        std::string target = GetCaption() + ".xlsx";
        if (!ui->SaveFileDialog(target, "保存", ".xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx")) return 0;
        if (LowerCase(fs::path(target).extension().string()) != ".xlsx") target += ".xlsx";
        IPtr<IBaseFuncs> funcs = GetGlobalBaseFuncs();
        if (!funcs->CheckSaveFile(target)) {
            ui->ShowInfo("重命名已存在文件出错。");
            return -1;
        }
        if (funcs->IsFileInUse(target)) {
            ui->ShowInfo("\"" + target + "\"文件正在被使用，请先关闭该文件，再进行本操作。");
            return -1;
        }
        fs::copy_file(templ, target, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            ui->ShowInfo("模板下载失败：文件保存到目标路径失败。");
            return -1;
        }
        ui->ShowInfo("模板下载成功");
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_TaxItemManager.DownLoadTemplet", e);
    }
}

}  // namespace kv
