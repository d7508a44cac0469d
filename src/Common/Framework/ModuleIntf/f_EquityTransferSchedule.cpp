#include "f_EquityTransferSchedule.h"

#include <random>
#include <unordered_map>

#include "f_CodeDictIntf.h"
#include "f_DBIntf.h"
#include "f_EquityTransferRecords.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kDBFailure = "执行数据库操作失败，请联系主管税务机关。";
constexpr const char* kEquityTransferItem = "股权转让所得";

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
    FError->SetError(1, kDBFailure);
    LogErrorFmt(Tag(step) + " 执行SQL【%s】异常，原因：%s。", {sql, query.GetLastError()});
    return false;
}

bool TGQZRFBScheduleCore::GetCanDeclare() {
    KV_TRACE(Tag("GetCanDeclare"));
    try {
        if (FItems->GetCount() == 0) Init(0, nullptr);
        return true;
    } catch (const std::exception& e) {
        LogMethodError(Tag("GetCanDeclare").c_str(), e);
        FError->SetError(1000001, "[" + Tag("GetCanDeclare") + "]" + e.what());
        return false;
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
        LogMethodError(Tag("Init").c_str(), e);
        FError->SetError(1000001, "[" + Tag("Init") + "]" + e.what());
        return false;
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
        if (person && person->GetNSRZT() == 0) FSource.emplace_back(f->FieldByName("WYID")->GetAsString(), nsrid);
        progress.SetPosition(progress.GetPosition() + 1);
    }
    q->Close();
    return true;
}

bool TGQZRFBScheduleCore::LoadExistData() {
    KV_TRACE(Tag("LoadExistData"));
    const std::string detailSQL = FormatSQL(
        "SELECT KJYWRID, SDYF, NSRID, GQZRWYID, CRF_ZRHTBH, CRF_GQZRFE, CRF_ZRGQZQYZGFBZ, CRF_GQZRHTXYJG, CRF_GQYZ, "
        "CRF_XGHLSF, CRF_SFFQDYNS, CRF_BABH, CRF_BZ, SRF_SRFLX, SRF_SZSF, SRF_KJYWRBM, SRF_KJYWRMC, SRF_YGQCRFGX, "
        "SRF_BZ FROM %s WHERE KJYWRID = %d AND SDYF = %q ORDER BY ROWID",
        {FKind.DetailTable, FAgent, FSDYF});
    IPtr<IDBQuery> q = GetGlobalDBMechanism()->NewQuery();
    if (!Open(*q, detailSQL, "LoadExistData")) return false;
    IPtr<TGQZR_MXItems> month = New<TGQZR_MXItems>();
    for (IPtr<IDBFields> f = q->GetFields(); !q->Eof(); q->Next()) {
        IPtr<TGQZR_MXItem> row = New<TGQZR_MXItem>();
        ReadColumns(*f, *row);
        month->Add(static_cast<IGQZR_MXItem*>(row.get()));
    }
    q->Close();

    const std::string headerSQL = FormatSQL(
        "SELECT KJYWRID, SDYF, NSRID, GQZRWYID, GQZRGRSDSSBLX, BTZQYKJYWRBM, BTZQYMC, BTZQYDJXH, BTZQYZCZB, GQZRSJ, "
        "ZRSQYZMJZCJE, SSZB, ZBGJ, YYGJ, WFPLR, QTZCJE, YYGDZCDQYZRSJZCGYJZ FROM %s WHERE KJYWRID = %d AND SDYF = %q "
        "ORDER BY ROWID",
        {FKind.HeaderTable, FAgent, FSDYF});
    if (!Open(*q, headerSQL, "LoadExistData")) return false;
    std::unordered_map<std::string, int> sourceAt;
    for (size_t i = 0; i < FSource.size(); ++i) sourceAt.emplace(FSource[i].first, int(i));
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

    for (const auto& [wyid, nsrid] : FSource) {
        if (FItems->IndexOfGQZRWYID(wyid) >= 0) continue;
        IPtr<IGQZR_ItemData> header = FKind.NewItem();
        header->SetKJYWRID(FAgent);
        header->SetSDYF(FSDYF);
        header->SetGQZRWYID(wyid);
        header->SetNSRID(nsrid);
        FItems->Add(header.get());
    }
    return true;
}

}  // namespace kv
