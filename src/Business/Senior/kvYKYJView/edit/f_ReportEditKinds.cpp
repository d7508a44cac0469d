#include "f_ReportEditKinds.h"

#include "f_CodeDictIntf.h"

namespace kv {
namespace {

using C = TEditControl;
constexpr C M = C::Money;

// Read-only and disabled fields, as the form has them.
TEditFieldDef RO(const char* name, const char* caption, C control = M) { return {name, caption, control, true}; }
TEditFieldDef Off(const char* name, const char* caption, C control = M) { return {name, caption, control, false, true}; }

}  // namespace

const std::vector<TEditPanelDef>& EditPanels() {
    static const std::vector<TEditPanelDef> panels = {
        {"pnlNsr", "基础信息",
         {{"edtGH", "工号：", C::Search}, {"edtXM", "姓名：", C::Search}, RO("edtZZLX", "证件类型：", C::Text),
          {"edtZZHM", "证件号码：", C::Search}, Off("edtQSRQ", "所得期间起：", C::Date),
          Off("edtZZRQ", "所得期间止：", C::Date)}},
        {"pnlSDXM", "", {{"cbxSDXM", "所得项目：", C::Combo}, {"lblHint", "（其他连续劳务报酬适用于实习学生）", C::Label}}},
        {"pnlSRMS", "本期收入及免税收入",
         {{"edtSRE", "本期收入：", M}, {"edtMSSD", "本期免税收入：", M}, RO("edtFY", "费用：")}},
        {"pnlSRMS_GZXJ", "本期收入及免税收入",
         {{"edtSRE_GZXJ", "本期收入：", M}, {"edtMSSD_GZXJ", "本期免税收入：", M},
          {"Label29", "如不能确定适用公式，可点击|帮助|进行系统引导，居民身份证的无需选择。", C::Help},
          {"cbxSYGS_GZXJ", "适用公式：", C::Combo}, {"btnLLMX_GZXJ", "请录入明细", C::Button}}},
        {"pnlZXKC", "本期专项扣除",
         {{"edtJBYLAOBXF", "基本养老保险费：", M}, {"edtJBYLBXF", "基本医疗保险费：", M}, {"edtSYBXF", "失业保险费：", M},
          {"edtZFGJJ", "住房公积金：", M}, RO("edtBQZXKCHJ", "小计：")}},
        {"pnlQTKC", "本期其他扣除",
         {{"edtNJ", "企业(职业)年金：", M}, {"edtSYJKBX", "商业健康保险：", M}, {"edtSYYLBX", "税延养老保险：", M},
          {"edtQT", "其他：", M}, RO("edtBQQTKCHJ", "小计：")}},
        {"pnlQT", "本期其他",
         {Off("cbxJCFY", "减除费用标准：", C::Combo), {"edtJMSE", "减免税额：", M}, RO("edtYKJSE", "已缴税额："),
          {"edtZYKCDJZE", "准予扣除的捐赠额：", M}, {"edtBZ", "备注：", C::Text}}},
        {"pnlZXFJKC", "累计专项附加扣除",
         {{"edtZNJYZCLJ", "子女教育：", M}, {"edtZFDKLXZCLJ", "住房贷款利息：", M}, {"edtZFZJZCLJ", "住房租金：", M},
          {"edtJXJYZCLJ", "继续教育：", M}, {"edtSYLRZCLJ", "赡养老人：", M}, {"edtYYZHZCLJ", "婴幼儿照护费用：", M},
          RO("edtZXFJKCHJLJ", "小计：")}},
        {"pnlTips", "", {{"lblTips", "", C::Label}}},
        {"pnlQTKC3", "本期其他扣除",
         {{"edtSYJKBX3", "商业健康保险：", M}, {"edtSYYLBX3", "税延养老保险：", M}, {"edtQT3", "其他：", M},
          RO("edtBQQTKCHJ3", "小计："), {"edtYXKCDSF", "允许扣除的税费：", M}}},
        {"pnlQT3", "本期其他",
         {RO("edtZYCB", "展业成本："), Off("cbxJCFY1", "减除费用标准：", C::Combo), {"edtJMSE3", "减免税额：", M},
          RO("edtYKJSE3", "已缴税额："), {"edtZYKCDJZE2", "准予扣除的捐赠额：", M}, {"edtBZ3", "备注：", C::Text}}},
        {"pnlQTKC2", "本期其他扣除", {{"edtQT1", "其他：", M}, RO("edtBQQTKCHJ1", "小计：")}},
        {"pnlQT2", "本期其他",
         {{"edtJMSE1", "减免税额：", M}, RO("edtYKJSE1", "已缴税额："), {"edtZYKCDJZE3", "准予扣除的捐赠额：", M},
          {"edtBZ1", "备注：", C::Text}, {"lblTipsJCHT", "", C::Label}}},
        {"pnlNJLQ_SR", "本期收入及免税收入",
         {{"edtNJLQ_SRE", "年金领取收入额：", M}, {"edtYWSJFE", "已完税缴费额：", M}, {"edtQBJFE", "全部缴费额：", M},
          {"cbxSFYCXLQ", "是否一次性领取：", C::Combo}, {"cbxLQFS", "领取方式：", C::Combo},
          {"cbb_LQYY", "领取原因：", C::Combo}, {"edtNJLQ_MSSD", "免税收入：", M}}},
        {"pnlNJLQ_KC", "本期其他扣除",
         {{"edtNJLQ_SYJKBX", "商业健康保险：", M}, {"edtNJLQ_SYYLBX", "税延养老保险：", M}, {"edtNJLQ_QT", "其他：", M},
          RO("edtNJLQ_BQQTKCHJ", "小计：")}},
        {"pnlNJLQ_QT", "本期其他",
         {{"edtNJLQ_ZYKCDJZE", "准予扣除的捐赠额：", M}, {"edtNJLQ_JMSE", "减免税额：", M},
          RO("edtNJLQ_YJSE", "已缴税额："), {"edtNJLQ_BZ", "备注：", C::Text}}},
        {"pnlGQJL_SR", "本期收入及免税收入",
         {{"edtSRE_GQJL", "本月股权激励收入：", M}, {"edtLJSRE_GQJL", "本年累计股权激励收入(不含本月)：", M},
          {"edtMSSD_GQJL", "本年累计免税收入：", M},
          {"Label13", "如不能确定适用公式，可点击|帮助|进行系统引导，居民身份证的无需选择。", C::Help},
          {"cbxSYGS_GQJL", "适用公式：", C::Combo}, {"btnLLMX_GQJL", "请录入明细", C::Button}}},
        {"pnlGQJL_KC", "扣除及减除",
         {{"edtQT_GQJL", "本年累计其他：", M}, {"edtZYKCDJZE_GQJL", "本年累计准予扣除的捐赠额：", M}}},
        {"pnlGQJL_QT", "其他",
         {{"edtJMSE_GQJL", "本年累计减免税额：", M}, {"edtYKJSE_GQJL", "本年累计已缴税额：", M},
          {"edtBZ_GQJL", "备注：", C::Text}}},
        {"pnlTQTX_KC", "扣除及减除",
         {{"edtTQTX_YearNum", "分摊年度数：", C::Whole}, Off("edtTQTX_NJJCFY", "年均减除费用："),
          Off("edtTQTX_JCFY", "减除费用："), {"edtTQTX_QT", "其他：", M}, RO("edtTQTX_BQQTKCHJ", "小计：")}},
        {"pnlTQTX_QT", "本期其他",
         {{"edtTQTX_ZYKCDJZE", "准予扣除的捐赠额：", M}, {"edtTQTX_JMSE", "减免税额：", M},
          RO("edtTQTX_YJSE", "已缴税额："), {"edtTQTX_BZ", "备注：", C::Text}}},
        {"pnlNTBC_SR", "本期收入及免税收入",
         {{"edtNTBC_SRE", "一次性补偿收入：", M}, {"edtNTBC_FTYFS", "分摊月份数：", C::Whole},
          RO("edtNTBC_YFTSRE", "月分摊收入："), {"edtNTBC_MSSD", "免税收入：", M}}},
        {"pnlNTBC_KC", "本期其他扣除", {{"edtNTBC_QT", "其他：", M}, RO("edtNTBC_QTHJ", "小计：")}},
        {"pnlNTBC_QT", "本期其他",
         {{"edtNTBC_ZYKCJZE", "准予扣除的捐赠额：", M}, {"edtNTBC_JMSE", "减免税额：", M},
          RO("edtNTBC_YKJSE", "已缴税额："), RO("edtNTBC_JCFY", "减除费用："), {"edtNTBC_BZ", "备注：", C::Text}}},
    };
    return panels;
}

namespace {

using B = std::vector<std::pair<const char*, const char*>>;

// What the labour kinds share: their panels and bindings.
const B kLabourTail = {{"BQQTKC.SYJKBX", "edtSYJKBX3"}, {"BQQTKC.SYYLBX", "edtSYYLBX3"}, {"BQQTKC.QT", "edtQT3"},
                       {"BQQTKC.BQQTKCHJ", "edtBQQTKCHJ3"}, {"BQQTKC.YXKCDSF", "edtYXKCDSF"}};
const B kLabourEnd = {{"JMSE", "edtJMSE3"}, {"YKJSE", "edtYKJSE3"}, {"BZ", "edtBZ3"},
                      {"ZYKCDJZE", "edtZYKCDJZE2"}, {"FY", "edtFY"}};

B Joined(std::initializer_list<B> parts) {
    B all;
    for (const B& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The panels and bindings of author's remuneration and the kinds laid out
// like it; withFee: the kind shows its expenses.
TEditKindDef LikeAuthors(TEditKind kind, bool withFee, const char* income, bool donation) {
    TEditKindDef d{kind, {"pnlSRMS", "pnlQTKC2", "pnlQT2"}, {"lblTipsJCHT"}, {}, false, {}};
    if (!withFee) d.Hidden.push_back("edtFY");
    if (!donation) d.Hidden.push_back("edtZYKCDJZE3");
    if (income) d.Captions = {{"edtSRE", income}, {"edtMSSD", "免税收入："}};
    d.Bindings = {{"BQQTKC.QT", "edtQT1"}, {"BQQTKC.BQQTKCHJ", "edtBQQTKCHJ1"}, {"JMSE", "edtJMSE1"},
                  {"YKJSE", "edtYKJSE1"}, {"BZ", "edtBZ1"}, {"ZYKCDJZE", "edtZYKCDJZE3"}};
    if (withFee) d.Bindings.push_back({"FY", "edtFY"});
    return d;
}

std::vector<TEditKindDef> MakeKinds() {
    std::vector<TEditKindDef> kinds;
    kinds.push_back({TEditKind::GZXJ,
                     {"pnlSRMS_GZXJ", "pnlZXKC", "pnlQTKC", "pnlQT", "pnlZXFJKC", "pnlTips"},
                     {},
                     {},
                     true,
                     {{"SRE", "edtSRE_GZXJ"},
                      {"MSSD", "edtMSSD_GZXJ"},
                      {"SYGS", "cbxSYGS_GZXJ"},
                      {"BQZXKC.JBYLAOBXF", "edtJBYLAOBXF"},
                      {"BQZXKC.JBYLBXF", "edtJBYLBXF"},
                      {"BQZXKC.SYBXF", "edtSYBXF"},
                      {"BQZXKC.ZFGJJ", "edtZFGJJ"},
                      {"BQZXKC.BQZXKCHJ", "edtBQZXKCHJ"},
                      {"BQQTKC.NJ", "edtNJ"},
                      {"BQQTKC.SYJKBX", "edtSYJKBX"},
                      {"BQQTKC.SYYLBX", "edtSYYLBX"},
                      {"BQQTKC.QT", "edtQT"},
                      {"BQQTKC.BQQTKCHJ", "edtBQQTKCHJ"},
                      {"BQQTKC.JCFY", "cbxJCFY"},
                      {"JMSE", "edtJMSE"},
                      {"YKJSE", "edtYKJSE"},
                      {"BZ", "edtBZ"},
                      {"LJZXFJKC.ZNJYZC", "edtZNJYZCLJ"},
                      {"LJZXFJKC.ZFDKLXZC", "edtZFDKLXZCLJ"},
                      {"LJZXFJKC.ZFZJZC", "edtZFZJZCLJ"},
                      {"LJZXFJKC.JXJYZC", "edtJXJYZCLJ"},
                      {"LJZXFJKC.SYLRZC", "edtSYLRZCLJ"},
                      {"LJZXFJKC.YYZHZC", "edtYYZHZCLJ"},
                      {"LJZXFJKC.BQZXFJKCHJ", "edtZXFJKCHJLJ"},
                      {"ZYKCDJZE", "edtZYKCDJZE"}}});
    kinds.push_back({TEditKind::GeneralLabour,
                     {"pnlSRMS", "pnlSDXM", "pnlQTKC3", "pnlQT3"},
                     {"lblHint", "edtZYCB", "cbxJCFY1", "edtZYKCDJZE2"},
                     {{"edtSRE", "收入："}, {"edtMSSD", "免税收入："}},
                     false,
                     Joined({kLabourTail, kLabourEnd})});
    kinds.push_back({TEditKind::ContinuousLabour,
                     {"pnlSRMS", "pnlSDXM", "pnlQTKC3", "pnlQT3"},
                     {"edtZYKCDJZE2"},
                     {},
                     false,
                     Joined({kLabourTail, {{"BQQTKC.ZYCB", "edtZYCB"}, {"JCFY", "cbxJCFY1"}}, kLabourEnd})});
    kinds.push_back(LikeAuthors(TEditKind::GCSD, true, "收入：", false));
    kinds.push_back(LikeAuthors(TEditKind::TXQSYFSD, true, "收入：", false));
    kinds.push_back({TEditKind::QNJ,
                     {"pnlSRMS", "pnlQTKC", "pnlQT", "pnlTips"},
                     {"edtFY", "edtNJ", "edtSYJKBX", "edtSYYLBX", "cbxJCFY"},
                     {{"pnlSRMS", "收入及减除费用"}, {"edtSRE", "全年一次性奖金额"}, {"edtMSSD", "免税收入："}},
                     false,
                     {{"BQQTKC.QT", "edtQT"},
                      {"BQQTKC.BQQTKCHJ", "edtBQQTKCHJ"},
                      {"JMSE", "edtJMSE"},
                      {"YKJSE", "edtYKJSE"},
                      {"BZ", "edtBZ"},
                      {"ZYKCDJZE", "edtZYKCDJZE"}}});
    kinds.push_back({TEditKind::NJLQ,
                     {"pnlNJLQ_SR", "pnlNJLQ_KC", "pnlNJLQ_QT"},
                     {},
                     {},
                     true,
                     {{"SRE", "edtNJLQ_SRE"},
                      {"YWSJFE", "edtYWSJFE"},
                      {"QBJFE", "edtQBJFE"},
                      {"SFYCXLQ", "cbxSFYCXLQ"},
                      {"MSSD", "edtNJLQ_MSSD"},
                      {"BQQTKC.SYJKBX", "edtNJLQ_SYJKBX"},
                      {"BQQTKC.SYYLBX", "edtNJLQ_SYYLBX"},
                      {"BQQTKC.QT", "edtNJLQ_QT"},
                      {"BQQTKC.BQQTKCHJ", "edtNJLQ_BQQTKCHJ"},
                      {"ZYKCDJZE", "edtNJLQ_ZYKCDJZE"},
                      {"JMSE", "edtNJLQ_JMSE"},
                      {"YKJSE", "edtNJLQ_YJSE"},
                      {"BZ", "edtNJLQ_BZ"},
                      {"LQFS", "cbxLQFS"},
                      {"LQYY", "cbb_LQYY"}}});
    kinds.push_back({TEditKind::TQTX,
                     {"pnlSRMS", "pnlTQTX_KC", "pnlTQTX_QT"},
                     {"edtFY"},
                     {{"edtSRE", "一次性补贴收入"}, {"edtMSSD", "免税收入："}},
                     true,
                     {{"SRE", "edtSRE"},
                      {"MSSD", "edtMSSD"},
                      {"YEARNUM", "edtTQTX_YearNum"},
                      {"NJJCFY", "edtTQTX_NJJCFY"},
                      {"JCFY", "edtTQTX_JCFY"},
                      {"BQQTKC.QT", "edtTQTX_QT"},
                      {"BQQTKC.BQQTKCHJ", "edtTQTX_BQQTKCHJ"},
                      {"ZYKCDJZE", "edtTQTX_ZYKCDJZE"},
                      {"JMSE", "edtTQTX_JMSE"},
                      {"YKJSE", "edtTQTX_YJSE"},
                      {"BZ", "edtTQTX_BZ"}}});
    kinds.push_back({TEditKind::GQJL,
                     {"pnlGQJL_SR", "pnlGQJL_KC", "pnlGQJL_QT"},
                     {},
                     {},
                     true,
                     {{"SRE", "edtSRE_GQJL"},
                      {"LJSRE", "edtLJSRE_GQJL"},
                      {"MSSD", "edtMSSD_GQJL"},
                      {"SYGS", "cbxSYGS_GQJL"},
                      {"QT", "edtQT_GQJL"},
                      {"ZYKCDJZE", "edtZYKCDJZE_GQJL"},
                      {"JMSE", "edtJMSE_GQJL"},
                      {"YKJSE", "edtYKJSE_GQJL"},
                      {"BZ", "edtBZ_GQJL"}}});
    kinds.push_back(LikeAuthors(TEditKind::JCLDHTYCXBC, false, "一次性补偿收入", true));
    kinds.back().Hidden.erase(kinds.back().Hidden.begin());  // its average-wage tip shows
    kinds.push_back(LikeAuthors(TEditKind::YQFZRSR, false, "收入：", true));
    kinds.push_back(LikeAuthors(TEditKind::DWDJXZGSF, false, "收入：", true));
    kinds.push_back({TEditKind::NTBC,
                     {"pnlNTBC_SR", "pnlNTBC_KC", "pnlNTBC_QT"},
                     {},
                     {},
                     true,
                     {{"SRE", "edtNTBC_SRE"},
                      {"FTYFS", "edtNTBC_FTYFS"},
                      {"FTYSRE", "edtNTBC_YFTSRE"},
                      {"MSSD", "edtNTBC_MSSD"},
                      {"BQQTKC.QT", "edtNTBC_QT"},
                      {"BQQTKC.BQQTKCHJ", "edtNTBC_QTHJ"},
                      {"ZYKCDJZE", "edtNTBC_ZYKCJZE"},
                      {"JMSE", "edtNTBC_JMSE"},
                      {"YKJSE", "edtNTBC_YKJSE"},
                      {"BQQTKC.JCFY", "edtNTBC_JCFY"},
                      {"BZ", "edtNTBC_BZ"}}});
    kinds.push_back(LikeAuthors(TEditKind::SSDYXSYYLJ, false, "收入：", true));
    return kinds;
}

// The common start of the binding list.
const B kCommonStart = {{"SRE", "edtSRE"},
                        {"MSSD", "edtMSSD"},
                        {"BQZXKC.JBYLAOBXF", "edtJBYLAOBXF"},
                        {"BQZXKC.JBYLBXF", "edtJBYLBXF"},
                        {"BQZXKC.SYBXF", "edtSYBXF"},
                        {"BQZXKC.ZFGJJ", "edtZFGJJ"},
                        {"BQZXKC.BQZXKCHJ", "edtBQZXKCHJ"}};

}  // namespace

const TEditKindDef& EditKindDef(TEditKind kind) {
    static const std::vector<TEditKindDef> kinds = MakeKinds();
    for (const TEditKindDef& d : kinds)
        if (d.Kind == kind) return d;
    return kinds.front();
}

std::vector<std::pair<std::string, std::string>> EditBindings(TEditKind kind) {
    const TEditKindDef& d = EditKindDef(kind);
    std::vector<std::pair<std::string, std::string>> list;
    if (!d.Restart)
        for (const auto& [path, field] : kCommonStart) list.emplace_back(path, field);
    for (const auto& [path, field] : d.Bindings) list.emplace_back(path, field);
    return list;
}

namespace {

template <class I>
bool Answers(IARU_YKYJ_TaxItemManager* m) {
    return bool(Supports<I>(m));
}

// The managers' interfaces in the order they are asked.
struct TKindTest {
    bool (*Is)(IARU_YKYJ_TaxItemManager*);
    TEditKind Kind;
};
const TKindTest kKindTests[] = {
    {&Answers<IARU_YKYJ_TaxItemManagerGZXJ>, TEditKind::GZXJ},
    {&Answers<IARU_YKYJ_TaxItemManagerLWBC>, TEditKind::GeneralLabour},
    {&Answers<IARU_YKYJ_TaxItemManagerGCSD>, TEditKind::GCSD},
    {&Answers<IARU_YKYJ_TaxItemManagerTXQSYFSD>, TEditKind::TXQSYFSD},
    {&Answers<IARU_YKYJ_TaxItemManagerQNJ>, TEditKind::QNJ},
    {&Answers<IARU_YKYJ_TaxItemManagerNJLQ>, TEditKind::NJLQ},
    {&Answers<IARU_YKYJ_TaxItemManagerTQTX>, TEditKind::TQTX},
    {&Answers<IARU_YKYJ_TaxItemManagerGQJL>, TEditKind::GQJL},
    {&Answers<IARU_YKYJ_TaxItemManagerJCLDHTYCXBC>, TEditKind::JCLDHTYCXBC},
    {&Answers<IARU_YKYJ_TaxItemManagerYQFZRSR>, TEditKind::YQFZRSR},
    {&Answers<IARU_YKYJ_TaxItemManagerDWDJXZGSF>, TEditKind::DWDJXZGSF},
    {&Answers<IARU_YKYJ_TaxItemManagerNTBC>, TEditKind::NTBC},
    {&Answers<IARU_YKYJ_TaxItemManagerSSDYXSYYLJ>, TEditKind::SSDYXSYYLJ},
};

}  // namespace

bool EditKindOf(IARU_YKYJ_TaxItemManager* m, const std::string& funcCode, TEditKind& kind) {
    if (!m) return false;
    for (const TKindTest& t : kKindTests) {
        if (!t.Is(m)) continue;
        kind = t.Kind;
        // The continuous labour's filling view opens the labour managers under its own code.
        if (kind == TEditKind::GeneralLabour && funcCode == "06-02-06-00") kind = TEditKind::ContinuousLabour;
        return true;
    }
    return false;
}

std::string EditKindCode(TEditKind kind) {
    IPtr<ISDXMCodeDict> d = GetCodeDictService()->GetSDXMCodeDict();
    switch (kind) {
        case TEditKind::GZXJ: return d->GetDM0101();
        case TEditKind::GeneralLabour: return d->GetDM0401();
        case TEditKind::ContinuousLabour: return d->GetDM0402();
        case TEditKind::GCSD: return d->GetDM0500();
        case TEditKind::TXQSYFSD: return d->GetDM0600();
        case TEditKind::QNJ: return d->GetDM0103();
        case TEditKind::NJLQ: return d->GetDM0110();
        case TEditKind::TQTX: return d->GetDM0111();
        case TEditKind::GQJL: return d->GetDM0109();
        case TEditKind::JCLDHTYCXBC: return d->GetDM0108();
        case TEditKind::YQFZRSR: return d->GetDM0112();
        case TEditKind::DWDJXZGSF: return d->GetDM0113();
        case TEditKind::NTBC: return d->GetDM0107();
        case TEditKind::SSDYXSYYLJ: return d->GetDM0114();
    }
    return {};
}

}  // namespace kv
