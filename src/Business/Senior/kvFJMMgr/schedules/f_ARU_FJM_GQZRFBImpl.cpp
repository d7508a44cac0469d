#include "f_ARU_FJM_GQZRFBImpl.h"

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SysUtils.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

// The list's records whose GQZRWYID is the text, shared, in a new list.
template <class Impl, class List, class Item>
IPtr<List> Select(List& from, IPtr<Item> (List::*get)(int), const std::string& gqzrwyid) {
    IPtr<Impl> out = New<Impl>();
    for (int i = 0; i < from.GetCount(); ++i)
        if (IPtr<Item> r = (from.*get)(i); r && r->GetGQZRWYID() == gqzrwyid) out->Add(r.get());
    return out;
}

template <class List, class Item>
bool SameLists(List& mine, List* other, IPtr<Item> (List::*get)(int)) {
    if (!other) return false;
    if (other == &mine) return true;
    if (other->GetCount() != mine.GetCount()) return false;
    for (int i = 0; i < mine.GetCount(); ++i) {
        IPtr<Item> a = (mine.*get)(i);
        if (!a || !a->IsEqual((other->*get)(i).get())) return false;
    }
    return true;
}

// Copies of the source's records in place of the list's; nil empties it.
template <class ItemImpl, class List, class Item>
void CopyList(List& mine, List* source, IPtr<Item> (List::*get)(int)) {
    if (source == &mine) return;
    mine.Clear();
    for (int i = 0; source && i < source->GetCount(); ++i) {
        IPtr<Item> from = (source->*get)(i);
        if (!from) continue;
        IPtr<ItemImpl> copy = New<ItemImpl>();
        copy->AssignFrom(from.get());
        mine.Add(static_cast<Item*>(copy.get()));
    }
}

}  // namespace

#define KV_GQZR_KEY_PROPS(C)                                                                              \
    p.Func<int32_t>("KJYWRID", [](const C& c) { return c.FKeys.KJYWRID; },                                \
                    [](C& c, const int32_t& v) { c.FKeys.KJYWRID = v; });                                 \
    p.Func<std::string>("SDYF", [](const C& c) { return c.FKeys.SDYF; },                                  \
                        [](C& c, const std::string& v) { c.FKeys.SDYF = v; });                            \
    p.Func<std::string>("NSRID", [](const C& c) { return c.FKeys.NSRID; },                                \
                        [](C& c, const std::string& v) { c.FKeys.NSRID = v; });                           \
    p.Func<std::string>("GQZRWYID", [](const C& c) { return c.FKeys.GQZRWYID; },                          \
                        [](C& c, const std::string& v) { c.FKeys.GQZRWYID = v; });

// ---- transferor and transferee records -------------------------------------------------

KV_PUBLISH(TFJM_GQZR_TRANSFEROR_Item) {
    using C = TFJM_GQZR_TRANSFEROR_Item;
    KV_GQZR_KEY_PROPS(C)
    p.Prop("ZRHTBH", &C::FZRHTBH);
    p.Prop("GQZRFE", &C::FGQZRFE);
    p.Prop("ZRGQZQYZGFBZ", &C::FZRGQZQYZGFBZ);
    p.Prop("GQZRHTXYJG", &C::FGQZRHTXYJG);
    p.Prop("GQYZ", &C::FGQYZ);
    p.Prop("XGHLSF", &C::FXGHLSF);
    p.Prop("YHS", &C::FYHS);
    p.Prop("SFFQDYNS", &C::FSFFQDYNS);
    p.Prop("BABH", &C::FBABH);
    p.Prop("BZ", &C::FBZ);
}

std::string TFJM_GQZR_TRANSFEROR_Item::GetPropAsTextByName(const std::string& name) {
    return name == "ZRGQZQYZGFBZ" ? FZRGQZQYZGFBZ.ToString(4) : inherited::GetPropAsTextByName(name);
}

bool TFJM_GQZR_TRANSFEROR_Item::Verify(const std::string& params, std::string& message) {
    TGQZRChecks c(params, message);
    const Currency zero, hundred(100);
    (void)(c.Check(FZRHTBH.empty(), "转让合同编号不能为空。") && c.Check(FGQZRFE <= zero, "股权转让份额不能为空。") &&
           c.Check(FZRGQZQYZGFBZ <= zero || FZRGQZQYZGFBZ > hundred, "转让股权占企业总股份比重需介于0和100%。") &&
           c.Check(FGQZRHTXYJG < zero, "股权转让合同（协议）价格需大于等于0。") &&
           c.Check(FGQYZ < zero, "股权原值需大于等于0。") && c.Check(FXGHLSF < zero, "相关合理税费需大于等于0。") &&
           c.Check(FYHS < zero, "印花税需大于等于0。") && c.Check(FSFFQDYNS && FBABH.empty(), "备案编号不能为空。"));
    return message.empty();
}

bool TFJM_GQZR_TRANSFEROR_Item::IsEqual(IFJM_GQZR_TRANSFEROR_Item* other) {
    if (!other) return false;
    return other == static_cast<IFJM_GQZR_TRANSFEROR_Item*>(this) || SamePropsAsText(*this, *other);
}

KV_PUBLISH(TFJM_GQZR_TRANSFEREE_Item) {
    using C = TFJM_GQZR_TRANSFEREE_Item;
    KV_GQZR_KEY_PROPS(C)
    p.Prop("ZRHTBH", &C::FZRHTBH);
    p.Prop("SRFLX", &C::FSRFLX);
    p.Prop("KJYWRBM", &C::FKJYWRBM);
    p.Prop("KJYWRMC", &C::FKJYWRMC);
    p.Prop("YHS", &C::FYHS);
    p.Prop("YGQCRFGX", &C::FYGQCRFGX);
    p.Prop("BZ", &C::FBZ);
}
#undef KV_GQZR_KEY_PROPS

bool TFJM_GQZR_TRANSFEREE_Item::Verify(const std::string& params, std::string& message) {
    TGQZRChecks c(params, message);
    (void)(c.Check(FZRHTBH.empty(), "转让合同编号不能为空。") &&
           c.Check(FKJYWRBM.empty(), "纳税人识别号/社会信用代码不能为空。") &&
           c.Check(FKJYWRMC.empty(), "纳税人姓名/企业名称不能为空。") && c.Check(FYHS < Currency(), "印花税不能小于0。"));
    return message.empty();
}

bool TFJM_GQZR_TRANSFEREE_Item::IsEqual(IFJM_GQZR_TRANSFEREE_Item* other) {
    if (!other) return false;
    return other == static_cast<IFJM_GQZR_TRANSFEREE_Item*>(this) || SamePropsAsText(*this, *other);
}

IPtr<IFJM_GQZR_TRANSFEROR_Items> TFJM_GQZR_TRANSFEROR_Items::SelectByGQZRWYID(const std::string& gqzrwyid) {
    return Select<TFJM_GQZR_TRANSFEROR_Items>(static_cast<IFJM_GQZR_TRANSFEROR_Items&>(*this),
                                              &IFJM_GQZR_TRANSFEROR_Items::GetTransferor, gqzrwyid);
}
bool TFJM_GQZR_TRANSFEROR_Items::IsEqual(IFJM_GQZR_TRANSFEROR_Items* other) {
    return SameLists(static_cast<IFJM_GQZR_TRANSFEROR_Items&>(*this), other, &IFJM_GQZR_TRANSFEROR_Items::GetTransferor);
}
void TFJM_GQZR_TRANSFEROR_Items::Assign(IFJM_GQZR_TRANSFEROR_Items* source) {
    CopyList<TFJM_GQZR_TRANSFEROR_Item>(static_cast<IFJM_GQZR_TRANSFEROR_Items&>(*this), source,
                                        &IFJM_GQZR_TRANSFEROR_Items::GetTransferor);
}

IPtr<IFJM_GQZR_TRANSFEREE_Items> TFJM_GQZR_TRANSFEREE_Items::SelectByGQZRWYID(const std::string& gqzrwyid) {
    return Select<TFJM_GQZR_TRANSFEREE_Items>(static_cast<IFJM_GQZR_TRANSFEREE_Items&>(*this),
                                              &IFJM_GQZR_TRANSFEREE_Items::GetTransferee, gqzrwyid);
}
bool TFJM_GQZR_TRANSFEREE_Items::IsEqual(IFJM_GQZR_TRANSFEREE_Items* other) {
    return SameLists(static_cast<IFJM_GQZR_TRANSFEREE_Items&>(*this), other, &IFJM_GQZR_TRANSFEREE_Items::GetTransferee);
}
void TFJM_GQZR_TRANSFEREE_Items::Assign(IFJM_GQZR_TRANSFEREE_Items* source) {
    CopyList<TFJM_GQZR_TRANSFEREE_Item>(static_cast<IFJM_GQZR_TRANSFEREE_Items&>(*this), source,
                                        &IFJM_GQZR_TRANSFEREE_Items::GetTransferee);
}

// ---- headers --------------------------------------------------------------------------

TFJM_GQZR_Item::TFJM_GQZR_Item()
    : FTransferors(New<TFJM_GQZR_TRANSFEROR_Items>()), FTransferees(New<TFJM_GQZR_TRANSFEREE_Items>()) {
    if (IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo()) SetKJYWRID(agent->GetKJYWRID());
}

IPtr<IFJM_GQZR_Item> TFJM_GQZR_Item::Clone() {
    IPtr<TFJM_GQZR_Item> copy = New<TFJM_GQZR_Item>();
    copy->Assign(this);
    return copy;
}

// ---- header lists ---------------------------------------------------------------------

int TFJM_GQZR_Items::QueryInterface(const TGUID& iid, void** out) {
    if (iid == ISortIntf::IID) {
        IPtr<TSortImpl> sorter = New<TSortImpl>(this);
        sorter->SetOnGetValue(TGetValueEvent{&TFJM_GQZR_Items::SortValue, this});
        *out = static_cast<ISortIntf*>(sorter.detach());
        return S_OK;
    }
    if (QueryListed<TFJM_GQZR_Items, IFJM_GQZR_Items>(this, iid, out)) return S_OK;
    return TGQZR_ItemsCore::QueryInterface(iid, out);
}

void TFJM_GQZR_Items::SortValue(void*, IInterface* item, const std::string& propName, TVariant& value,
                                TBusinessPropKind& kind) {
    value.VType = TVariant::Type::Str;
    value.S.clear();
    kind = TBusinessPropKind::Text;
    IPtr<IGQZR_ItemData> h = Supports<IGQZR_ItemData>(item);
    if (!h) return;
    IPtr<INsrItem> person = h->GetNsrItem();
    if (!person) person = GetTaxNsrManager()->GetNsrItemByNsrid(h->GetNSRID());
    if (!person) return;
    if (propName == "GH")
        value.S = person->GetGH();
    else if (propName == "XM")
        value.S = person->GetXM();
    else if (propName == "ZZHM")
        value.S = person->GetZZHM();
    else if (propName == "ZZLX")
        value.S = GetZZLXCodeDict()->GetNameByCode(person->GetZZLX()).Text();
    else if (propName == "BTZQYMC")
        value.S = h->GetBTZQYMC();
}

}  // namespace kv
