#include "f_FQBAEditFrames.h"

#include <algorithm>

#include "f_BaseFuncsIntf.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

using I = TFQBAInput;

const std::vector<TFQBAEditInput> kGPQQInputs = {
    {"edtYJZQZL", "有价证券种类：", I::Text, 0, 12, "填写取得（认购）有价证券的种类，如填写\"股票\"。"},
    {"edtYJZQMC", "有价证券名称：", I::Text, 0, 12, "填写取得（认购）有价证券的具体标准名称，如填写股票名称。"},
    {"edtYJZQDM", "有价证券代码：", I::Text, 0, 12, "填写取得（认购）有价证券的代码，如填写股票代码。"},
    {"edtXQRGSJ", "行权/认购时间：", I::Date, 0, 0,
     "填写纳税人实际行权（认购）有价证券的具体日期。纳税人在备案期限内多次取得有价证券的，需分别填写。"},
    {"edtXQRGJG", "行权/认购价格：", I::Number, 2, 11, "填写纳税人实际行权（认购）有价证券的价格。"},
    {"edtXQRGSL", "行权/认购数量：", I::Number, 0, 11, "填写纳税人实际行权（认购）有价证券的数量"},
    {"edtSCJG", "市场价格：", I::Number, 2, 11, "填写纳税人实际行权（认购）有价证券时的市场价格。"},
    {"edtYNSSDE", "应纳税所得额：", I::Number, 2, 11, "应纳税所得额=（市场价格-行权/认购价格）*行权/认购数量，可修改。"},
    {"cbbFQYS", "分期月数：", I::Combo, 0, 0, "填写计划分期缴纳个人所得税的月份数。"},
};
const std::vector<TFQBAEditInput> kGQJLInputs = {
    {"edtGQJLSJ", "股权奖励时间：", I::Date, 0, 0,
     "填写纳税人实际获得股权奖励的具体日期。纳税人在一个月份中多次取得股权奖励的，可一并填写。"},
    {"edtCGFS", "获得股份数：", I::Number, 0, 11, "填写纳税人实际取得的股权份额。"},
    {"edtCGBL", "持股比例（0%-100%）：", I::Number, 4, 11, "填写纳税人实际取得的持股比例。"},
    {"edtJSJG", "计税金额：", I::Number, 2, 11, "计税金额=每股价格×获得股份数，或根据持股比例换算。"},
    {"edtYNSSDE", "应缴个人所得税：", I::Number, 2, 11,
     "应缴个人所得税=（计税价格÷规定月份数×税率－速算扣除数）×规定月份数。税率按件《个人所得税法》中《个人所得税税率表一"
     "（工资、薪金所得适用）》确定。规定月份数按件本公告有关规定确定。"},
};
const std::vector<TFQBAEditInput> kZZGBInputs = {
    {"edtCGFS", "持有股份数：", I::Number, 0, 11, "填写纳税人实际持有股权份额。"},
    {"edtCGBL", "持股比例(0%-100%)：", I::Number, 4, 11, "填写纳税人实际持股比例。"},
    {"edtJSJG", "计税金额：", I::Number, 2, 11,
     "计税金额=（未分配利润转增金额+盈余公积转增金额+资本公积转增金额）*持股比例*100%。"},
    {"edtYNSSDE", "应缴个人所得税：", I::Number, 2, 11, "应缴个人所得税=计税金额*20%。"},
};

std::string PropOf(const std::string& name) { return name.size() > 3 ? name.substr(3) : std::string(); }

Currency Times(Currency a, Currency b) { return Currency::FromDouble(a.ToDouble() * b.ToDouble()); }

std::string PlanName(const char* stem, int year) { return std::string(stem) + IntToStr(year); }

// ---- stock options ---------------------------------------------------------------------

class TGPQQEditFrame : public TFQBAEditFrame {
public:
    TGPQQEditFrame() : TFQBAEditFrame(kFQBA_GPQQ, 150, kGPQQInputs) {}

    void SaveData() override {
        IPtr<IARU_YHBA_FQBAGPQQItem> r = Supports<IARU_YHBA_FQBAGPQQItem>(row_);
        if (!r) return;
        r->SetYJZQZL(Trim(Text("edtYJZQZL")));
        r->SetYJZQMC(Trim(Text("edtYJZQMC")));
        r->SetYJZQDM(Trim(Text("edtYJZQDM")));
        r->SetXQRGSJ(DateOf(Text("edtXQRGSJ"), r->GetXQRGSJ()));
        r->SetXQRGJG(Number(Text("edtXQRGJG")));
        r->SetXQRGSL(int32_t(Whole(Text("edtXQRGSL"))));
        r->SetSCJG(Number(Text("edtSCJG")));
        r->SetYNSSDE(Number(Text("edtYNSSDE")));
        r->SetFQYS(combo_ + 1);
    }
    bool CheckData(std::string& msg) override { return CheckDate("edtXQRGSJ", msg); }

protected:
    void Show() override {
        IPtr<IARU_YHBA_FQBAGPQQItem> r = Supports<IARU_YHBA_FQBAGPQQItem>(row_);
        if (!r) return;
        Assign("edtYJZQZL", r->GetYJZQZL());
        Assign("edtYJZQMC", r->GetYJZQMC());
        Assign("edtYJZQDM", r->GetYJZQDM());
        Assign("edtXQRGSJ", DateText(r->GetXQRGSJ()));
        Assign("edtXQRGJG", Money(r->GetXQRGJG()));
        Assign("edtXQRGSL", IntToStr(r->GetXQRGSL()));
        Assign("edtSCJG", Money(r->GetSCJG()));
        Assign("edtYNSSDE", Money(r->GetYNSSDE()));
        combo_ = std::clamp(r->GetFQYS() - 1, 0, 5);
    }
    // The taxable income follows price, market price and count while all
    // three are given; otherwise the clerk's own figure stays.
    void Changed(const std::string& name) override {
        if (name != "edtXQRGJG" && name != "edtSCJG" && name != "edtXQRGSL") return;
        const Currency p = Number(Text("edtXQRGJG")), m = Number(Text("edtSCJG"));
        const int64_t n = Whole(Text("edtXQRGSL"));
        if (p == Currency() || m == Currency() || n == 0) return;
        Assign("edtYNSSDE", Money(p > m ? Currency() : Times(Currency(n), m - p)));
    }
};

// ---- the plan kinds --------------------------------------------------------------------

class TPlanEditFrame : public TFQBAEditFrame {
public:
    using TFQBAEditFrame::TFQBAEditFrame;

    void SaveData() override {
        if (!row_) return;
        SaveCommon();
        row_->SetPropAsTextByName("CGFS", IntToStr(Whole(Text("edtCGFS"))));
        row_->SetPropAsTextByName("CGBL", Number(Text("edtCGBL")).ToString(4));
        row_->SetPropAsTextByName("JSJG", Number(Text("edtJSJG")).ToString(4));
        row_->SetYNSSDE(Number(Text("edtYNSSDE")));
        SavePlan();
    }

protected:
    virtual void SaveCommon() {}
    void ShowCommon() {
        Assign("edtCGFS", row_->GetPropAsTextByName("CGFS"));
        Assign("edtCGBL", Number(row_->GetPropAsTextByName("CGBL")).ToString(4));
        Assign("edtJSJG", Money(Number(row_->GetPropAsTextByName("JSJG"))));
        Assign("edtYNSSDE", Money(row_->GetYNSSDE()));
        BuildPlan();
    }
    Currency param_;
};

class TGQJLEditFrame : public TPlanEditFrame {
public:
    TGQJLEditFrame() : TPlanEditFrame(kFQBA_GQJL, 379, kGQJLInputs) {}
    bool CheckData(std::string& msg) override { return CheckDate("edtGQJLSJ", msg); }

protected:
    void ReadParams(const std::string& params) override {
        param_ = Number(GetBaseFuncs()->GetParamValue(params, "MGJG"));
    }
    void Show() override {
        IPtr<IARU_YHBA_FQBAGQJLItem> r = Supports<IARU_YHBA_FQBAGQJLItem>(row_);
        if (!r) return;
        Assign("edtGQJLSJ", DateText(r->GetGQJLSJ()));
        ShowCommon();
    }
    void SaveCommon() override {
        if (IPtr<IARU_YHBA_FQBAGQJLItem> r = Supports<IARU_YHBA_FQBAGQJLItem>(row_))
            r->SetGQJLSJ(DateOf(Text("edtGQJLSJ"), r->GetGQJLSJ()));
    }
    // The taxable amount is the shares at the head's price per share.
    void Changed(const std::string& name) override {
        if (name == "edtCGFS") Assign("edtJSJG", Money(Times(Currency(Whole(Text("edtCGFS"))), param_)));
    }
};

class TZZGBEditFrame : public TPlanEditFrame {
public:
    TZZGBEditFrame() : TPlanEditFrame(kFQBA_ZZGB, 375, kZZGBInputs) {}

protected:
    void ReadParams(const std::string& params) override {
        param_ = Number(GetBaseFuncs()->GetParamValue(params, "ZZJE"));
    }
    void Show() override {
        if (Supports<IARU_YHBA_FQBAZZGBItem>(row_)) ShowCommon();
    }
    // The ratio of the capitalised amount; the tax is a fifth of it. A
    // taxable amount still being typed ("12.") leaves the tax alone.
    void Changed(const std::string& name) override {
        if (name == "edtCGBL") {
            const Currency v = Currency::FromDouble(Number(Text("edtCGBL")).ToDouble() * param_.ToDouble() / 100);
            Assign("edtJSJG", Money(v));
            Assign("edtYNSSDE", Money(Times(v, Currency::FromDouble(0.2))));
        } else if (name == "edtJSJG") {
            const std::string t = Trim(Text("edtJSJG"));
            if (t.empty() || t.back() != '.')
                Assign("edtYNSSDE", Money(Times(Number(t), Currency::FromDouble(0.2))));
        }
    }
};

}  // namespace

std::unique_ptr<TFQBAEditFrame> TFQBAEditFrame::Make(int kind) {
    switch (kind) {
        case kFQBA_GPQQ: return std::make_unique<TGPQQEditFrame>();
        case kFQBA_GQJL: return std::make_unique<TGQJLEditFrame>();
        case kFQBA_ZZGB: return std::make_unique<TZZGBEditFrame>();
        default: return nullptr;
    }
}

std::string TFQBAEditFrame::Text(const std::string& name) const {
    auto it = texts_.find(name);
    return it == texts_.end() ? std::string() : it->second;
}

void TFQBAEditFrame::SetText(const std::string& name, const std::string& text) {
    texts_[name] = text;
    Changed(name);
}

void TFQBAEditFrame::SetDetailItem(IPtr<IARU_YHBA_FQBAItem> row, const std::string& params, bool show) {
    row_ = std::move(row);
    if (show) {
        ReadParams(params);
        if (row_) Show();
    }
    snapshot_.clear();
    if (!row_) return;
    for (const TFQBAEditInput& in : Inputs()) {
        const std::string prop = PropOf(in.Name);
        if (row_->HasProp(prop)) snapshot_.emplace_back(prop, row_->GetPropAsTextByName(prop));
    }
    if (HasPlan())
        for (int n = 1; n <= 5; ++n)
            for (const char* stem : {"JXJNSJ_", "JXJNSE_"})
                snapshot_.emplace_back(PlanName(stem, n), row_->GetPropAsTextByName(PlanName(stem, n)));
    std::string msg, field;
    itemValid_ = row_->Verify(true, msg, field);
}

bool TFQBAEditFrame::IsDataChanged() const {
    if (!row_) return false;
    for (const auto& [prop, value] : snapshot_)
        if (row_->GetPropAsTextByName(prop) != value) return true;
    return false;
}

bool TFQBAEditFrame::CheckData(std::string& msg) {
    msg.clear();
    return true;
}

bool TFQBAEditFrame::CheckDate(const std::string& name, std::string& msg) const {
    const std::string text = Trim(Text(name));
    if (GetBaseFuncs()->TextToDate(text, TDateTime()) > TDateTime()) return true;
    msg = Format("%s不是有效的时间。", {text});
    return false;
}

void TFQBAEditFrame::RestoreData() {
    if (!row_) return;
    for (const auto& [prop, value] : snapshot_)
        if (row_->HasProp(prop)) row_->SetPropAsTextByName(prop, value);
}

std::string TFQBAEditFrame::FindControlByProp(const std::string& prop) const {
    if (prop.empty()) return {};
    for (const TFQBAEditInput& in : Inputs())
        if (std::string(in.Name).find(prop) != std::string::npos) return in.Name;
    return {};
}

// ---- plan ------------------------------------------------------------------------------

void TFQBAEditFrame::BuildPlan() {
    const auto entry = [this](int year) -> TFQBAPlanRow& {
        for (TFQBAPlanRow& p : plan_)
            if (p.Year == year) return p;
        plan_.push_back({year == kTotalYear, year, TDateTime(), Currency()});
        return plan_.back();
    };
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    for (int i = 0; i < row_->GetPropCount(); ++i) {
        const std::string name = row_->GetPropName(i);
        const bool amount = name.find("JXJNSE_") != std::string::npos;
        if (!amount && name.find("JXJNSJ_") == std::string::npos) continue;
        const int year = StrToIntDef(name.substr(name.size() - 1), 0);
        if (year == 0) continue;
        const std::string text = row_->GetPropAsTextByName(name);
        if (amount) entry(year).Amount = Number(text);
        else entry(year).Date = funcs->TextToDate(text, TDateTime());
    }
    entry(kTotalYear).Amount = row_->GetYNSSDE();
    std::sort(plan_.begin(), plan_.end(), [](const TFQBAPlanRow& a, const TFQBAPlanRow& b) { return a.Year < b.Year; });
}

void TFQBAEditFrame::SavePlan() {
    for (const TFQBAPlanRow& p : plan_) {
        if (p.Total) continue;
        row_->SetPropAsTextByName(PlanName("JXJNSJ_", p.Year), FormatDateTime("yyyy-mm-dd", p.Date));
        row_->SetPropAsTextByName(PlanName("JXJNSE_", p.Year), Money(p.Amount));
    }
}

std::string TFQBAEditFrame::PlanCell(int index, int column) const {
    if (index < 0 || index >= int(plan_.size())) return {};
    const TFQBAPlanRow& p = plan_[size_t(index)];
    switch (column) {
        case 0: return p.Total ? "合计" : Format("第%d年", {p.Year});
        case 1: return p.Total || p.Date == TDateTime() ? std::string() : FormatDateTime("yyyy-mm-dd", p.Date);
        case 2: return Money(p.Amount);
        default: return {};
    }
}

bool TFQBAEditFrame::PlanEditable(int index, int column) const {
    return !readOnly_ && index >= 0 && index < int(plan_.size()) && !plan_[size_t(index)].Total && column >= 1 &&
           column <= 2;
}

void TFQBAEditFrame::PlanNewText(int index, int column, const std::string& text) {
    if (!PlanEditable(index, column)) return;
    TFQBAPlanRow& p = plan_[size_t(index)];
    if (column == 1) {
        p.Date = text.empty() ? TDateTime() : std::max(GetBaseFuncs()->TextToDate(text, TDateTime()), TDateTime());
        if (!text.empty() && p.Date == TDateTime()) GetUIService()->ShowInfo(Format("%s不是有效的时间。", {text}));
        return;
    }
    p.Amount = Number(text);
    Currency sum;
    for (const TFQBAPlanRow& other : plan_)
        if (!other.Total) sum = sum + other.Amount;
    plan_.back().Amount = sum;
}

// ---- values ----------------------------------------------------------------------------

Currency TFQBAEditFrame::Number(const std::string& text) {
    Currency c;
    return Currency::TryParse(Trim(text), c) ? c : Currency();
}

int64_t TFQBAEditFrame::Whole(const std::string& text) { return StrToInt64Def(Trim(text), 0); }

std::string TFQBAEditFrame::DateText(TDateTime date) {
    return date <= TDateTime() ? std::string() : FormatDateTime("yyyy-mm-dd", date);
}

TDateTime TFQBAEditFrame::DateOf(const std::string& text, TDateTime current) {
    return GetBaseFuncs()->TextToDate(Trim(text), current);
}

}  // namespace kv
