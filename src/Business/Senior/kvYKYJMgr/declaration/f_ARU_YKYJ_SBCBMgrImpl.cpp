// The declaration sub-table: one summary row per agent, income month and
// income item, read and written in ARU_YKYJ_SBCB.
#include "f_ARU_YKYJ_DeclareIntf.h"
#include "f_BusinessIntf.h"
#include "f_SubTableStore.h"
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
    Currency GetKCJJCHJ() override { return FKCJJCHJ; }
    Currency GetYBTSE() override { return FYBTSE; }
    Currency GetMSSD() override { return FMSSD; }
    IPtr<IErrorInfo> GetLastError() override { return FError; }
    int32_t GetGXBZ() override { return FGXBZ; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetKJYF(const std::string& v) override { FKJYF = v; }
    void SetSDXM(const std::string& v) override { FSDXM = v; }
    void SetSBRC(int32_t v) override { FSBRC = v; }
    void SetSBRS(int32_t v) override { FSBRS = v; }
    void SetSRE(Currency v) override { FSRE = v; }
    void SetKCJJCHJ(Currency v) override { FKCJJCHJ = v; }
    void SetYBTSE(Currency v) override { FYBTSE = v; }
    void SetMSSD(Currency v) override { FMSSD = v; }
    void SetGXBZ(int32_t v) override { FGXBZ = v; }
    void Assign(IARU_YKYJ_SBCBItem* source) override {
        if (!source) return;
        FKJYWRID = source->GetKJYWRID();
        FSDYF = source->GetSDYF();
        FSDXM = source->GetSDXM();
        FGXBZ = source->GetGXBZ();
        FSRE = source->GetSRE();
        FYBTSE = source->GetYBTSE();
        FSBRS = source->GetSBRS();
        FSBRC = source->GetSBRC();
        FKJYF = source->GetKJYF();
    }

private:
    int32_t FKJYWRID = 0;
    std::string FSDYF, FKJYF, FSDXM;
    int32_t FSBRC = 0, FSBRS = 0;
    Currency FSRE, FMSSD, FKCJJCHJ, FYBTSE;
    int32_t FGXBZ = 0;
    IPtr<IErrorInfo> FError = NewModuleErrorInfo();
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

using TARU_YKYJ_SBCBItems = TSubTableItems<IARU_YKYJ_SBCBItem, IARU_YKYJ_SBCBItems>;

// A row record from the current row of the query, by column name.
IPtr<IARU_YKYJ_SBCBItem> ReadRow(IDBFields& f) {
    IPtr<TARU_YKYJ_SBCBItem> row = New<TARU_YKYJ_SBCBItem>();
    const auto text = [&](const char* name) {
        IPtr<IDBValue> v = f.FieldByName(name);
        return v && !v->IsNull() ? v->GetAsString() : std::string();
    };
    const auto integer = [&](const char* name) {
        IPtr<IDBValue> v = f.FieldByName(name);
        return v && !v->IsNull() ? v->AsInteger() : 0;
    };
    const auto money = [&](const char* name) {
        IPtr<IDBValue> v = f.FieldByName(name);
        return v && !v->IsNull() ? Currency::FromDouble(v->AsFloat()) : Currency();
    };
    row->SetKJYWRID(integer("KJYWRID"));
    row->SetSDYF(text("SDYF"));
    row->SetKJYF(text("KJYF"));
    row->SetSDXM(text("SDXM"));
    row->SetSBRC(integer("SBRC"));
    row->SetSBRS(integer("SBRS"));
    row->SetSRE(money("SRE"));
    row->SetYBTSE(money("YBTSE"));
    row->SetMSSD(money("MSSD"));
    row->SetKCJJCHJ(money("KCJJCHJ"));
    row->SetGXBZ(integer("GXBZ"));
    return IPtr<IARU_YKYJ_SBCBItem>(row);
}

std::string Money(Currency c) { return c.ToString(2); }

std::string StatementOf(const std::string& type, IARU_YKYJ_SBCBItem& r) {
    if (type == "INSERT")
        return FormatSQL("INSERT INTO ARU_YKYJ_SBCB (KJYWRID,SDYF,SDXM,KJYF,SBRS,SBRC,SRE, KCJJCHJ, MSSD, YBTSE,GXBZ) "
                         "VALUES(%d, %q, %q, %q, %d, %d, %s, %s, %s, %s, %d)",
                         {r.GetKJYWRID(), r.GetSDYF(), r.GetSDXM(), r.GetKJYF(), r.GetSBRS(), r.GetSBRC(),
                          Money(r.GetSRE()), Money(r.GetKCJJCHJ()), Money(r.GetMSSD()), Money(r.GetYBTSE()),
                          r.GetGXBZ()});
    if (type == "DELETE")
        return FormatSQL("DELETE FROM ARU_YKYJ_SBCB WHERE KJYWRID=%d AND SDYF=%q AND SDXM=%q",
                         {r.GetKJYWRID(), r.GetSDYF(), r.GetSDXM()});
    if (type == "UPDATE")
        return FormatSQL("UPDATE ARU_YKYJ_SBCB  SET KJYF=%q, SBRS=%d, SBRC=%d, SRE=%s, KCJJCHJ=%s, MSSD=%s, "
                         "YBTSE=%s, GXBZ=%d WHERE KJYWRID=%d AND SDYF=%q AND SDXM=%q",
                         {r.GetKJYF(), r.GetSBRS(), r.GetSBRC(), Money(r.GetSRE()), Money(r.GetKCJJCHJ()),
                          Money(r.GetMSSD()), Money(r.GetYBTSE()), r.GetGXBZ(), r.GetKJYWRID(), r.GetSDYF(),
                          r.GetSDXM()});
    return {};
}

class TARU_YKYJ_SBCBManager : public TBusinessObject, public virtual IARU_YKYJ_SBCBManager {
    KV_BUSINESS_CLASS(TARU_YKYJ_SBCBManager, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_SBCBManager)
    KV_SERVICE_CLASS(TARU_YKYJ_SBCBManager)

    IPtr<IErrorInfo> GetLastError() override { return FError; }
    void NewSBCBItem(IPtr<IARU_YKYJ_SBCBItem>& row) override {
        row = IPtr<IARU_YKYJ_SBCBItem>(New<TARU_YKYJ_SBCBItem>());
    }
    void NewSBCBItems(IPtr<IARU_YKYJ_SBCBItems>& list) override {
        list = IPtr<IARU_YKYJ_SBCBItems>(New<TARU_YKYJ_SBCBItems>());
    }

    int GetSBCBItem(IPtr<IARU_YKYJ_SBCBItem>& row, const std::string& sdyf, const std::string& sdxm) override {
        KV_TRACE("ARU_YKYJ_SBCBManager.GetSBCBItem");
        try {
            const std::string sql = FormatSQL(
                "Select * from ARU_YKYJ_SBCB where KJYWRID = %d and SDYF = %q and SDXM = %q", {GetGlobalAgentID(), sdyf, sdxm});
            IPtr<IDBQuery> query;
            if (!FStore.Open(sql, "GetSBCBItems", query)) return -1;
            if (!query->Eof()) {
                row = ReadRow(*query->GetFields());
                return 0;
            }
            NewSBCBItem(row);
            row->SetKJYWRID(GetGlobalAgentID());
            row->SetSDYF(sdyf);
            row->SetKJYF(sdyf);
            row->SetSDXM(sdxm);
            row->SetGXBZ(1);
            return 0;
        } catch (const std::exception& e) {
            return FStore.Failed("GetSBCBItem", e);
        }
    }

    int GetSBCBItems(IPtr<IARU_YKYJ_SBCBItems>& list, const std::string& sdyf) override {
        KV_TRACE("ARU_YKYJ_SBCBManager.GetSBCBItems");
        try {
            list = nullptr;
            const std::string sql =
                FormatSQL("Select * from ARU_YKYJ_SBCB where KJYWRID = %d and SDYF = %q", {GetGlobalAgentID(), sdyf});
            IPtr<IDBQuery> query;
            if (!FStore.Open(sql, "GetSBCBItems", query)) return -1;
            if (query->Eof()) return 0;
            NewSBCBItems(list);
            for (IPtr<IDBFields> f = query->GetFields(); !query->Eof(); query->Next()) list->Add(ReadRow(*f).get());
            return 0;
        } catch (const std::exception& e) {
            list = nullptr;
            return FStore.Failed("GetSBCBItems", e);
        }
    }

    int SaveObject(IARU_YKYJ_SBCBItem* row, const std::string& params, IDBCommand* command) override {
        KV_TRACE("ARU_YKYJ_SBCBManager.SaveObject");
        try {
            if (!row) throw Exception("申报从表记录为空。");
            std::string type = GetBaseFuncs()->GetParamValue(params, "SAVETYPE");
            if (type == "INSERT") {
                // A row already stored is brought up to date instead.
                IPtr<IDBQuery> query;
                if (!FStore.Open(FormatSQL("SELECT * FROM ARU_YKYJ_SBCB WHERE KJYWRID = %d AND SDXM = %q AND SDYF = %q",
                                          {row->GetKJYWRID(), row->GetSDXM(), row->GetSDYF()}),
                                "SaveObject", query))
                    return -1;
                if (!query->Eof()) type = "UPDATE";
            }
            if (!FStore.Execute(StatementOf(type, *row), command)) return -1;
            return 0;
        } catch (const std::exception& e) {
            return FStore.Failed("SaveObject", e);
        }
    }

    int SaveObjects(IARU_YKYJ_SBCBItems* list, const std::string& params) override {
        KV_TRACE("ARU_YKYJ_SBCBManager.SaveObjects");
        try {
            if (!list) return -1;
            return FStore.SaveAll(list->GetCount(), [&](int i, IDBCommand* command) {
                return SaveObject(list->GetSBCBItem(i).get(), params, command);
            });
        } catch (const std::exception& e) {
            return FStore.Failed("SaveObjects", e);
        }
    }

private:
    IPtr<IErrorInfo> FError = NewModuleErrorInfo();
    TSubTableStore FStore{"ARU_YKYJ_SBCBManager", *FError};
};

KV_PUBLISH(TARU_YKYJ_SBCBManager) {}

void RegisterSBCB() { RegisterServiceClass(IARU_YKYJ_SBCBManager::IID, TARU_YKYJ_SBCBManager::ClassRef()); }
void UnregisterSBCB() { UnregisterServiceClass(IARU_YKYJ_SBCBManager::IID); }
const TServiceUnit g_sbcbUnit(&RegisterSBCB, &UnregisterSBCB);

}  // namespace
}  // namespace kv
