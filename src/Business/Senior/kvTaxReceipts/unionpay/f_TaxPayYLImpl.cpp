#include "f_TaxPayYLImpl.h"

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DBIntf.h"
#include "f_JsonLimit.h"
#include "f_PaymentStateRule.h"
#include "f_TaxPayG3CloudText.h"
#include "f_TaxPayG3Row.h"
#include "f_TaxPayState.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

using json = nlohmann::json;
constexpr const char* kNoDetailState = "没有返回明细状态。";
constexpr const char* kMainTax = "10";
constexpr const char* kLateFee = "20";

int32_t AgentID() { return CurrentPaymentAgent()->GetKJYWRID(); }
std::string BusinessSDYF() { return GetGlobalSystemBusinessInfo()->GetSDYF(); }

// The refusals of a payment request that the user can act on.
struct TPayRefusal {
    const char* Code;
    const char* Text;
};
const TPayRefusal kPayRefusals[] = {
    {"LW_WBJR_KP_UNION_PAY_LOCKED",
     "因您之前在银联缴款界面未成功缴款，造成银联端锁定，需30分钟后才能解锁，请稍候再缴款。"},
    {"LW_WBJR_KP_PAYED", "该笔记录已缴款成功，无需再次缴款。"},
    {"LW_WBJR_KP_EXISTS_SP", "该笔申报记录已打印了银行端缴款凭证，不可使用银联缴款。"},
};

// The earliest payment date of the answer's vouchers, or the one the record had.
std::string EarliestPaymentDate(const json& data, std::string current) {
    const auto list = data.find("spList");
    if (list == data.end() || !list->is_array()) return current;
    for (const json& voucher : *list) {
        const std::string date = voucher.is_object() ? JsonText(voucher, "jkrq") : std::string();
        if (date.empty() || SameText(date, "null")) continue;
        if (current.empty() || date < current) current = date;
    }
    return current;
}

}  // namespace

// ===== Records ==========================================================================

KV_PUBLISH(TTaxPayYLQsxxItem) {}

KV_PUBLISH(TTaxPayYLJkxxItem) {
    using C = TTaxPayYLJkxxItem;
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("WYSBH", &C::FWYSBH);
    p.Prop("SDYF", &C::FSDYF);
    p.Prop("BBLB", &C::FBBLB);
    p.Prop("SBLX", &C::FSBLX);
    p.Prop("SBXH", &C::FSBXH);
    p.Prop("JKZT", &C::FJKZT);
    p.Prop("JKSJ", &C::FJKSJ);
    p.Prop("JKFKXX", &C::FJKFKXX);
    p.Prop("YBTYE", &C::GetYBTYE);
    p.Prop("ZNJ", &C::GetZNJ);
    p.Prop("QsxxItems", &C::GetQsxxItems);
}

TTaxPayYLJkxxItem::TTaxPayYLJkxxItem() : FQsxxItems(New<TTaxPayYLQsxxItems>()) {}

Currency TTaxPayYLJkxxItem::GetYBTYE() const {
    Currency sum;
    if (!FQsxxItems) return sum;
    for (const IPtr<ITaxPayYLQsxxItem>& line : Entries<ITaxPayYLQsxxItem>(*FQsxxItems))
        if (line->GetSKZLDM().empty() || SameText(line->GetSKZLDM(), kMainTax)) sum += line->GetYBTYE();
    return sum;
}

Currency TTaxPayYLJkxxItem::GetZNJ() const {
    Currency sum;
    if (!FQsxxItems) return sum;
    for (const IPtr<ITaxPayYLQsxxItem>& line : Entries<ITaxPayYLQsxxItem>(*FQsxxItems))
        sum += SameText(line->GetSKZLDM(), kLateFee) ? line->GetYBTYE() : line->GetZNJ();
    return sum;
}

// ===== The service: shared steps =========================================================

KV_PUBLISH(TTaxPayYLManager) {}

TTaxPayYLManager::TTaxPayYLManager() : FLastError(NewModuleErrorInfo()), FDeclarations(New<TTaxPayG3Manager>()) {}

IPtr<ITaxPayYLQsxxItem> TTaxPayYLManager::NewQsxxItem() { return IPtr<ITaxPayYLQsxxItem>(New<TTaxPayYLQsxxItem>()); }
IPtr<ITaxPayYLQsxxItems> TTaxPayYLManager::NewQsxxItems() {
    return IPtr<ITaxPayYLQsxxItems>(New<TTaxPayYLQsxxItems>());
}
IPtr<ITaxPayYLJkxxItem> TTaxPayYLManager::NewJkxxItem() {
    IPtr<ITaxPayYLJkxxItem> item(New<TTaxPayYLJkxxItem>());
    item->SetKJYWRID(AgentID());
    return item;
}
IPtr<ITaxPayYLJkxxItems> TTaxPayYLManager::NewJkxxItems() {
    return IPtr<ITaxPayYLJkxxItems>(New<TTaxPayYLJkxxItems>());
}

int TTaxPayYLManager::DatabaseFailed(const std::string& sql, const std::string& reason) {
    LogSQLError(sql, "[TTaxPayYLManager]执行SQL失败：" + reason);
    FLastError->SetError(1000002, kDBOperationFailed);
    return -1;
}

int TTaxPayYLManager::InTransaction(const std::function<int()>& steps) {
    return InPaymentTransaction(
        steps, [this](const std::string& sql, const std::string& reason) { return DatabaseFailed(sql, reason); });
}

bool TTaxPayYLManager::Post(const char* code, const std::string& request, std::string& answer) {
    return PostToCloud(code, request, answer, *FLastError);
}

// ===== Declarations ======================================================================

int TTaxPayYLManager::LoadDeclareInfos(IPtr<IARU_DeclareInfos>& infos) {
    return Guarded("TTaxPayYLManager.LoadDeclareInfos", [&] {
        if (FDeclarations->LoadDeclareInfos(nullptr, infos) == 0) return 0;
        FLastError->Assign(FDeclarations->GetLastError().get());
        return -1;
    });
}

int TTaxPayYLManager::SaveDeclareInfo(IARU_DeclareInfo* info) {
    return Guarded("TTaxPayYLManager.SaveDeclareInfo", [&] {
        if (FDeclarations->SaveDeclareInfo(info) == 0) return 0;
        FLastError->Assign(FDeclarations->GetLastError().get());
        return -1;
    });
}

// ===== Stored records ====================================================================

int TTaxPayYLManager::LoadJkxx(IPtr<ITaxPayYLJkxxItems>& items, IProgressView*) {
    return Guarded("TTaxPayYLManager.LoadJkxx", [&] {
        if (!items) items = NewJkxxItems();
        items->Clear();
        const int32_t agent = AgentID();
        const std::string sql =
            FormatSQL("SELECT * FROM ARU_YLJK_JKZB WHERE KJYWRID=%d AND SDYF=%q ", {agent, BusinessSDYF()});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) return DatabaseFailed(sql, query->GetLastError());
        const TStoredRow row(*query);
        for (; !query->Eof(); query->Next()) {
            IPtr<ITaxPayYLJkxxItem> item(New<TTaxPayYLJkxxItem>());
            item->SetKJYWRID(row.Int("KJYWRID"));
            item->SetWYSBH(row.Text("WYSBH"));
            item->SetSDYF(row.Text("SDYF"));
            item->SetBBLB(row.Text("BBLB"));
            item->SetSBLX(row.Int("SBLX"));
            item->SetSBXH(row.Text("SBXH"));
            item->SetJKZT(row.Int("JKZT"));
            item->SetJKSJ(row.Text("JKSJ"));
            item->SetJKFKXX(row.Text("JKFKXX"));
            const std::string lines =
                FormatSQL("SELECT * FROM ARU_YLJK_QSXX WHERE KJYWRID=%d AND WYSBH=%q", {agent, item->GetWYSBH()});
            IPtr<IDBQuery> lineQuery = GetGlobalDBMechanism()->NewQuery();
            if (!lineQuery->OpenSQL(lines)) return DatabaseFailed(lines, lineQuery->GetLastError());
            const TStoredRow lineRow(*lineQuery);
            for (; !lineQuery->Eof(); lineQuery->Next()) {
                IPtr<ITaxPayYLQsxxItem> line = NewQsxxItem();
                line->SetWYSBH(lineRow.Text("WYSBH"));
                line->SetSBXH(lineRow.Text("SBXH"));
                line->SetYBTSKXH(lineRow.Text("YBTSKXH"));
                line->SetYBTYE(lineRow.Money("YBTYE"));
                line->SetZNJ(lineRow.Money("ZNJ"));
                line->SetJKQX(lineRow.Text("JKQX"));
                line->SetSKSSSWJGDM(lineRow.Text("SKSSSWJGDM"));
                line->SetVERSION(lineRow.Text("VERSION"));
                line->SetSKZLDM(lineRow.Text("SKZLDM"));
                line->SetZSSBXH(lineRow.Text("ZSSBXH"));
                item->GetQsxxItems()->Add(line.get());
            }
            items->Add(item.get());
        }
        return 0;
    });
}

// The agent's row and lines under the record's SBXH give way to the record's.
int TTaxPayYLManager::ReplaceStored(ITaxPayYLJkxxItem& item) {
    const int32_t agent = AgentID();
    const std::string sdyf = BusinessSDYF();
    std::vector<std::string> statements = {
        FormatSQL("DELETE FROM ARU_YLJK_JKZB WHERE KJYWRID = %d AND SBXH = %q", {agent, item.GetSBXH()}),
        FormatSQL("DELETE FROM ARU_YLJK_QSXX WHERE KJYWRID = %d AND (SBXH = %q OR ZSSBXH = %q)",
                  {agent, item.GetSBXH(), item.GetSBXH()}),
        FormatSQL("INSERT INTO ARU_YLJK_JKZB (KJYWRID, WYSBH, SDYF, BBLB, SBLX, SBXH, JKZT, JKSJ, JKFKXX)values (%d, "
                  "%q, %q, %q, %d, %q, %d, %q, %q)",
                  {item.GetKJYWRID(), item.GetWYSBH(), item.GetSDYF(), item.GetBBLB(), item.GetSBLX(), item.GetSBXH(),
                   item.GetJKZT(), item.GetJKSJ(), item.GetJKFKXX()})};
    for (const IPtr<ITaxPayYLQsxxItem>& line : Entries<ITaxPayYLQsxxItem>(*item.GetQsxxItems()))
        statements.push_back(FormatSQL(
            "INSERT INTO ARU_YLJK_QSXX (KJYWRID, WYSBH, SDYF, SBXH, YBTSKXH, YBTYE, ZNJ, JKQX, SKSSSWJGDM, VERSION, "
            "SKZLDM, ZSSBXH)values (%d, %q, %q, %q, %q, %.2f, %.2f, %q, %q, %q, %q, %q)",
            {agent, line->GetWYSBH(), sdyf, line->GetSBXH(), line->GetYBTSKXH(), line->GetYBTYE().ToDouble(),
             line->GetZNJ().ToDouble(), line->GetJKQX(), line->GetSKSSSWJGDM(), line->GetVERSION(),
             line->GetSKZLDM(), line->GetZSSBXH()}));
    IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
    for (const std::string& sql : statements)
        if (!command->ExecuteSQL(sql)) return DatabaseFailed(sql, command->GetLastError());
    return 0;
}

int TTaxPayYLManager::SaveJkxx(ITaxPayYLJkxxItem* item) {
    return Guarded("TTaxPayYLManager.SaveJkxx", [&] {
        if (!item) throw Exception("缴款记录为空。");
        return InTransaction([&] { return ReplaceStored(*item); });
    });
}

bool TTaxPayYLManager::CanPayTax(ITaxPayYLJkxxItem* item) {
    KV_TRACE("TTaxPayYLManager.CanPayTax");
    FLastError->Clear();
    if (!item) return false;
    const std::string name = GetReportName(item->GetBBLB());
    switch (item->GetJKZT()) {
        case psPaid: FLastError->SetError(1, name + " 已经缴款成功！"); return false;
        case psProcessing:
            FLastError->SetError(1, name + " 缴款状态为：" + "处理中" + ",请先获取缴款反馈。");
            return false;
        case psUnknown:
            FLastError->SetError(1, name + " 缴款状态为：" + "状态不明" + ",请等待缴款状态明确后再操作。");
            return false;
        default: return true;
    }
}

// ===== Arrears ===========================================================================

// Leaves in the list the declarations that may carry arrears and puts the
// SBXH of those to ask for into the array.
int TTaxPayYLManager::Eligible(IARU_DeclareInfos& infos, ITaxPayYLJkxxItems& stored, json& serials) {
    const std::string sdyf = BusinessSDYF();
    for (int i = infos.GetCount() - 1; i >= 0; --i) {
        IPtr<IARU_DeclareInfo> d = infos.GetDeclareInfo(i);
        if (!d) continue;
        const bool unsettled = d->GetKKFKBZ() == psUnpaid || d->GetKKFKBZ() == psFailed;
        if (d->GetSBFKBZ() != 3 || !unsettled || d->GetSDYF() != sdyf) continue;
        if (d->GetSYBZ() != 1 || d->GetQDSY() != 1 || d->GetSBXH().empty()) {
            infos.Delete(i);
            continue;
        }
        IPtr<ITaxPayYLJkxxItem> record;
        stored.GetItem(stored.IndexOfWYSBH(d->GetWYSBH()), record);
        if (!record || record->GetJKZT() == psUnpaid)
            serials.push_back(SerialValue(d->GetSBXH()));
        else
            infos.Delete(i);
    }
    return 0;
}

void TTaxPayYLManager::AddLine(ITaxPayYLJkxxItems& items, IARU_DeclareInfo& declaration, const json& element) {
    IPtr<ITaxPayYLJkxxItem> record;
    items.GetItem(items.IndexOfWYSBH(declaration.GetWYSBH()), record);
    if (!record) {
        record = NewJkxxItem();
        record->SetWYSBH(declaration.GetWYSBH());
        record->SetSDYF(declaration.GetSDYF());
        record->SetBBLB(declaration.GetReportCode());
        record->SetSBLX(declaration.GetSBLX());
        record->SetSBXH(declaration.GetSBXH());
        record->SetJKZT(declaration.GetKKFKBZ());
        items.Add(record.get());
    }
    IPtr<ITaxPayYLQsxxItem> line = NewQsxxItem();
    line->SetWYSBH(record->GetWYSBH());
    line->SetSBXH(JsonText(element, "sbxh"));
    line->SetYBTSKXH(JsonText(element, "ybtskxh"));
    line->SetYBTYE(Currency::FromDouble(StrToFloatDef(Trim(JsonText(element, "ybtye")), 0)));
    line->SetZNJ(Currency::FromDouble(StrToFloatDef(Trim(JsonText(element, "znj")), 0)));
    line->SetJKQX(JsonText(element, "jkqx"));
    line->SetSKSSSWJGDM(JsonText(element, "skssswjgDm"));
    line->SetVERSION(JsonText(element, "version"));
    line->SetSKZLDM(JsonText(element, "skzlDm"));
    line->SetZSSBXH(JsonText(element, "zsSbxh"));
    record->GetQsxxItems()->Add(line.get());
}

int TTaxPayYLManager::DownLoadQsxx(IPtr<ITaxPayYLJkxxItems>& items, IProgressView* progressView) {
    constexpr const char* name = "TTaxPayYLManager.DownLoadQsxx";
    return Guarded(name, [&] {
        if (!items) items = NewJkxxItems();
        items->Clear();
        const TProgressRun progress(progressView, "正在获取欠税信息");
        progress.Step("正在获取欠税信息", 20);
        json request = {{"nsrlxDm", "1"}, {"nsrdah", PaymentAgentDjxh()}, {"sbxhs", json::array()}};
        IPtr<IARU_DeclareInfos> infos;
        IPtr<ITaxPayYLJkxxItems> stored;
        if (LoadDeclareInfos(infos) != 0 || LoadJkxx(stored, nullptr) != 0) return -1;
        Eligible(*infos, *stored, request["sbxhs"]);
        if (request["sbxhs"].empty()) return 1;
        std::string answerText;
        if (!Post("NM001", request.dump(), answerText)) return -1;
        const json answer = ParseJsonLimited(answerText);
        const auto data = answer.is_object() ? answer.find("data") : answer.end();
        if (!answer.is_object() || data == answer.end() || !data->is_array()) {
            FLastError->SetError(1, "未下载到欠税信息。");
            return -1;
        }
        for (const json& element : *data) {
            if (!element.is_object()) continue;
            const std::string skzl = JsonText(element, "skzlDm");
            if (skzl.empty()) continue;
            const std::string key =
                SameText(skzl, kMainTax) ? Trim(JsonText(element, "sbxh")) : JsonText(element, "zsSbxh");
            if (key.empty()) continue;
            IPtr<IARU_DeclareInfo> declaration =
                infos->GetDeclareInfo(TTaxPayG3Manager::IndexOfDeclareBySBXH(infos.get(), key));
            if (declaration) AddLine(*items, *declaration, element);
        }
        progress.Step("正在获取欠税信息", 100);
        return 0;
    });
}

// ===== Payment ===========================================================================

// A refused payment request: the tax authority's reason as the user can act on it.
int TTaxPayYLManager::PayRefused(const std::string& answerText) {
    std::string parseError;
    const json answer = ParseJsonLimited(answerText, &parseError);
    if (!answer.is_object()) {
        LogError("[TTaxPayYLManager.PayTax]  " + FLastError->GetErrorMsg());
        return 1;
    }
    const std::string code = JsonText(answer, "errorCode");
    std::string text = FLastError->GetErrorMsg();
    for (const TPayRefusal& refusal : kPayRefusals)
        if (code == refusal.Code) text = refusal.Text;
    FLastError->SetError(1, text);
    LogError("[TTaxPayYLManager.PayTax]" + text);
    return 1;
}

int TTaxPayYLManager::PayTax(ITaxPayYLJkxxItem* item, std::string& content, IProgressView* progressView) {
    constexpr const char* name = "TTaxPayYLManager.PayTax";
    return Guarded(name, [&] {
        FLastError->Clear();
        if (!item) throw Exception("缴款记录为空。");
        json lines = json::array();
        for (const IPtr<ITaxPayYLQsxxItem>& line : Entries<ITaxPayYLQsxxItem>(*item->GetQsxxItems()))
            lines.push_back({{"sbxh", line->GetSBXH()},
                             {"ybtskxh", line->GetYBTSKXH()},
                             {"sjje", line->GetYBTYE().ToDouble()},
                             {"znj", line->GetZNJ().ToDouble()},
                             {"skssswjgDm", line->GetSKSSSWJGDM()},
                             {"version", line->GetVERSION()}});
        IPtr<IKjywrInfo> agent = CurrentPaymentAgent();
        const json request = {{"requestId", GetBaseFuncs()->NewUniqueID()},
                              {"nsrdah", agent->GetDJXH()},
                              {"nsrMc", agent->GetKJYWRMC()},
                              {"jyqdDm", "13"},
                              {"yhhbDm", ""},
                              {"yhyywdDm", ""},
                              {"yhzh", ""},
                              {"nsrlxDm", "1"},
                              {"kpSkDTOs", lines}};
        std::string answerText;
        bool sent = false;
        {
            const TProgressRun progress(progressView, "正在发送缴款请求");
            progress.Step("正在发送缴款请求", 50);
            sent = Post("NR010", request.dump(), answerText);
        }
        if (!sent) return PayRefused(answerText);
        const json answer = answerText.empty() ? json() : ParseJsonLimited(answerText);
        const std::string data = answer.is_object() ? JsonText(answer, "data") : std::string();
        if (data.empty()) {
            FLastError->SetError(1, "没有返回银联信息。");
            LogError(std::string("[") + name + "]没有返回银联信息。");
            return -1;
        }
        content = data;
        return 0;
    });
}

// ===== Payment state =====================================================================

int TTaxPayYLManager::FeedBack(ITaxPayYLJkxxItem* item, IProgressView* progressView) {
    constexpr const char* name = "TTaxPayYLManager.FeedBack";
    return Guarded(name, [&] {
        FLastError->Clear();
        if (!item) throw Exception("缴款记录为空。");
        const TProgressRun progress(progressView, "正在更新缴税状态");
        progress.Step("正在更新缴税状态", 20);
        const std::string djxh = PaymentAgentDjxh();
        const json request = {
            {"nsrlx", "1"}, {"nsrlxDm", "1"}, {"btzdwdjxh", djxh}, {"nsrdah", djxh}, {"sbxh", item->GetSBXH()}};
        std::string answerText;
        if (!Post("NM002", request.dump(), answerText)) {
            LogError(std::string("[") + name + "]  " + FLastError->GetErrorMsg());
            return -1;
        }
        TPaymentResultAnswer result;
        if (!ReadPaymentResultAnswer(answerText, result)) {
            FLastError->SetError(1, kNoDetailState);
            LogError(std::string("[") + name + "]" + kNoDetailState);
            return -1;
        }
        const json answer = ParseJsonLimited(answerText);
        const int32_t beforeState = item->GetJKZT();
        const std::string beforeDate = item->GetJKSJ();
        item->SetJKSJ(EarliestPaymentDate(answer["data"], beforeDate));
        item->SetJKZT(PaymentOutcome(result).KKFKBZ);
        const int stored = InTransaction([&] {
            if (ReplaceStored(*item) != 0) return -1;
            IPtr<IARU_DeclareInfos> infos;
            if (LoadDeclareInfos(infos) != 0) return -1;
            for (int i = 0; i < infos->GetCount(); ++i) {
                IPtr<IARU_DeclareInfo> d = infos->GetDeclareInfo(i);
                if (!d || d->GetSBXH() != item->GetSBXH()) continue;
                d->SetKKFKBZ(item->GetJKZT());
                d->SetKKFKXX(item->GetJKFKXX());
                return SaveDeclareInfo(d.get());
            }
            return 0;
        });
        if (stored != 0) {
            item->SetJKZT(beforeState);
            item->SetJKSJ(beforeDate);
            return -1;
        }
        progress.Step("正在更新缴税状态", 100);
        return 0;
    });
}

// ===== Registration =====================================================================

namespace {
void RegisterTaxPayYLManager() { RegisterServiceClass(ITaxPayYLManager::IID, TTaxPayYLManager::ClassRef()); }
void UnregisterTaxPayYLManager() { UnregisterServiceClass(ITaxPayYLManager::IID); }
const TServiceUnit g_taxPayYLManagerUnit(&RegisterTaxPayYLManager, &UnregisterTaxPayYLManager);
}  // namespace

}  // namespace kv
