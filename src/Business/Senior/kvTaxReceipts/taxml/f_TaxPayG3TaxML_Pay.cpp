// The synchronous payment by agreement over the TaxML file channel: the
// batches are stored in processing, the deduction request kkqq.xml goes
// with "6044", and the deduction feedback file of the answer settles them.
// A request the office surely did nothing with puts the batches and their
// declarations back as they were; one it may have received leaves them in
// processing for the feedback, so that nobody asks for a second deduction.
#include <filesystem>
#include <map>

#include "f_TaxPayG3MgrImpl.h"
#include "f_TaxPayG3TaxMLFiles.h"
#include "f_VarConstIntf.h"

namespace kv {

// The stored rows of the batches wait in temporary tables of the connection
// until the request is answered; the rest is kept here.
struct TTaxPayG3Manager::TBeforeDeduction {
    struct TBatch {
        IPtr<ITaxPayG3PCItem> Batch;
        std::string KKFHDM;
        int32_t JKZT = 0;
    };
    struct TDeclaration {
        std::string WYSBH;
        int32_t KKFKBZ = 0;
        std::string KKFKXX;
    };
    std::vector<TBatch> Batches;
    std::vector<TDeclaration> Declarations;
    // "KJYWRID=<agent> AND WYSBH IN (...)"; empty without batches.
    std::string Rows;
};

namespace {

constexpr const char* kInProcessing = "003";
constexpr const char* kOperator = "99999999999";

// What is wrong with a feedback file; none when Code is 0.
struct TFeedbackFault {
    int Code = 0;
    const char* Text = "";
};
constexpr TFeedbackFault kMalformed{2006005, kMalformedDetailText};
constexpr TFeedbackFault kUnknownVoucher{2006012, "处理扣款反馈信息出错！具体信息：应征凭证序号不存在！"};
constexpr TFeedbackFault kUnreadableBatch{2006009, "处理扣款反馈信息出错！具体信息：获取缴款明细信息失败！"};

// One character per voucher result of a batch: '1' deducted, '0' not.
using TMarks = std::map<ITaxPayG3PCItem*, std::string>;

std::string ResultCode(const std::string& marks) {
    if (marks.find('0') == std::string::npos) return "000";
    return marks.find('1') == std::string::npos ? "002" : "001";
}

// The text members of a feedback line and the item fields they set.
constexpr std::pair<const char*, void (ITaxPayG3ZSPMItem::*)(const std::string&)> kLineTexts[] = {
    {"yzpzxh", &ITaxPayG3ZSPMItem::SetYZPZXH}, {"skgkDm", &ITaxPayG3ZSPMItem::SetSKGKDM},
    {"zsswjgDm", &ITaxPayG3ZSPMItem::SetZSSWJGDM}, {"zspmDm", &ITaxPayG3ZSPMItem::SetZSPMDM},
    {"zspmMc", &ITaxPayG3ZSPMItem::SetZSPMMC}};

// Every amount of the voucher result reads as a number (or is absent).
bool AmountsValid(const pugi::xml_node& voucher) {
    if (!MemberNumber(voucher, "sjse").Valid) return false;
    for (const pugi::xml_node line : voucher.child("szmxGrid").children())
        if (!MemberNumber(line, "ybtse").Valid || !MemberNumber(line, "sl").Valid) return false;
    return true;
}

void ApplyLine(ITaxPayG3PCItem& batch, const pugi::xml_node& line, bool deducted) {
    IPtr<ITaxPayG3ZSPMItems> items = batch.GetZSPMItems();
    const int32_t number = MemberLineNumber(line, "yzpzmxxh");
    IPtr<ITaxPayG3ZSPMItem> item;
    items->GetItem(items->IndexOfYZPZMXXH(number), item);
    if (!item) {
        items->AddNew(item);
        item->SetWYSBH(batch.GetWYSBH());
    }
    item->SetYZPZMXXH(number);
    for (const auto& [member, set] : kLineTexts)
        if (line.child(member)) (item.get()->*set)(MemberText(line, member));
    if (const TMemberNumber ybtse = MemberNumber(line, "ybtse"); ybtse.Present) {
        item->SetYBTSE(ybtse.Value.Round(2));
        // A voucher that was not deducted paid nothing of its lines.
        if (deducted) item->SetSJSE(item->GetYBTSE());
    }
    if (const TMemberNumber sl = MemberNumber(line, "sl"); sl.Present) item->SetSL(sl.Value.Round(2));
    if (line.child("skssqq")) item->SetSKSSQ_Q(MemberDate(line, "skssqq"));
    if (line.child("skssqz")) item->SetSKSSQ_Z(MemberDate(line, "skssqz"));
}

// One voucher result into its batch. The code of the voucher before stands
// when this one carries none.
TFeedbackFault ApplyVoucher(ITaxPayG3PCItems& batches, const pugi::xml_node& voucher, std::string& code,
                            TMarks& marks) {
    const pugi::xml_node lines = voucher.child("szmxGrid");
    const pugi::xml_node first = lines.child("szmxGridlb");
    if (!lines || !first || !first.child("yzpzxh") || !AmountsValid(voucher)) return kMalformed;
    const int index = batches.IndexOfYZPZXH(MemberText(first, "yzpzxh"));
    if (index < 0) return kUnknownVoucher;
    IPtr<ITaxPayG3PCItem> batch;
    batches.GetItem(index, batch);
    if (!batch) return kUnreadableBatch;
    if (voucher.child("dzsphm")) batch->SetDZSPHM(MemberText(voucher, "dzsphm"));
    if (voucher.child("kkfhmc")) batch->SetKKFHMC(MemberText(voucher, "kkfhmc"));
    if (voucher.child("kkfhDm")) code = MemberText(voucher, "kkfhDm");
    const bool deducted = code == "000";
    marks[batch.get()] += deducted ? '1' : '0';
    const TMemberNumber sjse = MemberNumber(voucher, "sjse");
    if (sjse.Present && deducted) batch->SetSJSE(batch->GetSJSE() + sjse.Value.Round(2));
    batch->SetKKFKTBBZ(1);
    for (const pugi::xml_node line : lines.children())
        if (line.type() == pugi::node_element) ApplyLine(*batch, line, deducted);
    return {};
}

}  // namespace

// ===== Before and after a request the office did nothing with ===============================

namespace {

constexpr const char* kPaymentTables[] = {"JKZB", "JKMX"};

// Runs at the end of the scope, on every path out of it.
template <class F>
struct TAtExit {
    F Run;
    ~TAtExit() { Run(); }
};

}  // namespace

int TTaxPayG3Manager::BeforeDeduction(ITaxPayG3PCItems* batches, TBeforeDeduction& before) {
    constexpr const char* name = "TTaxPayG3Manager.BeforeDeduction";
    const std::vector<IPtr<ITaxPayG3PCItem>> list = BatchesOf(*batches);
    ForgetBeforeDeduction();
    if (list.empty()) return 0;
    std::string in;
    for (const IPtr<ITaxPayG3PCItem>& b : list) in += (in.empty() ? "" : ", ") + QuotedSQL(b->GetWYSBH());
    before.Rows = FormatSQL("KJYWRID=%d AND WYSBH IN (%s)", {CurrentPaymentAgent()->GetKJYWRID(), in});
    for (const char* table : kPaymentTables)
        if (!Execute(name, FormatSQL("CREATE TEMP TABLE %s_BEFORE AS SELECT * FROM %s WHERE %s",
                                     {table, table, before.Rows})))
            return -1;
    IPtr<IARU_DeclareInfos> infos;
    if (LoadDeclareInfos(nullptr, infos) != 0) return -1;
    for (const IPtr<ITaxPayG3PCItem>& b : list) {
        before.Batches.push_back({b, b->GetKKFHDM(), b->GetJKZT()});
        if (IPtr<IARU_DeclareInfo> d = infos->GetDeclareInfo(infos->IndexOfWYSBH(b->GetWYSBH())))
            before.Declarations.push_back({d->GetWYSBH(), d->GetKKFKBZ(), d->GetKKFKXX()});
    }
    return 0;
}

void TTaxPayG3Manager::ForgetBeforeDeduction() {
    IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
    for (const char* table : kPaymentTables)
        if (!command->ExecuteSQL(FormatSQL("DROP TABLE IF EXISTS temp.%s_BEFORE", {table})))
            LogError("[TTaxPayG3Manager.ForgetBeforeDeduction]" + command->GetLastError());
}

int TTaxPayG3Manager::PutBack(const TBeforeDeduction& before) {
    constexpr const char* name = "TTaxPayG3Manager.PutBack";
    if (before.Rows.empty()) return 0;
    const int result = InTransaction(name, [&] {
        for (const char* table : kPaymentTables)
            if (!Execute(name, FormatSQL("DELETE FROM %s WHERE %s", {table, before.Rows})) ||
                !Execute(name, FormatSQL("INSERT INTO %s SELECT * FROM temp.%s_BEFORE", {table, table})))
                return -1;
        IPtr<IARU_DeclareInfos> infos;
        if (LoadDeclareInfos(nullptr, infos) != 0) return -1;
        for (const TBeforeDeduction::TDeclaration& d : before.Declarations) {
            IPtr<IARU_DeclareInfo> record = infos->GetDeclareInfo(infos->IndexOfWYSBH(d.WYSBH));
            if (!record) continue;
            record->SetKKFKBZ(d.KKFKBZ);
            record->SetKKFKXX(d.KKFKXX);
            if (SaveDeclareInfo(record.get()) != 0) return -1;
            NotifyDeclarationsChanged(record->GetSDYF());
        }
        return 0;
    });
    if (result == 0)
        for (const TBeforeDeduction::TBatch& b : before.Batches) {
            b.Batch->SetKKFHDM(b.KKFHDM);
            b.Batch->SetJKZT(b.JKZT);
        }
    return result;
}

// ===== The payment ===========================================================================

int TTaxPayG3Manager::PayTax(ITaxPayG3XYItem* agreement, IPtr<ITaxPayG3PCItems>& items, IProgressView* progressView) {
    constexpr const char* name = "TTaxPayG3Manager.PayTax";
    return Guarded(name, [&] {
        FLastError->Clear();
        if (!items) return -1;
        if (!agreement) throw Exception("三方协议为空。");
        const TProgressRun progress(progressView, "正在发送缴款请求");
        TBeforeDeduction before;
        const TAtExit forget{[this] { ForgetBeforeDeduction(); }};
        if (BeforeDeduction(items.get(), before) != 0) return -1;
        for (const TBeforeDeduction::TBatch& b : before.Batches) b.Batch->SetKKFHDM(kInProcessing);
        const int stored = InTransaction(name, [&] {
            if (UpdateJKZB(items.get(), agreement) != 0) return -1;
            return UpadteJKZT(items.get(), 0) != 0 ? -1 : 0;
        });
        if (stored != 0) {
            for (const TBeforeDeduction::TBatch& b : before.Batches) {
                b.Batch->SetKKFHDM(b.KKFHDM);
                b.Batch->SetJKZT(b.JKZT);
            }
            return -1;
        }
        std::string feedback;
        bool refused = false;
        const int sent = SendDeduction(agreement, items.get(), progress.View(), feedback, refused);
        if (sent == 0) {
            progress.Step("正在获取缴款反馈", 50);
            const int result = DealKKFK(items.get(), feedback, progress.View());
            progress.Step(result == 0 ? "缴款成功！" : "正在获取缴款反馈", 100);
            return result;
        }
        if (refused) {
            IPtr<IErrorInfo> reason = NewModuleErrorInfo();
            reason->Assign(FLastError.get());
            if (PutBack(before) != 0) reason->SetErrorMsg(reason->GetErrorMsg() + "\r\n" + FLastError->GetErrorMsg());
            FLastError->Assign(reason.get());
            return -1;
        }
        // The office may hold the request: the batches wait for its feedback.
        if (sent == -1) FLastError->SetErrorMsg(FLastError->GetErrorMsg() + "\r\n" + AwaitedFeedbackText(*items));
        return -1;
    });
}

int TTaxPayG3Manager::BuildKKQQFile(std::filesystem::path& file, ITaxPayG3XYItem* agreement,
                                    ITaxPayG3PCItems* batches) {
    return Guarded("TTaxPayG3Manager.BuildKKQQFile", [&] {
        if (!batches || batches->GetCount() == 0) {
            FLastError->SetError(2006007, "生成扣款请求文件失败！具体信息：不存在应征明细数据！");
            return -1;
        }
        if (!agreement) throw Exception("三方协议为空。");
        std::string vouchers;
        for (const IPtr<ITaxPayG3PCItem>& b : BatchesOf(*batches))
            vouchers += "<yzpzxhGridlb>  <yzpzxh>" + XmlEscaped(b->GetYZPZXH()) + "</yzpzxh></yzpzxhGridlb>";
        const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><kkqq>  <djxh>" +
                                 XmlEscaped(agreement->GetDJXH()) + "</djxh>  <yzpzxhGrid>    " + vouchers +
                                 "  </yzpzxhGrid>  <sfxyh>" + XmlEscaped(agreement->GetSFXYH()) +
                                 "</sfxyh>  <zgswjgDm>" + XmlEscaped(agreement->GetSKSSSWJGDM()) +
                                 "</zgswjgDm>  <lrrDm>" + kOperator + "</lrrDm></kkqq>";
        file = std::filesystem::path(GetGlobalSubAppInfo()->GetTempPath()) / GetKKQQFileName();
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        SaveStringToFile(text, file.string());
        return 0;
    });
}

int TTaxPayG3Manager::DoPayTax(ITaxPayG3XYItem* agreement, ITaxPayG3PCItems* batches, IProgressView* progress,
                               std::string& feedbackPath) {
    bool refused = false;
    return SendDeduction(agreement, batches, progress, feedbackPath, refused);
}

int TTaxPayG3Manager::SendDeduction(ITaxPayG3XYItem* agreement, ITaxPayG3PCItems* batches, IProgressView*,
                                    std::string& feedbackPath, bool& refused) {
    refused = true;
    return Guarded("TTaxPayG3Manager.DoPayTax", [&] {
        feedbackPath.clear();
        IPtr<INetManager> channel = TaxMLChannel();
        IPtr<INetInfo> info = channel->NewNetInfo("6044");
        if (!info) {
            FLastError->Assign(channel->GetErrorInfo().get());
            return -1;
        }
        std::filesystem::path file;
        if (BuildKKQQFile(file, agreement, batches) != 0) return -1;
        IPtr<INetFileItems> files = info->GetReqFiles();
        IPtr<INetFileItem> item = files->NewItem();
        item->SetFileName("CompressedFile_" + GetGlobalBaseFuncs()->NewUniqueID() + ".zip");
        item->SetFilePath(file.string());
        files->AddItem(item.get());
        GetGlobalVars()->WriteDKDJLog("发起缴款请求。");
        const int posted = channel->HttpPost(info.get());
        refused = RequestRefused(*info);
        if (FailedAnswer(posted) || posted == kBusyAnswer) {
            FLastError->Assign(channel->GetErrorInfo().get());
            return -1;
        }
        const TAnswerFiles answer = AnswerFilesOf(*info);
        feedbackPath = answer.Content;
        if (!feedbackPath.empty()) return 0;
        if (refused) {
            // The head refused the request and no feedback came with it.
            FLastError->Assign(channel->GetErrorInfo().get());
            return -1;
        }
        if (answer.Count > 0) {
            FLastError->SetError(2006006, "获取扣款反馈文件失败！");
            return 1;
        }
        FLastError->SetErrorMsg(AwaitedFeedbackText(*batches));
        return 1;
    });
}

int TTaxPayG3Manager::DealKKFK(ITaxPayG3PCItems* batches, const std::string& feedbackPath, IProgressView*) {
    constexpr const char* name = "TTaxPayG3Manager.DealKKFK";
    return Guarded(name, [&] {
        if (!batches) return -1;
        std::error_code ec;
        if (feedbackPath.empty() || !std::filesystem::is_regular_file(feedbackPath, ec)) {
            IPtr<IErrorInfo> network = TaxMLChannel()->GetErrorInfo();
            if (!network->GetErrorMsg().empty())
                FLastError->Assign(network.get());
            else
                FLastError->SetError(2006016, "税局未收到您的扣款请求，请重新尝试扣款操作。");
            return -1;
        }
        pugi::xml_document doc;
        if (!LoadAnswerDocument(feedbackPath, "扣款反馈文件", doc)) {
            FLastError->SetError(2006006, "获取扣款反馈文件失败！");
            return -1;
        }
        const pugi::xml_node grid = doc.document_element().child("yzxxGrid");
        if (!grid || !grid.child("yzxxGridlb")) {
            FLastError->SetError(kMalformed.Code, kMalformed.Text);
            return -1;
        }
        TMarks marks;
        std::string code;
        for (const pugi::xml_node voucher : grid.children()) {
            if (voucher.type() != pugi::node_element) continue;
            const TFeedbackFault fault = ApplyVoucher(*batches, voucher, code, marks);
            if (fault.Code == 0) continue;
            FLastError->SetError(fault.Code, fault.Text);
            return -1;
        }
        const std::vector<IPtr<ITaxPayG3PCItem>> list = BatchesOf(*batches);
        size_t deducted = 0, notDeducted = 0;
        for (const IPtr<ITaxPayG3PCItem>& b : list) {
            const auto it = marks.find(b.get());
            // A batch the feedback does not name keeps its code and is not deducted.
            const std::string result = it == marks.end() ? std::string("002") : ResultCode(it->second);
            if (it != marks.end()) b->SetKKFHDM(result);
            deducted += result == "000";
            notDeducted += result == "002";
        }
        const int outcome = deducted == list.size() ? 0 : notDeducted == list.size() ? -1 : 2;
        const int stored = InTransaction(name, [&] {
            if (UpdateJKZB(batches, nullptr) != 0) return -1;
            return UpadteJKZT(batches, 0) != 0 ? -1 : 0;
        });
        if (stored != 0) return stored;
        GetGlobalVars()->WriteDKDJLog("获取扣款反馈成功。");
        return outcome;
    });
}

}  // namespace kv
