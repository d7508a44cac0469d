// The donation schedule of the classified-income return over a scratch
// installation: the records' totals, fill states and copies; the manager's
// month built from the income rows' deductible donations and the stored
// rows, the view's selection, the checks before saving, the saves and the
// removal of rows nobody claims.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "TestInstallation.h"
#include "f_ARU_FLSD_JZXXImpl.h"
#include "f_ARU_FLSD_JZXXIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

Currency Money(const std::string& text) {
    Currency c;
    EXPECT_TRUE(Currency::TryParse(text, c)) << text;
    return c;
}

// Agent 7 in income month 202103 with three registered persons.
class FLSDDonation : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = StartedForAgent(7);
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, GH) VALUES "
            "(7, 'P1', '201', '110105194912310025', '张三', '156', 10, 0, 'A01'),"
            "(7, 'P2', '201', '110105194912310041', '李四', '156', 10, 0, 'A02'),"
            "(7, 'P3', '201', '110105194912310068', '王五', '156', 10, 0, 'B01')");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        manager_ = New<TARU_FLSD_JZXXManager>();
    }
    void TearDown() override {
        manager_ = nullptr;
        install_.reset();
    }

    void Income(const char* nsrid, int jzlx, const char* zykcjze, const char* sjjze) {
        install_->Exec(Format("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, KJYF, SDXM, SRE, JZLX, ZYKCJZE, "
                              "SJJZE) VALUES (7, '%s', '%s', '202103', '202103', '0601', 10000, %d, %s, %s)",
                              {TGUID::NewGUID().ToString(), nsrid, jzlx, zykcjze, sjjze}));
    }
    void Stored(const char* nsrid, const char* voucher, const char* jzje) {
        install_->Exec(Format("INSERT INTO ARU_FLSD_JZMXB (KJYWRID, NSRID, SDYF, JZLX, XMMC, SJZDWMC, SJZDWKJYWRBM, "
                              "JZPZH, JZJE, SJLY) VALUES (7, '%s', '202103', 1, '扶贫', '红十字会', '53100000500021676K', "
                              "'%s', %s, 3)",
                              {nsrid, voucher, jzje}));
    }
    // The stored rows as "NSRID/JZPZH/JZJE" in a fixed order.
    std::vector<std::string> StoredRows() {
        std::vector<std::string> out;
        IPtr<IDBQuery> q = install_->DB()->NewQuery();
        EXPECT_TRUE(q->OpenSQL("SELECT NSRID || '/' || JZPZH || '/' || printf('%.2f', JZJE) FROM ARU_FLSD_JZMXB "
                               "ORDER BY NSRID, JZPZH"));
        for (; !q->Eof(); q->Next()) out.push_back(q->GetFields()->GetField(0)->GetAsString());
        return out;
    }
    IPtr<IARU_FLSD_JZXXSummery> SummaryOf(const std::string& nsrid) {
        return manager_->GetJZXXSummerys()->FindByNSRID(nsrid);
    }
    IPtr<IARU_FLSD_JZXXItem> Row(IARU_FLSD_JZXXSummery& s, const std::string& voucher, const std::string& jzje) {
        IPtr<IARU_FLSD_JZXXItem> r = manager_->NewJZXXItem();
        r->SetKJYWRID(7);
        r->SetNSRID(s.GetNSRID());
        r->SetSDYF("202103");
        r->SetJZLX(1);
        r->SetXMMC("扶贫");
        r->SetSJZDWMC("红十字会");
        r->SetSJZDWKJYWRBM("53100000500021676K");
        r->SetJZPZH(voucher);
        r->SetJZJE(Money(jzje));
        s.GetJZXXItems()->Add(r.get());
        return r;
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }
    int Code() { return manager_->GetLastError()->GetErrorCode(); }

    std::unique_ptr<TTestInstallation> install_;
    IPtr<TARU_FLSD_JZXXManager> manager_;
};

TEST_F(FLSDDonation, SummaryStatesFollowTheRowsAgainstTheDeductibleTotal) {
    IPtr<IARU_FLSD_JZXXSummery> s = manager_->NewJZXXSummery();
    s->SetZYKCJZEHZ(Money("300"));
    s->SetSJJZJEHZ(Money("500"));
    EXPECT_EQ(s->GetTXZT(), 1);
    EXPECT_TRUE(s->GetTotalJZJEByJZXXItems().IsZero());
    EXPECT_EQ(s->GetJZLXHZ(), -999);
    Row(*s, "A", "100");
    EXPECT_EQ(s->GetTXZT(), 3);
    Row(*s, "B", "200");
    // Filled against ZYKCJZEHZ even though SJJZJEHZ differs.
    EXPECT_EQ(s->GetTXZT(), 2);
    EXPECT_EQ(s->GetTotalJZJEByJZXXItems(), Money("300"));

    IPtr<IARU_FLSD_JZXXSummerys> list = manager_->NewJZXXSummerys();
    EXPECT_EQ(list->GetTXZT(), 1);
    list->Add(s.get());
    EXPECT_EQ(list->GetTXZT(), 2);
    IPtr<IARU_FLSD_JZXXSummery> empty = manager_->NewJZXXSummery();
    list->Add(empty.get());
    EXPECT_EQ(list->GetTXZT(), 3);
    EXPECT_EQ(list->GetFilledCount(), 1);
}

TEST_F(FLSDDonation, CopiesOwnTheirRowsAndRowsFindTheirPerson) {
    IPtr<IARU_FLSD_JZXXSummery> s = manager_->NewJZXXSummery();
    s->SetNSRID("P1");
    s->SetZYKCJZEHZ(Money("100"));
    s->SetJZLXHZ(1);
    IPtr<IARU_FLSD_JZXXItem> row = Row(*s, "A", "100");
    ASSERT_TRUE(row->GetNsr());
    EXPECT_EQ(row->GetNsr()->GetXM(), "张三");
    IPtr<INsrItem> person = row->GetNsr();
    row->SetNSRID("P1");  // the same identifier: no new look-up
    EXPECT_EQ(row->GetNsr().get(), person.get());
    row->SetNSRID("P2");
    EXPECT_EQ(row->GetNsr()->GetXM(), "李四");
    row->SetNSRID("GONE");
    EXPECT_FALSE(row->GetNsr());

    IPtr<IARU_FLSD_JZXXSummery> copy = manager_->NewJZXXSummery();
    copy->Assign(s.get());
    EXPECT_EQ(copy->GetNSRID(), "P1");
    EXPECT_EQ(copy->GetJZLXHZ(), 1);
    ASSERT_EQ(copy->GetJZXXItems()->GetCount(), 1);
    EXPECT_NE(copy->GetJZXXItems().get(), s->GetJZXXItems().get());
    copy->GetJZXXItems()->GetJZXXItem(0)->SetJZJE(Money("7"));
    EXPECT_EQ(row->GetJZJE(), Money("100"));

    IPtr<IARU_FLSD_JZXXSummerys> list = manager_->NewJZXXSummerys();
    list->Add(s.get());
    EXPECT_EQ(list->FindByNSRID("p1").get(), s.get());
    EXPECT_FALSE(list->FindByNSRID("P9"));
}

TEST_F(FLSDDonation, InitGroupsIncomeRowsPerPersonAndKeepsOrphansApart) {
    Income("P1", 1, "100", "150");
    Income("P1", 1, "50", "50");
    Income("P1", 0, "20", "30");
    Income("P2", 1, "60", "60");
    Income("P2", 1, "40", "40");
    Income("P3", 1, "0", "80");  // no deductible donation
    Stored("P1", "V1", "170");
    Stored("P3", "V9", "80");
    ASSERT_EQ(manager_->Init("202103", ""), 0) << Error();

    IPtr<IARU_FLSD_JZXXSummerys> main = manager_->GetJZXXSummerys();
    ASSERT_EQ(main->GetCount(), 2);
    IPtr<IARU_FLSD_JZXXSummery> p1 = SummaryOf("P1");
    EXPECT_EQ(p1->GetJZLXHZ(), 2);  // 混合
    EXPECT_EQ(p1->GetZYKCJZEHZ(), Money("170"));
    EXPECT_EQ(p1->GetSJJZJEHZ(), Money("230"));
    ASSERT_EQ(p1->GetJZXXItems()->GetCount(), 1);
    EXPECT_EQ(p1->GetJZXXItems()->GetJZXXItem(0)->GetSJLY(), 3);
    EXPECT_EQ(p1->GetJZXXItems()->GetJZXXItem(0)->GetJZPZH(), "V1");
    EXPECT_EQ(p1->GetTXZT(), 2);
    EXPECT_EQ(SummaryOf("P2")->GetJZLXHZ(), 1);
    EXPECT_EQ(SummaryOf("P2")->GetTXZT(), 1);

    IPtr<IARU_FLSD_JZXXSummerys> orphans = manager_->GetUseLessJZXXSummerys();
    ASSERT_EQ(orphans->GetCount(), 1);
    EXPECT_EQ(orphans->GetJZXXSummery(0)->GetNSRID(), "P3");
    EXPECT_FALSE(SummaryOf("P3"));

    // Loaded once for the month; again only when forced.
    Income("P3", 1, "80", "80");
    ASSERT_EQ(manager_->Init("202103", ""), 0);
    EXPECT_EQ(manager_->GetJZXXSummerys()->GetCount(), 2);
    ASSERT_EQ(manager_->Init("202103", "FORCEUPDATE"), 0);
    EXPECT_EQ(manager_->GetJZXXSummerys()->GetCount(), 3);
    EXPECT_EQ(manager_->GetUseLessJZXXSummerys()->GetCount(), 0);
}

TEST_F(FLSDDonation, LoadObjectsSelectsByPersonAndFillState) {
    Income("P1", 1, "100", "100");
    Income("P2", 1, "100", "100");
    Income("P3", 1, "100", "100");
    Stored("P1", "V1", "100");
    Stored("P2", "V2", "40");
    const auto load = [&](auto&& set) {
        IPtr<IARU_FLSD_JZXXQueryCondition> c = manager_->NewQueryCondition();
        c->SetSDYF("202103");
        set(*c);
        IPtr<IARU_FLSD_JZXXSummerys> list = manager_->NewJZXXSummerys();
        EXPECT_EQ(manager_->LoadObjects(c.get(), list.get(), nullptr), 0) << Error();
        std::vector<std::string> ids;
        for (int i = 0; i < list->GetCount(); ++i) ids.push_back(list->GetJZXXSummery(i)->GetNSRID());
        return ids;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(load([](IARU_FLSD_JZXXQueryCondition&) {}), (V{"P1", "P2", "P3"}));
    EXPECT_EQ(load([](IARU_FLSD_JZXXQueryCondition& c) { c.SetTXZT(3); }), (V{"P2"}));
    EXPECT_EQ(load([](IARU_FLSD_JZXXQueryCondition& c) { c.SetTXZT(1); }), (V{"P3"}));
    EXPECT_EQ(load([](IARU_FLSD_JZXXQueryCondition& c) { c.SetGH("A0"); }), (V{"P1", "P2"}));
    EXPECT_EQ(load([](IARU_FLSD_JZXXQueryCondition& c) { c.SetXM("五"); }), (V{"P3"}));
    EXPECT_EQ(load([](IARU_FLSD_JZXXQueryCondition& c) { c.SetZZHM("0041"); }), (V{"P2"}));
    EXPECT_EQ(load([](IARU_FLSD_JZXXQueryCondition& c) { c.SetZZLX("999"); }), V{});
    // The manager's own summaries, not copies.
    IPtr<IARU_FLSD_JZXXQueryCondition> c = manager_->NewQueryCondition();
    IPtr<IARU_FLSD_JZXXSummerys> list = manager_->NewJZXXSummerys();
    ASSERT_EQ(manager_->LoadObjects(c.get(), list.get(), nullptr), 0);
    EXPECT_EQ(list->GetJZXXSummery(0).get(), manager_->GetJZXXSummerys()->GetJZXXSummery(0).get());
}

TEST_F(FLSDDonation, ChecksBeforeSavingNameTheFirstFault) {
    Income("P1", 1, "300", "300");
    ASSERT_EQ(manager_->Init("202103", ""), 0);
    IPtr<IARU_FLSD_JZXXSummery> s = SummaryOf("P1");
    // No row against an actual donation of 300.
    EXPECT_EQ(manager_->VerifyJZXXSummary(s.get()), -1);
    EXPECT_EQ(Code(), 1000003);
    EXPECT_EQ(Error(), "捐赠金额总额不等于【实际捐赠额】，无法保存。");
    EXPECT_FALSE(manager_->IsValid());

    Row(*s, "x1", "100");
    Row(*s, "ab12", "100");
    IPtr<IARU_FLSD_JZXXItem> third = Row(*s, "AB12", "100");
    EXPECT_EQ(manager_->VerifyJZXXSummary(s.get()), -1);
    EXPECT_EQ(Error(), "【行2】与【行3】的捐赠凭证号相同，请勿重复添加。");
    third->SetJZPZH("cd34");
    EXPECT_EQ(manager_->VerifyJZXXSummary(s.get()), 0) << Error();
    EXPECT_TRUE(manager_->IsValid());

    third->SetJZJE(Currency());
    EXPECT_EQ(manager_->VerifyJZXXSummary(s.get()), -1);
    EXPECT_EQ(Error(), "行【3】【捐赠金额】未填写，无法保存");
    third->SetJZJE(Money("100"));
    s->GetJZXXItems()->GetJZXXItem(0)->SetSJZDWMC("");
    EXPECT_EQ(manager_->VerifyJZXXSummary(s.get()), -1);
    EXPECT_EQ(Error(), "行【1】【受赠单位名称】未填写，无法保存");

    // Without rows, a summary with no actual donation passes.
    IPtr<IARU_FLSD_JZXXSummery> none = manager_->NewJZXXSummery();
    EXPECT_EQ(manager_->VerifyJZXXSummary(none.get()), 0);
}

TEST_F(FLSDDonation, AMissingEditorLayoutStopsTheCheck) {
    Income("P1", 1, "100", "100");
    ASSERT_EQ(manager_->Init("202103", ""), 0);
    IPtr<IARU_FLSD_JZXXSummery> s = SummaryOf("P1");
    Row(*s, "V1", "100");
    const std::string layout = install_->File("AppModules/ARUKHD/Configs/ColumnInfos/FLSD_QTFB_JZQKFB_Edit.dat");
    install_->WriteFile("AppModules/ARUKHD/Configs/ColumnInfos/FLSD_QTFB_JZQKFB_Edit.dat", "not a layout");
    EXPECT_EQ(manager_->VerifyJZXXSummary(s.get()), -1);
    EXPECT_EQ(Code(), 1000003);
    EXPECT_NE(Error().find("FLSD_QTFB_JZQKFB_Edit.dat文件加载失败。"), std::string::npos) << Error();
    std::remove(layout.c_str());
    EXPECT_EQ(manager_->VerifyJZXXSummary(s.get()), -1);
    EXPECT_NE(Error().find("FLSD_QTFB_JZQKFB_Edit.dat文件不存在。"), std::string::npos) << Error();
}

TEST_F(FLSDDonation, SavesReplaceAPersonsRowsAlsoAfterThePersonLeft) {
    Income("P1", 1, "100", "100");
    Income("P2", 1, "50", "50");
    Stored("P1", "OLD", "100");
    ASSERT_EQ(manager_->Init("202103", ""), 0);
    IPtr<IARU_FLSD_JZXXSummery> p1 = SummaryOf("P1");
    p1->GetJZXXItems()->Clear();
    Row(*p1, "N1", "60");
    Row(*p1, "N2", "40.5");
    ASSERT_EQ(manager_->SaveObject(p1.get(), ""), 0) << Error();
    EXPECT_EQ(StoredRows(), (std::vector<std::string>{"P1/N1/60.00", "P1/N2/40.50"}));

    // A summary whose person is no longer in the register.
    IPtr<IARU_FLSD_JZXXSummery> gone = manager_->NewJZXXSummery();
    gone->SetKJYWRID(7);
    gone->SetSDYF("202103");
    gone->SetNSRID("GONE");
    Row(*gone, "G1", "10");
    IPtr<IARU_FLSD_JZXXSummery> p2 = SummaryOf("P2");
    Row(*p2, "M1", "50");
    IPtr<IARU_FLSD_JZXXSummerys> list = manager_->NewJZXXSummerys();
    list->Add(gone.get());
    list->Add(p2.get());
    ASSERT_EQ(manager_->SaveObjects(list.get(), "", nullptr), 0) << Error();
    EXPECT_EQ(StoredRows(), (std::vector<std::string>{"GONE/G1/10.00", "P1/N1/60.00", "P1/N2/40.50", "P2/M1/50.00"}));
}

TEST_F(FLSDDonation, SavedRowsReadBackOnTheNextLoad) {
    Income("P1", 1, "100", "100");
    ASSERT_EQ(manager_->Init("202103", ""), 0);
    IPtr<IARU_FLSD_JZXXSummery> p1 = SummaryOf("P1");
    Row(*p1, "N1", "100");
    ASSERT_EQ(manager_->SaveObject(p1.get(), ""), 0) << Error();
    // The saved row carries no data source; the month loads it all the same.
    ASSERT_EQ(manager_->Init("202103", "FORCEUPDATE"), 0) << Error();
    ASSERT_EQ(SummaryOf("P1")->GetJZXXItems()->GetCount(), 1);
    EXPECT_EQ(SummaryOf("P1")->GetJZXXItems()->GetJZXXItem(0)->GetJZPZH(), "N1");
    EXPECT_EQ(SummaryOf("P1")->GetTXZT(), 2);
}

TEST_F(FLSDDonation, AFailedSaveOfAListWritesNothing) {
    Income("P1", 1, "100", "100");
    ASSERT_EQ(manager_->Init("202103", ""), 0);
    IPtr<IARU_FLSD_JZXXSummery> p1 = SummaryOf("P1");
    Row(*p1, "N1", "100");
    IPtr<IARU_FLSD_JZXXSummerys> list = manager_->NewJZXXSummerys();
    list->Add(p1.get());
    install_->Exec("CREATE TRIGGER refuse BEFORE INSERT ON ARU_FLSD_JZMXB WHEN NEW.JZPZH = 'BAD' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    IPtr<IARU_FLSD_JZXXSummery> bad = manager_->NewJZXXSummery();
    bad->SetKJYWRID(7);
    bad->SetSDYF("202103");
    bad->SetNSRID("P2");
    Row(*bad, "BAD", "1");
    list->Add(bad.get());
    EXPECT_EQ(manager_->SaveObjects(list.get(), "", nullptr), -1);
    EXPECT_EQ(Code(), 1000002);
    EXPECT_EQ(Error(), "执行数据库操作失败，请联系主管税务机关。");
    EXPECT_TRUE(StoredRows().empty());
}

TEST_F(FLSDDonation, DeleteUseLessDataKeepsRowsOfPersonsWithAnyIncomeRow) {
    Income("P1", 1, "100", "100");
    Income("P2", 1, "0", "0");  // an income row without a deductible donation
    Stored("P1", "V1", "100");
    Stored("P2", "V2", "10");
    Stored("P3", "V3", "20");
    ASSERT_EQ(manager_->DeleteUseLessData("202103"), 0) << Error();
    EXPECT_EQ(StoredRows(), (std::vector<std::string>{"P1/V1/100.00", "P2/V2/10.00"}));
    EXPECT_EQ(manager_->GetUseLessJZXXSummerys()->GetCount(), 0);
    EXPECT_EQ(manager_->GetJZXXSummerys()->GetCount(), 1);
}

TEST_F(FLSDDonation, ReservedOperationsAreRefused) {
    EXPECT_EQ(manager_->ImportFromFile("a.xlsx", nullptr), -1);
    EXPECT_EQ(Code(), 1000003);
    EXPECT_EQ(Error(), "需求未确定。");
    EXPECT_EQ(manager_->ExportToFile("a.xlsx", nullptr), -1);
    EXPECT_EQ(manager_->ExportObjects(nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(Code(), 1000003);
}

TEST_F(FLSDDonation, TheServiceServesTheManager) {
    IPtr<IARU_FLSD_JZXXManager> service = ARU_FLSD_JZXXManager();
    ASSERT_TRUE(service);
    EXPECT_EQ(ARU_FLSD_JZXXManager().get(), service.get());
}

}  // namespace
}  // namespace kv::test
