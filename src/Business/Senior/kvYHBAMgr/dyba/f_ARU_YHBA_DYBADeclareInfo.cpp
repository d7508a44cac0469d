#include "f_ARU_YHBA_DYBADeclareInfo.h"

#include <cctype>
#include <functional>

#include "f_VarConstIntf.h"

namespace kv {
namespace {

inline constexpr const char* kChooseMode = "请至少选择一种[股权激励方式]。";

// Digits and ASCII letters only: every other byte, so every character
// outside ASCII, fails. An empty text passes.
bool LettersAndDigitsOnly(const std::string& text) {
    for (unsigned char c : text)
        if (!std::isalnum(c) || c >= 0x80) return false;
    return true;
}

// The first rule that fails sets the message and the field.
struct THeadRule {
    const char* Field;
    const char* Message;
    std::function<bool()> Fails;
};

// A telephone number: digits, with single hyphens between groups, as a
// mobile number (13800571234) or a fixed line with its area code
// (057487000000, 0574-87000000) writes it. An empty text passes.
bool PhoneNumber(const std::string& text) {
    if (text.empty()) return true;
    if (text.size() < 7 || text.size() > kDYBAPhoneLength) return false;
    if (!std::isdigit(static_cast<unsigned char>(text.front())) || !std::isdigit(static_cast<unsigned char>(text.back())))
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '-' && text[i - 1] != '-') continue;
        if (!std::isdigit(c) || c >= 0x80) return false;
    }
    return true;
}

inline constexpr const char* kBadPhone = "[联系电话]只能填写数字，固定电话可带区号，如0574-87000000。";

bool PassesRules(std::initializer_list<THeadRule> rules, std::string& msg, std::string& field) {
    for (const THeadRule& rule : rules) {
        if (!rule.Fails()) continue;
        msg = rule.Message;
        field = rule.Field;
        return false;
    }
    return true;
}

}  // namespace

// ---- the head of every kind ---------------------------------------------------

KV_PUBLISH(TARU_YHBA_DYBADeclareItem) {
    using C = TARU_YHBA_DYBADeclareItem;
    KV_DYBA_HEAD_PROPERTIES(KV_DYBA_PUBLISH)
}

TARU_YHBA_DYBADeclareItem::TARU_YHBA_DYBADeclareItem()
    : FKJYWRID(GetGlobalAgentID()), FSDYF(CurrentIncomeMonth()), FKJYF(FSDYF), FDYBASJ(Now()) {}

void TARU_YHBA_DYBADeclareItem::GetPropText(const std::string& name, std::string& text) {
    text = HasProp(name) ? GetPropAsTextByName(name) : std::string();
}

bool TARU_YHBA_DYBADeclareItem::SetPropText(const std::string& name, const std::string& text, TPropError* error) {
    return SetPropFromText(*this, name, text, error);
}

// ---- non-listed companies' equity incentives ------------------------------------

KV_PUBLISH(TARU_YHBA_DYBAFSSGSDeclareInfo) {
    using C = TARU_YHBA_DYBAFSSGSDeclareInfo;
    KV_DYBA_FSSGS_HEAD_PROPERTIES(KV_DYBA_PUBLISH)
}

TARU_YHBA_DYBAFSSGSDeclareInfo::TARU_YHBA_DYBAFSSGSDeclareInfo() { SetBALB(DYBAFilingKinds()->GetBALB_FSSGS()); }

bool TARU_YHBA_DYBAFSSGSDeclareInfo::Verify(std::string& msg, std::string& field, const std::string& tag) {
    // The persons after the operation may not exceed 30 % of the average
    // staff; the limit in whole persons as the truncated product.
    const int64_t limit = int64_t(FLYPJRS) * 3 / 10;
    const int64_t persons = tag == kDYBATagAdd ? GetNSRS() : int64_t(GetNSRS()) - 1;
    const bool award = FGQJLFSGQJL == 1;
    if (!PassesRules({{"LXDH", kBadPhone, [&] { return !PhoneNumber(GetLXDH()); }},
                      {"GQJLFS", kChooseMode,
                       [&] { return FGQJLFSGQJL == 0 && FGQJLFSXZXGP == 0 && FGQJLFSGPQQ == 0; }},
                      {"LYPJRS", "[近6个月平均人数]未填写。", [&] { return FLYPJRS == 0; }},
                      {"LYPJRS", "[股权奖励人数]不能大于[近6个月平均人数]的30%。", [&] { return persons >= limit; }},
                      {"BDGSNSRSBH", "标的公司纳税人识别号只能填写数字及英文字母",
                       [&] { return award && !LettersAndDigitsOnly(FBDGSNSRSBH); }}},
                     msg, field))
        return false;
    if (!award) {
        FBGSSFXZXHY = 0;
        FBDGSNSRSBH.clear();
        FBDGSMC.clear();
        FBDGSSFXZXHY = 0;
    }
    return true;
}

// ---- listed companies' equity incentives ----------------------------------------

KV_PUBLISH(TARU_YHBA_DYBASSGSDeclareInfo) {
    using C = TARU_YHBA_DYBASSGSDeclareInfo;
    KV_DYBA_SSGS_HEAD_PROPERTIES(KV_DYBA_PUBLISH)
}

TARU_YHBA_DYBASSGSDeclareInfo::TARU_YHBA_DYBASSGSDeclareInfo() { SetBALB(DYBAFilingKinds()->GetBALB_SSGS()); }

bool TARU_YHBA_DYBASSGSDeclareInfo::Verify(std::string& msg, std::string& field, const std::string&) {
    return PassesRules({{"LXDH", kBadPhone, [&] { return !PhoneNumber(GetLXDH()); }},
                        {"GPDM", "[股票代码]未填写", [&] { return FGPDM.empty(); }},
                        {"GPDM", "[股票代码]只能填写数字及英文字母", [&] { return !LettersAndDigitsOnly(FGPDM); }},
                        {"GQJLFS", kChooseMode,
                         [&] { return FGQJLFSGQJL == 0 && FGQJLFSXZXGP == 0 && FGQJLFSGPQQ == 0; }}},
                       msg, field);
}

// ---- technology achievements invested as shares ----------------------------------

KV_PUBLISH(TARU_YHBA_DYBAJSRGDeclareInfo) {
    using C = TARU_YHBA_DYBAJSRGDeclareInfo;
    auto self = [](const C& c) -> C& { return const_cast<C&>(c); };
    p.Prop("JSCGMC", &C::FJSCGMC);
    p.Prop("JSCGLX", &C::FJSCGLX);
    p.Prop("FZBM", &C::FFZBM);
    p.Prop("JSCGZSBH", &C::FJSCGZSBH);
    p.Func<int32_t>("SJRS", [self](const C& c) { return self(c).GetSJRS(); },
                    [](C& c, const int32_t& v) { c.FSJRS = v; });
    p.Prop("PGJ", &C::FPGJ);
    p.Prop("JSCGYZ", &C::FJSCGYZ);
    p.Prop("HLSF", &C::FHLSF);
}

TARU_YHBA_DYBAJSRGDeclareInfo::TARU_YHBA_DYBAJSRGDeclareInfo() { SetBALB(DYBAFilingKinds()->GetBALB_JSRG()); }

bool TARU_YHBA_DYBAJSRGDeclareInfo::Verify(std::string& msg, std::string& field, const std::string&) {
    return PassesRules({{"LXDH", kBadPhone, [&] { return !PhoneNumber(GetLXDH()); }},
                        {"JSCGMC", "[技术成果名称]未填写。", [&] { return FJSCGMC.empty(); }},
                        {"JSCGLX", "[技术成果类型]未填写。", [&] { return FJSCGLX <= 0; }},
                        {"FZBM", "[发证部门]未填写。", [&] { return FFZBM.empty(); }},
                        {"JSCGZSBH", "[技术成果证书编号]未填写。", [&] { return FJSCGZSBH.empty(); }},
                        {"PGJ", "[评估价(协议价)]未填写。", [&] { return FPGJ.IsZero(); }},
                        {"JSCGYZ", "[技术成果原值]未填写。", [&] { return FJSCGYZ.IsZero(); }}},
                       msg, field);
}

void TARU_YHBA_DYBAJSRGDeclareInfo::GetPropText(const std::string& name, std::string& text) {
    if (SameText(name, "JSCGLX")) text = DYBAAchievementTypes()->GetNameByCode(IntToStr(FJSCGLX)).Text();
    else TARU_YHBA_DYBADeclareItem::GetPropText(name, text);
}

bool TARU_YHBA_DYBAJSRGDeclareInfo::SetPropText(const std::string& name, const std::string& text,
                                                TPropError* error) {
    if (!SameText(name, "JSCGLX")) return TARU_YHBA_DYBADeclareItem::SetPropText(name, text, error);
    FJSCGLX = StrToIntDef(Trim(text), 0);
    return true;
}

// ---- the annual deferral report ----------------------------------------------------

KV_PUBLISH(TARU_YHBA_DYBANDBGBDeclareInfo) {
    using C = TARU_YHBA_DYBANDBGBDeclareInfo;
    KV_DYBA_NDBGB_HEAD_PROPERTIES(KV_DYBA_PUBLISH)
}

TARU_YHBA_DYBANDBGBDeclareInfo::TARU_YHBA_DYBANDBGBDeclareInfo() { SetBALB(DYBAFilingKinds()->GetBALB_NDBGB()); }

bool TARU_YHBA_DYBANDBGBDeclareInfo::Verify(std::string& msg, std::string& field, const std::string&) {
    return PassesRules({{"LXDH", kBadPhone, [&] { return !PhoneNumber(GetLXDH()); }},
                        {"GQJLFS", kChooseMode, [&] {
                             return FGQJLFSGPQQ == 0 && FGQJLFSGQJL == 0 && FGQJLFSXZXGP == 0 && FGQJLFSJSRG == 0;
                         }}},
                       msg, field);
}

// ---- the list and the kinds --------------------------------------------------------

IPtr<IARU_YHBA_DYBADeclareItem> TARU_YHBA_DYBADeclareItems::GetDeclareItem(int index) {
    return Supports<IARU_YHBA_DYBADeclareItem>(GetItem(index));
}

namespace {

IPtr<IARU_YHBA_DYBADeclareItem> FindHead(IARU_YHBA_DYBADeclareItems& heads, const std::string& text,
                                         std::string (IARU_YHBA_DYBADeclareItem::*key)()) {
    for (int i = 0; i < heads.GetCount(); ++i) {
        IPtr<IARU_YHBA_DYBADeclareItem> head = heads.GetDeclareItem(i);
        if (head && ((*head).*key)() == text) return head;
    }
    return nullptr;
}

}  // namespace

IPtr<IARU_YHBA_DYBADeclareItem> TARU_YHBA_DYBADeclareItems::FindByWYID(const std::string& wyid) {
    return FindHead(*this, wyid, &IARU_YHBA_DYBADeclareItem::GetWYID);
}

IPtr<IARU_YHBA_DYBADeclareItem> TARU_YHBA_DYBADeclareItems::FindByWYSBH(const std::string& wysbh) {
    return FindHead(*this, wysbh, &IARU_YHBA_DYBADeclareItem::GetWYSBH);
}

IPtr<IARU_YHBA_DYBADeclareItem> NewDYBADeclareItem(const std::string& balb) {
    IPtr<IDYBASBLBCodeDict> kinds = DYBAFilingKinds();
    if (balb.empty()) return nullptr;
    if (balb == kinds->GetBALB_FSSGS()) return New<TARU_YHBA_DYBAFSSGSDeclareInfo>();
    if (balb == kinds->GetBALB_SSGS()) return New<TARU_YHBA_DYBASSGSDeclareInfo>();
    if (balb == kinds->GetBALB_JSRG()) return New<TARU_YHBA_DYBAJSRGDeclareInfo>();
    if (balb == kinds->GetBALB_NDBGB()) return New<TARU_YHBA_DYBANDBGBDeclareInfo>();
    return nullptr;
}

// ---- the marks -------------------------------------------------------------------

TYHBAFilingMarks DYBAHeadMarks(IARU_YHBA_DYBADeclareItem& head) {
    return {head.GetSBBZ(), head.GetFKBZ(), head.GetSBSJ(), head.GetFKSJ(),
            head.GetFKXX(), head.GetYBLSH(), head.GetDYBABH()};
}

void SetDYBAHeadMarks(IARU_YHBA_DYBADeclareItem& head, const TYHBAFilingMarks& marks) {
    head.SetSBBZ(marks.SBBZ);
    head.SetFKBZ(marks.FKBZ);
    head.SetSBSJ(marks.SBSJ);
    head.SetFKSJ(marks.FKSJ);
    head.SetFKXX(marks.FKXX);
    head.SetYBLSH(marks.YBLSH);
    head.SetDYBABH(marks.BABH);
}

}  // namespace kv
