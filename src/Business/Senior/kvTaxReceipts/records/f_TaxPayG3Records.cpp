#include "f_TaxPayG3Records.h"

#include "f_TaxPayG3Lists.h"
#include "f_TaxPayState.h"

namespace kv {

// ===== Batch ===========================================================================

KV_PUBLISH(TTaxPayG3PCItem) {
    using C = TTaxPayG3PCItem;
    p.Prop("YZPZXH", &C::FYZPZXH);
    p.Prop("WYSBH", &C::FWYSBH);
    p.Prop("DZSPHM", &C::FDZSPHM);
    p.Prop("KKFHDM", &C::FKKFHDM);
    p.Prop("KKFHMC", &C::FKKFHMC);
    p.Prop("SDYF", &C::FSDYF);
    p.Prop("BBLB", &C::FBBLB);
    p.Prop("SKSSQ_Q", &C::FSKSSQ_Q);
    p.Prop("SKSSQ_Z", &C::FSKSSQ_Z);
    p.Prop("SJSE", &C::FSJSE);
    p.Prop("SJSEHZ", &C::FSJSEHZ);
    p.Prop("YBTSE", &C::FYBTSE);
    p.Prop("YBTSEHZ", &C::FYBTSEHZ);
    p.Prop("JKQX", &C::FJKQX);
    p.Prop("JKRQ", &C::FJKRQ);
    p.Prop("JKZT", &C::FJKZT);
    p.Prop("JKXX", &C::FJKXX);
    p.Prop("KKFKTBBZ", &C::FKKFKTBBZ);
    p.Prop("SFXYH", &C::FSFXYH);
    p.Prop("SFXY", &C::GetSFXY);
    p.Prop("YBLSH", &C::FYBLSH);
    p.Prop("SBXH", &C::FSBXH);
    p.Prop("QDSY", &C::GetQDSY, &C::SetQDSY);
}

TTaxPayG3PCItem::TTaxPayG3PCItem() : FZSPMItems(New<TTaxPayG3ZSPMItems>()) {}

std::string TTaxPayG3PCItem::GetJKZTName(int32_t state) const { return PaymentStateName(state); }

IPtr<ITaxPayG3XYItem> TTaxPayG3PCItem::GetSFXY() const {
    KV_TRACE("TTaxPayG3PCItem.GetSFXY");
    try {
        IPtr<ITaxPayG3Manager> manager = TaxPayG3Manager();
        IPtr<ITaxPayG3XYItems> agreements;
        if (!manager || manager->LoadXYObjects(agreements, nullptr, nullptr) != 0) return nullptr;
        IPtr<ITaxPayG3XYItem> agreement;
        agreements->GetItem(agreements->IndexOfSFXYH(FSFXYH), agreement);
        return agreement;
    } catch (const std::exception& e) {
        LogMethodError("TTaxPayG3PCItem.GetSFXY", e);
        return nullptr;
    }
}

// ===== Levied item, agreement, bank information =====================================

KV_PUBLISH(TTaxPayG3ZSPMItem) {
    using C = TTaxPayG3ZSPMItem;
    p.Prop("YZPZXH", &C::FYZPZXH);
    p.Prop("WYSBH", &C::FWYSBH);
    p.Prop("YZPZMXXH", &C::FYZPZMXXH);
    p.Prop("YBTSE", &C::FYBTSE);
    p.Prop("SKGKDM", &C::FSKGKDM);
    p.Prop("ZSSWJGDM", &C::FZSSWJGDM);
    p.Prop("ZSXMDM", &C::FZSXMDM);
    p.Prop("ZSXMMC", &C::FZSXMMC);
    p.Prop("ZSPMDM", &C::FZSPMDM);
    p.Prop("ZSPMMC", &C::FZSPMMC);
    p.Prop("SL", &C::FSL);
    p.Prop("SKSSQ_Q", &C::FSKSSQ_Q);
    p.Prop("SKSSQ_Z", &C::FSKSSQ_Z);
    p.Prop("JKQX", &C::FJKQX);
    p.Prop("SJSE", &C::FSJSE);
    p.Prop("SKSSSWJGDM", &C::FSKSSSWJGDM);
    p.Prop("SKSSSWJGMC", &C::FSKSSSWJGMC);
    p.Prop("ZNJ", &C::FZNJ);
    p.Prop("ZNTS", &C::FZNTS);
    p.Prop("VERSION", &C::FVERSION);
    p.Prop("SKZLDM", &C::FSKZLDM);
    p.Prop("SBXH", &C::FSBXH);
}

KV_PUBLISH(TTaxPayG3XYItem) {
    using C = TTaxPayG3XYItem;
    std::string C::*const texts[] = {&C::FSFXYDJUUID, &C::FDJXH,     &C::FSKSSSWJGDM, &C::FSFXYH,     &C::FYHHBDM,
                                     &C::FYHHBMC,     &C::FYHYYWDDM, &C::FXZQHSZDM,   &C::FQSYHHH,    &C::FKHYHHH,
                                     &C::FJKZH,       &C::FJKZHMC,   &C::FSFXYZTDM,   &C::FSFXYYZXX,  &C::FSFXYYZTGRQ,
                                     &C::FPKBZ,       &C::FSJTBSJ};
    static_assert(std::size(texts) == std::size(kAgreementTextColumns));
    for (size_t i = 0; i < std::size(texts); ++i) p.Prop(kAgreementTextColumns[i], texts[i]);
    p.Prop("GXSJ", &C::FGXSJ);
    p.Prop("SFYX", &C::GetSFYX);
    p.Prop("SKSSSWJGMC", &C::FSKSSSWJGMC);
}

KV_PUBLISH(TTaxPayG3YHXXItem) {
    using C = TTaxPayG3YHXXItem;
    p.Prop("KHYHMC", &C::FKHYHMC);
    p.Prop("FKRZH", &C::FFKRZH);
    p.Prop("FKRMC", &C::FFKRMC);
}

// ===== Voucher and certificate ========================================================

KV_PUBLISH(TTaxPayYHDJKPZItem) {}

KV_PUBLISH(TTaxPayJSPZItem) {}

std::string TTaxPayJSPZItem::GetJKZTMC() const {
    static const std::pair<const char*, const char*> names[] = {
        {"01", "未缴款"}, {"02", "已缴款"}, {"03", "已作废"}, {"04", "处理中"}};
    for (const auto& [code, name] : names)
        if (FJKZT == code) return name;
    return {};
}

std::string TTaxPayJSPZItem::GetYZPZZLMC() const {
    static const std::pair<const char*, const char*> kinds[] = {{"BDA0610137", "限售股转让所得扣缴表"},
                                                                {"BDA0611062", "综合所得预扣预缴表"},
                                                                {"BDA0611065", "分类所得代扣代缴表"},
                                                                {"BDA0611068", "非居民代扣代缴表"},
                                                                {"BDA0010003", "加收滞纳金通知书"}};
    std::string names;
    for (const std::string& code : SplitString(FYZPZZLDM, ',')) {
        for (const auto& [kind, name] : kinds) {
            if (code != kind) continue;
            if (names.empty()) names = name;
            else if (("," + names + ",").find(std::string(",") + name + ",") == std::string::npos) names += std::string(",") + name;
        }
    }
    return names;
}

// ===== Condition ======================================================================

KV_PUBLISH(TTaxPayG3PCQueryCondition) {}

void TTaxPayG3PCQueryCondition::Reset() {
    FJKZT = -1;
    FRQ_Q = FRQ_Z = TDate(kEmptyDate);
    FSDYF_Q.clear();
    FSDYF_Z.clear();
}

}  // namespace kv
