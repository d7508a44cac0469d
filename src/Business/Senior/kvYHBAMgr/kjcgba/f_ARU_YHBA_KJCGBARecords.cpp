#include "f_ARU_YHBA_KJCGBARecords.h"

#include <set>

#include "f_ARU_YHBA_Rules.h"
#include "f_ARU_YHBA_WYSBH.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

bool IsEmptyDate(TDateTime t) { return t.Value == kEmptyDate; }

// Every published value of the two records read as text, in order.
bool SameValues(IBusinessObject& a, IBusinessObject& b) {
    const int count = a.GetPropCount();
    if (count != b.GetPropCount()) return false;
    for (int i = 0; i < count; ++i)
        if (a.GetPropAsText(i) != b.GetPropAsText(i)) return false;
    return true;
}

}  // namespace

std::string MakeKJCGBAWYSBH(int32_t sblx) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("未获取到扣缴义务人信息。");
    return MakeYHBAWYSBH("SB0698", agent->GetKJYWRBM(), sblx);
}

IPtr<INsrItems> KJCGBAStaff() {
    IPtr<INsrItems> staff;
    std::string failure;
    if (!GetTaxNsrManager()->TryGetNsrItems(staff, failure)) {
        LogError("[KJCGBAStaff]" + failure);
        return nullptr;
    }
    return staff;
}

// ---- award person -----------------------------------------------------------------------

KV_PUBLISH(TARU_YHBA_KJCGBAHJRYItem) {
    using C = TARU_YHBA_KJCGBAHJRYItem;
    KV_KJCGBA_HJRY_PROPERTIES(KV_YHBA_PUBLISH)
}

TARU_YHBA_KJCGBAHJRYItem::TARU_YHBA_KJCGBAHJRYItem()
    : FHJSJ(kEmptyDate), FNsr(GetTaxNsrManager()->NewNsrItem()) {
    if (!FNsr) throw Exception("创建人员信息失败。");
}

void TARU_YHBA_KJCGBAHJRYItem::SetNsr(INsrItem* nsr) {
    FNsr = nsr ? IPtr<INsrItem>(nsr) : GetTaxNsrManager()->NewNsrItem();
}

bool TARU_YHBA_KJCGBAHJRYItem::TryAssignFrom(IBusinessObject* source, TPropError* error) {
    if (!TBusinessObject::TryAssignFrom(source, error)) return false;
    IPtr<IARU_YHBA_KJCGBAHJRYItem> person = Supports<IARU_YHBA_KJCGBAHJRYItem>(source);
    if (!person) return true;
    // A copy of the staff record, never the record itself.
    return FNsr->TryAssignFrom(person->GetNsr().get(), error);
}

bool TARU_YHBA_KJCGBAHJRYItem::IsEmpty() {
    return FNsr->GetZZHM().empty() && FNsr->GetZZLX() == GetZZLXCodeDict()->GetDM201() && FNsr->GetXM().empty() &&
           IsEmptyDate(FHJSJ) && FGFSL == 0 && FCZBL == 0 && FHJJE == Currency() && FZW.empty() &&
           FSJDWMC.empty();
}

int TARU_YHBA_KJCGBAHJRYItem::Verify(std::string& msg) {
    KV_TRACE("TARU_YHBA_KJCGBAHJRYItem.Verify");
    try {
        msg.clear();
        if (!PassesRules({{FNsr->GetXM().empty(), "姓名不能为空"}, {FNsr->GetZZHM().empty(), "证件号码不能为空。"}}, msg))
            return -1;
        IPtr<INsrItems> staff = KJCGBAStaff();
        const bool known = staff && staff->IndexOfZZLXZZHM(FNsr->GetZZLX(), FNsr->GetZZHM()) >= 0;
        // Negative amounts pass: only 0 counts as missing.
        return PassesRules({{!known, "人员信息不存在。"},
                       {FZW.empty(), "职务不能为空。"},
                       {IsEmptyDate(FHJSJ), "获奖时间不能为空。"},
                       {FHJSJ.Value > Now().Value, "获奖时间不能大于当前时间。"},
                       {FGFSL == 0, "股份数量不能为空。"},
                       {FCZBL == 0, "出资比例不能为空。"},
                       {FCZBL > 1, "出资比例不能大于100%。"},
                       {FSJDWMC.empty(), "涉及单位不能为空。"},
                       {FHJJE == Currency(), "获奖金额不能为空。"}},
                      msg)
                   ? 0
                   : -1;
    } catch (const std::exception& e) {
        LogMethodError("TARU_YHBA_KJCGBAHJRYItem.Verify", e);
        return -1;
    }
}

// ---- achievement --------------------------------------------------------------------------

KV_PUBLISH(TARU_YHBA_KJCGBAJBQKItem) {
    using C = TARU_YHBA_KJCGBAJBQKItem;
    KV_KJCGBA_JBQK_PROPERTIES(KV_YHBA_PUBLISH)
}

int TARU_YHBA_KJCGBAJBQKItem::Verify(std::string& msg) {
    KV_TRACE("TARU_YHBA_KJCGBAJBQKItem.Verify");
    try {
        return PassesRules({{FKJCGMC.empty(), "科技成果名称不能空。"}, {FJBQKSM.empty(), "基本情况说明不能空。"}}, msg) ? 0
                                                                                                           : -1;
    } catch (const std::exception& e) {
        LogMethodError("TARU_YHBA_KJCGBAJBQKItem.Verify", e);
        return -1;
    }
}

// ---- lists --------------------------------------------------------------------------------

int TARU_YHBA_KJCGBAHJRYItems::IndexOfHJRYItem(IARU_YHBA_KJCGBAHJRYItem* item) {
    return IndexByIdentity(*this, item);
}

int TARU_YHBA_KJCGBAJBQKItems::IndexOfJBQKItem(IARU_YHBA_KJCGBAJBQKItem* item) {
    return IndexByIdentity(*this, item);
}

int TARU_YHBA_KJCGBASBInfos::IndexOfSBInfo(IARU_YHBA_KJCGBASBInfo* head) { return IndexByIdentity(*this, head); }

// ---- filing head --------------------------------------------------------------------------

KV_PUBLISH(TARU_YHBA_KJCGBASBInfo) {
    using C = TARU_YHBA_KJCGBASBInfo;
    KV_KJCGBA_HEAD_TEXTS_1(KV_YHBA_PUBLISH)
    p.Func<int32_t>(
        "BARS", [](const C& c) { return const_cast<C&>(c).GetBARS(); },
        [](C& c, const int32_t& v) { c.SetBARS(v); });
    KV_KJCGBA_HEAD_TEXTS_2(KV_YHBA_PUBLISH)
}

TARU_YHBA_KJCGBASBInfo::TARU_YHBA_KJCGBASBInfo() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    IPtr<ISystemBusinessInfo> months = GetGlobalSystemBusinessInfo();
    if (!agent || !months) throw Exception("未获取到扣缴义务人信息。");
    const TDateTime now = Now();
    FKJYWRID = agent->GetKJYWRID();
    FSBLX = 0;
    FWYSBH = MakeKJCGBAWYSBH(FSBLX);
    FSDYF = months->GetSDYF();
    FLXDZ = agent->GetLXDZ();
    FLXDH = agent->GetLXDH();
    // The agent's record keeps no contact person: the clerk enters one.
    FSBZT = 0;
    FBASJ = now;
    FHJRYItems = New<TARU_YHBA_KJCGBAHJRYItems>();
    FJBQKItems = New<TARU_YHBA_KJCGBAJBQKItems>();
    FSBJLH = "DR" + YHBAStamps().Next(now);
}

int32_t TARU_YHBA_KJCGBASBInfo::GetBARS() {
    std::set<std::string> persons;
    for (int i = 0; FHJRYItems && i < FHJRYItems->GetCount(); ++i)
        if (IPtr<IARU_YHBA_KJCGBAHJRYItem> person = FHJRYItems->GetHJRYItem(i))
            persons.insert(person->GetNsr()->GetNSRID());
    return int32_t(persons.size());
}

bool TARU_YHBA_KJCGBASBInfo::TryAssignFrom(IBusinessObject* source, TPropError* error) {
    if (!TBusinessObject::TryAssignFrom(source, error)) return false;
    IPtr<IARU_YHBA_KJCGBASBInfo> head = Supports<IARU_YHBA_KJCGBASBInfo>(source);
    if (!head) return true;
    IPtr<IARU_YHBA_KJCGBAHJRYItems> persons = head->GetHJRYItems();
    IPtr<IARU_YHBA_KJCGBAJBQKItems> achievements = head->GetJBQKItems();
    // The source's lists are read before ours are cleared: a head may be
    // copied onto itself.
    auto newPersons = New<TARU_YHBA_KJCGBAHJRYItems>();
    for (int i = 0; persons && i < persons->GetCount(); ++i) {
        auto person = New<TARU_YHBA_KJCGBAHJRYItem>();
        if (!person->TryAssignFrom(persons->GetHJRYItem(i).get(), error)) return false;
        newPersons->AddHJRYItem(person.get());
    }
    auto newAchievements = New<TARU_YHBA_KJCGBAJBQKItems>();
    for (int i = 0; achievements && i < achievements->GetCount(); ++i) {
        auto achievement = New<TARU_YHBA_KJCGBAJBQKItem>();
        if (!achievement->TryAssignFrom(achievements->GetJBQKItem(i).get(), error)) return false;
        newAchievements->AddJBQKItem(achievement.get());
    }
    FHJRYItems->Clear();
    for (int i = 0; i < newPersons->GetCount(); ++i) FHJRYItems->Add(newPersons->GetItem(i).get());
    FJBQKItems->Clear();
    for (int i = 0; i < newAchievements->GetCount(); ++i) FJBQKItems->Add(newAchievements->GetItem(i).get());
    return true;
}

bool TARU_YHBA_KJCGBASBInfo::SameAs(IARU_YHBA_KJCGBASBInfo* other) {
    if (!other || !SameValues(*this, *other)) return false;
    IPtr<IARU_YHBA_KJCGBAHJRYItems> persons = other->GetHJRYItems();
    if (FHJRYItems->GetCount() != persons->GetCount()) return false;
    for (int i = 0; i < FHJRYItems->GetCount(); ++i) {
        IPtr<IARU_YHBA_KJCGBAHJRYItem> mine = FHJRYItems->GetHJRYItem(i), theirs = persons->GetHJRYItem(i);
        if (!mine || !theirs || !SameValues(*mine, *theirs) ||
            mine->GetNsr()->GetNSRID() != theirs->GetNsr()->GetNSRID())
            return false;
    }
    IPtr<IARU_YHBA_KJCGBAJBQKItems> achievements = other->GetJBQKItems();
    if (FJBQKItems->GetCount() != achievements->GetCount()) return false;
    for (int i = 0; i < FJBQKItems->GetCount(); ++i) {
        IPtr<IARU_YHBA_KJCGBAJBQKItem> mine = FJBQKItems->GetJBQKItem(i), theirs = achievements->GetJBQKItem(i);
        if (!mine || !theirs || !SameValues(*mine, *theirs)) return false;
    }
    return true;
}

}  // namespace kv
