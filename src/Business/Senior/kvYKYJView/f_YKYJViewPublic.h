// What the YKYJ views share: the fill-state texts, the cell providers their
// grids read through (income rows by their manager, the rows of the
// basic-data check, the calculation records) and the colour of the
// declaration view's type column.
#pragma once

#include <string>

#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_TaxItemIntf.h"
#include "f_DeclareViewPublic.h"

namespace kv {

class TVSTColumn;

// 1 "未填写", 2 "已填写", 3 "待完善", 4 "无需填写", any other "全部".
std::string GetFillStateText(int state);
std::string GetScheduleFillStateText(int state);

// $00BBGGRR colour of a declaration type text (the state's is the kit's).
TColor DeclareTypeColor(const std::string& text);

// The footer of a YKYJ grid's column: "合计" under the staff number, the
// row count under the name, the sum under an amount (data kind 2 or 3)
// other than the rate, the quick deduction and the basic deduction, and
// nothing under the rest. With summary marks a layout keeps the sum from
// an amount whose tag is neither empty nor "1".
void SetYKYJColumnFooter(IColumnInfo* info, TVSTColumn* column, bool summaryMarks);

// An income row's cell as its manager shows it; read-only.
class TTaxItemValueObject : public TInterfacedObject, public virtual IPropValueObject {
public:
    KV_INTERFACES(TInterfacedObject, IPropValueObject)
    explicit TTaxItemValueObject(IARU_YKYJ_TaxItemManager* manager) : manager_(manager) {}
    TVariant GetValue(IBusinessObject* item, const std::string& name) override;
    bool TrySetValue(IBusinessObject*, const std::string&, const TVariant&, TPropError*) override { return true; }

private:
    IPtr<IARU_YKYJ_TaxItemManager> manager_;
};

// A row of the basic-data check: its errors, the names of its income item
// and document type, else the row's own texts; read-only.
using TTaxItemBaseErrorValueObject = TTaxItemBaseErrorValueObjectT<IARU_YKYJ_TaxItemManager, IARU_YKYJ_TaxItem>;

// A calculation record: the person's texts (its own person, else the staff
// register's of its NSRID, else the record's), the income item's name;
// read-only.
class TTaxCalcItemValueObject : public TInterfacedObject, public virtual IPropValueObject {
public:
    KV_INTERFACES(TInterfacedObject, IPropValueObject)
    TVariant GetValue(IBusinessObject* item, const std::string& name) override;
    bool TrySetValue(IBusinessObject*, const std::string&, const TVariant&, TPropError*) override { return true; }
};

}  // namespace kv
