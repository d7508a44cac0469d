// The FJM declaration sub-table: one row of totals per agent, income month
// and income item, read and written in ARU_FJM_SBCB.
#include "f_ARU_FJM_MgrIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_SubTableStore.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

class TARU_FJM_SBCBItem : public TBusinessObject, public virtual IARU_FJM_SBCBItem {
    KV_BUSINESS_CLASS(TARU_FJM_SBCBItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_FJM_SBCBItem)
    int32_t GetKJYWRID() override { return FKJYWRID; }
    std::string GetSDYF() override { return FSDYF; }
    std::string GetKJYF() override { return FKJYF; }
    std::string GetSDXM() override { return FSDXM; }
    int32_t GetSBRC() override { return FSBRC; }
    int32_t GetSBRS() override { return FSBRS; }
    Currency GetSRE() override { return FSRE; }
    Currency GetYINGKJSE() override { return FYINGKJSE; }
    Currency GetYKJSE() override { return FYKJSE; }
    Currency GetYBTSE() override { return FYBTSE; }
    Currency GetMSSD() override { return FMSSD; }
    IPtr<IErrorInfo> GetLastError() override { return FError; }
    Currency GetYNSE() override { return FYNSE; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetKJYF(const std::string& v) override { FKJYF = v; }
    void SetSDXM(const std::string& v) override { FSDXM = v; }
    void SetSBRC(int32_t v) override { FSBRC = v; }
    void SetSBRS(int32_t v) override { FSBRS = v; }
    void SetSRE(Currency v) override { FSRE = v; }
    void SetYINGKJSE(Currency v) override { FYINGKJSE = v; }
    void SetYKJSE(Currency v) override { FYKJSE = v; }
    void SetYBTSE(Currency v) override { FYBTSE = v; }
    void SetMSSD(Currency v) override { FMSSD = v; }
    void SetYNSE(Currency v) override { FYNSE = v; }
    void Assign(IARU_FJM_SBCBItem* source) override {
        if (!source) return;
        FKJYWRID = source->GetKJYWRID();
        FSDYF = source->GetSDYF();
        FKJYF = source->GetKJYF();
        FSDXM = source->GetSDXM();
        FSBRC = source->GetSBRC();
        FSBRS = source->GetSBRS();
        FSRE = source->GetSRE();
        FYNSE = source->GetYNSE();
        FYINGKJSE = source->GetYINGKJSE();
        FYKJSE = source->GetYKJSE();
        FYBTSE = source->GetYBTSE();
    }

private:
    int32_t FKJYWRID = 0;
    std::string FSDYF, FKJYF, FSDXM;
    int32_t FSBRC = 0, FSBRS = 0;
    Currency FSRE, FMSSD, FYNSE, FYINGKJSE, FYKJSE, FYBTSE;
    IPtr<IErrorInfo> FError = NewModuleErrorInfo();
};

KV_PUBLISH(TARU_FJM_SBCBItem) {
    using C = TARU_FJM_SBCBItem;
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("SDYF", &C::FSDYF);
    p.Prop("KJYF", &C::FKJYF);
    p.Prop("SDXM", &C::FSDXM);
    p.Prop("SBRC", &C::FSBRC);
    p.Prop("SBRS", &C::FSBRS);
    p.Prop("SRE", &C::FSRE);
    p.Prop("MSSD", &C::FMSSD);
    p.Prop("YNSE", &C::FYNSE);
    p.Prop("YINGKJSE", &C::FYINGKJSE);
    p.Prop("YKJSE", &C::FYKJSE);
    p.Prop("YBTSE", &C::FYBTSE);
}

using TARU_FJM_SBCBItems = TSubTableItems<IARU_FJM_SBCBItem, IARU_FJM_SBCBItems>;

// A row record from the current row of the query: the texts and counts as
// they are, the amounts as numbers made currency.
IPtr<IARU_FJM_SBCBItem> ReadRow(IDBFields& f) {
    IPtr<TARU_FJM_SBCBItem> row = New<TARU_FJM_SBCBItem>();
    for (const char* name : {"KJYWRID", "SDYF", "KJYF", "SDXM", "SBRC", "SBRS"})
        if (IPtr<IDBValue> v = f.FieldByName(name); v && !v->IsNull()) row->SetPropAsTextByName(name, v->GetAsString());
    for (const char* name : {"SRE", "MSSD", "YNSE", "YINGKJSE", "YKJSE", "YBTSE"})
        if (IPtr<IDBValue> v = f.FieldByName(name); v && !v->IsNull())
            row->SetPropAsTextByName(name, Currency::FromDouble(v->AsFloat()).ToString(4));
    return IPtr<IARU_FJM_SBCBItem>(row);
}

std::string Money(Currency c) { return c.ToString(2); }

std::string StatementOf(const std::string& type, IARU_FJM_SBCBItem& r) {
    if (type == "INSERT")
        return FormatSQL("INSERT INTO ARU_FJM_SBCB (KJYWRID,SDYF,SDXM,KJYF,SBRS,SBRC,SRE, YINGKJSE, YKJSE, MSSD, "
                         "YBTSE,YNSE) VALUES(%d, %q, %q, %q, %d, %d, %s, %s, %s, %s, %s, %s)",
                         {r.GetKJYWRID(), r.GetSDYF(), r.GetSDXM(), r.GetKJYF(), r.GetSBRS(), r.GetSBRC(),
                          Money(r.GetSRE()), Money(r.GetYINGKJSE()), Money(r.GetYKJSE()), Money(r.GetMSSD()),
                          Money(r.GetYBTSE()), Money(r.GetYNSE())});
    if (type == "UPDATE")
        return FormatSQL("UPDATE ARU_FJM_SBCB  SET KJYF=%q, SBRS=%d, SBRC=%d, SRE=%s, YINGKJSE=%s, YKJSE=%s, "
                         "MSSD=%s, YBTSE=%s, YNSE=%s WHERE KJYWRID=%d AND SDYF=%q AND SDXM=%q",
                         {r.GetKJYF(), r.GetSBRS(), r.GetSBRC(), Money(r.GetSRE()), Money(r.GetYINGKJSE()),
                          Money(r.GetYKJSE()), Money(r.GetMSSD()), Money(r.GetYBTSE()), Money(r.GetYNSE()),
                          r.GetKJYWRID(), r.GetSDYF(), r.GetSDXM()});
    if (type == "DELETE")
        return FormatSQL("DELETE FROM ARU_FJM_SBCB WHERE KJYWRID=%d AND SDYF=%q AND SDXM=%q",
                         {r.GetKJYWRID(), r.GetSDYF(), r.GetSDXM()});
    return {};
}

class TARU_FJM_SBCBManager : public TBusinessObject, public virtual IARU_FJM_SBCBManager {
    KV_BUSINESS_CLASS(TARU_FJM_SBCBManager, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_FJM_SBCBManager)
    KV_SERVICE_CLASS(TARU_FJM_SBCBManager)

    IPtr<IErrorInfo> GetLastError() override { return FError; }
    void NewSBCBItem(IPtr<IARU_FJM_SBCBItem>& row) override { row = IPtr<IARU_FJM_SBCBItem>(New<TARU_FJM_SBCBItem>()); }
    void NewSBCBItems(IPtr<IARU_FJM_SBCBItems>& list) override {
        list = IPtr<IARU_FJM_SBCBItems>(New<TARU_FJM_SBCBItems>());
    }

    int GetSBCBItem(IPtr<IARU_FJM_SBCBItem>& row, const std::string& sdyf, const std::string& sdxm) override {
        KV_TRACE("ARU_FJM_SBCBManager.GetSBCBItem");
        try {
            IPtr<IDBQuery> query;
            if (!FStore.Open(FormatSQL("Select * from ARU_FJM_SBCB where KJYWRID = %d and SDYF = %q and SDXM = %q",
                                       {GetGlobalAgentID(), sdyf, sdxm}),
                             "GetSBCBItems", query))
                return -1;
            if (!query->Eof()) {
                row = ReadRow(*query->GetFields());
                return 0;
            }
            NewSBCBItem(row);
            row->SetKJYWRID(GetGlobalAgentID());
            row->SetSDYF(sdyf);
            row->SetKJYF(sdyf);
            row->SetSDXM(sdxm);
            return 0;
        } catch (const std::exception& e) {
            return FStore.Failed("GetSBCBItem", e);
        }
    }

    int GetSBCBItems(IPtr<IARU_FJM_SBCBItems>& list, const std::string& sdyf) override {
        KV_TRACE("ARU_FJM_SBCBManager.GetSBCBItems");
        try {
            IPtr<IDBQuery> query;
            if (!FStore.Open(FormatSQL("Select * from ARU_FJM_SBCB where KJYWRID = %d and SDYF = %q", {GetGlobalAgentID(), sdyf}),
                             "GetSBCBItems", query))
                return -1;
            if (query->Eof()) return 0;
            NewSBCBItems(list);
            for (IPtr<IDBFields> f = query->GetFields(); !query->Eof(); query->Next()) list->Add(ReadRow(*f).get());
            return 0;
        } catch (const std::exception& e) {
            return FStore.Failed("GetSBCBItems", e);
        }
    }

    int SaveObject(IARU_FJM_SBCBItem* row, const std::string& params, IDBCommand* command) override {
        KV_TRACE("ARU_FJM_SBCBManager.SaveObject");
        try {
            if (!row) throw Exception("申报从表记录为空。");
            std::string type = GetBaseFuncs()->GetParamValue(params, "SAVETYPE");
            if (type == "INSERT") {
                // A row already stored is brought up to date instead.
                IPtr<IDBQuery> query;
                if (!FStore.Open(FormatSQL("SELECT * FROM ARU_FJM_SBCB WHERE KJYWRID = %d AND SDXM = %q AND SDYF = %q",
                                           {row->GetKJYWRID(), row->GetSDXM(), row->GetSDYF()}),
                                 "SaveObject", query))
                    return -1;
                if (!query->Eof()) type = "UPDATE";
            }
            return FStore.Execute(StatementOf(type, *row), command) ? 0 : -1;
        } catch (const std::exception& e) {
            return FStore.Failed("SaveObject", e);
        }
    }

    int SaveObjects(IARU_FJM_SBCBItems* list, const std::string& params) override {
        KV_TRACE("ARU_FJM_SBCBManager.SaveObjects");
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
    TSubTableStore FStore{"ARU_FJM_SBCBManager", *FError};
};

KV_PUBLISH(TARU_FJM_SBCBManager) {}

void RegisterSBCB() { RegisterServiceClass(IARU_FJM_SBCBManager::IID, TARU_FJM_SBCBManager::ClassRef()); }
void UnregisterSBCB() { UnregisterServiceClass(IARU_FJM_SBCBManager::IID); }
const TServiceUnit g_sbcbUnit(&RegisterSBCB, &UnregisterSBCB);

}  // namespace
}  // namespace kv
