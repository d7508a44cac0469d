// The migration of last year's deductions into the new deduction year and
// the annual confirmation it answers: only what the agent collected and
// ran to the end of last year, with the months its own dates leave in the
// new year, of employees who may still claim it and have no deductions of
// the new year yet; all or nothing.
#include "DeductionChecks.h"
#include "DeductionExchange.h"
#include "PersonManager.h"
#include "f_BaseFuncsIntf.h"
#include "f_DeductionStandards.h"

namespace kvhost::deduction {

namespace {

// Persons read and carried at a time: their rows are read by their keys.
constexpr size_t kPersonsPerChunk = 500;

// The persons of the year before who may be migrated into year: employees
// (RZSGLX 10) not left, normal, identity not failed, not frozen, without a
// record of the new year, with an agent's row that ran to the end of the
// year before; of the chosen ones when chosen is not empty.
std::string Candidates(int agent, int year, const std::vector<std::string>& chosen) {
    const std::string lastYear = IntToStr(year - 1);
    std::string unions, among;
    for (TKind kind : AllKinds())
        if (!KindCode(kind).empty())
            unions += (unions.empty() ? "" : " UNION ") +
                      FormatSQL(std::string("SELECT R.NSRID FROM ") + KindDef(kind).RowTable +
                                    " R WHERE R.KJYWRID = %d AND R.BSND = %q AND IFNULL(R.SJLY, '1') = '1' AND "
                                    "IFNULL(R.CZBZ, 0) <> 2 AND R.KCYXQZ >= %q",
                                {agent, lastYear, lastYear + "-12-31"});
    for (const std::string& nsrid : chosen) among += (among.empty() ? "" : ", ") + QuotedSQL(nsrid);
    return FormatSQL(
               "SELECT Z.NSRID FROM ARU_ZXFJKC_ZRRXXB Z JOIN ARU_NSRJCXXZB N ON N.KJYWRID = Z.KJYWRID AND "
               "N.NSRID = Z.NSRID WHERE Z.KJYWRID = %d AND Z.BSND = %q AND IFNULL(Z.SBBZ, 0) <> 5 AND "
               "IFNULL(N.RZSGLX, 0) = 10 AND IFNULL(N.NSRZT, 0) <> 1 AND IFNULL(N.RZZT, 0) <> 3 AND "
               "IFNULL(N.LZRQ, '') IN ('', '0100-01-01') AND NOT EXISTS (SELECT 1 FROM ARU_ZXFJKC_ZRRXXB Y WHERE "
               "Y.KJYWRID = Z.KJYWRID AND Y.BSND = %q AND Y.NSRID = Z.NSRID) AND Z.NSRID IN (",
               {agent, lastYear, IntToStr(year)}) +
           unions + ")" + (chosen.empty() ? std::string() : " AND Z.NSRID IN (" + among + ")") + " ORDER BY Z.NSRID";
}

bool CandidateIds(TDeductionStore& store, int year, const std::vector<std::string>& chosen,
                  std::vector<std::string>& ids, std::string& error) {
    IPtr<IDBQuery> query = store.DB().NewQuery();
    if (!query->OpenSQL(Candidates(store.Agent(), year, chosen))) {
        error = "查询上年专项附加扣除信息出错：" + query->GetLastError();
        return false;
    }
    for (; !query->Eof(); query->Next()) ids.push_back(query->GetFields()->GetField(0)->GetAsString());
    return true;
}

// What a person brings into the new year.
struct TCarried {
    IPtr<INsrItem> Nsr;
    std::vector<IPtr<TMainRecord>> Mains;
    IPtr<TFamilyRecord> Family;
};

// A row of last year as a new row of year: the agent's, not deleted, run to
// the end of last year, with the months its dates leave; nil otherwise. A
// companion (a co-supporter) has no months of its own and comes as it is.
IPtr<TRow> CarriedRow(TKind kind, size_t section, TRow& old, int year, bool companion) {
    if (old.IsTaxpayerCollected() || old.GetOpMark() == 2) return nullptr;
    if (!companion && old.GetKCYXQZ() < TDate(EncodeDate(year - 1, 12, 31))) return nullptr;
    IPtr<TRow> row = NewSectionRow(kind, section);
    row->Assign(&old);
    row->MXID.clear();
    row->SetSBXH("");
    row->SetStateText("");
    row->SetOpMark(0);
    row->SetSource("1");
    row->SetKCND(IntToStr(year));
    if (companion) return row;
    TDate from, to;
    if (!ValidityInYear(kind, section, *row, year, from, to)) return nullptr;
    row->SetKCYXQQ(from);
    row->SetKCYXQZ(to);
    return row;
}

// The kind's record of year from last year's, nil when no row comes along.
// The co-supporters of the elderly come with the supported persons.
IPtr<TMainRecord> CarriedMain(TMainRecord& old, int year) {
    IPtr<TMainRecord> next = NewMainRecord(old.Kind());
    next->Assign(&old);
    next->SetKCND(IntToStr(year));
    next->SetSBBZ(0);
    size_t rows = 0;
    for (size_t s = 0; s < next->SectionCount(); ++s) {
        next->Section(s)->Clear();
        IPtr<TRowItems> olds = old.Section(s);
        const bool companions = old.Kind() == TKind::SYLR && s == 1;
        if (companions && rows == 0) continue;
        for (int i = 0; i < olds->GetCount(); ++i) {
            TRow* before = RowOf(olds->GetMXB(i).get());
            IPtr<TRow> row = before ? CarriedRow(old.Kind(), s, *before, year, companions) : nullptr;
            if (!row) continue;
            next->Section(s)->Add(static_cast<IARU_ZXFJKC_SBMXB*>(row.get()));
            rows += companions ? 0 : 1;
        }
    }
    if (rows == 0) return nullptr;
    // An only child's monthly amount is the year's own.
    if (IPtr<IARU_ZXFJKC_SYLRZB> elderly = Supports<IARU_ZXFJKC_SYLRZB>(static_cast<IARU_ZXFJKC_SBZB*>(next.get()));
        elderly && elderly->GetNSRSF() == "10")
        elderly->SetBNDYKCJE(MonthlyDeductionStandard(TDeductionKind::ElderlySupport, TDeductionCase::Monthly, year));
    return next;
}

// The family of year from last year's: the agent's members only.
IPtr<TFamilyRecord> CarriedFamily(TFamilyRecord& old, int year) {
    IPtr<TFamilyRecord> next = New<TFamilyRecord>();
    next->Assign(&old);
    next->SetKCND(IntToStr(year));
    IPtr<IARU_ZXFJKC_JTCYItems> members = next->GetMembers();
    for (int i = members->GetCount() - 1; i >= 0; --i)
        if (members->GetJTCY(i)->GetSource() == "0") members->Delete(i);
    for (int i = 0; i < members->GetCount(); ++i) members->GetJTCY(i)->SetKCND(IntToStr(year));
    next->SetHasSpouse(old.GetHasSpouse() && members->GetCount() > 0);
    return next;
}

// What the persons of ids bring into year; those who bring nothing are left out.
bool Carry(TDeductionStore& store, int year, const std::vector<std::string>& ids, std::vector<TCarried>& carried,
           std::string& error) {
    IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
    if (!staff) {
        error = "创建纳税人管理接口失败！";
        return false;
    }
    std::map<std::string, TCarried> byId;
    std::map<std::string, INsrItem*> persons;
    for (const std::string& nsrid : ids) {
        IPtr<INsrItem> nsr = staff->NewNsrItem();
        nsr->SetNSRID(nsrid);
        byId[nsrid].Nsr = nsr;
        persons[nsrid] = nsr.get();
    }
    const std::string lastYear = IntToStr(year - 1);
    for (TKind kind : AllKinds()) {
        if (KindCode(kind).empty()) continue;
        std::map<std::string, IPtr<TMainRecord>> olds;
        if (!store.LoadMainsOfYear(kind, lastYear, persons, olds, error)) return false;
        for (auto& [nsrid, old] : olds)
            if (IPtr<TMainRecord> next = CarriedMain(*old, year)) byId[nsrid].Mains.push_back(next);
    }
    std::map<std::string, IPtr<TFamilyRecord>> families;
    if (!store.LoadFamiliesOfYear(lastYear, persons, families, error)) return false;
    for (auto& [nsrid, person] : byId) {
        if (person.Mains.empty()) continue;
        if (const auto family = families.find(nsrid); family != families.end())
            person.Family = CarriedFamily(*family->second, year);
        carried.push_back(std::move(person));
    }
    return true;
}

bool WriteCarried(TDeductionStore& store, int year, const TCarried& person, std::string& error) {
    for (const IPtr<TMainRecord>& main : person.Mains)
        if (!store.SaveMainIn(*main, error, TKnownStored::Nothing)) return false;
    if (person.Family && !store.SaveFamilyIn(*person.Family, error, true)) return false;
    return store.SetPersonStateIn(IntToStr(year), person.Nsr->GetNSRID(), 0, error);
}

// The chunks of ids, in order.
std::vector<std::vector<std::string>> Chunks(const std::vector<std::string>& ids) {
    std::vector<std::vector<std::string>> chunks;
    for (size_t from = 0; from < ids.size(); from += kPersonsPerChunk)
        chunks.emplace_back(ids.begin() + from, ids.begin() + std::min(ids.size(), from + kPersonsPerChunk));
    return chunks;
}

}  // namespace

int TPersonManager::MigrateLastYear(const std::string& params, IProgressView* progress) {
    return Guarded("TPersonManager.MigrateLastYear", [&] {
        const std::string yearText = DeductionYear(params);
        const int year = StrToIntDef(yearText, 0);
        if (year < 2020 || yearText.size() != 4) return Fail("扣除年度不正确：" + yearText);
        // "NSRIDS=<id>,<id>" names the persons; without it every person may come.
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        const bool listed = funcs && !funcs->GetParamValue(params, "NSRIDS").empty();
        std::vector<std::string> chosen;
        if (listed)
            for (const std::string& nsrid : SplitString(funcs->GetParamValue(params, "NSRIDS"), ','))
                if (!Trim(nsrid).empty()) chosen.push_back(Trim(nsrid));
        if (listed && chosen.empty()) return Fail("请选择需要迁入的人员。");
        TDeductionStore store;
        std::string error;
        std::vector<std::string> ids;
        if (!CandidateIds(store, year, chosen, ids, error)) return Fail(error, 2002007);
        const std::vector<std::vector<std::string>> chunks = Chunks(ids);
        int migrated = 0;
        const bool done = store.Transaction(
            [&](std::string& e) {
                for (size_t c = 0; c < chunks.size(); ++c) {
                    if (progress) progress->SetPosition(int(c * 100 / chunks.size()));
                    std::vector<TCarried> carried;
                    if (!Carry(store, year, chunks[c], carried, e)) return false;
                    for (const TCarried& person : carried)
                        if (!WriteCarried(store, year, person, e)) return false;
                    migrated += int(carried.size());
                }
                return true;
            },
            error);
        if (!done) return Fail("迁入上年专项附加扣除信息出错：" + error, 1000002);
        error_->SetError(0, migrated == 0 ? std::string("没有可迁入的上年专项附加扣除信息。")
                                          : Format("成功迁入%d人的上年专项附加扣除信息，请核对后报送。", {migrated}));
        return 0;
    });
}

int TPersonManager::GetNDQRState() {
    return Guarded("TPersonManager.GetNDQRState", [&] {
        const int year = StrToIntDef(DeductionYear(""), 0);
        if (year < 2020) return 0;
        TDeductionStore store;
        std::string unions;
        for (TKind kind : AllKinds())
            if (!KindCode(kind).empty())
                unions += (unions.empty() ? "" : " UNION ALL ") +
                          FormatSQL(std::string("SELECT 1 FROM ") + KindDef(kind).RowTable +
                                        " WHERE KJYWRID = %d AND BSND = %q AND IFNULL(SJLY, '1') = '1'",
                                    {store.Agent(), IntToStr(year)});
        IPtr<IDBQuery> query = store.DB().NewQuery();
        if (!query->OpenSQL("SELECT EXISTS (" + unions + ")"))
            return Fail("查询专项附加扣除信息出错：" + query->GetLastError(), 2002007);
        if (query->GetFields()->GetField(0)->AsInteger() != 0) return 0;
        std::string error;
        std::vector<std::string> ids;
        if (!CandidateIds(store, year, {}, ids, error)) return Fail(error, 2002007);
        // The first chunk that brings someone answers.
        for (const std::vector<std::string>& chunk : Chunks(ids)) {
            std::vector<TCarried> carried;
            if (!Carry(store, year, chunk, carried, error)) return Fail(error, 2002007);
            if (!carried.empty()) return 1;
        }
        return 0;
    });
}

}  // namespace kvhost::deduction
