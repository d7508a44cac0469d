// The stored filings: one row of ARU_KJCGBASBB per head, its persons in
// ARU_KJCGBA_HJRYB and its achievements in ARU_KJCGBA_JBQKB, tied by WYSBH.
#include "f_ARU_YHBA_KJCGBAManager.h"
#include "f_ARU_YHBA_KJCGBARecords.h"
#include "f_ARU_YHBA_SaveProtocol.h"
#include "f_BaseFuncsIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

// A stored number or date read into the property; NULL leaves the default.
void Read(IBusinessObject& record, IDBFields& fields, const char* name) {
    IPtr<IDBValue> value = fields.FieldByName(name);
    if (value && !value->IsNull()) record.SetPropAsTextByName(name, value->GetAsString());
}

// Shares and ratios as stored, six decimals and more.
double Number(IDBFields& fields, const char* name) {
    IPtr<IDBValue> value = fields.FieldByName(name);
    return value && !value->IsNull() ? value->AsFloat() : 0;
}

void ReadAll(IBusinessObject& record, IDBFields& fields, std::initializer_list<const char*> names) {
    for (const char* name : names) Read(record, fields, name);
}

std::string HeadInsert(IARU_YHBA_KJCGBASBInfo& h) {
    return FormatSQL(
        "INSERT INTO ARU_KJCGBASBB(KJYWRID, WYSBH, SDYF, SBJLH, LXDZ, LXDH, LXR, BABH, BARS, BASJ, SBZT, SBLX, "
        "FKXX, YBLSH) VALUES(%d, %q, %q, %q, %q, %q, %q, %q, %d, %q, %d, %d, %q, %q)",
        {h.GetKJYWRID(), h.GetWYSBH(), h.GetSDYF(), h.GetSBJLH(), h.GetLXDZ(), h.GetLXDH(), h.GetLXR(), h.GetBABH(),
         h.GetBARS(), FormatDateTime("yyyy-mm-dd hh:nn:ss", h.GetBASJ()), h.GetSBZT(), h.GetSBLX(), h.GetFKXX(),
         h.GetYBLSH()});
}

std::string PersonInsert(int32_t agent, IARU_YHBA_KJCGBAHJRYItem& p) {
    return FormatSQL(
        "INSERT INTO ARU_KJCGBA_HJRYB(KJYWRID, WYSBH, NSRID, ZW, HJSJ, GFSL, CZBL, SJDWMC, HJJE) VALUES(%d, %q, %q, "
        "%q, %q, %.6f, %.6f, %q, %.2f)",
        {agent, p.GetWYSBH(), p.GetNsr()->GetNSRID(), p.GetZW(), IsoDate(p.GetHJSJ()), p.GetGFSL(), p.GetCZBL(),
         p.GetSJDWMC(), p.GetHJJE()});
}

std::string AchievementInsert(int32_t agent, IARU_YHBA_KJCGBAJBQKItem& a) {
    return FormatSQL("INSERT INTO ARU_KJCGBA_JBQKB(KJYWRID, WYSBH, KJCGMC, JBQKSM) VALUES(%d, %q, %q, %q)",
                     {agent, a.GetWYSBH(), a.GetKJCGMC(), a.GetJBQKSM()});
}

}  // namespace

void SetKJCGBAWYSBH(IARU_YHBA_KJCGBASBInfo& head, const std::string& wysbh) {
    head.SetWYSBH(wysbh);
    IPtr<IARU_YHBA_KJCGBAHJRYItems> persons = head.GetHJRYItems();
    for (int i = 0; i < persons->GetCount(); ++i) persons->GetHJRYItem(i)->SetWYSBH(wysbh);
    IPtr<IARU_YHBA_KJCGBAJBQKItems> achievements = head.GetJBQKItems();
    for (int i = 0; i < achievements->GetCount(); ++i) achievements->GetJBQKItem(i)->SetWYSBH(wysbh);
}

int TARU_YHBA_KJCGBAManager::LoadObjects(IPtr<IARU_YHBA_KJCGBASBInfos>& heads, IProgressView* progress) {
    KV_TRACE("TARU_YHBA_KJCGBAManager.LoadObjects");
    try {
        FLastError->Clear();
        if (!heads) heads = NewSBInfos();
        heads->Clear();
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TProgressScope scope(*view, "正在加载数据", 100, "进度");
        const std::string sql = FormatSQL("SELECT * FROM ARU_KJCGBASBB WHERE KJYWRID=%d AND SDYF=%q",
                                          {GetGlobalAgentID(), GetGlobalSystemBusinessInfo()->GetSDYF()});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!Tables().Open(*query, sql)) return -1;
        std::vector<IPtr<IARU_YHBA_KJCGBASBInfo>> read;
        for (; !query->Eof(); query->Next()) {
            IPtr<IARU_YHBA_KJCGBASBInfo> head = NewSBInfo();
            IPtr<IDBFields> fields = query->GetFields();
            ReadAll(*head, *fields, {"KJYWRID", "BARS", "BASJ", "SBZT", "SBLX"});
            head->SetWYSBH(YHBAStoredText(*fields, "WYSBH"));
            head->SetSBJLH(YHBAStoredText(*fields, "SBJLH"));
            head->SetSDYF(YHBAStoredText(*fields, "SDYF"));
            head->SetLXDZ(YHBAStoredText(*fields, "LXDZ"));
            head->SetLXDH(YHBAStoredText(*fields, "LXDH"));
            head->SetLXR(YHBAStoredText(*fields, "LXR"));
            head->SetBABH(YHBAStoredText(*fields, "BABH"));
            head->SetFKXX(YHBAStoredText(*fields, "FKXX"));
            head->SetYBLSH(YHBAStoredText(*fields, "YBLSH"));
            read.push_back(head);
        }
        query->Close();
        IPtr<INsrItems> staff = KJCGBAStaff();
        const bool loaded = TYHBAHeadTables::LoadEach(*view, int(read.size()), [&](int i) {
            if (!LoadChildren(*read[size_t(i)], staff.get())) return false;
            heads->AddSBInfo(read[size_t(i)].get());
            return true;
        });
        return loaded ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("LoadObjects", e);
    }
}

bool TARU_YHBA_KJCGBAManager::LoadChildren(IARU_YHBA_KJCGBASBInfo& head, INsrItems* staff) {
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    const auto open = [&](const char* fmt) { return Tables().Open(*query, FormatSQL(fmt, {head.GetWYSBH()})); };
    if (!open("SELECT * FROM ARU_KJCGBA_HJRYB WHERE WYSBH=%q")) return false;
    for (; !query->Eof(); query->Next()) {
        IPtr<IDBFields> fields = query->GetFields();
        IPtr<IARU_YHBA_KJCGBAHJRYItem> person = NewHJRYItem();
        person->SetWYSBH(YHBAStoredText(*fields, "WYSBH"));
        const std::string nsrid = YHBAStoredText(*fields, "NSRID");
        const int at = staff ? staff->IndexOfNSRID(nsrid) : -1;
        // A person who left the register keeps the link, so a save writes
        // it back; the checks refuse the blank record.
        if (at >= 0) person->GetNsr()->AssignFrom(staff->GetNsrItem(at).get());
        else person->GetNsr()->SetNSRID(nsrid);
        person->SetZW(YHBAStoredText(*fields, "ZW"));
        person->SetSJDWMC(YHBAStoredText(*fields, "SJDWMC"));
        Read(*person, *fields, "HJSJ");
        person->SetGFSL(Number(*fields, "GFSL"));
        person->SetCZBL(Number(*fields, "CZBL"));
        if (IPtr<IDBValue> amount = fields->FieldByName("HJJE"); amount && !amount->IsNull())
            person->SetHJJE(amount->AsCurrency());
        head.GetHJRYItems()->AddHJRYItem(person.get());
    }
    if (!open("SELECT * FROM ARU_KJCGBA_JBQKB WHERE WYSBH=%q")) return false;
    for (; !query->Eof(); query->Next()) {
        IPtr<IDBFields> fields = query->GetFields();
        IPtr<IARU_YHBA_KJCGBAJBQKItem> achievement = NewJBQKItem();
        achievement->SetWYSBH(YHBAStoredText(*fields, "WYSBH"));
        achievement->SetKJCGMC(YHBAStoredText(*fields, "KJCGMC"));
        achievement->SetJBQKSM(YHBAStoredText(*fields, "JBQKSM"));
        head.GetJBQKItems()->AddJBQKItem(achievement.get());
    }
    return true;
}

TYHBAHeadTables TARU_YHBA_KJCGBAManager::Tables() { return TYHBAHeadTables(*FLastError, "TARU_YHBA_KJCGBAManager"); }

bool TARU_YHBA_KJCGBAManager::StoreHead(IARU_YHBA_KJCGBASBInfo& head, IDBCommand& command) {
    const TYHBAHeadTables tables = Tables();
    if (!tables.Execute(command, HeadInsert(head))) return false;
    const int32_t agent = head.GetKJYWRID();
    IPtr<IARU_YHBA_KJCGBAHJRYItems> persons = head.GetHJRYItems();
    for (int i = 0; i < persons->GetCount(); ++i)
        if (!tables.Execute(command, PersonInsert(agent, *persons->GetHJRYItem(i)))) return false;
    IPtr<IARU_YHBA_KJCGBAJBQKItems> achievements = head.GetJBQKItems();
    for (int i = 0; i < achievements->GetCount(); ++i)
        if (!tables.Execute(command, AchievementInsert(agent, *achievements->GetJBQKItem(i)))) return false;
    return true;
}

int TARU_YHBA_KJCGBAManager::SaveObject(IARU_YHBA_KJCGBASBInfo* head, const std::string& params) {
    KV_TRACE("TARU_YHBA_KJCGBAManager.SaveObject");
    try {
        if (!head) {
            LogError("[TARU_YHBA_KJCGBAManager.SaveObject]保存数据失败，申报信息为nil");
            return -1;
        }
        return Tables().Replace(head->GetWYSBH(),
                                {"DELETE FROM ARU_KJCGBASBB WHERE WYSBH=%q", "DELETE FROM ARU_KJCGBA_HJRYB WHERE WYSBH=%q",
                                 "DELETE FROM ARU_KJCGBA_JBQKB WHERE WYSBH=%q"},
                                params, [&](IDBCommand& command) { return StoreHead(*head, command); });
    } catch (const std::exception& e) {
        return Failed("SaveObject", e);
    }
}

int TARU_YHBA_KJCGBAManager::SaveObjects(IARU_YHBA_KJCGBASBInfos* heads, const std::string& params,
                                         IProgressView*) {
    KV_TRACE("TARU_YHBA_KJCGBAManager.SaveObjects");
    try {
        if (!heads) return -1;
        return Tables().InTransaction([&] {
            int result = -1;
            for (int i = 0; i < heads->GetCount(); ++i) {
                IPtr<IARU_YHBA_KJCGBASBInfo> head = heads->GetSBInfo(i);
                if (!head) break;
                result = SaveObject(head.get(), params);
                if (result == -1) break;
            }
            return result;
        });
    } catch (const std::exception& e) {
        LogMethodError("TARU_YHBA_KJCGBAManager.SaveObjects", e);
        return -1;
    }
}

int TARU_YHBA_KJCGBAManager::ChangeWYSBH(IARU_YHBA_KJCGBASBInfo& head) {
    KV_TRACE("TARU_YHBA_KJCGBAManager.ChangeWYSBH");
    try {
        return Tables().DeleteThenRenumber([&](const std::string& params) { return SaveObject(&head, params); },
                                           [&] {
                                               std::string wysbh;
                                               MakeWYSBH(&head, wysbh);
                                               SetKJCGBAWYSBH(head, wysbh);
                                           });
    } catch (const std::exception& e) {
        return Failed("ChangeWYSBH", e);
    }
}

int TARU_YHBA_KJCGBAManager::StoreRenumbered(IARU_YHBA_KJCGBASBInfo& head) {
    const std::string former = head.GetWYSBH();
    return StoreRenumberedAtomically(
        *FLastError, [&] { return ChangeWYSBH(head); }, [&] { return SaveObject(&head, ""); },
        [&] { SetKJCGBAWYSBH(head, former); });
}

}  // namespace kv
