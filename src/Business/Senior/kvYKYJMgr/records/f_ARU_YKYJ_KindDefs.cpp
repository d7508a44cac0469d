#include "f_ARU_YKYJ_KindDefs.h"

#include "f_ARU_YKYJ_TaxItemEnv.h"

namespace kv {
namespace {

using K = TColKind;

constexpr const char* kLabourRefusal = "传入的税收对象不支持劳务报酬接口。";

// The columns every income table starts with.
std::vector<TKindColumn> Head() {
    return {{"KJYWRID", "KJYWRID", K::Int}, {"NSRID", "NSRID", K::Text}, {"QSRQ", "QSRQ", K::Date},
            {"ZZRQ", "ZZRQ", K::Date},       {"SDYF", "SDYF", K::Text},   {"SDXM", "SDXM", K::Text},
            {"KJYF", "KJYF", K::Text},       {"SJLY", "SJLY", K::Int},    {"SRE", "SRE", K::Money}};
}

std::vector<TKindColumn> With(std::vector<TKindColumn> cols, std::initializer_list<TKindColumn> more) {
    cols.insert(cols.end(), more);
    return cols;
}

constexpr TKindColumn M(const char* name, const char* prop) { return {name, prop, K::Money}; }
constexpr TKindColumn M(const char* name) { return {name, name, K::Money}; }
constexpr TKindColumn I(const char* name) { return {name, name, K::Int}; }
constexpr TKindColumn S(const char* name) { return {name, name, K::Text}; }

// A money column of the other-deductions part.
#define KV_PART(name) M(name, "BQQTKC." name)

std::vector<TKindColumn> WageColumns() {
    return {I("KJYWRID"), S("NSRID"), S("WYID"), {"QSRQ", "QSRQ", K::Date}, {"ZZRQ", "ZZRQ", K::Date},
            S("SDYF"), S("SDXM"), S("KJYF"), I("SJLY"), M("SRE"), M("MSSD"),
            M("JBYLAOBXF", "BQZXKC.JBYLAOBXF"), M("JBYLBXF", "BQZXKC.JBYLBXF"), M("SYBXF", "BQZXKC.SYBXF"),
            M("ZFGJJ", "BQZXKC.ZFGJJ"), M("BQZXKCHJ", "BQZXKC.BQZXKCHJ"),
            M("ZNJYZC", "BQZXFJKC.ZNJYZC"), M("DBYLZC", "BQZXFJKC.DBYLZC"), M("JXJYZC", "BQZXFJKC.JXJYZC"),
            M("SYLRZC", "BQZXFJKC.SYLRZC"), M("ZFDKLXZC", "BQZXFJKC.ZFDKLXZC"), M("ZFZJZC", "BQZXFJKC.ZFZJZC"),
            M("BQZXFJKCHJ", "BQZXFJKC.BQZXFJKCHJ"),
            M("NJ", "BQQTKC.NJ"), M("SYJKBX", "BQQTKC.SYJKBX"), M("SYYLBX", "BQQTKC.SYYLBX"),
            M("JCFY", "BQQTKC.JCFY"), M("QT", "BQQTKC.QT"), M("QTJE"), M("BQQTKCHJ", "BQQTKC.BQQTKCHJ"),
            M("KCJJCHJ"), M("JMSE"), M("YKJSE"), I("GXBZ"), S("BZ"),
            M("ZNJYZCLJ", "LJZXFJKC.ZNJYZC"), M("DBYLZCLJ", "LJZXFJKC.DBYLZC"), M("JXJYZCLJ", "LJZXFJKC.JXJYZC"),
            M("SYLRZCLJ", "LJZXFJKC.SYLRZC"), M("ZFDKLXZCLJ", "LJZXFJKC.ZFDKLXZC"),
            M("ZFZJZCLJ", "LJZXFJKC.ZFZJZC"), M("ZXFJKCHJLJ", "LJZXFJKC.BQZXFJKCHJ"), M("ZYKCDJZE"), S("SYGS"),
            M("JNTS"), M("JWTS"), M("JNZF"), M("JWZF"), M("YYZHZC", "BQZXFJKC.YYZHZC"),
            M("YYZHZCLJ", "LJZXFJKC.YYZHZC")};
}

// The shared table of labour, author's remuneration and royalties.
std::vector<TKindColumn> FeeColumns(bool labour) {
    std::vector<TKindColumn> cols =
        With(Head(), {M("MSSD"), KV_PART("NJ"), KV_PART("SYJKBX"), KV_PART("SYYLBX"),
                      labour ? M("JCFY") : KV_PART("JCFY"), KV_PART("QT"), M("QTJE"), KV_PART("BQQTKCHJ"), M("KCJJCHJ"),
                      M("JMSE"), M("YKJSE"), I("GXBZ"), S("BZ"), M("ZYKCDJZE"), M("FY")});
    if (labour) cols = With(cols, {KV_PART("YXKCDSF"), KV_PART("ZYCB")});
    return With(cols, {S("WYID")});
}

TKindDef Fee(const char* code, const char* sdxm, std::vector<const char*> items, const char* caption,
             const char* columnFile, bool singleRow, TTaxItemClass cls, bool labour, TRowKey deleteKey) {
    return {code, sdxm, std::move(items), caption, "ARU_YKYJ_FGZXJB", "ARU_YKYJ_FGZXJBBG", columnFile, singleRow,
            cls, FeeColumns(labour), TRowKey::FullWYID, deleteKey, {}};
}

// A separately taxed kind of one income item and one row per person.
TKindDef Separate(const char* code, const char* sdxm, const char* caption, const char* table, const char* bgTable,
                  const char* columnFile, TTaxItemClass cls, std::vector<TKindColumn> cols, TRowKey updateKey,
                  TRowKey deleteKey) {
    return {code, sdxm, {sdxm}, caption, table, bgTable, columnFile, true, cls, std::move(cols), updateKey,
            deleteKey, {}};
}

}  // namespace

std::string TKindDef::ExtraWhereSQL() const {
    if (Items.size() == 1) return " AND SDXM=" + QuotedSQL(Items[0]);
    std::string list;
    for (const char* item : Items) list += (list.empty() ? "" : ",") + QuotedSQL(item);
    return " AND SDXM IN (" + list + ")";
}

bool TKindDef::Handles(const std::string& sdxm) const {
    for (const char* item : Items)
        if (SameText(item, sdxm)) return true;
    return false;
}

const TKindDef& KindGZXJ() {
    static const TKindDef def = [] {
        TKindDef d = TKindDef{"GZXJ",
                              kSDXM_GZXJ,
                              {kSDXM_GZXJ},
                              "正常工资薪金所得",
                              "ARU_YKYJ_GZXJB",
                              "ARU_YKYJ_GZXJBBG",
                              "ARU_YKYJ_GZXJMXB",
                              true,
                              &NewTaxItemOf<TARU_YKYJ_TaxItemGZXJ>,
                              WageColumns(),
                              TRowKey::Full,
                              TRowKey::Full,
                              {"ZNJYZCLJ", "DBYLZCLJ", "JXJYZCLJ", "SYLRZCLJ", "ZFDKLXZCLJ", "ZFZJZCLJ", "YYZHZCLJ",
                               "ZXFJKCHJLJ"}};
        d.IsRecord = &IsRecordOf<IARU_YKYJ_TaxItemGZXJ>;
        d.SaveSQLRefusal = "传入的税收对象不支持工资薪金接口。";
        d.SaveObjectRefusal = "传入的税收对象不支持工资薪金接口。";
        d.NsrRule = TNsrRule::Employee;
        d.NewWYIDPerInsert = true;
        d.SaveObjectAsList = true;
        d.SaveSQLMethod = "DoGetSQL";
        d.ResultTable = "ARU_YKYJ_GZXJFCB";
        d.PersonResultTable = "ARU_YKYJ_GZXJJSB";
        d.YKJSE = TYKJSESource::Result;
        return d;
    }();
    return def;
}

const TKindDef& KindLWBC() {
    static const TKindDef def = [] {
        TKindDef d = Fee("LWBC", "0400", {kSDXM_YBLWBC, kSDXM_QTFLXLWBC}, "劳务报酬(一般劳务、其他非连续劳务)",
                                    "ARU_YKYJ_LWBCMXB", false, &NewTaxItemOf<TARU_YKYJ_TaxItemLWBC>, true,
                                    TRowKey::WYID);
        d.IsRecord = &IsRecordOf<IARU_YKYJ_TaxItemLWBC>;
        d.SaveSQLRefusal = kLabourRefusal;
        d.SaveObjectRefusal = kLabourRefusal;
        d.NsrRule = TNsrRule::NoEmployeeOrIntern;
        d.ResultTable = "ARU_YKYJ_FGZXJJSB";
        d.ResultByWYID = true;
        d.SaveSQLMethod = "DoGetSQL";
        d.TemplateName = "劳务报酬所得（一般劳务、其他非连续劳务）";
        return d;
    }();
    return def;
}

const TKindDef& KindAccumulateLWBC() {
    static const TKindDef def = [] {
        TKindDef d = Fee("AccumulateLWBC", kSDXM_BXYXYYJ, {kSDXM_BXYXYYJ, kSDXM_ZQJJRYJ, kSDXM_QTLXLWBC},
            "劳务报酬(保险营销员、证券经纪人、其他连续劳务)", "ARU_YKYJ_LWBCAccumulateMXB", true,
            &NewTaxItemOf<TARU_YKYJ_TaxItemLWBC>, true, TRowKey::FullWYID);
        d.IsRecord = &IsRecordOf<IARU_YKYJ_TaxItemLWBC>;
        d.SaveSQLRefusal = kLabourRefusal;
        d.SaveObjectRefusal = kLabourRefusal;
        d.ResultTable = "ARU_YKYJ_FGZXJLJJSB";
        d.IncomeFromResult = true;
        d.YKJSE = TYKJSESource::Result;
        d.SaveSQLMethod = "DoGetSQL";
        d.TemplateName = "劳务报酬所得（保险营销员、证券经纪人、其他连续劳务）";
        return d;
    }();
    return def;
}

const TKindDef& KindGCSD() {
    static const TKindDef def = [] {
        TKindDef d = Fee("GCSD", kSDXM_GCSD, {kSDXM_GCSD}, "稿酬所得", "ARU_YKYJ_GCSDMXB", false,
                                    &NewTaxItemOf<TARU_YKYJ_TaxItemGCSD>, false, TRowKey::FullWYID);
        d.IsRecord = &IsRecordOf<IARU_YKYJ_TaxItemGCSD>;
        d.SaveSQLRefusal = "传入的税收对象不支持稿酬所得接口。";
        d.SaveObjectRefusal = "传入的税收对象不支持稿酬所得接口。";
        d.NsrRule = TNsrRule::InternBefore202007;
        d.ResultTable = "ARU_YKYJ_FGZXJJSB";
        d.ResultByWYID = true;
        d.SaveSQLMethod = "DoGetSQL";
        return d;
    }();
    return def;
}

const TKindDef& KindTXQSYFSD() {
    static const TKindDef def = [] {
        TKindDef d = Fee("TXQSYFSD", kSDXM_TXQSYFSD, {kSDXM_TXQSYFSD}, "特许权使用费所得",
                                    "ARU_YKYJ_TXQSYFMXB", false, &NewTaxItemOf<TARU_YKYJ_TaxItemTXQSYFSD>, false,
                                    TRowKey::FullWYID);
        d.IsRecord = &IsRecordOf<IARU_YKYJ_TaxItemTXQSYFSD>;
        d.SaveSQLRefusal = "传入的税收对象不支持特许权使用费所得接口。";
        d.SaveObjectRefusal = "传入的税收对象不支持特许权使用费所得接口。";
        d.NsrRule = TNsrRule::InternBefore202007;
        d.ResultTable = "ARU_YKYJ_FGZXJJSB";
        d.ResultByWYID = true;
        d.SaveSQLMethod = "DoGetSQL";
        return d;
    }();
    return def;
}

const TKindDef& KindQNJ() {
    static const TKindDef def = [] {
        TKindDef d = Separate("QNJ", kSDXM_QNJ, "全年一次性奖金收入", "ARU_YKYJ_QNJMXB", "ARU_YKYJ_QNJMXBBG", "ARU_YKYJ_QNJMXB",
                 &NewTaxItemOf<TARU_YKYJ_TaxItemQNJ>,
                 With(Head(), {M("MSSD"), KV_PART("NJ"), KV_PART("SYJKBX"), KV_PART("SYYLBX"), M("DYGZ"), M("DYGZJCFY"),
                               M("YGZXJSDYJCFYECE"), KV_PART("QT"), M("QTJE"), KV_PART("BQQTKCHJ"), M("KCJJCHJ"),
                               M("ZYKCDJZE"), M("JMSE"), M("YKJSE"), I("GXBZ"), S("BZ"), KV_PART("JCFY")}),
                 TRowKey::Full, TRowKey::Full);
        d.IsRecord = &IsRecordOf<IARU_YKYJ_TaxItemQNJ>;
        d.SaveSQLRefusal = "传入的税收对象不支持全年奖接口。";
        d.SaveObjectRefusal = "传入的税收对象不支持全年奖接口。";
        d.NsrRule = TNsrRule::Employee;
        d.SaveObjectAsList = true;
        d.ResultTable = "ARU_YKYJ_QNJMXJSB";
        return d;
    }();
    return def;
}

const TKindDef& KindNJLQ() {
    static const TKindDef def = [] {
        TKindDef d = Separate("NJLQ", kSDXM_NJLQ, "年金领取", "ARU_YKYJ_NJLQMXB", "ARU_YKYJ_NJLQMXBBG", "ARU_YKYJ_NJLQMXB",
                 &NewTaxItemOf<TARU_YKYJ_TaxItemNJLQ>,
                 With(Head(), {M("YWSJFE"), M("QBJFE"), I("FTYFS"), I("SFYCXLQ"), M("MSSD"), KV_PART("NJ"),
                               KV_PART("SYJKBX"), KV_PART("SYYLBX"), KV_PART("QT"), M("QTJE"), KV_PART("BQQTKCHJ"), M("KCJJCHJ"),
                               M("ZYKCDJZE"), M("JMSE"), M("YKJSE"), I("GXBZ"), S("BZ"), KV_PART("JCFY"), S("LQFS"),
                               S("LQYY")}),
                 TRowKey::Short, TRowKey::Short);
        d.IsRecord = &IsRecordOf<IARU_YKYJ_TaxItemNJLQ>;
        d.SaveSQLRefusal = "传入的税收对象不支持年金领取接口。";
        d.SaveObjectRefusal = "传入的税收对象不支持年金领取接口。";
        d.NsrRule = TNsrRule::NotIntern;
        d.InternRefusal = "%s不允许填写年金领取";
        d.ResultTable = "ARU_YKYJ_NJLQJSB";
        return d;
    }();
    return def;
}

const TKindDef& KindGQJL() {
    static const TKindDef def = [] {
        TKindDef d = Separate("GQJL", kSDXM_GQJL, "个人股权激励收入", "ARU_YKYJ_GRGQJLSRMXB", "ARU_YKYJ_GRGQJLSRMXBBG", "ARU_YKYJ_GRGQJLSRMXB",
                 &NewTaxItemOf<TARU_YKYJ_TaxItemGQJL>,
                 With(Head(), {M("LJSRE"), M("MSSD"), M("QT"), M("ZYKCDJZE"), M("JMSE"), M("YKJSE"), I("GXBZ"),
                               S("BZ"), S("SYGS"), M("JNTS"), M("JWTS"), M("JNZF"), M("JWZF")}),
                 TRowKey::Full, TRowKey::Full);
        d.IsRecord = &IsRecordOf<IARU_YKYJ_TaxItemGQJL>;
        d.SaveSQLRefusal = "传入的税收对象不支持股权激励接口。";
        d.SaveObjectRefusal = "传入的税收对象不支持股权激励接口。";
        d.NsrRule = TNsrRule::Employee;
        d.SaveObjectAsList = true;
        d.ResultTable = "ARU_YKYJ_GRGQJLSRJSB";
        d.TotalIncome = "B.SRE + B.LJSRE";
        d.YKJSE = TYKJSESource::Detail;
        d.SummaryIncome = "SRE + LJSRE";
        d.SummaryDeduction = "QT";
        return d;
    }();
    return def;
}

namespace {

std::vector<TKindColumn> CompensationColumns() {
    return With(Head(), {M("MSSD"), KV_PART("NJ"), KV_PART("SYJKBX"), KV_PART("SYYLBX"), KV_PART("QT"), M("QTJE"),
                         KV_PART("BQQTKCHJ"), M("KCJJCHJ"), M("ZYKCDJZE"), M("JMSE"), M("YKJSE"), I("GXBZ"), S("BZ"),
                         KV_PART("JCFY")});
}

std::vector<TKindColumn> SaleColumns() {
    return With(Head(), {M("MSSD"), KV_PART("QT"), KV_PART("BQQTKCHJ"), M("QTJE"), M("ZYKCDJZE"), M("JMSE"), M("YKJSE"),
                         M("KCJJCHJ"), I("GXBZ"), S("BZ")});
}

}  // namespace

const TKindDef& KindJCLDHTYCXBC() {
    static const TKindDef def = [] {
        TKindDef d = Separate("JCLDHTYCXBC", kSDXM_JCLDHTYCXBC, "解除劳动合同一次性补偿金", "ARU_YKYJ_JCLDHTYCXBCB", "ARU_YKYJ_JCLDHTYCXBCBBG",
                 "ARU_YKYJ_JCLDHTYCXBC", &NewTaxItemOf<TARU_YKYJ_TaxItemJCLDHTYCXBC>, CompensationColumns(),
                 TRowKey::Short, TRowKey::Full);
        d.IsRecord = &IsRecordOf<IARU_YKYJ_TaxItemJCLDHTYCXBC>;
        d.SaveSQLRefusal = "解除劳动合同一次性补偿。";
        d.SaveObjectRefusal = "传入的税收对象不支持解除劳动合同一次补偿金接口。";
        d.NsrRule = TNsrRule::Employee;
        d.ResultTable = "ARU_YKYJ_JCLDHTYCXBCJSB";
        return d;
    }();
    return def;
}

const TKindDef& KindTQTX() {
    static const TKindDef def = [] {
        TKindDef d = Separate("TQTX", kSDXM_TQTX, "提前退休一次性补贴", "ARU_YKYJ_TQTXMXB", "ARU_YKYJ_TQTXMXBBG", "ARU_YKYJ_TQTXMXB",
                 &NewTaxItemOf<TARU_YKYJ_TaxItemTQTX>,
                 With(Head(), {M("MSSD"), I("YearNum"), KV_PART("QT"), M("QTJE"), KV_PART("BQQTKCHJ"), M("KCJJCHJ"),
                               M("ZYKCDJZE"), M("JMSE"), M("YKJSE"), I("GXBZ"), S("BZ"), M("JCFY")}),
                 TRowKey::Short, TRowKey::Full);
        d.IsRecord = &IsRecordOf<IARU_YKYJ_TaxItemTQTX>;
        d.SaveSQLRefusal = "提前退休一次性补偿。";
        d.SaveObjectRefusal = "传入的税收对象不支持提前退休一次性补贴接口。";
        d.NsrRule = TNsrRule::Employee;
        d.ResultTable = "ARU_YKYJ_TQTXJSB";
        return d;
    }();
    return def;
}

const TKindDef& KindYQFZRSR() {
    static const TKindDef def = [] {
        TKindDef d = Separate("YQFZRSR", kSDXM_YQFZRSR, "央企负责人绩效薪金延期兑现收入和任期奖励", "ARU_YKYJ_YQFZRSRMXB", "ARU_YKYJ_YQFZRSRMXBBG",
                        "ARU_YKYJ_YQFZRSRMXB", &NewTaxItemOf<TARU_YKYJ_TaxItemYQFZRSR>, CompensationColumns(),
                        TRowKey::Short, TRowKey::Full);
        d.IsRecord = &IsRecordOf<IARU_YKYJ_TaxItemYQFZRSR>;
        d.SaveSQLRefusal = "央企负责人收入。";
        d.SaveObjectRefusal = "传入的税收对象不支持央企负责人收入接口。";
        d.NsrRule = TNsrRule::Employee;
        d.ResultTable = "ARU_YKYJ_YQFZRSRJSB";
        return d;
    }();
    return def;
}

const TKindDef& KindDWDJXZGSF() {
    static const TKindDef def = [] {
        TKindDef d = Separate("DWDJXZGSF", kSDXM_DWDJXZGSF, "单位低价向职工售房", "ARU_YKYJ_DWDJXZGSFMXB", "ARU_YKYJ_DWDJXZGSFMXBBG",
                        "ARU_YKYJ_DWDJXZGSFMXB", &NewTaxItemOf<TARU_YKYJ_TaxItemDWDJXZGSF>, SaleColumns(),
                        TRowKey::Short, TRowKey::Short);
        d.IsRecord = &IsRecordOf<IARU_YKYJ_TaxItemDWDJXZGSF>;
        d.SaveSQLRefusal = "[单位低价向职工售房]接口不支持。";
        d.SaveObjectRefusal = "传入的税收对象不支持[单位低价向职工售房]接口。";
        d.NsrRule = TNsrRule::Employee;
        d.ResultTable = "ARU_YKYJ_DWDJXZGSFJSB";
        return d;
    }();
    return def;
}

const TKindDef& KindNTBC() {
    static const TKindDef def = [] {
        TKindDef d = Separate("NTBC", kSDXM_NTBC, "内退一次性补偿金", "ARU_YKYJ_NTBCMXB", "ARU_YKYJ_NTBCMXBBG", "ARU_YKYJ_NTBCMXB",
                 &NewTaxItemOf<TARU_YKYJ_TaxItemNTBC>,
                 With(Head(), {I("FTYFS"), M("MSSD"), KV_PART("QT"), KV_PART("JCFY"), KV_PART("BQQTKCHJ"), M("QTJE"),
                               M("ZYKCDJZE"), M("JMSE"), M("YKJSE"), M("KCJJCHJ"), I("GXBZ"), S("BZ")}),
                 TRowKey::Short, TRowKey::Short);
        d.IsRecord = &IsRecordOf<IARU_YKYJ_TaxItemNTBC>;
        d.SaveSQLRefusal = "[内退补偿]接口不支持。";
        d.SaveObjectRefusal = "传入的税收对象不支持[内退补偿]接口。";
        d.NsrRule = TNsrRule::Employee;
        d.ResultTable = "ARU_YKYJ_NTBCJSB";
        return d;
    }();
    return def;
}

const TKindDef& KindSSDYXSYYLJ() {
    static const TKindDef def = [] {
        TKindDef d = Separate("SSDYXSYYLJ", kSDXM_SSDYXSYYLJ, "税收递延型商业养老金", "ARU_YKYJ_SSDYXSYYLJMXB", "ARU_YKYJ_SSDYXSYYLJMXBBG",
                        "ARU_YKYJ_SSDYXSYYLJMXB", &NewTaxItemOf<TARU_YKYJ_TaxItemSSDYXSYYLJ>, SaleColumns(),
                        TRowKey::Short, TRowKey::Short);
        d.IsRecord = &IsRecordOf<IARU_YKYJ_TaxItemSSDYXSYYLJ>;
        d.SaveSQLRefusal = "[税收递延型商业养老金]接口不支持。";
        d.SaveObjectRefusal = "传入的税收对象不支持[税收递延型商业养老金]接口。";
        d.NsrRule = TNsrRule::NotIntern;
        d.InternRefusal = "%s不允许填写税收递延型商业养老金";
        d.ResultTable = "ARU_YKYJ_SSDYXSYYLJJSB";
        return d;
    }();
    return def;
}

std::vector<const TKindDef*> AllKinds() {
    return {&KindGZXJ(),        &KindLWBC(), &KindAccumulateLWBC(), &KindGCSD(),    &KindTXQSYFSD(),
            &KindQNJ(),         &KindNJLQ(), &KindGQJL(),           &KindJCLDHTYCXBC(), &KindTQTX(),
            &KindYQFZRSR(),     &KindDWDJXZGSF(), &KindNTBC(),      &KindSSDYXSYYLJ()};
}

}  // namespace kv
