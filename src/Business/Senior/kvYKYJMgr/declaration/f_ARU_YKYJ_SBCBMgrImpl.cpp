// The declaration sub-table: one summary row per agent, income month and
// income item, read and written in ARU_YKYJ_SBCB.
#include "f_ARU_YKYJ_DeclareIntf.h"
#include "f_BusinessIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

class TARU_YKYJ_SBCBItem : public TBusinessObject, public virtual IARU_YKYJ_SBCBItem {
    KV_BUSINESS_CLASS(TARU_YKYJ_SBCBItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_SBCBItem)
    int32_t GetKJYWRID() override { return FKJYWRID; }
    std::string GetSDYF() override { return FSDYF; }
    std::string GetKJYF() override { return FKJYF; }
    std::string GetSDXM() override { return FSDXM; }
    int32_t GetSBRC() override { return FSBRC; }
    int32_t GetSBRS() override { return FSBRS; }
    Currency GetSRE() override { return FSRE; }
    Currency GetMSSD() override { return FMSSD; }
    Currency GetKCJJCHJ() override { return FKCJJCHJ; }
    Currency GetYBTSE() override { return FYBTSE; }
    int32_t GetGXBZ() override { return FGXBZ; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetKJYF(const std::string& v) override { FKJYF = v; }
    void SetSDXM(const std::string& v) override { FSDXM = v; }
    void SetSBRC(int32_t v) override { FSBRC = v; }
    void SetSBRS(int32_t v) override { FSBRS = v; }
    void SetSRE(Currency v) override { FSRE = v; }
    void SetMSSD(Currency v) override { FMSSD = v; }
    void SetKCJJCHJ(Currency v) override { FKCJJCHJ = v; }
    void SetYBTSE(Currency v) override { FYBTSE = v; }
    void SetGXBZ(int32_t v) override { FGXBZ = v; }

private:
    int32_t FKJYWRID = 0;
    std::string FSDYF, FKJYF, FSDXM;
    int32_t FSBRC = 0, FSBRS = 0;
    Currency FSRE, FMSSD, FKCJJCHJ, FYBTSE;
    int32_t FGXBZ = 0;
};

KV_PUBLISH(TARU_YKYJ_SBCBItem) {
    using C = TARU_YKYJ_SBCBItem;
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("SDYF", &C::FSDYF);
    p.Prop("KJYF", &C::FKJYF);
    p.Prop("SDXM", &C::FSDXM);
    p.Prop("SBRC", &C::FSBRC);
    p.Prop("SBRS", &C::FSBRS);
    p.Prop("SRE", &C::FSRE);
    p.Prop("MSSD", &C::FMSSD);
    p.Prop("KCJJCHJ", &C::FKCJJCHJ);
    p.Prop("YBTSE", &C::FYBTSE);
    p.Prop("GXBZ", &C::FGXBZ);
}

int32_t AgentID() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    return agent ? agent->GetKJYWRID() : 0;
}

class TARU_YKYJ_SBCBManager : public TBusinessObject, public virtual IARU_YKYJ_SBCBManager {
    KV_BUSINESS_CLASS(TARU_YKYJ_SBCBManager, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_SBCBManager)
    KV_SERVICE_CLASS(TARU_YKYJ_SBCBManager)

    IPtr<IErrorInfo> GetLastError() override { return FError; }

    int GetSBCBItem(IPtr<IARU_YKYJ_SBCBItem>& row, const std::string& sdyf, const std::string& sdxm) override {
        KV_TRACE("TARU_YKYJ_SBCBManager.GetSBCBItem");
        try {
            FError->Clear();
            const std::string sql = FormatSQL("Select * from ARU_YKYJ_SBCB where KJYWRID = %d and SDYF = %q and SDXM = %q",
                                              {AgentID(), sdyf, sdxm});
            IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
            if (!query->OpenSQL(sql)) {
                LogSQLError(sql, query->GetLastError(), "TARU_YKYJ_SBCBManager.GetSBCBItem");
                FError->SetError(1, "数据查询出错。");
                return -1;
            }
            IPtr<TARU_YKYJ_SBCBItem> item = New<TARU_YKYJ_SBCBItem>();
            if (query->Eof()) {
                item->SetKJYWRID(AgentID());
                item->SetSDYF(sdyf);
                item->SetKJYF(sdyf);
                item->SetSDXM(sdxm);
            } else {
                IPtr<IDBFields> f = query->GetFields();
                for (int i = 0; i < f->Count(); ++i) {
                    IPtr<IDBValue> v = f->GetField(i);
                    if (!v->IsNull()) item->SetPropAsTextByName(f->FieldName(i), v->GetAsString());
                }
            }
            row = item;
            return 0;
        } catch (const std::exception& e) {
            LogMethodError("TARU_YKYJ_SBCBManager.GetSBCBItem", e);
            FError->SetError(1000001, std::string("[TARU_YKYJ_SBCBManager.GetSBCBItem]") + e.what());
            return -1;
        }
    }

    int SaveObject(IARU_YKYJ_SBCBItem* row, const std::string& params, IProgressView*) override {
        KV_TRACE("TARU_YKYJ_SBCBManager.SaveObject");
        try {
            FError->Clear();
            if (!row) return -1;
            std::string type = GetBaseFuncs()->GetParamValue(params, "SAVETYPE");
            IPtr<IDBMechanism> db = GetGlobalDBMechanism();
            const std::string key = FormatSQL(" WHERE KJYWRID=%d AND SDYF=%q AND SDXM=%q",
                                              {row->GetKJYWRID(), row->GetSDYF(), row->GetSDXM()});
            if (type == "INSERT") {
                IPtr<IDBQuery> query = db->NewQuery();
                if (query->OpenSQL("SELECT 1 FROM ARU_YKYJ_SBCB" + key) && !query->Eof()) type = "UPDATE";
            }
            std::string sql;
            if (type == "INSERT")
                sql = FormatSQL("INSERT INTO ARU_YKYJ_SBCB (KJYWRID, SDYF, SDXM, KJYF, SBRS, SBRC, SRE, KCJJCHJ, MSSD, "
                                "YBTSE, GXBZ) VALUES (%d, %q, %q, %q, %d, %d, %s, %s, %s, %s, %d)",
                                {row->GetKJYWRID(), row->GetSDYF(), row->GetSDXM(), row->GetKJYF(), row->GetSBRS(),
                                 row->GetSBRC(), row->GetSRE().ToString(2), row->GetKCJJCHJ().ToString(2),
                                 row->GetMSSD().ToString(2), row->GetYBTSE().ToString(2), row->GetGXBZ()});
            else if (type == "UPDATE")
                sql = FormatSQL("UPDATE ARU_YKYJ_SBCB SET KJYF=%q, SBRS=%d, SBRC=%d, SRE=%s, KCJJCHJ=%s, MSSD=%s, "
                                "YBTSE=%s, GXBZ=%d",
                                {row->GetKJYF(), row->GetSBRS(), row->GetSBRC(), row->GetSRE().ToString(2),
                                 row->GetKCJJCHJ().ToString(2), row->GetMSSD().ToString(2), row->GetYBTSE().ToString(2),
                                 row->GetGXBZ()}) +
                      key;
            else if (type == "DELETE")
                sql = "DELETE FROM ARU_YKYJ_SBCB" + key;
            IPtr<IDBCommand> command = db->NewCommand();
            if (sql.empty() || !command->ExecuteSQL(sql)) {
                LogSQLError(sql, command->GetLastError(), "TARU_YKYJ_SBCBManager.SaveObject");
                FError->SetError(1, "数据保存出错。");
                return -1;
            }
            return 0;
        } catch (const std::exception& e) {
            LogMethodError("TARU_YKYJ_SBCBManager.SaveObject", e);
            FError->SetError(1000001, std::string("[TARU_YKYJ_SBCBManager.SaveObject]") + e.what());
            return -1;
        }
    }

private:
    IPtr<IErrorInfo> FError = NewModuleErrorInfo();
};

KV_PUBLISH(TARU_YKYJ_SBCBManager) {}

void RegisterSBCB() { RegisterServiceClass(IARU_YKYJ_SBCBManager::IID, TARU_YKYJ_SBCBManager::ClassRef()); }
void UnregisterSBCB() { UnregisterServiceClass(IARU_YKYJ_SBCBManager::IID); }
const TServiceUnit g_sbcbUnit(&RegisterSBCB, &UnregisterSBCB);

}  // namespace
}  // namespace kv
