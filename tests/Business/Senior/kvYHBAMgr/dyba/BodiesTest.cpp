// The filing bodies: the summary of each kind from its head, the rows'
// person and kind keys, the chosen incentive modes and the person counts.
#include "YHBATestEnv.h"
#include "f_ARU_YHBA_DYBABodies.h"
#include "f_ARU_YHBA_DYBADeclareInfo.h"
#include "f_ARU_YHBA_DYBAItem.h"

namespace kv::test {
namespace {

using json = nlohmann::json;

class DYBABodies : public YHBATest {
protected:
    IPtr<IARU_YHBA_DYBAItem> Add(const char* bblb, const std::string& nsrid, int nsrzt = 0) {
        IPtr<IARU_YHBA_DYBAItem> row = NewDYBAItem(bblb);
        if (!nsrid.empty()) {
            IPtr<INsrItem> nsr = Person(nsrid);
            nsr->SetNSRZT(nsrzt);
            nsr->SetGJ("156");
            nsr->SetZRRDZDAH("A" + nsrid);
            row->SetNSR(nsr.get());
        }
        rows_->AddDYBAItem(row.get());
        return row;
    }
    json Write(IARU_YHBA_DYBADeclareItem* head, TDYBABodyWriter writer) {
        json body;
        ok_ = writer(head, rows_.get(), body, *error_);
        return body;
    }
    static void Modes(IARU_YHBA_DYBADeclareItem& head, const char* flags) {
        const char* names[] = {"GQJLFSGPQQ", "GQJLFSXZXGP", "GQJLFSGQJL", "GQJLFSJSRG"};
        for (int i = 0; flags[i]; ++i) head.SetPropText(names[i], std::string(1, flags[i]), nullptr);
    }

    IPtr<TARU_YHBA_DYBAItems> rows_ = New<TARU_YHBA_DYBAItems>();
    IPtr<IErrorInfo> error_ = NewModuleErrorInfo();
    bool ok_ = false;
};

TEST_F(DYBABodies, NonListedCompaniesNameTheirModesAndCountPersons) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = NewDYBADeclareItem("DYBA01");
    head->SetNSRS(7);
    head->SetLXR("赵会计");
    head->SetDYBASJ(TDateTime(EncodeDate(2024, 2, 18)));
    Modes(*head, "101");
    IPtr<IARU_YHBA_DYBAFSSGSGPQQItem> options = Supports<IARU_YHBA_DYBAFSSGSGPQQItem>(Add("DYBA0101", "P1"));
    options->SetSYR(Day(2021, 6, 10));
    options->SetGS(100);
    options->SetCGBL(Amount("7.25"));
    Add("DYBA0102", "P1");
    json body = Write(head.get(), &DoWriteGenerateFSSGSDeclareJSon);
    ASSERT_TRUE(ok_) << error_->GetErrorMsg();
    const json& s = body["fssgqjlbaZbDTO"];
    EXPECT_EQ(s["gqjlxs"], "1,3");
    EXPECT_EQ(s["bars"], "1");
    EXPECT_EQ(s["gqjlrs"], "7");
    EXPECT_EQ(s["nsrdah"], kYHBADjxh);
    EXPECT_EQ(s["slswjgDm"], kYHBATaxOffice);
    EXPECT_EQ(s["tbrq"], "2024-02-18");
    EXPECT_EQ(s["lxr"], "赵会计");
    EXPECT_EQ(s["fddbrxm"], "99999999999");
    EXPECT_EQ(s["dljgr"], "");
    const json& rows = body["fssgqjlbaMxDTOList"];
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["gpqqsyr"], "2021-06-10");
    EXPECT_EQ(rows[0]["gpqqgfs"], "100");
    EXPECT_EQ(rows[0]["gpqqcgbl"], "7.2500");
    EXPECT_EQ(rows[0]["zrrdah"], "AP1");
    EXPECT_EQ(rows[0]["sfzjlxDm"], GetZZLXCodeDict()->GetNewCodeByCode("201").Text());
    EXPECT_TRUE(rows[1].contains("gqjlkssr"));
    EXPECT_FALSE(rows[1].contains("gpqqsyr"));
    for (const auto& [key, value] : s.items()) EXPECT_TRUE(value.is_string()) << key;

    Modes(*head, "010");
    body = Write(head.get(), &DoWriteGenerateFSSGSDeclareJSon);
    EXPECT_EQ(body["fssgqjlbaZbDTO"]["gqjlxs"], "2");
}

TEST_F(DYBABodies, AnnualReportsSendOnlyTheChosenModesRows) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = NewDYBADeclareItem("DYBA04");
    head->SetSDYF("202112");
    Modes(*head, "1111");
    IPtr<IARU_YHBA_DYBANDBGBItem> row = Supports<IARU_YHBA_DYBANDBGBItem>(Add("DYBA0401", "P1"));
    row->SetXZXGP_ZRGS(40);
    row->SetSE(Amount("88.5"));
    json body = Write(head.get(), &DoWriteGenerateNDBGDeclareJSon);
    ASSERT_TRUE(ok_);
    EXPECT_EQ(body["dynsndbgZbDTO"]["dynsgpxsDm"], "1,2,3,4");
    EXPECT_EQ(body["dynsndbgZbDTO"]["bgssq"], "2021");
    EXPECT_EQ(body["dynsndbgMxDTOS"][0]["xzxgpzrgfs"], "40");
    EXPECT_EQ(body["dynsndbgMxDTOS"][0]["ztqkkjgrsds"], "88.50");
    Modes(*head, "1011");
    body = Write(head.get(), &DoWriteGenerateNDBGDeclareJSon);
    EXPECT_EQ(body["dynsndbgZbDTO"]["dynsgpxsDm"], "1,3,4");
    for (const char* key : {"xzxgpzrgfs", "xzxgpzrcgbl", "xzxgpsygfs", "xzxgpsycgbl"})
        EXPECT_EQ(body["dynsndbgMxDTOS"][0][key], "") << key;
    EXPECT_EQ(body["dynsndbgMxDTOS"][0]["gpqqzrgfs"], "0");
}

TEST_F(DYBABodies, TechnologyAmountsGoInShortestForm) {
    IPtr<IARU_YHBA_DYBAJSRGDeclareInfo> head = Supports<IARU_YHBA_DYBAJSRGDeclareInfo>(NewDYBADeclareItem("DYBA03"));
    head->SetPGJ(Amount("1234.5"));
    head->SetJSCGYZ(Amount("1500"));
    head->SetHLSF(Amount("0.125"));
    head->SetJSCGLX(2);
    head->SetNSRS(1);
    Supports<IARU_YHBA_DYBAJSRGItem>(Add("DYBA0301", "P1"))->SetLXDH("010-1234");
    json body = Write(head.get(), &DoWriteGenerateJSRGDeclareJSon);
    ASSERT_TRUE(ok_);
    const json& s = body["jscgbaZbDTO"];
    EXPECT_EQ(s["pgj"], "1234.5");
    EXPECT_EQ(s["jscgyz"], "1500");
    EXPECT_EQ(s["hlsf"], "0.13");
    EXPECT_EQ(s["jscglxDm"], "2");
    EXPECT_EQ(s["sjrs"], "1");
    EXPECT_EQ(s["jbr"], "9999999999");
    EXPECT_EQ(s["dljgrmc"], "");
    EXPECT_EQ(body["jscgbaMxDTOS"][0]["lxdh"], "010-1234");
}

TEST_F(DYBABodies, ARowWithoutAPersonFailsEveryKind) {
    const std::pair<const char*, const char*> kinds[] = {
        {"DYBA01", "DYBA0101"}, {"DYBA02", "DYBA0201"}, {"DYBA03", "DYBA0301"}, {"DYBA04", "DYBA0401"}};
    for (const auto& [balb, bblb] : kinds) {
        rows_->Clear();
        Add(bblb, "P1");
        Add(bblb, "");
        IPtr<IARU_YHBA_DYBADeclareItem> head = NewDYBADeclareItem(balb);
        json body = Write(head.get(), DYBABodyWriter(balb));
        EXPECT_FALSE(ok_) << balb;
        EXPECT_EQ(error_->GetErrorMsg(), "报文组织失败。") << balb;
        EXPECT_TRUE(body.empty()) << balb;
    }
}

TEST_F(DYBABodies, AHeadOfAnotherKindIsNoBody) {
    Add("DYBA0201", "P1");
    error_->Clear();
    IPtr<IARU_YHBA_DYBADeclareItem> head = NewDYBADeclareItem("DYBA01");
    json body = Write(head.get(), &DoWriteGenerateSSGSDeclareJSon);
    EXPECT_FALSE(ok_);
    EXPECT_EQ(error_->GetErrorMsg(), "");
    EXPECT_EQ(DYBABodyWriter("DYBA05"), nullptr);
}

TEST_F(DYBABodies, ListedCompaniesRowsByKind) {
    IPtr<IARU_YHBA_DYBASSGSDeclareInfo> head = Supports<IARU_YHBA_DYBASSGSDeclareInfo>(NewDYBADeclareItem("DYBA02"));
    head->SetGPDM("600000");
    head->SetNSRS(2);
    Modes(*head, "110");
    IPtr<IARU_YHBA_DYBASSGSXZXGPItem> stock = Supports<IARU_YHBA_DYBASSGSXZXGPItem>(Add("DYBA0203", "P1"));
    stock->SetGPDJR(Day(2023, 5, 1));
    stock->SetGPDJRSJ(Amount("8.8"));
    stock->SetZGPS(1000);
    Add("DYBA0201", "P2");
    json body = Write(head.get(), &DoWriteGenerateSSGSDeclareJSon);
    ASSERT_TRUE(ok_);
    EXPECT_EQ(body["ssgqjlbaZbDTO"]["gpDm"], "600000");
    EXPECT_EQ(body["ssgqjlbaZbDTO"]["gqjlxs"], "1,2");
    EXPECT_EQ(body["ssgqjlbaZbDTO"]["bars"], "2");
    EXPECT_EQ(body["ssgqjlbaZbDTO"]["lrrDm"], "9999999999");
    const json& r = body["ssgqjlbaMxDTOList"][0];
    EXPECT_EQ(r["gpdjr"], "2023-05-01");
    EXPECT_EQ(r["djrsj"], "8.80");
    EXPECT_EQ(r["xzxgpzgps"], "1000");
    EXPECT_TRUE(body["ssgqjlbaMxDTOList"][1].contains("xqrsj"));
}

}  // namespace
}  // namespace kv::test
