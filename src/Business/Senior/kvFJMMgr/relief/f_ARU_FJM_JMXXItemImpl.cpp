#include "f_ARU_FJM_JMXXItemImpl.h"

#include <stdexcept>

#include "f_CodeDictIntf.h"
#include "f_ReliefScheduleRules.h"

namespace kv {

KV_PUBLISH(TARU_FJM_JMItem) { PublishLine(p, false); }

void TARU_FJM_JMItems::Assign(IARU_FJM_JMItems* source) {
    relief::CopyEntries<IARU_FJM_JMItem>(*this, source, [] { return IPtr<IARU_FJM_JMItem>(New<TARU_FJM_JMItem>()); });
}

KV_PUBLISH(TARU_FJM_JMSummary) { PublishSummary(p, false); }

KV_PUBLISH(TARU_FJM_SSXDItem) {
    using C = TARU_FJM_SSXDItem;
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("NSRID", &C::FNSRID);
    p.Prop("FLDBID", &C::FFLDBID);
    p.Prop("SDXM", &C::FSDXM);
    p.Prop("SDYF", &C::FSDYF);
    p.Prop("XDNR", &C::FXDNR);
    p.Prop("XDGJDM", &C::Country);
    p.Prop("SSXDMCJTK", &C::TreatyName, &C::SetSSXDMCJTK);
    p.Prop("JMSE", &C::FJMSE);
    p.Prop("SSXDDM", &C::FSSXDDM);
    p.Prop("SSXDTK", &C::FSSXDTK);
    p.Prop("SSXDJMSXDM", &C::FSSXDJMSXDM);
    p.Prop("SSXDJMXZDM", &C::FSSXDJMXZDM);
    p.Prop("TXZT", &C::FillState);
    p.Prop("LXDZ_SHENG", &C::FLXDZ_SHENG);
    p.Prop("LXDZ_SHI", &C::FLXDZ_SHI);
    p.Prop("LXDZ_QX", &C::FLXDZ_QX);
    p.Prop("LXDZ_JD", &C::FLXDZ_JD);
    p.Prop("LXDZ_XXDZ", &C::FLXDZ_XXDZ);
    p.Prop("YZBM", &C::FYZBM);
    p.Prop("JMG_MC", &C::FJMG_MC);
    p.Prop("JMG_NSRSBH", &C::FJMG_NSRSBH);
    p.Prop("JMG_LXDH", &C::FJMG_LXDH);
    p.Prop("JMG_YZBM", &C::FJMG_YZBM);
    p.Prop("JMG_LXDZ", &C::FJMG_LXDZ);
    p.Prop("DZYX", &C::FDZYX);
    p.Prop("SRE", &C::FSRE);
    p.Prop("SFQDZM", &C::FSFQDZM);
    p.Prop("ZCBH", &C::FZCBH);
    p.Prop("SM", &C::FSM);
    p.Prop("JMG_DQ", &C::FJMG_DQ);
    p.Prop("ZWMC", &C::FZWMC);
    p.Prop("LXDH", &C::FLXDH);
}

std::string TARU_FJM_SSXDItem::Country() const { return FNsr ? FNsr->GetGJ() : std::string(); }

std::string TARU_FJM_SSXDItem::TreatyName() const { return GetJMXXCodeDict()->GetSSXDMCByDM(FSSXDDM); }

bool TARU_FJM_SSXDItem::TryAssignFrom(IBusinessObject* source, TPropError* error) {
    const Currency jmse = FJMSE, sre = FSRE;
    const bool copied = inherited::TryAssignFrom(source, error);
    if (IPtr<IARU_FJM_SSXDItem> from = Supports<IARU_FJM_SSXDItem>(source)) {
        IPtr<INsrItem> theirs = from->GetNsr();
        if (!FNsr || !theirs || FNsr->GetNSRID() != theirs->GetNSRID()) FNsr = theirs;
    }
    FJMSE = jmse;
    FSRE = sre;
    return copied;
}

size_t TARU_FJM_SSXDItems::Checked(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= FItems.size())
        throw std::out_of_range("列表索引越界(" + std::to_string(index) + ")");
    return static_cast<size_t>(index);
}

int TARU_FJM_SSXDItems::Add(IARU_FJM_SSXDItem* item) {
    FItems.emplace_back(item);
    return GetCount() - 1;
}

void TARU_FJM_SSXDItems::AddItems(IARU_FJM_SSXDItems* items) {
    if (!items) return;
    const int n = items->GetCount();  // the list itself appended once
    for (int i = 0; i < n; ++i) FItems.push_back(items->GetItem(i));
}

void TARU_FJM_SSXDItems::Insert(IARU_FJM_SSXDItem* item, int index) {
    if (index != GetCount()) Checked(index);
    FItems.emplace(FItems.begin() + index, item);
}

namespace {
std::string PersonId(IARU_FJM_SSXDItem& item) {
    IPtr<INsrItem> person = item.GetNsr();
    if (!person) throw std::logic_error("税收协定明细未关联人员信息。");
    return person->GetNSRID();
}
}  // namespace

int TARU_FJM_SSXDItems::IndexOf(IARU_FJM_SSXDItem* item) {
    if (!item) return -1;
    const std::string nsrid = PersonId(*item);
    for (size_t i = 0; i < FItems.size(); ++i) {
        IARU_FJM_SSXDItem& e = *FItems[i];
        if (e.GetKJYWRID() == item->GetKJYWRID() && e.GetSDXM() == item->GetSDXM() && e.GetSDYF() == item->GetSDYF() &&
            e.GetFLDBID() == item->GetFLDBID() && PersonId(e) == nsrid)
            return static_cast<int>(i);
    }
    return -1;
}

void TARU_FJM_SSXDItems::Remove(IARU_FJM_SSXDItem* item) {
    if (const int i = IndexOf(item); i >= 0) Delete(i);
}

template <class Match>
void TARU_FJM_SSXDItems::Sum(Match&& match, int& count, Currency& total) {
    count = 0;
    total = Currency();
    for (const IPtr<IARU_FJM_SSXDItem>& e : FItems)
        if (e && match(*e)) {
            ++count;
            total += e->GetJMSE();
        }
}

namespace {
// An empty filter matches every value.
bool Matches(const std::string& filter, const std::string& value) { return filter.empty() || filter == value; }
}  // namespace

void TARU_FJM_SSXDItems::SumTreatyJMSE(const std::string& xdnr, const std::string& gj, const std::string& ssxdmcjtk,
                                       int& count, Currency& total) {
    Sum(
        [&](IARU_FJM_SSXDItem& e) {
            return Matches(xdnr, e.GetXDNR()) && Matches(gj, e.GetXDGJDM()) &&
                   (ssxdmcjtk.empty() || ssxdmcjtk == e.GetSSXDMCJTK());
        },
        count, total);
}

void TARU_FJM_SSXDItems::SumTreatyJMSEByCodes(const std::string& xdnr, const std::string& ssxddm,
                                              const std::string& ssxdtk, const std::string& ssxdjmsxdm,
                                              const std::string& ssxdjmxzdm, int& count, Currency& total) {
    Sum(
        [&](IARU_FJM_SSXDItem& e) {
            return Matches(xdnr, e.GetXDNR()) && Matches(ssxddm, e.GetSSXDDM()) && Matches(ssxdtk, e.GetSSXDTK()) &&
                   Matches(ssxdjmsxdm, e.GetSSXDJMSXDM()) && Matches(ssxdjmxzdm, e.GetSSXDJMXZDM());
        },
        count, total);
}

int32_t TARU_FJM_SSXDItems::GetTXZT() {
    if (FItems.empty()) return relief::kEmptyList;
    size_t filled = 0;
    for (const IPtr<IARU_FJM_SSXDItem>& e : FItems) filled += e && e->GetTXZT() == relief::kFilled;
    if (filled == FItems.size()) return relief::kFilled;
    return filled == 0 ? relief::kNotFilled : relief::kPartial;
}

KV_PUBLISH(TARU_FJM_JMQueryCondition) { PublishCondition(p); }

}  // namespace kv
