#include "f_HdTfSxfImpl.h"


#include "f_BaseFuncsIntf.h"
#include "f_JsonLimit.h"
#include "f_SysUtils.h"
#include "f_TaxPayG3CloudText.h"
#include "f_TaxPayG3MgrImpl.h"

namespace kv {

namespace {

using json = nlohmann::json;

constexpr int kHashSize = 389;
constexpr const char* kNoReply = "网络异常，未收到反馈信息，请稍后重试。";
constexpr const char* kNoData = "未查询到上一年的扣缴税款信息";
constexpr const char* kUnknownBranch = "银行网点名称未知";

IPtr<IStringList> NewStrings() { return GetListService()->NewStringList(); }
IPtr<INamedList> NewNamedList() { return GetListService()->NewNamedList(kHashSize); }

template <class I>
IPtr<I> ItemOf(INamedList& list, const std::string& name) {
    const int i = list.IndexOf(name);
    return i < 0 ? nullptr : Supports<I>(list.GetItem(i));
}

// The collected lines, each ended by CR LF.
void Collect(std::string& text, const std::string& line) {
    if (!line.empty()) text += line + "\r\n";
}

struct TCancelRefusal {
    const char* Code;
    const char* Text;
};
const TCancelRefusal kCancelRefusals[] = {
    {"LC_SXFTS_DATA_NOTEXITS", "撤销失败，手续费退税数据不存在。"},
    {"LC_SXFTS_DATA_YXBZISN", "撤销失败，手续费退税数据已经无效。"},
    {"LC_SXFTS_DATA_YTF", "撤销失败，手续费退税已经退付不能进行操作。"},
    {"LC_SXFTS_DATA_YCXQR", "撤销失败，手续费退税已经撤销确认，不能重复操作。"},
    {"LC_SXFTS_DATA_YBTSK_QT_CHANGE", "撤销失败，手续费对应的应补退税款发生变化。"},
    {"LC_SXFTS_DATA_YTDSSQ", "撤销失败，纳税人退抵税申请已终审完成，不允许撤销确认信息。"},
};
const TCancelRefusal kConfirmRefusals[] = {
    {"LC_SXFTS_HAVE_QR",
     "提交失败，纳税人的结报单已确认，无需再次获取，未终审通过前若要再次确认的您可撤销已确认的结报单。"},
    {"LC_SXFTS_QRCG_QDGZL_ERROR", "提交失败，代扣代缴手续费已发起确认，但是启动工作流失败，请联系主管税务机关处理。"},
};

// The message of a request the service refused or did not answer.
template <size_t N>
std::string RefusalText(const std::string& answerText, const TCancelRefusal (&refusals)[N], const std::string& prefix,
                        const std::string& networkText) {
    if (!answerText.empty()) {
        const json answer = ParseJsonLimited(answerText);
        const std::string code = answer.is_object() ? JsonText(answer, "errorCode") : std::string();
        for (const TCancelRefusal& r : refusals)
            if (code == r.Code) return r.Text;
    }
    return prefix + networkText;
}

// The text of a request the service answered: empty for a success.
std::string AnsweredText(const std::string& answerText, const std::string& prefix) {
    if (answerText.empty()) return prefix + kNoReply;
    const json answer = ParseJsonLimited(answerText);
    if (!answer.is_object() || JsonText(answer, "type") != "SUCCESS")
        return prefix + (answer.is_object() ? JsonText(answer, "errorMessage") : std::string());
    return {};
}

}  // namespace

KV_PUBLISH(THdTfSxfManager) {}

THdTfSxfManager::THdTfSxfManager() : FError(NewModuleErrorInfo()) {
    FStatementNumbers = NewStrings();
    FBankCodes = NewStrings();
    FBankNames = NewStrings();
    FAccounts = NewStrings();
    FBranchCodes = NewStrings();
    FBranchNames = NewStrings();
    FAccountNames = NewStrings();
    FBankTree = NewNamedList();
    FNames = NewNamedList();
    Reset();
}

void THdTfSxfManager::Reset() {
    FData = nullptr;
    FError->SetError(1, "");
    FJBRQQ = FJBRQZ = kSmallestDate;
    FConfirmed = false;
    FSelectedAmount = FRefundTotal = Currency();
    FVoucherCount = 0;
    FCurrentBH = kNoStatementNumber;
    FDetails = json::array();
    FBankRows = FJBDRows = FHZQCRows = nullptr;
    for (IStringList* list : {FStatementNumbers.get(), FBankCodes.get(), FBankNames.get(), FAccounts.get(),
                              FBranchCodes.get(), FBranchNames.get(), FAccountNames.get()})
        list->Clear();
    FBankTree = NewNamedList();
    FNames = NewNamedList();
    FYHDM.clear();
    FYHZH.clear();
    FKHYHWD.clear();
}

int THdTfSxfManager::GetNameCount(int index) {
    if (index < 0 || index >= FNames->Count()) return 0;
    IPtr<IStringList> names = Supports<IStringList>(FNames->GetItem(index));
    return names ? names->Count() : 0;
}

const json& THdTfSxfManager::Statements() const {
    static const json none = json::array();
    if (!FData.is_object()) return none;
    const auto it = FData.find("jbdbhList");
    return it != FData.end() && it->is_array() ? *it : none;
}

// ===== Download =========================================================================

std::string THdTfSxfManager::BuildDownloadInfo() {
    return json{{"nsrlxDm", "1"}, {"nsrdah", PaymentAgentDjxh()}, {"nd", ""}}.dump();
}

int THdTfSxfManager::DownLoad(int, IProgressView* progressView) {
    KV_TRACE("THdTfSxfManager.DownLoad");
    Reset();
    try {
        const TProgressRun progress(progressView, "正在查询退付手续费信息，请稍候...");
        progress.Step("正在查询退付手续费信息，请稍候...", 20);
        std::string answerText;
        if (!PostToCloud("NM011", BuildDownloadInfo(), answerText, *FError)) return -1;
        progress.Step("正在查询退付手续费信息，请稍候...", 80);
        if (answerText.empty()) {
            FError->SetError(1, kNoReply);
            return -1;
        }
        const json answer = ParseJsonLimited(answerText);
        if (!answer.is_object()) throw Exception("应答不是JSON对象。");
        if (JsonText(answer, "type") != "SUCCESS") {
            FError->SetError(1, JsonText(answer, "errorMessage"));
            return -1;
        }
        if (JsonText(answer, "errorCode") == "10042") {
            FError->SetError(1, "您的请求已接收成功，正在处理中，请稍候获取反馈。");
            return -1;
        }
        const auto data = answer.find("data");
        if (data == answer.end() || !data->is_object()) {
            FError->SetError(1, kNoData);
            return -1;
        }
        FData = *data;
        return AnalysisResult();
    } catch (const std::exception& e) {
        FError->SetError(1, std::string("查询出错：") + e.what());
        LogMethodError("THdTfSxfManager.DownLoad", e);
        return -1;
    }
}

int THdTfSxfManager::AnalysisResult() {
    try {
        if (FData.is_null()) return -1;
        return AnalysisResult_JBDBHJH() == 0 && AnalysisResult_BankAccoutInfo() == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        LogMethodError("THdTfSxfManager.AnalysisResult", e);
        return -1;
    }
}

Currency THdTfSxfManager::DetailsTotal() const {
    Currency total;
    for (const json& row : FDetails) total += JsonMoney(row, "sjtje");
    return total;
}

void THdTfSxfManager::TakeStatement(const json& statement) {
    const auto details = statement.find("fhhdDTOList");
    FDetails = details != statement.end() && details->is_array() ? *details : json::array();
    FSQZTDM = Field(statement, "sqztDm");
    FJBRQQ = LocalTime(statement, "jbrqq");
    FJBRQZ = LocalTime(statement, "jbrqz");
}

int THdTfSxfManager::AnalysisResult_JBDBHJH() {
    try {
        FDetails = json::array();
        FCurrentBH = kNoStatementNumber;
        FRefundTotal = Currency();
        FSQZTDM.clear();
        FJBRQQ = FJBRQZ = kSmallestDate;
        FConfirmed = false;
        const auto list = FData.find("jbdbhList");
        if (list == FData.end() || !list->is_array()) {
            FError->SetError(1, kNoData);
            return -1;
        }
        bool first = true;
        for (const json& statement : *list) {
            if (!FConfirmed) FConfirmed = JsonText(statement, "qrbz") == "Y";
            const std::string bh = JsonText(statement, "bh");
            if (first) {
                TakeStatement(statement);
                if (!Blank(bh)) FCurrentBH = bh;
                first = false;
            }
            if (!Blank(bh)) FStatementNumbers->Add(bh);
        }
        if (FConfirmed) FRefundTotal = DetailsTotal();
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("THdTfSxfManager.AnalysisResult_JBDBHJH", e);
        return -1;
    }
}

int THdTfSxfManager::AnalysisResult_BankAccoutInfo() {
    try {
        FBankRows = json::array();
        if (FConfirmed) return 0;
        const auto list = FData.find("qyYhzhxxList");
        if (list == FData.end() || !list->is_array()) {
            FCurrentBH = kNoStatementNumber;
            FSQZTDM.clear();
            FError->SetError(1, "银行信息数据为空！");
            return -1;
        }
        for (const json& row : *list) {
            FBankRows.push_back(row);
            const std::string bank = Field(row, "yhhbDm"), account = Field(row, "yhzh");
            const std::string branchName = Blank(Field(row, "yhyywdMc")) ? kUnknownBranch : Field(row, "yhyywdMc");
            const std::string branchKey = Field(row, "yhyywdDm") + "=" + branchName;
            const std::string name = Field(row, "yhzhmc");
            IPtr<INamedList> accounts = ItemOf<INamedList>(*FBankTree, bank);
            if (!accounts) {
                FBankCodes->Add(bank);
                FBankNames->Add(Field(row, "yhMc"));
                accounts = NewNamedList();
                FBankTree->Add(bank, accounts.get());
            }
            IPtr<INamedList> branches = ItemOf<INamedList>(*accounts, account);
            if (!branches) {
                branches = NewNamedList();
                accounts->Add(account, branches.get());
            }
            IPtr<IStringList> names = ItemOf<IStringList>(*branches, branchKey);
            if (!names) {
                names = NewStrings();
                branches->Add(branchKey, names.get());
            }
            if (names->IndexOf(name) < 0) names->Add(name);
        }
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("THdTfSxfManager.AnalysisResult_BankAccoutInfo", e);
        return -1;
    }
}

// ===== The user's choices ===============================================================

void THdTfSxfManager::SetYHDM(const std::string& v) {
    FYHDM = v;
    RefreshYHXX("YHDM");
}
void THdTfSxfManager::SetYHZH(const std::string& v) {
    FYHZH = v;
    RefreshYHXX("YHZH");
}
void THdTfSxfManager::SetKHYHWD(const std::string& v) {
    FKHYHWD = v;
    RefreshYHXX("KHYHWD");
}

void THdTfSxfManager::RefreshYHXX(const std::string& level) {
    try {
        IPtr<INamedList> accounts = ItemOf<INamedList>(*FBankTree, FYHDM);
        if (level == "YHDM") {
            for (IStringList* list : {FAccounts.get(), FBranchCodes.get(), FBranchNames.get(), FAccountNames.get()})
                list->Clear();
            FYHZH.clear();
            FKHYHWD.clear();
            FPayeeName.clear();
            for (int i = 0; accounts && i < accounts->Count(); ++i) FAccounts->Add(accounts->GetName(i));
        } else if (level == "YHZH") {
            for (IStringList* list : {FBranchCodes.get(), FBranchNames.get(), FAccountNames.get()}) list->Clear();
            FKHYHWD.clear();
            FPayeeName.clear();
            IPtr<INamedList> branches =
                accounts && FAccounts->IndexOf(FYHZH) >= 0 ? ItemOf<INamedList>(*accounts, FYHZH) : nullptr;
            for (int i = 0; branches && i < branches->Count(); ++i) {
                const std::string key = branches->GetName(i);
                const size_t eq = key.find('=');
                FBranchCodes->Add(key.substr(0, eq));
                FBranchNames->Add(eq == std::string::npos ? std::string() : key.substr(eq + 1));
            }
        } else if (level == "KHYHWD") {
            FAccountNames->Clear();
            const int i = FBranchCodes->IndexOf(FKHYHWD);
            IPtr<INamedList> branches = accounts ? ItemOf<INamedList>(*accounts, FYHZH) : nullptr;
            IPtr<IStringList> names =
                i >= 0 && branches ? ItemOf<IStringList>(*branches, FKHYHWD + "=" + FBranchNames->Get(i)) : nullptr;
            for (int n = 0; names && n < names->Count(); ++n) FAccountNames->Add(names->Get(n));
        }
    } catch (const std::exception& e) {
        LogMethodError("THdTfSxfManager.RefreshYHXX", e);
    }
}

void THdTfSxfManager::SetChosenBH(const std::string& v) {
    FChosenBH = v;
    SelectJBD();
}

void THdTfSxfManager::SelectJBD() {
    if (FCurrentBH == kNoStatementNumber) return;
    FDetails = json::array();
    FCurrentBH = kNoStatementNumber;
    FRefundTotal = Currency();
    FSQZTDM.clear();
    FJBRQQ = FJBRQZ = kSmallestDate;
    for (const json& statement : Statements()) {
        const std::string bh = JsonText(statement, "bh");
        if (!Blank(bh) && bh != FChosenBH) continue;
        TakeStatement(statement);
        if (!Blank(bh)) FCurrentBH = bh;
        break;
    }
    if (FConfirmed) FRefundTotal = DetailsTotal();
}

// ===== Statement and application-form rows ==============================================

int THdTfSxfManager::NewJBDData(const json& row, const std::string& kind, const std::string& voucher, Currency amount,
                                TVoucherKinds& kinds, std::vector<Currency>& sums) {
    try {
        const TVoucherKinds::TCounted counted = kinds.Add(kind, voucher);
        if (counted.NewKind) {
            FJBDRows.push_back({{"pzzlDm", kind},
                                {"pzzlmc", Field(row, "ypzzlmc")},
                                {"pzzgDm", ""},
                                {"pzzgmc", ""},
                                {"pzhm", ""},
                                {"qcjcsl", 0},
                                {"bqlqsl", 0},
                                {"bqtysl", 1},
                                {"zsxmDm", Field(row, "zsxmDm")},
                                {"zsxmmc", Field(row, "zsxmmc")},
                                {"zspmDm", ""},
                                {"zspmmc", ""},
                                {"se", amount.ToString(2)},
                                {"bqzfsl", 0},
                                {"bqsssl", 0},
                                {"bqtysjsl", 0},
                                {"qmjcssl", 0}});
            sums.push_back(amount);
            return 0;
        }
        if (counted.NewVoucher) FJBDRows[counted.Kind]["bqtysl"] = kinds.VoucherCount(counted.Kind);
        sums[counted.Kind] += amount;
        return 0;
    } catch (const std::exception& e) {
        FError->SetError(1, "生成结报单数据出错！");
        LogMethodError("NewJBDData", e);
        return -1;
    }
}

int THdTfSxfManager::NewHzQCData(const std::string& item, Currency amount, TSubItemRows& summary) {
    try {
        summary.Add(item, amount);
        return 0;
    } catch (const std::exception& e) {
        FError->SetError(1, "生成汇总数据出错！");
        LogMethodError("NewHzQCData", e);
        return -1;
    }
}

int THdTfSxfManager::GetJBDResult(IProgressView* progressView) {
    KV_TRACE("THdTfSxfManager.GetJBDResult");
    FError->Clear();
    try {
        if (!FSelectedRows.is_array()) {
            FError->SetError(1, "选择的单户清册信息为空！");
            return -1;
        }
        FJBDRows = json::array();
        FHZQCRows = json::array();
        FSelectedAmount = FRefundTotal = Currency();
        FVoucherCount = 0;
        TVoucherKinds kinds;
        IPtr<IProgressView> progress = ProgressViewOrDefault(progressView);
        progress->Start("正在生成结报单数据..", int(FSelectedRows.size()), "进度");
        struct TFinish {
            IProgressView* View;
            ~TFinish() { View->Finish(); }
        } finish{progress.get()};
        TSubItemRows summary(PastYear());
        std::vector<Currency> kindSums;
        // The rows so far stay, also when a row stops the walk.
        struct TRows {
            THdTfSxfManager& Self;
            TSubItemRows& Summary;
            std::vector<Currency>& Sums;
            ~TRows() {
                Self.FHZQCRows = Summary.Rows();
                for (size_t k = 0; k < Sums.size(); ++k) Self.FJBDRows[k]["se"] = Sums[k].ToString(2);
            }
        } rows{*this, summary, kindSums};
        bool noKind = false, noVoucher = false, noItem = false;
        for (size_t i = 0; i < FSelectedRows.size(); ++i) {
            progress->SetPosition(int(i));
            const json& row = FSelectedRows[i];
            const std::string kind = Field(row, "ypzzlDm");
            if (Blank(kind)) {
                noKind = true;
                continue;
            }
            const std::string voucher = Field(row, "hideDzsphm");
            if (Blank(voucher)) {
                noVoucher = true;
                continue;
            }
            const std::string item = Field(row, "zspmmc");
            if (Blank(item)) {
                noItem = true;
                continue;
            }
            const Currency amount = JsonMoney(row, "sjtje");
            if (NewJBDData(row, kind, voucher, amount, kinds, kindSums) != 0) return -1;
            FSelectedAmount += amount;
            FRefundTotal += amount;
            if (NewHzQCData(item, amount, summary) != 0) return -1;
        }
        double count = 0;
        for (const json& line : FJBDRows) count += line["bqtysl"].get<int>() - line["bqzfsl"].get<int>();
        FVoucherCount = count;
        const Currency fee = FRefundTotal * Currency::FromRaw(200);  // 2 %
        FFee = fee < Currency() ? Currency() : fee.Round(2);
        if (!noKind && !noVoucher && !noItem) return 0;
        std::string names = noKind ? "原票证种类" : "";
        if (noVoucher) names += (names.empty() ? "" : "，") + std::string("电子税票号码\r\n");
        if (noItem) names += (names.empty() ? "" : "，") + std::string("征收品目\r\n");
        FError->SetError(1, "您勾选的数据中存在" + names + "为空的信息，请重新选择或者您也可以去办税服务厅处理！");
        return -1;
    } catch (const std::exception& e) {
        LogMethodError("THdTfSxfManager.GetJBDResult", e);
        return -1;
    }
}

// ===== Confirmation and its withdrawal ==================================================

int THdTfSxfManager::ForEachStatement(const char* name, const char* progressText, const char* doneText,
                                      const char* failText, IProgressView* progressView,
                                      bool (THdTfSxfManager::*send)(const json&, std::string&)) {
    KV_TRACE(name);
    FError->Clear();
    try {
        const json& statements = Statements();
        IPtr<IProgressView> progress = ProgressViewOrDefault(progressView);
        progress->Start(progressText, std::max(0, int(statements.size()) - 1), "进度");
        struct TFinish {
            IProgressView* View;
            ~TFinish() { View->Finish(); }
        } finish{progress.get()};
        std::string collected;
        int result = 0;
        for (size_t i = 0; i < statements.size(); ++i) {
            progress->SetPosition(int(i));
            progress->ProcessMessages();
            std::string message;
            if (!(this->*send)(statements[i], message)) result = -1;
            Collect(collected, message);
        }
        FError->SetError(1, collected.empty() ? std::string(doneText) : collected);
        return result;
    } catch (const std::exception& e) {
        FError->SetError(1, failText + std::string(e.what()));
        LogMethodError(name, e);
        return -1;
    }
}

int THdTfSxfManager::Confirm(int, IProgressView* progress) {
    return ForEachStatement("THdTfSxfManager.Confirm", "确认退付手续费信息处理中，请稍候...",
                            "提交成功，终审通过的将进入手续费退费流程，请后续关注手续费是否到账。", "确认出错：",
                            progress, &THdTfSxfManager::DoConfirm);
}

int THdTfSxfManager::Cancel(int, IProgressView* progress) {
    return ForEachStatement("THdTfSxfManager.Cancel", "撤销退付手续费信息处理中，请稍候...",
                            "撤销成功，如需退付，请在期限内重新申请。", "撤销出错：", progress,
                            &THdTfSxfManager::DoCancel);
}

std::string THdTfSxfManager::BuildConfirmInfo(const json& statement) {
    try {
        json vouchers = json::array();
        IPtr<INamedList> seen = NewNamedList();
        // The first row of each tax office, to find the office of the latest period.
        std::vector<std::pair<std::string, std::string>> offices;  // skssqz, skssswjgDm
        IPtr<INamedList> officeSeen = NewNamedList();
        if (FSelectedRows.is_array())
            for (const json& row : FSelectedRows) {
                const std::string voucher = Field(row, "hideDzsphm"), office = Field(row, "skssswjgDm");
                if (seen->IndexOf(voucher) < 0) {
                    seen->Add(voucher, nullptr);
                    vouchers.push_back(voucher);
                }
                if (officeSeen->IndexOf(office) < 0) {
                    officeSeen->Add(office, nullptr);
                    offices.emplace_back(Field(row, "skssqz"), office);
                }
            }
        std::string office = Field(statement, "skssswjgDm");
        if (offices.size() > 1) {
            std::stable_sort(offices.begin(), offices.end(), [](const auto& a, const auto& b) {
                return CompareText(a.first, b.first) > 0;
            });
            office = offices.front().second;
        }
        return json{{"nsrlxDm", "1"},
                    {"nsrdah", PaymentAgentDjxh()},
                    {"nd", FormatDateTime("yyyy", FJBRQZ)},
                    {"bh", Field(statement, "bh")},
                    {"skssswjgDm", office},
                    {"sxftsxh", Field(statement, "sxftsxh")},
                    {"requestId", GetBaseFuncs()->NewUniqueID()},
                    {"yhhbDm", FYHDM},
                    {"yhyywdDm", FKHYHWD},
                    {"yhzh", FYHZH},
                    {"dzsphms", vouchers}}
            .dump();
    } catch (const std::exception& e) {
        LogMethodError("THdTfSxfManager.BuildConfirmInfo", e);
        return {};
    }
}

bool THdTfSxfManager::DoConfirm(const json& statement, std::string& message) {
    try {
        if (Field(statement, "skssswjgDm").empty()) {
            message = "提交失败，税款所属税务机关代码不能为空";
            return false;
        }
        std::string answerText;
        if (!PostToCloud("NM012", BuildConfirmInfo(statement), answerText, *FError)) {
            message = RefusalText(answerText, kConfirmRefusals, "提交失败，", FError->GetErrorMsg());
            return false;
        }
        message = AnsweredText(answerText, "提交失败，");
        return message.empty();
    } catch (const std::exception& e) {
        LogMethodError("THdTfSxfManager.DoConfirm", e);
        return false;
    }
}

std::string THdTfSxfManager::BuildCancelInfo(const json& statement) {
    try {
        return json{{"nsrlxDm", "1"},
                    {"nsrdah", PaymentAgentDjxh()},
                    {"bh", Field(statement, "bh")},
                    {"skssswjgDm", Field(statement, "skssswjgDm")},
                    {"sxftsxh", Field(statement, "sxftsxh")},
                    {"requestId", GetBaseFuncs()->NewUniqueID()}}
            .dump();
    } catch (const std::exception& e) {
        LogMethodError("THdTfSxfManager.BuildCancelInfo", e);
        return {};
    }
}

bool THdTfSxfManager::DoCancel(const json& statement, std::string& message) {
    try {
        if (Field(statement, "bh").empty() || Field(statement, "skssswjgDm").empty() ||
            Field(statement, "sxftsxh").empty()) {
            message = "撤销失败，手续费退税序号或者结报单编号或者税款所属税务机关代码不能为空";
            return false;
        }
        std::string answerText;
        if (!PostToCloud("NM013", BuildCancelInfo(statement), answerText, *FError)) {
            message = RefusalText(answerText, kCancelRefusals, "撤销失败，", FError->GetErrorMsg());
            return false;
        }
        message = AnsweredText(answerText, "撤销失败，");
        return message.empty();
    } catch (const std::exception& e) {
        LogMethodError("THdTfSxfManager.DoCancel", e);
        return false;
    }
}

// ===== Registration =====================================================================

namespace {
void RegisterHdTfSxfManager() { RegisterServiceClass(IHdTfSxfManager::IID, THdTfSxfManager::ClassRef()); }
void UnregisterHdTfSxfManager() { UnregisterServiceClass(IHdTfSxfManager::IID); }
const TServiceUnit g_hdTfSxfManagerUnit(&RegisterHdTfSxfManager, &UnregisterHdTfSxfManager);
}  // namespace

}  // namespace kv
