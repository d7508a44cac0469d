#include "f_ARU_FJM_GQZRFBImpl.h"

#include <unordered_set>

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SysUtils.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

// Runs the checks in order: in the ALL mode every failed check adds its
// text, else the first one ends the run.
class TChecks {
public:
    TChecks(const std::string& params, std::string& message)
        : all_(GetBaseFuncs()->GetParamValue(params, "CHECK") == "ALL"), message_(message) {
        message_.clear();
    }
    // False when the run stops here.
    bool Check(bool failed, const char* text) {
        if (!failed) return true;
        message_ += text;
        return all_;
    }
    bool All() const { return all_; }

private:
    bool all_;
    std::string& message_;
};

// The published properties of two records agree as text, ASCII letter case
// ignored.
bool SameProps(IBusinessObject& a, IBusinessObject& b) {
    const int count = a.GetPropCount();
    if (b.GetPropCount() != count) return false;
    for (int i = 0; i < count; ++i)
        if (!SameText(a.GetPropAsText(i), b.GetPropAsText(i))) return false;
    return true;
}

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

// ---- detail rows ----------------------------------------------------------------------

KV_PUBLISH(TFJM_GQZR_MXItem) {
    using C = TFJM_GQZR_MXItem;
    KV_GQZR_KEY_PROPS(C)
    p.Prop("CRF_ZRHTBH", &C::FCRF_ZRHTBH);
    p.Prop("CRF_GQZRFE", &C::FCRF_GQZRFE);
    p.Prop("CRF_ZRGQZQYZGFBZ", &C::FCRF_ZRGQZQYZGFBZ);
    p.Prop("CRF_GQZRHTXYJG", &C::FCRF_GQZRHTXYJG);
    p.Prop("CRF_GQYZ", &C::FCRF_GQYZ);
    p.Prop("CRF_XGHLSF", &C::FCRF_XGHLSF);
    p.Prop("CRF_SFFQDYNS", &C::FCRF_SFFQDYNS);
    p.Prop("CRF_BABH", &C::FCRF_BABH);
    p.Prop("CRF_BZ", &C::FCRF_BZ);
    p.Prop("SRF_SRFLX", &C::FSRF_SRFLX);
    p.Prop("SRF_KJYWRBM", &C::FSRF_KJYWRBM);
    p.Prop("SRF_KJYWRMC", &C::FSRF_KJYWRMC);
    p.Prop("SRF_YGQCRFGX", &C::FSRF_YGQCRFGX);
    p.Prop("SRF_BZ", &C::FSRF_BZ);
    p.Prop("SRF_SZSF", &C::FSRF_SZSF);
}

std::string TFJM_GQZR_MXItem::GetPropAsTextByName(const std::string& name) {
    return name == "CRF_ZRGQZQYZGFBZ" ? FCRF_ZRGQZQYZGFBZ.ToString(4) : inherited::GetPropAsTextByName(name);
}

bool TFJM_GQZR_MXItem::Verify(const std::string& params, std::string& message) {
    TChecks c(params, message);
    const Currency zero, hundred(100);
    (void)(c.Check(FCRF_ZRHTBH.empty(), "转让合同编号不能为空。") &&
           c.Check(FCRF_GQZRFE <= zero, "股权转让份额不能为空。") &&
           c.Check(FCRF_ZRGQZQYZGFBZ <= zero || FCRF_ZRGQZQYZGFBZ > hundred, "转让股权占企业总股份比重需介于0和100%。") &&
           c.Check(FCRF_GQZRHTXYJG < zero, "股权转让合同（协议）价格需大于等于0。") &&
           c.Check(FCRF_GQYZ < zero, "股权原值需大于等于0。") &&
           c.Check(FCRF_XGHLSF < zero, "相关合理税费需大于等于0。") &&
           c.Check(FCRF_SFFQDYNS && FCRF_BABH.empty(), "备案编号不能为空。") &&
           c.Check(FSRF_KJYWRBM.empty(), "纳税人识别号/社会信用代码不能为空。") &&
           c.Check(FSRF_KJYWRMC.empty(), "纳税人姓名/企业名称不能为空。") &&
           c.Check(FSRF_SRFLX == 2 && FSRF_SZSF.empty(), "[受让方类型]为[组织]时，[受让方所在省份]不能为空。"));
    return message.empty();
}

bool TFJM_GQZR_MXItem::IsEqual(IFJM_GQZR_MXItem* other) {
    if (!other) return false;
    return other == static_cast<IFJM_GQZR_MXItem*>(this) || SameProps(*this, *other);
}

int TFJM_GQZR_MXItems::IndexOf(IFJM_GQZR_MXItem* row) {
    for (int i = 0; i < GetCount(); ++i)
        if (GetMXItem(i).get() == row) return i;
    return -1;
}

IPtr<IFJM_GQZR_MXItems> TFJM_GQZR_MXItems::SelectByGQZRWYID(const std::string& gqzrwyid) {
    return Select<TFJM_GQZR_MXItems>(static_cast<IFJM_GQZR_MXItems&>(*this), &IFJM_GQZR_MXItems::GetMXItem, gqzrwyid);
}

bool TFJM_GQZR_MXItems::IsEqual(IFJM_GQZR_MXItems* other) {
    return SameLists(static_cast<IFJM_GQZR_MXItems&>(*this), other, &IFJM_GQZR_MXItems::GetMXItem);
}

void TFJM_GQZR_MXItems::Assign(IFJM_GQZR_MXItems* source) {
    CopyList<TFJM_GQZR_MXItem>(static_cast<IFJM_GQZR_MXItems&>(*this), source, &IFJM_GQZR_MXItems::GetMXItem);
}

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
    TChecks c(params, message);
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
    return other == static_cast<IFJM_GQZR_TRANSFEROR_Item*>(this) || SameProps(*this, *other);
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
    TChecks c(params, message);
    (void)(c.Check(FZRHTBH.empty(), "转让合同编号不能为空。") &&
           c.Check(FKJYWRBM.empty(), "纳税人识别号/社会信用代码不能为空。") &&
           c.Check(FKJYWRMC.empty(), "纳税人姓名/企业名称不能为空。") && c.Check(FYHS < Currency(), "印花税不能小于0。"));
    return message.empty();
}

bool TFJM_GQZR_TRANSFEREE_Item::IsEqual(IFJM_GQZR_TRANSFEREE_Item* other) {
    if (!other) return false;
    return other == static_cast<IFJM_GQZR_TRANSFEREE_Item*>(this) || SameProps(*this, *other);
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

KV_PUBLISH(TFJM_GQZR_Item) {
    using C = TFJM_GQZR_Item;
    p.Func<std::string>("GQZRWYID", [](const C& c) { return c.FKeys.GQZRWYID; },
                        [](C& c, const std::string& v) { c.FKeys.GQZRWYID = v; });
    p.Func<int32_t>("KJYWRID", [](const C& c) { return c.FKeys.KJYWRID; },
                    [](C& c, const int32_t& v) { c.FKeys.KJYWRID = v; });
    p.Func<std::string>("SDYF", [](const C& c) { return c.FKeys.SDYF; },
                        [](C& c, const std::string& v) { c.FKeys.SDYF = v; });
    p.Prop("NSRID", &C::PersonId, &C::LinkPerson);
    p.Func<std::string>("GH", [](const C& c) { return c.PersonText(&INsrItem::GetGH); });
    p.Func<std::string>("XM", [](const C& c) { return c.PersonText(&INsrItem::GetXM); });
    p.Func<std::string>("ZZLX", [](const C& c) { return c.PersonText(&INsrItem::GetZZLX); });
    p.Func<std::string>("ZZHM", [](const C& c) { return c.PersonText(&INsrItem::GetZZHM); });
    p.Func<std::string>("NSRSBH", [](const C& c) { return c.PersonText(&INsrItem::GetNSRSBH); });
    p.Prop("GQZRGRSDSSBLX", &C::FGQZRGRSDSSBLX);
    p.Prop("BTZQYKJYWRBM", &C::FBTZQYKJYWRBM);
    p.Prop("BTZQYMC", &C::FBTZQYMC);
    p.Prop("BTZQYDJXH", &C::FBTZQYDJXH);
    p.Prop("BTZQYZCZB", &C::FBTZQYZCZB);
    p.Prop("GQZRSJ", &C::FGQZRSJ);
    p.Prop("ZRSQYZMJZCJE", &C::FZRSQYZMJZCJE);
    p.Prop("SSZB", &C::FSSZB);
    p.Prop("ZBGJ", &C::FZBGJ);
    p.Prop("YYGJ", &C::FYYGJ);
    p.Prop("WFPLR", &C::FWFPLR);
    p.Prop("QTZCJE", &C::FQTZCJE);
    p.Prop("YYGDZCDQYZRSJZCGYJZ", &C::FYYGDZCDQYZRSJZCGYJZ);
    p.Prop("Tag", &C::FTag);
}

TFJM_GQZR_Item::TFJM_GQZR_Item()
    : FMXItems(New<TFJM_GQZR_MXItems>()),
      FTransferors(New<TFJM_GQZR_TRANSFEROR_Items>()),
      FTransferees(New<TFJM_GQZR_TRANSFEREE_Items>()) {
    if (IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo()) FKeys.KJYWRID = agent->GetKJYWRID();
}

void TFJM_GQZR_Item::LinkPerson(const std::string& nsrid) {
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    const int at = staff ? staff->IndexOfNSRID(nsrid) : -1;
    FNsr = at >= 0 ? staff->GetNsrItem(at) : nullptr;
    FKeys.NSRID = nsrid;
}

void TFJM_GQZR_Item::SetMXItems(IFJM_GQZR_MXItems* rows) {
    FMXItems = rows ? IPtr<IFJM_GQZR_MXItems>(rows) : IPtr<IFJM_GQZR_MXItems>(New<TFJM_GQZR_MXItems>());
}

bool TFJM_GQZR_Item::Verify(const std::string& params, std::string& message) {
    TChecks c(params, message);
    // 0100-01-01, the smallest date a date edit holds.
    const TDateTime minDate(-657434.0);
    const bool go = c.Check(FBTZQYKJYWRBM.empty(), "被投资企业统一社会信用代码不能为空。") &&
                    c.Check(FBTZQYZCZB < Currency(), "被投资企业注册资本（投资额）不能为空。") &&
                    c.Check(FGQZRSJ.Value == 0 || FGQZRSJ == minDate, "股权转让时间不能为空。") &&
                    c.Check(!FMXItems || FMXItems->GetCount() == 0, "明细信息未填写。");
    if (!go) return false;
    std::string rows;
    const bool rowsPass = VerifyRows(c.All(), params, rows);
    if (!rows.empty()) message += (message.empty() ? "" : "\r\n") + rows;
    return rowsPass && message.empty();
}

bool TFJM_GQZR_Item::VerifyRows(bool all, const std::string& params, std::string& rowText) {
    std::unordered_set<std::string> keys;
    keys.reserve(256);
    const auto add = [&rowText](int number, const std::string& text) {
        rowText += (rowText.empty() ? "" : "\r\n") + Format("【行%d】%s", {number, text});
    };
    for (int i = 0; FMXItems && i < FMXItems->GetCount(); ++i) {
        IPtr<IFJM_GQZR_MXItem> row = FMXItems->GetMXItem(i);
        if (!row) continue;
        std::string text;
        if (!row->Verify(params, text)) {
            add(i + 1, text);
            if (!all) return false;
        }
        const std::string key = row->GetCRF_ZRHTBH() + "_" + std::to_string(row->GetSRF_SRFLX()) + "_" +
                                row->GetSRF_KJYWRBM() + "_" + row->GetSRF_KJYWRMC() + "_" +
                                std::to_string(row->GetSRF_YGQCRFGX());
        if (!keys.insert(key).second) {
            add(i + 1, "填写的明细数据重复，请修改。");
            if (!all) return false;
        }
    }
    return true;
}

IPtr<IFJM_GQZR_Item> TFJM_GQZR_Item::Clone() {
    IPtr<TFJM_GQZR_Item> copy = New<TFJM_GQZR_Item>();
    copy->Assign(this);
    return copy;
}

bool TFJM_GQZR_Item::IsEqual(IFJM_GQZR_Item* other) {
    if (!other) return false;
    if (other == static_cast<IFJM_GQZR_Item*>(this)) return true;
    if (!SameProps(*this, *other)) return false;
    IPtr<IFJM_GQZR_MXItems> theirs = other->GetMXItems();
    if (FMXItems && FMXItems->GetCount() > 0) return FMXItems->IsEqual(theirs.get());
    return !theirs || theirs->GetCount() == 0;
}

void TFJM_GQZR_Item::Assign(IFJM_GQZR_Item* source) {
    if (!source || source == static_cast<IFJM_GQZR_Item*>(this)) return;
    FKeys = {source->GetKJYWRID(), source->GetSDYF(), source->GetNSRID(), source->GetGQZRWYID()};
    FNsr = source->GetNsrItem();
    FGQZRGRSDSSBLX = source->GetGQZRGRSDSSBLX();
    FTag = source->GetTag();
#define KV_COPY(Name) F##Name = source->Get##Name();
    KV_FJM_GQZR_TEXTS(KV_COPY)
    KV_FJM_GQZR_AMOUNTS(KV_COPY)
#undef KV_COPY
    FGQZRSJ = source->GetGQZRSJ();
    IPtr<TFJM_GQZR_MXItems> rows = New<TFJM_GQZR_MXItems>();
    rows->Assign(source->GetMXItems().get());
    FMXItems = rows;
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
    return TItems::QueryInterface(iid, out);
}

void TFJM_GQZR_Items::SortValue(void*, IInterface* item, const std::string& propName, TVariant& value,
                                TBusinessPropKind& kind) {
    value.VType = TVariant::Type::Str;
    value.S.clear();
    kind = TBusinessPropKind::Text;
    IPtr<IFJM_GQZR_Item> h = Supports<IFJM_GQZR_Item>(item);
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

int32_t TFJM_GQZR_Items::GetFillState() {
    if (GetCount() == 0) return 4;
    int withRows = 0;
    for (int i = 0; i < GetCount(); ++i) {
        IPtr<IFJM_GQZR_Item> h = GetGQZRItem(i);
        IPtr<IFJM_GQZR_MXItems> rows = h ? h->GetMXItems() : nullptr;
        if (rows && rows->GetCount() > 0) ++withRows;
    }
    return withRows == 0 ? 1 : withRows == GetCount() ? 2 : 3;
}

int TFJM_GQZR_Items::IndexOfGQZRWYID(const std::string& gqzrwyid) {
    for (int i = 0; i < GetCount(); ++i)
        if (IPtr<IFJM_GQZR_Item> h = GetGQZRItem(i); h && h->GetGQZRWYID() == gqzrwyid) return i;
    return -1;
}

IPtr<IFJM_GQZR_Item> TFJM_GQZR_Items::FindByGQZRWYID(const std::string& gqzrwyid) {
    const int at = IndexOfGQZRWYID(gqzrwyid);
    return at >= 0 ? GetGQZRItem(at) : nullptr;
}

int TFJM_GQZR_Items::GetPersonCount() {
    std::unordered_set<std::string> persons;
    for (int i = 0; i < GetCount(); ++i)
        if (IPtr<IFJM_GQZR_Item> h = GetGQZRItem(i)) persons.insert(h->GetNSRID());
    return int(persons.size());
}

}  // namespace kv
