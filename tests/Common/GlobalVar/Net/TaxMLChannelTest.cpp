// The TaxML-over-HTTP channel against the simulator's acceptance service:
// the form it posts, the data part zipped and enciphered with the
// installation's key, and the feedback head file of the answer.
#include "NetTestUtil.h"
#include "TaxMLCodec.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

std::string FormValue(const taxsim::TReceived& r, const std::string& name) {
    for (const std::string& f : r.Form)
        if (f.rfind(name + "=", 0) == 0) return f.substr(name.size() + 1);
    return "<absent>";
}

class TaxMLChannel : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        work_ = fs::path(install_->Root()) / "simwork";
        sim_.SetTaxMLCodec(InstallationCodec());
        Action("[6001]\nIsCompress=1\n"
               "[6002]\nIsCompress=0\n"
               "[6003]\nYBFK=1\nYBFKSJ=0\nYBQQCS=3\n"
               "[6012]\nHasBody=0\n");
        taxml_ = Started(hub_->GetNetManager());
    }

    // The simulator deciphers and unzips as the installation does.
    taxsim::TTaxMLCodec InstallationCodec() { return test::InstallationCodec(*hub_, work_); }

    IPtr<INetInfo> Request(const std::string& code, std::initializer_list<std::pair<const char*, const char*>> files = {}) {
        IPtr<INetInfo> r = taxml_->NewNetInfo(code);
        for (const auto& [n, text] : files) {
            const fs::path p = work_ / "out" / n;
            WriteFileBytes(p, text);
            IPtr<INetFileItem> item = r->GetReqFiles()->NewItem();
            item->SetFileName(n);
            item->SetFilePath(p.string());
            r->GetReqFiles()->AddItem(item.get());
        }
        return r;
    }
    std::string ErrorText() { return taxml_->GetErrorInfo()->GetErrorMsg(); }

    fs::path work_;
    IPtr<INetManager> taxml_;
};

// Far past the channel's cap on answer files, yet quick for the simulator to pack.
TEST_F(TaxMLChannel, AnAnswerOfTooManyFilesIsRefusedAndLeavesNone) {
    sim_.RegisterTaxML("6001", [](const taxsim::TTaxMLRequest&, taxsim::TAgent&) {
        taxsim::TTaxMLAnswer a;
        for (int i = 0; i < 1000; ++i) a.Files["F" + std::to_string(i) + ".xml"] = "<f/>";
        return a;
    });
    IPtr<INetInfo> r = Request("6001", {{"SB.xml", "<taxML/>"}});
    EXPECT_EQ(taxml_->HttpPost(r.get()), -1);
    EXPECT_EQ(ErrorText(), "系统异常，解压缩失败！");
    EXPECT_EQ(r->GetRespFiles()->GetCount(), 0);
    size_t unpacked = 0;
    for (const auto& e : fs::recursive_directory_iterator(AppFile("temp"))) unpacked += e.path().extension() == ".xml";
    EXPECT_EQ(unpacked, 0u);
}

TEST_F(TaxMLChannel, AFilingTravelsZippedAndEncipheredAndItsAnswerFilesComeBack) {
    std::map<std::string, std::string> got;
    sim_.RegisterTaxML("6001", [&](const taxsim::TTaxMLRequest& r, taxsim::TAgent&) {
        got = r.Files;
        taxsim::TTaxMLAnswer a;
        a.Files["HZ.xml"] = "<hz>1</hz>";
        return a;
    });
    IPtr<INetInfo> r = Request("6001", {{"SB.xml", "<taxML>申报</taxML>"}, {"FB.xml", "<fb/>"}});
    ASSERT_EQ(taxml_->HttpPost(r.get()), 0) << ErrorText();
    EXPECT_EQ(got.at("SB.xml"), "<taxML>申报</taxML>");
    EXPECT_EQ(got.at("FB.xml"), "<fb/>");
    // SB_HEAD.xml is read and taken out; the other files stay.
    IPtr<INetFileItems> files = r->GetRespFiles();
    ASSERT_EQ(files->GetCount(), 1);
    EXPECT_EQ(files->GetFileItem(0)->GetFileName(), "HZ.xml");
    EXPECT_EQ(ReadFileBytes(files->GetFileItem(0)->GetFilePath()), "<hz>1</hz>");
    EXPECT_EQ(r->GetRespHead()->GetACTION_CODE(), "6001");
    EXPECT_EQ(r->GetRespHead()->GetIS_CRYPT(), "1");

    const taxsim::TReceived sent = sim_.Received().back();
    EXPECT_EQ(sent.Path, "/sbzx/taxml");
    EXPECT_EQ(FormValue(sent, "token"), kIdentityToken);
    EXPECT_EQ(FormValue(sent, "IS_CRYPT"), "1");
    EXPECT_EQ(FormValue(sent, "SENDER"), kAgentCode);
    EXPECT_EQ(FormValue(sent, "TAG"), "reqsource=VI3.VEZID.KJXT.YQHS20;");
    // Neither empty optional fields nor, for a plain request, the feedback fields.
    EXPECT_EQ(FormValue(sent, "SBPCH"), "<absent>");
    EXPECT_EQ(FormValue(sent, "YBFK"), "<absent>");
    EXPECT_EQ(FormValue(sent, "YBLSH"), "<absent>");
    // The enciphering method goes twice when the data part is enciphered.
    int sjjmfs = 0;
    for (const std::string& f : sent.Form) sjjmfs += f == "SJJMFS=0004";
    EXPECT_EQ(sjjmfs, 2);
}

TEST_F(TaxMLChannel, AQueryFileAnswerCarriesTheDigestOfItsData) {
    sim_.RegisterTaxML("6032", [](const taxsim::TTaxMLRequest&, taxsim::TAgent&) {
        taxsim::TTaxMLAnswer a;
        a.Files["CX.xml"] = "<cx/>";
        return a;
    });
    IPtr<INetInfo> r = Request("6032", {{"a.xml", "a"}});
    ASSERT_EQ(taxml_->HttpPost(r.get()), 0) << ErrorText();
    const std::string zyxx = r->GetRespHead()->GetZYXX();
    EXPECT_EQ(zyxx.size(), 32u);
    EXPECT_EQ(zyxx.find_first_not_of("0123456789abcdef"), std::string::npos) << zyxx;
}

TEST_F(TaxMLChannel, WithoutCompressionExactlyOneFileIsSent) {
    sim_.RegisterTaxML("6002", [](const taxsim::TTaxMLRequest& r, taxsim::TAgent&) {
        taxsim::TTaxMLAnswer a;
        if (r.Files.size() != 1 || r.Files.begin()->second != "<one/>") a.Code = "9002";
        return a;
    });
    IPtr<INetInfo> none = Request("6002");
    EXPECT_EQ(taxml_->HttpPost(none.get()), -1);
    EXPECT_EQ(ErrorText(), "系统异常，请求报文必须进行压缩！");
    EXPECT_EQ(taxml_->GetErrorInfo()->GetErrorCode(), -1);
    IPtr<INetInfo> two = Request("6002", {{"a.xml", "a"}, {"b.xml", "b"}});
    EXPECT_EQ(taxml_->HttpPost(two.get()), -1);
    EXPECT_TRUE(sim_.Received().empty());
    EXPECT_EQ(taxml_->HttpPost(Request("6002", {{"one.xml", "<one/>"}}).get()), 0) << ErrorText();
}

struct THeadCase {
    const char* name;
    const char* code;      // ACTION_CODE
    const char* headXml;   // "-": no head file
    int result;
    const char* text;      // empty: the error object keeps its earlier text
};
void PrintTo(const THeadCase& c, std::ostream* os) { *os << c.name; }
class TaxMLHead : public TaxMLChannel, public ::testing::WithParamInterface<THeadCase> {};

TEST_P(TaxMLHead, TheFeedbackHeadGivesTheResult) {
    const THeadCase& c = GetParam();
    sim_.RegisterTaxML(c.code, [&](const taxsim::TTaxMLRequest&, taxsim::TAgent&) {
        taxsim::TTaxMLAnswer a;
        a.HeadXml = c.headXml;
        a.Files["HZ.xml"] = "<hz/>";
        return a;
    });
    taxml_->GetErrorInfo()->SetError(7, "earlier");
    IPtr<INetInfo> r = Request(c.code, {{"SB.xml", "<x/>"}});
    EXPECT_EQ(taxml_->HttpPost(r.get()), c.result);
    EXPECT_EQ(ErrorText(), *c.text ? c.text : "earlier");
}

INSTANTIATE_TEST_SUITE_P(
    Heads, TaxMLHead,
    ::testing::Values(
        THeadCase{"error_8001", "6001",
                  "<SB_HEAD><GGCW><GGCWDM>8001</GGCWDM><GGCWXX>报文格式错误</GGCWXX></GGCW></SB_HEAD>", 8001,
                  "局端服务器处理结果如下：\r\n[8001]报文格式错误"},
        THeadCase{"blank_code", "6001", "<SB_HEAD><GGCW><GGCWDM> </GGCWDM><GGCWXX>x</GGCWXX></GGCW></SB_HEAD>", 0, ""},
        THeadCase{"no_ggcw", "6001", "<SB_HEAD><OK/></SB_HEAD>", 0, ""},
        THeadCase{"incomplete", "6001", "<SB_HEAD><GGCW><GGCWDM>1</GGCWDM></GGCW></SB_HEAD>", -1,
                  "局端反馈的头文件不合法， 没有错误提示信息！"},
        THeadCase{"not_xml", "6001", "<SB_HEAD><GGCW>", -1, "局端反馈的头文件不合法，不是合法的XML文件！"},
        THeadCase{"no_head", "6001", "-", -1, "当前网络不稳定，请检查网络并稍后重试。"},
        THeadCase{"no_head_6012", "6012", "-", 0,
                  "当前网络不稳定，请检查网络后，点击【获取反馈】按钮，获取申报结果。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaxMLChannel, AFinalCodeOfTheFirstRequestEndsTheFeedbackExchange) {
    sim_.RegisterTaxML("6003", [](const taxsim::TTaxMLRequest&, taxsim::TAgent&) {
        taxsim::TTaxMLAnswer a;
        a.Code = "9999";
        a.Message = "系统繁忙";
        return a;
    });
    EXPECT_EQ(taxml_->HttpPost(Request("6003", {{"a.xml", "a"}}).get()), 9999);
    EXPECT_EQ(sim_.Received().size(), 1u);
    EXPECT_EQ(FormValue(sim_.Received()[0], "YBFK"), "N");
}

TEST_F(TaxMLChannel, PollsStopAtTheFirstAnsweredPoll) {
    int calls = 0;
    sim_.RegisterTaxML("6003", [&](const taxsim::TTaxMLRequest& r, taxsim::TAgent&) {
        taxsim::TTaxMLAnswer a;
        if (++calls == 1) a.Code = "1001";
        EXPECT_EQ(r.Fields.at("YBLSH").empty(), false);
        return a;
    });
    IPtr<INetInfo> r = Request("6003", {{"a.xml", "a"}});
    EXPECT_EQ(taxml_->HttpPost(r.get()), 0) << ErrorText();
    const auto received = sim_.Received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(FormValue(received[1], "YBFK"), "Y");
    // A poll carries no enciphered data.
    EXPECT_EQ(FormValue(received[1], "IS_CRYPT"), "0");
    EXPECT_EQ(FormValue(received[1], "YBLSH"), r->GetReqHead()->GetYBLSH());
}

TEST_F(TaxMLChannel, TheTagGetsTheRequestSource) {
    sim_.RegisterTaxML("6001", [](const taxsim::TTaxMLRequest&, taxsim::TAgent&) { return taxsim::TTaxMLAnswer{}; });
    IPtr<INetInfo> r = Request("6001", {{"a.xml", "a"}});
    r->GetReqHead()->SetTAG("sblx=1");
    ASSERT_EQ(taxml_->HttpPost(r.get()), 0) << ErrorText();
    EXPECT_EQ(FormValue(sim_.Received().back(), "TAG"), "sblx=1;reqsource=VI3.VEZID.KJXT.YQHS20;");
    r->GetReqHead()->SetTAG("reqsource=X");
    ASSERT_EQ(taxml_->HttpPost(r.get()), 0) << ErrorText();
    EXPECT_EQ(FormValue(sim_.Received().back(), "TAG"), "reqsource=X;");
}

TEST_F(TaxMLChannel, OfflineAndUnreachableServersSendNothing) {
    GetDKDJCompanyManager()->SetLoginState(kLoginOffline);
    EXPECT_EQ(taxml_->HttpPost(Request("6001", {{"a.xml", "a"}}).get()), -1);
    EXPECT_EQ(ErrorText(), kOfflineText);
    GetDKDJCompanyManager()->SetLoginState(kLoginIdentity);
    sim_.Stop();
    EXPECT_EQ(taxml_->HttpPost(Request("6001", {{"a.xml", "a"}}).get()), -1);
    EXPECT_EQ(ErrorText(), "连接税务局受理服务器失败！");
}

TEST_F(TaxMLChannel, ARequestTellsWhetherTheOfficeSurelyDidNothingWithIt) {
    const auto mark = [&](INetInfo& r) { return hub_->GetBaseFuncs()->GetParamValue(r.GetParamText(), "NETERROR"); };
    std::string code;
    sim_.RegisterTaxML("6001", [&](const taxsim::TTaxMLRequest&, taxsim::TAgent&) {
        taxsim::TTaxMLAnswer a;
        a.Code = code;
        a.Message = "拒绝";
        return a;
    });
    GetDKDJCompanyManager()->SetLoginState(kLoginOffline);
    IPtr<INetInfo> offline = Request("6001", {{"a.xml", "a"}});
    EXPECT_EQ(taxml_->HttpPost(offline.get()), -1);
    EXPECT_EQ(mark(*offline), "BUSINESS") << "never sent";
    GetDKDJCompanyManager()->SetLoginState(kLoginIdentity);

    IPtr<INetInfo> answered = Request("6001", {{"a.xml", "a"}});
    EXPECT_EQ(taxml_->HttpPost(answered.get()), 0) << ErrorText();
    EXPECT_EQ(mark(*answered), "");
    code = "9002";
    IPtr<INetInfo> refused = Request("6001", {{"a.xml", "a"}});
    EXPECT_EQ(taxml_->HttpPost(refused.get()), 9002);
    EXPECT_EQ(mark(*refused), "BUSINESS") << "the head refused it";
    code.clear();
    sim_.InjectFault(taxsim::TFault::Lost, 1);
    IPtr<INetInfo> lost = Request("6001", {{"a.xml", "a"}});
    EXPECT_NE(taxml_->HttpPost(lost.get()), 0);
    EXPECT_EQ(mark(*lost), "") << "handled by the office, the answer lost";
}

struct TTaxMLFault {
    const char* name;
    taxsim::TFault fault;
};
void PrintTo(const TTaxMLFault& c, std::ostream* os) { *os << c.name; }
class TaxMLFault : public TaxMLChannel, public ::testing::WithParamInterface<TTaxMLFault> {};

TEST_P(TaxMLFault, APostThatDidNotCompleteIsNeverASuccess) {
    sim_.RegisterTaxML("6001", [](const taxsim::TTaxMLRequest&, taxsim::TAgent&) { return taxsim::TTaxMLAnswer{}; });
    sim_.InjectFault(GetParam().fault, 1);
    const int result = taxml_->HttpPost(Request("6001", {{"a.xml", "a"}}).get());
    EXPECT_NE(result, 0);
    EXPECT_EQ(ErrorText().rfind(kTryLaterText, 0), 0u) << ErrorText();
    EXPECT_GT(ErrorText().size(), std::string(kTryLaterText).size());
}

INSTANTIATE_TEST_SUITE_P(Faults, TaxMLFault,
                         ::testing::Values(TTaxMLFault{"garbage", taxsim::TFault::Garble},
                                           TTaxMLFault{"malformed", taxsim::TFault::Malformed},
                                           TTaxMLFault{"dropped", taxsim::TFault::Drop},
                                           TTaxMLFault{"server_error", taxsim::TFault::Fail}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaxMLChannel, AnAnswerThatCannotBeDecipheredOrUnzippedIsReported) {
    sim_.RegisterTaxML("6001", [](const taxsim::TTaxMLRequest&, taxsim::TAgent&) { return taxsim::TTaxMLAnswer{}; });
    taxsim::TTaxMLCodec codec = InstallationCodec();
    const auto seal = codec.Seal;
    codec.Seal = [](const std::string&, std::string& out) {
        out = "not sealed";
        return true;
    };
    sim_.SetTaxMLCodec(codec);
    EXPECT_EQ(taxml_->HttpPost(Request("6001", {{"a.xml", "a"}}).get()), -1);
    EXPECT_EQ(ErrorText(), "系统异常，解密失败！");
    codec.Seal = seal;
    codec.Zip = [](const std::map<std::string, std::string>&, std::string& zip) {
        zip = "PK not a zip";
        return true;
    };
    sim_.SetTaxMLCodec(codec);
    EXPECT_EQ(taxml_->HttpPost(Request("6001", {{"a.xml", "a"}}).get()), -1);
    EXPECT_EQ(ErrorText(), "系统异常，解压缩失败！");
}

}  // namespace
}  // namespace kv::test
