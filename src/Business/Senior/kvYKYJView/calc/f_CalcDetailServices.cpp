#include "f_CalcDetailServices.h"

#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_QueryIntf.h"
#include "f_CodeDictIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"
#include "f_ServiceSlot.h"

namespace kv {
namespace {

std::string DictName(IBaseCodeDict* dict, const std::string& code) {
    return dict && !code.empty() ? dict->GetNameByCode(code).Text() : std::string();
}

class TManagerDetailServices : public TCalcDetailServices {
public:
    int QueryDetail(IYKYJCalcItem& record, std::string& answer, std::string& error) override {
        IPtr<IARU_YKYJ_CategoryManager> category = GetYKYJCategoryManager();
        IPtr<IARU_YKYJ_QueryManager> query = category ? category->GetQueryManager() : nullptr;
        if (!query) {
            error = "查询对象没有！";
            return -1;
        }
        const int result = query->QueryCalcItemMX(&record, answer, nullptr);
        if (result != 0) {
            IPtr<IErrorInfo> info = query->GetLastError();
            error = info ? info->GetErrorMsg() : std::string();
        }
        return result;
    }
    TDetailPerson Person(IYKYJCalcItem& record, bool lookUp) override {
        IPtr<INsrItem> person = record.GetNsrItem();
        if (!person && lookUp && !record.GetNSRID().empty())
            if (IPtr<ITaxNsrManager> staff = GetTaxNsrManager()) person = staff->GetNsrItemByNsrid(record.GetNSRID());
        if (!person) return {};
        return {true, person->GetXM(), DictName(GetCodeDictService()->GetZZLXCodeDict().get(), person->GetZZLX()),
                person->GetZZHM()};
    }
    TDetailTexts Texts(IYKYJCalcItem& record) override {
        TDetailTexts texts;
        IPtr<ISDXMCodeDict> items = GetCodeDictService()->GetSDXMCodeDict();
        if (IPtr<IARU_YKYJ_CategoryManager> category = GetYKYJCategoryManager())
            if (IPtr<IARU_YKYJ_TaxItemManagerGZXJ> wages = category->GetTaxItemManagerGZXJ())
                texts.WageItemName = wages->GetCaption();
        if (items) {
            texts.ItemName = DictName(items.get(), record.GetSDXM());
            texts.AuthorCode = items->GetDM0500();
            texts.RoyaltyCode = items->GetDM0600();
        }
        return texts;
    }
    std::string LabourTable() override {
        IPtr<IARU_YKYJ_CategoryManager> category = GetYKYJCategoryManager();
        IPtr<IARU_YKYJ_TaxItemManagerLWBC> labour = category ? category->GetTaxItemManagerLWBC() : nullptr;
        return labour ? labour->GetTableName() : std::string("ARU_YKYJ_FGZXJB");
    }
    IPtr<IDBQuery> Query() override { return GetGlobalDBQuery(); }
    Currency MonthlyDeduction() override {
        IPtr<IZHCSCodeDict> params = GetCodeDictService()->GetZHCSCodeDict();
        return params ? params->GetYZSFYKCS() : Currency::FromDouble(5000);
    }
};

using TSlot = TServiceSlot<TCalcDetailServices>;

}  // namespace

TCalcDetailServices& CalcDetailServices() { return LastingSlot<TSlot>().Get<TManagerDetailServices>(); }

void SetCalcDetailServices(std::shared_ptr<TCalcDetailServices> services) {
    LastingSlot<TSlot>().Set(std::move(services));
}

}  // namespace kv
