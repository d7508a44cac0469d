// The payment manager: the service through which the payment views pay the
// tax of filed returns. This unit keeps the agent's batches, levied items
// and agreements in the local tables (JKZB, JKMX, SFXY), applies the tax
// authority's deduction answers to the batches and to the declarations of
// the return modules, and downloads the agreements (NM003).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_ARU_DeclareManagerIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_NetMgrIntf.h"
#include "f_TaxPayG3Intf.h"

namespace kv {

inline constexpr const char* kPayTaxModeAgreement = "SFXY";
inline constexpr const char* kPayTaxModeVoucher = "YHD";

class TTaxPayG3Manager : public TBusinessObject, public virtual ITaxPayG3Manager {
    KV_BUSINESS_CLASS(TTaxPayG3Manager, TBusinessObject)
public:
    TTaxPayG3Manager();
    KV_INTERFACES(TBusinessObject, ITaxPayG3Manager)
    KV_SERVICE_CLASS(TTaxPayG3Manager)

    // ---- the interface ----
    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    int LoadObjects(ITaxPayG3PCQueryCondition* condition, IPtr<ITaxPayG3PCItems>& items,
                    IProgressView* progress) override;
    int DownLoadXY(IPtr<ITaxPayG3XYItems>& items, IProgressView* progress) override;
    int LoadXYObjects(IPtr<ITaxPayG3XYItems>& items, ITaxPayG3XYQueryCondition* condition,
                      IProgressView* progress) override;
    int DownLoadMX(IPtr<ITaxPayG3PCItems>& items, ITaxPayG3PCQueryCondition* condition,
                   IProgressView* progress) override;
    int PayTax(ITaxPayG3XYItem* agreement, IPtr<ITaxPayG3PCItems>& items, IProgressView* progress) override;
    int FeedBack(ITaxPayG3PCQueryCondition* condition, IProgressView* progress) override;
    bool CanFeedBack() override;
    int ExprotObjects(IExportInfo* info, IProgressView* progress) override;
    IPtr<ITaxPayG3PCQueryCondition> NewPCQueryCondition() override;
    IPtr<ITaxPayG3XYItems> NewXYItems() override;
    IPtr<ITaxPayG3PCItems> NewPCItems() override;
    int PrintYHJKPZ(ITaxPayYHDJKPZItems* vouchers, IProgressView* progress) override;
    IPtr<ITaxPayYHDJKPZItems> NewYHDJKPZItems() override;
    int LoadTaxPayYHDJKPZObject(ITaxPayG3PCQueryCondition* condition, IPtr<ITaxPayYHDJKPZItems>& vouchers,
                                IInterface* reserved) override;
    // Nothing is compared (the declarations carry what a voucher needs).
    int CompareYkjseWithHisDeclareInfo() override { return 0; }
    int AutoFeedBack(ITaxPayG3PCQueryCondition* condition, bool& needToPay, IProgressView* progress) override;
    int ExportYHJKPZ(ITaxPayYHDJKPZItems* vouchers, const std::string& fileName, IProgressView* progress) override;
    int CancelYHJKPZ(ITaxPayYHDJKPZItems* vouchers, IProgressView* progress) override;
    int PayTax_YB(ITaxPayG3XYItem* agreement, IPtr<ITaxPayG3PCItems>& items, IProgressView* progress) override;
    int FeedBack_YB(ITaxPayG3PCQueryCondition* condition, ITaxPayG3PCItems* items, IProgressView* progress) override;
    int LoadXYObjectsEx(const std::string& agentID, IPtr<ITaxPayG3XYItems>& items, IInterface* reserved,
                        ITaxPayG3XYQueryCondition* condition) override;
    std::string GetPayTaxModel() override;
    void SetPayTaxModel(const std::string& mode) override;
    int PrintYHJKPZ_Cloud(ITaxPayYHDJKPZItems* vouchers, ITaxPayG3PCItems* items, IProgressView* progress) override;
    int CancelYHJKPZ_Cloud(ITaxPayJSPZItem* certificate, IProgressView* progress) override;
    int GetTaxPaymentResult(ITaxPayYHDJKPZItem* voucher, IProgressView* progress) override;
    int ExportYHJKPZ_Cloud(ITaxPayYHDJKPZItems* vouchers, ITaxPayG3PCItems* items, const std::string& fileName,
                           IProgressView* progress) override;
    int DownLoadYHXX(IPtr<ITaxPayG3YHXXItems>& banks, IProgressView* progress) override;
    int DownLoadJSPZItems(IPtr<ITaxPayJSPZItems>& certificates, ITaxPayG3PCQueryCondition* condition,
                          IProgressView* progress) override;
    int ReExportYHDJKPZ(ITaxPayJSPZItem* certificate, ITaxPayG3YHXXItem* bank, const std::string& fileName,
                        IProgressView* progress) override;
    bool AwaitsOffice(ITaxPayG3PCItem* batch) override;

    // ---- the steps the payment channels share (f_TaxPayG3MgrImpl_Batches.cpp) ----
    std::string GetKKQQFileName() const { return "kkqq.xml"; }
    // "SELECT * FROM JKZB WHERE KJYWRID=<agent> <condition>".
    int GetLoadSQL(ITaxPayG3PCQueryCondition* condition, std::string& sql);
    // Appends the period bounds and the state filter of the condition.
    int GetSQLCondition(ITaxPayG3PCQueryCondition* condition, std::string& text);
    // Appends the stored levied items to the batch's list and takes YBTSE
    // (and, for a paid batch, SJSE) from them.
    int GetZSPMs(ITaxPayG3PCItem* batch);
    // In the voucher mode, the agent's stored batches of the declarations
    // (the WYSBH list, or the declarations still to pay in the condition's
    // period) that the list does not hold yet. Raises what goes wrong.
    void LoadPCItemsFromJKZB(ITaxPayG3PCQueryCondition* condition, IPtr<ITaxPayG3PCItems>& items,
                             const std::string& wysbhList);
    // Stores the batches and their levied items; a stored batch keeps its
    // YZPZXH and SFXYH. The caller's transaction undoes a failure.
    int UpdateJKZB(ITaxPayG3PCItems* batches, ITaxPayG3XYItem* agreement);
    int UpdateZSPM(ITaxPayG3PCItem* batch, ITaxPayG3ZSPMItems* items);
    // Applies each batch's return code to the batch and to its declaration;
    // the last batch's summary becomes the error text. The flag is unused.
    int UpadteJKZT(ITaxPayG3PCItems* batches, int flag);

    // ---- agreements (f_TaxPayG3MgrImpl_Agreements.cpp) ----
    // " AND GXSJ>=<date> " for a condition with a date, else empty.
    std::string GetSQLCondition(ITaxPayG3XYQueryCondition* condition);
    // Replaces the agent's stored agreements by the list.
    int UpdateSFXY(ITaxPayG3XYItems* agreements);
    int DoDownLoadXYCloud(std::string& answer, IProgressView* progress);
    // The agreements of the answer, one per SFXYH, into the list and stored.
    int DoSaveXYCloud(const std::string& answer, ITaxPayG3XYItems* agreements, IProgressView* progress);

    // ---- declarations of the return modules (f_TaxPayG3MgrImpl_Declare.cpp) ----
    // The agent's declarations of every installed return module.
    int LoadDeclareInfos(ITaxPayG3PCQueryCondition* condition, IPtr<IARU_DeclareInfos>& infos);
    // Stores the record through its return module; a record of another
    // report kind is not stored (0).
    int SaveDeclareInfo(IARU_DeclareInfo* info);
    // Fetches the filing feedback of the records that allow it.
    int DoFeedBack(IARU_DeclareInfos* infos);

    // ---- arrears of the filed declarations (cloud/f_TaxPayG3Cloud_Arrears.cpp) ----
    // Each source: 0 arrears read (possibly none), 1 no declaration to ask
    // for (nothing sent), -1 failure; the file source (taxml/) also 2.
    // Asks only for declarations that do not go by the cloud, of which there
    // are none: 1.
    int DoDownLoadMXJSon(IPtr<ITaxPayG3PCItems>& items, ITaxPayG3PCQueryCondition* condition,
                         IProgressView* progress);
    // NM001 for the filed, unpaid declarations with SYBZ 1 and an SBXH.
    int DoDownLoadMXQDSY(IPtr<ITaxPayG3PCItems>& items, ITaxPayG3PCQueryCondition* condition,
                         IProgressView* progress);
    // The first declaration of that SBXH (case-insensitive), -1 when none.
    static int IndexOfDeclareBySBXH(IARU_DeclareInfos* infos, const std::string& sbxh);
    // The declaration manager of a return module's report kind; nil for
    // another kind; raises when the module is not installed.
    static IPtr<IARU_DeclareManager> ReturnModuleManager(const std::string& reportCode);

    // ---- payment results and payer accounts (cloud/f_TaxPayG3Cloud_Results.cpp) ----
    int DoGetTaxPaymentResult(ITaxPayYHDJKPZItem* voucher, IProgressView* progress);

    // ---- asynchronous payment (cloud/f_TaxPayG3Cloud_Pay.cpp) ----
    // The J026 request for the batches without SBXH.
    int BuildKKQQFile(std::string& request, ITaxPayG3XYItem* agreement, ITaxPayG3PCItems* batches);
    int DoPayTaxUnCloud(ITaxPayG3XYItem* agreement, ITaxPayG3PCItems* batches, IProgressView* progress);
    // NM004 for the batches with SBXH. A request the office refused fails
    // them; one that went unanswered leaves them in processing and asks
    // their states at once (an unpaid answer while the office may still be
    // working on the request leaves them so).
    int DoPayTaxQDSY(ITaxPayG3XYItem* agreement, ITaxPayG3PCItems* batches, IProgressView* progress);
    // The office refused the payment request: its batches failed, with its
    // reason; -1.
    int RefusedPayment(ITaxPayG3PCItems* batches);
    // Applies an NM004 answer to the batches it names and their declarations.
    int DealWithKKFK_QDSY(ITaxPayG3PCItems* batches, const nlohmann::json& answer, IProgressView* progress);
    std::string BulidErrorMsgAfterFeedBack(ITaxPayG3PCItems* batches);
    // The first batch of that SBXH, or with a levied item of it (both
    // case-insensitive); nil when none.
    static IPtr<ITaxPayG3PCItem> FindPCItemBySBXH(ITaxPayG3PCItems* batches, const std::string& sbxh);

    // ---- payment feedback (cloud/f_TaxPayG3Cloud_Feedback.cpp) ----
    // 0 paid or nothing due, -1 not paid or failure, 2 state unknown,
    // kPaymentUnanswered when the request went unanswered or the office,
    // still within its working time of the payment, says it is unpaid (the
    // batch stays as it was).
    static constexpr int kPaymentUnanswered = 3;
    int DoFeedBackOnQDSY(ITaxPayG3PCItem* batch, IProgressView* progress);

    // ---- the TaxML file channel (taxml/) ----
    // The file source of the arrears ("6043"): 0 saved, 1 no declaration
    // awaits payment on this channel, 2 the office answered 9999 (then the
    // stored batches of the declarations asked for), -1 failure.
    int DoDownLoadMXXML(IPtr<ITaxPayG3PCItems>& items, ITaxPayG3PCQueryCondition* condition,
                        IProgressView* progress);
    // "6043" for the declarations awaiting payment on this channel: 0 with
    // the arrears detail file, 1 none awaits (nothing sent), 2 answer 9999,
    // -1 failure; the WYSBH asked for, joined by ",".
    int DoDownLoadMX(ITaxPayG3PCQueryCondition* condition, std::string& detailPath, IProgressView* progress,
                     std::string& wysbhList);
    // The batches of the arrears detail file, one per declaration.
    int DoSaveMX(ITaxPayG3PCQueryCondition* condition, const std::string& detailPath, IProgressView* progress,
                 IPtr<ITaxPayG3PCItems>& batches);
    // The deduction request kkqq.xml in the module's temporary folder.
    int BuildKKQQFile(std::filesystem::path& file, ITaxPayG3XYItem* agreement, ITaxPayG3PCItems* batches);
    // "6044": 0 with the deduction feedback file, 1 an answer without one,
    // -1 failure.
    int DoPayTax(ITaxPayG3XYItem* agreement, ITaxPayG3PCItems* batches, IProgressView* progress,
                 std::string& feedbackPath);
    // Applies the deduction feedback file to the batches and stores them:
    // 0 every batch deducted, -1 none (or failure), 2 otherwise.
    int DealKKFK(ITaxPayG3PCItems* batches, const std::string& feedbackPath, IProgressView* progress);

    // ---- bank-side payment vouchers, file channel (vouchers/f_TaxPayG3Vouchers.cpp) ----
    // SKCX.xml in the module's temporary folder, for the voucher's declaration.
    int BuildYHJKPZFile(ITaxPayYHDJKPZItem* voucher, std::string& file);
    // "6060": 0 with the path of the answer file.
    int DoDownLoadYHJKPZ(ITaxPayYHDJKPZItem* voucher, std::string& answerFile);
    // One print per voucher element of the answer.
    int DoPrintYHJKPZ(const std::string& answerFile, ITaxPayYHDJKPZItem* voucher);
    // "BmpQRCode": the element's QR code as a bitmap in the temporary
    // folder; -1 (the folder itself) when it has none that decodes.
    int InitYHJKPZPrintQRCode(IStringList* pictures, const pugi::xml_node& element, ITaxPayYHDJKPZItem* voucher);
    int InitYHJKPZPrintParams(IStringList* params, const pugi::xml_node& element, ITaxPayYHDJKPZItem* voucher);
    int InitYHJKPZPrintDataSet(IMemTable* table, const pugi::xml_node& element);
    // Stores the issue's numbers and amount as a new row of YHDJKPZXXB and
    // in the declaration, in one transaction; unchanged numbers store nothing.
    int DoSaveYHDZSPHM(const std::string& answerFile, ITaxPayYHDJKPZItem* voucher);
    // "J015" for every number of the vouchers.
    int DoCancelYHJKPZ(ITaxPayYHDJKPZItems* vouchers, IProgressView* progress);
    // The agent's rows of the voucher's numbers and the declaration's
    // numbers, in one transaction.
    int DoDeleteYHJKPZ(ITaxPayYHDJKPZItem* voucher);

    // ---- bank-side payment vouchers, cloud channel (vouchers/f_TaxPayG3Vouchers_Cloud.cpp) ----
    // "NM006" for the batch's levied items: 0 with the answer.
    int DoDownLoadYHJKPZ_Cloud(nlohmann::json& answer, ITaxPayYHDJKPZItem* voucher, IProgressView* progress,
                               ITaxPayG3PCItem* batch);
    int DoSaveYHDJKPZXX_Cloud(const nlohmann::json& answer, ITaxPayYHDJKPZItem* voucher);
    // The answer stored with the voucher's numbers.
    int DoLoadYHJKPZ_Cloud(ITaxPayYHDJKPZItem* voucher, nlohmann::json& answer);
    int DoPrintYHJKPZ_Cloud(const nlohmann::json& answer, ITaxPayYHDJKPZItem* voucher);
    int InitYHJKPZPrintParams_Cloud(IStringList* params, const nlohmann::json& data, ITaxPayYHDJKPZItem* voucher);
    int InitYHJKPZPrintDataSet_Cloud(IMemTable* table, const nlohmann::json& data);
    // Each voucher of the list in turn, the progress advancing by an equal
    // step ("正在获取银行端缴税凭证", each step saying stepText); the first -1
    // ends it. -1 for an empty list.
    int EachVoucherPrinted(ITaxPayYHDJKPZItems* vouchers, IProgressView* progress,
                           const std::function<int(ITaxPayYHDJKPZItem&, IProgressView*)>& print,
                           const char* stepText = "正在生成银行端缴税凭证打印预览");

    // ---- voucher workbooks (vouchers/f_TaxPayG3VoucherExport.cpp) ----
    // One sheet per voucher element of a "6060" answer (at most ten).
    int DoExportYHJKPZ(const std::string& answerFile, ITaxPayYHDJKPZItem* voucher, const std::string& fileName);
    int DoExportYHJKPZ_Cloud(const nlohmann::json& answer, ITaxPayYHDJKPZItem* voucher, const std::string& fileName);

    // ---- payment certificates (vouchers/f_TaxPayG3Certificates.cpp) ----
    // "NA013" for the certificate's number: 0 with the whole answer text.
    int DoReDownLoadYHJKPZ(ITaxPayJSPZItem* certificate, std::string& answer);
    int DoReExportYHJKPZ(const nlohmann::json& answer, ITaxPayJSPZItem* certificate, ITaxPayG3YHXXItem* bank,
                         const std::string& fileName);

    // ---- list exports (exports/f_TaxPayG3ListExport.cpp) ----
    int DoExprotObjects(IExportInfo* info, IProgressView* progress);
    int DoExprotObjects_JKMX(const std::string& fileName, ITaxPayG3PCItems* batches, IProgressView* progress);
    int DoExportObjects_LSCX_PC(const std::string& fileName, ITaxPayG3PCItems* batches, IProgressView* progress);
    int DoExportObjects_LSCX_MX(const std::string& fileName, ITaxPayG3ZSPMItems* items, IProgressView* progress);
    // "NM007" for the certificate's number; the matching local voucher goes.
    int DoCancelYHJKPZ_Cloud(ITaxPayJSPZItem* certificate, IProgressView* progress);

private:
    // DoPayTax, and whether the office surely did nothing with the request
    // (it never left, or the answer's head refused it).
    int SendDeduction(ITaxPayG3XYItem* agreement, ITaxPayG3PCItems* batches, IProgressView* progress,
                      std::string& feedbackPath, bool& refused);
    // Inserts the row of a voucher issue (bound by bind when given) and stores
    // the declaration with the issue's numbers, in one transaction; the
    // declaration keeps its numbers when either fails.
    int StoreIssue(const char* name, const std::string& sql, const std::function<void(IDBParamList&)>& bind,
                   IARU_DeclareInfo& declaration, const std::string& numbers);
    // What a deduction changes, as it was before (taxml/f_TaxPayG3TaxML_Pay.cpp).
    struct TBeforeDeduction;
    int BeforeDeduction(ITaxPayG3PCItems* batches, TBeforeDeduction& before);
    // Puts the batches and their declarations back as they were.
    int PutBack(const TBeforeDeduction& before);
    void ForgetBeforeDeduction();
    // Tells the platform that the declaration table of the period changed.
    void NotifyDeclarationsChanged(const std::string& sdyf);
    // Posts the request through the manager; false when it fails (the
    // manager's error taken over), else the answer text. answered tells
    // whether any answer came back, a refusal included; refused whether the
    // office refused the request itself (or it never left), so that it
    // cannot have been carried out.
    bool Post(INetManager* manager, const char* code, const std::string& request, std::string& answer,
              bool* answered = nullptr, bool* refused = nullptr);
    // When the batches' payment request went out, stored with them; the
    // batch's time, empty when none is stored.
    int StoreSendingTime(ITaxPayG3PCItems* batches);
    std::string SendingTime(const ITaxPayG3PCItem& batch);
    // Traces the operation and turns an exception into code 1000001 with
    // "[TTaxPayG3Manager.<name>]" and the message; the result is then -1.
    template <class F>
    int Guarded(const char* name, F&& body);
    void Failed(const char* name, const std::exception& e);
    // Code 1000002 for a statement that could not be run (logged with it).
    int WriteFailed(const char* name, const std::string& sql, const std::string& reason);
    // Code 2002007 for a select that could not be opened.
    int QueryFailed(const std::string& sql, const std::string& reason);
    // Runs the steps in a transaction of the main connection, committed when
    // they answer 0 and rolled back otherwise (an exception passes on after
    // the rollback); the answer of the steps, or -1 when the database fails.
    int InTransaction(const char* name, const std::function<int()>& steps);
    // Runs the statement: false (code 1000002) when it fails.
    bool Execute(const char* name, const std::string& sql);
    // The batches that LoadPCItemsFromJKZB asks for; empty when none.
    std::vector<std::string> AwaitedDeclarations(ITaxPayG3PCQueryCondition* condition, const std::string& wysbhList);

    IPtr<IErrorInfo> FLastError;
};

// The progress of one operation: started with the caption "进度" and the
// maximum 100 at position 0, closed when the operation ends on any path.
class TProgressRun {
public:
    TProgressRun(IProgressView* view, const std::string& text);
    ~TProgressRun() { view_->Finish(); }
    TProgressRun(const TProgressRun&) = delete;
    TProgressRun& operator=(const TProgressRun&) = delete;

    IProgressView* View() const { return view_.get(); }
    // The text and position of the next step; waiting messages run.
    void Step(const std::string& text, int position) const;

private:
    IPtr<IProgressView> view_;
};

// The current withholding agent; raises when there is none.
IPtr<IKjywrInfo> CurrentPaymentAgent();

// The steps in one transaction of the main connection: committed when they
// give 0, else (or on an exception) rolled back; a transaction that cannot
// begin or commit is reported through failed (statement, reason), -1.
int InPaymentTransaction(const std::function<int()>& steps,
                         const std::function<int(const std::string&, const std::string&)>& failed);

// The entries of a list of records; raises with the fault text (its %d the
// entry's number from 1) on an entry that is none.
template <class Item, class List>
std::vector<IPtr<Item>> EntriesOf(List& items, const char* fault) {
    std::vector<IPtr<Item>> out;
    for (int i = 0; i < items.GetCount(); ++i) {
        IPtr<Item> entry;
        items.GetItem(i, entry);
        if (!entry) throw Exception(Format(fault, {i + 1}));
        out.push_back(entry);
    }
    return out;
}

// The batches of the list; raises on an entry that is no batch.
std::vector<IPtr<ITaxPayG3PCItem>> BatchesOf(ITaxPayG3PCItems& items);

// Filed, not paid (or failed) and, with a condition, of its period: the
// declarations whose arrears a payment channel asks for.
bool AwaitsPayment(const IARU_DeclareInfo& declaration, ITaxPayG3PCQueryCondition* condition);

template <class F>
int TTaxPayG3Manager::Guarded(const char* name, F&& body) {
    KV_TRACE(name);
    try {
        return body();
    } catch (const std::exception& e) {
        Failed(name, e);
        return -1;
    }
}

}  // namespace kv
