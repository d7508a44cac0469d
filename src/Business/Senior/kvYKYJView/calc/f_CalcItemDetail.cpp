#include "f_CalcItemDetail.h"

#include <string_view>

#include "f_JsonLimit.h"

namespace kv {
namespace {

// Where a box takes its value from.
enum class TSource { Record, Answer, Fixed, YearCount, YearAverage, Apportioned };

struct TBoxSpec {
    const char* Name;
    const char* Caption;
    TSource Source;
    const char* Suffix = "";
};

struct TSectionSpec {
    const char* Title;
    std::vector<TBoxSpec> Boxes;
};

struct TKindSpec {
    TCalcDetailKind Kind;
    TSectionSpec Income, Other;
    const char* RateStart = "0%";
    bool RateDisabled = false;
    bool Explain = false;
};

constexpr TSource R = TSource::Record, A = TSource::Answer;

const std::vector<TBoxSpec> kJchtOther = {
    {"QT", "其他：", A}, {"QTKC", "小计：", R}, {"ZYKCDJZE", "准予扣除的捐赠额：", A}};

const std::vector<TKindSpec>& KindSpecs() {
    static const std::vector<TKindSpec> specs = {
        {TCalcDetailKind::LWBC,
         {"收入及免税", {{"SRE", "当期收入：", R}, {"FY", "费用：", R}, {"MSSR", "免税收入：", R}}},
         {"其他扣除等信息",
          {{"SYJKBX", "商业健康保险：", A}, {"SYYLBX", "税延养老保险：", A}, {"QT", "其他：", A},
           {"YXKCDSF", "允许扣除的税费：", A}, {"QTKC", "小计：", R}}}},
        {TCalcDetailKind::QT,
         {"收入及免税", {{"SRE", "当期收入：", R}, {"FY", "费用：", R}, {"MSSR", "免税收入：", R}}},
         {"其他扣除", {{"QT", "其他：", A}}},
         "20%"},
        {TCalcDetailKind::QNJ,
         {"收入及免税", {{"SRE", "全年一次奖金收入：", R}, {"MSSR", "免税收入：", R}}},
         {"其他扣除", {{"QT", "其他：", A}, {"QTKC", "小计：", R}, {"ZYKCDJZE", "准予扣除的捐赠额：", R}}},
         "0%",
         true},
        {TCalcDetailKind::NJLQ,
         {"收入及免税", {{"SRE", "当期收入：", R}, {"MSSR", "免税收入：", R}}},
         {"其他扣除等信息",
          {{"SYJKBX", "商业健康保险：", A}, {"SYYLBX", "税延养老保险：", A}, {"QT", "其他：", A},
           {"QTKC", "小计：", R}, {"ZYKCDJZE", "准予扣除的捐赠额：", A}}}},
        {TCalcDetailKind::JCHT,
         {"收入及免税收入", {{"SRE", "一次性补偿收入：", R}, {"MSSR", "免税收入：", R}}},
         {"其他扣除等信息", kJchtOther}},
        {TCalcDetailKind::YQFZRSR,
         {"收入及免税收入", {{"SRE", "收入：", R}, {"MSSR", "免税收入：", R}}},
         {"其他扣除等信息", kJchtOther}},
        {TCalcDetailKind::TQTX,
         {"收入及免税", {{"SRE", "一次性补贴收入：", R}, {"MSSR", "免税收入：", R}}},
         {"其他扣除等信息",
          {{"NJJCFY", "年均减除费用：", TSource::Fixed}, {"YearNum", "分摊年度数：", TSource::YearCount, "年"},
           {"QT", "其他：", A}, {"JCFY", "减除费用：", R}, {"QTKC", "小计：", R},
           {"ZYKCDJZE", "准予扣除的捐赠额：", A}}},
         "0%",
         true},
        {TCalcDetailKind::GQJL,
         {"收入及免税收入",
          {{"SRE", "本月股权激励收入：", R}, {"LJSRE", "本年累计股权激励收入(不含本月)：：", R},
           {"MSSR", "本年累计免税收入：", R}}},
         {"其他扣除等信息", {{"KCXMHJ", "本年累计其他：", R}, {"ZYKCDJZE", "本年累计准予扣除的捐赠额：", R}}},
         "0%",
         true},
        {TCalcDetailKind::NTBC,
         {"收入及免税",
          {{"SRE", "一次性补偿收入：", R}, {"FTYFS", "分摊月份数：", A, "个月"},
           {"YFTSR", "月分摊收入：", TSource::Apportioned}, {"DYGZ", "本期工资收入：", R}, {"MSSR", "免税收入：", R}}},
         {"其他扣除等信息", {{"QT", "其他：", A}, {"JCFY", "减除费用：", R}, {"ZYKCDJZE", "准予扣除的捐赠额：", A}}},
         "0%",
         false,
         true},
    };
    return specs;
}

const TKindSpec* SpecOf(TCalcDetailKind kind) {
    for (const TKindSpec& s : KindSpecs())
        if (s.Kind == kind) return &s;
    return nullptr;
}

// The annual deduction of the early-retirement subsidy spread over years.
const Currency kYearDeduction = Currency::FromDouble(60000);

Currency RecordAmount(IYKYJCalcItem& r, std::string_view name) {
#define KV_RECORD_AMOUNT(N) \
    if (name == #N) return r.Get##N();
    KV_CALC_ITEM_AMOUNTS(KV_RECORD_AMOUNT)
#undef KV_RECORD_AMOUNT
    return {};
}

bool IsWholeNumberBox(TSource source, std::string_view name) {
    return source == TSource::YearCount || name == "FTYFS";
}

std::string StartText(const TBoxSpec& b) {
    return IsWholeNumberBox(b.Source, b.Name) ? "0" : "0.00";
}

TDetailSection SectionOf(const TSectionSpec& spec) {
    TDetailSection s;
    s.Title = spec.Title;
    for (const TBoxSpec& b : spec.Boxes) s.Boxes.push_back({b.Name, b.Caption, StartText(b), b.Suffix});
    return s;
}

int YearCount(IYKYJCalcItem& r) {
    return int((r.GetJCFY() / kYearDeduction).Trunc(0).ToDouble());
}

int AnswerMonths(const TDetailAnswerRow* answer) {
    return answer ? int(answer->Amount("FTYFS").Trunc(0).ToDouble()) : 0;
}

// The text of a member's box; "--" where a division has no result.
std::string BoxText(const TBoxSpec& b, IYKYJCalcItem& r, const TDetailAnswerRow* answer) {
    switch (b.Source) {
        case TSource::Record: return DetailAmountText(RecordAmount(r, b.Name));
        case TSource::Answer:
            if (IsWholeNumberBox(b.Source, b.Name)) return std::to_string(AnswerMonths(answer));
            return DetailAmountText(answer ? answer->Amount(b.Name) : Currency());
        case TSource::Fixed: return DetailAmountText(kYearDeduction);
        case TSource::YearCount: return std::to_string(YearCount(r));
        case TSource::YearAverage: {
            const int years = YearCount(r);
            return years == 0 ? "--" : DetailAmountText(r.GetYNSSDE() / years);
        }
        case TSource::Apportioned: {
            const int months = AnswerMonths(answer);
            return months == 0 ? "--" : DetailAmountText((r.GetSRE() / months).Round(2));
        }
    }
    return {};
}

void FillSection(TDetailSection& section, const TSectionSpec& spec, IYKYJCalcItem& r,
                 const TDetailAnswerRow* answer) {
    for (size_t i = 0; i < spec.Boxes.size(); ++i) section.Boxes[i].Text = BoxText(spec.Boxes[i], r, answer);
}

// ---- the wage dialog's four grids

struct TWageGridSpec {
    const char* Title;
    const char* Name;
    std::vector<std::pair<const char*, const char*>> Columns;  // caption, key
    int Extra;
    std::vector<TBoxSpec> Below;
};

const std::vector<TWageGridSpec>& WageGrids() {
    static const std::vector<TWageGridSpec> grids = {
        {"收入及免税", "VSTMSSR",
         {{"本期收入", "SRE"}, {"上期累计收入", "LJSRE"}, {"本期免税收入", "MSSD"}, {"上期累计免税收入", "LSMSSR"}},
         76, {}},
        {"专项扣除", "VSTZXKC",
         {{"基本养老保险费", "JBYLAOBXF"}, {"基本医疗保险费", "JBYLBXF"}, {"失业保险费", "SYBXF"},
          {"住房公积金", "ZFGJJ"}, {"本期合计", "BQZXKCHJ"}},
         116, {{"ZXKC", "累计专项扣除：", R}}},
        {"累计专项附加扣除", "VSTZXFJKC",
         {{"子女教育", "ZNJYZCLJ"}, {"住房贷款利息", "ZFDKLXZCLJ"}, {"住房租金", "ZFZJZCLJ"}, {"赡养老人", "SYLRZCLJ"},
          {"继续教育", "JXJYZCLJ"}, {"婴幼儿照护费用", "YYZHZCLJ"}},
         116, {{"ZXFJKC", "累计专项附加扣除合计：", R}}},
        {"其他扣除等信息", "VSTQTKC",
         {{"年金", "NJ"}, {"商业健康险", "SYJKBX"}, {"税延养老险", "SYYLBX"}, {"其他", "QT"},
          {"准予扣除的捐赠额", "ZYKCDJZE"}},
         116, {{"QTKC", "累计其他扣除：", R}, {"JCFY", "累计减除费用：", R}, {"ZYKCDJZE", "累计准予扣除的捐赠额：", R}}},
    };
    return grids;
}

TDetailSection WageSection(const TWageGridSpec& spec) {
    TDetailSection s;
    s.Title = spec.Title;
    s.HasGrid = true;
    s.Grid.Name = spec.Name;
    s.Grid.Captions.push_back("所得项目名称");
    for (const auto& c : spec.Columns) s.Grid.Captions.push_back(c.first);
    s.Grid.PanelHeight = spec.Extra;
    for (const TBoxSpec& b : spec.Below) s.Boxes.push_back({b.Name, b.Caption, "0.00"});
    return s;
}

void FillWageSection(TDetailSection& s, const TWageGridSpec& spec, const std::vector<TShowRecord>& rows,
                     const std::string& itemName) {
    s.Grid.Rows.clear();
    for (const TShowRecord& row : rows) {
        std::vector<std::string> cells{itemName};
        for (const auto& c : spec.Columns) cells.push_back(DetailAmountText(row.Value(c.second)));
        s.Grid.Rows.push_back(std::move(cells));
    }
    s.Grid.PanelHeight = kDetailRowHeight * int(rows.size()) + spec.Extra;
}

bool IsCumulative(TCalcDetailKind kind) { return kind == TCalcDetailKind::GZXJ; }

}  // namespace

// ---- answer

Currency TDetailAnswerRow::Amount(const std::string& key) const {
    auto it = Values.find(key);
    Currency value;
    if (it == Values.end() || !Currency::TryParse(it->second, value)) return {};
    return value;
}

bool ReadDetailAnswer(const std::string& json, std::vector<TDetailAnswerRow>& rows) {
    rows.clear();
    nlohmann::json parsed = ParseJsonLimited(json);
    if (parsed.is_discarded() || !parsed.is_array()) return false;
    for (const nlohmann::json& element : parsed) {
        TDetailAnswerRow row;
        if (element.is_object())
            for (auto it = element.begin(); it != element.end(); ++it)
                row.Values[it.key()] = JsonText(element, it.key().c_str());
        rows.push_back(std::move(row));
    }
    return true;
}

const std::vector<std::string>& TShowRecord::Keys() {
    static const std::vector<std::string> keys = {
        "SRE",      "LJSRE",    "MSSD",       "LSMSSR",   "JBYLAOBXF", "JBYLBXF",  "SYBXF",
        "ZFGJJ",    "BQZXKCHJ", "ZNJYZCLJ",   "ZFDKLXZCLJ", "ZFZJZCLJ", "JXJYZCLJ", "SYLRZCLJ",
        "YYZHZCLJ", "NJ",       "SYJKBX",     "SYYLBX",   "QT",        "ZYKCDJZE"};
    return keys;
}

TShowRecord::TShowRecord(const TDetailAnswerRow& row) {
    for (const std::string& key : Keys()) Values.push_back(row.Amount(key));
}

Currency TShowRecord::Value(const std::string& key) const {
    const std::vector<std::string>& keys = Keys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return Values[i];
    return {};
}

// ---- the dialog's texts

TDetailBox* TCalcItemDetail::Box(const std::string& name) {
    for (TDetailSection& s : Sections)
        for (TDetailBox& b : s.Boxes)
            if (b.Name == name) return &b;
    return nullptr;
}

const TDetailBox* TCalcItemDetail::Box(const std::string& name) const {
    return const_cast<TCalcItemDetail*>(this)->Box(name);
}

const TDetailGrid* TCalcItemDetail::Grid(const std::string& name) const {
    for (const TDetailSection& s : Sections)
        if (s.HasGrid && s.Grid.Name == name) return &s.Grid;
    return nullptr;
}

std::string DetailAmountText(Currency value) { return value.ToString(2); }

std::string DetailRateText(Currency percent) { return percent.ToString(0) + "%"; }

TDetailSection DetailPersonSection() {
    TDetailSection s;
    s.Title = "基础信息";
    s.Boxes = {{"XM", "姓名：", ""}, {"ZZLX", "证件类型：", ""}, {"ZZHM", "证件号码：", ""}};
    return s;
}

void FillDetailPerson(TDetailSection& section, const TDetailPerson& person) {
    section.Boxes[0].Text = person.XM;
    section.Boxes[1].Text = person.ZZLXName;
    section.Boxes[2].Text = person.ZZHM;
}

TDetailSection DetailTaxSection(bool cumulative) {
    const std::string p = cumulative ? "累计" : "";
    TDetailSection s;
    s.Title = "税款计算";
    s.Boxes = {{"YNSSDE", p + "应纳税所得额：", "0.00"}, {"SL", "税率/预扣率：", "0%"},
               {"SSKCS", "速算扣除数：", "0.00"},        {"YNSE", p + "应纳税额：", "0.00"},
               {"JMSE", p + "减免税额：", "0.00"},        {"YINGKJSE", p + "应扣缴税额：", "0.00"},
               {"YKJSE", "已缴税额：", "0.00"},           {"YBTSE", "应补(退)税额：", "0.00"}};
    return s;
}

void FillDetailTaxSection(TDetailSection& section, IYKYJCalcItem& record) {
    for (TDetailBox& b : section.Boxes) {
        if (b.Name == "SL")
            b.Text = DetailRateText(record.GetSL());
        else if (b.Name == "NJYNSSDE")
            b.Text = BoxText({"NJYNSSDE", "", TSource::YearAverage}, record, nullptr);
        else
            b.Text = DetailAmountText(RecordAmount(record, b.Name));
    }
}

std::string TCalcItemDetailLoader::Title(TCalcDetailKind kind, const TDetailTexts& texts, const std::string& sdxm) {
    switch (kind) {
        case TCalcDetailKind::GZXJ: return "工资薪金明细查看";
        case TCalcDetailKind::LWBC: return "劳务报酬所得(一般劳务、其他非连续劳务)明细查看";
        case TCalcDetailKind::QT:
            if (sdxm == texts.AuthorCode) return "稿酬所得明细查看";
            if (sdxm == texts.RoyaltyCode) return "特许权使用费明细查看";
            return "所得明细查看";
        case TCalcDetailKind::QNJ: return "全年一次性奖金收入明细查看";
        case TCalcDetailKind::JCHT: return "解除劳动合同一次性补偿金明细查看";
        case TCalcDetailKind::YQFZRSR: return texts.ItemName + "明细查看";
        case TCalcDetailKind::NJLQ: return "年金领取所得明细查看";
        case TCalcDetailKind::TQTX: return "提前退休一次性补贴所得明细查看";
        case TCalcDetailKind::GQJL: return "个人股权激励收入明细查看";
        case TCalcDetailKind::NTBC: return "内退一次性补偿金所得明细查看";
    }
    return {};
}

TCalcItemDetail TCalcItemDetailLoader::Empty(TCalcDetailKind kind, const TDetailTexts& texts,
                                             const std::string& sdxm) {
    TCalcItemDetail d;
    d.Title = Title(kind, texts, sdxm);
    d.Sections.push_back(DetailPersonSection());
    TDetailSection tax = DetailTaxSection(IsCumulative(kind));
    if (kind == TCalcDetailKind::GZXJ) {
        for (const TWageGridSpec& g : WageGrids()) d.Sections.push_back(WageSection(g));
    } else if (const TKindSpec* spec = SpecOf(kind)) {
        d.Sections.push_back(SectionOf(spec->Income));
        d.Sections.push_back(SectionOf(spec->Other));
        tax.Boxes[1].Text = spec->RateStart;
        if (kind == TCalcDetailKind::TQTX)
            tax.Boxes.insert(tax.Boxes.begin() + 1, TDetailBox{"NJYNSSDE", "年均应纳税所得额：", "0.00"});
        d.ExplainButton = spec->Explain;
    }
    d.Sections.push_back(std::move(tax));
    return d;
}

TCalcItemDetail TCalcItemDetailLoader::Build(TCalcDetailKind kind, IYKYJCalcItem& record,
                                             const std::vector<TDetailAnswerRow>& answer,
                                             const TDetailPerson& person, const TDetailTexts& texts) {
    TCalcItemDetail d = Empty(kind, texts, record.GetSDXM());
    if (!person.Found) return d;
    FillDetailPerson(d.Sections.front(), person);
    FillDetailTaxSection(d.Sections.back(), record);
    if (kind == TCalcDetailKind::GZXJ) {
        std::vector<TShowRecord> rows;
        for (const TDetailAnswerRow& a : answer) rows.emplace_back(a);
        for (size_t i = 0; i < WageGrids().size(); ++i) {
            TDetailSection& s = d.Sections[i + 1];
            FillWageSection(s, WageGrids()[i], rows, texts.WageItemName);
            for (TDetailBox& b : s.Boxes) b.Text = DetailAmountText(RecordAmount(record, b.Name));
        }
        return d;
    }
    const TKindSpec* spec = SpecOf(kind);
    if (!spec) return d;
    const TDetailAnswerRow* last = answer.empty() ? nullptr : &answer.back();
    FillSection(d.Sections[1], spec->Income, record, last);
    FillSection(d.Sections[2], spec->Other, record, last);
    if (spec->RateDisabled)
        if (TDetailBox* rate = d.Box("SL")) rate->Enabled = false;
    return d;
}

}  // namespace kv
