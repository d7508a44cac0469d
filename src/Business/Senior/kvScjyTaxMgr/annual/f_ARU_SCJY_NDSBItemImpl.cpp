#include "f_ARU_SCJY_NDSBItemImpl.h"

#include <cstddef>

#include "f_ARU_SCJY_TaxCommonImpl.h"
#include "f_SysUtils.h"

namespace kv::scjy {

// ---- enterprise record --------------------------------------------------------------------

KV_PUBLISH(TNDSBQYItem) {
    using C = TNDSBQYItem;
    KV_SCJY_NDSBQY_PROPERTIES(KV_SCJY_RECORD_PUBLISH, KV_SCJY_RECORD_PUBLISH)
}

const std::array<TAdjustment, 22>& Adjustments() {
    using I = INDSBQYItem;
    static const std::array<TAdjustment, 22> items = {{
        {&I::GetNSTZZJE_ZGFLF, "职工福利费"},
        {&I::GetNSTZZJE_ZGJYJF, "职工教育经费"},
        {&I::GetNSTZZJE_GHJF, "工会经费"},
        {&I::GetNSTZZJE_LXZC, "利息支出"},
        {&I::GetNSTZZJE_YWZDF, "业务招待费"},
        {&I::GetNSTZZJE_GGFHYWXCF, "广告费和业务宣传费"},
        {&I::GetNSTZZJE_JYHGYSYJZ, "教育和公益事业捐赠"},
        {&I::GetNSTZZJE_ZFGJJ, "住房公积金"},
        {&I::GetNSTZZJE_SHBXF, "社会保险费"},
        {&I::GetNSTZZJE_ZJFY, "折旧费用"},
        {&I::GetNSTZZJE_WXZCTX, "无形资产摊销"},
        {&I::GetNSTZZJE_ZCSS, "资产损失"},
        {&I::GetNSTZZJE_QT, "其他"},
        {&I::GetNSTZZJE_GRSDSSK, "个人所得税税款"},
        {&I::GetNSTZZJE_SSZNJ, "税收滞纳金"},
        {&I::GetNSTZZJE_FJFKHBMSCWDSS, "罚金、罚款和被没收财物的损失"},
        {&I::GetNSTZZJE_BFHKCGDDJZZC, "不符合扣除规定的捐赠支出"},
        {&I::GetNSTZZJE_ZZZC, "赞助支出"},
        {&I::GetNSTZZJE_YYGRHJTDZC, "用于个人和家庭的支出"},
        {&I::GetNSTZZJE_YQDSCJYSRWGDQTZC, "与取得生产经营收入无关的其他支出"},
        {&I::GetNSTZZJE_TZZGZXJZC, "投资者工资薪金支出"},
        {&I::GetNSTZZJE_GJSWZJGDBZKCDZC, "国家税务总局规定不准扣除的支出"},
    }};
    return items;
}

void TNDSBQYItem::Clear() {
    const Currency over = FNSTZZJE_CGGDBZDXMJEHJ, notDeductible = FNSTZZJE_BYXKCDXMJEHJ;
    ClearValues();
    FNSTZZJE_CGGDBZDXMJEHJ = over;
    FNSTZZJE_BYXKCDXMJEHJ = notDeductible;
}

void TNDSBQYItem::CalcCBFYZE() {
    FCBFYZE = FCBFYZE_YYCB + FCBFYZE_YYFY + FCBFYZE_GLFY + FCBFYZE_CWFY + FCBFYZE_SJ + FCBFYZE_SS + FCBFYZE_QTZC;
}

void TNDSBQYItem::CalcNSTZZJE() {
    const auto& items = scjy::Adjustments();
    Currency over, notDeductible;
    for (size_t i = 0; i < items.size(); ++i)
        (i < scjy::kOverStandardItems ? over : notDeductible) += (this->*items[i].Get)();
    FNSTZZJE_CGGDBZDXMJEHJ = over;
    FNSTZZJE_BYXKCDXMJEHJ = notDeductible;
    FNSTZZJE = over + notDeductible;
}

bool TNDSBQYItem::Equals(INDSBQYItem* other) {
    try {
        if (!other) return false;
        if (static_cast<INDSBQYItem*>(this) == other) return true;
        return scjy::SameProps(*this, *other);
    } catch (const std::exception& e) {
        LogMethodError("TNDSBQYItem.Equals", e);
        return false;
    }
}

int TNDSBQYItem::Verify(std::string& Msg) {
    Msg.clear();
    try {
        for (const scjy::TAdjustment& item : scjy::Adjustments())
            if ((this->*item.Get)() < Currency()) {
                Msg = std::string("[") + item.Caption + "]不能小于0。";
                return -1;
            }
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TNDSBQYItem.Verify", e);
        return -1;
    }
}

// ---- investor record ----------------------------------------------------------------------

KV_PUBLISH(TNDSBTZZItem) {
    using C = TNDSBTZZItem;
    KV_SCJY_NDSBTZZ_PROPERTIES(KV_SCJY_RECORD_PUBLISH)
    p.Prop("SBZT", &C::FSBZT);
    p.Prop("SBLX", &C::FSBLX);
    p.Prop("UPDATESTATUS", &C::FUPDATESTATUS);
    p.Prop("SFSYHNBMD", &C::FSFSYHNBMD);
}

long TNDSBTZZItem::HotBytes() {
    // The record is not of standard layout (it has virtual bases), but its
    // own fields lie at fixed offsets, as GCC and Clang lay them out.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    return long(offsetof(TNDSBTZZItem, FParts) + scjy::TInvestorParts::HotBytes());
#pragma GCC diagnostic pop
}

bool TNDSBTZZItem::TryAssignFrom(IBusinessObject* source, TPropError* error) {
    if (!TBusinessObject::TryAssignFrom(source, error)) return false;
    try {
        IPtr<INDSBTZZItem> other = Supports<INDSBTZZItem>(source);
        if (other && other.get() != static_cast<INDSBTZZItem*>(this))
            FParts.CopyFrom(scjy::TInvestorParts::OfSource<TNDSBTZZItem>(*other, other->GetSCJYDeclareInfo()));
        return true;
    } catch (const std::exception& e) {
        LogMethodError("TNDSBTZZItem.Assign", e);
        if (error) *error = {TPropErrorKind::Other, e.what()};
        return false;
    }
}

void TNDSBTZZItem::Assign(IBusinessObject* source) {
    try {
        AssignFrom(source);
    } catch (const std::exception& e) {
        LogMethodError("TNDSBTZZItem.Assign", e);
    }
}

// ---- investor list ------------------------------------------------------------------------

IPtr<INDSBTZZItem> TNDSBTZZItems::GetNDSBTZZItemByNSRID(const std::string& NSRID) {
    for (int i = 0; i < GetCount(); ++i)
        if (IPtr<INDSBTZZItem> item = ItemAt(i); item && item->GetNSRID() == NSRID) return item;
    return nullptr;
}

void TNDSBTZZItems::Assign(INDSBTZZItems* source) {
    try {
        AssignRows(source);
    } catch (const std::exception& e) {
        LogMethodError("TNDSBTZZItems.Assign", e);
    }
}

}  // namespace kv::scjy
