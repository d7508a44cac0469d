#include "f_SREDetailsLogic.h"

#include <nlohmann/json.hpp>

#include "f_CodeDictIntf.h"
#include "f_UIIntf.h"

namespace kv {

namespace {

// The four values and the two totals of a wage or an equity-incentive row.
struct TDays {
    Currency JNTS, JWTS, JNZF, JWZF, GZTS, SRZE;
};

bool ReadDays(IARU_YKYJ_TaxItem* r, TDays& d) {
    if (IPtr<IARU_YKYJ_TaxItemGZXJ> w = Supports<IARU_YKYJ_TaxItemGZXJ>(r)) {
        d = {w->GetJNTS(), w->GetJWTS(), w->GetJNZF(), w->GetJWZF(), w->GetGZTS(), w->GetSRZE()};
        return true;
    }
    if (IPtr<IARU_YKYJ_TaxItemGQJL> q = Supports<IARU_YKYJ_TaxItemGQJL>(r)) {
        d = {q->GetJNTS(), q->GetJWTS(), q->GetJNZF(), q->GetJWZF(), q->GetGZTS(), q->GetSRZE()};
        return true;
    }
    return false;
}

template <class R>
void Write(R& r, const TDays& d) {
    r.SetJNTS(d.JNTS);
    r.SetJWTS(d.JWTS);
    r.SetJNZF(d.JNZF);
    r.SetJWZF(d.JWZF);
}

void WriteDays(IARU_YKYJ_TaxItem* r, const TDays& d) {
    if (IPtr<IARU_YKYJ_TaxItemGZXJ> w = Supports<IARU_YKYJ_TaxItemGZXJ>(r)) Write(*w, d);
    else if (IPtr<IARU_YKYJ_TaxItemGQJL> q = Supports<IARU_YKYJ_TaxItemGQJL>(r)) Write(*q, d);
}

Currency Amount(const std::string& text) {
    Currency c;
    return Currency::TryParse(Trim(text), c) ? c : Currency();
}

}  // namespace

bool TSREDetailsLogic::Init() {
    try {
        IPtr<IARU_YKYJ_TaxItem> copy;
        if (manager_->NewTaxItem(copy, record_->GetSDXM()) != 0 || !copy)
            throw Exception("创建TaxItemManager.NewTaxItem所得项目[" + record_->GetSDXM() + "]对象失败！");
        copy->AssignFrom(record_.get());
        copy->SetNsr(record_->GetNsr().get());
        copy_ = copy;
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmYKYJSREDetailsEdit.Init]") + e.what());
        return false;
    }
}

std::string TSREDetailsLogic::Head(const std::string& field) const {
    if (!copy_) return {};
    if (field == "lblGH") return copy_->GetGH();
    if (field == "lblXM") return copy_->GetXM();
    if (field == "lblZZLX") return GetCodeDictService()->GetZZLXCodeDict()->GetNameByCode(copy_->GetZZLX()).Text();
    if (field == "lblZZHM") return copy_->GetZZHM();
    if (field == "lblSDQQ") return FormatDateTime("yyyy.mm.dd", copy_->GetQSRQ());
    if (field == "lblSDQZ") return FormatDateTime("yyyy.mm.dd", copy_->GetZZRQ());
    return {};
}

std::string TSREDetailsLogic::Value(const std::string& field) const {
    TDays d;
    IPtr<ISDXMCodeDict> items = GetCodeDictService()->GetSDXMCodeDict();
    const std::string sdxm = copy_ ? copy_->GetSDXM() : std::string();
    if (!copy_ || (sdxm != items->GetDM0101() && sdxm != items->GetDM0109()) || !ReadDays(copy_.get(), d)) return {};
    const std::pair<const char*, Currency> values[] = {{"edtJNZF", d.JNZF}, {"edtJWZF", d.JWZF}, {"edtSRE", d.SRZE},
                                                       {"edtJNTS", d.JNTS}, {"edtJWTS", d.JWTS}, {"edtTS", d.GZTS}};
    for (const auto& [name, value] : values)
        if (field == name) return value.ToString(2);
    return {};
}

void TSREDetailsLogic::Take(const std::string& jnts, const std::string& jwts, const std::string& jnzf,
                            const std::string& jwzf) {
    if (!copy_) return;
    TDays d;
    d.JNTS = Amount(jnts), d.JWTS = Amount(jwts), d.JNZF = Amount(jnzf), d.JWZF = Amount(jwzf);
    WriteDays(copy_.get(), d);
    copy_->Calc("");
}

const std::string& TSREDetailsLogic::Hint(const std::string& field) const {
    static const std::string none;
    const auto it = hints_.find(field);
    return it == hints_.end() ? none : it->second;
}

bool TSREDetailsLogic::Save(const std::string& jnts, const std::string& jwts, const std::string& jnzf,
                            const std::string& jwzf) {
    try {
        if (!copy_) return false;
        Take(jnts, jwts, jnzf, jwzf);
        hints_.clear();
        bool valid = copy_->Verify("") == 0;
        if (!valid) {
            const std::string text = copy_->GetErrorMsg();
            if (text.empty()) {
                GetUIService()->ShowInfo("错误信息不明确，请确认！");
                LogError("后台无有效的组织错误信息");
                valid = true;
            } else {
                valid = true;
                const nlohmann::json entries = nlohmann::json::parse(text, nullptr, false);
                for (const nlohmann::json& e : entries.is_array() ? entries : nlohmann::json::array()) {
                    const std::string prop = e.value("PropName", "");
                    if (prop != "JNTS" && prop != "JWTS" && prop != "JNZF" && prop != "JWZF") continue;
                    hints_["edt" + prop] = e.value("ErrorMsg", "");
                    valid = false;
                }
            }
        }
        if (!valid) return false;
        record_->AssignFrom(copy_.get());
        GetUIService()->ShowInfo("修改成功！");
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmYKYJSREDetailsEdit.btnSaveClick]") + e.what());
        return false;
    }
}

}  // namespace kv
