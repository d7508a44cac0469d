// The report categories of a return module's category facade and their
// loading from the module's sealed category configuration, written once for
// every module that has such a facade. The module type M gives:
//   using Names = <the IIDs of f_ARU_CategoryIntf.h>;
//   static constexpr const char* FacadeName;   // trace and log names
//   static constexpr const char* ConfigFile;   // in the Configs folder
//   static IPtr<IBusinessObject> TaxItemManager(const TGUID&);  // nil: none
//   static IPtr<IBusinessObject> ScheduleManager(const TGUID&);
//   // The captions of the kind managers a tax-item report may not carry
//   // while the setting of the classified-income kinds (ASDXM) is off.
//   static std::vector<std::string> HiddenKindCaptions();
// and, for the facade TARU_CategoryManagerT:
//   using Facade = <the facade's service interface>;
//   static IPtr<IARU_DeclareManager> NewDeclareManager();
//   static IPtr<IARU_ExportMgr> NewExportMgr();
//   // What the switch of the income month drops before the declaration
//   // manager's record, and after it.
//   static void ResetKinds(IARU_CategoryItemsT<Names>& taxItems);
//   static void ResetSchedules();
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "f_ARU_CategoryConfig.h"
#include "f_ARU_CategoryIntf.h"
#include "f_ARU_DeclareManagerIntf.h"
#include "f_ARU_YKYJ_ScheduleIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_SysConfigIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

// The function code of the donation schedule, a host function without a
// manager of the module.
inline constexpr const char* kDonationFuncCode = "300-19-01-00-00";

// The entries of a category list; Item is the entries' interface, Impl
// their class.
template <class ListIntf, class Item, class Impl>
class TARU_CategoryListT : public TItems, public virtual ListIntf {
public:
    KV_INTERFACES(TItems, ListIntf)
    IPtr<Item> At(int index) { return Supports<Item>(GetItem(index)); }
    int IndexOf(Item* item) override {
        if (!item) return -1;
        for (int i = 0; i < GetCount(); ++i)
            if (IPtr<Item> e = At(i); e && e->GetObject() == item->GetObject()) return i;
        return -1;
    }
    int AddNew(IPtr<Item>& item) override {
        item = IPtr<Item>(New<Impl>());
        return TItems::Add(item.get());
    }
    int AddItem(Item* item) override { return TItems::Add(item); }
    void Insert(int index, Item* item) override {
        for (int i = TItems::Add(item); i > index && i > 0; --i) Exchange(i, i - 1);
    }
    int Remove(Item* item) override {
        const int index = IndexOf(item);
        if (index >= 0) Delete(index);
        return index;
    }
    void Assign(ListIntf* source, bool clearFirst) override {
        if (clearFirst) Clear();
        if (!source) return;
        try {
            for (int i = 0; i < source->GetCount(); ++i) {
                IPtr<Item> copy;
                AddNew(copy);
                copy->AssignFrom(Supports<Item>(source->GetItem(i)).get());
            }
        } catch (const std::exception& e) {
            LogError(std::string("[Assign]") + e.what());
        }
    }

protected:
    int FirstWhere(const std::string& (*field)(Item&, std::string&), const std::string& text, bool ignoreCase) {
        std::string buffer;
        for (int i = 0; i < GetCount(); ++i) {
            IPtr<Item> e = At(i);
            if (!e) continue;
            const std::string& v = field(*e, buffer);
            if (ignoreCase ? SameText(v, text) : v == text) return i;
        }
        return -1;
    }
    static const std::string& NameOf(Item& e, std::string& buffer) { return buffer = e.GetName(); }
    static const std::string& CodeOf(Item& e, std::string& buffer) { return buffer = e.GetCode(); }
};

template <class M>
class TARU_ReportItemT : public TBusinessObject, public virtual IARU_ReportItemT<typename M::Names> {
    using Intf = IARU_ReportItemT<typename M::Names>;
    KV_BUSINESS_CLASS(TARU_ReportItemT, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, Intf)
    std::string GetName() override { return FName; }
    std::string GetCode() override { return FCode; }
    bool GetEnable() override { return FEnable; }
    std::string GetNbFuncCode() override { return FNbFuncCode; }
    void SetName(const std::string& v) override { FName = v; }
    void SetCode(const std::string& v) override { FCode = v; }
    void SetEnable(bool v) override { FEnable = v; }
    void SetNbFuncCode(const std::string& v) override { FNbFuncCode = v; }
    void SetManager(IBusinessObject* v) override { FManager = IPtr<IBusinessObject>(v); }
    void BeginUpdate() override { FUpdating = true; }
    void EndUpdate() override { FUpdating = false; }
    IPtr<IBusinessObject> GetManager() override {
        if (FManager) return FManager;
        const TGUID guid = ParseCode(FCode);
        FManager = M::TaxItemManager(guid);
        if (!FManager) FManager = M::ScheduleManager(guid);
        if (!FManager) throw Exception(Format("未找到[%s]相关的税项管理对象！", {FName}));
        return FManager;
    }
    // The published properties, then the source's manager.
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override {
        if (!TBusinessObject::TryAssignFrom(source, error)) return false;
        if (IPtr<Intf> report = Supports<Intf>(source)) FManager = report->GetManager();
        return true;
    }
    // A CLASS in registry form; raises for another text.
    static TGUID ParseCode(const std::string& code) {
        TGUID guid;
        if (!TGUID::TryParse(code, guid)) throw Exception("'" + code + "'不是有效的GUID。");
        return guid;
    }

private:
    std::string FName, FCode, FNbFuncCode;
    bool FEnable = false, FUpdating = false;
    IPtr<IBusinessObject> FManager;
};

template <class M>
const TPropTable& TARU_ReportItemT<M>::ClassProps() {
    static const TPropTable table = TPropBuilder<TARU_ReportItemT>::Build("TARU_ReportItem", TBusinessObject::ClassProps());
    return table;
}
template <class M>
void TARU_ReportItemT<M>::PublishProps(TPropBuilder<TARU_ReportItemT>& p) {
    p.Prop("Name", &TARU_ReportItemT::FName);
    p.Prop("Code", &TARU_ReportItemT::FCode);
    p.Prop("Enable", &TARU_ReportItemT::FEnable);
    p.Prop("NbFuncCode", &TARU_ReportItemT::FNbFuncCode);
}

template <class M>
class TARU_ReportItemsT
    : public TARU_CategoryListT<IARU_ReportItemsT<typename M::Names>, IARU_ReportItemT<typename M::Names>,
                                TARU_ReportItemT<M>> {
    using Item = IARU_ReportItemT<typename M::Names>;

public:
    IPtr<Item> GetReportItem(int index) override { return this->At(index); }
    int IndexOfCode(const std::string& code) override { return this->FirstWhere(&this->CodeOf, code, false); }
    int IndexOfName(const std::string& name) override { return this->FirstWhere(&this->NameOf, name, false); }
};

template <class M>
class TARU_CategoryItemT : public TBusinessObject, public virtual IARU_CategoryItemT<typename M::Names> {
    using Intf = IARU_CategoryItemT<typename M::Names>;
    using Reports = IARU_ReportItemsT<typename M::Names>;
    KV_BUSINESS_CLASS(TARU_CategoryItemT, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, Intf)
    ~TARU_CategoryItemT() override { FReports->Clear(); }
    std::string GetName() override { return FName; }
    std::string GetCode() override { return FCode; }
    bool GetEnable() override {
        for (int i = 0; i < FReports->GetCount(); ++i)
            if (FReports->GetReportItem(i)->GetEnable()) return true;
        return false;
    }
    IPtr<Reports> GetReportItems() override { return FReports; }
    IPtr<Reports> NewReportItems() override { return IPtr<Reports>(New<TARU_ReportItemsT<M>>()); }
    void SetName(const std::string& v) override { FName = v; }
    void SetCode(const std::string& v) override { FCode = v; }
    // Name and Code, then a copy of each of the source's reports appended.
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override {
        IPtr<Intf> category = Supports<Intf>(source);
        if (!category) return TBusinessObject::TryAssignFrom(source, error);
        FName = category->GetName();
        FCode = category->GetCode();
        FReports->Assign(category->GetReportItems().get(), false);
        return true;
    }

private:
    bool GetEnableProp() const { return const_cast<TARU_CategoryItemT*>(this)->GetEnable(); }
    std::string FName, FCode;
    IPtr<Reports> FReports = IPtr<Reports>(New<TARU_ReportItemsT<M>>());
};

template <class M>
const TPropTable& TARU_CategoryItemT<M>::ClassProps() {
    static const TPropTable table =
        TPropBuilder<TARU_CategoryItemT>::Build("TARU_CategoryItem", TBusinessObject::ClassProps());
    return table;
}
template <class M>
void TARU_CategoryItemT<M>::PublishProps(TPropBuilder<TARU_CategoryItemT>& p) {
    p.Prop("Name", &TARU_CategoryItemT::FName);
    p.Prop("Code", &TARU_CategoryItemT::FCode);
    p.Prop("Enable", &TARU_CategoryItemT::GetEnableProp);
}

template <class M>
class TARU_CategoryItemsT
    : public TARU_CategoryListT<IARU_CategoryItemsT<typename M::Names>, IARU_CategoryItemT<typename M::Names>,
                                TARU_CategoryItemT<M>> {
    using Item = IARU_CategoryItemT<typename M::Names>;

public:
    IPtr<Item> GetCategoryItem(int index) override { return this->At(index); }
    int IndexOfName(const std::string& name) override { return this->FirstWhere(&this->NameOf, name, false); }
    int IndexOfCode(const std::string& code) override { return this->FirstWhere(&this->CodeOf, code, true); }
};

// Reads the module's category configuration into the two lists: true, or
// false with the reason logged; what was read before a failure stays.
template <class M>
bool LoadCategoryConfig(IARU_CategoryItemsT<typename M::Names>& taxItems,
                        IARU_CategoryItemsT<typename M::Names>& schedules) {
    using Category = IARU_CategoryItemT<typename M::Names>;
    using Report = IARU_ReportItemT<typename M::Names>;
    const std::string traceName = std::string(M::FacadeName) + ".LoadItemFromXML";
    TLogScope trace(traceName.c_str());
    std::string plain;
    try {
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        const std::string source =
            (std::filesystem::path(GetGlobalSubAppInfo()->GetConfigsPath()) / M::ConfigFile).string();
        plain = funcs->NewTempFileName(".~tmp");
        if (plain.empty() || !funcs->CommonDecryptFile(source, plain, GetGlobalVars()->GetDataFileKey(), 0)) {
            LogError("系统异常，解密失败！");
            throw Exception("系统异常，解密失败！");
        }
        const TXMLRootType root = LoadRoot(plain);
        const bool kindsShown = GetGlobalSysConfig()->SDXMEnable();
        const std::vector<std::string> hidden = kindsShown ? std::vector<std::string>() : M::HiddenKindCaptions();
        auto add = [](Category& category, const TXMLReportType& r, const IPtr<IBusinessObject>& manager) {
            IPtr<Report> item;
            category.GetReportItems()->AddNew(item);
            item->BeginUpdate();
            item->SetName(r.GetCAPTION());
            item->SetCode(r.GetCLASS());
            item->SetNbFuncCode(r.GetNbFuncCode());
            item->SetEnable(SameText(r.GetENABLE(), "TRUE"));
            if (manager) item->SetManager(manager.get());
            item->EndUpdate();
        };
        for (int t = 0; t < root.Count(); ++t) {
            const TXMLRepType type = root.RepType(t);
            const int kind = type.GetTYPE();
            if (kind != 1 && kind != 2) continue;
            IARU_CategoryItemsT<typename M::Names>& list = kind == 1 ? taxItems : schedules;
            for (int c = 0; c < type.Count(); ++c) {
                const TXMLRepCategoryType rc = type.RepCategory(c);
                IPtr<Category> category;
                list.AddNew(category);
                category->SetName(rc.GetCAPTION());
                category->SetCode(rc.GetCODE());
                for (int i = 0; i < rc.Count(); ++i) {
                    const TXMLReportType r = rc.Report(i);
                    const bool enabled = SameText(r.GetENABLE(), "TRUE");
                    if (kind == 2 && r.GetNbFuncCode() == kDonationFuncCode) {
                        add(*category, r, nullptr);
                        continue;
                    }
                    const TGUID guid = TARU_ReportItemT<M>::ParseCode(r.GetCLASS());
                    const IPtr<IBusinessObject> manager =
                        kind == 1 ? M::TaxItemManager(guid) : M::ScheduleManager(guid);
                    if (!manager || !enabled) continue;
                    bool isHidden = false;
                    for (const std::string& caption : hidden) isHidden = isHidden || (kind == 1 && caption == r.GetCAPTION());
                    if (!isHidden) add(*category, r, manager);
                }
                if (category->GetReportItems()->GetCount() == 0) list.Remove(category.get());
            }
        }
        std::filesystem::remove(plain);
        return true;
    } catch (const std::exception& e) {
        std::error_code ec;
        if (!plain.empty()) std::filesystem::remove(plain, ec);
        LogError("[" + traceName + "]" + e.what());
        return false;
    }
}

// The category facade of a return module: the two category lists read once
// from the module's configuration (what was read before a failure stays
// and the facade works on), the module's one declaration manager and one
// export manager, each made on first request, and the reset at the switch
// of the income month.
template <class M>
class TARU_CategoryManagerT : public TBusinessObject, public virtual M::Facade {
    KV_BUSINESS_CLASS(TARU_CategoryManagerT, TBusinessObject)
    using Items = IARU_CategoryItemsT<typename M::Names>;

public:
    KV_INTERFACES(TBusinessObject, typename M::Facade)
    // Creatable by the host under the module's own class name.
    static TClass ClassRef() {
        static const TServiceClassRec rec{
            M::FacadeName, []() -> IInterface* { return static_cast<IBusinessObject*>(new TARU_CategoryManagerT()); }};
        return &rec;
    }
    TARU_CategoryManagerT() { LoadCategoryConfig<M>(*FTaxItems, *FSchedules); }
    ~TARU_CategoryManagerT() override {
        FTaxItems->Clear();
        FSchedules->Clear();
    }
    IPtr<Items> GetTaxItemCategories() override { return FTaxItems; }
    IPtr<Items> GetScheduleCategories() override { return FSchedules; }
    IPtr<IARU_DeclareManager> GetDeclareManager() override {
        if (!FDeclare) FDeclare = M::NewDeclareManager();
        return FDeclare;
    }
    IPtr<IARU_ExportMgr> GetExportMgr() override {
        if (!FExport) FExport = M::NewExportMgr();
        return FExport;
    }
    // The kinds, the declaration manager's record, then the schedules: 0,
    // or -1 with the steps after a failure skipped.
    int ReSet() override {
        const std::string name = std::string(M::FacadeName) + ".ReSet";
        TLogScope trace(name.c_str());
        try {
            M::ResetKinds(*FTaxItems);
            if (IPtr<IARU_DeclareManager> declare = GetDeclareManager()) declare->ReSet();
            M::ResetSchedules();
            return 0;
        } catch (const std::exception& e) {
            LogError("[" + name + "]" + e.what());
            return -1;
        }
    }

private:
    IPtr<Items> FTaxItems = IPtr<Items>(New<TARU_CategoryItemsT<M>>());
    IPtr<Items> FSchedules = IPtr<Items>(New<TARU_CategoryItemsT<M>>());
    IPtr<IARU_DeclareManager> FDeclare;
    IPtr<IARU_ExportMgr> FExport;
};

template <class M>
const TPropTable& TARU_CategoryManagerT<M>::ClassProps() {
    static const TPropTable table =
        TPropBuilder<TARU_CategoryManagerT>::Build(M::FacadeName, TBusinessObject::ClassProps());
    return table;
}
template <class M>
void TARU_CategoryManagerT<M>::PublishProps(TPropBuilder<TARU_CategoryManagerT>&) {}

}  // namespace kv
