#include "f_DBSchema.h"

#include <cstring>
#include <set>

#include "f_BusinessIntf.h"

namespace kv {
namespace {

using T = TFieldType;

// The withholding agent's record; its published properties are the columns.
TTableDef AgentTable() {
    return {"KJYWRXXB",
            {{"KJYWRID", T::Integer},     {"KJYWRBM", T::Text},          {"KJYWRMC", T::Text},
             {"DZBSZH", T::Text},         {"SWDJZH", T::Text},           {"ZGSWJG", T::Text},
             {"ZGSWJGMC", T::Text},       {"DJXH", T::Text},             {"SFTDHY", T::Integer},
             {"LXDZ", T::Text},           {"LXDH", T::Text},             {"YZBM", T::Text},
             {"DZXX", T::Text},           {"CWFZR", T::Text},            {"FRDB", T::Text},
             {"HYDM", T::Text},           {"HYMC", T::Text},             {"JJLX", T::Text},
             {"JJLXMC", T::Text},         {"GSGBZE", T::Money},          {"BSRXM", T::Text},
             {"XSJGDM", T::Text},         {"DWLSGX_DM", T::Text},        {"ZGSWSKFJ_DM", T::Text},
             {"SSGLY_DM", T::Text},       {"XJHZBZ", T::Text},           {"SFSS", T::Integer},
             {"XZQH", T::Text},           {"NJBABZ", T::Integer},        {"GXBZ", T::Integer},
             {"SFZC", T::Integer},        {"LXR", T::Text},              {"QQHM", T::Text},
             {"GSFWDQSJ", T::DateTime},   {"DLFWDQSJ", T::DateTime},     {"BZ", T::Text},
             {"DLMKDQSJ", T::DateTime},   {"NJLQBABZ", T::Integer},      {"SFZDGS", T::Integer},
             {"SBMS", T::Integer},        {"NeedDownLoad", T::Integer},  {"YXBZ", T::Integer},
             {"DJXHGHBZ", T::Integer},    {"FBMSBBABZ", T::Integer},     {"BMBH", T::Text},
             {"BMMC", T::Text},           {"FBMSBSFQY", T::Integer},     {"KJYWRBM_OLD", T::Text},
             {"SWGLM", T::Text},          {"IsAdminInstitute", T::Integer}, {"SFTFDW", T::Integer},
             {"ZGSWSKFJ_MC", T::Text},    {"KZZTDJLX_MC", T::Text},      {"KZZTDJLX_DM", T::Text},
             {"DJRQ", T::DateTime},       {"YHM", T::Text},              {"ZCLY", T::Integer},
             {"JDXZDM", T::Text},         {"GXSJ", T::DateTime},         {"RegisteTime", T::DateTime},
             {"BTFDWList", T::Text},      {"NSRZTMC", T::Text},          {"CINDEX", T::Integer},
             {"SFYC", T::Integer},        {"SFMYBMDBZ", T::Text},        {"MDSZRQ", T::Text},
             {"SFQRPL", T::Text},         {"SCJYDZ", T::Text},
             // the registration check looks agents up by taxpayer number
             {"NSRSBH", T::Text}},
            {"KJYWRID"},
            {}};
}

// The staff register: one row per person and agent, and the foreigners'
// additional data of the same key.
TTableDef StaffTable() {
    std::vector<TFieldDef> f = {{"KJYWRID", T::Integer}, {"NSRID", T::Text},  {"ZZLX", T::Text},
                                {"ZZHM", T::Text},       {"NSRSBH", T::Text}, {"GH", T::Text},
                                {"XM", T::Text},         {"GJ", T::Text},     {"XB", T::Integer},
                                {"CSNY", T::Text}};
    for (const char* part : {"JCJZD_SHENG", "JCJZD_SHI", "JCJZD_QX", "JCJZD_JD", "JCJZD_XXDZ", "HJSZD_SHENG",
                             "HJSZD_SHI", "HJSZD_QX", "HJSZD_JD", "HJSZD_XXDZ", "LXDZ_SHENG", "LXDZ_SHI", "LXDZ_QX",
                             "LXDZ_JD", "LXDZ_XXDZ"})
        f.push_back({part, T::Text});
    const std::vector<TFieldDef> rest = {
        {"LXDH", T::Text},      {"DZYX", T::Text},      {"ZW", T::Integer},       {"XL", T::Text},
        {"SJLY", T::Integer},   {"GRTZE", T::Money},    {"GRTZBL", T::Money},     {"GXSJ", T::Text},
        {"KHYH", T::Text},      {"KHYH_SHENG", T::Text}, {"YHZH", T::Text},       {"SFBMD", T::Text},
        {"RZSGLX", T::Integer}, {"RZSGRQ", T::Text},    {"LZRQ", T::Text},        {"ZRRDJXH", T::Text},
        {"ZRRDZDAH", T::Text},  {"SBZT", T::Integer},   {"RZZT", T::Integer},     {"NSRZT", T::Integer},
        {"FKXX", T::Text},      {"BDDAH", T::Text},     {"SFCJ", T::Text},        {"SFGL", T::Text},
        {"SFLS", T::Text},      {"CJZH", T::Text},      {"LSZH", T::Text},        {"LRSJ", T::Text},
        {"SBRZ", T::Text},      {"BZ", T::Text},        {"SBFS", T::Integer},     {"SFKCJCFY", T::Integer},
        {"YHZH_YZZT", T::Integer}, {"YHZH_YZXX", T::Text}, {"YHYYWDMC", T::Text}, {"RZNDJYQK", T::Text}};
    f.insert(f.end(), rest.begin(), rest.end());
    // The deduction list pages by staff number.
    return {"ARU_NSRJCXXZB", f, {"KJYWRID", "NSRID"}, {}, {{"KJYWRID", "GH", "NSRID"}}};
}

// The income tables of the withholding-prepayment return, each with its
// backup twin for amendment, and the month's summary row per income item.
// Money columns hold two decimals; dates are "yyyy-mm-dd" texts.
std::vector<TFieldDef> YKYJFields(const char* ints, const char* texts, const char* money) {
    std::vector<TFieldDef> f;
    for (auto [list, type] : {std::pair{ints, T::Integer}, std::pair{texts, T::Text}, std::pair{money, T::Money}})
        for (const std::string& name : SplitString(list, ','))
            if (!Trim(name).empty()) f.push_back({strdup(Trim(name).c_str()), type});
    return f;
}

void AddYKYJTables(std::vector<TTableDef>& tables) {
    constexpr const char* head = "NSRID,QSRQ,ZZRQ,SDYF,SDXM,KJYF,BZ";
    struct TIncomeTable {
        const char* Name;
        const char* Ints;
        const char* Texts;
        const char* Money;
        std::vector<const char*> Key;
        std::vector<std::vector<const char*>> Indexes = {};
    };
    const TIncomeTable income[] = {
        {"ARU_YKYJ_GZXJB", "KJYWRID,SJLY,GXBZ", "WYID,SYGS",
         "SRE,MSSD,JBYLAOBXF,JBYLBXF,SYBXF,ZFGJJ,BQZXKCHJ,ZNJYZC,DBYLZC,JXJYZC,SYLRZC,ZFDKLXZC,ZFZJZC,YYZHZC,"
         "BQZXFJKCHJ,NJ,SYJKBX,SYYLBX,JCFY,QT,QTJE,BQQTKCHJ,KCJJCHJ,JMSE,YKJSE,ZNJYZCLJ,DBYLZCLJ,JXJYZCLJ,SYLRZCLJ,"
         "ZFDKLXZCLJ,ZFZJZCLJ,YYZHZCLJ,ZXFJKCHJLJ,ZYKCDJZE,JNTS,JWTS,JNZF,JWZF",
         {"KJYWRID", "NSRID", "SDYF", "SDXM", "QSRQ", "ZZRQ"},
         // The month in row order: its load and its copy into the next
         // month read it along this index, not the agent's whole key.
         {{"KJYWRID", "SDYF"}}},
        {"ARU_YKYJ_FGZXJB", "KJYWRID,SJLY,GXBZ", "WYID",
         "SRE,MSSD,NJ,SYJKBX,SYYLBX,JCFY,QT,QTJE,BQQTKCHJ,KCJJCHJ,JMSE,YKJSE,ZYKCDJZE,FY,YXKCDSF,ZYCB",
         {"WYID"}},
        {"ARU_YKYJ_QNJMXB", "KJYWRID,SJLY,GXBZ", "",
         "SRE,MSSD,NJ,SYJKBX,SYYLBX,DYGZ,DYGZJCFY,YGZXJSDYJCFYECE,QT,QTJE,BQQTKCHJ,KCJJCHJ,ZYKCDJZE,JMSE,YKJSE,JCFY",
         {"KJYWRID", "NSRID", "SDYF", "SDXM"}},
        {"ARU_YKYJ_NJLQMXB", "KJYWRID,SJLY,GXBZ,FTYFS,SFYCXLQ", "LQFS,LQYY",
         "SRE,YWSJFE,QBJFE,MSSD,NJ,SYJKBX,SYYLBX,QT,QTJE,BQQTKCHJ,KCJJCHJ,ZYKCDJZE,JMSE,YKJSE,JCFY",
         {"KJYWRID", "NSRID", "SDYF", "SDXM"}},
        {"ARU_YKYJ_GRGQJLSRMXB", "KJYWRID,SJLY,GXBZ", "SYGS",
         "SRE,LJSRE,MSSD,QT,ZYKCDJZE,JMSE,YKJSE,JNTS,JWTS,JNZF,JWZF",
         // rows of one person and month differ by their period
         {"KJYWRID", "NSRID", "SDYF", "SDXM", "QSRQ", "ZZRQ"}},
        {"ARU_YKYJ_JCLDHTYCXBCB", "KJYWRID,SJLY,GXBZ", "",
         "SRE,MSSD,NJ,SYJKBX,SYYLBX,QT,QTJE,BQQTKCHJ,KCJJCHJ,ZYKCDJZE,JMSE,YKJSE,JCFY",
         {"KJYWRID", "NSRID", "SDYF", "SDXM"}},
        {"ARU_YKYJ_TQTXMXB", "KJYWRID,SJLY,GXBZ,YearNum", "",
         "SRE,MSSD,QT,QTJE,BQQTKCHJ,KCJJCHJ,ZYKCDJZE,JMSE,YKJSE,JCFY", {"KJYWRID", "NSRID", "SDYF", "SDXM"}},
        {"ARU_YKYJ_YQFZRSRMXB", "KJYWRID,SJLY,GXBZ", "",
         "SRE,MSSD,NJ,SYJKBX,SYYLBX,QT,QTJE,BQQTKCHJ,KCJJCHJ,ZYKCDJZE,JMSE,YKJSE,JCFY",
         {"KJYWRID", "NSRID", "SDYF", "SDXM"}},
        {"ARU_YKYJ_DWDJXZGSFMXB", "KJYWRID,SJLY,GXBZ", "", "SRE,MSSD,QT,BQQTKCHJ,QTJE,ZYKCDJZE,JMSE,YKJSE,KCJJCHJ",
         {"KJYWRID", "NSRID", "SDYF", "SDXM"}},
        {"ARU_YKYJ_NTBCMXB", "KJYWRID,SJLY,GXBZ,FTYFS", "", "SRE,MSSD,QT,JCFY,BQQTKCHJ,QTJE,ZYKCDJZE,JMSE,YKJSE,KCJJCHJ",
         {"KJYWRID", "NSRID", "SDYF", "SDXM"}},
        {"ARU_YKYJ_SSDYXSYYLJMXB", "KJYWRID,SJLY,GXBZ", "", "SRE,MSSD,QT,BQQTKCHJ,QTJE,ZYKCDJZE,JMSE,YKJSE,KCJJCHJ",
         {"KJYWRID", "NSRID", "SDYF", "SDXM"}},
    };
    for (const TIncomeTable& t : income) {
        std::vector<TFieldDef> f = YKYJFields(t.Ints, (std::string(head) + "," + t.Texts).c_str(), t.Money);
        tables.push_back({t.Name, f, {}, {t.Key}, t.Indexes});
        tables.push_back({strdup((std::string(t.Name) + "BG").c_str()), f, {}, {}});
    }
    // The calculated equity-incentive results the records read back.
    const std::vector<TFieldDef> equity =
        YKYJFields("KJYWRID,GXBZ", "NSRID,SDYF,SDXM,KJYF", "SRE,YNSE,YINGKJSE,YKJSE,YBTSE,YNSSDE,SL,SSKCS");
    tables.push_back({"ARU_YKYJ_GRGQJLSRJSB", equity, {}, {{"KJYWRID", "NSRID", "SDYF", "SDXM"}}});
    tables.push_back({"ARU_YKYJ_GRGQJLSRJSBBG", equity, {}, {}});
    const std::vector<TFieldDef> sbcb =
        YKYJFields("KJYWRID,SBRS,SBRC,GXBZ", "SDYF,KJYF,SDXM", "SRE,KCJJCHJ,MSSD,YBTSE");
    tables.push_back({"ARU_YKYJ_SBCB", sbcb, {}, {{"KJYWRID", "SDYF", "SDXM"}}});
    tables.push_back({"ARU_YKYJ_SBCBBG", sbcb, {}, {}});
}

// The columns of a return module's declaration record: the published
// properties of the shared record and MARK.
std::vector<TFieldDef> DeclareRecordFields() {
    std::vector<TFieldDef> f = YKYJFields("KJYWRID,SBRS,SBRC,SBCS,SBLX,SBBZ,SBFKBZ,ZFBZ,KKFKBZ,SYBZ,QDSY,MARK",
                                          "SDYF,KJYF,WYSBH,SBFKXX,ZFPCH,KKFKXX,YZPZXH,YHDZSPHM,MD5BM,SBLSH,YBLSH,"
                                          "SBXH,YSBLSH",
                                          "SRE,YNSE,YINGKJSE,YKJSE,YBTSE");
    for (const char* time : {"SBSJ", "FKSJ", "SCSJ", "ZFSJ"}) f.push_back({time, T::DateTime});
    return f;
}

// The non-residents' return: the labour and non-labour income rows (the
// columns every kind writes, a row named by its WYID), the month's
// sub-table of totals per income item and the declaration records, each
// with the backup twin that an amendment writes; the relief, treaty and
// equity-transfer schedules with theirs.
void AddFJMTables(std::vector<TTableDef>& tables) {
    constexpr const char* texts = "NSRID,QSRQ,ZZRQ,SDYF,SDXM,KJYF,BZ,WYID";
    const std::vector<TFieldDef> labour =
        YKYJFields("KJYWRID,SJLY,JZLX,GDYFS", (std::string(texts) + ",SYGS").c_str(),
                   "SRE,MSSD,JCFY,QT,SSKCS,GZNX,SQKCXMHJ,SREHS,SJJZE,ZYKCDJZE,MSXMHJ,KCJJCXMHJ,YNSSDE,SL,YNSE,JMSE,"
                   "YINGKJSE,YKJSE,YBTSE,JNTS,JWTS,JNZF,JWZF,LJXQSR,BCYNSSDE,FY,YXKCSF,ZYCB,XDSL,XDJM,DYGZ,DYGZJCFY,"
                   "YGZXJSDYJCFYECE");
    const std::vector<TFieldDef> other =
        YKYJFields("KJYWRID,SJLY,JZLX,SFTGCCYZPZ", texts,
                   "SRE,MSSD,JCFY,QT,QTHJ,XDSL,SQKCXMHJ,SREHS,SJJZE,ZYKCDJZE,MSXMHJ,KCJJCXMHJ,YNSSDE,SL,YNSE,JMSE,"
                   "YINGKJSE,YKJSE,YBTSE,JJBL,XDJM,YXKCSF,CCYZ,TZDK");
    // A month's rows of an item, and a person's row among them.
    const std::vector<const char*> monthRows = {"KJYWRID", "SDYF", "SDXM", "NSRID"};
    tables.push_back({"ARU_FJM_LDSDB", labour, {}, {{"WYID"}}, {monthRows}});
    tables.push_back({"ARU_FJM_LDSDBBG", labour, {}, {}});
    tables.push_back({"ARU_FJM_FLDSDB", other, {}, {{"WYID"}}, {monthRows}});
    tables.push_back({"ARU_FJM_FLDSDBBG", other, {}, {}});
    const std::vector<TFieldDef> sbcb =
        YKYJFields("KJYWRID,SBRC,SBRS", "SDYF,KJYF,SDXM", "SRE,MSSD,YNSE,YINGKJSE,YKJSE,YBTSE");
    tables.push_back({"ARU_FJM_SBCB", sbcb, {}, {{"KJYWRID", "SDYF", "SDXM"}}});
    tables.push_back({"ARU_FJM_SBCBBG", sbcb, {}, {{"KJYWRID", "SDYF", "SDXM"}}});
    tables.push_back({"ARU_FJM_SBZB", DeclareRecordFields(), {"KJYWRID", "SDYF", "SBCS"}, {}});
    // The relief lines, replaced per summary, and the treaty details, one
    // per income row (FLDBID the WYID of a non-labour row).
    const std::vector<TFieldDef> fjmReliefLines = YKYJFields("KJYWRID,JMFS,SJLY", "NSRID,SDYF,SDXM,JMSX,JMXZ", "JMJE");
    const std::vector<const char*> fjmSummaryLines = {"KJYWRID", "SDYF", "NSRID", "SDXM", "JMFS"};
    tables.push_back({"ARU_FJM_JMMXB", fjmReliefLines, {}, {}, {fjmSummaryLines}});
    tables.push_back({"ARU_FJM_JMMXBBG", fjmReliefLines, {}, {}, {fjmSummaryLines}});
    const std::vector<TFieldDef> fjmTreaties = YKYJFields(
        "KJYWRID",
        "NSRID,SDYF,SDXM,FLDBID,XDNRDM,SSXDMCJTK,SSXDDM,SSXDTK,SSXDJMSXDM,SSXDJMXZDM,LXDZ_SHENG,LXDZ_SHI,LXDZ_QX,"
        "LXDZ_JD,LXDZ_XXDZ,YZBM,JMG_MC,JMG_NSRSBH,JMG_LXDH,JMG_YZBM,JMG_LXDZ,DZYX,SFQDZM,ZCBH,SM,JMG_DQ,ZWMC,LXDH",
        "");
    const std::vector<const char*> fjmTreatyRow = {"KJYWRID", "SDYF", "NSRID", "SDXM", "FLDBID"};
    tables.push_back({"ARU_FJM_SSXDSXB", fjmTreaties, {}, {}, {fjmTreatyRow}});
    tables.push_back({"ARU_FJM_SSXDSXBBG", fjmTreaties, {}, {}, {fjmTreatyRow}});
    // The equity-transfer schedule: a header per equity-transfer income row
    // (GQZRWYID its WYID, GQZRSJ "yyyy-mm-dd") and the header's rows.
    // The schedules' backup twins let a revoked amendment put them back
    // with the income rows they belong to.
    const std::vector<TFieldDef> fjmEquityHeaders =
        YKYJFields("KJYWRID,GQZRGRSDSSBLX", "SDYF,NSRID,GQZRWYID,BTZQYKJYWRBM,BTZQYMC,BTZQYDJXH,GQZRSJ",
                   "BTZQYZCZB,ZRSQYZMJZCJE,SSZB,ZBGJ,YYGJ,WFPLR,QTZCJE,YYGDZCDQYZRSJZCGYJZ");
    const std::vector<const char*> fjmEquityKey = {"KJYWRID", "SDYF", "GQZRWYID"};
    tables.push_back({"ARU_FJM_GQZRFB", fjmEquityHeaders, {}, {fjmEquityKey}});
    tables.push_back({"ARU_FJM_GQZRFBBG", fjmEquityHeaders, {}, {fjmEquityKey}});
    const std::vector<TFieldDef> fjmEquityRows =
        YKYJFields("KJYWRID,CRF_SFFQDYNS,SRF_SRFLX,SRF_YGQCRFGX",
                   "SDYF,NSRID,GQZRWYID,CRF_ZRHTBH,CRF_BABH,CRF_BZ,SRF_SZSF,SRF_KJYWRBM,SRF_KJYWRMC,SRF_BZ",
                   "CRF_GQZRFE,CRF_ZRGQZQYZGFBZ,CRF_GQZRHTXYJG,CRF_GQYZ,CRF_XGHLSF");
    tables.push_back({"ARU_FJM_GQZR_MXB", fjmEquityRows, {}, {}, {fjmEquityKey}});
    tables.push_back({"ARU_FJM_GQZR_MXBBG", fjmEquityRows, {}, {}, {fjmEquityKey}});
}

// The restricted-share transfer return: one row per person, stock and
// income month (named by its WYID), its backup twin for amendment, and the
// declaration records.
// MGJSJG, the taxable price per share, keeps six decimals.
void AddXSGZRTables(std::vector<TTableDef>& tables) {
    const std::vector<TFieldDef> f = {
        {"KJYWRID", T::Integer},  {"WYID", T::Text},        {"NSRID", T::Text},       {"GH", T::Text},
        {"XM", T::Text},          {"ZZLX", T::Text},        {"ZZLXMC", T::Text},      {"ZZHM", T::Text},
        {"GJ", T::Text},          {"GZDW", T::Text},        {"QSRQ", T::Text},        {"ZZRQ", T::Text},
        {"SDYF", T::Text},        {"SDXM", T::Text},        {"SDZM", T::Text},        {"KJYF", T::Text},
        {"GXBZ", T::Integer},     {"SJLY", T::Integer},     {"ZQZH", T::Text},        {"GPMC", T::Text},
        {"GPDM", T::Text},        {"MGJSJG", T::Real},      {"ZRGS", T::Integer},     {"XSGYZ", T::Money},
        {"SRE_CJ", T::Money},     {"SRE", T::Money},        {"HLSF", T::Money},       {"YZSFHJ", T::Money},
        {"YNSSDE", T::Money},     {"SL", T::Money},         {"SSKCS", T::Money},      {"YNSE", T::Money},
        {"JMSE", T::Money},       {"MSSD", T::Money},       {"KCJJCXMHJ", T::Money},  {"YSBSRE", T::Money},
        {"CBYNSE", T::Money},     {"SJYNSE", T::Money},     {"SFDY", T::Integer},     {"MSXMHJ", T::Money},
        {"BZ", T::Text},          {"XZCS", T::Integer}};
    tables.push_back({"ARU_FLSD_XSGZRSDB", f, {}, {{"WYID"}}});
    tables.push_back({"ARU_FLSD_XSGZRSDBBG", f, {}, {}});
    // The versions of a month's declaration, the highest SBCS the current one.
    tables.push_back({"ARU_FLSD_XSGZR_SBZB", DeclareRecordFields(), {"KJYWRID", "SDYF", "SBCS"}, {}});
}

// The classified-income return: the income rows of the four kinds in one
// table (a row named by its WYID; the columns of every kind's published
// properties), its backup twin for amendment, the declaration records,
// one column per property of the FLSD record, one row per agent, month and
// declaration count, the relief lines and the donation rows, each with
// its backup twin.
void AddFLSDTables(std::vector<TTableDef>& tables) {
    const std::vector<TFieldDef> rows = YKYJFields(
        "KJYWRID,SJLY,JZLX,CGYFS,NCXYS,SFTGCCYZPZ",
        "WYID,NSRID,GH,XM,ZZLX,ZZHM,GJ,QSRQ,ZZRQ,SDXM,SDYF,KJYF,BZ",
        "SRE,MSSD,SREHS,SJJZE,ZYKCJZE,ZYKCJZE_SX,KCJJCXMHJ,YNSSDE,SQKCXMHJ,MSXMHJ,SL,YNSE,JMSE,YINGKJSE,YKJSE,"
        "YBTSE,QT,QTHJ,JJBL,YXKCSF,JCFY,CCYZ,TZDK");
    const std::vector<const char*> monthRows = {"KJYWRID", "SDYF", "SDXM", "NSRID"};
    // The month in row order: the return's pages read it along this index.
    const std::vector<const char*> monthInRowOrder = {"KJYWRID", "SDYF"};
    tables.push_back({"ARU_FLSD_MXB", rows, {}, {{"KJYWRID", "WYID"}}, {monthRows, monthInRowOrder}});
    tables.push_back({"ARU_FLSD_MXBBG", rows, {}, {}});
    std::vector<TFieldDef> declaration = YKYJFields("KJYWRID,SBRS,SBRC,SBCS,SBLX,SBBZ,ZFBZ,SBFKBZ,KKFKBZ,SYBZ,QDSY",
                                                    "WYSBH,SDYF,KJYF,ZFPCH,SBFKXX,KKFKXX,YZPZXH,YHDZSPHM,MD5BM,SBLSH,"
                                                    "YBLSH,SBXH,YSBLSH",
                                                    "SRE,YNSE,YINGKJSE,YKJSE,YBTSE");
    for (const char* time : {"SBSJ", "FKSJ"}) declaration.push_back({time, T::DateTime});
    declaration.push_back({"MARK", T::Integer});
    tables.push_back({"ARU_FLSD_SBZB", declaration, {}, {{"KJYWRID", "SDYF", "SBCS"}}});
    // The relief lines, read by agent and month and replaced per summary.
    const std::vector<TFieldDef> reliefLines = YKYJFields("KJYWRID,JMFS,SJLY", "NSRID,SDYF,SDXM,JMSX,JMXZ", "JMJE");
    const std::vector<const char*> summaryLines = {"KJYWRID", "SDYF", "NSRID", "SDXM", "JMFS"};
    tables.push_back({"ARU_FLSD_JMMXB", reliefLines, {}, {}, {summaryLines}});
    tables.push_back({"ARU_FLSD_JMMXBBG", reliefLines, {}, {}, {summaryLines}});
    // The donation rows, read by agent and month and replaced per person.
    const std::vector<TFieldDef> donationRows =
        YKYJFields("KJYWRID,JZLX,SJLY", "NSRID,SDYF,XMMC,SJZDWMC,SJZDWKJYWRBM,JZPZH", "JZJE");
    const std::vector<const char*> personRows = {"KJYWRID", "SDYF", "NSRID"};
    tables.push_back({"ARU_FLSD_JZMXB", donationRows, {}, {}, {personRows}});
    tables.push_back({"ARU_FLSD_JZMXBBG", donationRows, {}, {}, {personRows}});
    // The equity-transfer schedule: a header per transfer (GQZRWYID the
    // income row's WYID, GQZRSJ "yyyy-mm-dd") and its detail rows, with
    // backup twins so a revoked amendment puts them back with their rows.
    const std::vector<TFieldDef> equityHeaders = YKYJFields(
        "KJYWRID,GQZRGRSDSSBLX", "SDYF,NSRID,GQZRWYID,BTZQYKJYWRBM,BTZQYMC,BTZQYDJXH,GQZRSJ",
        "BTZQYZCZB,ZRSQYZMJZCJE,SSZB,ZBGJ,YYGJ,WFPLR,QTZCJE,YYGDZCDQYZRSJZCGYJZ");
    tables.push_back({"ARU_FLSD_GQZRFB", equityHeaders, {}, {{"KJYWRID", "SDYF", "GQZRWYID"}}});
    tables.push_back({"ARU_FLSD_GQZRFBBG", equityHeaders, {}, {{"KJYWRID", "SDYF", "GQZRWYID"}}});
    const std::vector<TFieldDef> equityRows = YKYJFields(
        "KJYWRID,CRF_SFFQDYNS,SRF_SRFLX,SRF_YGQCRFGX",
        "SDYF,NSRID,GQZRWYID,CRF_ZRHTBH,CRF_BABH,CRF_BZ,SRF_SZSF,SRF_KJYWRBM,SRF_KJYWRMC,SRF_BZ",
        "CRF_GQZRFE,CRF_ZRGQZQYZGFBZ,CRF_GQZRHTXYJG,CRF_GQYZ,CRF_XGHLSF");
    tables.push_back({"ARU_FLSD_GQZR_MXB", equityRows, {}, {}, {{"KJYWRID", "SDYF", "GQZRWYID"}}});
    tables.push_back({"ARU_FLSD_GQZR_MXBBG", equityRows, {}, {}, {{"KJYWRID", "SDYF", "GQZRWYID"}}});
}

// The declaration records (the published properties of the YKYJ record and
// MARK), one row per agent, month and declaration count.
void AddYKYJDeclareTables(std::vector<TTableDef>& tables) {
    tables.push_back({"ARU_YKYJ_SBZB", DeclareRecordFields(), {"KJYWRID", "SDYF", "SBCS"}, {}});
}

// The payment of filed returns: one batch per agent and declaration (an
// older database's answer-only JKZB gains the columns and keeps its rows),
// the levied items of the batches and the agent's three-party agreements.
// Dates are "yyyy-mm-dd" texts, GXSJ and a batch's sending time FSSJ
// "yyyy-mm-dd hh:nn:ss".
void AddPaymentTables(std::vector<TTableDef>& tables) {
    tables.push_back({"JKZB",
                      YKYJFields("KJYWRID,QDSY",
                                 "WYSBH,KKFHDM,KKFHMC,YZPZXH,SDYF,BBLB,DZSPHM,JKRQ,JKQX,JKXX,SFXYH,YBLSH,SBXH,FSSJ", "SJSE"),
                      {"KJYWRID", "WYSBH"},
                      {}});
    tables.push_back({"JKMX",
                      YKYJFields("KJYWRID,YZPZMXXH",
                                 "YZPZXH,WYSBH,SKGKDM,ZSSWJGDM,ZSPMDM,ZSPMMC,SKSSQ_Q,SKSSQ_Z,JKQX,VERSION,SKSSSWJGDM",
                                 "YBTSE,SL,SJSE,ZNJ,ZNTS"),
                      {},
                      {}});
    tables.push_back({"SFXY",
                      YKYJFields("KJYWRID",
                                 "SFXYDJUUID,DJXH,SKSSSWJGDM,SFXYH,YHHBDM,YHHBMC,YHYYWDDM,XZQHSZDM,QSYHHH,KHYHHH,JKZH,JKZHMC,"
                                 "SFXYZTDM,SFXYYZXX,SFXYYZTGRQ,PKBZ,SJTBSJ,GXSJ",
                                 ""),
                      {},
                      {}});
    // The bank-side payment vouchers, one row per stored issue of a
    // declaration (the current one has the highest DYCS); DYSJ
    // "yyyy-mm-dd hh:nn:ss", JKPZXX the cloud answer as it came.
    tables.push_back({"YHDJKPZXXB",
                      YKYJFields("KJYWRID,DYCS", "WYSBH,YHDZSPHM,DYSJ,JKPZXX,KHYHMC,FKRZH,FKRMC", "SJJE"),
                      {},
                      {},
                      {{"KJYWRID", "WYSBH"}, {"KJYWRID", "YHDZSPHM"}}});
    // The UnionPay payment records, one per filed declaration with arrears
    // (JKSJ as the tax office gives it), and their arrears lines.
    tables.push_back({"ARU_YLJK_JKZB", YKYJFields("KJYWRID,SBLX,JKZT", "WYSBH,SDYF,BBLB,SBXH,JKSJ,JKFKXX", ""), {}, {},
                      {{"KJYWRID", "SBXH"}}});
    tables.push_back({"ARU_YLJK_QSXX",
                      YKYJFields("KJYWRID", "WYSBH,SDYF,SBXH,YBTSKXH,JKQX,SKSSSWJGDM,VERSION,SKZLDM,ZSSBXH", "YBTYE,ZNJ"),
                      {},
                      {},
                      {{"KJYWRID", "WYSBH"}}});
}

// The lines of the reduction, health insurance and pension schedules, one
// row per person, month and reduction, policy or pension account, each with
// its backup twin for amendment.
void AddYKYJScheduleTables(std::vector<TTableDef>& tables) {
    const TTableDef schedules[] = {
        {"ARU_YKYJ_JMMXB",
         YKYJFields("KJYWRID,JMFS,SJLY", "NSRID,SDYF,SDXM,JMSX,JMXZ", "JMJE"),
         {},
         {},
         {{"KJYWRID", "SDYF", "NSRID"}}},
        {"ARU_YKYJ_SYJKBXMXB",
         YKYJFields("KJYWRID,SJLY", "SYSBM,SDYF,NSRID,QSRQ,ZZRQ,BZ,BDSXRQ,LSID", "NDBF,YDBF,BQKCJE"),
         {},
         {},
         {{"KJYWRID", "SDYF", "NSRID"}}},
        {"ARU_YKYJ_SYYLBXMXB",
         YKYJFields("KJYWRID,SJLY", "NSRID,SDYF,SYYLZHBH,SBKCYF_Q,SBKCYF_Z,BSJYM,LSID", "NDBF,YDBF,BQKCJE"),
         {},
         {},
         {{"KJYWRID", "SDYF", "NSRID"}}},
    };
    // The insurance schedules are read and rewritten by person and month.
    for (const TTableDef& t : schedules) {
        tables.push_back(t);
        tables.push_back({strdup((std::string(t.Name) + "BG").c_str()), t.Fields, {}, {}});
    }
}

// The host's donation schedules of the monthly returns: one row per
// donation of an agent's return (ZBLX 1 the comprehensive income's, 3 the
// non-residents'), income month and person, XH its place in the month's
// schedule (a person's rows follow one another, in the order saved). The
// backup twin lets a revoked amendment put the month's donations back.
void AddDonationScheduleTables(std::vector<TTableDef>& tables) {
    const std::vector<TFieldDef> lines =
        YKYJFields("KJYWRID,ZBLX,XH,KCBL", "SDYF,NSRID,SDXM,JZPZH,SZDWMC,SZDWNSRSBH,JZRQ,BZ,SKSSQQ,SKSSQZ,FJXX",
                   "JZJE,KCJE");
    const std::vector<const char*> monthRows = {"KJYWRID", "SDYF", "ZBLX", "NSRID"};
    tables.push_back({"ARU_JZKCMXB", lines, {}, {}, {monthRows}});
    tables.push_back({"ARU_JZKCMXBBG", lines, {}, {}, {monthRows}});
}

// The insurance platform's policies and pension accounts of a month as
// downloaded, and the identity voucher of a month and insurance kind.
void AddYKYJPlatformTables(std::vector<TTableDef>& tables) {
    tables.push_back({"ARU_YKYJ_ZBXSFPZXXB", YKYJFields("KJYWRID,PZLX,SFSC", "SDYF,SFPZ,SCSJ", ""), {},
                      {{"KJYWRID", "SDYF", "PZLX"}}});
    tables.push_back({"ARU_YKYJ_SYJKBXMXB_ZBX",
                      YKYJFields("KJYWRID", "SDYF,LSID,NSRID,XM,GJ,ZZLX,ZZHM,SYSBM,BDSXRQ,SJXGSJ,BDZT",
                                 "NDBF,YDBF,NDKDKBF,YDKDKBF,BQKCJE"),
                      {}, {}, {{"KJYWRID", "SDYF"}}});
    tables.push_back({"ARU_YKYJ_SYYLBXMXB_ZBX",
                      YKYJFields("KJYWRID",
                                 "SDYF,LSID,NSRID,GJ,XM,ZZLX,ZZHM,SYYLZHBH,BSJYM,JFQQ,JFQZ,SBKCYF,SJXGSJ,BDZT",
                                 "NDBF,YDBF,YDPJBF,BQKCJE"),
                      {}, {}, {{"KJYWRID", "SDYF"}}});
}

// The results of the tax calculation per income kind, the wage result split
// by income item, the earlier months' base and the 60,000-yuan
// confirmations, with the keys their INSERT OR REPLACE statements rely on.
void AddYKYJCalcTables(std::vector<TTableDef>& tables) {
    struct TResultTable {
        const char* Name;
        const char* Ints;
        const char* Texts;
        const char* Money;
        std::vector<const char*> Key;
        // Four of the amendment's backup twins are named with "GB".
        const char* TwinSuffix = "BG";
    };
    constexpr const char* separate = "KCXMHJ,JCFY,YNSSDE,SL,SSKCS,YNSE,YINGKJSE,YBTSE,ZYKCDJZE";
    const std::vector<const char*> personItem = {"KJYWRID", "SDYF", "NSRID", "SDXM"};
    // The calculation reads and resets the labour rows person by person.
    for (TTableDef& t : tables)
        if (SameText(t.Name, "ARU_YKYJ_FGZXJB")) t.UniqueKeys.push_back({"KJYWRID", "SDYF", "NSRID", "WYID"});
    const TResultTable results[] = {
        {"ARU_YKYJ_GZXJJSB", "KJYWRID", "SDYF,NSRID",
         "SRE,MSSR,ZXKC,QTKC,ZXFJKC,KCXMHJ,JCFY,YNSSDE,SL,SSKCS,YNSE,JMSE,YINGKJSE,YKJSE,YBTSE,ZYKCDJZE",
         {"KJYWRID", "SDYF", "NSRID"}, "GB"},
        {"ARU_YKYJ_GZXJFCB", "KJYWRID,SBSJBZ", "SDYF,NSRID,SDXM",
         "SRE,MSSR,ZXKC,ZXFJKC,QTKC,JCFY,YNSSDE,SL,SSKCS,YNSE,JMSE,YINGKJSE,YKJSE,YBTSE,ZYKCDJZE", personItem,
         "GB"},
        {"ARU_YKYJ_QNJMXJSB", "KJYWRID", "SDYF,NSRID,SDXM",
         "KCXMHJ,JCFY,YNSSDE,SL,SSKCS,YNSE,YINGKJSE,YBTSE,ZYKCDJZE,DYGZ,DYGZJCFY,YGZXJSDYJCFYECE", personItem, "GB"},
        {"ARU_YKYJ_NJLQJSB", "KJYWRID", "SDYF,NSRID,SDXM", separate, personItem},
        {"ARU_YKYJ_JCLDHTYCXBCJSB", "KJYWRID", "SDYF,NSRID,SDXM", separate, personItem},
        {"ARU_YKYJ_YQFZRSRJSB", "KJYWRID", "SDYF,NSRID,SDXM", separate, personItem},
        {"ARU_YKYJ_TQTXJSB", "KJYWRID", "SDYF,NSRID,SDXM", separate, personItem},
        {"ARU_YKYJ_DWDJXZGSFJSB", "KJYWRID", "SDYF,NSRID,SDXM", separate, personItem},
        {"ARU_YKYJ_SSDYXSYYLJJSB", "KJYWRID", "SDYF,NSRID,SDXM", separate, personItem},
        {"ARU_YKYJ_NTBCJSB", "KJYWRID", "SDYF,NSRID,SDXM", "DYGZ,KCXMHJ,JCFY,YNSSDE,SL,SSKCS,YNSE,YINGKJSE,YBTSE,ZYKCDJZE",
         personItem},
        {"ARU_YKYJ_FGZXJLJJSB", "KJYWRID", "SDYF,NSRID,SDXM",
         "SRE,MSSR,QTKC,KCXMHJ,JCFY,YNSSDE,SL,SSKCS,YNSE,JMSE,YINGKJSE,YKJSE,YBTSE,ZYKCDJZE,FY", personItem},
        // SRE and YKJSE stay empty here; the kind managers' totals may read them.
        {"ARU_YKYJ_FGZXJJSB", "KJYWRID", "SDYF,NSRID,SDXM,WYID", "KCXMHJ,JCFY,YNSSDE,SL,SSKCS,YNSE,YINGKJSE,YBTSE,ZYKCDJZE,SRE,YKJSE",
         {"KJYWRID", "SDYF", "NSRID", "SDXM", "WYID"}, "GB"},
    };
    for (const TResultTable& t : results) {
        std::vector<TFieldDef> f = YKYJFields(t.Ints, t.Texts, t.Money);
        tables.push_back({t.Name, f, {}, {t.Key}});
        tables.push_back({strdup((std::string(t.Name) + t.TwinSuffix).c_str()), f, {}, {}});
    }
    tables.push_back({"ARU_YKYJ_WYLJB",
                      YKYJFields("KJYWRID,GXBZ", "SDYF,NSRID,SDXM",
                                 "SRE,MSSR,ZXKC,ZXFJKC,QTKC,JMSE,YKJSE,ZNJYZC,SYLRZC,ZFDKLXZC,ZFZJZC,JXJYZC,ZYKCDJZE,"
                                 "FY,JCFY"),
                      {},
                      {personItem}});
    // The summary-declared items of the month, one row per income item and
    // rate.
    const std::vector<TFieldDef> summary = YKYJFields(
        "KJYWRID,GXBZ,SJLY", "SDYF,SDXM,BZ,WYID,QSRQ,ZZRQ,KJYF,KJYWRBM",
        "SL,SRE,MSSD,JBYLAOBXF,JBYLBXF,SYBXF,ZFGJJ,BQZXKCHJ,ZNJYZC,DBYLZC,JXJYZC,SYLRZC,ZFDKLXZC,ZFZJZC,BQZXFJKCHJ,NJ,"
        "SYJKBX,SYYLBX,YJCFY,FY,LJSRE,LJFY,LJJCFY,LJZXKC,LJQTKC,LJZYKCDJZE,YNSSDE,SSKCS,YNSE,YBTSE,QTJE,BQQTKCHJ,"
        "KCJJCHJ,JMSE,YKJSE,ZYKCDJZE,ZNJYZCLJ,DBYLZCLJ,JXJYZCLJ,SYLRZCLJ,ZFDKLXZCLJ,ZFZJZCLJ,ZXFJKCHJLJ,YXKCDSF,"
        "YYZHZCLJ,JCFY,QT");
    tables.push_back({"ARU_YKYJ_HZSJMXB", summary, {}, {{"KJYWRID", "SL", "SDYF", "SDXM"}}});
    tables.push_back({"ARU_YKYJ_HZSJMXBBG", summary, {}, {}});
    tables.push_back({"ARU_YKYJ_KC6W", YKYJFields("KJYWRID,SFKC", "KCND,NSRID", ""), {}, {{"KJYWRID", "KCND", "NSRID"}}});
}

// The deduction amounts the special-deduction module keeps per person,
// kind and validity period; the wage pre-fill reads them. Dates are
// "yyyy-mm-dd" texts; YDBZ 1 counts KCJE per month, 0 once.
void AddZXFJKCTables(std::vector<TTableDef>& tables) {
    tables.push_back({"ARU_ZXFJKC_KCJEB", YKYJFields("KJYWRID,YDBZ", "NSRID,BSND,KCLX,KCYXQQ,KCYXQZ", "KCJE"), {}, {}});
}

// The tax authority's notices to each agent, with their read mark.
void AddNoticeTables(std::vector<TTableDef>& tables) {
    tables.push_back({"MSG_TZGGXXB",
                      {{"KJYWRID", T::Integer},
                       {"XXID", T::Text},
                       {"BT", T::Text},
                       {"NR", T::Text},
                       {"FBSJ", T::Text},
                       {"XXLX", T::Text},
                       {"KZXX", T::Text},
                       {"SFYD", T::Integer},
                       // the validity and read mark of notices kept before the cloud service
                       {"YXQQ", T::Text},
                       {"YXQZ", T::Text},
                       {"ISREAD", T::Text}},
                      {"KJYWRID", "XXID"},
                      {}});
}

// The staff tables of earlier versions, read once by the start-up
// migration into the present ones; a new installation has them empty.
void AddOldStaffTables(std::vector<TTableDef>& tables) {
    std::string main = "NSRID,ZZLX,ZZHM,NSRSBH,GH,XM,GJ,CSNY,LXDZ_SHENG,LXDZ_SHI,LXDZ_QX,LXDZ_JD,LXDZ,"
                       "HJSZD_SHENG,HJSZD_SHI,HJSZD_QX,HJSZD_JD,HJSZD_XXDZ,NEWLXDZ_SHENG,NEWLXDZ_SHI,NEWLXDZ_QX,"
                       "NEWLXDZ_JD,NEWLXDZ_XXDZ,ZZRDJXH,ZZRDZDAH,FKXX,BDDAH,SFCJ,SFGL,SFLS,CJZH,LSZH,LXDH,DZYX,XL,"
                       "GXSJ,KHYH,YHZH,SFBMD,RZSGRQ,LZRQ,NSRBZ";
    tables.push_back({"NSRJCXXZB", YKYJFields("KJYWRID,XB,RZZT,ZW,SJLY,SBZT", main.c_str(), "GRGBZE,GRTZBL"),
                      {"KJYWRID", "NSRID"}, {}});
    tables.push_back({"NSRJCXXFB", YKYJFields("KJYWRID", "NSRID,XMZW,QTZZLX,QTZZHM,CSD,SCRJSJ,YJLJSJ,SSSY", ""),
                      {"KJYWRID", "NSRID"}, {}});
    tables.push_back({"NSRJCXXBDB", YKYJFields("KJYWRID,SFGY,NSRZT", "NSRID,BDYF", ""), {"KJYWRID", "NSRID", "BDYF"}, {}});
}

// The special-deduction tables as far as the start-up repairs use them
// (the spouses of three kinds, the family members and the children's
// education details) are part of the deduction tables below.
void AddZXFJKCRepairTables(std::vector<TTableDef>&) {}

// The host's special-additional-deduction records: per kind a main table
// of one row per agent, year (BSND) and person with the head fields and a
// row table whose MXLX tells the sections of a kind apart; the family
// record with its members; the person's submission state. Dates are
// "yyyy-mm-dd" texts, the empty date "0100-01-01".
void AddZXFJKCRecordTables(std::vector<TTableDef>& tables) {
    struct TKindTables {
        const char* Main;
        const char* MainInts;
        const char* MainTexts;
        const char* MainMoney;
        const char* Rows;
        const char* RowInts;
        const char* RowTexts;
        const char* RowMoney;
    };
    const char* spouseInts = "HASPO,POZZLX";
    const char* spouseTexts = "POXM,POZZHM";
    const TKindTables kinds[] = {
        {"ARU_ZXFJKC_ZNJYZB", spouseInts, spouseTexts, "", "ARU_ZXFJKC_ZNJYMXB", "GX",
         "ZNXM,ZNZZLX,ZNZZHM,ZNCSNY,ZNGJDQ,SJYJD,SJYRQQ,SJYRQZ,JYZZRQ,JDGJDQ,JDXX,BZ", "FPBL"},
        {"ARU_ZXFJKC_JXJYZB", "", "", "", "ARU_ZXFJKC_JXJYMXB", "", "JYJD,RXSJ,BYSJ,JXJYLX,ZSQDSJ,ZSMC,ZSBH,FZJG", ""},
        {"ARU_ZXFJKC_ZFDKZCZB", spouseInts, spouseTexts, "", "ARU_ZXFJKC_ZFDKZCMXB", "JKR,HQST,GJJ_DKQX,SYD_DKQX",
         "ShengDm,ShiDm,QxDm,JdDm,XXDZ,FWZSLX,FWZSBH,GJJ_DKFS,GJJ_DKHTBH,GJJ_SCHKRQ,GJJ_JRJGMC,GJJ_KCYXQQ,"
         "GJJ_KCYXQZ,SYD_DKFS,SYD_DKHTBH,SYD_SCHKRQ,SYD_JRJGMC,SYD_KCYXQQ,SYD_KCYXQZ",
         "KCBL"},
        {"ARU_ZXFJKC_ZFZJZCZB", spouseInts, spouseTexts, "", "ARU_ZXFJKC_ZFZJZCMXB", "",
         "GZCS,CZFLX,CZFMC,CZFZZLX,CZFTYSHXYDM,ShengDm,ShiDm,QxDm,JdDm,FWXXDZ,FWZSLX,ZSHM,ZFZLHTBH,ZLRQQ,ZLRQZ",
         "ZJJE"},
        {"ARU_ZXFJKC_SYLRZB", "", "NSRSF,FTFS", "BNDYKCJE", "ARU_ZXFJKC_SYLRMXB", "",
         "XM,ZZLX,ZZHM,GJDQ,YNSRGX,CSRQ,BZ,GTCode", ""},
        {"ARU_ZXFJKC_YYZHZB", "", "", "", "ARU_ZXFJKC_YYZHMXB", "GX", "ZNXM,ZNZZLX,ZNZZHM,ZNCSNY,ZNGJDQ,BZ", "FPBL"},
        {"ARU_ZXFJKC_DBYLZB", "", "", "", "ARU_ZXFJKC_DBYLMXB", "GX", "HZXM,ZZLX,ZZHM,GJDQ", "GRFDJE,YLZCZJE"},
    };
    const std::vector<const char*> person = {"KJYWRID", "BSND", "NSRID"};
    for (const TKindTables& k : kinds) {
        tables.push_back({k.Main,
                          YKYJFields((std::string("KJYWRID,SBBZ,") + k.MainInts).c_str(),
                                     (std::string("NSRID,BSND,SJLY,GXSJ,") + k.MainTexts).c_str(), k.MainMoney),
                          {},
                          {person}});
        tables.push_back({k.Rows,
                          YKYJFields((std::string("KJYWRID,MXLX,XH,CZBZ,YZZT,") + k.RowInts).c_str(),
                                     (std::string("NSRID,BSND,MXID,KCYXQQ,KCYXQZ,SJLY,SBXH,ZTXX,GXSJ,") + k.RowTexts)
                                         .c_str(),
                                     k.RowMoney),
                          {},
                          {{"KJYWRID", "MXID"}},
                          {person}});
    }
    tables.push_back({"ARU_ZXFJKC_JTXXB", YKYJFields("KJYWRID,YWPO", "NSRID,BSND,GXSJ", ""), {}, {person}});
    tables.push_back({"ARU_ZXFJKC_JTCYB",
                      YKYJFields("KJYWRID,ZZLX,RZZT", "NSRID,BSND,CYID,CYGX,XM,ZZHM,GJDQ,CSNY,CYXH,BZ,SJLY", ""),
                      {"KJYWRID", "NSRID", "BSND", "CYID"}, {}});
    tables.push_back({"ARU_ZXFJKC_ZRRXXB", YKYJFields("KJYWRID,SBBZ", "NSRID,BSND,GXSJ,FKXX", ""), {}, {person},
                      {{"KJYWRID", "BSND", "SBBZ"}}});
}

// The business-operation engine's schedules of each investor, return kind
// (BBLB) and period, each with its backup twin for corrections; the
// declaration records of the investors; the declaration side's assessment
// information and the donation summaries of the two returns.
void AddSCJYTables(std::vector<TTableDef>& tables) {
    const char* ints = "KJYWRID,BBLB";
    const char* key = "NSRID,SKSSQQ,SKSSQZ";
    auto fields = [&](const char* texts, const char* money) {
        return YKYJFields(ints, (std::string(key) + "," + texts).c_str(), money);
    };
    const std::vector<const char*> investorKey = {"KJYWRID", "NSRID", "SKSSQQ", "SKSSQZ", "BBLB"};
    const TTableDef schedules[] = {
        {"ARU_SCJY_JMSXB", fields("JMSXDM,JMXZDM", "JMSE"), {}, {}},
        {"ARU_SCJY_SSXDSXB",
         fields("XDNR,SSXDMCJTK,SSXDDM,SSXDTK,SSXDJMSXDM,SSXDJMXZDM,LXDZ_SHENG,LXDZ_SHI,LXDZ_QX,LXDZ_JD,LXDZ_XXDZ,"
                "YZBM,JMG_MC,JMG_NSRSBH,JMG_LXDH,JMG_YZBM,JMG_LXDZ,DZYX,SFQDZM,ZCBH,SM,JMG_DQ,ZWMC,LXDH",
                "SRE,JMSE"),
         {},
         {investorKey}},
        {"ARU_SCJY_SYJKBXMXB", fields("SYSBM,BDSXRQ", "NDBF,YDBF,JZBQKCJE"), {}, {}},
        {"ARU_SCJY_SYYLBXMXB", fields("SYYLZHBH,BSJYM,SBKCYF_Q,SBKCYF_Z", "NDBF,YDBF,BQKCJE"), {}, {}},
    };
    for (const TTableDef& t : schedules) {
        tables.push_back(t);
        tables.push_back({strdup((std::string(t.Name) + "BG").c_str()), t.Fields, {}, {}});
    }
    const TTableDef declarations = {
        "ARU_SCJY_SBZB", YKYJFields("KJYWRID,BBLB,SBLX,SBZT,SBCS", "NSRID,SKSSQQ,SKSSQZ,SBXH,YBLSH,SFCF", ""), {},
        {investorKey}};
    tables.push_back(declarations);
    tables.push_back({"ARU_SCJY_SBZBBG", declarations.Fields, {}, {}});
    tables.push_back({"ARU_SCJY_HDXX_QYXX",
                      YKYJFields("KJYWRID,JSBS,QYLX,YXQYXTZ", "SKSSQQ,SKSSQZ,NSQXDM", "YSSDL,YYNSSDE"),
                      {},
                      {{"KJYWRID", "SKSSQQ", "SKSSQZ"}}});
    tables.push_back({"ARU_SCJY_HDXX_TZZXX",
                      YKYJFields("KJYWRID,XH", "SKSSQQ,SKSSQZ,NSRID,XM,ZZLX,ZZHM", "FPBL"),
                      {},
                      {{"KJYWRID", "SKSSQQ", "SKSSQZ", "XH"}}});
    tables.push_back({"ARU_SCJY_HDXX_KZ", YKYJFields("KJYWRID,JBZSBZ", "", ""), {"KJYWRID"}, {}});
    // One row per donation of an investor, schedule kind (4 prepayment, 6
    // annual) and period; the twin keeps an investor's under correction.
    const std::vector<TFieldDef> donations =
        YKYJFields("KJYWRID,ZBLX,XH,KCBL", "NSRID,SKSSQQ,SKSSQZ,SDXM,JZPZH,SZDWMC,SZDWNSRSBH,JZRQ,BZ,MX_SKSSQQ,MX_SKSSQZ",
                   "JZJE,KCJE");
    tables.push_back({"ARU_SCJY_JZKCMXB", donations, {}, {}});
    tables.push_back({"ARU_SCJY_JZKCMXBBG", donations, {}, {}});
}

// The prepayment return: the enterprise part per agent and period, one
// row per investor; each with its correction twin (the enterprise twin
// keeps one copy per investor under correction).
void AddSCJYPrepaymentTables(std::vector<TTableDef>& tables) {
    const TTableDef enterprise = {
        "ARU_SCJY_YJSB_QYXX",
        YKYJFields("KJYWRID,QYLX,JSBS,SBFS", "SKSSQQ,SKSSQZ,NSQXDM", "SRZE,CBFYZE,LRZE,YQNDKS,YSSDL,YYNSSDE,BTZDWJYSD"),
        {"KJYWRID", "SKSSQQ", "SKSSQZ"},
        {}};
    const TTableDef investors = {
        "ARU_SCJY_YJSB_TZZXX",
        YKYJFields("KJYWRID", "NSRID,SKSSQQ,SKSSQZ",
                   "SNYYNSSDE,FPBL,YNSSDE,YNSE,SL,SSKCS,JMSE,YYJSE,SJYJ,SJYuJ,TZZJCFY,SYJKBX,SYYLBX,JBYLAOBXF,"
                   "JBYLBXF,SYBXF,ZFGJJ,QTKC,YBTSE,ZYKCDGRJZZC"),
        {"KJYWRID", "NSRID", "SKSSQQ", "SKSSQZ"},
        {}};
    tables.push_back(enterprise);
    tables.push_back(investors);
    std::vector<TFieldDef> enterpriseCopy = enterprise.Fields;
    enterpriseCopy.push_back({"NSRID", T::Text});
    tables.push_back({"ARU_SCJY_YJSB_QYXXBG", enterpriseCopy, {}, {}});
    tables.push_back({"ARU_SCJY_YJSB_TZZXXBG", investors.Fields, {}, {}});
}

// The annual return: the enterprise record per agent and period, one row
// per investor; each with its correction twin (the enterprise twin keeps
// one copy per investor under correction).
void AddSCJYAnnualTables(std::vector<TTableDef>& tables) {
    const TTableDef enterprise = {
        "ARU_SCJY_NDSB_QYXX",
        YKYJFields("KJYWRID,QYLX", "SKSSQQ,SKSSQZ",
                   "SRZE,GZLXSR,CBFYZE,CBFYZE_YYCB,CBFYZE_YYFY,CBFYZE_GLFY,CBFYZE_CWFY,CBFYZE_SJ,CBFYZE_SS,CBFYZE_QTZC,"
                   "LRZE,NSTZZJE,NSTZZJE_ZGFLF,NSTZZJE_ZGJYJF,NSTZZJE_GHJF,NSTZZJE_LXZC,NSTZZJE_YWZDF,"
                   "NSTZZJE_GGFHYWXCF,NSTZZJE_JYHGYSYJZ,NSTZZJE_ZFGJJ,NSTZZJE_SHBXF,NSTZZJE_ZJFY,NSTZZJE_WXZCTX,"
                   "NSTZZJE_ZCSS,NSTZZJE_QT,NSTZZJE_GRSDSSK,NSTZZJE_SSZNJ,NSTZZJE_FJFKHBMSCWDSS,"
                   "NSTZZJE_BFHKCGDDJZZC,NSTZZJE_ZZZC,NSTZZJE_YYGRHJTDZC,NSTZZJE_YQDSCJYSRWGDQTZC,"
                   "NSTZZJE_TZZGZXJZC,NSTZZJE_GJSWZJGDBZKCDZC,NSTZJSE,NSTZHSD,YQNDKS"),
        {"KJYWRID", "SKSSQQ", "SKSSQZ"},
        {}};
    const TTableDef investors = {
        "ARU_SCJY_NDSB_TZZXX",
        YKYJFields("KJYWRID", "NSRID,SKSSQQ,SKSSQZ",
                   "FPBL,YXKCDGRFYJQTKC,TZZJCFY,ZXKCHJ,ZXKC_JBYLAOBXF,ZXKC_JBYLBXF,ZXKC_SYBXF,ZXKC_ZFGJJ,ZXFJKCHJ,"
                   "ZXFJKC_ZNJY,ZXFJKC_JXJY,ZXFJKC_DBYL,ZXFJKC_ZFDKLX,ZXFJKC_ZFZJ,ZXFJKC_SYLR,YFQDDQTKCHJ,"
                   "YFQDDQTKC_SYJKBX,YFQDDQTKC_SYYLBX,YFQDDQTKC_QT,TZDK,ZYKCDGRJZZC,YNSSDE,SL,SSKCS,YNSE,JMSE,YYJSE,"
                   "SJYJ,SJYuJ,YBTSE"),
        {"KJYWRID", "NSRID", "SKSSQQ", "SKSSQZ"},
        {}};
    tables.push_back(enterprise);
    tables.push_back(investors);
    std::vector<TFieldDef> enterpriseCopy = enterprise.Fields;
    enterpriseCopy.push_back({"NSRID", T::Text});
    tables.push_back({"ARU_SCJY_NDSB_QYXXBG", enterpriseCopy, {}, {}});
    tables.push_back({"ARU_SCJY_NDSB_TZZXXBG", investors.Fields, {}, {}});
}

// Columns written "NAME:i" (integer), "NAME:m" (money), "NAME:d" (date-time)
// or "NAME" (text), separated by blanks.
std::vector<TFieldDef> TypedFields(const char* spec) {
    std::vector<TFieldDef> f;
    for (const std::string& token : SplitString(spec, ' ')) {
        if (token.empty()) continue;
        const size_t colon = token.find(':');
        const char tag = colon == std::string::npos ? 't' : token[colon + 1];
        const TFieldType type = tag == 'i' ? T::Integer : tag == 'm' ? T::Money : tag == 'd' ? T::DateTime : T::Text;
        f.push_back({strdup(token.substr(0, colon).c_str()), type});
    }
    return f;
}

// The deferred-tax filings: one head table per kind keyed by the head's
// WYID, and one detail table per row kind keyed by filing, person and the
// person's row number.
void AddDYBATables(std::vector<TTableDef>& tables) {
    constexpr const char* head = "KJYWRID:i WYSBH WYID SDYF KJYF LXR LXDH ";
    constexpr const char* marks = " DYBASJ:d DYBABH NSRS:i NSRC:i SBBZ:i SBSJ:d FKBZ:i FKSJ:d FKXX YBLSH";
    const std::pair<const char*, const char*> heads[] = {
        {"ARU_DYBA_FSSGSSBB",
         "GQJLFSGPQQ:i GQJLFSGQJL:i GQJLFSXZXGP:i LYPJRS:i BGSSFXZXHY:i BDGSMC BDGSSFXZXHY:i BDGSNSRSBH"},
        {"ARU_DYBA_SSGSSBB", "GPDM GQJLFSGPQQ:i GQJLFSGQJL:i GQJLFSXZXGP:i"},
        {"ARU_DYBA_JSRGSBB", "JSCGMC JSCGLX:i FZBM JSCGZSBH SJRS:i PGJ:m JSCGYZ:m HLSF:m"},
        {"ARU_DYBA_NDBGBSBB", "GQJLFSGPQQ:i GQJLFSGQJL:i GQJLFSXZXGP:i GQJLFSJSRG:i"},
    };
    for (const auto& [name, own] : heads)
        tables.push_back({name, TypedFields((std::string(head) + own + marks).c_str()), {"WYID"}, {}});

    constexpr const char* detail = "XH:i KJYWRID:i WYID SDYF NSRID ";
    const std::pair<const char*, const char*> details[] = {
        {"ARU_DYBA_FSSGS_GPQQMXB", "SYR:d XQR:d KCSR:d QDCB:m GS:i CGBL:m"},
        {"ARU_DYBA_FSSGS_GQJLMXB", "SYR:d KCSR:d GS:i CGBL:m"},
        {"ARU_DYBA_FSSGS_XZXGPMXB", "SYR:d JJR:d KCSR:d QDCB:m GS:i CGBL:m"},
        {"ARU_DYBA_SSGS_GPQQMXB", "RZSGYS:i XQR:d XQRSJ:m XQJ:m XQGS:i"},
        {"ARU_DYBA_SSGS_GQJLMXB", "RZSGYS:i SYR:d SYRSJ:m JLGPS:i"},
        {"ARU_DYBA_SSGS_XZXGPMXB", "RZSGYS:i GPDJR:d GPDJRSJ:m JJR:d JJRSJ:m SJCZZE:m BPCJJS:i ZGPS:i"},
        {"ARU_DYBA_JSRG_BASEMXB", "LXDZ LXDH GS:i CGBL:m"},
        {"ARU_DYBA_NDBGBMXB",
         "GPQQ_ZRGS:i GPQQ_ZRCGBL:m GPQQ_SYGS:i GPQQ_SYCGBL:m XZXGP_ZRGS:i XZXGP_ZRCGBL:m XZXGP_SYGS:i "
         "XZXGP_SYCGBL:m GQJL_ZRGS:i GQJL_ZRCGBL:m GQJL_SYGS:i GQJL_SYCGBL:m JSRG_ZRGS:i JSRG_ZRCGBL:m "
         "JSRG_SYGS:i JSRG_SYCGBL:m ZTQK_ZRGS:i ZTQK_ZRCGBL:m ZTQK_SYGS:i ZTQK_SYCGBL:m SE:m"},
    };
    for (const auto& [name, own] : details)
        tables.push_back({name, TypedFields((std::string(detail) + own).c_str()), {"WYID", "NSRID", "XH"}, {}});
}

// The instalment-payment filings: one head table per kind keyed by agent,
// income month and filing number, one detail table per kind keyed by the
// row's WYID.
void AddFQBATables(std::vector<TTableDef>& tables) {
    constexpr const char* head =
        "KJYWRID:i WYSBH SDYF KJYF DZ DH LXR GBZE:m FQBABH NSRS:i NSRC:i YNSSDE:m SBBZ:i SBSJ:d FKBZ:i FKSJ:d FKXX ";
    const std::pair<const char*, const char*> heads[] = {
        {"ARU_FQBA_GPQQSBB", "FQJSLB YBLSH"},
        {"ARU_FQBA_GQJLSBB", "FQBASJ:d GXJSQYZSBH GQJGQDFF:i GQJGQDFFXX MGJG:m YBLSH"},
        {"ARU_FQBA_ZZGBSBB",
         "FQBASJ:d GXJSQYZSBH NXSE:m ZCZE:m YGRS:i WFPLRZZJE:m YYGJZZJE:m ZBGJZZJE:m YBLSH"},
    };
    for (const auto& [name, own] : heads)
        tables.push_back({name, TypedFields((std::string(head) + own).c_str()), {"KJYWRID", "SDYF", "WYSBH"}, {}});

    constexpr const char* detail = "KJYWRID:i WYSBH SDYF WYID NSRID ";
    constexpr const char* plan =
        " JXJNSE_1:m JXJNSE_2:m JXJNSE_3:m JXJNSE_4:m JXJNSE_5:m JXJNSJ_1:d JXJNSJ_2:d JXJNSJ_3:d JXJNSJ_4:d JXJNSJ_5:d";
    const std::pair<const char*, std::string> details[] = {
        {"ARU_FQBA_GPQQMXB", "YNSSDE:m YJZQZL YJZQMC YJZQDM XQRGSJ:d XQRGJG:m XQRGSL:i SCJG:m FQYS:i"},
        {"ARU_FQBA_GQJLMXB", std::string("GQJLSJ:d CGFS:i CGBL:m JSJG:m YNSSDE:m") + plan},
        {"ARU_FQBA_ZZGBMXB", std::string("CGFS:i CGBL:m JSJG:m YNSSDE:m") + plan},
    };
    for (const auto& [name, own] : details)
        tables.push_back({name, TypedFields((std::string(detail) + own).c_str()), {"WYID"}, {}});
}

// The technology-achievement award filings: the head by its WYSBH, the
// award persons and achievement descriptions tied to it by the same WYSBH.
void AddKJCGBATables(std::vector<TTableDef>& tables) {
    tables.push_back({"ARU_KJCGBASBB",
                      TypedFields("KJYWRID:i WYSBH SDYF SBJLH LXDZ LXDH LXR BABH BARS:i BASJ:d SBZT:i SBLX:i FKXX YBLSH"),
                      {},
                      {{"WYSBH"}},
                      {{"KJYWRID", "SDYF"}}});
    // Shares and ratios keep six decimals.
    std::vector<TFieldDef> persons = TypedFields("KJYWRID:i WYSBH NSRID ZW HJSJ:d");
    persons.insert(persons.end(), {{"GFSL", T::Real}, {"CZBL", T::Real}, {"SJDWMC", T::Text}, {"HJJE", T::Money}});
    tables.push_back({"ARU_KJCGBA_HJRYB", persons, {}, {}, {{"WYSBH"}}});
    tables.push_back({"ARU_KJCGBA_JBQKB", TypedFields("KJYWRID:i WYSBH KJCGMC JBQKSM"), {}, {}, {{"WYSBH"}}});
}

// The equity-incentive situation report: one head row per report keyed by
// its WYSBH (filing rewrites it with REPLACE), its recipient rows under the
// same WYSBH.
void AddGQJLQKBGBTables(std::vector<TTableDef>& tables) {
    tables.push_back({"ARU_GQJLQKBGBSBB",
                      TypedFields("KJYWRID:i WYSBH BAXH SBLX:i YBLSH BGBH SSQYMC SSQYNSRSBH SSQYGJ SSQYDZ SSQYLXR "
                                  "SSQYDH SSQYSHENG BDQYMC BDQYNSRSBH BDQYGJ BDQYDZ BDQYLXR BDQYDH SSQYBDQYGX:i "
                                  "BDQYSHENG SSQYBDQYGXBZ GQJLXS:i GQJLXSBZ JDSSGQJLJHRQ BGRS:i BGSJ SBZT:i FKXX"),
                      {"WYSBH"},
                      {},
                      {{"KJYWRID", "BGSJ"}}});
    tables.push_back({"ARU_GQJLQKBGBMXB", TypedFields("KJYWRID:i WYSBH NSRID ZW SYGS:m SYJG:m SYR KXQR"), {}, {},
                      {{"WYSBH"}}});
}

// The technology-achievement transfer cash-reward filings: the head by its
// WYSBH, the rewarded persons tied to it by the same WYSBH.
void AddKJCGZHXJTables(std::vector<TTableDef>& tables) {
    tables.push_back({"ARU_KJCGZHXJJLBASBB",
                      TypedFields("KJYWRID:i WYSBH SDYF SBJLH KJYWRLX KJYWRLXBZ KJCGMC KJCGLX FZBM KJCGZSBH ZHFS "
                                  "JSHTDJJG JSHTBH JSHTXMMC QDZHSRJE:m QDZHSRSJ GSJGWJWH GSJGWJMC BABH BASJ SBZT:i "
                                  "SBLX:i FKXX YBLSH"),
                      {},
                      {{"WYSBH"}},
                      {{"KJYWRID", "SDYF"}}});
    tables.push_back(
        {"ARU_KJCGZHXJJLBAMXB", TypedFields("KJYWRID:i WYSBH NSRID XJJLJE:m XJJLHQSJ"), {}, {}, {{"WYSBH"}}});
}

// The reports on staff dispatched abroad: the head by its WYSBH, the
// persons tied to it by agent and WYSBH, each row with its own integer ID
// (never reused: a row kept in memory across a save must not name
// another person's row).
void AddPYCJTables(std::vector<TTableDef>& tables) {
    tables.push_back({"ARU_PYCJ_SBB",
                      TypedFields("KJYWRID:i WYSBH SBLX:i YBLSH BAXH BABH PCSSND BARS:i BASJ SBZT:i FKXX"),
                      {},
                      {{"WYSBH"}},
                      {{"KJYWRID", "PCSSND"}}});
    tables.push_back({"ARU_PYCJ_MXB",
                      TypedFields("ID:i KJYWRID:i WYSBH NSRID SBCS:i ZW PWJGHDQ JWGZDWMC JWGZDWDZ PQQXQ PQQXZ JNWSR:m "
                                  "JSQK BZ"),
                      {"ID"},
                      {},
                      {{"KJYWRID", "WYSBH"}},
                      true});
}

// The payment of business-operation income: each investor's three-party
// agreements as the last download gave them, replaced per agent and
// investor; the tax payment certificates received, one per payment.
void AddSCJYPaymentTables(std::vector<TTableDef>& tables) {
    tables.push_back({"ARU_SCJY_WSZMXX", YKYJFields("KJYWRID", "DZSPHM,SBXH,WSZMXX", ""), {"KJYWRID", "DZSPHM"}, {}});
    tables.push_back({"ARU_SCJY_SFXY",
                      YKYJFields("KJYWRID",
                                 "NSRID,SFXYDJUUID,DJXH,SKSSSWJGDM,SFXYH,YHHBDM,YHHBMC,YHYYWDDM,XZQHSZDM,QSYHHH,KHYHHH,"
                                 "JKZH,JKZHMC,SFXYZTDM,SFXYYZXX,SFXYYZTGRQ,PKBZ,SJTBSJ",
                                 ""),
                      {},
                      {},
                      {{"KJYWRID", "NSRID"}}});
}

std::vector<TTableDef> BuildTables() {
    return {
        // the operation log
        {"RZB", {{"KJYWRID", T::Integer}, {"YHM", T::Text}, {"CZSJ", T::Text}, {"CZNR", T::Text}}, {}, {}},
        AgentTable(),
        {"CSB",
         {{"CSLX", T::Text}, {"CSM", T::Text}, {"CSZ", T::Text}, {"GXSJ", T::Text}, {"BZ", T::Text}},
         {"CSLX", "CSM"},
         {}},
        {"USERPZB",
         {{"KJYWRID", T::Integer},
          {"PZMC", T::Text},
          {"PZMS", T::Text},
          {"PZLX", T::Text},
          {"PZVALUE", T::Text},
          {"YXBZ", T::Integer}},
         {"KJYWRID", "PZMC", "PZLX"},
         {}},
        // dictionary configurations the tax authority issues per agent
        {"PZB_NEW",
         {{"LXID", T::Text}, {"KJYWRID", T::Integer}, {"GZXX", T::Text}, {"GXSJ", T::Text}},
         {"LXID", "KJYWRID"},
         {}},
        StaffTable(),
        {"ARU_NSRJCXXFB",
         {{"KJYWRID", T::Integer},
          {"NSRID", T::Text},
          {"WJR_XM", T::Text},
          {"WJR_QTZZLX", T::Text},
          {"WJR_QTZZHM", T::Text},
          {"WJR_CSGJ", T::Text},
          {"WJR_SCRJSJ", T::Text},
          {"WJR_YJLJSJ", T::Text},
          {"WJR_SSSY", T::Text}},
         {"KJYWRID", "NSRID"},
         {}},
    };
}

const char* TypeName(TFieldType type) {
    switch (type) {
        case T::Integer: return "INTEGER";
        case T::Text: return "TEXT";
        case T::Money: return "DECIMAL(18,4)";
        case T::Real: return "REAL";
        case T::DateTime: return "DATETIME";
    }
    return "TEXT";
}

std::string Joined(const std::vector<const char*>& names) {
    std::string out;
    for (const char* n : names) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

bool InKey(const TTableDef& table, const char* field) {
    for (const char* k : table.PrimaryKey)
        if (SameText(k, field)) return true;
    return false;
}

std::string UniqueIndexName(const TTableDef& table, const std::vector<const char*>& key) {
    std::string name = std::string("UK_") + table.Name;
    for (const char* k : key) name += std::string("_") + k;
    return UpperCase(name);
}

std::string UniqueIndexSQL(const TTableDef& table, const std::vector<const char*>& key) {
    return Format("CREATE UNIQUE INDEX IF NOT EXISTS %s ON %s (%s)",
                  {UniqueIndexName(table, key), table.Name, Joined(key)});
}

std::string IndexName(const TTableDef& table, const std::vector<const char*>& columns) {
    return "IX" + UniqueIndexName(table, columns).substr(2);
}

std::string IndexSQL(const TTableDef& table, const std::vector<const char*>& columns) {
    return Format("CREATE INDEX IF NOT EXISTS %s ON %s (%s)", {IndexName(table, columns), table.Name, Joined(columns)});
}

// Unique keys that a wider one replaced: an older database drops them, its
// rows stay.
// An assessment's investor the staff register does not have yet is kept
// without NSRID: its investors are told apart by their order.
constexpr const char* kReplacedIndexes[] = {"UK_ARU_YKYJ_HZSJMXB_KJYWRID_SDYF_SDXM",
                                            "UK_ARU_SCJY_HDXX_TZZXX_KJYWRID_SKSSQQ_SKSSQZ_NSRID"};

// Names of the first column of each row, upper case.
bool ReadNames(IDBMechanism* db, const std::string& sql, const char* field, std::set<std::string>& names,
               std::string& error) {
    IPtr<IDBQuery> q = db->NewQuery();
    if (!q || !q->OpenSQL(sql)) {
        error = Format("执行SQL【%s】异常，原因：%s。", {sql, q ? q->GetLastError() : std::string()});
        return false;
    }
    for (; !q->Eof(); q->Next()) {
        IPtr<IDBValue> v = q->GetFields()->FieldByName(field);
        if (v) names.insert(UpperCase(v->GetAsString()));
    }
    q->Close();
    return true;
}

}  // namespace

// Built once and kept for the life of the process, with the names made for it.
const std::vector<TTableDef>& SchemaTables() {
    static const std::vector<TTableDef>* tables = [] {
        auto* all = new std::vector<TTableDef>(BuildTables());
        AddYKYJTables(*all);
        AddYKYJDeclareTables(*all);
        AddFJMTables(*all);
        AddXSGZRTables(*all);
        AddFLSDTables(*all);
        AddYKYJCalcTables(*all);
        AddYKYJScheduleTables(*all);
        AddDonationScheduleTables(*all);
        AddYKYJPlatformTables(*all);
        AddPaymentTables(*all);
        AddNoticeTables(*all);
        AddSCJYTables(*all);
        AddSCJYPrepaymentTables(*all);
        AddZXFJKCTables(*all);
        AddSCJYAnnualTables(*all);
        AddDYBATables(*all);
        AddFQBATables(*all);
        AddSCJYPaymentTables(*all);
        AddKJCGBATables(*all);
        AddOldStaffTables(*all);
        AddZXFJKCRepairTables(*all);
        AddZXFJKCRecordTables(*all);
        AddGQJLQKBGBTables(*all);
        AddKJCGZHXJTables(*all);
        AddPYCJTables(*all);
        return all;
    }();
    return *tables;
}

std::string CreateTableSQL(const TTableDef& table) {
    const bool rowKey = table.PrimaryKey.size() == 1 && [&] {
        for (const TFieldDef& f : table.Fields)
            if (SameText(f.Name, table.PrimaryKey[0])) return f.Type == T::Integer;
        return false;
    }();
    std::string sql = std::string("CREATE TABLE ") + table.Name + " (";
    for (size_t i = 0; i < table.Fields.size(); ++i) {
        const TFieldDef& f = table.Fields[i];
        if (i) sql += ", ";
        sql += std::string(f.Name) + " " + TypeName(f.Type);
        if (rowKey && InKey(table, f.Name)) sql += table.AutoIncrement ? " PRIMARY KEY AUTOINCREMENT" : " PRIMARY KEY";
        else if (InKey(table, f.Name)) sql += " NOT NULL";
    }
    if (!rowKey && !table.PrimaryKey.empty()) sql += ", PRIMARY KEY (" + Joined(table.PrimaryKey) + ")";
    return sql + ")";
}

bool SchemaChanges(IDBMechanism* db, const std::vector<TTableDef>& tables, std::vector<std::string>& sql,
                   std::string& error) {
    sql.clear();
    std::set<std::string> indexes;
    if (!ReadNames(db, "SELECT name FROM sqlite_master WHERE type = 'index'", "name", indexes, error)) return false;
    for (const char* name : kReplacedIndexes)
        if (indexes.count(name)) sql.push_back(Format("DROP INDEX %s", {name}));
    // Only a table the database holds has columns to read: a new database
    // is read once, not once a table.
    std::set<std::string> held;
    if (!ReadNames(db, "SELECT name FROM sqlite_master WHERE type = 'table'", "name", held, error)) return false;
    for (const TTableDef& table : tables) {
        std::set<std::string> columns;
        if (held.count(UpperCase(table.Name)) &&
            !ReadNames(db, std::string("PRAGMA table_info(") + table.Name + ")", "name", columns, error))
            return false;
        if (columns.empty()) {
            sql.push_back(CreateTableSQL(table));
        } else {
            for (const TFieldDef& f : table.Fields)
                if (!columns.count(UpperCase(f.Name)))
                    sql.push_back(Format("ALTER TABLE %s ADD COLUMN %s %s", {table.Name, f.Name, TypeName(f.Type)}));
        }
        for (const auto& key : table.UniqueKeys)
            if (!indexes.count(UniqueIndexName(table, key))) sql.push_back(UniqueIndexSQL(table, key));
        for (const auto& columns : table.Indexes)
            if (!indexes.count(IndexName(table, columns))) sql.push_back(IndexSQL(table, columns));
    }
    return true;
}

bool EnsureSchema(IDBMechanism* db, const std::vector<TTableDef>& tables, std::string& error) {
    error.clear();
    if (!db) {
        error = "no database connection";
        return false;
    }
    std::vector<std::string> changes;
    if (!SchemaChanges(db, tables, changes, error)) return false;
    if (changes.empty()) return true;
    if (!db->BeginTrans()) {
        error = db->GetLastError();
        return false;
    }
    IPtr<IDBCommand> cmd = db->NewCommand();
    for (const std::string& sql : changes) {
        if (!cmd->ExecuteSQL(sql)) {
            error = Format("执行SQL【%s】异常，原因：%s。", {sql, cmd->GetLastError()});
            db->RollbackTrans();
            return false;
        }
        LogDebug("更新数据库结构：" + sql);
    }
    if (!db->CommitTrans()) {
        error = db->GetLastError();
        db->RollbackTrans();
        return false;
    }
    return true;
}

}  // namespace kv
