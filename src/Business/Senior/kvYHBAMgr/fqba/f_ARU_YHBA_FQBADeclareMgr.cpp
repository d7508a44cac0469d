#include "f_ARU_YHBA_FQBADeclareMgr.h"

#include "f_ARU_YHBA_FQBADeclareInfo.h"
#include "f_ARU_YHBA_SaveProtocol.h"
#include "f_ARU_YHBA_WYSBH.h"
#include "f_BaseFuncsIntf.h"
#include "f_SystemBusinessInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {


std::string Stamp(TDateTime t) { return FormatDateTime("yyyy-mm-dd hh:nn:ss", t); }

std::string InsertGQJL(IARU_YHBA_FQBADeclareInfo& h, TDateTime now) {
    IARU_YHBA_FQBAGQJLDeclareInfo& k = dynamic_cast<IARU_YHBA_FQBAGQJLDeclareInfo&>(h);
    return FormatSQL(
        "INSERT INTO ARU_FQBA_GQJLSBB (KJYWRID, WYSBH, SDYF, KJYF, DZ, DH, LXR, GBZE, FQBABH, NSRS, NSRC, YNSSDE, "
        "SBBZ, SBSJ, FKBZ, FKSJ, FKXX, FQBASJ, GXJSQYZSBH, GQJGQDFF, GQJGQDFFXX, MGJG, YBLSH) VALUES (%d, %q, %q, "
        "%q, %q, %q, %q, %f, %q, %d, %d, %f, %d, %q, %d, %q, %q, %q, %q, %d, %q, %f, %q)",
        {h.GetKJYWRID(), h.GetWYSBH(), h.GetSDYF(), h.GetKJYF(), h.GetDZ(), h.GetDH(), h.GetLXR(), h.GetGBZE(),
         h.GetFQBABH(), h.GetNSRS(), h.GetNSRC(), h.GetYNSSDE(), h.GetSBBZ(), Stamp(h.GetSBSJ()), h.GetFKBZ(),
         Stamp(h.GetFKSJ()), h.GetFKXX(), Stamp(now), k.GetGXJSQYZSBH(), k.GetGQJGQDFF(), k.GetGQJGQDFFXX(),
         k.GetMGJG(), h.GetYBLSH()});
}

std::string InsertZZGB(IARU_YHBA_FQBADeclareInfo& h, TDateTime now) {
    IARU_YHBA_FQBAZZGBDeclareInfo& k = dynamic_cast<IARU_YHBA_FQBAZZGBDeclareInfo&>(h);
    return FormatSQL(
        "INSERT INTO ARU_FQBA_ZZGBSBB (KJYWRID, WYSBH, SDYF, KJYF, DZ, DH, LXR, GBZE, FQBABH, NSRS, NSRC, YNSSDE, "
        "SBBZ, SBSJ, FKBZ, FKSJ, FKXX, FQBASJ, GXJSQYZSBH, NXSE, ZCZE, YGRS, WFPLRZZJE, YYGJZZJE, ZBGJZZJE, YBLSH) "
        "VALUES (%d, %q, %q, %q, %q, %q, %q, %f, %q, %d, %d, %f, %d, %q, %d, %q, %q, %q, %q, %f, %f, %d, %f, %f, %f, "
        "%q)",
        {h.GetKJYWRID(), h.GetWYSBH(), h.GetSDYF(), h.GetKJYF(), h.GetDZ(), h.GetDH(), h.GetLXR(), h.GetGBZE(),
         h.GetFQBABH(), h.GetNSRS(), h.GetNSRC(), h.GetYNSSDE(), h.GetSBBZ(), Stamp(h.GetSBSJ()), h.GetFKBZ(),
         Stamp(h.GetFKSJ()), h.GetFKXX(), Stamp(now), k.GetGXJSQYZSBH(), k.GetNXSE(), k.GetZCZE(), k.GetYGRS(),
         k.GetWFPLRZZJE(), k.GetYYGJZZJE(), k.GetZBGJZZJE(), h.GetYBLSH()});
}

// What every kind's update sets first, then the kind's own columns, then
// YBLSH and the key.
constexpr const char* kUpdateCommon =
    "UPDATE %s SET WYSBH = %q, KJYF = %q, FQBABH = %q, NSRS = %d, NSRC = %d, YNSSDE = %f,SBBZ = %d, SBSJ = %q, "
    "FKBZ = %d, FKSJ = %q, FKXX = %q, DZ = %q, LXR = %q, DH = %q, GBZE = %f,";

std::string UpdateHead(IARU_YHBA_FQBADeclareInfo& h, const char* table) {
    return FormatSQL(kUpdateCommon, {table, h.GetWYSBH(), h.GetKJYF(), h.GetFQBABH(), h.GetNSRS(), h.GetNSRC(),
                                     h.GetYNSSDE(), h.GetSBBZ(), Stamp(h.GetSBSJ()), h.GetFKBZ(), Stamp(h.GetFKSJ()),
                                     h.GetFKXX(), h.GetDZ(), h.GetLXR(), h.GetDH(), h.GetGBZE()});
}

std::string UpdateKey(IARU_YHBA_FQBADeclareInfo& h) {
    return FormatSQL("YBLSH = %q WHERE KJYWRID = %d AND SDYF = %q AND WYSBH = %q",
                     {h.GetYBLSH(), h.GetKJYWRID(), h.GetSDYF(), h.GetWYSBH()});
}

std::string UpdateGPQQ(IARU_YHBA_FQBADeclareInfo& h) {
    IARU_YHBA_FQBAGPQQDeclareInfo& k = dynamic_cast<IARU_YHBA_FQBAGPQQDeclareInfo&>(h);
    return UpdateHead(h, "ARU_FQBA_GPQQSBB") + FormatSQL("FQJSLB = %q,", {k.GetFQJSLB()}) + UpdateKey(h);
}

std::string UpdateGQJL(IARU_YHBA_FQBADeclareInfo& h) {
    IARU_YHBA_FQBAGQJLDeclareInfo& k = dynamic_cast<IARU_YHBA_FQBAGQJLDeclareInfo&>(h);
    return UpdateHead(h, "ARU_FQBA_GQJLSBB") +
           FormatSQL("GXJSQYZSBH = %q, GQJGQDFF = %d, GQJGQDFFXX = %q, MGJG = %f,",
                     {k.GetGXJSQYZSBH(), k.GetGQJGQDFF(), k.GetGQJGQDFFXX(), k.GetMGJG()}) +
           UpdateKey(h);
}

std::string UpdateZZGB(IARU_YHBA_FQBADeclareInfo& h) {
    IARU_YHBA_FQBAZZGBDeclareInfo& k = dynamic_cast<IARU_YHBA_FQBAZZGBDeclareInfo&>(h);
    return UpdateHead(h, "ARU_FQBA_ZZGBSBB") +
           FormatSQL("GXJSQYZSBH = %q, NXSE = %f, ZCZE = %f, YGRS = %d, WFPLRZZJE = %f, YYGJZZJE = %f, "
                     "ZBGJZZJE = %f,",
                     {k.GetGXJSQYZSBH(), k.GetNXSE(), k.GetZCZE(), k.GetYGRS(), k.GetWFPLRZZJE(), k.GetYYGJZZJE(),
                      k.GetZBGJZZJE()}) +
           UpdateKey(h);
}

const TFQBAHeadStore kStores[] = {
    {kFQBA_GPQQ, "ARU_FQBA_GPQQSBB", "ARU_FQBA_GPQQMXB", nullptr, UpdateGPQQ},
    {kFQBA_GQJL, "ARU_FQBA_GQJLSBB", "ARU_FQBA_GQJLMXB", InsertGQJL, UpdateGQJL},
    {kFQBA_ZZGB, "ARU_FQBA_ZZGBSBB", "ARU_FQBA_ZZGBMXB", InsertZZGB, UpdateZZGB},
};

}  // namespace

KV_PUBLISH(TARU_YHBA_FQBADeclareMgr) {}

TARU_YHBA_FQBADeclareMgr::TARU_YHBA_FQBADeclareMgr(const TFQBAHeadStore& store)
    : FStore(store) {}

#define KV_FQBA_HEAD_MANAGER_DEFINE(Class, Index) \
    KV_PUBLISH(Class) {}                          \
    Class::Class() : TARU_YHBA_FQBADeclareMgr(kStores[Index]) {}
KV_FQBA_HEAD_MANAGER_DEFINE(TARU_YHBA_FQBAGPQQDeclareMgr, 0)
KV_FQBA_HEAD_MANAGER_DEFINE(TARU_YHBA_FQBAGQJLDeclareMgr, 1)
KV_FQBA_HEAD_MANAGER_DEFINE(TARU_YHBA_FQBAZZGBDeclareMgr, 2)
#undef KV_FQBA_HEAD_MANAGER_DEFINE

void TARU_YHBA_FQBADeclareMgr::NewDeclareInfo(IPtr<IARU_YHBA_FQBADeclareInfo>& head) {
    head = NewFQBAHead(FStore.Kind);
    IPtr<ISystemBusinessInfo> months = GetGlobalSystemBusinessInfo();
    if (months) {
        head->SetSDYF(months->GetSDYF());
        head->SetKJYF(months->GetKJYF());
    }
    head->SetKJYWRID(GetGlobalAgentID());
    if (IPtr<IARU_YHBA_FQBAGPQQDeclareInfo> k = Supports<IARU_YHBA_FQBAGPQQDeclareInfo>(head)) k->SetFQJSLB("2");
    if (IPtr<IARU_YHBA_FQBAGQJLDeclareInfo> k = Supports<IARU_YHBA_FQBAGQJLDeclareInfo>(head)) k->SetGQJGQDFF(1);
    head->SetWYSBH(MakeYHBAWYSBH("SB06GS86", GetGlobalKjywrInfo()->GetKJYWRBM(), 0));
}

int TARU_YHBA_FQBADeclareMgr::LoadObjects(IPtr<IARU_YHBA_FQBADeclareInfos>& heads, const std::string& sdyf,
                                          IProgressView* progress) {
    KV_TRACE(Method("LoadObjects"));
    try {
        if (!heads) heads = New<TARU_YHBA_FQBADeclareInfos>();
        heads->Clear();
        const std::string sql =
            FormatSQL("SELECT *, %d AS FQBALB FROM %s WHERE KJYWRID = %d AND SDYF = %q",
                      {FStore.Kind, FStore.HeadTable, GetGlobalAgentID(), sdyf});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            LogError("[" + Method("LoadObjects") + "]" + query->GetLastError() + " " + sql);
            FLastError->SetError(1000002, kDBOperationFailed);
            return -1;
        }
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        std::vector<IPtr<IARU_YHBA_FQBADeclareInfo>> read;
        for (; !query->Eof(); query->Next()) {
            IPtr<IARU_YHBA_FQBADeclareInfo> head;
            NewDeclareInfo(head);
            if (!GetItemByDBQuery(*head, *query)) return -1;
            read.push_back(head);
        }
        TProgressScope scope(*view, "正在加载数据，请稍候...", int(read.size()), "进度");
        for (size_t k = 0; k < read.size(); ++k) {
            view->SetText(Format("正在加载数据[%d/%d]", {int(k + 1), int(read.size())}));
            view->SetPosition(int(k + 1));
            view->ProcessMessages();
            heads->AddDeclareInfo(read[k].get());
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("LoadObjects", e);
    }
}

bool TARU_YHBA_FQBADeclareMgr::GetItemByDBQuery(IARU_YHBA_FQBADeclareInfo& head, IDBQuery& query) {
    try {
        IPtr<IDBFields> fields = query.GetFields();
        for (int i = 0; i < fields->Count(); ++i) {
            const std::string name = fields->FieldName(i);
            if (head.HasProp(name)) SetPropFromField(head, name, *fields->GetField(i));
        }
        return true;
    } catch (const std::exception& e) {
        Failed("GetItemByDBQuery", e);
        return false;
    }
}

bool TARU_YHBA_FQBADeclareMgr::SaveObject_Insert(IARU_YHBA_FQBADeclareInfo& head) {
    KV_TRACE(Method("SaveObject_Insert"));
    return FStore.InsertSQL && Execute(FStore.InsertSQL(head, Now()));
}

bool TARU_YHBA_FQBADeclareMgr::SaveObject_Update(IARU_YHBA_FQBADeclareInfo& head) {
    KV_TRACE(Method("SaveObject_Update"));
    return Execute(FStore.UpdateSQL(head));
}

bool TARU_YHBA_FQBADeclareMgr::SaveObject_Delete(IARU_YHBA_FQBADeclareInfo& head) {
    KV_TRACE(Method("SaveObject_Delete"));
    TDBTransaction transaction(GetGlobalDBMechanism().get());
    if (!transaction.Began()) return false;
    const bool done =
        Execute(FormatSQL("DELETE FROM %s WHERE WYSBH = %q", {FStore.HeadTable, head.GetWYSBH()})) &&
        Execute(FormatSQL("DELETE FROM %s WHERE WYSBH = %q and SDYF = %q",
                          {FStore.DetailTable, head.GetWYSBH(), head.GetSDYF()}));
    return done && transaction.Commit();
}

int TARU_YHBA_FQBADeclareMgr::UpdateStatus(IARU_YHBA_FQBADeclareInfo* head) {
    KV_TRACE(Method("UpdateStatus"));
    try {
        if (!head) return -1;
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        const std::string sql = FormatSQL(
            "SELECT count(*) AS NSRC, count(DISTINCT NSRID) AS NSRS, sum(YNSSDE) AS YNSSDE FROM %s WHERE WYSBH = %q",
            {FStore.DetailTable, head->GetWYSBH()});
        if (!query->OpenSQL(sql) || query->Eof()) {
            FLastError->SetError(1000002, kDBOperationFailed);
            return -1;
        }
        IPtr<IDBFields> fields = query->GetFields();
        head->SetPropAsTextByName("NSRC", fields->FieldByName("NSRC")->GetAsString());
        head->SetPropAsTextByName("NSRS", fields->FieldByName("NSRS")->GetAsString());
        const std::string total = fields->FieldByName("YNSSDE")->GetAsString();
        head->SetPropAsTextByName("YNSSDE", total.empty() ? "0" : total);
        TDBTransaction transaction(GetGlobalDBMechanism().get());
        if (!transaction.Began()) return -1;
        return SaveObject_Update(*head) && transaction.Commit() ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("UpdateStatus", e);
    }
}

bool TARU_YHBA_FQBADeclareMgr::SaveOne(IARU_YHBA_FQBADeclareInfo& head, int type) {
    switch (TYHBASaveType(type)) {
        case TYHBASaveType::Insert: return SaveObject_Insert(head);
        case TYHBASaveType::Update: return UpdateStatus(&head) == 0;
        case TYHBASaveType::Delete: return SaveObject_Delete(head);
        case TYHBASaveType::Other: break;
    }
    return false;
}

int TARU_YHBA_FQBADeclareMgr::SaveObjects(IItems* heads, const std::string& saveType, IProgressView* progress) {
    KV_TRACE(Method("SaveObjects"));
    try {
        if (!HasItems(heads)) return -1;
        const int count = heads->GetCount();
        const TYHBASaveType type = ParseSaveType(saveType);
        if (type == TYHBASaveType::Other) {
            FLastError->SetError(1, Format(kWrongSaveType, {saveType}));
            return -1;
        }
        // Stock-option heads are deleted only.
        const bool refused = FStore.Kind == kFQBA_GPQQ && type != TYHBASaveType::Delete;
        int saved = 0, failed = 0;
        if (refused) {
            failed = count;
        } else {
            const std::string word = SaveTypeWord(type);
            IPtr<IProgressView> view = ProgressViewOrDefault(progress);
            TProgressScope scope(*view, "正在保存数据，请稍候...", count, "进度");
            TDBTransaction transaction(GetGlobalDBMechanism().get());
            for (int k = 0; k < count; ++k) {
                view->SetText(Format("正在%s[%d/%d]", {word, k + 1, count}));
                view->SetPosition(k + 1);
                view->ProcessMessages();
                IPtr<IARU_YHBA_FQBADeclareInfo> head = Supports<IARU_YHBA_FQBADeclareInfo>(heads->GetItem(k));
                ++(head && SaveOne(*head, int(type)) ? saved : failed);
            }
            transaction.Commit();
        }
        std::string text = SaveSummary(SaveTypeWord(refused ? TYHBASaveType::Other : type), count, saved, failed);
        if (refused) text += std::string("\r\n失败原因：\r\n") + kGPQQLapsed;
        SetMessageFileError(*FLastError, text);
        return failed == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("SaveObjects", e);
    }
}

}  // namespace kv
