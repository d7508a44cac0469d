// The agent's payment batches and their levied items in JKZB and JKMX, and
// the deduction answers applied to the batches and their declarations.
#include "f_TaxPayG3Lists.h"
#include "f_TaxPayG3MgrImpl.h"
#include "f_TaxPayG3Row.h"
#include "f_TaxPayState.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

// The columns a stored batch gives every batch read from JKZB.
void ReadStoredBatch(const TStoredRow& row, ITaxPayG3PCItem& batch) {
    batch.SetYZPZXH(row.Text("YZPZXH"));
    batch.SetWYSBH(row.Text("WYSBH"));
    batch.SetDZSPHM(row.Text("DZSPHM"));
    batch.SetKKFHDM(row.Text("KKFHDM"));
    batch.SetKKFHMC(row.Text("KKFHMC"));
    batch.SetSDYF(row.Text("SDYF"));
    batch.SetBBLB(row.Text("BBLB"));
    batch.SetJKQX(row.Date("JKQX"));
    batch.SetJKRQ(row.Date("JKRQ"));
    batch.SetJKXX(row.Text("JKXX"));
    batch.SetSFXYH(row.Text("SFXYH"));
    batch.SetYBLSH(row.Text("YBLSH"));
    batch.SetSBXH(row.Text("SBXH"));
    batch.SetQDSY(row.Int("QDSY"));
}

int32_t AgentID() { return CurrentPaymentAgent()->GetKJYWRID(); }

}  // namespace

std::vector<IPtr<ITaxPayG3PCItem>> BatchesOf(ITaxPayG3PCItems& items) {
    return EntriesOf<ITaxPayG3PCItem>(items, "第%d个缴款批次无法读取。");
}

bool AwaitsPayment(const IARU_DeclareInfo& d, ITaxPayG3PCQueryCondition* condition) {
    const bool toPay = d.GetKKFKBZ() == psUnpaid || d.GetKKFKBZ() == psFailed;
    const bool inPeriod =
        !condition || (d.GetSDYF() >= condition->GetSDYF_Q() && d.GetSDYF() <= condition->GetSDYF_Z());
    return d.GetSBFKBZ() == 3 && toPay && inPeriod;
}

// ===== Loading ==========================================================================

int TTaxPayG3Manager::GetSQLCondition(ITaxPayG3PCQueryCondition* condition, std::string& text) {
    return Guarded("TTaxPayG3Manager.GetSQLCondition", [&] {
        if (!condition) throw Exception("缴款查询条件为空。");
        if (!condition->GetSDYF_Q().empty()) text += FormatSQL(" AND SDYF>=%q ", {condition->GetSDYF_Q()});
        if (!condition->GetSDYF_Z().empty()) text += FormatSQL(" AND SDYF<=%q ", {condition->GetSDYF_Z()});
        if (condition->GetJKZT() == psPaid) text += FormatSQL(" AND KKFHDM=%q ", {"000"});
        if (condition->GetJKZT() == psProcessing) text += FormatSQL(" AND KKFHDM=%q ", {"003"});
        return 0;
    });
}

int TTaxPayG3Manager::GetLoadSQL(ITaxPayG3PCQueryCondition* condition, std::string& sql) {
    return Guarded("TTaxPayG3Manager.GetLoadSQL", [&] {
        std::string where;
        if (GetSQLCondition(condition, where) != 0) return -1;
        sql = FormatSQL("SELECT * FROM JKZB WHERE KJYWRID=%d %s", {AgentID(), where});
        return 0;
    });
}

int TTaxPayG3Manager::LoadObjects(ITaxPayG3PCQueryCondition* condition, IPtr<ITaxPayG3PCItems>& items,
                                  IProgressView*) {
    return Guarded("TTaxPayG3Manager.LoadObjects", [&] {
        std::string sql;
        if (GetLoadSQL(condition, sql) != 0) return -1;
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) return QueryFailed(sql, query->GetLastError());
        if (!items) items = NewPCItems();
        items->Clear();
        const TStoredRow row(*query);
        for (; !query->Eof(); query->Next()) {
            IPtr<ITaxPayG3PCItem> batch;
            items->NewItem(batch);
            ReadStoredBatch(row, *batch);
            batch->SetSJSE(row.Money("SJSE"));
            batch->SetJKZT(PaymentStateOfCode(batch->GetKKFHDM()));
            if (GetZSPMs(batch.get()) != 0) return -1;
            items->Add(batch.get());
        }
        return 0;
    });
}

int TTaxPayG3Manager::GetZSPMs(ITaxPayG3PCItem* batch) {
    return Guarded("TTaxPayG3Manager.GetZSPMs", [&] {
        if (!batch) throw Exception("缴款批次为空。");
        const std::string sql =
            FormatSQL("SELECT * FROM JKMX WHERE KJYWRID=%d and WYSBH=%q", {AgentID(), batch->GetWYSBH()});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) return QueryFailed(sql, query->GetLastError());
        IPtr<ITaxPayG3ZSPMItems> items = batch->GetZSPMItems();
        Currency due, paid;
        const TStoredRow row(*query);
        for (; !query->Eof(); query->Next()) {
            IPtr<ITaxPayG3ZSPMItem> item;
            items->NewItem(item);
            item->SetYZPZXH(row.Text("YZPZXH"));
            item->SetWYSBH(row.Text("WYSBH"));
            item->SetYZPZMXXH(row.Int("YZPZMXXH"));
            item->SetYBTSE(row.Money("YBTSE"));
            item->SetSKGKDM(row.Text("SKGKDM"));
            item->SetZSSWJGDM(row.Text("ZSSWJGDM"));
            item->SetZSPMDM(row.Text("ZSPMDM"));
            item->SetZSPMMC(row.Text("ZSPMMC"));
            item->SetSL(row.Money("SL"));
            item->SetSKSSQ_Q(row.Date("SKSSQ_Q"));
            item->SetSKSSQ_Z(row.Date("SKSSQ_Z"));
            item->SetJKQX(row.Date("JKQX"));
            item->SetSJSE(row.Money("SJSE"));
            item->SetZNJ(row.Money("ZNJ"));
            item->SetZNTS(row.Money("ZNTS"));
            item->SetVERSION(row.Text("VERSION"));
            items->Add(item.get());
            due += item->GetYBTSE() + item->GetZNJ();
            paid += item->GetSJSE();
        }
        batch->SetYBTSE(due);
        if (batch->GetSJSE() != due && batch->GetJKZT() == psPaid && items->GetCount() > 0) batch->SetSJSE(paid);
        return 0;
    });
}

std::vector<std::string> TTaxPayG3Manager::AwaitedDeclarations(ITaxPayG3PCQueryCondition* condition,
                                                               const std::string& wysbhList) {
    std::vector<std::string> numbers;
    if (!wysbhList.empty()) {
        for (const std::string& n : SplitString(wysbhList, ','))
            if (!n.empty()) numbers.push_back(n);
        return numbers;
    }
    IPtr<IARU_DeclareInfos> infos;
    if (LoadDeclareInfos(condition, infos) != 0) return numbers;
    for (int i = 0; i < infos->GetCount(); ++i) {
        IPtr<IARU_DeclareInfo> d = infos->GetDeclareInfo(i);
        if (AwaitsPayment(*d, condition)) numbers.push_back(d->GetWYSBH());
    }
    return numbers;
}

void TTaxPayG3Manager::LoadPCItemsFromJKZB(ITaxPayG3PCQueryCondition* condition, IPtr<ITaxPayG3PCItems>& items,
                                           const std::string& wysbhList) {
    if (GetPayTaxModel() == kPayTaxModeAgreement) return;
    const std::vector<std::string> numbers = AwaitedDeclarations(condition, wysbhList);
    if (numbers.empty()) return;
    std::string in;
    for (const std::string& n : numbers) in += (in.empty() ? "" : ", ") + QuotedSQL(n);
    const std::string sql = FormatSQL("SELECT * FROM JKZB WHERE KJYWRID=%d AND WYSBH IN (%s)", {AgentID(), in});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        QueryFailed(sql, query->GetLastError());
        return;
    }
    if (!items) items = NewPCItems();
    const TStoredRow row(*query);
    for (; !query->Eof(); query->Next()) {
        if (items->IndexOfWYSBH(row.Text("WYSBH")) >= 0) continue;
        IPtr<ITaxPayG3PCItem> batch;
        items->NewItem(batch);
        ReadStoredBatch(row, *batch);
        // A batch without its levied items is still one to pay.
        GetZSPMs(batch.get());
        items->Add(batch.get());
    }
}

// ===== Writing ==========================================================================

int TTaxPayG3Manager::UpdateJKZB(ITaxPayG3PCItems* batches, ITaxPayG3XYItem* agreement) {
    constexpr const char* name = "TTaxPayG3Manager.UpdateJKZB";
    return Guarded(name, [&] {
        if (!batches) throw Exception("缴款批次列表为空。");
        const int32_t agent = AgentID();
        const std::string sfxyh = agreement ? agreement->GetSFXYH() : std::string();
        for (const IPtr<ITaxPayG3PCItem>& b : BatchesOf(*batches)) {
            const std::string select =
                FormatSQL("SELECT 1 FROM JKZB WHERE KJYWRID=%d AND WYSBH=%q", {agent, b->GetWYSBH()});
            IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
            if (!query->OpenSQL(select)) return WriteFailed(name, select, query->GetLastError());
            const bool stored = !query->Eof();
            query->Close();
            const std::string jkrq = IsoDate(b->GetJKRQ()), jkqx = IsoDate(b->GetJKQX());
            const std::string sql =
                stored ? FormatSQL("UPDATE JKZB SET SDYF=%q, BBLB=%q, DZSPHM=%q, KKFHDM=%q, KKFHMC=%q, JKRQ=%q, "
                                   "JKQX=%q, JKXX=%q, YBLSH=%q, SJSE=%.2f, SBXH = %q, QDSY = %d WHERE KJYWRID=%d AND "
                                   "WYSBH=%q",
                                   {b->GetSDYF(), b->GetBBLB(), b->GetDZSPHM(), b->GetKKFHDM(), b->GetKKFHMC(), jkrq,
                                    jkqx, b->GetJKXX(), b->GetYBLSH(), b->GetSJSE(), b->GetSBXH(), b->GetQDSY(),
                                    agent, b->GetWYSBH()})
                       : FormatSQL("INSERT INTO JKZB(KJYWRID, WYSBH, YZPZXH, SDYF, BBLB, DZSPHM, KKFHDM, KKFHMC, "
                                   "JKRQ, JKQX, JKXX, SFXYH, YBLSH, SJSE, SBXH, QDSY) VALUES(%d, %q, %q, %q, %q, %q, "
                                   "%q, %q, %q, %q, %q, %q, %q, %.2f, %q, %d)",
                                   {agent, b->GetWYSBH(), b->GetYZPZXH(), b->GetSDYF(), b->GetBBLB(), b->GetDZSPHM(),
                                    b->GetKKFHDM(), b->GetKKFHMC(), jkrq, jkqx, b->GetJKXX(), sfxyh, b->GetYBLSH(),
                                    b->GetSJSE(), b->GetSBXH(), b->GetQDSY()});
            if (!Execute(name, sql)) return -1;
            if (UpdateZSPM(b.get(), b->GetZSPMItems().get()) != 0) return -1;
        }
        return 0;
    });
}

int TTaxPayG3Manager::UpdateZSPM(ITaxPayG3PCItem* batch, ITaxPayG3ZSPMItems* items) {
    constexpr const char* name = "TTaxPayG3Manager.UpdateZSPM";
    return Guarded(name, [&] {
        if (!batch || !items) throw Exception("缴款批次或应征明细为空。");
        const int32_t agent = AgentID();
        if (!Execute(name, FormatSQL("DELETE FROM JKMX WHERE KJYWRID=%d AND WYSBH=%q", {agent, batch->GetWYSBH()})))
            return -1;
        for (int i = 0; i < items->GetCount(); ++i) {
            IPtr<ITaxPayG3ZSPMItem> z;
            items->GetItem(i, z);
            if (!z) throw Exception(Format("第%d条应征明细无法读取。", {i + 1}));
            const std::string sql = FormatSQL(
                "INSERT INTO JKMX(KJYWRID, YZPZXH, WYSBH, YZPZMXXH, YBTSE, SKGKDM, ZSSWJGDM, ZSPMDM, ZSPMMC, SL, "
                "SKSSQ_Q, SKSSQ_Z, JKQX, SJSE, ZNJ, ZNTS, VERSION, SKSSSWJGDM) VALUES(%d, %q, %q, %d, %.2f, %q, %q, %q, "
                "%q, %.2f, %q, %q, %q, %.2f, %.2f, %.2f, %q, %q)",
                {agent, z->GetYZPZXH(), z->GetWYSBH(), z->GetYZPZMXXH(), z->GetYBTSE(), z->GetSKGKDM(),
                 z->GetZSSWJGDM(), z->GetZSPMDM(), z->GetZSPMMC(), z->GetSL(), IsoDate(z->GetSKSSQ_Q()),
                 IsoDate(z->GetSKSSQ_Z()), IsoDate(z->GetJKQX()), z->GetSJSE(), z->GetZNJ(), z->GetZNTS(),
                 z->GetVERSION(), z->GetSKSSSWJGDM()});
            if (!Execute(name, sql)) return -1;
        }
        return 0;
    });
}

// ===== Deduction answers ================================================================

int TTaxPayG3Manager::UpadteJKZT(ITaxPayG3PCItems* batches, int) {
    return Guarded("TTaxPayG3Manager.UpadteJKZT", [&] {
        if (!batches || batches->GetCount() == 0) return 0;
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        // Read once: a record saved for one batch is the same record the
        // next batch of that declaration finds.
        IPtr<IARU_DeclareInfos> declarations;
        if (LoadDeclareInfos(nullptr, declarations) != 0) return -1;
        std::string summary;
        for (const IPtr<ITaxPayG3PCItem>& b : BatchesOf(*batches)) {
            std::string message;
            const int32_t state = DeductionFeedback(*b, message);
            summary = message.empty() ? std::string()
                                      : Format("[%s][%s]", {funcs->FormatPeriod(b->GetSDYF(), "yyyy年MM月"),
                                                            GetReportName(b->GetBBLB())}) +
                                            message;
            IPtr<IARU_DeclareInfo> declaration = declarations->GetDeclareInfo(declarations->IndexOfWYSBH(b->GetWYSBH()));
            if (declaration) {
                declaration->SetKKFKBZ(state);
                declaration->SetKKFKXX(message);
                if (SaveDeclareInfo(declaration.get()) != 0) return -1;
            }
            NotifyDeclarationsChanged(b->GetSDYF());
            b->SetJKZT(state);
        }
        if (!summary.empty()) FLastError->SetErrorMsg(summary);
        return 0;
    });
}

void TTaxPayG3Manager::NotifyDeclarationsChanged(const std::string& sdyf) {
    IPtr<IKjywrInfo> agent = CurrentPaymentAgent();
    GetPlatformManager()->NotifyTableChanged("SBZB", agent->GetDJXH(), sdyf, "SDYF", agent->GetSWDJZH(),
                                             agent->GetKJYWRID());
}

}  // namespace kv
