#include "f_ARU_YKYJ_CheckSupport.h"

#include "f_TaxItemCommon.h"
#include "f_VarConstIntf.h"

namespace kv {

TCheckStaff::TCheckStaff() {
    IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
    if (!staff) throw Exception("创建纳税人管理接口失败！");
    std::string failure;
    if (!staff->TryGetNsrItems(items_, failure)) {
        if (staff->Init(nullptr, nullptr) != 0) throw Exception(staff->GetLastError()->GetErrorMsg());
        items_ = staff->GetNsrItems();
    }
}

IPtr<INsrItem> TCheckStaff::Find(const std::string& nsrid) const {
    const int index = items_->IndexOfNSRID(nsrid);
    return index >= 0 ? items_->GetNsrItem(index) : nullptr;
}

std::string CheckPersonLine(INsrItem& person, const char* pattern) {
    return Format(pattern, {person.GetXM(), ZZLXName(person.GetZZLX()), person.GetZZHM()});
}

std::string EmploymentTypeName(int type) {
    IPtr<IRZSGCYLXCodeDict> dict = GetCodeDictService()->GetRZSGCYLXCodeDict();
    if (!dict) throw Exception("创建任职受雇从业类型代码接口失败！");
    return dict->GetNameByCode(IntToStr(type)).Text();
}

bool SystemMonthBeforeWithholding() {
    IPtr<ISystemBusinessInfo> business = GetGlobalSystemBusinessInfo();
    return business->GetSDYF() < business->GetKJYF();
}

IPtr<IARU_YKYJ_TaxItemManager> NeedKindManager(TKindManagerOf kind) {
    IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
    IPtr<IARU_YKYJ_TaxItemManager> manager = facade ? kind(*facade) : nullptr;
    if (!manager) throw Exception("创建所得项目管理接口失败！");
    return manager;
}

IPtr<ISDXMCodeDict> NeedSDXMDict() {
    IPtr<ISDXMCodeDict> dict = GetCodeDictService()->GetSDXMCodeDict();
    if (!dict) throw Exception("创建所得项目代码接口失败！");
    return dict;
}

}  // namespace kv
