#include "f_ARU_YKYJ_TaxCalcEnv.h"

#include "f_VarConstIntf.h"

namespace kv {

IPtr<IARU_DeclareManager> CalcDeclareManager() {
    IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
    IPtr<IARU_DeclareManager> declare = facade ? facade->GetDeclareManager() : nullptr;
    if (!declare) throw Exception("创建申报管理接口失败！");
    return declare;
}

std::string CalcSDYF() { return CalcDeclareManager()->GetSDYF(); }

int32_t CalcAgentID() { return GetGlobalKjywrInfo()->GetKJYWRID(); }

std::string IncomeTable(IPtr<IARU_YKYJ_TaxItemManager> manager, const char* kind) {
    if (!manager) throw Exception(Format("调用%s管理类失败。", {kind}));
    return manager->GetTableName();
}

TRowReader::TRowReader(const TPropTable& props, IDBQuery& query) {
    IPtr<IDBFields> fields = query.GetFields();
    for (const TPropInfo& p : props.Props) {
        if (!p.Access->CanWrite()) continue;
        if (IPtr<IDBValue> v = fields->FieldByName(p.Name)) columns_.push_back({&p, v});
    }
}

void TRowReader::Read(TBusinessObject& record) const {
    for (const TColumn& c : columns_) {
        const TPropInfo& p = *c.Prop;
        if (p.IsCurrency)
            p.Access->SetCurr(&record, c.Value->AsCurrency());
        else if (p.Kind == TTypeKind::Integer || p.Kind == TTypeKind::Int64)
            p.Access->SetInt(&record, c.Value->AsInt64());
        else
            p.Access->SetStr(&record, c.Value->GetAsString());
    }
}

}  // namespace kv
