// The FLSD module's services as other modules and the views reach them: the
// category facade (the report categories of the return, its declaration
// and export managers, the reset at the switch of the income month), the
// income-item managers of the four kinds, the donation and equity-transfer
// schedule managers, and the cached accessors of each.
#pragma once

#include "f_ARU_CategoryIntf.h"
#include "f_ARU_DeclareManagerIntf.h"
#include "f_ARU_YKYJ_ScheduleIntf.h"
#include "f_ServiceIntf.h"

namespace kv {

// ===== Report categories ==============================================================

struct TFLSDCategoryNames {
    static constexpr TGUID ReportItemIID{"{AE1F3F9E-C291-46BF-88EA-146DBD8A820D}"};
    static constexpr TGUID ReportItemsIID{"{AC9C81EF-CE21-4363-8D2D-D1B57EF0E17C}"};
    static constexpr TGUID CategoryItemIID{"{97123FC0-2BFB-490A-9ABA-960AA04D279E}"};
    static constexpr TGUID CategoryItemsIID{"{51F7A14B-1F54-4D32-8F3A-A46E4043DA11}"};
};
using IARU_FLSD_ReportItem = IARU_ReportItemT<TFLSDCategoryNames>;
using IARU_FLSD_ReportItems = IARU_ReportItemsT<TFLSDCategoryNames>;
using IARU_FLSD_CategoryItem = IARU_CategoryItemT<TFLSDCategoryNames>;
using IARU_FLSD_CategoryItems = IARU_CategoryItemsT<TFLSDCategoryNames>;

// ===== Income-item managers ===========================================================

// The income-item manager of a kind, as far as the facade asks it.
struct IARU_FLSD_TaxItemManager : virtual IBusinessObject {
    KV_DECLARE_IID("{00696EBF-AAD8-43B6-9263-74D849CFAAE1}");
    // The kind's caption, "利息股息红利所得" and the others.
    virtual std::string GetKindCaption() = 0;
    // Drops what the manager holds of the month; the next use loads again.
    virtual void ReSet() = 0;
};

struct IARU_FLSD_TaxItemManagerLGH : virtual IARU_FLSD_TaxItemManager {
    KV_DECLARE_IID("{A0D55D8C-0E5E-4AD1-BCA6-595D9B4F5C37}");
};
struct IARU_FLSD_TaxItemManagerCCZL : virtual IARU_FLSD_TaxItemManager {
    KV_DECLARE_IID("{18CE97B8-ABDA-4F3C-ABA1-DAD74C2FEF93}");
};
struct IARU_FLSD_TaxItemManagerORSD : virtual IARU_FLSD_TaxItemManager {
    KV_DECLARE_IID("{A4C65384-F6F3-450D-8714-54CA883A3FF7}");
};
struct IARU_FLSD_TaxItemManagerCCZRSD : virtual IARU_FLSD_TaxItemManager {
    KV_DECLARE_IID("{14313DF7-AAF6-4422-B037-6F35C40C262B}");
};

// nil (logged under the accessor's name) while the module serves none.
inline IPtr<IARU_FLSD_TaxItemManagerLGH> ARU_FLSD_TaxItemManagerLGH() {
    static IARU_FLSD_TaxItemManagerLGH* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建利息股息红利管理接口失败！", "[ARU_FLSD_TaxItemManagerLGH]");
}
inline IPtr<IARU_FLSD_TaxItemManagerCCZL> ARU_FLSD_TaxItemManagerCCZL() {
    static IARU_FLSD_TaxItemManagerCCZL* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建其他财产租赁管理接口失败！", "[ARU_FLSD_TaxItemManagerCCZL]");
}
inline IPtr<IARU_FLSD_TaxItemManagerORSD> ARU_FLSD_TaxItemManagerORSD() {
    static IARU_FLSD_TaxItemManagerORSD* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建偶然所得管理接口失败！", "[ARU_FLSD_TaxItemManagerORSD]");
}
inline IPtr<IARU_FLSD_TaxItemManagerCCZRSD> ARU_FLSD_TaxItemManagerCCZRSD() {
    static IARU_FLSD_TaxItemManagerCCZRSD* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建财产转让管理接口失败！", "[ARU_FLSD_TaxItemManagerCCZRSD]");
}

// ===== Schedule managers ==============================================================

struct IARU_FLSD_JZXXManager : virtual IBusinessObject {
    KV_DECLARE_IID("{A39B9D7F-A25D-4B9A-A07E-7489FD372BFB}");
};

struct IFLSD_GQZRFB_Manager : virtual IBusinessObject {
    KV_DECLARE_IID("{7B9F2869-4F26-459A-AF3E-ABE162033EBE}");
};

inline IPtr<IARU_FLSD_JZXXManager> ARU_FLSD_JZXXManager() {
    static IARU_FLSD_JZXXManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建捐赠信息管理接口失败！", "[ARU_FLSD_JZXXManager]");
}

inline IPtr<IFLSD_GQZRFB_Manager> FLSD_GQZRFB_Manager() {
    static IFLSD_GQZRFB_Manager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建分类所得股权转让附表管理接口失败！", "[FLSD_GQZRFB_Manager]");
}

// ===== The category facade ============================================================

struct IARU_FLSD_CategoryManager : virtual IInterface {
    KV_DECLARE_IID("{C08742A4-FBF6-4C21-909F-2BF5A2AAF5A4}");
    // The income-kind categories of the category configuration (the list
    // itself); nil where the facade has none.
    virtual IPtr<IARU_FLSD_CategoryItems> GetTaxItemCategories() { return nullptr; }
    // The schedule categories.
    virtual IPtr<IARU_FLSD_CategoryItems> GetScheduleCategories() { return nullptr; }
    // The module's one declaration manager, made on first request.
    virtual IPtr<IARU_DeclareManager> GetDeclareManager() { return nullptr; }
    // Drops the in-memory records of the income-item managers and the
    // declaration manager's record: 0, or -1.
    virtual int ReSet() = 0;
    // The module's one export manager, made on first request.
    virtual IPtr<IARU_ExportMgr> GetExportMgr() { return nullptr; }
};

// nil when the module does not provide it (logged as "[CategoryManager]").
inline IPtr<IARU_FLSD_CategoryManager> GetFLSDCategoryManager() {
    static IARU_FLSD_CategoryManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建填写报表模式管理接口失败！", "[CategoryManager]");
}
inline IPtr<IARU_FLSD_CategoryManager> ARU_FLSD_CategoryManager() { return GetFLSDCategoryManager(); }

}  // namespace kv
