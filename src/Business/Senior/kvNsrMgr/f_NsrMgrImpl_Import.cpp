// The staff service's Excel import: each data row of the first worksheet
// becomes a staff record, checked cell by cell and against the stored
// person, with the rows in error kept apart for the clerk to correct.
#include <nlohmann/json.hpp>

#include "f_BaseFuncsIntf.h"
#include "f_ExcelRowReleaseIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_NsrCodeText.h"
#include "f_NsrMgrImpl.h"
#include "f_TextSet.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using json = nlohmann::json;

json Entries(const std::string& text) {
    json j = json::parse(text.empty() ? "[]" : text, nullptr, false);
    return j.is_array() ? j : json::array();
}

// The first message per property wins.
void AddError(INsrItem& item, const std::string& prop, const std::string& msg, int rowId) {
    json entries = Entries(item.GetErrorMsg());
    for (const json& e : entries)
        if (e.is_object() && e.value("propName", "") == prop) return;
    entries.push_back({{"rowId", rowId}, {"errorMsg", msg}, {"propName", prop}});
    item.SetErrorMsg(entries.dump(-1, ' ', false, json::error_handler_t::replace));
}

int FirstInt(const std::string& text, const char* key) {
    const json entries = Entries(text);
    if (entries.empty() || !entries[0].is_object() || !entries[0].contains(key)) return -1;
    const json& v = entries[0][key];
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_string()) return StrToIntDef(v.get<std::string>(), -1);
    return -1;
}

void SetRowIds(INsrItem& item, int rowId) {
    json entries = Entries(item.GetErrorMsg());
    for (json& e : entries)
        if (e.is_object()) e["rowId"] = rowId;
    item.SetErrorMsg(entries.dump(-1, ' ', false, json::error_handler_t::replace));
}

bool IsDate(const std::string& text) {
    const TDateTime none(-1e9);
    return StrToDateTimeDefEx(text, none).Value != none.Value;
}

// How a coded or valued column's cell is accepted (the rows run in this order).
enum class TAccept { Names, Dict, YesNo, Region, Date, IdType };
struct TValueColumn {
    const char* Caption;
    const char* Prop;
    TAccept Accept;
    bool Set;  // set with the caption's text conversion once accepted
    std::vector<const char*> Names = {};
    TNsrDict Dict = TNsrDict::ZZLX;
};

const std::vector<TValueColumn>& ValueColumns() {
    static const std::vector<TValueColumn> kColumns = {
        {"人员状态", "NSRZT", TAccept::Names, true, {"正常", "非正常"}},
        {"性别", "XB", TAccept::Names, false, {"男", "女"}},
        {"任职受雇从业类型", "RZSGLX", TAccept::Dict, true, {}, TNsrDict::RZSGCYLX},
        {"入职年度就业情形", "RZNDJYQK", TAccept::Dict, true, {}, TNsrDict::RZNDJYQK},
        {"是否残疾", "SFCJ", TAccept::Names, true, {"是", "否"}},
        {"是否烈属", "SFLS", TAccept::Names, true, {"是", "否"}},
        {"是否孤老", "SFGL", TAccept::Names, true, {"是", "否"}},
        {"经常居住地（省）", "JCJZD_SHENG", TAccept::Region, true},
        {"经常居住地（市）", "JCJZD_SHI", TAccept::Region, true},
        {"经常居住地（区县）", "JCJZD_QX", TAccept::Region, true},
        {"户籍所在地（省）", "HJSZD_SHENG", TAccept::Region, true},
        {"户籍所在地（市）", "HJSZD_SHI", TAccept::Region, true},
        {"户籍所在地（区县）", "HJSZD_QX", TAccept::Region, true},
        {"联系地址（省）", "LXDZ_SHENG", TAccept::Region, true},
        {"联系地址（市）", "LXDZ_SHI", TAccept::Region, true},
        {"联系地址（区县）", "LXDZ_QX", TAccept::Region, true},
        {"学历", "XL", TAccept::Dict, true, {}, TNsrDict::XELI},
        {"开户银行", "KHYH", TAccept::Dict, true, {}, TNsrDict::Banks},
        {"出生日期", "CSNY", TAccept::Date, false},
        {"任职受雇从业日期", "RZSGRQ", TAccept::Date, false},
        {"离职日期", "LZRQ", TAccept::Date, false},
        {"首次入境时间", "WJR_SCRJSJ", TAccept::Date, false},
        {"预计离境时间", "WJR_YJLJSJ", TAccept::Date, false},
        {"职务", "ZW", TAccept::Dict, true, {}, TNsrDict::ZIWU},
        {"其他证件类型", "WJR_QTZZLX", TAccept::IdType, true},
        {"是否扣除减除费用", "SFKCJCFY", TAccept::Names, false, {"是", "否"}},
        {"开户行省份", "KHYH_SHENG", TAccept::Region, true},
    };
    return kColumns;
}

bool IsForeignPassportOrPermit(const std::string& zzlx) {
    for (const char* c : {"208", "239", "240", "241"})
        if (zzlx == c) return true;
    return false;
}

}  // namespace

int TTaxNsrManager::ImportExcelObjects(const std::string& fileName, INsrItems* items, INsrItems* errorItems,
                                       IExcelColumnInfoRecs* columns, std::string& rowIds, IProgressView* progress) {
    KV_TRACE("TTaxNsrManager.ImportExcelObjects");
    try {
        lastError_->Clear();
        if (!items || !errorItems || !columns) throw Exception("导入参数不完整。");
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        return DoImportExcelObjects(fileName, *items, *errorItems, *columns, rowIds, *view);
    } catch (const std::exception& e) {
        return ExportFailed("TTaxNsrManager.ImportExcelObjects", e, true);
    }
}

int TTaxNsrManager::DoImportExcelObjects(const std::string& fileName, INsrItems& items, INsrItems& errorItems,
                                         IExcelColumnInfoRecs& columns, std::string& rowIds,
                                         IProgressView& progress) {
    KV_TRACE("TTaxNsrManager.DoImportExcelObjects");
    IPtr<IExcelService> excel = GetGlobalExcelService();
    try {
        excel->Close();
        if (!excel->Open(fileName)) {
            const std::string why = excel->GetLastErrorText();
            lastError_->SetError(1, why.empty() ? "读取文件出错。" : why);
            return -1;
        }
        IPtr<IExcelCells> cells = excel->GetWorkbook()->GetCells();
        // The workbook column of a staff column found by caption; -1 when none.
        auto colOf = [&](std::initializer_list<const char*> captions) {
            for (const char* caption : captions)
                for (int k = 0; k < columns.Count(); ++k)
                    if (WithoutStars(columns.GetItem(k)->GetCaption()) == caption) return columns.GetItem(k)->GetColIndex();
            return -1;
        };
        auto fileCaptionOf = [&](const char* prop) {
            for (int k = 0; k < columns.Count(); ++k)
                if (columns.GetItem(k)->GetPropName() == prop) return Trim(columns.GetItem(k)->GetFileCaption());
            return std::string();
        };
        const int zzlxCol = colOf({"证件类型", "证照类型"}), zzhmCol = colOf({"证件号码", "证照号码"});
        const int gjCol = colOf({"国籍(地区)"}), xmCol = colOf({"姓名"});
        const std::string xmCaption = fileCaptionOf("XM"), zzhmCaption = fileCaptionOf("ZZHM");
        if (zzlxCol < 0 || zzhmCol < 0) {
            excel->Close();
            lastError_->SetError(1, Format("[%s]为必导入列，请重新选择。", {zzlxCol < 0 ? "证件类型" : "证件号码"}));
            return -1;
        }
        auto cell = [&](int col, int row) { return col < 0 ? std::string() : cells->GetCellText(col, row); };

        // Phase 1: the rows to read.
        progress.Start("正在检查Excel文件，请稍等", 100, "进度");
        std::vector<std::string> lines;
        std::vector<int> rows;
        TTextSet keys;
        if (rowIds.empty()) {
            const int rowCount = cells->GetRowCount(), colCount = cells->GetColCount();
            lines.reserve(size_t(std::max(rowCount, 0)));
            progress.SetMax(rowCount);
            progress.SetPosition(0);
            bool header = false;
            for (int r = 0; r < rowCount; ++r) {
                lines.emplace_back();
                progress.SetPosition(r + 1);
                progress.ProcessMessages();
                if (cells->IsEmptyRow(r)) continue;
                if (header) {
                    rows.push_back(r);
                    continue;
                }
                for (int c = 0; c < colCount && !header; ++c) {
                    const std::string t = Trim(cells->GetCellText(c, r));
                    header = (!xmCaption.empty() && t.find(xmCaption) != std::string::npos) ||
                             (!zzhmCaption.empty() && t.find(zzhmCaption) != std::string::npos);
                }
            }
        } else {
            lines = SplitString(StringReplace(rowIds, "\r\n", "\n"), '\n');
            for (int i = 0; i < items.GetCount(); ++i) {
                if (i % 100 == 0) progress.ProcessMessages();
                keys.Insert(items.GetNsrItem(i)->GetZZLX() + "_" + items.GetNsrItem(i)->GetZZHM());
            }
            if (items.GetCount() == 0)
                for (auto& l : lines) l.clear();
            progress.SetMax(errorItems.GetCount());
            progress.SetPosition(0);
            for (int i = 0; i < errorItems.GetCount(); ++i) {
                progress.SetPosition(i + 1);
                progress.ProcessMessages();
                rows.push_back(std::max(0, FirstInt(errorItems.GetNsrItem(i)->GetErrorMsg(), "rowId") - 1));
            }
            errorItems.Clear();
        }
        progress.Finish();
        progress.ProcessMessages();
        auto lineOf = [&](int row) -> std::string& {
            if (size_t(row) >= lines.size()) lines.resize(size_t(row) + 1);
            return lines[size_t(row)];
        };

        // Phase 2: the records. The workbook column of each coded and valued
        // column is found once, not for every row.
        std::vector<int> valueCols;
        for (const TValueColumn& v : ValueColumns()) valueCols.push_back(colOf({v.Caption}));
        IPtr<INsrItems> main = GetNsrItems();
        IPtr<IBaseFuncs> funcs = GetGlobalBaseFuncs();
        const TNsrCodes& codes = NsrCodes();
        progress.Start("正在读取人员信息，请稍等", 100, "进度");
        progress.SetMax(int(rows.size()));
        progress.SetPosition(0);
        // A first import reads each row once and in order: a row read is
        // given back. The rows an earlier import's errors name are kept.
        TReadRows read(rowIds.empty() ? cells.get() : nullptr);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i > 0) read.Release(rows[i - 1]);
            const int r = rows[i];
            progress.SetPosition(int(i) + 1);
            progress.ProcessMessages();
            IPtr<INsrItem> item = NewNsrItem();
            IPtr<INsrItem> stored;
            std::string params;
            try {
                item->SetZZLX(NsrDictCode(TNsrDict::ZZLX, Trim(cell(zzlxCol, r))));
                SetTextByCaption(item.get(), "证件号码", Trim(cell(zzhmCol, r)));
                const std::string gjText = Trim(cell(gjCol, r));
                if (gjCol >= 0 && !gjText.empty()) SetTextByCaption(item.get(), "国籍(地区)", gjText);
                int idx = main->IndexOfZZLXZZHM(item->GetZZLX(), item->GetZZHM());
                if (idx >= 0) {
                    stored = main->GetNsrItem(idx);
                    item->AssignFrom(stored.get());
                    item->SetErrorMsg("");
                    item->SetExcelContent("");
                    if (xmCol >= 0 && item->GetRZZT() == 3 && Trim(cell(xmCol, r)) != item->GetXM())
                        AddError(*item, "XM", "身份验证不通过的人员只能通过编辑界面修改姓名。", r + 1);
                    if (gjCol >= 0 && item->GetRZZT() == 4 && !gjText.empty()) {
                        const std::string c = NsrCountryKnown(gjText) ? gjText : NsrCountryCode(gjText);
                        if (!c.empty() && c != item->GetGJ())
                            AddError(*item, "GJ", "身份验证为暂不验证的人员不可修改国籍。", r + 1);
                    }
                }
                if (!item->NeedWJRInfo() && item->GetGJ() != codes.China) item->SetGJ(codes.China);
                // Coded and valued columns.
                for (size_t vc = 0; vc < ValueColumns().size(); ++vc) {
                    const TValueColumn& v = ValueColumns()[vc];
                    const int col = valueCols[vc];
                    const std::string text = Trim(cell(col, r));
                    if (col < 0 || text.empty()) continue;
                    bool ok = false;
                    switch (v.Accept) {
                    case TAccept::Names:
                        for (const char* n : v.Names) ok = ok || text == n;
                        break;
                    case TAccept::Dict: ok = !NsrDictCode(v.Dict, text).empty(); break;
                    case TAccept::YesNo: ok = NsrYesNoValue(text) >= 0; break;
                    case TAccept::Date: ok = IsDate(text); break;
                    case TAccept::IdType:
                        ok = !NsrDictCode(TNsrDict::ZZLX, text).empty() || !NsrDictName(TNsrDict::ZZLX, text).empty();
                        break;
                    case TAccept::Region: {
                        std::string failure;
                        ok = TrySetTextByCaption(item.get(), v.Caption, text, failure) &&
                             !GetTextByPropName(item.get(), v.Prop).empty();
                        break;
                    }
                    }
                    if (!ok) AddError(*item, v.Prop, Format("不是有效的[%s]。", {v.Caption}), r + 1);
                    else if (v.Set && v.Accept != TAccept::Region) SetTextByCaption(item.get(), v.Caption, text);
                }
                // The assigned columns, each kept as read.
                TRowCells content(TRowCells::TKeys::Staff, r);
                for (int k = 0; k < columns.Count(); ++k) {
                    IPtr<IExcelColumnInfoRec> e = columns.GetItem(k);
                    const int ci = columns_->IndexOfPropName(e->GetPropName());
                    if (ci < 0) continue;
                    std::string text = cell(e->GetColIndex(), r);
                    content.Add(k, text);
                    const std::string prop = e->GetPropName(), caption = columns_->GetItem(ci)->GetCaption();
                    try {
                        text = Trim(text);
                        if (item->GetZZLX() == codes.ResidentCard && prop == "CSNY") continue;
                        if (prop == "LZRQ" && text.empty()) text = "0100-01-01";
                        if (prop == "WJR_XM" && !IsForeignPassportOrPermit(item->GetZZLX())) continue;
                        if (prop == "RZNDJYQK" && text.empty()) {
                            item->SetRZNDJYQK("");
                            continue;
                        }
                        if (text.empty()) continue;
                        if (prop == "ZZHM" && item->GetZZLX() == codes.ResidentCard) text = UpperCase(text);
                        SetTextByCaption(item.get(), caption, text);
                    } catch (const std::exception&) {
                        if (prop == "CSNY" || prop == "RZSGRQ" || prop == "LZRQ")
                            AddError(*item, prop, caption + "不是合法的日期格式。", r + 1);
                    }
                }
                content.ShrinkToFit();
                if (auto* own = dynamic_cast<TNsrItem*>(item.get())) own->SetExcelCells(std::move(content));
                else item->SetExcelContent(content.Text());
                if (stored) {
                    // A stored detail without its divisions is dropped with them.
                    if (stored->GetJCJZD_SHENG().empty() && stored->GetJCJZD_SHI().empty() &&
                        stored->GetJCJZD_QX().empty() && !stored->GetJCJZD_XXDZ().empty())
                        item->SetJCJZD_XXDZ("");
                    if (stored->GetHJSZD_SHENG().empty() && stored->GetHJSZD_SHI().empty() &&
                        stored->GetHJSZD_QX().empty() && !stored->GetHJSZD_XXDZ().empty())
                        item->SetHJSZD_XXDZ("");
                }
                params = stored ? std::string() : "SAVETYPE=INSERT;";
                funcs->SetParamValue(params, "EDITSTATE", "3");
                std::string prop;
                item->Vieify(prop, params);
            } catch (const std::exception& e) {
                // The row's fault is reported on the row, not dropped.
                AddError(*item, "", e.what(), r + 1);
            }
            const int idx = main->IndexOfZZLXZZHM(item->GetZZLX(), item->GetZZHM());
            if (idx >= 0) {
                IPtr<INsrItem> now = main->GetNsrItem(idx);
                if (item->GetRZZT() == 3 && item->GetXM() != now->GetXM()) item->SetRZZT(0);
                if (now->GetSBZT() == 1) AddError(*item, "", "报送状态为待反馈，不允许修改。", r + 1);
            }
            item->SetSBZT(0);
            if (item->RefreshData("") == -1)
                AddError(*item, "", item->GetLastError() ? item->GetLastError()->GetErrorMsg() : "", r + 1);
            CheckImportedRecord(*item, params, r + 1);

            const std::string key = item->GetZZLX() + "_" + item->GetZZHM();
            if (!keys.Insert(key)) {
                const char* msg = "模板中该人员存在多条数据，请检查后重新导入。";
                AddError(*item, "", msg, r + 1);
                const int inErrors = errorItems.IndexOfZZLXZZHM(item->GetZZLX(), item->GetZZHM());
                if (inErrors >= 0) {
                    IPtr<INsrItem> earlier = errorItems.GetNsrItem(inErrors);
                    AddError(*earlier, "", msg, FirstInt(earlier->GetExcelContent(), "rowId") + 1);
                }
                const int inItems = items.IndexOfZZLXZZHM(item->GetZZLX(), item->GetZZHM());
                if (inItems >= 0) {
                    IPtr<INsrItem> earlier = items.GetNsrItem(inItems);
                    const int row = FirstInt(earlier->GetExcelContent(), "rowId");
                    AddError(*earlier, "", msg, row + 1);
                    SetRowIds(*earlier, row + 1);
                    errorItems.AddNsr(earlier.get());
                    items.Delete(inItems);
                    if (row >= 0) lineOf(row).clear();
                    lineOf(r).clear();
                }
            }
            if (!Entries(item->GetErrorMsg()).empty()) {
                SetRowIds(*item, r + 1);
                errorItems.AddNsr(item.get());
            } else {
                lineOf(r) = item->GetNSRID();
                items.AddNsr(item.get());
            }
        }
        // Every cell is read: the workbook goes before the lists are ordered.
        cells = nullptr;
        excel->Close();

        // The accepted records in the order of their rows.
        int pos = 0;
        for (size_t l = 0; l < lines.size(); ++l) {
            if (l % 100 == 0) progress.ProcessMessages();
            if (lines[l].empty()) continue;
            const int j = items.IndexOfNSRID(lines[l]);
            if (j < 0) continue;
            if (j != pos) {
                IPtr<INsrItem> copy = NewNsrItem();
                copy->AssignFrom(items.GetNsrItem(j).get());
                items.Delete(j);
                items.Insert(pos, copy.get());
            }
            ++pos;
        }
        // Written into room taken once: the list of a large import is megabytes.
        size_t size = 0;
        for (const std::string& l : lines) size += l.size() + 2;
        std::string text;
        text.reserve(size);
        for (size_t l = 0; l < lines.size(); ++l) text.append(l ? "\r\n" : "").append(lines[l]);
        rowIds = std::move(text);
        progress.SetPosition(progress.GetMax());
        progress.ProcessMessages();
        progress.Finish();
        return 0;
    } catch (const std::exception& e) {
        progress.Finish();
        return ExportFailed("TTaxNsrManager.DoImportExcelObjects", e, true);
    }
}

void TTaxNsrManager::CheckImportedRecord(INsrItem& item, const std::string& params, int rowId) {
    lastError_->Clear();
    std::string caption, p = params;
    if (VerifyObject(&item, caption, p) == -1)
        AddError(item, columns_->PropNameByCaption(caption), lastError_->GetErrorMsg(), rowId);
    lastError_->Clear();
}

}  // namespace kv
