#include "f_HdTfSxfImpl.h"

#include <ctime>

#include "f_BaseFuncsIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"
#include "f_JsonLimit.h"
#include "f_SysUtils.h"
#include "f_TaxPayG3CloudText.h"
#include "f_TaxPayG3MgrImpl.h"

namespace kv {

namespace {

using json = nlohmann::json;

constexpr int kHashSize = 389;
const TDateTime kSmallestDate(-657434.0);  // 0100-01-01
constexpr const char* kNoReply = "网络异常，未收到反馈信息，请稍后重试。";
constexpr const char* kNoData = "未查询到上一年的扣缴税款信息";
constexpr const char* kUnknownBranch = "银行网点名称未知";

bool Blank(const std::string& text) { return text.empty() || SameText(text, "null"); }

// A member as text, "null" and absence alike empty.
std::string Field(const json& row, const char* key) {
    const std::string text = JsonText(row, key);
    return SameText(text, "null") ? std::string() : text;
}

Currency Money(const json& row, const char* key) {
    Currency value;
    return Currency::TryParse(Trim(JsonText(row, key)), value) ? value : Currency();
}

// Milliseconds since 1970-01-01 UTC as the machine's local date and time.
TDateTime LocalTime(const json& row, const char* key) {
    const auto it = row.find(key);
    if (it == row.end() || !it->is_number()) return kSmallestDate;
    const int64_t ms = it->get<int64_t>();
    std::time_t seconds = std::time_t(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return kSmallestDate;
    return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec, int(ms - int64_t(seconds) * 1000));
}

std::string Year(TDateTime date) { return FormatDateTime("yyyy", date); }

// The year before the current one, as the statements name their year.
std::string PastYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_year + 1900 - 1);
}

IPtr<IStringList> NewStrings() { return GetListService()->NewStringList(); }
IPtr<INamedList> NewNamedList() { return GetListService()->NewNamedList(kHashSize); }

template <class I>
IPtr<I> ItemOf(INamedList& list, const std::string& name) {
    const int i = list.IndexOf(name);
    return i < 0 ? nullptr : Supports<I>(list.GetItem(i));
}

// The collected lines, CR LF between them.
void Collect(std::string& text, const std::string& line) {
    if (line.empty()) return;
    if (!text.empty()) text += "\r\n";
    text += line;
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
        if (FConfirmed)
            for (const json& row : FDetails) FRefundTotal += Money(row, "sjtje");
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
    if (FConfirmed)
        for (const json& row : FDetails) FRefundTotal += Money(row, "sjtje");
}

// ===== Statement and application-form rows ==============================================

int THdTfSxfManager::NewJBDData(const json& row, INamedList& groups) {
    try {
        const std::string kind = Field(row, "ypzzlDm"), voucher = Field(row, "hideDzsphm");
        const Currency amount = Money(row, "sjtje");
        const int group = groups.IndexOf(kind);
        if (group < 0) {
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
            IPtr<INamedList> vouchers = NewNamedList();
            vouchers->Add(voucher, nullptr);
            groups.Add(kind, vouchers.get());
            return 0;
        }
        IPtr<INamedList> vouchers = Supports<INamedList>(groups.GetItem(group));
        if (vouchers->IndexOf(voucher) < 0) vouchers->Add(voucher, nullptr);
        json& line = FJBDRows[size_t(group)];
        line["bqtysl"] = vouchers->Count();
        Currency se;
        Currency::TryParse(line["se"].get<std::string>(), se);
        line["se"] = (se + amount).ToString(2);
        return 0;
    } catch (const std::exception& e) {
        FError->SetError(1, "生成结报单数据出错！");
        LogMethodError("NewJBDData", e);
        return -1;
    }
}

int THdTfSxfManager::NewHzQCData(const json& row, const std::string& year) {
    try {
        AddSummary(FHZQCRows, row, year);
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
        IPtr<INamedList> groups = NewNamedList();
        IPtr<IProgressView> progress = ProgressViewOrDefault(progressView);
        progress->Start("正在生成结报单数据..", int(FSelectedRows.size()), "进度");
        struct TFinish {
            IProgressView* View;
            ~TFinish() { View->Finish(); }
        } finish{progress.get()};
        const std::string year = PastYear();
        bool noKind = false, noVoucher = false, noItem = false;
        for (size_t i = 0; i < FSelectedRows.size(); ++i) {
            progress->SetPosition(int(i));
            const json& row = FSelectedRows[i];
            if (Blank(Field(row, "ypzzlDm"))) noKind = true;
            else if (Blank(Field(row, "hideDzsphm"))) noVoucher = true;
            else if (Blank(Field(row, "zspmmc"))) noItem = true;
            else {
                if (NewJBDData(row, *groups) != 0) return -1;
                FSelectedAmount += Money(row, "sjtje");
                FRefundTotal += Money(row, "sjtje");
                if (NewHzQCData(row, year) != 0) return -1;
            }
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
        const json statements = Statements();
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
                    {"nd", Year(FJBRQZ)},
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

// ===== Workbooks ========================================================================

int THdTfSxfManager::ExportExcel(IExportInfo* info, IProgressView*) {
    KV_TRACE("THdTfSxfManager.ExportExcel");
    FError->Clear();
    try {
        if (!info) {
            FError->SetError(1, "导出信息不正确！");
            return -1;
        }
        if (info->GetFileName().empty()) {
            FError->SetError(1, "选择保存目录！");
            return -1;
        }
        return info->GetExportKind() != 0 ? DoExportDKDJSXFSQB(*info) : DoExportJBD(*info);
    } catch (const std::exception& e) {
        LogMethodError("THdTfSxfManager.ExportExcel", e);
        return -1;
    }
}

int THdTfSxfManager::SaveExport(const std::string& fileName, bool saved) {
    saved = saved && GetExcelService()->SaveAs(fileName);
    FError->SetError(1, saved ? "导出成功！" : "导出失败！");
    return saved ? 0 : -1;
}

namespace {

constexpr const char* kApplicationTemplate = "代扣代缴手续费申请表.xlsx";
constexpr const char* kStatementTemplate = "结报单和单户核对清册.xlsx";
// The prepared rows of the templates before any row is put in.
constexpr int kApplicationFirstRow = 5, kApplicationRows = 9, kApplicationTotalRow = 14;
constexpr int kStatementFirstRow = 7, kStatementRows = 9, kStatementTotalRow = 16;
constexpr int kListFirstRow = 2;

// The statement row's columns from the first, and which are counts.
struct TStatementColumn {
    const char* Key;
    bool Count;
};
const TStatementColumn kStatementColumns[] = {
    {"pzzlmc", false}, {"pzzgmc", false}, {"pzhm", false},   {"qcjcsl", true},   {"bqlqsl", true},
    {"bqtysl", true},  {"zsxmmc", false}, {"zspmmc", false}, {"se", false},      {"bqzfsl", true},
    {"bqsssl", true},  {"bqtysjsl", true}, {"qmjcssl", true}};

void Put(IExcelCells& cells, int col, int row, const std::string& text) { cells.GetCell(col, row)->SetText(text); }

int64_t CountOf(const json& row, const char* key) {
    const auto it = row.find(key);
    if (it == row.end()) return 0;
    if (it->is_number()) return int64_t(it->get<double>());
    return StrToIntDef(Field(row, key), 0);
}

// Opens the template of the module's templates folder as the current workbook.
IPtr<IExcelService> OpenTemplate(const char* name) {
    IPtr<IExcelService> excel = GetExcelService();
    excel->PrepareWorkbook();
    if (!excel->Open(GetGlobalSubAppInfo()->GetTemplatesPath() + name))
        throw Exception(std::string("打开模板文件[") + name + "]失败：" + excel->GetLastErrorText());
    return excel;
}

}  // namespace

void THdTfSxfManager::AddSummary(json& rows, const json& row, const std::string& year) {
    const std::string item = Field(row, "zspmmc");
    const Currency amount = Money(row, "sjtje");
    for (json& line : rows)
        if (line["zspmmc"] == item) {
            Currency sum;
            Currency::TryParse(line["sjtje"].get<std::string>(), sum);
            line["sjtje"] = (sum + amount).ToString(2);
            return;
        }
    rows.push_back({{"zspmmc", item}, {"zsNd", year + "年"}, {"dzsphm", "--"}, {"sjtje", amount.ToString(2)}});
}

// Confirmed statements list the current statement's sub-items as the
// unconfirmed ones list the chosen rows'.
int THdTfSxfManager::DoExportDKDJSXFSQB(IExportInfo& info) {
    json confirmed = json::array();
    if (FConfirmed) {
        const std::string year = PastYear();
        for (const json& row : FDetails)
            if (!Blank(Field(row, "zspmmc"))) AddSummary(confirmed, row, year);
    }
    const json& rows = FConfirmed ? confirmed : FHZQCRows;
    if (!rows.is_array() || rows.empty()) {
        FError->SetError(1, "没有需要导出的数据！");
        return -1;
    }
    IPtr<IExcelService> excel = OpenTemplate(kApplicationTemplate);
    IPtr<IExcelCells> cells = excel->GetWorkbook()->GetActiveSheet();
    IPtr<IKjywrInfo> agent = CurrentPaymentAgent();
    Put(*cells, 2, 2, agent->GetKJYWRMC());
    Put(*cells, 5, 2, agent->GetKJYWRBM());
    const int count = int(rows.size());
    const int extra = count - kApplicationRows;
    if (extra > 0) {
        if (!cells->InsertRowsLike(kApplicationFirstRow, extra, kApplicationFirstRow))
            throw Exception("申请表的行数超出工作表范围。");
        for (int i = 0; i < extra; ++i) cells->MergeCells(2, kApplicationFirstRow + i, 3, kApplicationFirstRow + i);
    }
    for (int i = 0; i < count; ++i) {
        const json& row = rows[size_t(i)];
        Put(*cells, 1, kApplicationFirstRow + i, Field(row, "zspmmc"));
        Put(*cells, 2, kApplicationFirstRow + i, Field(row, "zsNd"));
        Put(*cells, 4, kApplicationFirstRow + i, Field(row, "dzsphm"));
        Put(*cells, 5, kApplicationFirstRow + i, Money(row, "sjtje").ToString(2));
    }
    const int total = std::max(count + kApplicationFirstRow, kApplicationTotalRow);
    Put(*cells, 5, total, FRefundTotal.ToString(2));
    Put(*cells, 2, total + 1, FFee.ToString(2));
    return SaveExport(info.GetFileName(), true);
}

int THdTfSxfManager::DoExportJBD(IExportInfo& info) {
    if (!FJBDRows.is_array() || FJBDRows.empty()) {
        FError->SetError(1, "没有需要导出的数据！");
        return -1;
    }
    IPtr<IExcelService> excel = OpenTemplate(kStatementTemplate);
    IPtr<IExcelCells> cells = excel->GetSheets()->GetSheetByName("结报单");
    if (!cells) throw Exception(std::string("模板文件[") + kStatementTemplate + "]缺少工作表[结报单]。");
    IPtr<IKjywrInfo> agent = CurrentPaymentAgent();
    Put(*cells, 1, 3,
        FormatDateTime("yyyy年mm月dd日", FJBRQQ) + "  至  " + FormatDateTime("yyyy年mm月dd日", FJBRQZ));
    Put(*cells, 10, 1, FCurrentBH);
    Put(*cells, 10, 2, Format(" %.0f 份（枚）", {FVoucherCount}));
    Put(*cells, 10, 3, " " + FSelectedAmount.ToString(2) + "元");
    Put(*cells, 1, 4, agent->GetKJYWRMC());
    Put(*cells, 7, 4, agent->GetKJYWRBM());
    const int count = int(FJBDRows.size());
    if (count > kStatementRows &&
        !cells->InsertRowsLike(kStatementFirstRow, count - kStatementRows, kStatementFirstRow))
        throw Exception("结报单的行数超出工作表范围。");
    int64_t sums[std::size(kStatementColumns)] = {};
    for (int i = 0; i < count; ++i) {
        const json& row = FJBDRows[size_t(i)];
        for (size_t c = 0; c < std::size(kStatementColumns); ++c) {
            const TStatementColumn& column = kStatementColumns[c];
            if (column.Count) sums[c] += CountOf(row, column.Key);
            Put(*cells, int(c), kStatementFirstRow + i,
                column.Count ? std::to_string(CountOf(row, column.Key)) : Field(row, column.Key));
        }
    }
    const int total = std::max(count + kStatementFirstRow, kStatementTotalRow);
    for (size_t c = 0; c < std::size(kStatementColumns); ++c)
        if (kStatementColumns[c].Count) Put(*cells, int(c), total, std::to_string(sums[c]));
    Put(*cells, 8, total, FSelectedAmount.ToString(2));

    IPtr<IExcelCells> list = excel->GetSheets()->GetSheetByName("单户核对清册");
    if (!list) throw Exception(std::string("模板文件[") + kStatementTemplate + "]缺少工作表[单户核对清册]。");
    for (size_t i = 0; FSelectedRows.is_array() && i < FSelectedRows.size(); ++i) {
        const json& row = FSelectedRows[i];
        const int r = kListFirstRow + int(i);
        const TDateTime entered = LocalTime(row, "rtkrq");
        const std::string texts[] = {std::to_string(i + 1),
                                     agent->GetKJYWRBM(),
                                     agent->GetKJYWRMC(),
                                     Field(row, "zsxmmc"),
                                     Field(row, "zspmmc"),
                                     Field(row, "dzsphm"),
                                     Money(row, "sjtje").ToString(2),
                                     entered == kSmallestDate ? std::string() : FormatDateTime("yyyy-mm-dd", entered),
                                     "",
                                     Field(row, "skssswjgmc"),
                                     Field(row, "zgswskfjmc"),
                                     "",
                                     row.value("tf", json()) == true ? "是" : "否"};
        for (int c = 0; c < int(std::size(texts)); ++c) Put(*list, c, r, texts[size_t(c)]);
    }
    return SaveExport(info.GetFileName(), true);
}

// ===== Registration =====================================================================

namespace {
void RegisterHdTfSxfManager() { RegisterServiceClass(IHdTfSxfManager::IID, THdTfSxfManager::ClassRef()); }
void UnregisterHdTfSxfManager() { UnregisterServiceClass(IHdTfSxfManager::IID); }
const TServiceUnit g_hdTfSxfManagerUnit(&RegisterHdTfSxfManager, &UnregisterHdTfSxfManager);
}  // namespace

}  // namespace kv
