// The storage of the instalment-filing detail rows: new rows, the round
// trip of ratios and plan dates, saves with their summaries, the head's
// recount and removal, the stock-option refusal and the column files.
#include <filesystem>

#include "YHBATestEnv.h"
#include "f_ARU_YHBA_FQBAInfoManager.h"
#include "f_ARU_YHBA_FQBADeclareMgr.h"
#include "f_ARU_YHBA_FQBAItem.h"
#include "f_ARU_YHBA_SaveProtocol.h"
#include "f_SubAppInfoIntf.h"

namespace kv::test {
namespace {

class FQBAInfoManager : public YHBATest {
protected:
    void SetUp() override {
        YHBATest::SetUp();
        StoredStaff();
        install_->Exec("INSERT INTO ARU_FQBA_GQJLSBB (KJYWRID, WYSBH, SDYF, FQBASJ) VALUES "
                       "(7, 'W1', '202402', '2024-02-03 10:00:00')");
    }
    IPtr<IARU_YHBA_FQBAGQJLItem> Award(const char* nsrid, const char* tax = "100") {
        IPtr<IARU_YHBA_FQBAItem> row;
        award_.NewItem(row);
        row->SetKJYWRID(kYHBAAgent);
        row->SetWYSBH("W1");
        row->SetSDYF("202402");
        row->SetNSR(Staff(nsrid).get());
        row->SetYNSSDE(Amount(tax));
        IPtr<IARU_YHBA_FQBAGQJLItem> k = Supports<IARU_YHBA_FQBAGQJLItem>(row);
        k->SetCGBL(Amount("12.5"));
        k->SetJXJNSE_1(Amount(tax));
        k->SetJXJNSJ_1(EncodeDate(2024, 12, 1));
        return k;
    }
    static IPtr<IARU_YHBA_FQBAItems> List(std::initializer_list<IPtr<IARU_YHBA_FQBAItem>> rows) {
        IPtr<IARU_YHBA_FQBAItems> list = New<TARU_YHBA_FQBAItems>();
        for (const auto& r : rows) list->AddFQBAItem(r.get());
        return list;
    }
    static std::string Report(IARU_YHBA_FQBAInfoManager& mgr) {
        IPtr<IErrorInfo> error = mgr.GetLastError();
        EXPECT_EQ(error->GetErrorCode(), 2) << error->GetErrorMsg();
        const std::string path = error->GetErrorMsg();
        const std::string text = GbkToUtf8(LoadStringFromFile(path));
        std::filesystem::remove(path);
        return text;
    }
    std::string Totals() { return install_->Value("SELECT NSRS || '/' || NSRC FROM ARU_FQBA_GQJLSBB"); }
    IPtr<IARU_YHBA_FQBAItems> Load(IARU_YHBA_FQBAInfoManager& mgr, const char* wysbh = "") {
        IPtr<IARU_YHBA_FQBAQueryCondition> condition = New<TARU_YHBA_FQBAQueryCondition>();
        condition->SetWYSBH(wysbh);
        IPtr<IARU_YHBA_FQBAItems> rows;
        EXPECT_EQ(mgr.LoadObjects(rows, condition.get(), nullptr), 0);
        return rows;
    }
    TARU_YHBA_FQBAInfoGQJLManager award_;
};

TEST_F(FQBAInfoManager, NewRowsCarryTheirKindsDefaults) {
    IPtr<IARU_YHBA_FQBAItem> row;
    award_.NewItem(row);
    EXPECT_FALSE(row->GetWYID().empty());
    EXPECT_EQ(row->GetFQBALB(), 2);
    EXPECT_EQ(Supports<IARU_YHBA_FQBAGQJLItem>(row)->GetGQJLSJ(), Today());
    TARU_YHBA_FQBAInfoGPQQManager options;
    options.NewItem(row);
    EXPECT_EQ(Supports<IARU_YHBA_FQBAGPQQItem>(row)->GetFQYS(), 1);
    EXPECT_EQ(Supports<IARU_YHBA_FQBAGPQQItem>(row)->GetXQRGSJ(), Today());
}

TEST_F(FQBAInfoManager, RatiosAndPlanDatesRoundTrip) {
    IPtr<IARU_YHBA_FQBAGQJLItem> row = Award("P1");
    ASSERT_EQ(award_.SaveObjects(List({row}).get(), kSaveTypeInsert, nullptr), 0) << award_.GetLastError()->GetErrorMsg();
    EXPECT_EQ(Report(award_), "共处理1条记录，其中：新增成功1条。");
    EXPECT_EQ(install_->Value("SELECT CGBL FROM ARU_FQBA_GQJLMXB"), "12.5");
    EXPECT_EQ(install_->Value("SELECT JXJNSJ_2 FROM ARU_FQBA_GQJLMXB"), "1899-12-30 00:00:00");
    IPtr<IARU_YHBA_FQBAItems> rows = Load(award_, "W1");
    ASSERT_EQ(rows->GetCount(), 1);
    IPtr<IARU_YHBA_FQBAGQJLItem> loaded = Supports<IARU_YHBA_FQBAGQJLItem>(rows->GetFQBAItem(0));
    EXPECT_EQ(loaded->GetPropAsTextByName("CGBL"), "12.5000");
    EXPECT_EQ(loaded->GetJXJNSJ_2().Value, 0);
    EXPECT_EQ(loaded->GetJXJNSJ_1(), TDateTime(EncodeDate(2024, 12, 1)));
    EXPECT_EQ(loaded->GetFQBALB(), 2);
    ASSERT_TRUE(loaded->GetNSR());
    EXPECT_EQ(loaded->GetNSR()->GetNSRID(), "P1");
    EXPECT_EQ(Load(award_, "W2")->GetCount(), 0);

    // A person no longer in the register loads without one.
    install_->Exec("UPDATE ARU_FQBA_GQJLMXB SET NSRID = 'P9'");
    EXPECT_FALSE(Load(award_)->GetFQBAItem(0)->GetNSR());

    install_->Exec("INSERT INTO ARU_FQBA_ZZGBMXB (KJYWRID, WYSBH, SDYF, WYID, NSRID, CGBL) VALUES "
                   "(7, 'Z1', '202402', 'ZR1', 'P2', 7.25)");
    TARU_YHBA_FQBAInfoZZGBManager capitalisation;
    IPtr<IARU_YHBA_FQBAZZGBItem> zzgb = Supports<IARU_YHBA_FQBAZZGBItem>(Load(capitalisation)->GetFQBAItem(0));
    ASSERT_TRUE(zzgb);
    EXPECT_EQ(zzgb->GetJXJNSJ_1().Value, 0);
    EXPECT_EQ(zzgb->GetJXJNSJ_5().Value, 0);
    EXPECT_EQ(zzgb->GetPropAsTextByName("CGBL"), "7.2500");
}

TEST_F(FQBAInfoManager, SavesCountEachRowAndRecountTheHead) {
    IPtr<IARU_YHBA_FQBAGQJLItem> a = Award("P1"), b = Award("P1", "200"), c = Award("P2");
    ASSERT_EQ(award_.SaveObjects(List({c}).get(), kSaveTypeInsert, nullptr), 0);
    Report(award_);
    EXPECT_EQ(award_.SaveObjects(List({a, b, c}).get(), kSaveTypeInsert, nullptr), -1);
    EXPECT_EQ(Report(award_), "共处理3条记录，其中：新增成功2条，新增失败1条。");
    EXPECT_EQ(install_->Value("SELECT NSRS || '/' || NSRC || '/' || YNSSDE FROM ARU_FQBA_GQJLSBB"), "2/3/400");

    // An update keeps the record time and rewrites the totals.
    b->SetYNSSDE(Amount("250"));
    ASSERT_EQ(award_.SaveObjects(List({b}).get(), kSaveTypeUpdate, nullptr), 0);
    EXPECT_EQ(Report(award_), "共处理1条记录，其中：更新成功1条。");
    EXPECT_EQ(install_->Value("SELECT YNSSDE || '/' || FQBASJ FROM ARU_FQBA_GQJLSBB"), "450/2024-02-03 10:00:00");
    // A row moved to another month in memory matches nothing and still counts.
    a->SetSDYF("202401");
    EXPECT_EQ(award_.SaveObjects(List({a}).get(), kSaveTypeUpdate, nullptr), 0);
    Report(award_);

    a->SetSDYF("202402");
    ASSERT_EQ(award_.SaveObjects(List({c}).get(), kSaveTypeDelete, nullptr), 0);
    EXPECT_EQ(Report(award_), "共处理1条记录，其中：删除成功1条。");
    EXPECT_EQ(Totals(), "1/2");
    ASSERT_EQ(award_.SaveObjects(List({a, b}).get(), kSaveTypeDelete, nullptr), 0);
    Report(award_);
    EXPECT_EQ(install_->Count("ARU_FQBA_GQJLSBB"), 0);
}

TEST_F(FQBAInfoManager, RefusedSaves) {
    IPtr<IARU_YHBA_FQBAGQJLItem> a = Award("P1");
    EXPECT_EQ(award_.SaveObjects(List({a}).get(), "savetype=insert;", nullptr), -1);
    EXPECT_EQ(award_.GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(award_.GetLastError()->GetErrorMsg(), "参数传入错误：保存类型【savetype=insert;】");
    EXPECT_EQ(award_.SaveObjects(List({}).get(), kSaveTypeInsert, nullptr), -1);
    EXPECT_EQ(award_.GetLastError()->GetErrorMsg(), kNothingToSave);
    EXPECT_EQ(award_.SaveObjects(nullptr, kSaveTypeInsert, nullptr), -1);
    EXPECT_EQ(install_->Count("ARU_FQBA_GQJLMXB"), 0);

    TARU_YHBA_FQBAInfoGPQQManager options;
    IPtr<IARU_YHBA_FQBAItem> row;
    options.NewItem(row);
    row->SetNSR(Staff("P1").get());
    EXPECT_EQ(options.SaveObjects(List({row}).get(), kSaveTypeInsert, nullptr), -1);
    EXPECT_EQ(Report(options), "共处理1条记录，其中：失败1条。\r\n失败原因如下：\r\n" + std::string(kGPQQLapsed));
    EXPECT_EQ(install_->Count("ARU_FQBA_GPQQMXB"), 0);
}

// Each column's type and value as the engine holds them, WYID left out.
std::string FQBAStoredRow(TTestInstallation& install, const char* table, const std::string& wyid) {
    std::string columns;
    for (const char* c : {"KJYWRID", "WYSBH", "SDYF", "NSRID", "CGFS", "CGBL", "JSJG", "YNSSDE", "JXJNSE_1",
                          "JXJNSE_2", "JXJNSE_3", "JXJNSE_4", "JXJNSE_5", "JXJNSJ_1", "JXJNSJ_2", "JXJNSJ_3",
                          "JXJNSJ_4", "JXJNSJ_5"})
        columns += std::string(columns.empty() ? "" : " || '|' || ") + "typeof(" + c + ") || ':' || quote(" + c + ")";
    if (std::string(table) == "ARU_FQBA_GQJLMXB") columns += " || '|' || typeof(GQJLSJ) || ':' || quote(GQJLSJ)";
    return install.Value("SELECT " + columns + " FROM " + table + " WHERE WYID = " + QuotedSQL(wyid));
}

// The rows' values are bound to one prepared insert: each column holds
// what the statement spelling the values out stored, in type and value
// (whole and fractional figures, negative and large ones, whole and
// fractional ratios, unset and set dates, a quote in a text).
TEST_F(FQBAInfoManager, BoundRowsStoreWhatTheSpelledOutStatementStored) {
    struct TCase {
        const char *Tax, *Ratio, *Basis, *Wysbh;
        int64_t Shares;
        bool SecondDate;
    };
    const TCase cases[] = {
        {"100", "12.5", "0", "W1", 0, false},           {"0.01", "5", "3500.5", "W1", 1000, true},
        {"-250.75", "0.3333", "-1", "W'2", -3, false},  {"123456789012.35", "100", "99999999.99", "W1", 7, true},
        {"0", "0", "0.1", "某备案", 2147483648LL, false},
    };
    TARU_YHBA_FQBAInfoZZGBManager capitalisation;
    int n = 0;
    for (const TCase& c : cases) {
        const std::string at = std::string("tax ") + c.Tax + ", ratio " + c.Ratio;
        IPtr<IARU_YHBA_FQBAGQJLItem> award = Award("P1", c.Tax);
        IPtr<IARU_YHBA_FQBAItem> zzgbRow;
        capitalisation.NewItem(zzgbRow);
        IPtr<IARU_YHBA_FQBAZZGBItem> zzgb = Supports<IARU_YHBA_FQBAZZGBItem>(zzgbRow);
        zzgb->SetKJYWRID(kYHBAAgent);
        zzgb->SetSDYF("202402");
        zzgb->SetNSR(Staff("P2").get());
        zzgb->SetYNSSDE(Amount(c.Tax));
        zzgb->SetJXJNSE_1(Amount(c.Tax));
        zzgb->SetJXJNSJ_1(EncodeDate(2024, 12, 1));
        for (IARU_YHBA_FQBAItem* row : {static_cast<IARU_YHBA_FQBAItem*>(award.get()), zzgbRow.get()}) {
            row->SetWYSBH(c.Wysbh);
            row->SetWYID("B" + std::to_string(++n));
        }
        award->SetCGBL(Amount(c.Ratio));
        award->SetJSJG(Amount(c.Basis));
        award->SetCGFS(c.Shares);
        award->SetJXJNSE_5(Amount(c.Tax));
        if (c.SecondDate) award->SetJXJNSJ_2(EncodeDateTime(2025, 6, 30, 8, 30, 0));
        zzgb->SetCGBL(Amount(c.Ratio));
        zzgb->SetJSJG(Amount(c.Basis));
        zzgb->SetCGFS(c.Shares);
        if (c.SecondDate) zzgb->SetJXJNSJ_5(EncodeDateTime(2025, 6, 30, 8, 30, 0));
        ASSERT_EQ(award_.SaveObjects(List({award}).get(), kSaveTypeInsert, nullptr), 0) << at;
        Report(award_);
        ASSERT_EQ(capitalisation.SaveObjects(List({zzgbRow}).get(), kSaveTypeInsert, nullptr), 0) << at;
        Report(capitalisation);

        const auto date = [](TDateTime d, const char* f) { return FormatDateTime(f, d); };
        const char* stamp = "yyyy-mm-dd hh:nn:ss";
        const char* day = "yyyy-mm-dd";
        IARU_YHBA_FQBAGQJLItem& a = *award;
        install_->Exec(FormatSQL(
            "INSERT INTO ARU_FQBA_GQJLMXB (KJYWRID, WYSBH, SDYF, WYID, NSRID, GQJLSJ, CGFS, CGBL, JSJG, YNSSDE, "
            "JXJNSE_1, JXJNSE_2, JXJNSE_3, JXJNSE_4, JXJNSE_5, JXJNSJ_1, JXJNSJ_2, JXJNSJ_3, JXJNSJ_4, JXJNSJ_5) VALUES "
            "(%d, %q, %q, %q, %q, %q, %d, %s, %f, %f, %f, %f, %f, %f, %f, %q, %q, %q, %q, %q)",
            {a.GetKJYWRID(), a.GetWYSBH(), a.GetSDYF(), "L" + a.GetWYID(), std::string("P1"),
             date(a.GetGQJLSJ(), stamp), a.GetCGFS(), a.GetCGBL().ToShortString(), a.GetJSJG(), a.GetYNSSDE(),
             a.GetJXJNSE_1(), a.GetJXJNSE_2(), a.GetJXJNSE_3(), a.GetJXJNSE_4(), a.GetJXJNSE_5(),
             date(a.GetJXJNSJ_1(), stamp), date(a.GetJXJNSJ_2(), stamp), date(a.GetJXJNSJ_3(), stamp),
             date(a.GetJXJNSJ_4(), stamp), date(a.GetJXJNSJ_5(), stamp)}));
        IARU_YHBA_FQBAZZGBItem& z = *zzgb;
        install_->Exec(FormatSQL(
            "INSERT INTO ARU_FQBA_ZZGBMXB (KJYWRID, WYSBH, SDYF, WYID, NSRID, CGFS, CGBL, JSJG, YNSSDE, JXJNSE_1, "
            "JXJNSE_2, JXJNSE_3, JXJNSE_4, JXJNSE_5, JXJNSJ_1, JXJNSJ_2, JXJNSJ_3, JXJNSJ_4, JXJNSJ_5) VALUES "
            "(%d, %q, %q, %q, %q, %d, %s, %f, %f, %f, %f, %f, %f, %f, %q, %q, %q, %q, %q)",
            {z.GetKJYWRID(), z.GetWYSBH(), z.GetSDYF(), "L" + z.GetWYID(), std::string("P2"), z.GetCGFS(),
             z.GetCGBL().ToShortString(), z.GetJSJG(), z.GetYNSSDE(), z.GetJXJNSE_1(), z.GetJXJNSE_2(),
             z.GetJXJNSE_3(), z.GetJXJNSE_4(), z.GetJXJNSE_5(), date(z.GetJXJNSJ_1(), day),
             date(z.GetJXJNSJ_2(), day), date(z.GetJXJNSJ_3(), day), date(z.GetJXJNSJ_4(), day),
             date(z.GetJXJNSJ_5(), stamp)}));
        for (auto [table, wyid] : {std::pair{"ARU_FQBA_GQJLMXB", a.GetWYID()}, std::pair{"ARU_FQBA_ZZGBMXB", z.GetWYID()}}) {
            const std::string bound = FQBAStoredRow(*install_, table, wyid);
            EXPECT_FALSE(bound.empty()) << at << " " << table;
            EXPECT_EQ(bound, FQBAStoredRow(*install_, table, "L" + wyid)) << at << " " << table;
        }
    }
    // The ratio's short text still stores a number.
    EXPECT_EQ(install_->Value("SELECT typeof(CGBL) || ':' || CGBL FROM ARU_FQBA_GQJLMXB WHERE WYID = 'B5'"),
              "real:0.3333");
}

TEST_F(FQBAInfoManager, ColumnsComeFromTheKindsFile) {
    ASSERT_TRUE(award_.GetColumns()) << award_.GetLastError()->GetErrorMsg();
    std::filesystem::remove(GetGlobalSubAppInfo()->GetColumnInfoPath() + "ARU_YHBA_FQBAZZGBMX.dat");
    TARU_YHBA_FQBAInfoZZGBManager capitalisation;
    EXPECT_FALSE(capitalisation.GetColumns());
    EXPECT_EQ(capitalisation.GetLastError()->GetErrorCode(), 1000001);
    EXPECT_EQ(capitalisation.GetLastError()->GetErrorMsg(),
              "[TARU_YHBA_FQBAInfoZZGBManager.LoadColumnsInfo]缺少系统文件，请联系软件供应商。");
}

}  // namespace
}  // namespace kv::test
