#include "f_ARU_FJM_GQZRFBMgr.h"

#include <random>

#include "f_ARU_DeclareManagerIntf.h"
#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

const TGQZRFBModule kFJMModule{"TFJM_GQZRFB_Manager", "ARU_FJM_GQZRFB", "ARU_FJM_GQZR_MXB", "ARU_FJM_FLDSDB"};

constexpr const char* kDBFailure = "执行数据库操作失败，请联系主管税务机关。";
constexpr const char* kNothingToSave = "待保存数据不能为空。";

constexpr const char* kDetailColumns =
    "KJYWRID, SDYF, NSRID, GQZRWYID, CRF_ZRHTBH, CRF_GQZRFE, CRF_ZRGQZQYZGFBZ, CRF_GQZRHTXYJG, CRF_GQYZ, "
    "CRF_XGHLSF, CRF_SFFQDYNS, CRF_BABH, CRF_BZ, SRF_SRFLX, SRF_SZSF, SRF_KJYWRBM, SRF_KJYWRMC, SRF_YGQCRFGX, SRF_BZ";
constexpr const char* kHeaderColumns =
    "KJYWRID, SDYF, NSRID, GQZRWYID, GQZRGRSDSSBLX, BTZQYKJYWRBM, BTZQYMC, BTZQYDJXH, BTZQYZCZB, GQZRSJ, "
    "ZRSQYZMJZCJE, SSZB, ZBGJ, YYGJ, WFPLR, QTZCJE, YYGDZCDQYZRSJZCGYJZ";

std::string Text(IDBFields& f, const char* name) {
    IPtr<IDBValue> v = f.FieldByName(name);
    return v && !v->IsNull() ? v->GetAsString() : std::string();
}
int32_t Int(IDBFields& f, const char* name) {
    IPtr<IDBValue> v = f.FieldByName(name);
    return v && !v->IsNull() ? v->AsInteger() : 0;
}
Currency Money(IDBFields& f, const char* name) {
    IPtr<IDBValue> v = f.FieldByName(name);
    return v && !v->IsNull() ? v->AsCurrency() : Currency();
}

std::string DeclarationMonth() {
    IPtr<IARU_FJM_CategoryManager> facade = GetFJMCategoryManager();
    IPtr<IARU_DeclareManager> declare = facade ? facade->GetDeclareManager() : nullptr;
    if (!declare) throw Exception("获取申报管理接口失败！");
    return declare->GetSDYF();
}

IPtr<IFJM_GQZR_MXItem> DetailFrom(IDBFields& f) {
    IPtr<TFJM_GQZR_MXItem> rec = New<TFJM_GQZR_MXItem>();
    rec->SetKJYWRID(Int(f, "KJYWRID"));
    rec->SetSDYF(Text(f, "SDYF"));
    rec->SetNSRID(Text(f, "NSRID"));
    rec->SetGQZRWYID(Text(f, "GQZRWYID"));
#define KV_LOAD_TEXT(Name) rec->Set##Name(Text(f, #Name));
#define KV_LOAD_AMOUNT(Name) rec->Set##Name(Money(f, #Name));
#define KV_LOAD_INT(Name) rec->Set##Name(Int(f, #Name));
    KV_FJM_GQZR_MX_TEXTS(KV_LOAD_TEXT)
    KV_FJM_GQZR_MX_AMOUNTS(KV_LOAD_AMOUNT)
    KV_FJM_GQZR_MX_INTS(KV_LOAD_INT)
    rec->SetCRF_SFFQDYNS(Int(f, "CRF_SFFQDYNS") != 0);
    rec->SetSRF_SZSF(Text(f, "SRF_SZSF"));
    return rec;
}

IPtr<TFJM_GQZR_Item> HeaderFrom(IDBFields& f) {
    IPtr<TFJM_GQZR_Item> rec = New<TFJM_GQZR_Item>();
    rec->SetKJYWRID(Int(f, "KJYWRID"));
    rec->SetSDYF(Text(f, "SDYF"));
    rec->SetNSRID(Text(f, "NSRID"));
    rec->SetGQZRWYID(Text(f, "GQZRWYID"));
    rec->SetGQZRGRSDSSBLX(Int(f, "GQZRGRSDSSBLX"));
    KV_FJM_GQZR_TEXTS(KV_LOAD_TEXT)
    KV_FJM_GQZR_AMOUNTS(KV_LOAD_AMOUNT)
#undef KV_LOAD_TEXT
#undef KV_LOAD_AMOUNT
#undef KV_LOAD_INT
    rec->SetGQZRSJ(StrToDateTimeDefEx(Text(f, "GQZRSJ"), TDateTime()));
    return rec;
}

std::string Money2(Currency v) { return v.ToString(2); }

}  // namespace

KV_PUBLISH(TFJM_GQZRFB_Manager) {}

TFJM_GQZRFB_Manager::TFJM_GQZRFB_Manager()
    : FModule(kFJMModule), FError(NewModuleErrorInfo()), FItems(New<TFJM_GQZR_Items>()), FNoNeed(New<TFJM_GQZR_Items>()) {}

bool TFJM_GQZRFB_Manager::Failed(const char* step, const std::exception& e) {
    const std::string tag = Tagged(step);
    LogMethodError(tag.c_str(), e);
    FError->SetError(1000001, "[" + tag + "]" + e.what());
    return false;
}

bool TFJM_GQZRFB_Manager::Open(const std::string& sql, const char* step, IPtr<IDBQuery>& query) {
    query = GetGlobalDBMechanism()->NewQuery();
    if (query->OpenSQL(sql)) return true;
    FError->SetError(1, kDBFailure);
    LogErrorFmt("%s 执行SQL【%s】异常，原因：%s。", {Tagged(step), sql, query->GetLastError()});
    return false;
}

void TFJM_GQZRFB_Manager::ReSet() {
    FItems->Clear();
    FNoNeed->Clear();
    FSources.clear();
    FSourceIndex.clear();
    FError->Clear();
}

bool TFJM_GQZRFB_Manager::Init(const std::string&, IProgressView* progress) {
    KV_TRACE(Tagged("Init").c_str());
    IPtr<IProgressView> shown = ProgressViewOrDefault(progress);
    try {
        ReSet();
        FAgent = GetGlobalAgentID();
        FSDYF = DeclarationMonth();
        TProgressScope scope(*shown, "正在初始化，请稍候...", 100, "进度");
        static std::minstd_rand random(std::random_device{}());
        shown->SetPosition(int(random() % 50));
        const bool done = LoadSourceData(*shown) && LoadExistData();
        shown->SetPosition(100);
        return done;
    } catch (const std::exception& e) {
        return Failed("Init", e);
    }
}

bool TFJM_GQZRFB_Manager::LoadSourceData(IProgressView& progress) {
    KV_TRACE(Tagged("LoadSourceData").c_str());
    const std::string sql = FormatSQL("SELECT WYID, NSRID FROM %s WHERE KJYWRID = %d AND SDYF = %q AND SDXM = %q",
                                      {FModule.SourceTable, FAgent, FSDYF, GetSDXMCodeDict()->GetDM0905()});
    IPtr<IDBQuery> q;
    if (!Open(sql, "LoadSourceData", q)) return false;
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    for (IPtr<IDBFields> f = q->GetFields(); !q->Eof(); q->Next()) {
        TSource s{Text(*f, "WYID"), Text(*f, "NSRID")};
        const int at = staff ? staff->IndexOfNSRID(s.NSRID) : -1;
        s.NormalPerson = at >= 0 && staff->GetNsrItem(at)->GetNSRZT() == 0;
        FSourceIndex.emplace(s.WYID, int(FSources.size()));
        FSources.push_back(std::move(s));
        progress.StepIt();
    }
    q->Close();
    return true;
}

bool TFJM_GQZRFB_Manager::LoadDetails(IFJM_GQZR_MXItems& rows) {
    const std::string sql = FormatSQL("SELECT %s FROM %s WHERE KJYWRID = %d AND SDYF = %q ",
                                      {kDetailColumns, FModule.DetailTable, FAgent, FSDYF});
    IPtr<IDBQuery> q;
    if (!Open(sql, "LoadExistData", q)) return false;
    for (IPtr<IDBFields> f = q->GetFields(); !q->Eof(); q->Next()) rows.Add(DetailFrom(*f).get());
    q->Close();
    return true;
}

bool TFJM_GQZRFB_Manager::LoadExistData() {
    KV_TRACE(Tagged("LoadExistData").c_str());
    IPtr<TFJM_GQZR_MXItems> month = New<TFJM_GQZR_MXItems>();
    if (!LoadDetails(*month)) return false;
    const std::string sql = FormatSQL("SELECT %s FROM %s WHERE KJYWRID = %d AND SDYF = %q",
                                      {kHeaderColumns, FModule.HeaderTable, FAgent, FSDYF});
    IPtr<IDBQuery> q;
    if (!Open(sql, "LoadExistData", q)) return false;
    for (IPtr<IDBFields> f = q->GetFields(); !q->Eof(); q->Next()) {
        IPtr<TFJM_GQZR_Item> h = HeaderFrom(*f);
        const auto source = FSourceIndex.find(h->GetGQZRWYID());
        // A stored header stays to fill while its income row exists, whatever
        // its person's state: only a header whose row is gone needs none.
        h->SetTag(source == FSourceIndex.end() ? -1 : source->second);
        if (h->GetTag() < 0) {
            FNoNeed->Add(static_cast<IFJM_GQZR_Item*>(h.get()));
            continue;
        }
        h->SetMXItems(month->SelectByGQZRWYID(h->GetGQZRWYID()).get());
        FItems->Add(static_cast<IFJM_GQZR_Item*>(h.get()));
    }
    q->Close();
    for (const TSource& s : FSources) {
        if (!s.NormalPerson || FItems->IndexOfGQZRWYID(s.WYID) >= 0) continue;
        IPtr<TFJM_GQZR_Item> h = New<TFJM_GQZR_Item>();
        h->SetKJYWRID(FAgent);
        h->SetSDYF(FSDYF);
        h->SetGQZRWYID(s.WYID);
        h->SetNSRID(s.NSRID);
        FItems->Add(static_cast<IFJM_GQZR_Item*>(h.get()));
    }
    return true;
}

bool TFJM_GQZRFB_Manager::GetCanDeclare() {
    KV_TRACE(Tagged("GetCanDeclare").c_str());
    try {
        if (FItems->GetCount() == 0) Init("", nullptr);
        return true;
    } catch (const std::exception& e) {
        return Failed("GetCanDeclare", e);
    }
}

std::string TFJM_GQZRFB_Manager::SaveScript(IFJM_GQZR_Item& h, bool isDelete) {
    const std::string keys = FormatSQL("WHERE KJYWRID = %d AND SDYF = %q AND GQZRWYID = %q;",
                                       {h.GetKJYWRID(), h.GetSDYF(), h.GetGQZRWYID()});
    std::string script;
    if (isDelete) {
        script = FormatSQL("DELETE FROM %s ", {FModule.HeaderTable}) + keys;
    } else {
        script = FormatSQL(
            "INSERT OR REPLACE INTO %s(KJYWRID, SDYF, NSRID, GQZRWYID, BTZQYKJYWRBM, BTZQYMC, BTZQYDJXH, BTZQYZCZB, "
            "GQZRSJ, ZRSQYZMJZCJE, SSZB, ZBGJ, YYGJ, WFPLR, QTZCJE, YYGDZCDQYZRSJZCGYJZ, GQZRGRSDSSBLX) VALUES(%d, %q, "
            "%q, %q, %q, %q, %q, %s, %q, %s, %s, %s, %s, %s, %s, %s, %d);",
            {FModule.HeaderTable, h.GetKJYWRID(), h.GetSDYF(), h.GetNSRID(), h.GetGQZRWYID(), h.GetBTZQYKJYWRBM(),
             h.GetBTZQYMC(), h.GetBTZQYDJXH(), Money2(h.GetBTZQYZCZB()), IsoDate(h.GetGQZRSJ()),
             Money2(h.GetZRSQYZMJZCJE()), Money2(h.GetSSZB()), Money2(h.GetZBGJ()), Money2(h.GetYYGJ()),
             Money2(h.GetWFPLR()), Money2(h.GetQTZCJE()), Money2(h.GetYYGDZCDQYZRSJZCGYJZ()),
             h.GetGQZRGRSDSSBLX()});
    }
    script += FormatSQL("DELETE FROM %s ", {FModule.DetailTable}) + keys;
    IPtr<IFJM_GQZR_MXItems> rows = h.GetMXItems();
    for (int i = 0; !isDelete && rows && i < rows->GetCount(); ++i) {
        IPtr<IFJM_GQZR_MXItem> r = rows->GetMXItem(i);
        if (!r) continue;
        r->SetKJYWRID(h.GetKJYWRID());
        r->SetSDYF(h.GetSDYF());
        r->SetNSRID(h.GetNSRID());
        r->SetGQZRWYID(h.GetGQZRWYID());
        script += FormatSQL(
            "INSERT INTO %s(%s) VALUES (%d, %q, %q, %q, %q, %s, %s, %s, %s, %s, %d, %q, %q, %d, %q, %q, %q, %d, %q);",
            {FModule.DetailTable, kDetailColumns, r->GetKJYWRID(), r->GetSDYF(), r->GetNSRID(), r->GetGQZRWYID(),
             r->GetCRF_ZRHTBH(), Money2(r->GetCRF_GQZRFE()), r->GetCRF_ZRGQZQYZGFBZ().ToString(4),
             Money2(r->GetCRF_GQZRHTXYJG()), Money2(r->GetCRF_GQYZ()), Money2(r->GetCRF_XGHLSF()),
             r->GetCRF_SFFQDYNS() ? 1 : 0, r->GetCRF_BABH(), r->GetCRF_BZ(), r->GetSRF_SRFLX(), r->GetSRF_SZSF(),
             r->GetSRF_KJYWRBM(), r->GetSRF_KJYWRMC(), r->GetSRF_YGQCRFGX(), r->GetSRF_BZ()});
    }
    return script;
}

bool TFJM_GQZRFB_Manager::DoSave(IFJM_GQZR_Item& header, bool isDelete) {
    KV_TRACE(Tagged("DoSave").c_str());
    const std::string script = SaveScript(header, isDelete);
    IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
    if (command->ExecuteSQL(script)) return true;
    FError->SetError(1, kDBFailure);
    LogErrorFmt("%s 执行SQL【%s】异常，原因：%s。", {Tagged("DoSave"), script, command->GetLastError()});
    return false;
}

bool TFJM_GQZRFB_Manager::SaveAlone(IFJM_GQZR_Item& header, bool isDelete) {
    TDBTransaction level(GetGlobalDBMechanism().get());
    if (!level.Began()) {
        FError->SetError(1, kDBFailure);
        return false;
    }
    if (!DoSave(header, isDelete)) return false;
    if (level.Commit()) return true;
    FError->SetError(1, kDBFailure);
    return false;
}

int TFJM_GQZRFB_Manager::SaveObject(IFJM_GQZR_Item* header, bool isDelete) {
    KV_TRACE(Tagged("SaveObject").c_str());
    try {
        if (!header) {
            FError->SetError(1, kNothingToSave);
            return -1;
        }
        return SaveAlone(*header, isDelete) ? 0 : -1;
    } catch (const std::exception& e) {
        Failed("SaveObject", e);
        return -1;
    }
}

int TFJM_GQZRFB_Manager::SaveObjects(IFJM_GQZR_Items* headers, bool isDelete, IProgressView* progress) {
    KV_TRACE(Tagged("SaveObjects").c_str());
    IPtr<IProgressView> shown = ProgressViewOrDefault(progress);
    try {
        if (!headers || headers->GetCount() == 0) {
            FError->SetError(1, kNothingToSave);
            return -1;
        }
        KV_TRACE(Tagged("DoSaveObjects").c_str());
        const int count = headers->GetCount();
        int saved = 0;
        {
            TProgressScope scope(*shown, "正在保存数据，请稍候...", count, "进度");
            for (int i = 0; i < count; ++i) {
                shown->SetPosition(i + 1);
                IPtr<IFJM_GQZR_Item> h = headers->GetGQZRItem(i);
                if (h && SaveAlone(*h, isDelete)) ++saved;
            }
        }
        if (saved == count) return 0;
        if (saved == 0) return -1;
        FError->SetError(1, Format("共处理【%d】条数据，其中成功【%d】。", {count, saved}));
        return 1;
    } catch (const std::exception& e) {
        Failed("SaveObjects", e);
        return -1;
    }
}

namespace {
void RegisterGQZRFB() { RegisterServiceClass(IFJM_GQZRFB_Manager::IID, TFJM_GQZRFB_Manager::ClassRef()); }
void UnregisterGQZRFB() { UnregisterServiceClass(IFJM_GQZRFB_Manager::IID); }
const TServiceUnit g_gqzrfbUnit(&RegisterGQZRFB, &UnregisterGQZRFB);
}  // namespace

}  // namespace kv
