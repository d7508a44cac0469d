// The arrears of the declarations that go by the TaxML file channel: the
// "6043" request and the batches read from its arrears detail file, alone
// and merged with the other sources.
#include <gtest/gtest.h>

#include "PaymentTaxMLEnv.h"
#include "f_TaxPayG3Lists.h"

namespace kv::test {
namespace {

class PaymentTaxMLArrears : public PaymentTaxML {
protected:
    // An arrears detail file of the lines, each given as its members.
    std::string Detail(std::initializer_list<std::vector<std::pair<const char*, const char*>>> lines) {
        std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><yzxxGrid>";
        for (const auto& line : lines) {
            x += "<yzxxGridlb>";
            for (const auto& [k, v] : line) x += std::string("<") + k + ">" + v + "</" + k + ">";
            x += "</yzxxGridlb>";
        }
        return Document("YZXX.xml", x + "</yzxxGrid></taxML>");
    }
    int SaveMX(const std::string& path, IPtr<ITaxPayG3PCItems>& items) {
        return manager_->DoSaveMX(Period("202301", "202312").get(), path, nullptr, items);
    }
    static IPtr<ITaxPayG3ZSPMItem> Item(ITaxPayG3PCItem& b, int i) {
        IPtr<ITaxPayG3ZSPMItem> z;
        b.GetZSPMItems()->GetItem(i, z);
        return z;
    }
};

TEST_F(PaymentTaxMLArrears, TheDetailFileMakesOneBatchPerDeclaration) {
    FileDeclaration("F-1", "202301", 2);
    FileDeclaration("F-2", "202302");
    const std::string path = Detail({
        {{"wysbh", "F-1"}, {"yzpzxh", "YZ-1"}, {"yzpzmxxh", "x"}, {"ybtse", "10.005"}, {"yjse", "1.50"},
         {"sl1", "0.03"}, {"skssqq", "2023-01-01"}, {"skssqz", "2023-01-31"}, {"jkqx", "2023-02-15"},
         {"zsxmDm", "10106"}, {"zspmMc", "工资薪金所得"}, {"skssswjgMc", "测试局"}},
        {{"wysbh", "NONE"}, {"ybtse", "99.00"}},
        {{"wysbh", "F-1"}, {"yzpzxh", "YZ-1"}, {"yzpzmxxh", "2"}, {"ybtse", "5.00"}, {"sl1", "0.035"}, {"jkqx", "2023-02-20"}},
        {{"ybtse", "7.00"}},
        {{"wysbh", " F-2 "}, {"yzpzxh", "YZ-2"}, {"ybtse", "3"}},
    });
    IPtr<ITaxPayG3PCItems> items = manager_->NewPCItems();
    ASSERT_EQ(SaveMX(path, items), 0) << Error();
    ASSERT_EQ(Numbers(*items), "F-1,F-2") << "the line of an unknown declaration is passed over";
    EXPECT_TRUE(LogHas("欠税明细的申报唯一识别号【NONE】没有对应的申报记录"));

    IPtr<ITaxPayG3PCItem> a = At(*items, 0);
    EXPECT_EQ(a->GetYZPZXH(), "YZ-1");
    EXPECT_EQ(a->GetSDYF(), "202301");
    EXPECT_EQ(a->GetBBLB(), kReportCodeYKYJ);
    EXPECT_EQ(a->GetJKZT(), 2) << "the declaration's payment state";
    EXPECT_EQ(a->GetKKFHDM(), "");
    EXPECT_EQ(a->GetYBTSE(), Currency::FromRaw(150100)) << "10.01 + 5.00";
    EXPECT_EQ(a->GetYBTSEHZ(), a->GetYBTSE());
    EXPECT_EQ(a->GetSJSEHZ(), Currency::FromRaw(15000));
    EXPECT_EQ(a->GetSJSE(), Currency());
    EXPECT_EQ(a->GetSBXH(), "") << "not a batch of the cloud";
    ASSERT_EQ(a->GetZSPMItems()->GetCount(), 2);
    IPtr<ITaxPayG3ZSPMItem> first = Item(*a, 0), second = Item(*a, 1);
    EXPECT_EQ(first->GetWYSBH(), "F-1") << "stored under the batch";
    EXPECT_EQ(first->GetYZPZMXXH(), -1);
    EXPECT_EQ(first->GetSL(), Currency(3));
    EXPECT_EQ(first->GetSJSE(), Currency::FromRaw(15000));
    EXPECT_EQ(first->GetZSPMMC(), "工资薪金所得");
    EXPECT_EQ(first->GetSKSSSWJGMC(), "测试局");
    EXPECT_EQ(IsoDate(first->GetSKSSQ_Z()), "2023-01-31");
    EXPECT_EQ(IsoDate(first->GetJKQX()), "2023-02-15");
    EXPECT_EQ(IsoDate(a->GetJKQX()), "2023-02-20") << "the deadline of the last line";
    EXPECT_EQ(second->GetYZPZMXXH(), 2);
    EXPECT_EQ(second->GetSL(), Currency::FromRaw(35000)) << "not rounded";
    EXPECT_EQ(At(*items, 1)->GetYBTSE(), Currency(3));
}

TEST_F(PaymentTaxMLArrears, AnAmountThatIsNoNumberKeepsNothing) {
    FileDeclaration("F-1", "202301");
    for (const char* member : {"ybtse", "yjse", "sl1"}) {
        const std::string path = Detail({{{"wysbh", "F-1"}, {"ybtse", "1.00"}}, {{"wysbh", "F-1"}, {member, "1,0"}}});
        IPtr<ITaxPayG3PCItems> items = manager_->NewPCItems();
        EXPECT_EQ(SaveMX(path, items), -1) << member;
        EXPECT_EQ(ErrorCode(), 2006005);
        EXPECT_EQ(Error(), "处理欠税明细信息出错！具体信息：欠税明细文件非法！");
        EXPECT_EQ(items->GetCount(), 0) << member;
    }
    // An empty member is no amount at all.
    IPtr<ITaxPayG3PCItems> items;
    ASSERT_EQ(SaveMX(Detail({{{"wysbh", "F-1"}, {"ybtse", ""}, {"yjse", " "}}}), items), 0) << Error();
    EXPECT_EQ(At(*items, 0)->GetYBTSE(), Currency());
}

TEST_F(PaymentTaxMLArrears, AMissingOrIllegalDetailFileIsRefused) {
    const struct {
        const char* Name;
        const char* Xml;  // nullptr: no file
        int Code;
    } cases[] = {
        {"no file", nullptr, 2006004},
        {"empty file", "", 2006004},
        {"no grid", "<taxML><other/></taxML>", 2006005},
        {"grid without lines", "<taxML><yzxxGrid> </yzxxGrid></taxML>", 2006005},
        {"not XML", "<taxML><yzxxGrid>", 1000001},
    };
    for (const auto& c : cases) {
        const std::string path = c.Xml ? Document("bad.xml", c.Xml) : (work_ / "none.xml").string();
        IPtr<ITaxPayG3PCItems> items;
        EXPECT_EQ(SaveMX(path, items), -1) << c.Name;
        EXPECT_EQ(ErrorCode(), c.Code) << c.Name << ": " << Error();
    }
    EXPECT_EQ(Error().rfind("[TTaxPayG3Manager.DoSaveMX]欠税明细文件不是合法的XML文件", 0), 0u) << Error();
}

TEST_F(PaymentTaxMLArrears, OnlyTheFilesChannelsDeclarationsAreAskedAndMergedFirst) {
    FileDeclaration("F-1", "202301");
    FileDeclaration("F-2", "202302", 2);
    FileDeclaration("F-3", "202303", 1);                   // paid
    FileDeclaration("F-4", "202304", 0, 2, 5);             // filing still in processing
    FileDeclaration("F-5", "202312");                      // outside the period
    Declaration("Y-6", "202305", 2, 3, 0, "230500000000000006");  // the cloud's
    Owes(json::array({MainLine("230500000000000006", "8.00")}));
    SeedReturns(json::array({Return("F-1", "202301", "YZ-1", json::array({{{"ybtse", "100.00"}}, {{"ybtse", "1.25"}}})),
                             Return("F-2", "202302", "YZ-2", json::array({{{"ybtse", "20.00"}}}))}));

    IPtr<ITaxPayG3PCItems> items = Arrears("202301", "202306");
    ASSERT_TRUE(items);
    // The file source first, then the cloud's; the module lists newest month first.
    EXPECT_EQ(Numbers(*items), "F-2,F-1,Y-6");
    EXPECT_EQ(FormField("6043", "WYSBH"), "F-2,F-1");
    EXPECT_EQ(FormField("6043", "HAS_BODY"), "0");
    IPtr<ITaxPayG3PCItem> f1 = At(*items, 1);
    EXPECT_EQ(f1->GetYZPZXH(), "YZ-1");
    EXPECT_EQ(f1->GetYBTSE(), Currency::FromRaw(1012500));
    EXPECT_EQ(f1->GetZSPMItems()->GetCount(), 2);
    EXPECT_EQ(LastLog(), "获取欠税信息成功。");
}

TEST_F(PaymentTaxMLArrears, WithoutFileDeclarationsNothingIsSentAndTheCloudsBatchesStand) {
    FileDeclaration("F-1", "202301");
    Declaration("Y-2", "202302", 2, 3, 0, "230200000000000002");
    Owes(json::array({MainLine("230200000000000002", "8.00")}));
    std::string detail, asked;
    // An empty upper bound lets no declaration await payment.
    EXPECT_EQ(manager_->DoDownLoadMX(Period("202301", "").get(), detail, nullptr, asked), 1);
    EXPECT_EQ(asked, "");
    IPtr<ITaxPayG3PCItems> items = Arrears("202302", "202302");
    ASSERT_TRUE(items);
    EXPECT_EQ(Numbers(*items), "Y-2");
    EXPECT_EQ(FormField("6043", "WYSBH"), "<absent>") << "no 6043 went out";
}

TEST_F(PaymentTaxMLArrears, ABusyOfficeHandsTheNumbersToTheStoredBatches) {
    FileDeclaration("F-1", "202301");
    SeedReturns(json::array({Return("F-1", "202301", "YZ-1", json::array({{{"ybtse", "100.00"}}}))}));
    rows_->Batch("F-1", "202301", "002");
    rows_->Item("F-1", 1, "100.00", "0", "0");
    const auto fileSource = [&](IPtr<ITaxPayG3PCItems>& items) {
        Next("6043", "9999");
        return manager_->DoDownLoadMXXML(items, Period("202301", "202301").get(), nullptr);
    };
    IPtr<ITaxPayG3PCItems> items;
    EXPECT_EQ(fileSource(items), 2);
    EXPECT_EQ(items->GetCount(), 0) << "by agreement the stored batches are not offered";
    EXPECT_EQ(Error(), "局端服务器处理结果如下：\r\n[9999]系统繁忙，请稍后再试。");

    manager_->SetPayTaxModel(kPayTaxModeVoucher);
    EXPECT_EQ(fileSource(items), 2);
    EXPECT_EQ(Numbers(*items), "F-1");
    EXPECT_EQ(At(*items, 0)->GetYBTSE(), Currency(100));
    Next("6043", "9999");
    EXPECT_EQ(Numbers(*Arrears("202301", "202301")), "F-1");
}

TEST_F(PaymentTaxMLArrears, AnAnswerWithoutDetailGivesThePeriodMessage) {
    FileDeclaration("F-1", "202301");
    SeedReturns(json::array({Return("F-1", "202301", "YZ-1", json::array({{{"ybtse", "100.00"}}}))}));
    Next("6043", "empty");
    std::string detail, asked;
    EXPECT_EQ(manager_->DoDownLoadMX(Period("202301", "202301").get(), detail, nullptr, asked), -1);
    EXPECT_EQ(ErrorCode(), 1);
    EXPECT_EQ(Error(), "2023年01月未查询到您的欠税信息，请稍后点击【查询】按钮尝试重新获取。");
    EXPECT_EQ(asked, "F-1");
}

TEST_F(PaymentTaxMLArrears, TheOfficeRefusesADeclarationThatIsNotTheAgents) {
    FileDeclaration("F-1", "202301");
    IPtr<ITaxPayG3PCItems> items;
    EXPECT_EQ(manager_->DownLoadMX(items, Period("202301", "202301").get(), nullptr), -1);
    EXPECT_EQ(Error(), "局端服务器处理结果如下：\r\n[9002]申报唯一识别号【F-1】不是本纳税人通过文件通道申报的记录。");
}

}  // namespace
}  // namespace kv::test
