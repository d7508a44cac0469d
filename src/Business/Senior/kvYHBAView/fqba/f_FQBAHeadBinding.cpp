#include "f_FQBAHeadBinding.h"

#include "f_KjywrInfoIntf.h"
#include "f_SysUtils.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using F = TFQBAKeyFilter;

const std::vector<TFQBAHeadField> kGPQQFields = {
    {"总股本（实收资本）：", "GBZE", 11, 2, true, F::None},
    {"地址：", "DZ", 80, -1, true, F::None},
    {"联系人：", "LXR", 50, -1, true, F::None},
    {"电话：", "DH", 40, -1, true, F::None},
};
const std::vector<TFQBAHeadField> kGQJLFields = {
    {"高新技术企业证书编号：", "GXJSQYZSBH", 28, -1, true, F::Certificate},
    {"地址：", "DZ", 80, -1, true, F::None},
    {"联系人：", "LXR", 50, -1, true, F::None},
    {"电话：", "DH", 40, -1, true, F::Phone},
    {"总股本（实收资本）：", "GBZE", 0, 2, true, F::None},
    {"每股价格：", "MGJG", 11, 2, true, F::None},
    // The basis of "其他合理方法", beside the radio buttons.
    {"", "GQJGQDFFXX", 36, -1, false, F::None},
};
const std::vector<TFQBAHeadField> kZZGBFields = {
    {"高新技术企业证书编号：", "GXJSQYZSBH", 28, -1, true, F::Certificate},
    {"地址：", "DZ", 80, -1, true, F::None},
    {"联系人：", "LXR", 50, -1, true, F::None},
    {"电话：", "DH", 40, -1, true, F::Phone},
    {"年销售额：", "NXSE", 0, 2, false, F::None},
    {"资产总额：", "ZCZE", 0, 2, true, F::None},
    {"员工人数：", "YGRS", 9, 0, true, F::None},
    {"总股本（实收资本）：", "GBZE", 0, 2, true, F::None},
    {"未分配利润转增金额：", "WFPLRZZJE", 0, 2, false, F::None},
    {"盈余公积转增金额：", "YYGJZZJE", 0, 2, false, F::None},
    {"资本公积转增金额：", "ZBGJZZJE", 0, 2, false, F::None},
};

const std::vector<TFQBAHeadRadio> kGPQQRadios = {
    {"rbIndividual", "个人认购股票等有价证券而从雇主取得折扣或补贴收入纳税确有困难分期纳税", 2, true},
    {"rbLeader", "上市公司高管人员取得股票行权时纳税确有困难分期缴税", 1, false},
};
const std::vector<TFQBAHeadRadio> kGQJLRadios = {
    {"rbSSGS", "上市公司股票", 1, true}, {"rbJZC", "净资产法", 2, true},
    {"rbLB", "类比法", 3, true},         {"rbQT", "其他合理方法", 4, true},
};
const std::vector<TFQBAHeadRadio> kNoRadios;

bool Common(char32_t key) { return key == 3 || key == 8 || key == 13 || key == 22 || key == U'-'; }
bool Digit(char32_t key) { return key >= U'0' && key <= U'9'; }

}  // namespace

const std::vector<TFQBAHeadField>& FQBAHeadFields(int kind) {
    return kind == kFQBA_GPQQ ? kGPQQFields : kind == kFQBA_GQJL ? kGQJLFields : kZZGBFields;
}

const std::vector<TFQBAHeadRadio>& FQBAHeadRadios(int kind) {
    return kind == kFQBA_GPQQ ? kGPQQRadios : kind == kFQBA_GQJL ? kGQJLRadios : kNoRadios;
}

const char* FQBAHeadRadioProp(int kind) {
    return kind == kFQBA_GPQQ ? "FQJSLB" : kind == kFQBA_GQJL ? "GQJGQDFF" : "";
}

bool FQBAPhoneKey(char32_t key) { return Common(key) || Digit(key); }

bool FQBACertificateKey(char32_t key) {
    return FQBAPhoneKey(key) || (key >= U'A' && key <= U'Z') || (key >= U'a' && key <= U'z');
}

bool FQBAKeyPasses(TFQBAKeyFilter filter, char32_t key) {
    switch (filter) {
        case F::Phone: return FQBAPhoneKey(key);
        case F::Certificate: return FQBACertificateKey(key);
        case F::None: return true;
    }
    return true;
}

// The stock-option frame has "个人认购…" checked from the start.
TFQBAHeadBinding::TFQBAHeadBinding(int kind) : kind_(kind), radio_(kind == kFQBA_GPQQ ? 2 : 0) {}

std::string TFQBAHeadBinding::Text(const std::string& prop) const {
    auto it = texts_.find(prop);
    return it == texts_.end() ? std::string() : it->second;
}

void TFQBAHeadBinding::SetText(const std::string& prop, const std::string& text) { texts_[prop] = text; }

void TFQBAHeadBinding::SetRadio(int tag) {
    radio_ = tag;
    if (kind_ == kFQBA_GQJL && !BasisVisible()) texts_["GQJGQDFFXX"].clear();
}

bool TFQBAHeadBinding::Bound(const TFQBAHeadField& f) const { return head_ && head_->HasProp(f.Prop); }

bool TFQBAHeadBinding::HasEdit(const std::string& prop) const {
    for (const TFQBAHeadField& f : FQBAHeadFields(kind_))
        if (prop == f.Prop) return true;
    return false;
}

void TFQBAHeadBinding::SetDeclareInfo(IPtr<IARU_YHBA_FQBADeclareInfo> head, bool show) {
    if (IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo()) {
        company_ = agent->GetKJYWRMC();
        declareNumber_ = agent->GetKJYWRBM();
    }
    if (radio_ == 0 && kind_ == kFQBA_GQJL) SetRadio(1);
    head_ = std::move(head);
    snapshot_.clear();
    if (head_) LoadData(show);
}

void TFQBAHeadBinding::LoadData(bool show) {
    std::string msg, field;
    headValid_ = head_->Verify(true, msg, field);
    for (const TFQBAHeadField& f : FQBAHeadFields(kind_)) {
        if (!Bound(f)) continue;
        const std::string text = head_->GetPropAsTextByName(f.Prop);
        snapshot_.emplace_back(f.Prop, text);
        if (show) texts_[f.Prop] = text;
    }
    const std::string radioProp = FQBAHeadRadioProp(kind_);
    if (radioProp.empty()) return;
    const std::string value = head_->GetPropAsTextByName(radioProp);
    for (const TFQBAHeadRadio& r : FQBAHeadRadios(kind_)) {
        if (IntToStr(r.Tag) != value) continue;
        snapshot_.emplace_back(radioProp, value);
        if (show) {
            // The stored basis comes back after the radio emptied it.
            SetRadio(r.Tag);
            if (kind_ == kFQBA_GQJL) texts_["GQJGQDFFXX"] = head_->GetPropAsTextByName("GQJGQDFFXX");
        }
    }
}

bool TFQBAHeadBinding::IsDataChanged() const {
    if (!head_) return false;
    for (const auto& [prop, value] : snapshot_)
        if (head_->GetPropAsTextByName(prop) != value) return true;
    return false;
}

void TFQBAHeadBinding::SaveData() {
    if (!head_) return;
    for (const TFQBAHeadField& f : FQBAHeadFields(kind_))
        if (Bound(f)) head_->SetPropAsTextByName(f.Prop, Trim(Text(f.Prop)));
    if (kind_ == kFQBA_GPQQ) head_->SetPropAsTextByName("FQJSLB", radio_ == 1 ? "1" : "2");
    else if (kind_ == kFQBA_GQJL && radio_ != 0) head_->SetPropAsTextByName("GQJGQDFF", IntToStr(radio_));
}

}  // namespace kv
