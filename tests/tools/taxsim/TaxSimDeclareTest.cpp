// Filing a YKYJ return with the simulator over loopback HTTP: what ND002
// refuses at once, what the documents are checked for, the ND003/ND004
// feedback built from what was filed, and the control operations.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdio>

#include "TaxSim.h"
#include "TaxSimDeclare.h"
#include "TaxSimDeclareFixture.h"
#include "TaxSimFiling.h"
#include "f_HttpClientIntf.h"

namespace {

using taxsim::json;
using namespace taxsim_test;

TEST_F(TaxSimDeclareTest, AnAcceptedFilingIsAnsweredWithTheRequestsKeysAndKeptForReadingBack) {
    const json filed = File("LSH-OK-1", Package(Form().Xml()));
    EXPECT_EQ(filed["type"], "SUCCESS");
    EXPECT_EQ(filed["errorCode"], "");
    EXPECT_EQ(filed["data"], json({{"djxh", kDjxh},
                                   {"yblsh", "LSH-OK-1"},
                                   {"ywlxDm", "A061005019"},
                                   {"skssqq", "2019-10-01"},
                                   {"skssqz", "2019-10-31"}}));

    const json fb = Feedback("LSH-OK-1");
    EXPECT_EQ(fb["type"], "SUCCESS");
    EXPECT_EQ(fb["errorCode"], "");
    const json& d = fb["data"];
    EXPECT_EQ(d["djxh"], kDjxh);
    EXPECT_EQ(d["yblsh"], "LSH-OK-1");
    EXPECT_EQ(d["ywlxDm"], "A061005019");
    EXPECT_EQ(d["skssqq"], "2019-10-01");
    EXPECT_EQ(d["skssqz"], "2019-10-31");
    EXPECT_EQ(d["sbjg"], "1");
    EXPECT_EQ(d["sfxyjk"], "Y") << "hjYbtse is 90.00";
    EXPECT_FALSE(d["sblsh"].get<std::string>().empty());
    EXPECT_FALSE(d["sbxh"].get<std::string>().empty());
    EXPECT_NE(d["fkxx"].get<std::string>().find("90.00"), std::string::npos) << d["fkxx"];
    EXPECT_EQ(Feedback("LSH-OK-1")["data"], d) << "the answer stays the same";

    const json back = taxsim::Filed(sim_, kDjxh, "skssqq", "2019-10-01");
    ASSERT_TRUE(back.is_object());
    EXPECT_EQ(back["state"], "accepted");
    EXPECT_EQ(back["sblsh"], d["sblsh"]);
    EXPECT_EQ(back["rows"], 2);
    ASSERT_EQ(back["mainForm"]["rows"].size(), 2u);
    EXPECT_EQ(back["mainForm"]["rows"][1]["bqsre"], "4000.5");
    EXPECT_EQ(back["mainForm"]["rows"][0]["nsrxm"], "职员1");
    EXPECT_EQ(back["mainForm"]["totals"]["hjBqsre"], "12000.50");
    EXPECT_EQ(back["mainForm"]["head"]["kjywrdjxh"], kDjxh);
    EXPECT_EQ(back["mainForm"]["summaryRows"].size(), 2u);
    EXPECT_FALSE(back.contains("files"));
}

TEST_F(TaxSimDeclareTest, NoTaxDueGivesSfxyjkN) {
    TMainForm f = Form();
    f.Rows[0]["ybtse"] = "0";
    const json d = FiledAndFedBack("LSH-N", f.Xml());
    EXPECT_EQ(d["sbjg"], "1");
    EXPECT_EQ(d["sfxyjk"], "N");
}

TEST_F(TaxSimDeclareTest, ARequestThatCannotBeReadIsRejectedAtOnceAndNothingIsKept) {
    const std::string good = Package(Form().Xml());
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        const char* code;
        const char* text;  // part of errorMessage
    } cases[] = {
        {"field missing", [](json& b) { b.erase("bmbh"); }, taxsim::kBadFiling, "缺少字段bmbh"},
        {"field not a text", [](json& b) { b["sblx"] = 0; }, taxsim::kBadFiling, "缺少字段sblx"},
        {"empty ywbw", [](json& b) { b["ywbw"] = ""; }, taxsim::kBadFiling, "ywbw为空"},
        {"another agent", [](json& b) { b["djxh"] = kOtherDjxh; }, taxsim::kOtherAgent, "不一致"},
        {"another business type", [](json& b) { b["ywlxDm"] = "A061005099"; }, taxsim::kBadFiling, "业务类型"},
        {"bad sblx", [](json& b) { b["sblx"] = "2"; }, taxsim::kBadFiling, "sblx"},
        {"amendment without ysblsh", [](json& b) { b["sblx"] = "1"; }, taxsim::kBadFiling, "ysblsh"},
        {"skssqz the 30th of a 31-day month", [](json& b) { b["skssqz"] = "2019-10-30"; }, taxsim::kBadFiling,
         "自然月"},
        {"period in the short date form", [](json& b) { b["skssqq"] = "2019/10/1"; }, taxsim::kBadFiling, "自然月"},
        {"ywbw not Base64", [](json& b) { b["ywbw"] = "not base64!"; }, taxsim::kBadPackage, "Base64"},
        {"ywbw no zip", [](json& b) { b["ywbw"] = Base64("just text"); }, taxsim::kBadPackage, "压缩包"},
        {"entry climbing out", [](json& b) { b["ywbw"] = Base64(Zip({{"../TaxMLBd_A061005019.xml", "x"}})); },
         taxsim::kBadPackage, "文件名不合法"},
        {"absolute entry", [](json& b) { b["ywbw"] = Base64(Zip({{"/tmp/TaxMLBd_A061005019.xml", "x"}})); },
         taxsim::kBadPackage, "文件名不合法"},
        {"main form in a folder", [](json& b) { b["ywbw"] = Base64(Zip({{"x/TaxMLBd_A061005019.xml", "x"}})); },
         taxsim::kBadPackage, "不认识的文件"},
        {"no main form", [](json& b) { b["ywbw"] = Base64(Zip({{kDonations, "x"}})); }, taxsim::kBadPackage,
         "缺少主表TaxMLBd_A061005019.xml"},
    };
    int n = 0;
    for (const Case& c : cases) {
        json body = Request("LSH-BAD-" + std::to_string(++n), good);
        c.change(body);
        const json a = Post("ND002", body);
        EXPECT_EQ(a["type"], "ERROR") << c.what;
        EXPECT_EQ(a["errorCode"], c.code) << c.what;
        EXPECT_NE(a.value("errorMessage", "").find(c.text), std::string::npos) << c.what << ": " << a.dump();
        EXPECT_EQ(a["reason"], a["errorMessage"]) << c.what;
        const json fb = Feedback(body.value("yblsh", ""));
        EXPECT_EQ(fb["errorCode"], taxsim::kFilingFailed) << c.what << ": nothing was kept";
    }
    EXPECT_TRUE(taxsim::Filed(sim_, kDjxh, "skssqq", "2019-10-01").is_null());

    EXPECT_EQ(File("LSH-DUP", good)["type"], "SUCCESS");
    const json dup = File("LSH-DUP", good);
    EXPECT_EQ(dup["type"], "ERROR");
    EXPECT_EQ(dup["errorCode"], taxsim::kDuplicateYblsh);
}

TEST_F(TaxSimDeclareTest, AFilingMetByAFaultNeverReachesThePeer) {
    sim_.InjectFault(taxsim::TFault::Fail, 1);
    httplib::Client c("127.0.0.1", port_);
    auto r = c.Post("/dkdj/ND002", httplib::Headers{{kv::kHttpTokenHeader, kToken}, {kv::kHttpDjxhHeader, kDjxh}},
                    Request("LSH-F", Package(Form().Xml())).dump(), "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 500);
    EXPECT_EQ(Feedback("LSH-F")["errorCode"], taxsim::kFilingFailed);
    EXPECT_EQ(File("LSH-F", Package(Form().Xml()))["type"], "SUCCESS") << "the same serial number may be sent again";
}

TEST_F(TaxSimDeclareTest, TheLoginIsCheckedBeforeTheFiling) {
    httplib::Client c("127.0.0.1", port_);
    auto r = c.Post("/dkdj/ND002", httplib::Headers{{kv::kHttpDjxhHeader, kDjxh}},
                    Request("LSH-T", Package(Form().Xml())).dump(), "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(json::parse(r->body)["errorCode"], taxsim::kTokenInvalid);
    EXPECT_EQ(Feedback("LSH-T")["errorCode"], taxsim::kFilingFailed);
}

// A wrong document is taken in and refused in the feedback with the fault.
struct TDocumentCase {
    const char* name;
    std::function<std::string()> xml;  // the main form
    const char* reason;                 // part of fkxx
    std::vector<std::pair<std::string, std::string>> schedules = {};
};

std::vector<TDocumentCase> DocumentCases() {
    const auto form = [] {
        TMainForm f(kDjxh, kNsrsbh, "2019-10-01", "2019-10-31");
        f.AddWage(1, {{"bqsre", "8000"}, {"ybtse", "90"}});
        f.AddWage(2, {{"bqsre", "6000"}});
        return f;
    };
    const auto with = [form](std::function<void(TMainForm&)> change) {
        return [form, change] {
            TMainForm f = form();
            change(f);
            return f.Xml();
        };
    };
    const auto text = [form](std::string from, std::string to) {
        return [form, from, to] { return ReplaceFirst(form().Xml(), from, to); };
    };
    const auto donation = [](TFields fields) {
        TSchedule s(kDonations);
        TFields row{{"sdxmdm", "0100"}, {"skssqq", "2019-10-01"}, {"skssqz", "2019-10-31"}, {"szdwmc", "慈善总会"},
                    {"jzje", "12.5"},   {"kcbl", "0.3"},          {"kcje", "12.5"}};
        for (auto& [k, v] : fields) row[k] = v;
        s.AddRow(1, row);
        return std::vector<std::pair<std::string, std::string>>{{kDonations, s.Xml()}};
    };
    const auto health = [](TFields fields) {
        TSchedule s("TaxMLBd_BDA0610855.xml");
        TFields row{{"sysbh", "SY001"}, {"ndbf", "2400"}, {"ydbf", "200"}, {"bdsxrq", "2019-01-01"}, {"bqkcje", "200"}};
        for (auto& [k, v] : fields) row[k] = v;
        s.AddRow(1, row);
        return std::vector<std::pair<std::string, std::string>>{{"TaxMLBd_BDA0610855.xml", s.Xml()}};
    };
    return {
        {"ByteOrderMark", text("<?xml", "\xEF\xBB\xBF<?xml"), "字节顺序标记"},
        {"NotXml", text("</head>", "</hed>"), "不是合法的XML"},
        {"NotUtf8", text("示例科技", "\xCA\xBE\xC0\xFD"), "UTF-8"},
        {"BrokenUtf8InAName", text("<nsrxm>职员1</nsrxm>", "<nsrxm>\xC3\x28</nsrxm>"), "UTF-8"},
        {"LoneSurrogate", text("<nsrxm>职员1</nsrxm>", "<nsrxm>\xED\xA0\x80</nsrxm>"), "UTF-8"},
        {"NonCharacterFFFE", text("<nsrxm>职员1</nsrxm>", "<nsrxm>张\xEF\xBF\xBE</nsrxm>"), "不是合法的XML"},
        {"NonCharacterFFFF", text("<nsrxm>职员1</nsrxm>", "<nsrxm>张\xEF\xBF\xBF</nsrxm>"), "不是合法的XML"},
        {"ControlCharacter", text("<nsrxm>职员1</nsrxm>", "<nsrxm>张\x01</nsrxm>"), "不是合法的XML"},
        {"ReferenceToANonCharacter", text("<nsrxm>职员1</nsrxm>", "<nsrxm>张&#xFFFE;</nsrxm>"), "不是合法的XML"},
        {"ReferenceToNul", text("<nsrxm>职员1</nsrxm>", "<nsrxm>张&#0;</nsrxm>"), "不是合法的XML"},
        {"UndeclaredEntity", text("<nsrxm>职员1</nsrxm>", "<nsrxm>张&nbsp;</nsrxm>"), "不是合法的XML"},
        {"WrongReportType", text("zhsdykyjbgbYwbw", "zhsdykyjbgbYwbx"), "业务报文类型应为zhsdykyjbgbYwbw"},
        {"WrongSchema", text("TaxMLBd_A061005019_v1.1.xsd", "TaxMLBd_A061005019.xsd"), "xsi:schemaLocation"},
        {"MissingAttribute", text(" bbh=\"String\"", ""), "缺少属性bbh"},
        {"NoBodyAffix", text("<bodyAffix>text</bodyAffix>", ""), "bodyAffix"},
        {"HeadFieldMissing", text("<jbrxm>未实名</jbrxm>", ""), "jbrxm"},
        {"HeadPeriodNotTheRequests", with([](TMainForm& f) { f.Head["skssqz"] = "2019-10-30"; }),
         "主表表头skssqz【2019-10-30】与申报请求【2019-10-31】不一致"},
        {"HeadAgentNotTheRequester", with([](TMainForm& f) { f.Head["kjywrdjxh"] = kOtherDjxh; }), "kjywrdjxh"},
        {"HeadDateNotADate", with([](TMainForm& f) { f.Head["tbrq1"] = "2019-11-31"; }), "tbrq1"},
        {"HeadSblxNotTheRequests", with([](TMainForm& f) { f.Head["sblxDm"] = "1"; }), "sblxDm"},
        {"RowNumbersSkip", with([](TMainForm& f) { f.Rows[1]["xh"] = "3"; }), "主表明细第2行的序号xh应为2"},
        {"RateZero", with([](TMainForm& f) { f.Rows[1]["sl1"] = "0"; }), "第2行的sl1【0】不是合法的税率"},
        {"RateUnknown", with([](TMainForm& f) { f.Rows[0]["sl1"] = "0.15"; }), "不是合法的税率"},
        {"RateAsPercent", with([](TMainForm& f) { f.Rows[0]["sl1"] = "3"; }), "不是合法的税率"},
        {"AmountWithExponent", with([](TMainForm& f) {
             f.Rows[0]["ljsre"] = "1e3";
             f.Totals["hjLjsre"] = "0.00";
         }),
         "ljsre【1e3】不是合法的金额"},
        {"PersonWithoutDocumentNumber", with([](TMainForm& f) { f.Rows[0]["sfzjhm"] = ""; }), "缺少必填项sfzjhm"},
        {"NamePlaceholderLeft", with([](TMainForm& f) { f.Rows[0]["nsrxm"] = "[xm0]"; }), "占位符"},
        {"NoItemCode", with([](TMainForm& f) { f.Rows[0]["sdxmdm"] = ""; }), "缺少必填项sdxmdm"},
        {"ElementOutOfOrder", text("<sfmxsb>1</sfmxsb><nsrxm>职员1</nsrxm>", "<nsrxm>职员1</nsrxm><sfmxsb>1</sfmxsb>"),
         "第2个元素应为sfmxsb"},
        {"ElementMissing", text("<yyezhzc>0</yyezhzc>", ""), "yyezhzc"},
        {"NestedElement", text("<bz></bz>", "<bz><b>x</b></bz>"), "不是简单的文本"},
        {"ForeignRow", text("<zhsdykyjbgbLjMxLb>", "<zhsdykyjbgbLjMxLb><other/>"), "主表明细中有不应出现的元素other"},
        {"TotalNotTheSum", with([](TMainForm& f) { f.Totals["hjBqsre"] = "14000.01"; }),
         "主表合计hjBqsre【14000.01】与明细合计【14000.00】不一致"},
        {"TotalWithOneDecimal", with([](TMainForm& f) { f.Totals["hjYbtse"] = "90.0"; }), "不是两位小数的金额"},
        {"TotalsMissing",
         [form] {
             std::string x = form().Xml();
             const size_t from = x.find("<zhsdykyjbgbLjMxHj>"), to = x.find("</body>");
             return x.erase(from, to - from);
         },
         "应有zhsdykyjbgbLjMxHj"},
        {"SummaryRowNumbers", with([](TMainForm& f) { f.SummaryRows[0]["xh"] = "0"; }), "主表累计汇总明细第1行的序号"},
        {"SummaryRate", with([](TMainForm& f) { f.SummaryRows[1]["sl1"] = ""; }), "主表累计汇总明细第2行的sl1"},
        {"DonationPeriodInShortDateForm", with([](TMainForm&) {}), "公益慈善捐赠附表第1行的skssqq【2019/10/1】",
         donation({{"skssqq", "2019/10/1"}})},
        {"DonationRatio", with([](TMainForm&) {}), "kcbl【0.30】", donation({{"kcbl", "0.30"}})},
        {"DonationPeriodBackwards", with([](TMainForm&) {}), "晚于", donation({{"skssqq", "2019-11-01"}})},
        {"DonationAmountMissing", with([](TMainForm&) {}), "缺少必填项jzje", donation({{"jzje", ""}})},
        {"PolicyWithoutEffectiveDate", with([](TMainForm&) {}), "商业健康保险附表第1行缺少必填项bdsxrq", health({{"bdsxrq", ""}})},
        {"PolicyEffectiveBefore2000", with([](TMainForm&) {}), "bdsxrq【1899-12-30】不是2000-01-01以后的日期",
         health({{"bdsxrq", "1899-12-30"}})},
        {"EmptySchedule", with([](TMainForm&) {}), "没有明细行",
         {{"TaxMLBd_BDA0610855.xml", TSchedule("TaxMLBd_BDA0610855.xml").Xml()}}},
        {"ScheduleOfAnotherType", with([](TMainForm&) {}), "业务报文类型应为gyjzkcYwbw",
         {{kDonations, ReplaceFirst(donation({})[0].second, "gyjzkcYwbw", "syjkbxYwbw")}}},
    };
}

class TaxSimDocumentTest : public TaxSimDeclareTest, public ::testing::WithParamInterface<TDocumentCase> {};

TEST_P(TaxSimDocumentTest, IsRefusedInTheFeedbackWithTheFault) {
    const TDocumentCase& c = GetParam();
    const json d = FiledAndFedBack("LSH-DOC", c.xml(), c.schedules);
    EXPECT_EQ(d["sbjg"], "0");
    EXPECT_EQ(d["sfxyjk"], "N");
    EXPECT_FALSE(d["sblsh"].get<std::string>().empty()) << "a refused filing has its serial number too";
    EXPECT_NE(d.value("fkxx", "").find(c.reason), std::string::npos) << d.value("fkxx", "");
    EXPECT_EQ(taxsim::Filed(sim_, kDjxh, "yblsh", "LSH-DOC")["state"], "refused");
}

INSTANTIATE_TEST_SUITE_P(Faults, TaxSimDocumentTest, ::testing::ValuesIn(DocumentCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaxSimDeclareTest, DocumentsAsTheClientWritesThemAreAccepted) {
    TMainForm f = Form();
    f.WithSummary = false;  // a return whose SYBZ is 1
    // A summary-declared row carries no person.
    f.Rows.push_back(f.Rows[0]);
    TFields& h = f.Rows.back();
    h.erase("xh");
    for (const char* k : {"nsrxm", "sfzjlxdm", "sfzjlxmc", "sfzjhm", "gjhdqszdm", "gjhdqmc"}) h[k] = "";
    h["sfmxsb"] = "0";
    h["sl1"] = "0.45";
    h["ljsre"] = "";  // an empty amount counts as 0
    // Amounts with four decimals are summed first and rounded once.
    f.Rows[0]["bqfy"] = "0.0050";
    f.Rows[1]["bqfy"] = "0.005";
    f.Rows[0]["nsrxm"] = "王𠀋 & 李";
    std::string xml = ReplaceFirst(f.Xml(), "王𠀋 & 李", "王𠀋 &amp; 李");
    EXPECT_NE(xml.find("<hjBqfy>0.01</hjBqfy>"), std::string::npos);

    TSchedule donations(kDonations);
    donations.AddRow(1, {{"sdxmdm", "0100"}, {"skssqq", "2019-10-01"}, {"skssqz", "2019-10-31"}, {"szdwmc", "慈善总会"},
                         {"jzje", "12.5"}, {"kcbl", "0.3"}, {"kcje", "3.75"}});
    donations.AddRow(2, {{"sdxmdm", "0100"}, {"skssqq", "2019-10-01"}, {"skssqz", "2019-10-31"}, {"szdwmc", "红十字会"},
                         {"jzje", "100"}, {"kcbl", "1"}, {"kcje", "100"}});
    TSchedule reductions("TaxMLBd_A061001054.xml");
    reductions.AddRow(1, {{"ssyhlx", "1"}, {"sdxmdm", "0101"}, {"jmsxDm", "0001"}, {"jmxzDm", "0001"}, {"jmse", "50"}});
    TSchedule health("TaxMLBd_BDA0610855.xml");
    health.AddRow(2, {{"sysbh", "SY001"}, {"ndbf", "2400"}, {"ydbf", "200"}, {"bdsxrq", "2019-01-01"},
                      {"bqkcje", "200"}});
    TSchedule pension("TaxMLBd_A061001051.xml");
    pension.AddRow(1, {{"syylzhbh", "YL001"}, {"ndbf", "12000"}, {"ydbf", "1000"}, {"bqkcje", "1000"}});

    const json d = FiledAndFedBack("LSH-FULL", xml,
                                   {{kDonations, donations.Xml()},
                                    {reductions.File, reductions.Xml()},
                                    {health.File, health.Xml()},
                                    {pension.File, pension.Xml()}});
    EXPECT_EQ(d["sbjg"], "1") << d["fkxx"];

    const json back = taxsim::Filed(sim_, kDjxh, "yblsh", "LSH-FULL");
    EXPECT_FALSE(back["mainForm"].contains("summaryRows"));
    EXPECT_EQ(back["mainForm"]["rows"][0]["nsrxm"], "王𠀋 & 李");
    EXPECT_EQ(back["mainForm"]["rows"][2]["sfmxsb"], "0");
    EXPECT_EQ(back["schedules"][kDonations]["rows"][0]["kcbl"], "0.3");
    EXPECT_EQ(back["schedules"][kDonations]["rows"][1]["jzje"], "100");
    EXPECT_EQ(back["schedules"]["TaxMLBd_A061001054.xml"]["rows"].size(), 1u);
    EXPECT_EQ(back["schedules"].size(), 4u);
}

TEST_F(TaxSimDeclareTest, FeedbackSaysStillProcessingForTheConfiguredPolls) {
    taxsim::RegisterDeclareHandlers(sim_, {2});
    ASSERT_EQ(File("LSH-P", Package(Form().Xml()))["type"], "SUCCESS");
    for (int i = 0; i < 2; ++i) {
        const json busy = Feedback("LSH-P");
        EXPECT_EQ(busy["type"], "SUCCESS") << i;
        EXPECT_EQ(busy["errorCode"], taxsim::kStillProcessing) << i;
        EXPECT_FALSE(busy.value("errorMessage", "").empty());
        EXPECT_EQ(busy["data"]["sbjg"], "2");
        EXPECT_EQ(busy["data"]["yblsh"], "LSH-P");
        EXPECT_EQ(busy["data"]["skssqz"], "2019-10-31");
    }
    EXPECT_EQ(Feedback("LSH-P")["data"]["sbjg"], "1");

    // A script queues more of them.
    ASSERT_TRUE(taxsim::ScriptNext(sim_, {{"djxh", kDjxh}, {"result", "processing"}, {"polls", 3}}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Feedback("LSH-P")["errorCode"], taxsim::kStillProcessing) << i;
    EXPECT_EQ(Feedback("LSH-P")["errorCode"], "");
}

TEST_F(TaxSimDeclareTest, ScriptedFeedbackDecidesTheFilingFromThenOn) {
    taxsim::RegisterDeclareHandlers(sim_, {1});
    ASSERT_EQ(File("LSH-S1", Package(Form().Xml()))["type"], "SUCCESS");
    ASSERT_TRUE(taxsim::ScriptNext(sim_, {{"djxh", kDjxh}, {"result", "refused"}, {"text", "纳税人状态异常。"}}));
    json d = Feedback("LSH-S1")["data"];
    EXPECT_EQ(d["sbjg"], "0") << "the script comes before the configured polls";
    EXPECT_EQ(d["fkxx"], "纳税人状态异常。");
    EXPECT_EQ(Feedback("LSH-S1")["data"]["fkxx"], "纳税人状态异常。");

    ASSERT_TRUE(taxsim::ScriptNext(sim_, {{"djxh", kDjxh}, {"result", "failed"}, {"text", "申报数据丢失。"}}));
    json e = Feedback("LSH-S1");
    EXPECT_EQ(e["type"], "SUCCESS");
    EXPECT_EQ(e["errorCode"], taxsim::kFilingFailed);
    EXPECT_EQ(e["errorMessage"], "申报数据丢失。");

    // Accepted against the documents' own verdict, with a period that does
    // not belong to the request.
    TMainForm wrong = Form();
    wrong.Totals["hjYbtse"] = "1.00";
    ASSERT_EQ(File("LSH-S2", Package(wrong.Xml()))["type"], "SUCCESS");
    ASSERT_TRUE(taxsim::ScriptNext(sim_, {{"djxh", kDjxh},
                                          {"yblsh", "LSH-S2"},
                                          {"result", "accepted"},
                                          {"data", {{"skssqz", "2019-10-30"}, {"sfxyjk", "N"}}}}));
    EXPECT_EQ(Feedback("LSH-S1")["errorCode"], taxsim::kFilingFailed) << "a script for another filing waits";
    d = Feedback("LSH-S2")["data"];
    EXPECT_EQ(d["sbjg"], "1");
    EXPECT_EQ(d["skssqz"], "2019-10-30");
    EXPECT_EQ(d["sfxyjk"], "N");
    EXPECT_FALSE(d["sbxh"].get<std::string>().empty());
    EXPECT_EQ(Feedback("LSH-S2")["data"]["skssqz"], "2019-10-31") << "data overrides last one answer";

    // ND002 itself.
    ASSERT_TRUE(taxsim::ScriptNext(sim_, {{"djxh", kDjxh}, {"code", "ND002"}, {"result", "refused"}, {"text", "系统维护中。"}}));
    ASSERT_TRUE(taxsim::ScriptNext(sim_, {{"djxh", kDjxh}, {"code", "ND002"}, {"result", "failed"}}));
    const json rejected = File("LSH-S3", Package(Form().Xml()));
    EXPECT_EQ(rejected["type"], "ERROR");
    EXPECT_EQ(rejected["errorMessage"], "系统维护中。");
    EXPECT_EQ(File("LSH-S4", Package(Form().Xml()))["type"], "FAIL");
    EXPECT_EQ(Feedback("LSH-S3")["errorCode"], taxsim::kFilingFailed);
}

TEST_F(TaxSimDeclareTest, TheControlOperationsOverHttp) {
    httplib::Client c("127.0.0.1", port_);
    c.set_default_headers({{taxsim::kControlHeader, sim_.ControlSecret()}});
    auto r = c.Post("/taxsim/next", json{{"djxh", kDjxh}, {"result", "refused"}, {"text", "人工拒绝。"}}.dump(),
                    "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    struct Bad {
        json body;
        int status;
    } bad[] = {
        {{{"result", "refused"}}, 400},
        {{{"djxh", kDjxh}, {"result", "maybe"}}, 400},
        {{{"djxh", kDjxh}, {"code", "ND009"}, {"result", "refused"}}, 400},
        {{{"djxh", kDjxh}, {"result", "processing"}, {"polls", 0}}, 400},
        {{{"djxh", kDjxh}, {"result", "processing"}, {"polls", "3"}}, 400},
        {{{"djxh", kDjxh}, {"result", "accepted"}, {"data", "x"}}, 400},
    };
    for (const Bad& b : bad) {
        auto res = c.Post("/taxsim/next", b.body.dump(), "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, b.status) << b.body.dump();
        EXPECT_FALSE(json::parse(res->body).value("error", "").empty());
    }
    EXPECT_EQ(c.Post("/taxsim/next", "not json", "application/json")->status, 400);
    EXPECT_EQ(c.Get("/taxsim/nosuch")->status, 404);

    ASSERT_EQ(File("LSH-C", Package(Form().Xml()))["type"], "SUCCESS");
    EXPECT_EQ(Feedback("LSH-C")["data"]["fkxx"], "人工拒绝。");

    auto got = c.Get("/taxsim/filed?djxh=" + std::string(kDjxh) + "&skssqq=2019-10-01");
    ASSERT_TRUE(got);
    ASSERT_EQ(got->status, 200);
    const json back = json::parse(got->body);
    EXPECT_EQ(back["yblsh"], "LSH-C");
    EXPECT_EQ(back["state"], "refused");
    EXPECT_EQ(back["mainForm"]["rows"].size(), 2u);
    EXPECT_EQ(c.Get("/taxsim/filed?djxh=" + std::string(kOtherDjxh) + "&skssqq=2019-10-01")->status, 404);
    EXPECT_EQ(c.Get("/taxsim/filed?djxh=" + std::string(kDjxh) + "&skssqq=2019-11-01")->status, 404);
}

TEST_F(TaxSimDeclareTest, APeriodIsFiledOnceAndThenAmended) {
    EXPECT_EQ(FiledAndFedBack("LSH-A1", Form().Xml())["sbjg"], "1");
    const json again = FiledAndFedBack("LSH-A2", Form().Xml());
    EXPECT_EQ(again["sbjg"], "0");
    EXPECT_NE(again["fkxx"].get<std::string>().find("不能重复申报"), std::string::npos);

    const std::string first = taxsim::Filed(sim_, kDjxh, "yblsh", "LSH-A1")["sblsh"];
    const auto recheck = [&](const std::string& sblsh) {
        return Post("ND004", {{"djxh", kDjxh}, {"bmbh", ""}, {"sblsh", sblsh}});
    };
    json r = recheck(first);
    EXPECT_EQ(r["type"], "SUCCESS");
    EXPECT_EQ(r["data"]["sbjlzt"], "1");
    EXPECT_EQ(r["data"]["djxh"], kDjxh);
    EXPECT_EQ(r["data"]["sblsh"], first);
    EXPECT_EQ(r["data"]["skssqq"], "2019-10-01");

    TMainForm amended = Form();
    amended.Head["sblxDm"] = "1";
    json body = Request("LSH-A3", Package(amended.Xml()));
    body["sblx"] = "1";
    body["ysblsh"] = first;
    ASSERT_EQ(Post("ND002", body)["type"], "SUCCESS");
    EXPECT_EQ(Feedback("LSH-A3")["data"]["sbjg"], "1");
    EXPECT_EQ(recheck(first)["data"]["sbjlzt"], "2") << "replaced by the amendment";
    EXPECT_EQ(recheck(taxsim::Filed(sim_, kDjxh, "yblsh", "LSH-A3")["sblsh"])["data"]["sbjlzt"], "1");
    EXPECT_EQ(recheck(taxsim::Filed(sim_, kDjxh, "yblsh", "LSH-A2")["sblsh"])["data"]["sbjlzt"], "0");

    ASSERT_TRUE(taxsim::ScriptNext(sim_, {{"djxh", kDjxh}, {"code", "ND004"}, {"sbjlzt", "3"}}));
    EXPECT_EQ(recheck(first)["data"]["sbjlzt"], "3");
    const json unknown = recheck("NO-SUCH");
    EXPECT_EQ(unknown["type"], "FAIL");
    EXPECT_EQ(unknown["errorCode"], taxsim::kUnknownSblsh);

    // An amendment of a month never filed.
    TMainForm november(kDjxh, kNsrsbh, "2019-11-01", "2019-11-30");
    november.Head["sblxDm"] = "1";
    json nov = Request("LSH-A4", Package(november.Xml()));
    nov["sblx"] = "1";
    nov["ysblsh"] = first;
    nov["skssqq"] = "2019-11-01";
    nov["skssqz"] = "2019-11-30";
    ASSERT_EQ(Post("ND002", nov)["type"], "SUCCESS");
    const json d = Feedback("LSH-A4")["data"];
    EXPECT_EQ(d["sbjg"], "0");
    EXPECT_NE(d["fkxx"].get<std::string>().find("更正"), std::string::npos);
    EXPECT_EQ(d["skssqz"], "2019-11-30");
}

// The return of a period in force, asked by the period where the client
// knows no serial of it.
TEST_F(TaxSimDeclareTest, ThePeriodsReturnInForceIsFoundByThePeriod) {
    const json byPeriod{{"djxh", kDjxh},          {"bmbh", ""},
                        {"skssqq", "2019-10-01"}, {"skssqz", "2019-10-31"},
                        {"ywlxDm", "A061005019"}};
    json r = Post("ND004", byPeriod);
    ASSERT_EQ(r["type"], "SUCCESS") << r.dump();
    EXPECT_EQ(r["data"]["sbjlzt"], "0") << "nothing filed yet";
    EXPECT_EQ(r["data"]["sblsh"], "");

    FiledAndFedBack("LSH-P1", Form().Xml());
    EXPECT_EQ(FiledAndFedBack("LSH-P2", Form().Xml())["sbjg"], "0") << "a second original is refused";
    const json first = taxsim::Filed(sim_, kDjxh, "yblsh", "LSH-P1");
    r = Post("ND004", byPeriod);
    EXPECT_EQ(r["data"]["sbjlzt"], "1");
    EXPECT_EQ(r["data"]["yblsh"], "LSH-P1") << "the accepted one, not the refused one";
    EXPECT_EQ(r["data"]["sblsh"], first["sblsh"]);
    EXPECT_EQ(r["data"]["sbxh"], first["sbxh"]);
    EXPECT_EQ(r["data"]["ybtse"], "90.00");
    EXPECT_EQ(r["data"]["sfxyjk"], "Y");
    EXPECT_EQ(r["data"]["skssqz"], "2019-10-31");

    json xsgzr = byPeriod;
    xsgzr["ywlxDm"] = "A061005002";
    EXPECT_EQ(Post("ND004", xsgzr)["data"]["sbjlzt"], "0") << "another business type holds nothing";
    json halfMonth = byPeriod;
    halfMonth["skssqz"] = "2019-10-15";
    EXPECT_EQ(Post("ND004", halfMonth)["type"], "FAIL");
}

// The office may say it holds no such filing while it is still taking the
// filing in: the answer of that once, the filing itself untouched.
TEST_F(TaxSimDeclareTest, AnUnknownAnswerLeavesTheFilingAsItWas) {
    ASSERT_EQ(File("LSH-U", Package(Form().Xml()))["type"], "SUCCESS");
    ASSERT_TRUE(taxsim::ScriptNext(sim_, {{"djxh", kDjxh}, {"code", "ND003"}, {"result", "unknown"}}));
    const json once = Feedback("LSH-U");
    EXPECT_EQ(once["errorCode"], taxsim::kFilingFailed);
    EXPECT_NE(once["errorMessage"].get<std::string>().find("未查询到"), std::string::npos) << once.dump();
    EXPECT_EQ(Feedback("LSH-U")["data"]["sbjg"], "1") << "accepted all along";
}

// What the office holds outlives the simulator that kept it.
TEST_F(TaxSimDeclareTest, AKeptStateIsTheNextSimulatorsOffice) {
    const std::string file = ::testing::TempDir() + "taxsim-state-" + std::to_string(::getpid()) + ".json";
    std::remove(file.c_str());
    ASSERT_TRUE(sim_.KeepStateIn(file));
    FiledAndFedBack("LSH-K", Form().Xml());
    const json first = taxsim::Filed(sim_, kDjxh, "yblsh", "LSH-K");

    taxsim::TSimulator next;
    taxsim::RegisterBuiltinHandlers(next);
    std::string error;
    ASSERT_TRUE(next.KeepStateIn(file, &error)) << error;
    EXPECT_EQ(taxsim::Filed(next, kDjxh, "yblsh", "LSH-K")["sblsh"], first["sblsh"]);
    EXPECT_EQ(next.Agent(kDjxh).Requests["ND002"], 1);

    {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fputs("{\"agents\": [", f);
        std::fclose(f);
    }
    taxsim::TSimulator damaged;
    EXPECT_FALSE(damaged.KeepStateIn(file, &error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
    std::remove(file.c_str());
}

TEST_F(TaxSimDeclareTest, FilingsBelongToTheirAgentUntilReset) {
    ASSERT_EQ(File("LSH-G", Package(Form().Xml()))["type"], "SUCCESS");
    sim_.AddToken("tok-other", kOtherDjxh);
    httplib::Client c("127.0.0.1", port_);
    const auto otherFeedback = [&](const std::string& djxhInBody) {
        auto r = c.Post("/dkdj/ND003", {{kv::kHttpTokenHeader, "tok-other"}, {kv::kHttpDjxhHeader, kOtherDjxh}},
                        json{{"djxh", djxhInBody}, {"yblsh", "LSH-G"}}.dump(), "application/json");
        return r ? json::parse(r->body) : json();
    };
    EXPECT_EQ(otherFeedback(kOtherDjxh)["errorCode"], taxsim::kFilingFailed) << "not this agent's filing";
    EXPECT_EQ(otherFeedback(kDjxh)["errorCode"], taxsim::kOtherAgent) << "asking for another agent";
    EXPECT_EQ(Post("ND003", {{"yblsh", "LSH-G"}})["errorCode"], taxsim::kBadFiling);
    EXPECT_EQ(Feedback("LSH-G")["data"]["sbjg"], "1");

    sim_.Reset();
    sim_.AddToken(kToken);
    EXPECT_EQ(Feedback("LSH-G")["errorCode"], taxsim::kFilingFailed);
    EXPECT_TRUE(taxsim::Filed(sim_, kDjxh, "yblsh", "LSH-G").is_null());
}

TEST_F(TaxSimDeclareTest, AReturnOfManyRowsIsCheckedWhole) {
    TMainForm f(kDjxh, kNsrsbh, "2019-10-01", "2019-10-31");
    for (int i = 1; i <= 3000; ++i)
        f.AddWage(i, {{"bqsre", std::to_string(5000 + i) + ".33"}, {"ybtse", "1.1111"}, {"sl1", i % 2 ? "0.1" : "0.03"}});
    EXPECT_NE(f.Xml().find("<hjYbtse>3333.30</hjYbtse>"), std::string::npos);
    EXPECT_EQ(FiledAndFedBack("LSH-BIG", f.Xml())["sbjg"], "1");
    f.Rows[2999]["xh"] = "2999";
    EXPECT_NE(FiledAndFedBack("LSH-BIG2", f.Xml())["fkxx"].get<std::string>().find("第3000行"), std::string::npos);
}

}  // namespace
