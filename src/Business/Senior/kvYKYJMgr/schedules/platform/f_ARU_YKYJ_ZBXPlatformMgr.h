// What the two exchanges with the insurance platform share: the download of
// the month's platform records under the identity voucher, their storage
// per agent and month, the listing with the deduction marks of the income
// tables, the automatic deduction into the income records of one item and
// into the month's schedule, the Excel export, the print and the upload of
// the month's schedule. Derived (the health or the pension manager) gives
// what differs:
//   static const TZBXTexts& Texts();
//   static const std::vector<TZBXColumn<ItemIntf>>& Columns();     // the stored fields
//   void CompleteFromPlatform(const nlohmann::json& e, Item& item); // what the keys do not give
//   std::string ListSQL(const std::string& marks, ConditionIntf* condition);
//   Currency Deduction(ItemIntf& item, IARU_YKYJ_TaxItem& record); // into the record
//   void Deducted(ItemIntf& item, IARU_YKYJ_TaxItem& record);      // after its Calc
//   bool WriteSchedule(ItemIntf& item);
//   bool DuplicatesOnlyOfSelected();                                 // the notice's rule
//   static const std::vector<TZBXShown<ItemIntf>>& Shown();         // exported and printed
//   bool UploadBody(nlohmann::ordered_json& body);                   // false: failed
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "f_ARU_YKYJ_DeclareIntf.h"
#include "f_ARU_YKYJ_InsuranceRecords.h"
#include "f_ARU_YKYJ_JMXXMgrImpl.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_ZBXIntf.h"
#include "f_ARU_YKYJ_ZBXZDDKMgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DBIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_JsonLimit.h"
#include "f_NetMgrIntf.h"
#include "f_PlatformManagerIntf.h"
#include "f_ScheduleSQL.h"
#include "f_SubAppInfoIntf.h"
#include "f_TaxItemCommon.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

struct TZBXTexts {
    const char* Class;           // "TARU_YKYJ_ZBXSYJKBXManager"
    const char* Kind;            // "商业健康保险", in the progress text
    const char* Download;        // business code of the download
    const char* Upload;          // business code of the upload
    const char* DownloadMethod;  // traced names of the two
    const char* UploadMethod;
    int VoucherKind;
    const char* Table;           // the platform rows of the month
    const char* Amount;          // the income tables' column and the records' sub-value
    const char* ExportTemplate;  // under the export template folder
    const char* PrintTemplate;   // under the print template folder
};

// A stored field of the platform records: its column, its key in the
// platform's answer (none where the platform does not send it) and its
// accessors, a text or an amount.
template <class ItemIntf>
struct TZBXColumn {
    const char* Column;
    const char* Key;
    std::string (ItemIntf::*GetText)();
    void (ItemIntf::*SetText)(const std::string&);
    Currency (ItemIntf::*GetMoney)();
    void (ItemIntf::*SetMoney)(Currency);
};
#define KV_ZBX_TEXT_COLUMN(I, COLUMN, KEY, N) \
    TZBXColumn<I> { COLUMN, KEY, &I::Get##N, &I::Set##N, nullptr, nullptr }
#define KV_ZBX_MONEY_COLUMN(I, COLUMN, KEY, N) \
    TZBXColumn<I> { COLUMN, KEY, nullptr, nullptr, &I::Get##N, &I::Set##N }

// A field of the export and the print, in their order: a text of the given
// print width, or an amount.
template <class ItemIntf>
struct TZBXShown {
    const char* Name;
    int Size;
    std::string (*Text)(ItemIntf&);
    Currency (ItemIntf::*Money)();
};
#define KV_ZBX_SHOWN_TEXT(I, N, SIZE) \
    TZBXShown<I> { #N, SIZE, [](I& r) { return r.Get##N(); }, nullptr }
#define KV_ZBX_SHOWN_MONEY(I, N) \
    TZBXShown<I> { #N, 0, nullptr, &I::Get##N }
// The person's fields the two shown tables open with.
#define KV_ZBX_SHOWN_PERSON(I)                                                                         \
    KV_ZBX_SHOWN_TEXT(I, GH, 80), KV_ZBX_SHOWN_TEXT(I, XM, 100),                                     \
        TZBXShown<I>{"GJ", 100, [](I& r) { return GJName(r.GetGJ()); }, nullptr},                    \
        TZBXShown<I>{"ZZLX", 100, [](I& r) { return ZZLXName(r.GetZZLX()); }, nullptr},              \
        KV_ZBX_SHOWN_TEXT(I, ZZHM, 100)
#define KV_ZBX_SHOWN_DKZT(I, SIZE) \
    TZBXShown<I> { "DKZT", SIZE, [](I& r) { return r.GetDKZTCaption(); }, nullptr }

// A value of a schedule row: its column, its format mark and the value.
struct TZBXValue {
    const char* Column;
    const char* Mark;
    TVarRec Value;
};

// The getter and setter of a text or amount field of the platform records.
#define KV_ZBX_TEXT(N)                              \
    std::string Get##N() override { return F##N; } \
    void Set##N(const std::string& v) override { F##N = v; }
#define KV_ZBX_MONEY(N)                          \
    Currency Get##N() override { return F##N; } \
    void Set##N(Currency v) override { F##N = v; }
// The income items the automatic deduction takes, with their manager.
// Empty for any other code; match is the code of the records (0101 for 0100).
IPtr<IARU_YKYJ_TaxItemManager> DeductionItemManager(const std::string& sdxm, std::string& match);
// The code of the income records an item deducts into: 0101 for 0100.
std::string DeductionRecordCode(const std::string& sdxm);
// "01" 有效, "02" 中止, "03" 终止, "00" 全部; "0" 未抵扣, "1" 已抵扣; else empty.
std::string HealthBDZTCaption(const std::string& code);
std::string DKZTCaptionOf(const std::string& code);
// An amount of the platform: a number or a numeric text, four decimals; 0
// for anything else.
Currency PlatformAmount(const nlohmann::json& object, const char* key);
// The income record's deduction sub-value ("BQQTKC.<name>"), 0 when unreadable.
Currency SubAmount(IARU_YKYJ_TaxItem& record, const std::string& name);
void SetSubAmount(IARU_YKYJ_TaxItem& record, const std::string& name, Currency amount);
// The verification texts of a record, each between CR LF.
std::string RecordErrorTexts(IARU_YKYJ_TaxItem& record);
// The amount into the record's sub-value, the record calculated and
// checked; false with the record's error texts in message.
bool TryDeduction(IARU_YKYJ_TaxItem& record, const std::string& name, Currency amount, std::string& message);

// Each income record of the item ("SDXM=" of params, 0100 as 0101) and the
// person, handed to visit until it answers -1; -1 then, -2 when the person
// has no such record, else 0. item gets the records' code.
template <class Visit>
int ForEachDeductionRecord(IARU_YKYJ_TaxItems* taxItems, const std::string& params, const std::string& zzlx,
                           const std::string& zzhm, std::string& item, Visit&& visit) {
    item = DeductionRecordCode(GetBaseFuncs()->GetParamValue(params, "SDXM"));
    bool found = false;
    for (int i = 0; taxItems && i < taxItems->GetCount(); ++i) {
        IPtr<IARU_YKYJ_TaxItem> r = taxItems->GetTaxItem(i);
        if (!r || r->GetSDXM() != item || r->GetZZLX() != zzlx || r->GetZZHM() != zzhm) continue;
        found = true;
        if (visit(*r) != 0) return -1;
    }
    return found ? 0 : -2;
}

// A refusal of a record's check: the field and the text, -1.
inline int ZBXRefuse(std::string& propName, std::string& message, const char* prop, const std::string& text) {
    propName = prop;
    message = text;
    return -1;
}

// The texts of a record's deduction check: the sub-value, the refusal where
// an income record already has an amount (item name, amount) and the one
// where the person has no income record of the item (item name).
struct TZBXVerifyTexts {
    const char* Amount;
    const char* AlreadyDeducted;
    const char* NoRecord;
};

// The check of a platform record before its deduction: each of the person's
// income records of the item must take amount(record) cleanly, then the
// record's own fields must pass check(); -1 with the field and the text of
// the first refusal.
template <class Amount, class Check>
int VerifyZBXDeduction(const std::string& method, IARU_YKYJ_TaxItems* taxItems, const std::string& params,
                       const std::string& zzlx, const std::string& zzhm, const TZBXVerifyTexts& texts,
                       std::string& propName, std::string& message, Amount&& amount, Check&& check) {
    KV_TRACE(method);
    try {
        std::string item;
        const int matched = ForEachDeductionRecord(taxItems, params, zzlx, zzhm, item, [&](IARU_YKYJ_TaxItem& r) {
            if (const Currency had = SubAmount(r, texts.Amount); had > Currency())
                return ZBXRefuse(propName, message, texts.Amount,
                                 Format(texts.AlreadyDeducted, {SDXMName(item), had.ToString(2)}));
            std::string errors;
            return TryDeduction(r, texts.Amount, amount(r), errors) ? 0
                                                                     : ZBXRefuse(propName, message, texts.Amount, errors);
        });
        if (matched == -1) return -1;
        if (matched == -2) return ZBXRefuse(propName, message, texts.Amount, Format(texts.NoRecord, {SDXMName(item)}));
        return check();
    } catch (const std::exception& e) {
        LogError("[" + method + "]" + e.what());
        return -1;
    }
}

// The first and last day of a month "yyyymm" (or "yyyy-mm").
std::string MonthFirstDayText(const std::string& month);
std::string MonthLastDayText(const std::string& month);
// The GH of the registered person of the document; empty when none.
std::string StaffNumberOf(const std::string& zzlx, const std::string& zzhm, std::string* nsrid = nullptr);

// A list of the platform records with the search by document.
template <class ItemIntf, class ItemsIntf>
class TZBXItems : public TItems, public virtual ItemsIntf {
public:
    KV_INTERFACES(TItems, ItemsIntf)
    IPtr<ItemIntf> GetRecord(int index) override { return Supports<ItemIntf>(GetItem(index)); }
    int IndexOfZZLXZZHM(const std::string& zzlx, const std::string& zzhm) override {
        for (int i = 0; i < GetCount(); ++i)
            if (IPtr<ItemIntf> r = GetRecord(i); r && r->GetZZLX() == zzlx && r->GetZZHM() == zzhm) return i;
        return -1;
    }
};

// The kinds a platform manager works on, from the record and its interfaces.
template <class TItem, class TItemIntf, class TItemsIntf, class TConditionIntf, class TManagerIntf>
struct TZBXTypes {
    using Item = TItem;
    using ItemIntf = TItemIntf;
    using Items = TZBXItems<TItemIntf, TItemsIntf>;
    using ItemsIntf = TItemsIntf;
    using ConditionIntf = TConditionIntf;
    using ManagerIntf = TManagerIntf;
};

template <class Derived, class T>
class TZBXPlatformManager : public TBusinessObject, public virtual T::ManagerIntf {
public:
    using Item = typename T::Item;
    using ItemIntf = typename T::ItemIntf;
    using Items = typename T::Items;
    using ItemsIntf = typename T::ItemsIntf;
    using ConditionIntf = typename T::ConditionIntf;

    TZBXPlatformManager() : FError(NewModuleErrorInfo()), FSDXMTables(GetListService()->NewStringList()) {
        IPtr<ISDXMCodeDict> items = GetSDXMCodeDict();
        FSDXMTables->Add(items->GetDM0100() + "=ARU_YKYJ_GZXJB");
        FSDXMTables->Add(items->GetDM0400() + "=ARU_YKYJ_FGZXJB");
        FSDXMTables->Add(items->GetDM0110() + "=ARU_YKYJ_NJLQMXB");
    }
    KV_INTERFACES(TBusinessObject, typename T::ManagerIntf)

    IPtr<IErrorInfo> GetLastError() override { return FError; }
    IPtr<IStringList> GetSDXMTables() override { return FSDXMTables; }
    void SetSDXMTables(IStringList* tables) override { FSDXMTables = tables; }
    IPtr<ItemsIntf> NewItems() override { return New<Items>(); }
    IPtr<ItemIntf> NewItem() override { return New<Item>(); }
    std::string DKZTToCaption(const std::string& code) override { return DKZTCaptionOf(code); }
    std::string CaptionToDKZT(const std::string& caption) override {
        return caption == "未抵扣" ? "0" : caption == "已抵扣" ? "1" : "";
    }

    int LoadObjects(IPtr<ItemsIntf>& items, ConditionIntf* condition, IProgressView* progress) override {
        KV_TRACE(Method("LoadObjects"));
        try {
            if (!items) items = NewItems();
            items->Clear();
            std::string sql;
            if (!MakeUpQuerySQL(condition, sql) || sql.empty()) return -1;
            IPtr<IDBQuery> q = GetGlobalDBMechanism()->NewQuery();
            if (!q->OpenSQL(sql)) {
                FError->SetError(1, kDBOperationFailed);
                LogError(Method("LoadObjects") + " Execute SQL ERROR：" + sql + " " + q->GetLastError());
                return -1;
            }
            std::vector<IPtr<Item>> rows;
            IPtr<IDBFields> f = q->GetFields();
            for (; !q->Eof(); q->Next()) {
                IPtr<Item> item = New<Item>();
                FillFromRow(*f, *item);
                IPtr<IDBValue> mark = f->FieldByName(Texts().Amount);
                item->SetDKZT(mark && !mark->IsNull() && mark->AsCurrency() > Currency() ? "1" : "0");
                item->SetGH(StaffNumberOf(item->GetZZLX(), item->GetZZHM()));
                rows.push_back(item);
            }
            IPtr<IProgressView> view = ProgressViewOrDefault(progress);
            const int n = int(rows.size());
            view->SetMax(n - 1);
            const std::string dkzt = condition ? condition->GetDKZT() : std::string();
            for (int i = 0; i < n; ++i) {
                view->SetPosition(i);
                view->SetText(Format("正在加载[%s]信息[%d/%d]，请稍等...", {Texts().Kind, i + 1, n}));
                if (!dkzt.empty() && dkzt != rows[size_t(i)]->GetDKZT()) continue;
                items->Add(static_cast<ItemIntf*>(rows[size_t(i)].get()));
            }
            return 0;
        } catch (const std::exception& e) {
            return Failed("LoadObjects", e);
        }
    }

    int ImportToDKDJ(ItemsIntf* items, const std::string& sdxm, IProgressView* progress) override {
        KV_TRACE(Method("ImportToDKDJ"));
        try {
            if (!items) return -1;
            IPtr<IProgressView> view = ProgressViewOrDefault(progress);
            view->Start("正在进行自动抵扣，请稍等", 100, "进度");
            view->SetMax(100);
            TProgressFinish finish{*view};
            if (!SyncInfoFormNSRJCXXB()) return -1;
            std::string params;
            GetBaseFuncs()->SetParamValue(params, "SDXM", sdxm);
            IPtr<IARU_YKYJ_TaxItems> taxItems;
            if (LoadTaxItems(taxItems, sdxm, *items) != 0) return -1;
            IPtr<ItemsIntf> passed;
            if (VerifyObjects(items, taxItems.get(), passed, params) != 0) return -1;
            IPtr<IDBMechanism> db = GetGlobalDBMechanism();
            TDBTransaction transaction(db.get());
            if (!transaction.Began()) throw Exception("开启数据库事务失败：" + db->GetLastError());
            // The result text of the checks stays for the view to show.
            const IPtr<IErrorInfo> report = NewModuleErrorInfo();
            report->Assign(FError.get());
            if (ImportToSDXMMX(*taxItems, *passed, sdxm) != 0) return -1;
            for (int i = 0; i < passed->GetCount(); ++i)
                if (IPtr<ItemIntf> item = passed->GetRecord(i); item && !Self().WriteSchedule(*item)) return -1;
            if (!transaction.Commit()) throw Exception("提交数据库事务失败：" + db->GetLastError());
            FError->Assign(report.get());
            return 0;
        } catch (const std::exception& e) {
            return Failed("ImportToDKDJ", e);
        }
    }

    int VerifyObjects(ItemsIntf* items, IARU_YKYJ_TaxItems* taxItems, IPtr<ItemsIntf>& passed,
                      const std::string& params) override {
        KV_TRACE(Method("VerifyObjects"));
        try {
            if (!items) return -1;
            if (!passed) passed = NewItems();
            passed->Clear();
            std::string failures;
            for (int i = 0; i < items->GetCount(); ++i) {
                IPtr<ItemIntf> item = items->GetRecord(i);
                if (!item) continue;
                std::string prop, message;
                const bool ok = item->Verify(taxItems, prop, params, message) == 0;
                if (ok) passed->Add(item.get());
                if (ok && message.empty()) continue;
                failures += Format("姓名[%s] 证件类型[%s] 证件号码[%s] ",
                                   {item->GetXM(), ZZLXName(item->GetZZLX()), item->GetZZHM()}) +
                            message + "\r\n\r\n";
            }
            const int n = items->GetCount(), ok = passed->GetCount();
            FError->SetError(1, "自动扣除结果信息\r\n===================================================\r\n\r\n" +
                                    failures +
                                    Format("本次需自动扣除%d人，其中成功%d人，失败%d人。", {n, ok, n - ok}));
            return 0;
        } catch (const std::exception& e) {
            return Failed("VerifyObjects", e);
        }
    }

    int ExportObjects(ItemsIntf* items, const std::string& fileName, IProgressView*) override {
        KV_TRACE(Method("ExportObjects"));
        try {
            namespace fs = std::filesystem;
            const std::string form = GetGlobalSubAppInfo()->GetTemplatesPath() + Texts().ExportTemplate;
            std::error_code ec;
            if (!fs::is_regular_file(form, ec)) return Message("导出失败，模板文件不存在。");
            IPtr<IExcelService> excel = GetGlobalExcelService();
            excel->Close();
            if (!excel->Open(form)) return Message(Format("读取模板文件[%s]出错！", {form}));
            IPtr<IExcelCells> sheet = excel->GetWorkbook()->GetActiveSheet();
            for (int i = 0; items && i < items->GetCount(); ++i)
                if (IPtr<ItemIntf> item = items->GetRecord(i)) WriteExportRow(*sheet, i + 1, *item);
            const bool saved = excel->SaveAs(XlsxFileName(fileName));
            const std::string failure = excel->GetLastErrorText();
            excel->Close();
            if (!saved) return Message(Format("写文件失败，失败原因：%s", {failure}));
            return 0;
        } catch (const std::exception& e) {
            LogError("[" + Method("ExportObjects") + "]" + e.what());
            FError->SetError(1000001, e.what());
            return -1;
        }
    }

    int PrintObjects(ItemsIntf* items) override {
        KV_TRACE(Method("PrintObjects"));
        try {
            namespace fs = std::filesystem;
            const std::string folder = GetGlobalSubAppInfo()->GetReportsPath();
            const std::string layout = folder + Texts().PrintTemplate;
            std::error_code ec;
            // Our own layout of the template lies beside it (".layout.json").
            if (!fs::is_regular_file(fs::path(layout).replace_extension(".layout.json"), ec)) {
                GetGlobalUIService()->ShowInfo(Format("没有找到相应的配置文件[%s]！", {Texts().PrintTemplate}));
                return -1;
            }
            IPtr<IMemTable> data = DoCreatePrintDataSet(items);
            if (!data) throw Exception("创建打印数据集失败！");
            IPtr<IListService> lists = GetListService();
            IPtr<IStringList> params = lists->NewStringList(), pictures = lists->NewStringList();
            std::string failure;
            // The report file is handed on as the engine expects it; the layout draws the report.
            if (GetGlobalPlatformManager()->PrintReport(layout, folder + "nsrjcxxNJXX.rav", folder + "PrinterSet.xml",
                                                        1, 0, nullptr, data.get(), params.get(), failure,
                                                        pictures.get()))
                return 0;
            GetGlobalUIService()->ShowInfo(failure);
            FError->SetError(1, failure);
            return -1;
        } catch (const std::exception& e) {
            return Failed("PrintObjects", e);
        }
    }

protected:
    Derived& Self() { return static_cast<Derived&>(*this); }
    static const TZBXTexts& Texts() { return Derived::Texts(); }
    static std::string Method(const char* name) { return std::string(Texts().Class) + "." + name; }
    TScheduleSQL Sql() { return {*FError, Texts().Class}; }
    int Failed(const char* method, const std::exception& e) { return Sql().Failed(method, e); }
    int Message(const std::string& text) {
        FError->SetError(1, text);
        return -1;
    }
    void CopyError(IErrorInfo* from) {
        if (from) FError->SetError(from->GetErrorCode(), from->GetErrorMsg());
    }

    // The month's platform records under the voucher of the kind, stored in
    // place of the month's earlier ones.
    int DoDownload(IPtr<ItemsIntf>& items, IProgressView* progress) {
        const char* method = Texts().DownloadMethod;
        KV_TRACE(Method(method));
        try {
            IPtr<IProgressView> view = ProgressViewOrDefault(progress);
            view->Start("正在下载保单信息，请稍等", 100, "进度");
            view->SetMax(100);
            TProgressFinish finish{*view};
            const std::string sdyf = YKYJDeclareSDYF();
            IPtr<INetManager> net = GetGlobalSxfwNetManager();
            IPtr<INetInfo> request = net->NewNetInfo(Texts().Download);
            if (!request) return CopyError(net->GetErrorInfo().get()), -1;
            request->SetReqText(
                nlohmann::ordered_json{{"skssqq", MonthFirstDayText(sdyf)}, {"skssqz", MonthLastDayText(sdyf)}}.dump());
            std::string voucher;
            if (!CurrentVoucher(voucher)) return -1;
            request->GetReqHead()->Setsfpz(voucher);
            view->SetPosition(10);
            if (net->HttpPost(request.get()) != 0) return CopyError(net->GetErrorInfo().get()), -1;
            view->SetPosition(50);
            const nlohmann::json answer = ParseJsonLimited(request->GetRespText());
            if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_array()) {
                LogError("[" + Method(method) + "]反馈报文不合法");
                FError->SetError(1, "反馈报文不合法");
                return -1;
            }
            if (!items) items = NewItems();
            items->Clear();
            for (const nlohmann::json& e : answer["data"]) {
                if (!e.is_object()) continue;
                IPtr<Item> item = New<Item>();
                FillFromPlatform(e, *item);
                item->SetBDZT("01");
                std::string nsrid;
                item->SetGH(StaffNumberOf(item->GetZZLX(), item->GetZZHM(), &nsrid));
                item->SetNsrID(nsrid);
                items->Add(static_cast<ItemIntf*>(item.get()));
            }
            view->SetPosition(60);
            IPtr<IDBMechanism> db = GetGlobalDBMechanism();
            TDBTransaction transaction(db.get());
            if (!transaction.Began()) throw Exception("开启数据库事务失败：" + db->GetLastError());
            if (SaveObjects(*items, sdyf) != 0) return -1;
            if (!transaction.Commit()) throw Exception("提交数据库事务失败：" + db->GetLastError());
            view->SetPosition(100);
            return 0;
        } catch (const std::exception& e) {
            return Failed(method, e);
        }
    }

    // The month's schedule to the platform; without schedule rows nothing is sent.
    int DoUpload(IARU_DeclareInfo* declareInfo) {
        const char* method = Texts().UploadMethod;
        KV_TRACE(Method(method));
        try {
            IPtr<IARU_YKYJ_ZBXZDDKManager> vouchers = GetYKYJCategoryManager()->GetZBXZDDKManager();
            IPtr<IARU_YKYJ_ZBXSFPZInfo> voucher;
            if (vouchers->LoadCurSFPZInfo(Texts().VoucherKind, voucher) != 0)
                return CopyError(vouchers->GetLastError().get()), -1;
            IPtr<INetManager> net = GetGlobalSxfwNetManager();
            IPtr<INetInfo> request = net->NewNetInfo(Texts().Upload);
            if (!request) return CopyError(net->GetErrorInfo().get()), -1;
            const std::string sdyf = YKYJDeclareSDYF();
            nlohmann::ordered_json body;
            body["pzzldm"] = "BDA0610135";
            if (Texts().VoucherKind == kVoucherPension) body["tbrsf"] = "扣缴义务人";
            body["skssqq"] = MonthFirstDayText(sdyf);
            body["skssqz"] = MonthLastDayText(sdyf);
            body["fbscsj"] = declareInfo ? FormatDateTime("yyyy-mm-dd hh:nn:ss", declareInfo->GetSBSJ()) : std::string();
            body["mxsjx"] = nlohmann::ordered_json::array();
            if (!Self().UploadBody(body)) return -1;
            if (body["mxsjx"].empty()) return 0;
            request->SetReqText(body.dump());
            request->GetReqHead()->Setsfpz(voucher->GetSFPZ());
            if (net->HttpPost(request.get()) != 0) {
                CopyError(net->GetErrorInfo().get());
                LogError("[" + Method(method) + "] 上传抵扣信息失败。");
                return -1;
            }
            voucher->SetSFSC(1);
            voucher->SetSCSJ(VoucherTimeText());
            if (vouchers->SaveSFPZInfo(voucher.get()) != 0) {
                CopyError(vouchers->GetLastError().get());
                LogError("[" + Method(method) + "] 更新身份凭证信息失败。");
                return -1;
            }
            return 0;
        } catch (const std::exception& e) {
            return Failed(method, e);
        }
    }

    // The amount text of an upload: the currency value without trailing zeros.
    static std::string UploadAmount(Currency amount) { return amount.ToShortString(); }

    bool CurrentVoucher(std::string& voucher) {
        IPtr<IARU_YKYJ_ZBXZDDKManager> vouchers = GetYKYJCategoryManager()->GetZBXZDDKManager();
        IPtr<IARU_YKYJ_ZBXSFPZInfo> info;
        if (vouchers->LoadCurSFPZInfo(Texts().VoucherKind, info) != 0) {
            CopyError(vouchers->GetLastError().get());
            return false;
        }
        voucher = info->GetSFPZ();
        return true;
    }

    int SaveObjects(ItemsIntf& items, const std::string& sdyf) {
        const std::string table = Texts().Table;
        const std::string del = FormatSQL("DELETE FROM " + table + " WHERE KJYWRID=%d AND SDYF=%q",
                                          {GetGlobalAgentID(), sdyf});
        if (!Sql().Run(del, "SaveObjects", kDBOperationFailed, " SQL ERROR:")) return DatabaseError();
        for (int i = 0; i < items.GetCount(); ++i) {
            IPtr<ItemIntf> item = items.GetRecord(i);
            if (item && !Sql().Run(InsertSQL(*item), "SaveObjects", kDBOperationFailed, " SQL ERROR:"))
                return DatabaseError();
        }
        return 0;
    }
    void FillFromPlatform(const nlohmann::json& e, Item& item) {
        for (const TZBXColumn<ItemIntf>& c : Derived::Columns()) {
            if (!c.Key) continue;
            if (c.SetText) (item.*c.SetText)(JsonText(e, c.Key));
            else (item.*c.SetMoney)(PlatformAmount(e, c.Key));
        }
        item.SetZZLX(GetZZLXCodeDict()->FromPlatformCode(item.GetZZLX()));
        Self().CompleteFromPlatform(e, item);
    }
    void FillFromRow(IDBFields& f, Item& item) {
        for (const TZBXColumn<ItemIntf>& c : Derived::Columns()) {
            if (c.SetText) (item.*c.SetText)(FieldText(f, c.Column));
            else (item.*c.SetMoney)(FieldMoney(f, c.Column));
        }
    }
    std::string InsertSQL(ItemIntf& item) {
        std::string columns = "KJYWRID, SDYF";
        std::string values = FormatSQL("%d, %q", {GetGlobalAgentID(), YKYJDeclareSDYF()});
        for (const TZBXColumn<ItemIntf>& c : Derived::Columns()) {
            columns += std::string(", ") + c.Column;
            values += ", " + (c.GetText ? FormatSQL("%q", {(item.*c.GetText)()})
                                        : FormatSQL("%.2f", {(item.*c.GetMoney)()}));
        }
        return "INSERT INTO " + std::string(Texts().Table) + "(" + columns + ") VALUES(" + values + ")";
    }

    void WriteExportRow(IExcelCells& sheet, int row, ItemIntf& item) {
        int col = 0;
        for (const TZBXShown<ItemIntf>& c : Derived::Shown())
            sheet.SetCellText(col++, row, c.Text ? c.Text(item) : (item.*c.Money)().ToString(2));
    }

    // The schedule row of the keys, added or updated with the values.
    bool WriteScheduleRow(const char* table, const char* method, std::initializer_list<TZBXValue> keys,
                          std::initializer_list<TZBXValue> values) {
        const auto joined = [](std::initializer_list<TZBXValue> list, const char* glue) {
            std::string text;
            for (const TZBXValue& v : list)
                text += (text.empty() ? std::string() : std::string(glue)) + v.Column + "=" + FormatSQL(v.Mark, {v.Value});
            return text;
        };
        const std::string where = " WHERE " + joined(keys, " AND ");
        IPtr<IDBQuery> q;
        if (!Sql().Open("SELECT * FROM " + std::string(table) + where, method, kDBOperationFailed, q, " SQL ERROR:"))
            return DatabaseError(), false;
        std::string columns, marks;
        for (const TZBXValue& v : values) {
            columns += (columns.empty() ? "" : ", ") + std::string(v.Column);
            marks += (marks.empty() ? "" : ", ") + FormatSQL(v.Mark, {v.Value});
        }
        const std::string sql = q->Eof() ? "INSERT INTO " + std::string(table) + "(" + columns + ") VALUES(" + marks + ")"
                                         : "UPDATE " + std::string(table) + " SET " + joined(values, ", ") + where;
        if (!Sql().Run(sql, method, kDBOperationFailed, " SQL ERROR:")) return DatabaseError(), false;
        return true;
    }

    // The upload rows of the month's schedule: each row of a registered
    // person without a negative monthly premium, with the person's fields,
    // what rowKeys adds of the row, and the amounts.
    template <class Summaries, class Summary, class Rows, class Row, class RowKeys>
    void AddUploadRows(Summaries& summaries, IPtr<Summary> (Summaries::*summaryAt)(int),
                       IPtr<Row> (Rows::*rowAt)(int), nlohmann::ordered_json& body, RowKeys&& rowKeys) {
        IPtr<IZZLXCodeDict> types = GetZZLXCodeDict();
        for (int i = 0; i < summaries.GetCount(); ++i) {
            IPtr<Summary> s = (summaries.*summaryAt)(i);
            IPtr<INsrItem> person = s ? s->GetNsr() : nullptr;
            if (!person) continue;
            IPtr<Rows> rows = s->GetItems();
            for (int k = 0; k < rows->GetCount(); ++k) {
                IPtr<Row> r = ((*rows).*rowAt)(k);
                if (!r || r->GetYDBF() < Currency()) continue;
                nlohmann::ordered_json e;
                e["xm"] = person->GetXM();
                e["gj"] = person->GetGJ();
                e["zjlx"] = types->ToPlatformCode(person->GetZZLX());
                e["zjhm"] = person->GetZZHM();
                rowKeys(e, *r);
                if (r->GetNDBF() > Currency()) e["ndbf"] = UploadAmount(r->GetNDBF());
                e["ydbf"] = UploadAmount(r->GetYDBF());
                e["bqkcje"] = UploadAmount(r->GetBQKCJE());
                body["mxsjx"].push_back(std::move(e));
            }
        }
    }

    int DatabaseError() {
        FError->SetError(1000002, kDBOperationFailed);
        return -1;
    }

    // The filling of missing staff ids of the agent's platform rows.
    bool SyncInfoFormNSRJCXXB() {
        const std::string table = Texts().Table;
        const std::string sql = FormatSQL(
            "UPDATE " + table + " SET NSRID = (SELECT N.NSRID FROM ARU_NSRJCXXZB N WHERE N.ZZLX = " + table +
                ".ZZLX AND N.ZZHM = " + table + ".ZZHM AND N.KJYWRID = " + table +
                ".KJYWRID ORDER BY N.NSRID LIMIT 1) WHERE KJYWRID = %d AND (NSRID IS NULL OR NSRID = '')",
            {GetGlobalAgentID()});
        return Sql().Run(sql, "SyncInfoFormNSRJCXXB", kDBOperationFailed, " SQL ERROR:");
    }

    bool MakeUpQuerySQL(ConditionIntf* condition, std::string& sql) {
        if (!FSDXMTables || FSDXMTables->Count() == 0) {
            FError->SetError(1, "查询数据异常，请联系软件开发商。");
            LogError(Method("MakeUpQuerySQL") + " 所得项目列表为空或未指定所得项目。");
            return false;
        }
        const std::string amount = Texts().Amount;
        const std::string sdyf = YKYJDeclareSDYF();
        std::string marks;
        for (int i = 0; i < FSDXMTables->Count(); ++i) {
            const std::string line = FSDXMTables->Get(i);
            const std::string table = Trim(line.substr(line.find('=') + 1));
            if (!marks.empty()) marks += " UNION ";
            marks += FormatSQL("SELECT 1.00 AS " + amount + ", NSRID FROM " + table +
                                   " WHERE KJYWRID = %d AND SDYF = %q AND " + amount + " > 0",
                               {GetGlobalAgentID(), sdyf});
        }
        sql = Self().ListSQL(marks, condition);
        return true;
    }

    // One income record per person and item of the month, the first loaded.
    int LoadTaxItems(IPtr<IARU_YKYJ_TaxItems>& taxItems, const std::string& sdxm, ItemsIntf& selected) {
        std::string match;
        IPtr<IARU_YKYJ_TaxItemManager> manager = DeductionItemManager(sdxm, match);
        if (!manager) return -1;
        if (!taxItems) taxItems = manager->NewTaxItems();
        taxItems->Clear();
        IPtr<IARU_YKYJ_TaxQueryCondition> condition = manager->NewQueryCondition();
        const std::string sdyf = YKYJDeclareSDYF();
        condition->SetSDYF_Q(sdyf);
        condition->SetSDYF_Z(sdyf);
        IPtr<IARU_YKYJ_TaxItems> loaded;
        if (manager->LoadObjects(loaded, true, false, condition.get(), nullptr, nullptr) != 0) {
            CopyError(manager->GetLastError().get());
            return -1;
        }
        std::unordered_map<std::string, int> seen;
        std::string notice;
        bool selectedRepeated = false;
        for (int i = 0; i < loaded->GetCount(); ++i) {
            IPtr<IARU_YKYJ_TaxItem> r = loaded->GetTaxItem(i);
            if (!r) continue;
            const std::string key = r->GetZZLX() + "=" + r->GetZZHM() + "=" + r->GetSDXM();
            if (++seen[key] == 1) {
                taxItems->AddTaxItem(r.get());
                continue;
            }
            if (seen[key] == 2 && selected.IndexOfZZLXZZHM(r->GetZZLX(), r->GetZZHM()) >= 0) {
                selectedRepeated = true;
                notice += Format("证件类型[%s] 证件号码[%s] 姓名[%s]", {ZZLXName(r->GetZZLX()), r->GetZZHM(), r->GetXM()}) +
                          "\r\n";
            }
        }
        const bool repeated = Self().DuplicatesOnlyOfSelected() ? selectedRepeated
                                                                : loaded->GetCount() != taxItems->GetCount();
        if (repeated)
            GetGlobalUIService()->ShowResultText(
                "以下人员抵扣的所得项目存在多条数据，系统将随机对其中一条数据进行抵扣，请自行核对数据的准确性。\r\n" + notice,
                "关闭", "结果");
        return 0;
    }

    int ImportToSDXMMX(IARU_YKYJ_TaxItems& taxItems, ItemsIntf& passed, const std::string& sdxm) {
        std::string match;
        IPtr<IARU_YKYJ_TaxItemManager> manager = DeductionItemManager(sdxm, match);
        if (!manager) {
            LogError(Format("所得项目[%s]不存在", {sdxm}));
            return -1;
        }
        IPtr<IARU_YKYJ_TaxItems> changed = manager->NewTaxItems();
        for (int i = 0; i < passed.GetCount(); ++i) {
            IPtr<ItemIntf> item = passed.GetRecord(i);
            if (!item) continue;
            for (int k = 0; k < taxItems.GetCount(); ++k) {
                IPtr<IARU_YKYJ_TaxItem> r = taxItems.GetTaxItem(k);
                if (!r || r->GetSDXM() != match || r->GetZZLX() != item->GetZZLX() || r->GetZZHM() != item->GetZZHM())
                    continue;
                SetSubAmount(*r, Texts().Amount, Self().Deduction(*item, *r));
                r->Calc("");
                Self().Deducted(*item, *r);
                if (changed->IndexOf(r.get()) < 0) changed->AddTaxItem(r.get());
            }
        }
        if (changed->GetCount() == 0) return 0;
        std::string params = "SAVETYPE=UPDATE;";
        if (manager->SaveObjects(changed.get(), params, nullptr) != 0) {
            CopyError(manager->GetLastError().get());
            return -1;
        }
        // The save reports a row it could not write in its report only: the
        // deduction then fails as a whole.
        for (int i = 0; i < changed->GetCount(); ++i)
            if (changed->GetTaxItem(i)->GetTagValue(kTagSaveResult) != "1") {
                CopyError(manager->GetLastError().get());
                return -1;
            }
        return 0;
    }

    IPtr<IMemTable> DoCreatePrintDataSet(ItemsIntf* items) {
        IPtr<IMemTable> data = GetBaseFuncs()->NewMemTable();
        if (!data) return nullptr;
        for (const TZBXShown<ItemIntf>& c : Derived::Shown())
            data->AddField(c.Name, c.Text ? kMemFieldText : kMemFieldFloat, c.Text ? c.Size : 0, 0);
        if (!data->CreateTable()) return nullptr;
        for (int i = 0; items && i < items->GetCount(); ++i) {
            IPtr<ItemIntf> item = items->GetRecord(i);
            if (!item || !data->Append()) continue;
            for (const TZBXShown<ItemIntf>& c : Derived::Shown()) {
                if (c.Text) data->SetFieldText(c.Name, c.Text(*item));
                else data->SetFieldFloat(c.Name, ((*item).*c.Money)().ToDouble());
            }
            data->Post();
        }
        return data;
    }

    IPtr<IErrorInfo> FError;
    IPtr<IStringList> FSDXMTables;
};

}  // namespace kv
