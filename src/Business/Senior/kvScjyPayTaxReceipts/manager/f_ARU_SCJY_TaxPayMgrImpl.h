// The payment service of business-operation income: the investors' filed
// returns loaded from ARU_SCJY_SBZB with their stored agreements
// (ARU_SCJY_SFXY), their arrears (NM019), their agreements downloaded and
// stored (NM003) and the payment by agreement (NM004), each exchange over
// the cloud channel.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "f_ARU_SCJY_TaxPayMgrIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_NetMgrIntf.h"
#include "f_TaxNsrIntf.h"

namespace kv {

class TSCJYTaxPayCondition : public TBusinessObject, public virtual ISCJYTaxPayCondition {
    KV_BUSINESS_CLASS(TSCJYTaxPayCondition, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, ISCJYTaxPayCondition)
    int32_t GetBBLB() override { return FBBLB; }
    IntArray GetLoadOptions() override { return FLoadOptions; }
    std::string GetSKSSQQ() override { return FSKSSQQ; }
    std::string GetSKSSQZ() override { return FSKSSQZ; }
    void SetBBLB(int32_t value) override { FBBLB = value; }
    void SetLoadOptions(IIntArray* value) override { FLoadOptions = value; }
    void SetSKSSQQ(const std::string& value) override { FSKSSQQ = value; }
    void SetSKSSQZ(const std::string& value) override { FSKSSQZ = value; }
    bool GetViewFlag() override { return FViewFlag; }
    void SetViewFlag(bool value) override { FViewFlag = value; }
    std::string GetXM() override { return FXM; }
    void SetXM(const std::string& value) override { FXM = value; }
    std::string GetZZHM() override { return FZZHM; }
    void SetZZHM(const std::string& value) override { FZZHM = value; }
    IntArray GetSecondOptions() override { return FSecondOptions; }
    void SetSecondOptions(IIntArray* value) override { FSecondOptions = value; }
    std::string GetNSRID() override { return FNSRID; }
    void SetNSRID(const std::string& value) override { FNSRID = value; }
    std::string GetKJRQQ() override { return FKJRQQ; }
    void SetKJRQQ(const std::string& value) override { FKJRQQ = value; }
    std::string GetKJRQZ() override { return FKJRQZ; }
    void SetKJRQZ(const std::string& value) override { FKJRQZ = value; }

private:
    std::string FSKSSQQ, FSKSSQZ;
    int32_t FBBLB = 0;
    std::string FKJRQQ, FKJRQZ;
    IntArray FLoadOptions, FSecondOptions;
    bool FViewFlag = false;
    std::string FXM, FZZHM, FNSRID;
};

// The progress of one operation: started with its text, the maximum 100 and
// the caption "进度", closed on every way out.
class TSCJYProgress {
public:
    TSCJYProgress(IProgressView* view, const std::string& text);
    ~TSCJYProgress();
    TSCJYProgress(const TSCJYProgress&) = delete;
    TSCJYProgress& operator=(const TSCJYProgress&) = delete;
    IProgressView* View() const { return view_.get(); }
    void Position(int position) const;

private:
    IPtr<IProgressView> view_;
};

// The progress of an export: "正在导出" over the records with the caption
// "导出进度", closed on every way out.
class TSCJYExportProgress {
public:
    TSCJYExportProgress(IProgressView* view, int records) : view_(ProgressViewOrDefault(view)) {
        view_->Start("正在导出", records, "导出进度");
    }
    ~TSCJYExportProgress() { view_->Finish(); }
    TSCJYExportProgress(const TSCJYExportProgress&) = delete;
    TSCJYExportProgress& operator=(const TSCJYExportProgress&) = delete;
    // Before the record of that index.
    void Record(int index) const {
        view_->SetPosition(index);
        view_->ProcessMessages();
    }

private:
    IPtr<IProgressView> view_;
};

// The asynchronous handle of one operation on the cloud channel, given back
// on every way out.
class TSCJYAsynHandle {
public:
    explicit TSCJYAsynHandle(INetManager& cloud) : cloud_(cloud), key_(cloud.NewAsynKey()) {}
    ~TSCJYAsynHandle() { cloud_.CancelAsynRequests(key_); }
    TSCJYAsynHandle(const TSCJYAsynHandle&) = delete;
    TSCJYAsynHandle& operator=(const TSCJYAsynHandle&) = delete;
    int Key() const { return key_; }

private:
    INetManager& cloud_;
    int key_;
};

class TSCJYTaxPayManager : public TBusinessObject, public virtual ISCJYTaxPayManager {
    KV_BUSINESS_CLASS(TSCJYTaxPayManager, TBusinessObject)
public:
    TSCJYTaxPayManager();
    KV_INTERFACES(TBusinessObject, ISCJYTaxPayManager)
    KV_SERVICE_CLASS(TSCJYTaxPayManager)

    // ---- the interface ----
    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    IPtr<ISCJYTaxPayCondition> NewTaxPayCondition() override;
    int LoadTaxPayItems(IPtr<ISCJYTaxPayItems>& items, ISCJYTaxPayCondition* condition,
                        IProgressView* progress) override;
    int DownLoadQSXX(ISCJYTaxPayItems* items, IProgressView* progress) override;
    int DownloadSFXY(ISCJYTaxPayItems* items, IProgressView* progress) override;
    int PayTax_SFXY(ISCJYTaxPayItems* items, IProgressView* progress) override;
    int ReservedOperation1() override { return 0; }
    int PayTax_YL(ISCJYTaxPayItem* item, std::string& data, IProgressView* progress) override;
    int PrintYHDJKPZ(ISCJYTaxPayItems* items, IProgressView* progress) override;
    int ReservedOperation2() override { return 0; }
    int QueryPayResult(ISCJYTaxPayItem*, IProgressView*) override { return 0; }
    int ReservedOperation4() override { return 0; }
    int UpdatePayState(ISCJYTaxPayItem*, IProgressView*) override { return 0; }
    void GetJKZTName(int32_t state, std::string& name) override;
    IPtr<ISCJYTaxPayItem> NewTaxPayItem() override;
    IPtr<ISCJYTaxPayItems> NewTaxPayItems() override;
    int CheckCanPayTax(ISCJYTaxPayItem* item) override;
    int ReservedOperation6() override { return 0; }
    int DownLoadJKJLCXItems(IPtr<ISCJYJKJLCXItems>& items, ISCJYTaxPayCondition* condition,
                            IProgressView* progress) override;
    int ExportObjects(IExportInfo* info, IProgressView* progress) override;
    int WSZMOpening(ISCJYJKJLCXItems* items, IProgressView* progress) override;
    int ExportWSZM(IExportInfo* info, IProgressView* progress) override;
    IPtr<ISCJYJKJLCXItems> NewJKJLCXItems() override;
    int QRCodeVoucherOpening(ISCJYTaxPayItems* items, IProgressView* progress) override;
    IPtr<ISCJYQSXXItem> NewQSXXItem() override;
    int DownLoadJSPZItems(IPtr<ISCJYTaxPayJSPZItems>& items, ISCJYTaxPayCondition* condition,
                          IProgressView* progress) override;
    int CancelJSPZItems(ISCJYTaxPayJSPZItems* items, IProgressView* progress) override;
    IPtr<ISCJYTaxPayJSPZItems> NewTaxPayJSPZItems() override;
    int DownLoadScjyYqjstx(ISCJYTaxPayItems* items, IProgressView* progress) override;
    int UpdateScjyYqjsJkqx(ISCJYTaxPayItems* items, IProgressView* progress) override;
    int SaveScjyBxsYqjs(ISCJYTaxPayItems* items, IProgressView* progress) override;

    // ---- persons and batches (f_ARU_SCJY_TaxPayMgrImpl_Batches.cpp) ----
    // "<name>[<ID type>：<ID number>]"; empty, with the reason in the last
    // error, when the investor is not in the staff register.
    void GetNsrInfoStr(ISCJYTaxPayItem* item, std::string& label);
    // The same label of a payment record: from its attached investor record,
    // else from the staff record of its NSRID; empty when neither exists.
    void GetPaymentRecordLabel(ISCJYJKJLCXItem* record, std::string& label);
    // The staff record of the key in the loaded staff list; nil when none.
    static IPtr<INsrItem> StaffRecord(const std::string& nsrid);
    // "在纳税人信息找不到投资人。NSRID:<key>", code 1, logged under the tag.
    void NoInvestor(const std::string& nsrid, const char* tag);
    // The records of the list in chunks of 50 under one handle of the cloud
    // channel (a last short chunk after the loop): the number of requests
    // posted, -1 when a post fails (the text made by the caller's failure).
    // A chunk whose body is empty (no investor of it could be named) is not
    // posted: the channel refuses an empty request. Sent sees each chunk
    // whose request went.
    // The same over the indexes 0..count-1 of any list: body and sent see
    // each chunk as the range [from, to).
    int PostRanges(int handle, int count, const char* code, const std::function<std::string(int from, int to)>& body,
                   const std::function<void(INetManager& cloud)>& failed,
                   const std::function<void(int from, int to)>& sent = nullptr);
    // The answers of the posted requests, fetched until none is pending,
    // each parsed to answer; -1 after failed (noRequest: the fetch gave no
    // request object) at the first fetch that fails.
    int FetchAnswers(int handle, int posted, const std::function<void(const nlohmann::json& answer)>& answer,
                     const std::function<void(INetManager& cloud, bool noRequest)>& failed);
    int PostChunks(int handle, ISCJYTaxPayItems& items, const char* code,
                   const std::function<std::string(ISCJYTaxPayItems& chunk)>& body,
                   const std::function<void(INetManager& cloud)>& failed,
                   const std::function<void(ISCJYTaxPayItems& chunk)>& sent = nullptr);
    // The record's chosen agreement: the last of its agreements levied by an
    // office of one of its arrears; unchanged when none fits.
    static void ChooseAgreement(ISCJYTaxPayItem& item);

    // ---- agreements and deduction results (f_ARU_SCJY_TaxPayMgrImpl_Agreements.cpp) ----
    int DoDownLoadSFXY(ISCJYTaxPayItem* item);
    // Replaces the stored agreements of the investor in one transaction (a
    // savepoint in a caller's): a failure keeps what was stored.
    int DoSaveSFXYItems(ISCJYSFXYItems* agreements, const std::string& nsrid);
    void FindTaxPayItemByRequestID(ISCJYTaxPayItems* items, INetInfo* request, IPtr<ISCJYTaxPayItem>& item);
    // 0 paid, 6 state not yet known, -1 failed or no result; the record's
    // line in the last error.
    int DealWithKKFKQDSY(ISCJYTaxPayItem* item, const nlohmann::json& answer, IProgressView* progress);

    // ---- payment by agreement (f_ARU_SCJY_TaxPayMgrImpl_Pay.cpp) ----
    // The NM004 body of the record; empty with the reason in the last error.
    void DoPayTax_SFXY(ISCJYTaxPayItem* item, std::string& body);
    // A payment request of the record that went unanswered: its arrears
    // asked at once, paid when they are gone, else awaiting the office's
    // result; the record's line.
    std::string UnansweredPayment(ISCJYTaxPayItem& item, IProgressView* progress);

    // ---- bank-side voucher (f_ARU_SCJY_TaxPayMgrImpl_BankVoucher.cpp) ----
    // The voucher NM006 issued for the record's arrears, as the text of the
    // answer's "data".
    int DoDownLoadYHJKPZ(ISCJYTaxPayItem* item, std::string& voucher, IProgressView* progress);
    int DoPrintYHJKPZ(ISCJYTaxPayItem* item, const std::string& voucher);
    int InitYHJKPZPrintParams(ISCJYTaxPayItem* item, const nlohmann::json& voucher, IStringList* params);
    int InitYHJKPZPrintDataSet(const nlohmann::json& lines, IMemTable* table);
    // One synchronous post on the cloud channel: false with the channel's
    // error in the last error; the answer's text either way.
    bool PostNow(const char* code, const std::string& body, std::string& answer);

    // ---- payment records (f_ARU_SCJY_TaxPayMgrImpl_Records.cpp) ----
    // One NR015 request for the condition's current BBLB, its records
    // appended to the list.
    int DoDownloadJKJL(ISCJYJKJLCXItems* items, ISCJYTaxPayCondition* condition, IProgressView* progress,
                       INsrItem* investor);

    // The payment records an export describes; nil, with "数据集对象不正确。"
    // in the last error and the log under the tag, for another list.
    IPtr<ISCJYJKJLCXItems> PaymentRecordsOf(IExportInfo* info, const char* tag);

    // ---- certificates (f_ARU_SCJY_TaxPayMgrImpl_Certificates.cpp) ----
    // One NM009 request a record: received the number of certificates
    // received and stored; the records' lines in the last error.
    int DoDownLoadWSZM(ISCJYJKJLCXItems* items, int& received);
    int DoSaveWSZMXX(ISCJYJKJLCXItem* record);
    int DoLoadWSZMXX(ISCJYJKJLCXItem* record);

    // ---- QR-code vouchers (f_ARU_SCJY_TaxPayMgrImpl_QRCode.cpp) ----
    int DownLoadQRCodeVoucher(ISCJYTaxPayItems* items, int& created);
    int DealWithQRCodeResponse(ISCJYTaxPayItems* items, INetInfo* request, std::string& result, int& created);

    // ---- deferred payment (f_ARU_SCJY_TaxPayMgrImpl_Deferral.cpp) ----
    // One of the three deferral requests: its texts, the request of a
    // chunk, and what an answer's rows do to the list (-1 ends the
    // operation with -1 once the replies are in).
    struct TDeferralTexts {
        const char* Name;
        const char* Code;
        const char* Progress;
        const char* PostFailed;
        const char* FetchFailed;
    };
    struct TDeferralStep {
        const TDeferralTexts* Texts = nullptr;
        std::function<std::string(ISCJYTaxPayItems& chunk)> Request;
        std::function<int(ISCJYTaxPayItems& list, const nlohmann::json& rows)> Answer;
    };
    int RunDeferral(const TDeferralStep& step, ISCJYTaxPayItems* items, IProgressView* progress);

private:
    // Traces the operation and turns an exception into code 1000001 with
    // "[TSCJYTaxPayManager.<name>]" and the message; the result is then -1.
    template <class F>
    int Guarded(const char* name, F&& body);
    void Failed(const char* name, const std::exception& e);
    // The stored agreements of the investor appended to the record's list.
    bool CanAddItem(ISCJYTaxPayItem& item, ISCJYTaxPayCondition* condition);

    IPtr<IErrorInfo> FLastError;
};

// The current agent's id; raises when there is none.
int32_t SCJYPaymentAgent();
// The agreement query of an investor: "NM003" on the new platform, else
// "J120", whose body starts with the person's registration number.
const char* AgreementQueryCode(bool newPlatform);
std::string AgreementQueryBody(INsrItem& person, const std::string& name, bool newPlatform);
// The display name of an ID type code, and "<name>[<ID type>：<ID number>]".
std::string IdKindName(const std::string& zzlx);
std::string PersonLabel(const std::string& name, const std::string& zzlx, const std::string& zzhm);
// The record's arrears as the payment requests name them ("kpSkDTOs"), in
// list order: the amounts as texts (the vouchers) or as JSON numbers (the
// payments), the office the entry's own unless one is given.
nlohmann::ordered_json ArrearsEntries(ISCJYTaxPayItem& item, bool amountsAsText, const std::string& office = {});
// The answer's "data" as text: a string as it is, an object or array as
// JSON; empty when absent or null.
std::string AnswerDataText(const nlohmann::json& answer);
// The answer's "data" when it is an array with elements, else nil.
const nlohmann::json* AnswerRows(const nlohmann::json& answer);

template <class F>
int TSCJYTaxPayManager::Guarded(const char* name, F&& body) {
    KV_TRACE(name);
    try {
        return body();
    } catch (const std::exception& e) {
        Failed(name, e);
        return -1;
    }
}

}  // namespace kv
