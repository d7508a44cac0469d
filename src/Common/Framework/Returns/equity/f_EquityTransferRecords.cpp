#include "f_EquityTransferRecords.h"

#include <unordered_set>

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

// The unset date 0100-01-01 and 0 both mean no transfer date.
constexpr double kUnsetDate = -657434.0;

}  // namespace

TGQZRChecks::TGQZRChecks(const std::string& params, std::string& message)
    : all_(SameText(GetBaseFuncs()->GetParamValue(params, "CHECK"), "ALL")), message_(message) {
    message_.clear();
}

bool SamePropsAsText(IBusinessObject& a, IBusinessObject& b) {
    const int count = a.GetPropCount();
    if (count != b.GetPropCount()) return false;
    for (int i = 0; i < count; ++i)
        if (!SameText(a.GetPropAsText(i), b.GetPropAsText(i))) return false;
    return true;
}

// ---- the detail row ------------------------------------------------------------------

KV_PUBLISH(TGQZR_MXItem) {
    using C = TGQZR_MXItem;
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("SDYF", &C::FSDYF);
    p.Prop("NSRID", &C::FNSRID);
    p.Prop("GQZRWYID", &C::FGQZRWYID);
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

std::string TGQZR_MXItem::GetPropAsTextByName(const std::string& name) {
    return name == "CRF_ZRGQZQYZGFBZ" ? FCRF_ZRGQZQYZGFBZ.ToString(4) : inherited::GetPropAsTextByName(name);
}

bool TGQZR_MXItem::Verify(const std::string& params, std::string& message) {
    TGQZRChecks c(params, message);
    const Currency zero, hundred(100);
    c.Check(FCRF_ZRHTBH.empty(), "转让合同编号不能为空。") &&
        c.Check(FCRF_GQZRFE <= zero, "股权转让份额不能为空。") &&
        c.Check(FCRF_ZRGQZQYZGFBZ <= zero || FCRF_ZRGQZQYZGFBZ > hundred, "转让股权占企业总股份比重需介于0和100%。") &&
        c.Check(FCRF_GQZRHTXYJG < zero, "股权转让合同（协议）价格需大于等于0。") &&
        c.Check(FCRF_GQYZ < zero, "股权原值需大于等于0。") && c.Check(FCRF_XGHLSF < zero, "相关合理税费需大于等于0。") &&
        c.Check(FCRF_SFFQDYNS && FCRF_BABH.empty(), "备案编号不能为空。") &&
        c.Check(FSRF_KJYWRBM.empty(), "纳税人识别号/社会信用代码不能为空。") &&
        c.Check(FSRF_KJYWRMC.empty(), "纳税人姓名/企业名称不能为空。") &&
        c.Check(FSRF_SRFLX == 2 && FSRF_SZSF.empty(), "[受让方类型]为[组织]时，[受让方所在省份]不能为空。");
    return message.empty();
}

bool TGQZR_MXItem::IsEqual(IGQZR_MXItem* other) {
    if (!other) return false;
    if (other == static_cast<IGQZR_MXItem*>(this)) return true;
    return SamePropsAsText(*this, *other);
}

// ---- transferor and transferee records -------------------------------------------------

std::string TGQZR_TransferorCore::GetPropAsTextByName(const std::string& name) {
    return name == "ZRGQZQYZGFBZ" ? FZRGQZQYZGFBZ.ToString(4) : TBusinessObject::GetPropAsTextByName(name);
}

bool TGQZR_TransferorCore::Verify(const std::string& params, std::string& message) {
    TGQZRChecks c(params, message);
    const Currency zero, hundred(100);
    c.Check(FZRHTBH.empty(), "转让合同编号不能为空。") && c.Check(FGQZRFE <= zero, "股权转让份额不能为空。") &&
        c.Check(FZRGQZQYZGFBZ <= zero || FZRGQZQYZGFBZ > hundred, "转让股权占企业总股份比重需介于0和100%。") &&
        c.Check(FGQZRHTXYJG < zero, "股权转让合同（协议）价格需大于等于0。") &&
        c.Check(FGQYZ < zero, "股权原值需大于等于0。") && c.Check(FXGHLSF < zero, "相关合理税费需大于等于0。") &&
        c.Check(FYHS < zero, "印花税需大于等于0。") && c.Check(FSFFQDYNS && FBABH.empty(), "备案编号不能为空。");
    return message.empty();
}

bool TGQZR_TransferorCore::IsEqual(IGQZR_TransferorItem* other) {
    if (!other) return false;
    return other == static_cast<IGQZR_TransferorItem*>(this) || SamePropsAsText(*this, *other);
}

bool TGQZR_TransfereeCore::Verify(const std::string& params, std::string& message) {
    TGQZRChecks c(params, message);
    c.Check(FZRHTBH.empty(), "转让合同编号不能为空。") &&
        c.Check(FKJYWRBM.empty(), "纳税人识别号/社会信用代码不能为空。") &&
        c.Check(FKJYWRMC.empty(), "纳税人姓名/企业名称不能为空。") && c.Check(FYHS < Currency(), "印花税不能小于0。");
    return message.empty();
}

bool TGQZR_TransfereeCore::IsEqual(IGQZR_TransfereeItem* other) {
    if (!other) return false;
    return other == static_cast<IGQZR_TransfereeItem*>(this) || SamePropsAsText(*this, *other);
}

// ---- the detail list -----------------------------------------------------------------

int TGQZR_MXItems::IndexOf(IGQZR_MXItem* row) {
    for (int i = 0; i < GetCount(); ++i)
        if (GetMXItem(i).get() == row) return i;
    return -1;
}

IPtr<IGQZR_MXItems> TGQZR_MXItems::SelectByGQZRWYID(const std::string& gqzrwyid) {
    IPtr<TGQZR_MXItems> selected = New<TGQZR_MXItems>();
    for (int i = 0; i < GetCount(); ++i)
        if (IPtr<IGQZR_MXItem> row = GetMXItem(i); row && row->GetGQZRWYID() == gqzrwyid) selected->Add(row.get());
    return selected;
}

bool TGQZR_MXItems::IsEqual(IGQZR_MXItems* other) {
    if (!other) return false;
    if (other == static_cast<IGQZR_MXItems*>(this)) return true;
    if (other->GetCount() != GetCount()) return false;
    for (int i = 0; i < GetCount(); ++i) {
        IPtr<IGQZR_MXItem> mine = GetMXItem(i), theirs = other->GetMXItem(i);
        if (!mine || !mine->IsEqual(theirs.get())) return false;
    }
    return true;
}

void TGQZR_MXItems::Assign(IGQZR_MXItems* source) {
    if (source == static_cast<IGQZR_MXItems*>(this)) return;
    Clear();
    for (int i = 0; source && i < source->GetCount(); ++i) {
        IPtr<IGQZR_MXItem> from = source->GetMXItem(i);
        if (!from) continue;
        IPtr<TGQZR_MXItem> copy = New<TGQZR_MXItem>();
        copy->AssignFrom(from.get());
        Add(static_cast<IGQZR_MXItem*>(copy.get()));
    }
}

// ---- the header ----------------------------------------------------------------------

KV_PUBLISH(TGQZR_ItemCore) {
    using C = TGQZR_ItemCore;
    const auto person = [](std::string (INsrItem::*field)()) {
        return [field](const C& c) { return c.Person(field); };
    };
    p.Prop("GQZRWYID", &C::FGQZRWYID);
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("SDYF", &C::FSDYF);
    p.Func<std::string>("NSRID", person(&INsrItem::GetNSRID), [](C& c, const std::string& v) { c.SetNSRID(v); });
    p.Func<std::string>("GH", person(&INsrItem::GetGH));
    p.Func<std::string>("XM", person(&INsrItem::GetXM));
    p.Func<std::string>("ZZLX", person(&INsrItem::GetZZLX));
    p.Func<std::string>("ZZHM", person(&INsrItem::GetZZHM));
    p.Func<std::string>("NSRSBH", person(&INsrItem::GetNSRSBH));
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

TGQZR_ItemCore::TGQZR_ItemCore() : FMXItems(New<TGQZR_MXItems>()) {
    if (IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo()) FKJYWRID = agent->GetKJYWRID();
}

void TGQZR_ItemCore::SetNSRID(const std::string& v) {
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    const int at = staff ? staff->IndexOfNSRID(v) : -1;
    FNsr = at >= 0 ? staff->GetNsrItem(at) : nullptr;
}

void TGQZR_ItemCore::SetMXItems(IGQZR_MXItems* items) {
    FMXItems = items ? IPtr<IGQZR_MXItems>(items) : IPtr<IGQZR_MXItems>(New<TGQZR_MXItems>());
}

bool TGQZR_ItemCore::Verify(const std::string& params, std::string& message) {
    TGQZRChecks c(params, message);
    const bool go = c.Check(FBTZQYKJYWRBM.empty(), "被投资企业统一社会信用代码不能为空。") &&
                    c.Check(FBTZQYZCZB < Currency(), "被投资企业注册资本（投资额）不能为空。") &&
                    c.Check(FGQZRSJ.Value == 0 || FGQZRSJ.Value == kUnsetDate, "股权转让时间不能为空。") &&
                    c.Check(FMXItems->GetCount() == 0, "明细信息未填写。");
    if (!go) return false;
    std::string rows;
    const auto entry = [&rows](int number, const std::string& text) {
        if (!rows.empty()) rows += "\r\n";
        rows += Format("【行%d】%s", {number, text});
    };
    std::unordered_set<std::string> keys;
    for (int i = 0; i < FMXItems->GetCount(); ++i) {
        IPtr<IGQZR_MXItem> row = FMXItems->GetMXItem(i);
        if (!row) continue;
        std::string rowMessage;
        if (!row->Verify(params, rowMessage)) {
            entry(i + 1, rowMessage);
            if (!c.All()) break;
        }
        const std::string key = row->GetCRF_ZRHTBH() + "_" + std::to_string(row->GetSRF_SRFLX()) + "_" +
                                row->GetSRF_KJYWRBM() + "_" + row->GetSRF_KJYWRMC() + "_" +
                                std::to_string(row->GetSRF_YGQCRFGX());
        if (!keys.insert(key).second) {
            entry(i + 1, "填写的明细数据重复，请修改。");
            if (!c.All()) break;
        }
    }
    if (!rows.empty()) message += (message.empty() ? "" : "\r\n") + rows;
    return message.empty();
}

bool TGQZR_ItemCore::IsEqual(IGQZR_ItemData* other) {
    if (!other) return false;
    if (other == static_cast<IGQZR_ItemData*>(this)) return true;
    if (!SamePropsAsText(*this, *other)) return false;
    IPtr<IGQZR_MXItems> theirs = other->GetMXItems();
    if (FMXItems->GetCount() > 0) return FMXItems->IsEqual(theirs.get());
    return !theirs || theirs->GetCount() == 0;
}

void TGQZR_ItemCore::Assign(IGQZR_ItemData* source) {
    if (!source || source == static_cast<IGQZR_ItemData*>(this)) return;
    AssignFrom(source);
    FNsr = source->GetNsrItem();
    IPtr<TGQZR_MXItems> rows = New<TGQZR_MXItems>();
    rows->Assign(source->GetMXItems().get());
    FMXItems = rows;
}

// ---- the header list -----------------------------------------------------------------

int TGQZR_ItemsCore::QueryInterface(const TGUID& iid, void** out) {
    if (iid == ISortIntf::IID) {
        IPtr<TSortImpl> sorter = New<TSortImpl>(this);
        sorter->SetOnGetValue(TGetValueEvent{&TGQZR_ItemsCore::SortValue, this});
        *out = static_cast<ISortIntf*>(sorter.detach());
        return S_OK;
    }
    if (QueryListed<TGQZR_ItemsCore, IGQZR_ItemsData>(this, iid, out)) return S_OK;
    return TItems::QueryInterface(iid, out);
}

void TGQZR_ItemsCore::SortValue(void*, IInterface* item, const std::string& propName, TVariant& value,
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

IPtr<IGQZR_ItemData> TGQZR_ItemsCore::FindByGQZRWYID(const std::string& gqzrwyid) {
    const int at = IndexOfGQZRWYID(gqzrwyid);
    return at >= 0 ? GetGQZRItem(at) : nullptr;
}

int TGQZR_ItemsCore::IndexOfGQZRWYID(const std::string& gqzrwyid) {
    for (int i = 0; i < GetCount(); ++i)
        if (IPtr<IGQZR_ItemData> h = GetGQZRItem(i); h && h->GetGQZRWYID() == gqzrwyid) return i;
    return -1;
}

int TGQZR_ItemsCore::GetFillState() {
    if (GetCount() == 0) return 4;
    int filled = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (IPtr<IGQZR_ItemData> h = GetGQZRItem(i); h && h->GetMXItems()->GetCount() > 0) ++filled;
    if (filled == 0) return 1;
    return filled == GetCount() ? 2 : 3;
}

int TGQZR_ItemsCore::GetPersonCount() {
    std::unordered_set<std::string> persons;
    for (int i = 0; i < GetCount(); ++i)
        if (IPtr<IGQZR_ItemData> h = GetGQZRItem(i)) persons.insert(h->GetNSRID());
    return int(persons.size());
}

}  // namespace kv
