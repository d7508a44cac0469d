// The stored filings: one row of ARU_KJCGZHXJJLBASBB per head and its
// rewarded persons in ARU_KJCGZHXJJLBAMXB, tied by WYSBH.
#include "f_ARU_YHBA_KJCGZHXJManager.h"
#include "f_ARU_YHBA_KJCGZHXJRecords.h"
#include "f_BaseFuncsIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

Currency Money(IDBFields& fields, const char* name) {
    IPtr<IDBValue> value = fields.FieldByName(name);
    return value && !value->IsNull() ? value->AsCurrency() : Currency();
}

int32_t Integer(IDBFields& fields, const char* name) { return int32_t(StrToIntDef(YHBAStoredText(fields, name), 0)); }

// Every stored value of the head; the defaults of a new head are all
// overwritten, its numbers included.
void ReadHead(IARU_YHBA_KJCGZHXJJLBASBInfo& head, IDBFields& fields) {
    for (const char* name : {"WYSBH", "SDYF", "SBJLH", "KJYWRLX", "KJYWRLXBZ", "KJCGMC", "KJCGLX", "FZBM", "KJCGZSBH",
                             "ZHFS", "JSHTDJJG", "JSHTBH", "JSHTXMMC", "QDZHSRSJ", "GSJGWJWH", "GSJGWJMC", "BABH", "BASJ",
                             "FKXX", "YBLSH"})
        head.SetPropAsTextByName(name, YHBAStoredText(fields, name));
    head.SetKJYWRID(Integer(fields, "KJYWRID"));
    head.SetSBZT(Integer(fields, "SBZT"));
    head.SetSBLX(Integer(fields, "SBLX"));
    head.SetQDZHSRJE(Money(fields, "QDZHSRJE"));
}

std::string HeadInsert(IARU_YHBA_KJCGZHXJJLBASBInfo& h) {
    return FormatSQL(
        "INSERT INTO ARU_KJCGZHXJJLBASBB(KJYWRID, WYSBH, SDYF, SBJLH, KJYWRLX, KJYWRLXBZ, KJCGMC, KJCGLX, FZBM, "
        "KJCGZSBH, ZHFS, JSHTDJJG, JSHTBH, JSHTXMMC, QDZHSRJE, QDZHSRSJ, GSJGWJWH, GSJGWJMC, BABH, BASJ, SBZT, SBLX, "
        "FKXX, YBLSH) VALUES(%d, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %.2f, %q, %q, %q, %q, %q, %d, %d, "
        "%q, %q)",
        {h.GetKJYWRID(), h.GetWYSBH(), h.GetSDYF(), h.GetSBJLH(), h.GetKJYWRLX(), h.GetKJYWRLXBZ(), h.GetKJCGMC(),
         h.GetKJCGLX(), h.GetFZBM(), h.GetKJCGZSBH(), h.GetZHFS(), h.GetJSHTDJJG(), h.GetJSHTBH(), h.GetJSHTXMMC(),
         h.GetQDZHSRJE(), h.GetQDZHSRSJ(), h.GetGSJGWJWH(), h.GetGSJGWJMC(), h.GetBABH(), h.GetBASJ(), h.GetSBZT(),
         h.GetSBLX(), h.GetFKXX(), h.GetYBLSH()});
}

std::string RowInsert(int32_t agent, IARU_YHBA_KJCGZHXJJLBAItem& row) {
    return FormatSQL(
        "INSERT INTO ARU_KJCGZHXJJLBAMXB(KJYWRID, WYSBH, NSRID, XJJLJE, XJJLHQSJ) VALUES(%d, %q, %q, %.2f, %q)",
        {agent, row.GetWYSBH(), row.GetNsr()->GetNSRID(), row.GetXJJLJE(), row.GetXJJLHQSJ()});
}

}  // namespace

int TARU_YHBA_KJCGZHXJJLBAManager::LoadObjects(IPtr<IARU_YHBA_KJCGZHXJJLBASBInfos>& heads, IProgressView* progress) {
    KV_TRACE("TARU_YHBA_KJCGZHXJJLBAManager.LoadObjects");
    try {
        if (!heads) heads = NewSBInfos();
        heads->Clear();
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TProgressScope scope(*view, "正在加载数据", 100, "进度");
        const std::string sql = FormatSQL("SELECT * FROM ARU_KJCGZHXJJLBASBB WHERE KJYWRID=%d AND SDYF=%q",
                                          {GetGlobalAgentID(), GetGlobalSystemBusinessInfo()->GetSDYF()});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!Tables().Open(*query, sql)) return -1;
        std::vector<IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo>> read;
        for (; !query->Eof(); query->Next()) {
            IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = NewSBInfo();
            ReadHead(*head, *query->GetFields());
            read.push_back(head);
        }
        query->Close();
        if (read.empty()) return 0;
        IPtr<INsrItems> staff = KJCGZHXJStaff();
        const bool loaded = TYHBAHeadTables::LoadEach(*view, int(read.size()), [&](int i) {
            if (!LoadRows(*read[size_t(i)], *staff)) return false;
            heads->AddSBInfo(read[size_t(i)].get());
            return true;
        });
        return loaded ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("LoadObjects", e);
    }
}

bool TARU_YHBA_KJCGZHXJJLBAManager::LoadRows(IARU_YHBA_KJCGZHXJJLBASBInfo& head, INsrItems& staff) {
    const std::string sql = FormatSQL("SELECT * FROM ARU_KJCGZHXJJLBAMXB WHERE WYSBH=%q", {head.GetWYSBH()});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!Tables().Open(*query, sql)) return false;
    IPtr<IARU_YHBA_KJCGZHXJJLBAItems> rows = head.GetItems();
    for (; !query->Eof(); query->Next()) {
        IPtr<IDBFields> fields = query->GetFields();
        IPtr<IARU_YHBA_KJCGZHXJJLBAItem> row = NewItem();
        row->SetWYSBH(YHBAStoredText(*fields, "WYSBH"));
        row->SetXJJLJE(Money(*fields, "XJJLJE"));
        row->SetXJJLHQSJ(YHBAStoredText(*fields, "XJJLHQSJ"));
        const std::string nsrid = YHBAStoredText(*fields, "NSRID");
        // A person who left the register keeps the link, so a save writes
        // it back; the checks refuse the blank record.
        if (const int at = staff.IndexOfNSRID(nsrid); at >= 0) row->GetNsr()->AssignFrom(staff.GetNsrItem(at).get());
        else row->GetNsr()->SetNSRID(nsrid);
        rows->AddXJJLItem(row.get());
    }
    return true;
}

TYHBAHeadTables TARU_YHBA_KJCGZHXJJLBAManager::Tables() {
    return TYHBAHeadTables(*FLastError, "TARU_YHBA_KJCGZHXJJLBAManager");
}

bool TARU_YHBA_KJCGZHXJJLBAManager::StoreHead(IARU_YHBA_KJCGZHXJJLBASBInfo& head, IDBCommand& command) {
    const TYHBAHeadTables tables = Tables();
    if (!tables.Execute(command, HeadInsert(head))) return false;
    IPtr<IARU_YHBA_KJCGZHXJJLBAItems> rows = head.GetItems();
    for (int i = 0; i < rows->GetCount(); ++i)
        if (!tables.Execute(command, RowInsert(head.GetKJYWRID(), *rows->GetXJJLItem(i)))) return false;
    return true;
}

int TARU_YHBA_KJCGZHXJJLBAManager::SaveObject(IARU_YHBA_KJCGZHXJJLBASBInfo* head, const std::string& params) {
    KV_TRACE("TARU_YHBA_KJCGZHXJJLBAManager.SaveObject");
    try {
        if (!head) {
            LogError("[TARU_YHBA_KJCGZHXJJLBAManager.SaveObject]保存数据失败，申报信息为nil");
            return -1;
        }
        return Tables().Replace(
            head->GetWYSBH(),
            {"DELETE FROM ARU_KJCGZHXJJLBASBB WHERE WYSBH=%q", "DELETE FROM ARU_KJCGZHXJJLBAMXB WHERE WYSBH=%q"}, params,
            [&](IDBCommand& command) { return StoreHead(*head, command); });
    } catch (const std::exception& e) {
        return Failed("SaveObject", e);
    }
}

int TARU_YHBA_KJCGZHXJJLBAManager::SaveObjects(IARU_YHBA_KJCGZHXJJLBASBInfos* heads) {
    KV_TRACE("TARU_YHBA_KJCGZHXJJLBAManager.SaveObjects");
    try {
        if (!heads) return -1;
        return Tables().InTransaction([&] {
            for (int i = 0; i < heads->GetCount(); ++i)
                if (SaveObject(heads->GetSBInfo(i).get(), "") != 0) return -1;
            return 0;
        });
    } catch (const std::exception& e) {
        return Failed("SaveObjects", e);
    }
}

int TARU_YHBA_KJCGZHXJJLBAManager::ChangeWYSBH(IARU_YHBA_KJCGZHXJJLBASBInfo& head) {
    KV_TRACE("TARU_YHBA_KJCGZHXJJLBAManager.ChangeWYSBH");
    try {
        return Tables().DeleteThenRenumber([&](const std::string& params) { return SaveObject(&head, params); },
                                           [&] {
                                               std::string wysbh;
                                               MakeWYSBH(&head, wysbh);
                                               SetKJCGZHXJWYSBH(head, wysbh);
                                           });
    } catch (const std::exception& e) {
        return Failed("ChangeWYSBH", e);
    }
}

int TARU_YHBA_KJCGZHXJJLBAManager::StoreRenumbered(IARU_YHBA_KJCGZHXJJLBASBInfo& head) {
    const std::string former = head.GetWYSBH();
    return StoreRenumberedAtomically(
        *FLastError, [&] { return ChangeWYSBH(head); }, [&] { return SaveObject(&head, ""); },
        [&] { SetKJCGZHXJWYSBH(head, former); });
}

}  // namespace kv
