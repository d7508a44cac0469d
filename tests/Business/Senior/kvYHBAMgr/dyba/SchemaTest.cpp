// The deferred-tax tables of the local database and the keys their
// INSERT OR REPLACE statements rely on.
#include "YHBATestEnv.h"

namespace kv::test {
namespace {

class DYBASchema : public YHBATest {};

TEST_F(DYBASchema, HeadsAreKeyedByTheirWyid) {
    for (const char* table : {"ARU_DYBA_FSSGSSBB", "ARU_DYBA_SSGSSBB", "ARU_DYBA_JSRGSBB", "ARU_DYBA_NDBGBSBB"}) {
        const std::string insert = Format(
            "INSERT OR REPLACE INTO %s (KJYWRID, WYSBH, WYID, SDYF, KJYF, LXR, LXDH, DYBASJ, DYBABH, NSRS, NSRC, "
            "SBBZ, SBSJ, FKBZ, FKSJ, FKXX, YBLSH) VALUES (7, '%s', 'W1', '202402', '202402', '', '', "
            "'2024-02-01 00:00:00', '', 0, 0, 0, '1899-12-30 00:00:00', 0, '1899-12-30 00:00:00', '', '')",
            {table, "S1"});
        install_->Exec(insert);
        install_->Exec(StringReplace(insert, "'S1'", "'S2'"));
        EXPECT_EQ(install_->Count(table), 1) << table;
        EXPECT_EQ(install_->Value(Format("SELECT WYSBH FROM %s", {table})), "S2") << table;
    }
    install_->Exec("UPDATE ARU_DYBA_JSRGSBB SET PGJ = 1234.5, JSCGLX = 2, SJRS = 7");
    EXPECT_EQ(install_->Value("SELECT PGJ FROM ARU_DYBA_JSRGSBB"), "1234.5");
    install_->Exec("UPDATE ARU_DYBA_FSSGSSBB SET LYPJRS = 25, BDGSNSRSBH = '9111'");
    install_->Exec("UPDATE ARU_DYBA_NDBGBSBB SET GQJLFSJSRG = 1");
}

TEST_F(DYBASchema, DetailRowsAreKeyedByFilingPersonAndNumber) {
    const char* tables[] = {"ARU_DYBA_FSSGS_GPQQMXB", "ARU_DYBA_FSSGS_GQJLMXB", "ARU_DYBA_FSSGS_XZXGPMXB",
                            "ARU_DYBA_SSGS_GPQQMXB",  "ARU_DYBA_SSGS_GQJLMXB",  "ARU_DYBA_SSGS_XZXGPMXB",
                            "ARU_DYBA_JSRG_BASEMXB",  "ARU_DYBA_NDBGBMXB"};
    for (const char* table : tables) {
        for (const char* row : {"(1, 7, 'W1', '202402', 'P1')", "(1, 7, 'W1', '202402', 'P1')",
                                "(2, 7, 'W1', '202402', 'P1')", "(1, 7, 'W1', '202402', 'P2')",
                                "(1, 7, 'W2', '202402', 'P1')"})
            install_->Exec(Format("INSERT OR REPLACE INTO %s (XH, KJYWRID, WYID, SDYF, NSRID) VALUES %s", {table, row}));
        EXPECT_EQ(install_->Count(table), 4) << table;
    }
    install_->Exec("UPDATE ARU_DYBA_FSSGS_GPQQMXB SET SYR = '2021-06-10 00:00:00', QDCB = 3.5, GS = 100, CGBL = 7.25");
    install_->Exec("UPDATE ARU_DYBA_SSGS_XZXGPMXB SET GPDJR = '2023-05-01', GPDJRSJ = 8.8, BPCJJS = 1, ZGPS = 2");
    install_->Exec("UPDATE ARU_DYBA_NDBGBMXB SET GPQQ_ZRGS = 1, ZTQK_SYCGBL = 99.5, SE = 10");
    install_->Exec("UPDATE ARU_DYBA_JSRG_BASEMXB SET LXDZ = '北京', LXDH = '010'");
    EXPECT_EQ(install_->Value("SELECT CGBL FROM ARU_DYBA_FSSGS_GPQQMXB WHERE NSRID = 'P2'"), "7.25");
}

}  // namespace
}  // namespace kv::test
