// The payment records, their lists and the batch condition: the derived
// texts, the look-ups, and the agreement a batch names.
#include <gtest/gtest.h>

#include "PaymentTestEnv.h"
#include "f_TaxPayG3Lists.h"

namespace kv::test {
namespace {

TEST(PaymentRecords, ABatchAlwaysGoesByTheCloudCodes) {
    IPtr<TTaxPayG3PCItem> batch = New<TTaxPayG3PCItem>();
    batch->SetQDSY(0);
    EXPECT_EQ(batch->GetQDSY(), 1);
    batch->SetPropAsTextByName("QDSY", "0");
    EXPECT_EQ(batch->GetPropAsTextByName("QDSY"), "1");
    EXPECT_EQ(batch->GetZSPMItems().get(), batch->GetZSPMItems().get()) << "one list for the batch's life";
}

TEST(PaymentRecords, PaymentStateNames) {
    IPtr<TTaxPayG3PCItem> batch = New<TTaxPayG3PCItem>();
    const char* const names[] = {"未缴款", "缴款成功", "缴款失败", "无需缴款", "缴款已冻结", "处理中", "状态不明"};
    for (int state = 0; state < 7; ++state) EXPECT_EQ(batch->GetJKZTName(state), names[state]) << state;
    EXPECT_EQ(batch->GetJKZTName(7), "");
    EXPECT_EQ(batch->GetJKZTName(-1), "");
}

TEST(PaymentRecords, TheBatchPublishesTheColumnsOfItsTable) {
    IPtr<TTaxPayG3PCItem> batch = New<TTaxPayG3PCItem>();
    for (const char* column : {"KKFHDM", "KKFHMC", "YZPZXH", "SDYF", "BBLB", "DZSPHM", "JKRQ", "JKQX", "JKXX",
                               "SFXYH", "YBLSH", "SJSE", "SBXH", "QDSY", "WYSBH"})
        EXPECT_TRUE(batch->HasProp(column)) << column;
    batch->SetSJSE(Currency::FromRaw(26750));
    batch->SetJKQX(TDate(EncodeDate(2019, 11, 15)));
    EXPECT_EQ(batch->GetPropAsTextByName("SJSE"), "2.68");
    EXPECT_EQ(batch->GetPropAsTextByName("JKQX"), "2019-11-15");
}

TEST(PaymentRecords, CertificateTexts) {
    IPtr<TTaxPayJSPZItem> c = New<TTaxPayJSPZItem>();
    const std::pair<const char*, const char*> kinds[] = {
        {"BDA0611062,BDA0611062,X1", "综合所得预扣预缴表"},
        {"", ""},
        {"BDA0610137,BDA0010003,BDA0610137", "限售股转让所得扣缴表,加收滞纳金通知书"},
        {"BDA0611065,BDA0611068", "分类所得代扣代缴表,非居民代扣代缴表"},
        {"X1,X2", ""}};
    for (const auto& [codes, names] : kinds) {
        c->SetYZPZZLDM(codes);
        EXPECT_EQ(c->GetYZPZZLMC(), names) << codes;
    }
    const std::pair<const char*, const char*> states[] = {
        {"01", "未缴款"}, {"02", "已缴款"}, {"03", "已作废"}, {"04", "处理中"}, {"05", ""}, {"", ""}};
    for (const auto& [code, name] : states) {
        c->SetJKZT(code);
        EXPECT_EQ(c->GetJKZTMC(), name) << code;
    }
}

TEST(PaymentRecords, OnlyStateCode02MakesAValidAgreement) {
    IPtr<TTaxPayG3XYItem> a = New<TTaxPayG3XYItem>();
    for (const auto& [code, valid] : {std::pair{"02", true}, {"2", false}, {"", false}, {"01", false}}) {
        a->SetSFXYZTDM(code);
        EXPECT_EQ(a->GetSFYX(), valid) << code;
        EXPECT_EQ(a->GetPropAsTextByName("SFYX"), valid ? "1" : "0");
    }
}

TEST(PaymentLists, LookUpsFindTheFirstMatch) {
    IPtr<ITaxPayG3PCItems> batches(New<TTaxPayG3PCItems>());
    EXPECT_EQ(batches->IndexOfWYSBH("W1"), -1);
    IPtr<ITaxPayG3PCItem> first, second, third;
    batches->AddNew(first);
    batches->AddNew(second);
    EXPECT_EQ(batches->AddNew(third), 2);
    first->SetWYSBH("W1");
    second->SetWYSBH("W1");
    third->SetWYSBH("w1");
    third->SetYZPZXH("YZ3");
    EXPECT_EQ(batches->IndexOfWYSBH("W1"), 0);
    EXPECT_EQ(batches->IndexOfWYSBH("w1"), 2) << "letter case counts";
    EXPECT_EQ(batches->IndexOfYZPZXH("YZ3"), 2);
    IPtr<ITaxPayG3PCItem> none;
    batches->GetItem(3, none);
    EXPECT_FALSE(none);

    IPtr<ITaxPayG3XYItems> agreements(New<TTaxPayG3XYItems>());
    IPtr<ITaxPayG3XYItem> a;
    agreements->AddNew(a);
    a->SetSFXYH("XY1");
    a->SetJKZH("6222");
    a->SetJKZHMC("宁波测试有限公司");
    EXPECT_EQ(agreements->IndexOfSFXYH("XY1"), 0);
    EXPECT_EQ(agreements->IndexOfJKZH("6223"), -1);
    EXPECT_EQ(agreements->GetJKZHByJKZHMC("宁波测试有限公司"), "6222");
    EXPECT_EQ(agreements->GetJKZHByJKZHMC("别家"), "");

    IPtr<ITaxPayG3ZSPMItems> items = first->GetZSPMItems();
    IPtr<ITaxPayG3ZSPMItem> line;
    items->AddNew(line);
    line->SetYZPZMXXH(-1);
    EXPECT_EQ(items->IndexOfYZPZMXXH(-1), 0);
    EXPECT_EQ(items->IndexOfYZPZMXXH(1), -1);

    IPtr<ITaxPayG3YHXXItems> banks(New<TTaxPayG3YHXXItems>());
    IPtr<ITaxPayG3YHXXItem> bank(New<TTaxPayG3YHXXItem>());
    bank->SetFKRZH("6228");
    banks->Add(bank.get());
    IPtr<ITaxPayG3YHXXItem> found;
    banks->FindByFKRZH("6228", found);
    EXPECT_EQ(found.get(), bank.get());
    banks->FindByFKRZH("6229", found);
    EXPECT_FALSE(found);
}

TEST(PaymentLists, RemoveTakesOnlyAMember) {
    IPtr<ITaxPayG3PCItems> batches(New<TTaxPayG3PCItems>());
    IPtr<ITaxPayG3PCItem> a, b;
    batches->AddNew(a);
    batches->AddNew(b);
    IPtr<ITaxPayG3PCItem> stranger;
    batches->NewItem(stranger);
    EXPECT_EQ(batches->GetCount(), 2) << "NewItem appends nothing";
    EXPECT_EQ(batches->Remove(stranger.get()), -1);
    EXPECT_EQ(batches->GetCount(), 2);
    EXPECT_EQ(batches->IndexOf(b.get()), 1);
    EXPECT_EQ(batches->Remove(a.get()), 0);
    EXPECT_EQ(batches->GetCount(), 1);
    EXPECT_EQ(batches->IndexOf(b.get()), 0);
}

TEST(PaymentCondition, ANewConditionFiltersNothingAndResetKeepsThePaymentMethod) {
    IPtr<ITaxPayG3PCQueryCondition> c(New<TTaxPayG3PCQueryCondition>());
    EXPECT_EQ(c->GetJKZT(), 0);
    EXPECT_EQ(c->GetRQ_Q().Value, 0);
    EXPECT_EQ(c->GetSDYF_Q(), "");
    c->SetJKZT(1);
    c->SetSDYF_Q("201901");
    c->SetSDYF_Z("201912");
    c->SetRQ_Z(TDate(EncodeDate(2019, 12, 31)));
    c->SetSKJNFS("10");
    c->Reset();
    EXPECT_EQ(c->GetJKZT(), -1);
    EXPECT_EQ(c->GetSDYF_Q(), "");
    EXPECT_EQ(c->GetSDYF_Z(), "");
    EXPECT_EQ(c->GetRQ_Q().Value, kEmptyDate);
    EXPECT_EQ(c->GetRQ_Z().Value, kEmptyDate);
    EXPECT_EQ(c->GetSKJNFS(), "10");
}

// ===== The agreement a batch names ======================================================

using PaymentBatchAgreement = PaymentTest;

TEST_F(PaymentBatchAgreement, IsTheStoredAgreementOfItsNumberReadAfresh) {
    IPtr<TTaxPayG3PCItem> batch = New<TTaxPayG3PCItem>();
    batch->SetSFXYH("XY-2");
    rows_->Agreement("XY-1", "6222");
    rows_->Agreement("XY-2", "6222", kOtherAgent);
    EXPECT_FALSE(batch->GetSFXY()) << "no agreement of the agent has that number";
    rows_->Agreement("XY-2", "6223");
    IPtr<ITaxPayG3XYItem> agreement = batch->GetSFXY();
    ASSERT_TRUE(agreement);
    EXPECT_EQ(agreement->GetJKZH(), "6223");
    install_->Exec("DELETE FROM SFXY");
    EXPECT_FALSE(batch->GetSFXY()) << "nothing is kept between reads";
}

TEST_F(PaymentBatchAgreement, IsNilWhenTheAgreementsCannotBeRead) {
    IPtr<TTaxPayG3PCItem> batch = New<TTaxPayG3PCItem>();
    batch->SetSFXYH("XY-1");
    rows_->Agreement("XY-1", "6222");
    install_->Exec("DROP TABLE SFXY");
    EXPECT_FALSE(batch->GetSFXY());
}

// ===== The service ========================================================================

using PaymentService = PaymentTest;

TEST_F(PaymentService, IsOneRegisteredInstanceWithOneErrorObject) {
    IPtr<ITaxPayG3Manager> a = TaxPayG3Manager();
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), TaxPayG3Manager().get());
    EXPECT_EQ(a->GetLastError().get(), a->GetLastError().get());
    IPtr<ITaxPayG3Manager> made;
    ASSERT_TRUE(GetServiceFactory()->CreateService("{AC8AA490-78C3-457F-AE75-09C647DC0062}", ITaxPayG3Manager::IID,
                                                   made.out()));
    EXPECT_NE(made.get(), a.get());
    IPtr<ITaxPayG3PCQueryCondition> condition = a->NewPCQueryCondition();
    EXPECT_EQ(condition->GetJKZT(), 0) << "a new condition is not reset";
    EXPECT_EQ(a->NewPCItems()->GetCount(), 0);
    EXPECT_EQ(a->NewXYItems()->GetCount(), 0);
    EXPECT_EQ(a->NewYHDJKPZItems()->GetCount(), 0);
    EXPECT_EQ(a->CompareYkjseWithHisDeclareInfo(), 0);
}

TEST_F(PaymentService, AFilePaymentWithoutBatchesOrDeclarationsDoesNothing) {
    IPtr<ITaxPayG3PCItems> items;
    IPtr<ITaxPayG3PCQueryCondition> condition = manager_->NewPCQueryCondition();
    EXPECT_EQ(manager_->PayTax(nullptr, items, nullptr), -1);
    EXPECT_EQ(ErrorText(), "");
    EXPECT_EQ(manager_->FeedBack(condition.get(), nullptr), -1);
    EXPECT_EQ(ErrorText(), "不存在需要获取反馈的记录！");
    EXPECT_FALSE(manager_->CanFeedBack());
}

}  // namespace
}  // namespace kv::test
