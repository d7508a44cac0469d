// The filing envelope (NO007), the feedback request (NO008) and the
// reading of the tax authority's answer.
#include <nlohmann/json.hpp>

#include <set>

#include "YHBATestEnv.h"
#include "f_ARU_YHBA_Envelope.h"
#include "f_Base64.h"

namespace kv::test {
namespace {

using json = nlohmann::json;

class YHBAEnvelope : public YHBATest {};

std::set<std::string> Keys(const json& j) {
    std::set<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.insert(it.key());
    return keys;
}

TEST_F(YHBAEnvelope, SsgsEnvelopeHoldsTheTenStringsAndTheBodyInUtf8) {
    // 𠀀 lies outside GBK: through the 8-bit code page it would become "?".
    const json body = {{"sqbgxx", {{"nsrmc", "测试𠀀公司"}, {"gpdm", "600000"}}}, {"rows", json::array({1, 2})}};
    TYHBAEnvelope envelope;
    envelope.Kind = TYHBAFilingKind::DYBA_SSGS;
    envelope.YBLSH = "{5D2C0F0E-1111-2222-3333-444455556666}";
    envelope.Period = MonthPeriod("202402");

    const json request = YHBAFilingEnvelope(envelope, body);

    EXPECT_EQ(Keys(request), (std::set<std::string>{"yblsh", "djxh", "nsrsbh", "sblx", "bblb", "ywlxDm", "ywbw",
                                                      "qsrq", "zzrq", "swjgDm"}));
    for (const auto& [key, value] : request.items()) EXPECT_TRUE(value.is_string()) << key;
    EXPECT_EQ(request["yblsh"], envelope.YBLSH);
    EXPECT_EQ(request["djxh"], kYHBADjxh);
    EXPECT_EQ(request["nsrsbh"], kYHBAAgentCode);
    EXPECT_EQ(request["swjgDm"], kYHBATaxOffice);
    EXPECT_EQ(request["sblx"], "0");
    EXPECT_EQ(request["bblb"], "SB0693");
    EXPECT_EQ(request["ywlxDm"], "A06100811");
    EXPECT_EQ(request["qsrq"], "2024-02-01");
    EXPECT_EQ(request["zzrq"], "2024-02-29");
    std::string decoded;
    ASSERT_TRUE(DecodeBase64(request["ywbw"], decoded));
    EXPECT_EQ(decoded, body.dump());
    EXPECT_NE(decoded.find("测试𠀀公司"), std::string::npos);
    EXPECT_EQ(decoded.find('\n'), std::string::npos);
}

TEST_F(YHBAEnvelope, AnAsciiBodyDecodesToItsJsonText) {
    const json body = {{"a", "1"}, {"b", {1, 2}}};
    TYHBAEnvelope envelope;
    envelope.Kind = TYHBAFilingKind::DYBA_FSSGS;
    envelope.Period = MonthPeriod("202203");
    const json request = YHBAFilingEnvelope(envelope, body);
    std::string decoded;
    ASSERT_TRUE(DecodeBase64(request["ywbw"], decoded));
    EXPECT_EQ(decoded, R"({"a":"1","b":[1,2]})");
    EXPECT_EQ(request["qsrq"], "2022-03-01");
    EXPECT_EQ(request["zzrq"], "2022-03-31");
}

TEST_F(YHBAEnvelope, EveryKindSendsItsCodePair) {
    struct TCase {
        TYHBAFilingKind Kind;
        const char* Bblb;
        const char* Ywlx;
    };
    const TCase cases[] = {
        {TYHBAFilingKind::DYBA_FSSGS, "SB0692", "A06100809"}, {TYHBAFilingKind::DYBA_SSGS, "SB0693", "A06100811"},
        {TYHBAFilingKind::DYBA_JSRG, "SB0694", "A06100810"},  {TYHBAFilingKind::DYBA_NDBGB, "SB0691", "A06100812"},
        {TYHBAFilingKind::FQBA_GPQQ, "SB0695", "A06100808"},  {TYHBAFilingKind::FQBA_GQJL, "SB0696", "A06100805"},
        {TYHBAFilingKind::FQBA_ZZGB, "SB0697", "A06100806"},  {TYHBAFilingKind::KJCGBA, "SB0698", "A06100807"},
        {TYHBAFilingKind::KJCGZHXJJLBA, "SB0699", "A06100813"},
        {TYHBAFilingKind::GQJLQKBGB, nullptr, "A061015"},      {TYHBAFilingKind::PYCJ, nullptr, "A06100911"},
    };
    for (const TCase& c : cases) {
        TYHBAEnvelope envelope;
        envelope.Kind = c.Kind;
        envelope.Period = MonthPeriod("202401");
        const json request = YHBAFilingEnvelope(envelope, json::object());
        EXPECT_EQ(request["ywlxDm"], c.Ywlx);
        EXPECT_EQ(request.contains("bblb"), c.Bblb != nullptr) << c.Ywlx;
        if (c.Bblb) {
            EXPECT_EQ(request["bblb"], c.Bblb);
        }
        const json feedback = YHBAFeedbackRequest(c.Kind, "Y1");
        const std::set<std::string> expected =
            c.Bblb ? std::set<std::string>{"yblsh", "djxh", "bblb", "ywlxDm"} : std::set<std::string>{"yblsh", "ywlxDm"};
        EXPECT_EQ(Keys(feedback), expected) << c.Ywlx;
    }
}

// The request written straight as text is the envelope's compact dump,
// byte for byte: bodies of every length modulo three, names beyond ASCII
// and quotes in the agent's values, kinds with and without a period.
TEST_F(YHBAEnvelope, TheRequestTextIsTheEnvelopesDump) {
    GetGlobalKjywrInfo()->SetZGSWJG("133\"020\\00");
    const std::string bodies[] = {"", "{", "{}", R"({"xm":"测试𠀀"})", R"({"rows":[1,2,3],"a":"\"q\""})"};
    for (TYHBAFilingKind kind : {TYHBAFilingKind::FQBA_GQJL, TYHBAFilingKind::GQJLQKBGB, TYHBAFilingKind::PYCJ}) {
        TYHBAEnvelope envelope;
        envelope.Kind = kind;
        envelope.YBLSH = "{5D2C0F0E-1111-2222-3333-444455556666}";
        envelope.Period = MonthPeriod("202402");
        for (const std::string& body : bodies)
            EXPECT_EQ(YHBAFilingRequestOfText(envelope, body), YHBAFilingEnvelopeOfText(envelope, body).dump())
                << int(kind) << " " << body;
    }
    TYHBAEnvelope noPeriod;
    noPeriod.Kind = TYHBAFilingKind::DYBA_NDBGB;
    EXPECT_THROW(YHBAFilingRequestOfText(noPeriod, "{}"), Exception);
}

TEST_F(YHBAEnvelope, TheDybaFeedbackRequestHoldsExactlyItsFourKeys) {
    const json request = YHBAFeedbackRequest(TYHBAFilingKind::DYBA_JSRG, "Y-1");
    EXPECT_EQ(request, (json{{"yblsh", "Y-1"}, {"djxh", kYHBADjxh}, {"bblb", "SB0694"}, {"ywlxDm", "A06100810"}}));
}

TEST_F(YHBAEnvelope, TheSituationReportSendsNoPeriodAndAPeriodKindNeedsOne) {
    TYHBAEnvelope report;
    report.Kind = TYHBAFilingKind::GQJLQKBGB;
    report.SBLX = "1";
    const json request = YHBAFilingEnvelope(report, json::object());
    EXPECT_FALSE(request.contains("qsrq"));
    EXPECT_FALSE(request.contains("zzrq"));
    EXPECT_EQ(request["sblx"], "1");

    TYHBAEnvelope dyba;
    dyba.Kind = TYHBAFilingKind::DYBA_NDBGB;
    EXPECT_THROW(YHBAFilingEnvelope(dyba, json::object()), Exception);
    EXPECT_THROW(MonthPeriod("2024-02"), EConvertError);
}

TEST_F(YHBAEnvelope, AnswersAreReadByTheirCodeAndFilingNumber) {
    struct TCase {
        const char* Text;
        TYHBAAnswerKind Kind;
        const char* Number;
        const char* Line;
    };
    const TCase cases[] = {
        {R"({"errorCode":"10042","errorMessage":"处理中","data":{}})", TYHBAAnswerKind::Pending, "", "局端正在处理中。"},
        {R"({"errorCode":"10043","errorMessage":"备案人数超过上限","data":{"babh":"B9"}})", TYHBAAnswerKind::Refused,
         "B9", "备案人数超过上限"},
        {R"({"errorCode":"00000","data":{"babh":"BA2024001"}})", TYHBAAnswerKind::Accepted, "BA2024001", "申报成功。"},
        {R"({"data":{"babh":20240002}})", TYHBAAnswerKind::Accepted, "20240002", "申报成功。"},
        {R"({"errorCode":"00000","data":{"babh":""}})", TYHBAAnswerKind::NumberMissing, "",
         "反馈报文异常：备案编号丢失。"},
        {R"({"errorCode":"00000","data":"BA1"})", TYHBAAnswerKind::NumberMissing, "", "反馈报文异常：备案编号丢失。"},
        {"<html>502</html>", TYHBAAnswerKind::Unreadable, "", "反馈报文异常，请重试或联系主管税务机关。"},
        {"[1,2]", TYHBAAnswerKind::Unreadable, "", "反馈报文异常，请重试或联系主管税务机关。"},
    };
    for (const TCase& c : cases) {
        const TYHBAAnswer answer = ReadYHBAAnswer(c.Text);
        EXPECT_EQ(answer.Kind, c.Kind) << c.Text;
        EXPECT_EQ(answer.Number, c.Number) << c.Text;
        EXPECT_EQ(YHBAAnswerText(answer), c.Line) << c.Text;
    }
}

}  // namespace
}  // namespace kv::test
