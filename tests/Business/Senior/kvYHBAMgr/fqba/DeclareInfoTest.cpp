// The instalment-filing heads: the company checks of every kind in their
// order, the kind names and the list's lookup by filing number.
#include <functional>

#include "YHBATestEnv.h"
#include "f_ARU_YHBA_FQBADeclareInfo.h"

namespace kv::test {
namespace {

template <class I>
IPtr<I> GoodHead(int kind) {
    IPtr<I> head = Supports<I>(NewFQBAHead(kind));
    head->SetFQBALB(kind);
    head->SetDZ("北京市朝阳区");
    head->SetLXR("王会计");
    head->SetDH("010-12345678");
    head->SetGBZE(Amount("1000000"));
    return head;
}

IPtr<IARU_YHBA_FQBAGQJLDeclareInfo> GoodAward() {
    IPtr<IARU_YHBA_FQBAGQJLDeclareInfo> head = GoodHead<IARU_YHBA_FQBAGQJLDeclareInfo>(kFQBA_GQJL);
    head->SetGXJSQYZSBH("GR201911000123");
    head->SetMGJG(Amount("3.2"));
    head->SetGQJGQDFF(1);
    return head;
}

IPtr<IARU_YHBA_FQBAZZGBDeclareInfo> GoodCapitalisation() {
    IPtr<IARU_YHBA_FQBAZZGBDeclareInfo> head = GoodHead<IARU_YHBA_FQBAZZGBDeclareInfo>(kFQBA_ZZGB);
    head->SetGXJSQYZSBH("GR201911000123");
    head->SetZCZE(Amount("5000000"));
    head->SetYGRS(80);
    head->SetWFPLRZZJE(Amount("100000"));
    return head;
}

template <class I>
void ExpectCases(const std::function<IPtr<I>()>& good,
                 std::initializer_list<std::tuple<std::function<void(I&)>, const char*, const char*>> cases) {
    for (const auto& [change, msg, field] : cases) {
        IPtr<I> head = good();
        change(*head);
        std::string m, f;
        EXPECT_FALSE(head->Verify(true, m, f)) << msg;
        EXPECT_EQ(m, msg);
        EXPECT_EQ(f, field) << msg;
    }
}

class FQBADeclareInfo : public YHBATest {};

TEST_F(FQBADeclareInfo, GoodHeadsPassAndNoCheckPassesEmptyOnes) {
    std::string m, f;
    EXPECT_TRUE(GoodHead<IARU_YHBA_FQBADeclareInfo>(kFQBA_GPQQ)->Verify(true, m, f)) << m;
    EXPECT_TRUE(GoodAward()->Verify(true, m, f)) << m;
    EXPECT_TRUE(GoodCapitalisation()->Verify(true, m, f)) << m;
    for (int kind : {1, 2, 3}) EXPECT_TRUE(NewFQBAHead(kind)->Verify(false, m, f)) << kind;
    EXPECT_FALSE(NewFQBAHead(4));
}

TEST_F(FQBADeclareInfo, CommonRules) {
    using I = IARU_YHBA_FQBADeclareInfo;
    ExpectCases<I>([] { return IPtr<I>(GoodAward()); },
                   {
                       {[](I& h) { h.SetDZ(""); }, "地址不能为空。", "DZ"},
                       {[](I& h) { h.SetLXR(""); }, "联系人不能为空。", "LXR"},
                       {[](I& h) { h.SetDH(""); }, "电话不能为空。", "DH"},
                       {[](I& h) { h.SetGBZE(Amount("900000000000000.01")); }, "总股本的值超过最大范围，请检查。",
                        "GBZE"},
                       {[](I& h) { h.SetGBZE(Currency()); }, "总股本不能为空。", "GBZE"},
                   });
    IPtr<I> negative = GoodAward();
    negative->SetGBZE(Amount("-1"));
    std::string m, f;
    EXPECT_TRUE(negative->Verify(true, m, f)) << m;
}

TEST_F(FQBADeclareInfo, AwardRulesCheckThePriceBeforeItsBasis) {
    using I = IARU_YHBA_FQBAGQJLDeclareInfo;
    ExpectCases<I>([] { return GoodAward(); },
                   {
                       {[](I& h) { h.SetGXJSQYZSBH(""); }, "高新技术企业证书编号不能为空。", "GXQYZSBH"},
                       {[](I& h) { h.SetMGJG(Amount("900000000000001")); }, "每股价格的值超过最大范围，请检查。",
                        "MGJG"},
                       {[](I& h) { h.SetMGJG(Currency()); }, "每股价格必须大于0.00。", "MGJG"},
                       {[](I& h) {
                            h.SetMGJG(Currency());
                            h.SetGQJGQDFF(4);
                        },
                        "每股价格必须大于0.00。", "MGJG"},
                       {[](I& h) { h.SetGQJGQDFF(4); }, "其他合理方法需要填写确定依据。", "GQJGQDFFXX"},
                   });
    IPtr<I> basis = GoodAward();
    basis->SetGQJGQDFF(4);
    basis->SetGQJGQDFFXX("参照同类企业估值");
    std::string m, f;
    EXPECT_TRUE(basis->Verify(true, m, f)) << m;
}

TEST_F(FQBADeclareInfo, CapitalisationRules) {
    using I = IARU_YHBA_FQBAZZGBDeclareInfo;
    ExpectCases<I>([] { return GoodCapitalisation(); },
                   {
                       {[](I& h) { h.SetGXJSQYZSBH(""); }, "高新技术企业证书编号不能为空。", "GXQYZSBH"},
                       {[](I& h) { h.SetNXSE(Amount("900000000000001")); }, "年销售额的值超过最大范围，请检查。",
                        "NXSE"},
                       {[](I& h) { h.SetZCZE(Currency()); }, "资产总额不能为空。", "ZCZE"},
                       {[](I& h) { h.SetZCZE(Amount("900000000000001")); }, "资产总额的值超过最大范围，请检查。",
                        "ZCZE"},
                       {[](I& h) { h.SetYGRS(-1); }, "员工人数不能小于0。", "YGRS"},
                       {[](I& h) { h.SetYYGJZZJE(Amount("900000000000001")); },
                        "盈余公积转增金额的值超过最大范围，请检查。", "YYGJZZJE"},
                       {[](I& h) { h.SetWFPLRZZJE(Currency()); }, "转增股本情况三项合计必须大于0.00。", "WFPLRZZJE"},
                   });
    IPtr<I> noSales = GoodCapitalisation();
    noSales->SetNXSE(Currency());
    std::string m, f;
    EXPECT_TRUE(noSales->Verify(true, m, f)) << m;
}

TEST_F(FQBADeclareInfo, KindNamesAndLookupByFilingNumber) {
    IPtr<IARU_YHBA_FQBADeclareInfo> head = NewFQBAHead(kFQBA_GQJL);
    EXPECT_EQ(head->GetFQBALB(), 0);
    EXPECT_EQ(head->GetFQBALBName(), "");
    head->SetFQBALB(2);
    EXPECT_EQ(head->GetPropAsTextByName("FQBALBName"), "股权奖励个人所得税分期缴纳备案");
    head->SetFQBALB(3);
    EXPECT_EQ(head->GetFQBALBName(), "转增股本个人所得税分期缴纳备案");
    head->SetFQBALB(1);
    EXPECT_EQ(head->GetFQBALBName(), "股票期权或认购股票个人所得税分期缴纳备案");

    IPtr<IARU_YHBA_FQBADeclareInfos> heads = New<TARU_YHBA_FQBADeclareInfos>();
    for (const char* wysbh : {"A_1", "B_2", "B_2"}) {
        IPtr<IARU_YHBA_FQBADeclareInfo> h = NewFQBAHead(kFQBA_ZZGB);
        h->SetWYSBH(wysbh);
        heads->AddDeclareInfo(h.get());
    }
    EXPECT_EQ(heads->IndexOfWYSBH("B_2"), 1);
    EXPECT_EQ(heads->IndexOfWYSBH("b_2"), -1);
    EXPECT_EQ(heads->FindByWYSBH("B_2"), heads->GetDeclareInfo(1));
    EXPECT_FALSE(heads->FindByWYSBH(""));
}

}  // namespace
}  // namespace kv::test
