// The reliefs of business-operation investors: the row checks with the
// warning about reliefs meant for individual businesses, the half levy,
// and the rows and the tax-treaty record stored per investor, period and
// return kind.
#include <gtest/gtest.h>

#include "ScjyTestEnv.h"
#include "f_ARU_SCJY_DeclareSideIntf.h"
#include "f_ARU_SCJY_JMXXImpl.h"

namespace kv::test {
namespace {

Currency Money(const char* text) {
    Currency c;
    EXPECT_TRUE(Currency::TryParse(text, c)) << text;
    return c;
}

struct TRow {
    const char* jmsxdm;
    const char* jmxzdm;
    const char* jmse;
};

class Reliefs : public ScjyTest {
protected:
    void SetUp() override {
        ScjyTest::SetUp();
        manager_ = JMSXManager();
        ASSERT_TRUE(manager_);
    }
    void TearDown() override {
        manager_ = nullptr;
        ScjyTest::TearDown();
    }
    IPtr<IJMSXItems> Rows(std::initializer_list<TRow> rows, const std::string& nsrid = "T1",
                          const std::string& skssqq = "2021-01-01", int bblb = 1) {
        IPtr<IJMSXItems> items = manager_->NewJMSXItems();
        for (const TRow& r : rows) {
            IPtr<IJMSXItem> item = manager_->NewJMSXItem();
            item->SetNSRID(nsrid);
            item->SetBBLB(bblb);
            item->SetSKSSQQ(skssqq);
            item->SetSKSSQZ(skssqq.substr(0, 4) + "-12-31");
            item->SetJMSXDM(r.jmsxdm);
            item->SetJMXZDM(r.jmxzdm);
            item->SetJMSE(Money(r.jmse));
            items->Add(item.get());
        }
        return items;
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }
    std::string Stored(const std::string& skssqq = "2021-01-01", int bblb = 1) {
        IPtr<IJMSXItems> items;
        EXPECT_EQ(manager_->LoadJMSXItems(skssqq, skssqq.substr(0, 4) + "-12-31", bblb, items), 0) << Error();
        std::string out;
        for (int i = 0; items && i < items->GetCount(); ++i) {
            IPtr<IJMSXItem> r = items->GetJMSXItem(i);
            out += (out.empty() ? "" : ";") + r->GetNSRID() + ":" + r->GetJMSXDM() + ":" + r->GetJMSE().ToString(2);
        }
        return out;
    }

    IPtr<IJMSXManager> manager_;
};

TEST_F(Reliefs, RowChecksFindIncompleteAndRepeatedRows) {
    struct TCase {
        const char* name;
        std::vector<TRow> rows;
        int result;
        const char* text;
    };
    const TCase cases[] = {
        {"empty list", {}, 0, ""},
        {"no amount, no codes", {{"", "", "0"}}, 0, ""},
        {"amount without nature", {{"SXA031901196", "0005039901", "10"}, {"SXA031901196", "", "5"}}, -1,
         "第2行减免信息填写不完整，请检查。"},
        {"rows 1 and 3 equal",
         {{"SXA031901196", "0005039901", "10"}, {"SXA031901222", "0005049901", "5"}, {"SXA031901196", "0005039901", "1"}},
         -1, "第3行与第1行减免事项与性质均相同，请检查。"},
        {"same item, other nature", {{"SXA031901196", "A", "10"}, {"SXA031901196", "B", "5"}}, 0, ""},
    };
    for (const TCase& c : cases) {
        manager_->GetLastError()->Clear();
        IPtr<IJMSXItems> items = manager_->NewJMSXItems();
        for (const TRow& r : c.rows) items->Add(Rows({r})->GetItem(0).get());
        EXPECT_EQ(manager_->CheckJMSX(items.get()), c.result) << c.name;
        EXPECT_EQ(Error(), c.text) << c.name;
    }
}

TEST_F(Reliefs, ReliefsMeantForIndividualBusinessesWarnOtherEconomicTypes) {
    struct TCase {
        const char* jjlx;
        int result;
    };
    for (const TCase& c : {TCase{"", 4}, TCase{"410", 0}, TCase{"423", 0}, TCase{"159", 4}}) {
        UseAgent(*install_->Hub(), kScjyAgent, c.jjlx);
        manager_->GetLastError()->Clear();
        EXPECT_EQ(manager_->CheckJMSX(Rows({{"SXA031901196", "0005039901", "1"}, {"SXA031900068", "X", "2"}}).get()),
                  c.result)
            << c.jjlx;
        if (c.result == 4) {
            const std::string text = Error();
            EXPECT_EQ(text.find("以下减免政策一般适用于单位登记注册类型属于“个体工商户”或“个人合伙”的单位"), 0u);
            for (const char* name : {"随军家属从事个体经营免征个人所得税", "自主择业的军队转业干部从事个体经营免征个人所得税",
                                     "重点群体从事个体经营扣减个人所得税"})
                EXPECT_NE(text.find(std::string("\n\r    ") + name), std::string::npos) << name;
        }
    }
}

TEST_F(Reliefs, TheHalfLevyFollowsThePublishedFormula) {
    struct TCase {
        const char* name;
        const char* year;
        const char* ynssde;
        const char* other;
        const char* expected;
    };
    const TCase cases[] = {
        {"within the cap", "2021", "80000", "2000", "2250.00"},
        {"exactly the 2021 cap", "2021", "1000000.00", "0", "142250.00"},
        {"above the 2021 cap, reliefs apportioned", "2021", "1200000", "6000", "139750.00"},
        {"above the 2023 cap, reliefs apportioned", "2023", "2400000", "6000", "314750.00"},
        {"2022 still capped at a million", "2022", "2400000", "0", "142250.00"},
        {"2023 between the caps", "2023", "1500000", "0", "229750.00"},
        {"reliefs above the tax", "2021", "10000", "600", "0.00"},
        {"no income", "2021", "0", "0", "0.00"},
        {"a loss", "2021", "-100", "0", "0.00"},
    };
    for (const TCase& c : cases) {
        IPtr<IJMSXItems> items = Rows({{"SXA031901222", "0005049901", "0"}}, "T1", std::string(c.year) + "-01-01");
        EXPECT_NE(manager_->CalcGtgshGbzs(items.get(), Money(c.ynssde), Money(c.other)), -1) << c.name;
        EXPECT_EQ(items->GetJMSXItem(0)->GetJMSE().ToString(2), c.expected) << c.name;
    }
}

TEST_F(Reliefs, TheHalfLevyCountsOtherRowsAndSetsOnlyTheLastLevyRow) {
    IPtr<IJMSXItems> items = Rows({{"sxa031901222", "0005049901", "7"},
                                   {"SXA031901196", "0005039901", "1000"},
                                   {"SXA031901222", "0005049901", "0"}});
    // 80000 x 10 % - 1500 - (1000 + 1000) = 4500, halved.
    EXPECT_EQ(manager_->CalcGtgshGbzs(items.get(), Currency(80000), Currency(1000)), 1);
    EXPECT_EQ(items->GetJMSXItem(2)->GetJMSE(), Currency(2250));
    EXPECT_EQ(items->GetJMSXItem(0)->GetJMSE(), Currency(7));
    EXPECT_EQ(manager_->CalcGtgshGbzs(items.get(), Currency(80000), Currency(1000)), 0);
}

TEST_F(Reliefs, NoLevyRowChangesNothing) {
    IPtr<IJMSXItems> items = Rows({{"SXA031901196", "0005039901", "3"}});
    EXPECT_EQ(manager_->CalcGtgshGbzs(items.get(), Currency(80000), Currency()), 0);
    EXPECT_EQ(manager_->CalcGtgshGbzs(manager_->NewJMSXItems().get(), Currency(80000), Currency()), 0);
    EXPECT_EQ(items->GetJMSXItem(0)->GetJMSE(), Currency(3));
}

TEST_F(Reliefs, TheHalfLevyIsOfferedFrom2021UnlessTheAssessmentWithholdsIt) {
    struct TCase {
        int flag;
        const char* from;
        const char* to;
        bool offered;
    };
    for (const TCase& c : {TCase{0, "2021-01-01", "2021-03-31", true}, TCase{0, "2020-10-01", "2020-12-31", false},
                           TCase{1, "2021-01-01", "2021-03-31", false}, TCase{0, "2027-10-01", "2027-12-31", true},
                           TCase{0, "2028-01-01", "2028-03-31", false}}) {
        ASSERT_EQ(HDXXSetUp()->SetUpHalfLevyFlag(c.flag), 0);
        EXPECT_EQ(manager_->CanCalcGtgshGbzs(c.from, c.to), c.offered) << c.flag << " " << c.from;
    }
}

TEST_F(Reliefs, RowsAreStoredPerInvestorPeriodAndKindAndReplacedAsAWhole) {
    ASSERT_EQ(manager_->SaveJMSX(Rows({{"SXA031901196", "0005039901", "12.5"}, {"SXA031901222", "0005049901", "3"}}).get()), 0);
    ASSERT_EQ(manager_->SaveJMSX(Rows({{"SXA031901196", "0005039901", "1"}}, "T2").get()), 0);
    ASSERT_EQ(manager_->SaveJMSX(Rows({{"SXA031901196", "0005039901", "9"}}, "T1", "2021-01-01", 2).get()), 0);
    ASSERT_EQ(manager_->SaveJMSX(Rows({{"SXA031901196", "0005039901", "8"}}, "T1", "2022-01-01").get()), 0);
    EXPECT_EQ(Stored(), "T1:SXA031901196:12.50;T1:SXA031901222:3.00;T2:SXA031901196:1.00");
    ASSERT_EQ(manager_->DeleteJMSX("2021-01-01", "2021-12-31", 1, "T1"), 0);
    EXPECT_EQ(Stored(), "T2:SXA031901196:1.00");
    EXPECT_EQ(Stored("2021-01-01", 2), "T1:SXA031901196:9.00");
    UseAgent(*install_->Hub(), kScjyOtherAgent);
    EXPECT_EQ(Stored(), "");
}

TEST_F(Reliefs, AFailedSaveStoresNoneOfTheRows) {
    install_->Exec("CREATE TRIGGER refuse BEFORE INSERT ON ARU_SCJY_JMSXB WHEN NEW.JMSXDM = 'BAD' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(manager_->SaveJMSX(Rows({{"A", "1", "1"}, {"B", "1", "1"}, {"BAD", "1", "1"}}).get()), -1);
    EXPECT_EQ(Error(), "保存减免事项失败。");
    EXPECT_EQ(install_->Count("ARU_SCJY_JMSXB"), 0);
}

TEST_F(Reliefs, ASaveInsideARolledBackBracketIsUndone) {
    ASSERT_TRUE(install_->DB()->BeginTrans());
    ASSERT_EQ(manager_->SaveJMSX(Rows({{"A", "1", "1"}}).get()), 0);
    ASSERT_TRUE(install_->DB()->RollbackTrans());
    EXPECT_EQ(install_->Count("ARU_SCJY_JMSXB"), 0);
}

TEST_F(Reliefs, LoadingReplacesTheListsRows) {
    ASSERT_EQ(manager_->SaveJMSX(Rows({{"A", "1", "1"}}).get()), 0);
    IPtr<IJMSXItems> items = Rows({{"X", "1", "1"}, {"Y", "1", "1"}});
    ASSERT_EQ(manager_->LoadJMSXItems("2021-01-01", "2021-12-31", 1, items), 0);
    ASSERT_EQ(items->GetCount(), 1);
    EXPECT_EQ(items->GetJMSXItem(0)->GetJMSXDM(), "A");
}

TEST_F(Reliefs, TheTreatyRecordIsKeptOncePerInvestorAndRemovedWhenMarked) {
    IPtr<ISSXDItem> empty;
    ASSERT_EQ(manager_->LoadSSXDItem("T1", "2021-01-01", "2021-12-31", 1, empty), 0);
    EXPECT_EQ(empty->GetKJYWRID(), kScjyAgent);
    EXPECT_EQ(empty->GetXDNR(), "");
    EXPECT_EQ(empty->GetXDGJDM(), "156");

    IPtr<ISSXDItem> item = manager_->NewSSXDItem();
    item->SetNsrItem(GetTaxNsrManager()->GetNsrItemByNsrid("T1").get());
    item->SetNSRID("T1");
    item->SetSKSSQQ("2021-01-01");
    item->SetSKSSQZ("2021-12-31");
    item->SetBBLB(1);
    item->SetXDNR("第七条");
    item->SetJMG_MC("O'Brien & Co");
    item->SetJMSE(Money("120.456"));
    ASSERT_EQ(manager_->SaveSSXD(item.get()), 0) << Error();
    item->SetXDNR("第十条");
    ASSERT_EQ(manager_->SaveSSXD(item.get()), 0) << Error();
    EXPECT_EQ(install_->Count("ARU_SCJY_SSXDSXB"), 1);

    IPtr<ISSXDItem> loaded;
    ASSERT_EQ(manager_->LoadSSXDItem("T1", "2021-01-01", "2021-12-31", 1, loaded), 0);
    EXPECT_EQ(loaded->GetXDNR(), "第十条");
    EXPECT_EQ(loaded->GetJMG_MC(), "O'Brien & Co");
    EXPECT_EQ(loaded->GetJMSE(), Money("120.46"));

    loaded->SetUPDATESTATUS(2);
    ASSERT_EQ(manager_->SaveSSXD(loaded.get()), 0);
    EXPECT_EQ(install_->Count("ARU_SCJY_SSXDSXB"), 0);
}

TEST_F(Reliefs, ATreatyRecordOfAnUnknownInvestorIsNotWritten) {
    IPtr<ISSXDItem> item = manager_->NewSSXDItem();
    item->SetNSRID("NOBODY");
    item->SetSKSSQQ("2021-01-01");
    item->SetSKSSQZ("2021-12-31");
    EXPECT_EQ(manager_->SaveSSXD(item.get()), 0);
    EXPECT_EQ(install_->Count("ARU_SCJY_SSXDSXB"), 0);
}

// A treaty record's published properties in their order, with what a new
// record gives of each: every investor owns one, most never filled.
TEST_F(Reliefs, ATreatyRecordsTextsReadEmptyUntilWrittenAndKeepWhatIsWritten) {
    const std::vector<std::string> texts = {"XDNR",     "SSXDDM",   "SSXDTK",     "SSXDJMSXDM", "SSXDJMXZDM", "LXDZ_SHENG",
                                            "LXDZ_SHI", "LXDZ_QX",  "LXDZ_JD",    "LXDZ_XXDZ",  "YZBM",       "JMG_MC",
                                            "JMG_NSRSBH", "JMG_LXDH", "JMG_YZBM", "JMG_LXDZ",   "DZYX",       "SFQDZM",
                                            "ZCBH",     "SM",       "JMG_DQ",     "ZWMC",       "LXDH"};
    std::vector<std::string> published = {"KJYWRID", "NSRID", "SKSSQQ", "SKSSQZ", "BBLB", "XDGJDM",
                                          "SSXDMCJTK", "JMSE", "SRE", "UPDATESTATUS"};
    published.insert(published.end(), texts.begin(), texts.end());
    std::vector<std::string> fresh = {IntToStr(kScjyAgent), "", "", "", "0", "", "", "0.00", "0.00", "0"};
    fresh.resize(published.size());
    IPtr<ISSXDItem> item = manager_->NewSSXDItem();
    ASSERT_EQ(item->GetPropCount(), int(published.size()));
    for (int i = 0; i < item->GetPropCount(); ++i) {
        SCOPED_TRACE(published[size_t(i)]);
        EXPECT_EQ(item->GetPropName(i), published[size_t(i)]);
        EXPECT_EQ(item->GetPropAsText(i), fresh[size_t(i)]);
    }
    for (const std::string& name : texts) {
        SCOPED_TRACE(name);
        EXPECT_EQ(item->GetPropKindByName(name), int(TBusinessPropKind::Text));
        EXPECT_EQ(item->GetPropAsTextByName(name), "");
    }
    EXPECT_EQ(item->GetXDNR(), "");
    EXPECT_EQ(item->GetLXDH(), "");
    EXPECT_EQ(item->GetSSXDMCJTK(), "");

    // Each text written by name reads back by name and by its getter; an
    // empty one written over a text empties it.
    for (const std::string& name : texts) item->SetPropAsTextByName(name, "值" + name);
    for (const std::string& name : texts) EXPECT_EQ(item->GetPropAsTextByName(name), "值" + name) << name;
    EXPECT_EQ(item->GetXDNR(), "值XDNR");
    EXPECT_EQ(item->GetJMG_MC(), "值JMG_MC");
    EXPECT_EQ(item->GetLXDH(), "值LXDH");
    item->SetJMG_MC("");
    EXPECT_EQ(item->GetPropAsTextByName("JMG_MC"), "");
    EXPECT_EQ(item->GetZWMC(), "值ZWMC");

    // A copy takes the texts; a new record written only empty texts stays
    // empty; cleared values are empty.
    IPtr<ISSXDItem> copy = manager_->NewSSXDItem();
    copy->AssignFrom(item.get());
    for (const std::string& name : texts)
        EXPECT_EQ(copy->GetPropAsTextByName(name), item->GetPropAsTextByName(name)) << name;
    IPtr<ISSXDItem> blank = manager_->NewSSXDItem();
    IPtr<ISSXDItem> emptied = manager_->NewSSXDItem();
    emptied->AssignFrom(blank.get());
    emptied->SetXDNR("");
    for (const std::string& name : texts) EXPECT_EQ(emptied->GetPropAsTextByName(name), "") << name;
    copy->ClearValues();
    for (const std::string& name : texts) EXPECT_EQ(copy->GetPropAsTextByName(name), "") << name;
}

// A new treaty record holds a new staff record of its own, the same one
// whenever asked, until another is given; a copy shares its source's.
TEST_F(Reliefs, ANewTreatyRecordHoldsANewPersonOfItsOwn) {
    IPtr<ISSXDItem> a = manager_->NewSSXDItem(), b = manager_->NewSSXDItem();
    IPtr<INsrItem> person = a->GetNsrItem();
    ASSERT_TRUE(person);
    EXPECT_EQ(a->GetNsrItem().get(), person.get());
    ASSERT_TRUE(b->GetNsrItem());
    EXPECT_NE(b->GetNsrItem().get(), person.get());
    EXPECT_FALSE(person->GetNSRID().empty());
    EXPECT_EQ(GetTaxNsrManager()->GetNsrItemByNsrid(person->GetNSRID()), nullptr);
    EXPECT_EQ(a->GetXDGJDM(), person->GetGJ());

    IPtr<ISSXDItem> copy = manager_->NewSSXDItem();
    copy->AssignFrom(b.get());
    EXPECT_EQ(copy->GetNsrItem().get(), b->GetNsrItem().get());
    IPtr<INsrItem> known = GetTaxNsrManager()->GetNsrItemByNsrid("T1");
    IPtr<ISSXDItem> given = manager_->NewSSXDItem();
    given->SetNsrItem(known.get());
    EXPECT_EQ(given->GetNsrItem().get(), known.get());
    EXPECT_EQ(given->GetXDGJDM(), "156");
    given->SetNsrItem(nullptr);
    EXPECT_EQ(given->GetNsrItem(), nullptr);
    EXPECT_EQ(given->GetXDGJDM(), "");
}

TEST_F(Reliefs, FindAndTotalOverTheRows) {
    IPtr<IJMSXItems> items = Rows({{"A", "x", "1.10"}, {"a", "X", "2.20"}, {"B", "x", "3"}});
    EXPECT_EQ(items->FindJMSXItem("A", "X").get(), items->GetJMSXItem(1).get());
    EXPECT_EQ(items->FindJMSXItem("C", "x"), nullptr);
    EXPECT_EQ(items->GetTotalJMSE(), Money("6.30"));
    IPtr<IJMSXItems> copy = manager_->NewJMSXItems();
    copy->Assign(items.get());
    ASSERT_EQ(copy->GetCount(), 3);
    EXPECT_NE(copy->GetJMSXItem(0).get(), items->GetJMSXItem(0).get());
    EXPECT_EQ(copy->GetJMSXItem(2)->GetJMSE(), Currency(3));
}

}  // namespace
}  // namespace kv::test
