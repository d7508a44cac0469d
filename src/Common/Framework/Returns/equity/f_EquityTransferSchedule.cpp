#include "f_EquityTransferSchedule.h"

#include <random>
#include <unordered_map>

#include "f_CodeDictIntf.h"
#include "f_DBIntf.h"
#include "f_EquityTransferRecords.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {
constexpr const char* kNothingToSave = "待保存数据不能为空。";
constexpr const char* kEquityTransferItem = "股权转让所得";
constexpr const char* kDetailColumns =
    "KJYWRID, SDYF, NSRID, GQZRWYID, CRF_ZRHTBH, CRF_GQZRFE, CRF_ZRGQZQYZGFBZ, CRF_GQZRHTXYJG, CRF_GQYZ, "
    "CRF_XGHLSF, CRF_SFFQDYNS, CRF_BABH, CRF_BZ, SRF_SRFLX, SRF_SZSF, SRF_KJYWRBM, SRF_KJYWRMC, SRF_YGQCRFGX, SRF_BZ";
constexpr const char* kHeaderColumns =
    "KJYWRID, SDYF, NSRID, GQZRWYID, GQZRGRSDSSBLX, BTZQYKJYWRBM, BTZQYMC, BTZQYDJXH, BTZQYZCZB, GQZRSJ, "
    "ZRSQYZMJZCJE, SSZB, ZBGJ, YYGJ, WFPLR, QTZCJE, YYGDZCDQYZRSJZCGYJZ";

std::string Money2(Currency v) { return v.ToString(2); }

int RandomBelow(int bound) {
    static std::minstd_rand engine{std::random_device{}()};
    return int(engine() % unsigned(bound));
}

// Every column of the row whose name is a published property of the
// record; a NULL leaves the record's default.
void ReadColumns(IDBFields& fields, IBusinessObject& record) {
    for (int i = 0; i < fields.Count(); ++i) {
        const std::string name = fields.FieldName(i);
        IPtr<IDBValue> v = fields.GetField(i);
        if (v && !v->IsNull() && record.HasProp(name)) record.SetPropAsTextByName(name, v->GetAsString());
    }
}

}  // namespace

KV_PUBLISH(TGQZRFBScheduleCore) {}

TGQZRFBScheduleCore::TGQZRFBScheduleCore(const TGQZRFBKind& kind)
    : FKind(kind), FError(NewModuleErrorInfo()), FItems(kind.NewItems()), FNoNeedItems(kind.NewItems()) {}

IPtr<IGQZR_ItemData> TGQZRFBScheduleCore::NewGQZRItem() {
    IPtr<IGQZR_ItemData> item = FKind.NewItem();
    item->SetKJYWRID(GetGlobalAgentID());
    return item;
}

IPtr<IGQZR_MXItem> TGQZRFBScheduleCore::NewMXItem() { return New<TGQZR_MXItem>(); }

void TGQZRFBScheduleCore::Clear() {
    FItems->Clear();
    FNoNeedItems->Clear();
    FSource.clear();
    FError->Clear();
}

bool TGQZRFBScheduleCore::Open(IDBQuery& query, const std::string& sql, const char* step) {
    if (query.OpenSQL(sql)) return true;
    FError->SetError(1, kDBOperationFailed);
    LogErrorFmt(Tag(step) + " 执行SQL【%s】异常，原因：%s。", {sql, query.GetLastError()});
    return false;
}

bool TGQZRFBScheduleCore::Failed(const char* step, const std::exception& e) {
    LogMethodError(Tag(step).c_str(), e);
    FError->SetError(1000001, "[" + Tag(step) + "]" + e.what());
    return false;
}

bool TGQZRFBScheduleCore::GetCanDeclare() {
    KV_TRACE(Tag("GetCanDeclare"));
    try {
        if (FItems->GetCount() == 0) Init(0, nullptr);
        return true;
    } catch (const std::exception& e) {
        return Failed("GetCanDeclare", e);
    }
}

bool TGQZRFBScheduleCore::Init(int, IProgressView* progress) {
    KV_TRACE(Tag("Init"));
    try {
        Clear();
        FAgent = GetGlobalAgentID();
        FSDYF = FKind.DeclareMonth();
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TProgressScope scope(*view, "正在初始化，请稍候...", 100, "进度");
        view->SetPosition(RandomBelow(50));
        if (!LoadSourceData(*view)) return false;
        view->SetPosition(100);
        return LoadExistData();
    } catch (const std::exception& e) {
        return Failed("Init", e);
    }
}

bool TGQZRFBScheduleCore::LoadSourceData(IProgressView& progress) {
    KV_TRACE(Tag("LoadSourceData"));
    const std::string item = GetCodeDictService()->GetSDXMCodeDict()->GetCodeByName(kEquityTransferItem).Text();
    const std::string sql = FormatSQL("SELECT WYID, NSRID FROM %s WHERE KJYWRID = %d AND SDYF = %q AND SDXM = %q",
                                      {FKind.IncomeTable(), FAgent, FSDYF, item});
    IPtr<IDBQuery> q = GetGlobalDBMechanism()->NewQuery();
    if (!Open(*q, sql, "LoadSourceData")) return false;
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    for (IPtr<IDBFields> f = q->GetFields(); !q->Eof(); q->Next()) {
        const std::string nsrid = f->FieldByName("NSRID")->GetAsString();
        const int at = staff->IndexOfNSRID(nsrid);
        IPtr<INsrItem> person = at >= 0 ? staff->GetNsrItem(at) : nullptr;
        const bool normal = person && person->GetNSRZT() == 0;
        if (normal || FKind.StoredStayWithAnyPerson)
            FSource.push_back({f->FieldByName("WYID")->GetAsString(), nsrid, normal});
        progress.SetPosition(progress.GetPosition() + 1);
    }
    q->Close();
    return true;
}

bool TGQZRFBScheduleCore::LoadExistData() {
    KV_TRACE(Tag("LoadExistData"));
    const std::string detailSQL = FormatSQL("SELECT %s FROM %s WHERE KJYWRID = %d AND SDYF = %q ORDER BY ROWID",
                                            {kDetailColumns, FKind.DetailTable, FAgent, FSDYF});
    IPtr<IDBQuery> q = GetGlobalDBMechanism()->NewQuery();
    if (!Open(*q, detailSQL, "LoadExistData")) return false;
    IPtr<TGQZR_MXItems> month = New<TGQZR_MXItems>();
    for (IPtr<IDBFields> f = q->GetFields(); !q->Eof(); q->Next()) {
        IPtr<TGQZR_MXItem> row = New<TGQZR_MXItem>();
        ReadColumns(*f, *row);
        month->Add(static_cast<IGQZR_MXItem*>(row.get()));
    }
    q->Close();

    const std::string headerSQL = FormatSQL("SELECT %s FROM %s WHERE KJYWRID = %d AND SDYF = %q ORDER BY ROWID",
                                            {kHeaderColumns, FKind.HeaderTable, FAgent, FSDYF});
    if (!Open(*q, headerSQL, "LoadExistData")) return false;
    std::unordered_map<std::string, int> sourceAt;
    for (size_t i = 0; i < FSource.size(); ++i) sourceAt.emplace(FSource[i].WYID, int(i));
    for (IPtr<IDBFields> f = q->GetFields(); !q->Eof(); q->Next()) {
        IPtr<IGQZR_ItemData> header = FKind.NewItem();
        ReadColumns(*f, *header);
        const auto at = sourceAt.find(header->GetGQZRWYID());
        header->SetTag(at == sourceAt.end() ? -1 : at->second);
        if (header->GetTag() < 0) {
            FNoNeedItems->Add(header.get());
            continue;
        }
        header->SetMXItems(month->SelectByGQZRWYID(header->GetGQZRWYID()).get());
        FItems->Add(header.get());
    }
    q->Close();

    for (const TSource& source : FSource) {
        if (!source.NormalPerson || FItems->IndexOfGQZRWYID(source.WYID) >= 0) continue;
        IPtr<IGQZR_ItemData> header = FKind.NewItem();
        header->SetKJYWRID(FAgent);
        header->SetSDYF(FSDYF);
        header->SetGQZRWYID(source.WYID);
        header->SetNSRID(source.NSRID);
        FItems->Add(header.get());
    }
    return true;
}

std::string TGQZRFBScheduleCore::SaveScript(IGQZR_ItemData& h, bool isDelete) const {
    const std::string keys = FormatSQL("WHERE KJYWRID = %d AND SDYF = %q AND GQZRWYID = %q;",
                                       {h.GetKJYWRID(), h.GetSDYF(), h.GetGQZRWYID()});
    std::string script;
    if (isDelete) {
        script = FormatSQL("DELETE FROM %s ", {FKind.HeaderTable}) + keys;
    } else {
        script = FormatSQL(
            "INSERT OR REPLACE INTO %s(KJYWRID, SDYF, NSRID, GQZRWYID, BTZQYKJYWRBM, BTZQYMC, BTZQYDJXH, BTZQYZCZB, "
            "GQZRSJ, ZRSQYZMJZCJE, SSZB, ZBGJ, YYGJ, WFPLR, QTZCJE, YYGDZCDQYZRSJZCGYJZ, GQZRGRSDSSBLX) VALUES(%d, %q, "
            "%q, %q, %q, %q, %q, %s, %q, %s, %s, %s, %s, %s, %s, %s, %d);",
            {FKind.HeaderTable, h.GetKJYWRID(), h.GetSDYF(), h.GetNSRID(), h.GetGQZRWYID(), h.GetBTZQYKJYWRBM(),
             h.GetBTZQYMC(), h.GetBTZQYDJXH(), Money2(h.GetBTZQYZCZB()), IsoDate(h.GetGQZRSJ()),
             Money2(h.GetZRSQYZMJZCJE()), Money2(h.GetSSZB()), Money2(h.GetZBGJ()), Money2(h.GetYYGJ()),
             Money2(h.GetWFPLR()), Money2(h.GetQTZCJE()), Money2(h.GetYYGDZCDQYZRSJZCGYJZ()), h.GetGQZRGRSDSSBLX()});
    }
    script += FormatSQL("DELETE FROM %s ", {FKind.DetailTable}) + keys;
    IPtr<IGQZR_MXItems> rows = h.GetMXItems();
    for (int i = 0; !isDelete && rows && i < rows->GetCount(); ++i) {
        IPtr<IGQZR_MXItem> r = rows->GetMXItem(i);
        if (!r) continue;
        r->SetKJYWRID(h.GetKJYWRID());
        r->SetSDYF(h.GetSDYF());
        r->SetNSRID(h.GetNSRID());
        r->SetGQZRWYID(h.GetGQZRWYID());
        script += FormatSQL(
            "INSERT INTO %s(%s) VALUES (%d, %q, %q, %q, %q, %s, %s, %s, %s, %s, %d, %q, %q, %d, %q, %q, %q, %d, %q);",
            {FKind.DetailTable,
             kDetailColumns,
             r->GetKJYWRID(),
             r->GetSDYF(),
             r->GetNSRID(),
             r->GetGQZRWYID(),
             r->GetCRF_ZRHTBH(),
             Money2(r->GetCRF_GQZRFE()),
             r->GetCRF_ZRGQZQYZGFBZ().ToString(4),
             Money2(r->GetCRF_GQZRHTXYJG()),
             Money2(r->GetCRF_GQYZ()),
             Money2(r->GetCRF_XGHLSF()),
             r->GetCRF_SFFQDYNS() ? 1 : 0,
             r->GetCRF_BABH(),
             r->GetCRF_BZ(),
             r->GetSRF_SRFLX(),
             r->GetSRF_SZSF(),
             r->GetSRF_KJYWRBM(),
             r->GetSRF_KJYWRMC(),
             r->GetSRF_YGQCRFGX(),
             r->GetSRF_BZ()});
    }
    return script;
}

bool TGQZRFBScheduleCore::DoSave(IGQZR_ItemData& header, bool isDelete) {
    KV_TRACE(Tag("DoSave"));
    const std::string script = SaveScript(header, isDelete);
    IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
    if (command->ExecuteSQL(script)) return true;
    FError->SetError(1, kDBOperationFailed);
    LogErrorFmt("%s 执行SQL【%s】异常，原因：%s。", {Tag("DoSave"), script, command->GetLastError()});
    return false;
}

bool TGQZRFBScheduleCore::SaveAlone(IGQZR_ItemData& header, bool isDelete) {
    TDBTransaction level(GetGlobalDBMechanism().get());
    if (!level.Began()) {
        FError->SetError(1, kDBOperationFailed);
        return false;
    }
    if (!DoSave(header, isDelete)) return false;
    if (level.Commit()) return true;
    FError->SetError(1, kDBOperationFailed);
    return false;
}

int TGQZRFBScheduleCore::SaveObject(IGQZR_ItemData* header, bool isDelete) {
    KV_TRACE(Tag("SaveObject"));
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

int TGQZRFBScheduleCore::SaveObjects(IGQZR_ItemsData* headers, bool isDelete, IProgressView* progress) {
    KV_TRACE(Tag("SaveObjects"));
    IPtr<IProgressView> shown = ProgressViewOrDefault(progress);
    try {
        if (!headers || headers->GetCount() == 0) {
            FError->SetError(1, kNothingToSave);
            return -1;
        }
        const int count = headers->GetCount();
        int saved = 0;
        {
            TProgressScope scope(*shown, "正在保存数据，请稍候...", count, "进度");
            for (int i = 0; i < count; ++i) {
                shown->SetPosition(i + 1);
                IPtr<IGQZR_ItemData> h = headers->GetGQZRItem(i);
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

}  // namespace kv
