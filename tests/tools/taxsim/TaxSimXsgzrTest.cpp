// The XSGZR return with the simulator over loopback HTTP: the return and
// the certificate request checked as the peer checks them, the returns of
// one month kept apart by business type, also when one is invalidated, and
// the payment result of the return.
#include <gtest/gtest.h>

#include "TaxSimDeclare.h"
#include "TaxSimDeclareFixture.h"
#include "TaxSimFiling.h"

namespace {

using taxsim::json;
using namespace taxsim_test;

// The XSGZR documents of one month, one line per row of {zrgs, mgjsjg,
// zrsre, xj, ynssde, kjse}.
struct TXsgzrForm {
    std::vector<std::vector<std::string>> Lines = {{"1000", "10.500000", "10500.00", "1575.00", "8925.00", "1785.00"},
                                                   {"2000", "10.500000", "21000.00", "3150.00", "17850.00", "3570.00"}};
    std::string Totals[3] = {"4725.00", "26775.00", "5355.00"};
    std::string Kjrs;  // the line count when empty

    std::string Return() const {
        std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<taxML xsi:type=\"xsgzrsdkjgrsdsbgbYwbw\" "
                        "bbh=\"String\" xmlbh=\"v1.0\" xmlmc=\"String\" xsi:schemaLocation=\"" +
                        std::string(kNamespace) + " TaxMLBDA0610137_v1.0.xsd\" xmlns=\"" + kNamespace +
                        "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n <xsgzrsdkjgrsdsbgbBzds>"
                        "<xsgzrsdkjgrsdsbgbHead><kjywrbm>" +
                        std::string(kNsrsbh) + "</kjywrbm><hyDm/><djzclxDm/><kjywrdjxh>" + kDjxh +
                        "</kjywrdjxh><tbrq>2019-11-05</tbrq><sbrq>2019-11-05</sbrq><kjrs>" +
                        (Kjrs.empty() ? std::to_string(Lines.size()) : Kjrs) +
                        "</kjrs><skssqq>2019-10-01</skssqq><skssqz>2019-10-31</skssqz><kjywrmc>某&amp;公司</kjywrmc>"
                        "<dz/><dh/><jbrxm>王会计</jbrxm><slrDm/><slrxm/><slrq>2019-11-05</slrq><slswjg/>"
                        "<sblxDm>0</sblxDm><ssglyDm/><jdxzDm/></xsgzrsdkjgrsdsbgbHead><xsgzrsdkjgrsdsbgbBody>"
                        "<xsgzrsdkjgrsdsbgb>";
        for (size_t i = 0; i < Lines.size(); ++i) {
            const auto& l = Lines[i];
            x += "<xsgzrsdkjgrsdsbgbMx><xh>" + std::to_string(i + 1) +
                 "</xh><nsrxm>甲&amp;乙</nsrxm><sfzjlxDm>201</sfzjlxDm><sfzjlxMc/><sfzjhm>11010119900101123" +
                 std::to_string(i) +
                 "</sfzjhm><nsrsbh/><djxh/><zrrdah/><gjhdqszdm>156</gjhdqszdm><gjhdqmc/><zqzhh>A1</zqzhh>"
                 "<gpDm>600000</gpDm><gpmc/><mgjsjg>" +
                 l[1] + "</mgjsjg><zrgs>" + l[0] + "</zrgs><zrsre>" + l[2] + "</zrsre><xj>" + l[3] +
                 "</xj><xsgyz>0.00</xsgyz><hlsf>0.00</hlsf><ynssde>" + l[4] + "</ynssde><sl1>0.2</sl1><kjse>" + l[5] +
                 "</kjse></xsgzrsdkjgrsdsbgbMx>\r\n";
        }
        return x + "</xsgzrsdkjgrsdsbgb><xsgzrsdkjgrsdsbgbHj><xjhj>" + Totals[0] + "</xjhj><ynssdehj>" + Totals[1] +
               "</ynssdehj><kjsehj>" + Totals[2] +
               "</kjsehj></xsgzrsdkjgrsdsbgbHj></xsgzrsdkjgrsdsbgbBody><bodyAffix>text</bodyAffix>"
               "</xsgzrsdkjgrsdsbgbBzds></taxML>";
    }
    static std::string Certificate(const std::string& ynse) {
        std::string line = "<sbbyzxx><xh>1</xh><kjywrdjxh>" + std::string(kDjxh) + "</kjywrdjxh><kjywrsbh>" + kNsrsbh +
                           "</kjywrsbh><kjywrmc>某公司</kjywrmc><zsjgDm/><zgswjgDm/> <zgswskfjDm/><djzclxDm/><dwlsgxDm/>"
                           "<zsxmDm>10106</zsxmDm><grsdssdxmDm>0903</grsdssdxmDm><zspmDm>101060901</zspmDm>"
                           "<skssqq>2019-10-01</skssqq><skssqz>2019-10-31</skssqz><hssrtjlx>1</hssrtjlx><sl1>0.2</sl1>"
                           "<yjse>0</yjse><ybtse>" +
                           ynse + "</ybtse><ynssde>26775</ynssde><ynse>" + ynse +
                           "</ynse><jmse>0</jmse><mssre>0</mssre><sre>31500</sre><yzpzzlDm>BDA0610137</yzpzzlDm>"
                           "<jkqx/><yskmDm/><ysfpblDm/><skgkDm/><zsdlfsDm/><nssbrq>2019-11-05</nssbrq><skzlDm/>"
                           "<sksxDm/><sbfsDm>32</sbfsDm><yjkqx/><yzfsrq/><hyDm/><zsfsDm/><zzsnsrlxDm/><kssl>0</kssl>"
                           "<kjskrc>2</kjskrc><zfsrrc>2</zfsrrc><jsyj/><kcse/><jdxzDm/><ssglyDm/><skssswjgDm/>"
                           "<lrrDm>99999999999</lrrDm><zcbbtzsxh/></sbbyzxx>\r\n";
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<taxML xsi:type=\"sbbyzxxbcrequest\" bbh=\"String\" "
               "xmlbh=\"v1.0\" xmlmc=\"String\" xsi:schemaLocation=\"" +
               std::string(kNamespace) + " TaxML_I_GS_SB_010_Request_V1.0.xsd\" xmlns=\"" + kNamespace +
               "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><sbbyzxxHead>  <sfmxsb>1</sfmxsb>"
               "</sbbyzxxHead> " +
               line + "</taxML>";
    }
};

class TaxSimXsgzrTest : public TaxSimDeclareTest {
protected:
    json FileXsgzr(const std::string& yblsh, std::vector<std::pair<std::string, std::string>> files) {
        json body = Request(yblsh, Base64(Zip(files)));
        body["ywlxDm"] = "A061005002";
        return Post("ND002", body);
    }
    json Filing(const std::string& yblsh) { return taxsim::Filed(sim_, kDjxh, "yblsh", yblsh); }
};

TEST_F(TaxSimXsgzrTest, TheReturnAndItsCertificateRequestAreAcceptedAndKeptBesideTheYkyjReturn) {
    ASSERT_EQ(File("YKYJ-1", Package(Form().Xml()))["type"], "SUCCESS");
    const TXsgzrForm form;
    const json filed = FileXsgzr("XSG-1", {{"TaxMLBd_BDA0610137.xml", form.Return()},
                                           {"TaxML_I_GS_SB_010_Request.xml", TXsgzrForm::Certificate("5355")}});
    ASSERT_EQ(filed["type"], "SUCCESS") << filed.dump();
    EXPECT_EQ(filed["data"]["ywlxDm"], "A061005002");
    const json fb = Feedback("XSG-1");
    EXPECT_EQ(fb["data"]["sbjg"], "1") << fb.dump();
    EXPECT_EQ(fb["data"]["ywlxDm"], "A061005002");
    EXPECT_EQ(fb["data"]["sfxyjk"], "Y");
    EXPECT_EQ(Feedback("YKYJ-1")["data"]["sbjg"], "1") << "the month's YKYJ return stands too";

    const json back = taxsim::Filed(sim_, kDjxh, "skssqq", "2019-10-01");
    EXPECT_EQ(back["yblsh"], "XSG-1") << "the period's latest filing";
    ASSERT_EQ(back["mainForm"]["rows"].size(), 2u);
    EXPECT_EQ(back["mainForm"]["rows"][0]["nsrxm"], "甲&乙");
    EXPECT_EQ(back["mainForm"]["totals"]["kjsehj"], "5355.00");
    EXPECT_EQ(back["schedules"]["TaxML_I_GS_SB_010_Request.xml"]["rows"].size(), 1u);
    int status = 200;
    const json ykyj = sim_.Control("filed", {{"djxh", kDjxh}, {"skssqq", "2019-10-01"}, {"ywlxDm", "A061005019"}},
                                   false, &status);
    EXPECT_EQ(ykyj["yblsh"], "YKYJ-1");

    // A second normal return of the month is refused; the YKYJ one is not
    // counted against it.
    ASSERT_EQ(FileXsgzr("XSG-2", {{"TaxMLBd_BDA0610137.xml", form.Return()}})["type"], "SUCCESS");
    EXPECT_EQ(Feedback("XSG-2")["data"]["sbjg"], "0");
}

TEST_F(TaxSimXsgzrTest, InconsistentFiguresAreRefusedInTheFeedback) {
    struct TCase {
        const char* What;
        std::function<void(TXsgzrForm&)> Change;
        std::string Certificate;  // empty: none
        const char* Reason;       // part of the feedback's text
    };
    const TCase cases[] = {
        {"income not price times shares", [](TXsgzrForm& f) { f.Lines[0][2] = "10600.00"; }, "", "转让收入额"},
        {"tax not taxable income times rate", [](TXsgzrForm& f) { f.Lines[1][5] = "3000.00"; }, "", "扣缴税额"},
        {"taxable income above income less costs", [](TXsgzrForm& f) { f.Lines[0][4] = "9000.00"; }, "", "应纳税所得额"},
        {"totals not the sums", [](TXsgzrForm& f) { f.Totals[2] = "5355.01"; }, "", "合计"},
        {"kjrs not the line count", [](TXsgzrForm& f) { f.Kjrs = "3"; }, "", "kjrs"},
        {"certificate sums apart", [](TXsgzrForm&) {}, TXsgzrForm::Certificate("5000"), "应征凭证"},
    };
    int n = 0;
    for (const TCase& c : cases) {
        TXsgzrForm form;
        c.Change(form);
        std::vector<std::pair<std::string, std::string>> files = {{"TaxMLBd_BDA0610137.xml", form.Return()}};
        if (!c.Certificate.empty()) files.push_back({"TaxML_I_GS_SB_010_Request.xml", c.Certificate});
        const std::string yblsh = "BAD-" + std::to_string(++n);
        ASSERT_EQ(FileXsgzr(yblsh, files)["type"], "SUCCESS") << c.What;
        const json d = Feedback(yblsh)["data"];
        EXPECT_EQ(d["sbjg"], "0") << c.What;
        EXPECT_NE(d["fkxx"].get<std::string>().find(c.Reason), std::string::npos) << c.What << ": " << d["fkxx"];
    }
    // A package without the return, or with a file of the other return, is refused at once.
    EXPECT_EQ(FileXsgzr("BAD-P1", {{"TaxML_I_GS_SB_010_Request.xml", TXsgzrForm::Certificate("5355")}})["type"], "ERROR");
    EXPECT_EQ(FileXsgzr("BAD-P2", {{"TaxMLBd_BDA0610137.xml", TXsgzrForm().Return()}, {kMainForm, Form().Xml()}})["type"],
              "ERROR");
}

TEST_F(TaxSimXsgzrTest, AnInvalidationTakesTheXsgzrReturnAloneAndFreesItsMonth) {
    ASSERT_EQ(File("YKYJ-1", Package(Form().Xml()))["type"], "SUCCESS");
    ASSERT_EQ(Feedback("YKYJ-1")["data"]["sbjg"], "1");
    const std::string xsg = TXsgzrForm().Return();
    ASSERT_EQ(FileXsgzr("XSG-1", {{"TaxMLBd_BDA0610137.xml", xsg}})["type"], "SUCCESS");
    ASSERT_EQ(Feedback("XSG-1")["data"]["sbjg"], "1");
    const std::string sblsh = Kept("XSG-1", "sblsh");
    const json body{{"ywlxDm", "A061005002"}, {"bmbh", ""},        {"sblsh", sblsh},
                    {"skssqq", "2019-10-01"}, {"skssqz", "2019-10-31"}, {"swjgDm", "13101000000"}};

    // The XSGZR return named as a YKYJ one is no filing of that type.
    EXPECT_EQ(Post("ND005", Changed(body, {{"ywlxDm", "A061005019"}}))["type"], "FAIL");
    const json a = Post("ND005", body);
    ASSERT_EQ(a["type"], "SUCCESS") << a.dump();
    EXPECT_EQ(a["data"]["zfjg"], "1") << a.dump();
    EXPECT_EQ(Recheck(sblsh)["data"]["sbjlzt"], "3");
    EXPECT_EQ(Recheck(Kept("YKYJ-1", "sblsh"))["data"]["sbjlzt"], "1") << "the YKYJ return stands";
    ASSERT_EQ(FileXsgzr("XSG-2", {{"TaxMLBd_BDA0610137.xml", xsg}})["type"], "SUCCESS");
    EXPECT_EQ(Feedback("XSG-2")["data"]["sbjg"], "1") << "the month may be filed again";
}

TEST_F(TaxSimXsgzrTest, ThePaymentResultOfTheReturnIsItsTaxLeftAndItsVouchers) {
    ASSERT_EQ(FileXsgzr("XSG-1", {{"TaxMLBd_BDA0610137.xml", TXsgzrForm().Return()}})["type"], "SUCCESS");
    ASSERT_EQ(Feedback("XSG-1")["data"]["sbjg"], "1");
    const json body{{"nsrlxDm", "1"}, {"btzdwdjxh", ""}, {"nsrdah", kDjxh}, {"sbxh", Kept("XSG-1", "sbxh")}};
    const json a = Post("NM002", body);
    ASSERT_EQ(a["type"], "SUCCESS") << a.dump();
    EXPECT_EQ(a["data"]["ybtye"], "5355.00");
    ASSERT_EQ(a["data"]["spList"].size(), 1u);
    EXPECT_EQ(a["data"]["spList"][0]["jsztDm"], "A1");

    std::string error;
    ASSERT_TRUE(taxsim::ScriptNext(sim_, {{"djxh", kDjxh}, {"code", "NM002"}, {"vouchers", {"paid", "unknown"}}}, &error))
        << error;
    const json b = Post("NM002", body);
    EXPECT_EQ(b["data"]["spList"][0]["jsztDm"], "A2");
    EXPECT_EQ(b["data"]["spList"][1]["jsztDm"], "X9");
    EXPECT_EQ(b["data"]["ybtye"], "2677.50") << "the paid share is off";
    EXPECT_EQ(Post("NM002", Changed(body, {{"nsrdah", "1"}}))["type"], "FAIL");
}

}  // namespace
