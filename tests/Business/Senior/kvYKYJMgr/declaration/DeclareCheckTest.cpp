// The checks of a month's data before filing, one checker at a time.
#include "DeclareCheckTestEnv.h"

#include "f_ARU_YKYJ_MgrIntf.h"

namespace kv::test {
namespace {

// ===== Uncalculated and unsubmitted persons ===============================================

TEST_F(DeclareCheck, AMonthCalculatedAndSubmittedPasses) {
    Staff({kZhang, kLi});
    Row("ARU_YKYJ_GZXJB", "P1", "0101");
    Row("ARU_YKYJ_GZXJB", "P2", "0101");
    IPtr<TYKYJDeclareDataChecker> c = Checker();
    EXPECT_TRUE(c->DoCalcCheck("0100")) << Message(*c);
    EXPECT_TRUE(c->CheckWage()) << Message(*c);
}

TEST_F(DeclareCheck, UncalculatedRowsAreNamedBeforeUnsubmittedPersons) {
    TPerson never = kLi;
    never.Archive = "";
    Staff({kZhang, never});
    Row("ARU_YKYJ_GZXJB", "P1", "0101", 1);
    Row("ARU_YKYJ_GZXJB", "P2", "0101");
    Row("ARU_YKYJ_GZXJB", "PX", "0101", 1);
    IPtr<TYKYJDeclareDataChecker> c = Checker();
    EXPECT_FALSE(c->DoCalcCheck("0100"));
    EXPECT_EQ(c->GetLastError()->GetErrorCode(), 1);
    // The person without a staff record ends without a line break.
    EXPECT_EQ(Message(*c), "以下人员工资薪金所得未计算税款：\r\n" + Line(kZhang) + "\r\n【PX】无效的纳税人ID");

    install_->Exec("UPDATE ARU_YKYJ_GZXJB SET GXBZ = 0");
    EXPECT_FALSE(c->DoCalcCheck("0100"));
    EXPECT_EQ(Message(*c), "以下人员未报送，无法申报【工资薪金所得】：\r\n" + Line(never) + "\r\n");
}

TEST_F(DeclareCheck, AnUnsubmittedPersonIsNamedOnceAndAnUnknownOneForEveryRow) {
    TPerson never = kLi;
    never.Archive = "";
    never.RZSGLX = 29;
    Staff({kZhang, never});
    // In the register, yet not in the list the staff service loaded.
    StoredPerson({"PZ", "王五", "110105194912310068", 29, "201", ""});
    for (const char* nsrid : {"P2", "P2", "PZ", "PZ"}) Row("ARU_YKYJ_FGZXJB", nsrid, "0401");
    IPtr<TYKYJDeclareDataChecker> c = Checker();
    EXPECT_FALSE(c->DoCalcCheck("0401"));
    EXPECT_EQ(Message(*c), "以下人员未报送，无法申报【劳务报酬(一般劳务、其他非连续劳务)】：\r\n" + Line(never) +
                               "\r\n【PZ】无效的纳税人ID【PZ】无效的纳税人ID");
}

TEST_F(DeclareCheck, ContinuousLabourReadsItsThreeItemsFromTheLabourTable) {
    TPerson agent = kLi;
    agent.RZSGLX = 23;
    Staff({kZhang, agent});
    Row("ARU_YKYJ_FGZXJB", "P1", "0401", 1);  // general labour: not this check's
    Row("ARU_YKYJ_FGZXJB", "P2", "0489", 1);
    IPtr<TYKYJDeclareDataChecker> c = Checker();
    EXPECT_FALSE(c->DoCalcCheck("0402"));
    EXPECT_EQ(Message(*c), "以下人员劳务报酬(保险营销员、证券经纪人、其他连续劳务)未计算税款：\r\n" + Line(agent) + "\r\n");
}

TEST_F(DeclareCheck, AnUnknownItemIsAParameterFault) {
    Staff({kZhang});
    kvhost::ClearRecentLogLines();
    IPtr<TYKYJDeclareDataChecker> c = Checker();
    EXPECT_FALSE(c->DoCalcCheck("9999"));
    const std::string message = "参数异常：【9999】不是有效的综合所得填写类型。 ";
    EXPECT_EQ(Message(*c), message);
    EXPECT_TRUE(Logged("TYKYJDeclareDataChecker.DoCalcCheck 参数：ASDXM = 9999，提示：" + message + "。"));
}

TEST_F(DeclareCheck, AFailedQueryIsADatabaseFailure) {
    Staff({kZhang});
    install_->Exec("DROP TABLE ARU_YKYJ_QNJMXB");
    IPtr<TYKYJDeclareDataChecker> c = Checker();
    EXPECT_FALSE(c->DoCalcCheck("0103"));
    EXPECT_EQ(Message(*c), "执行数据库操作失败，请联系主管税务机关。");
    EXPECT_TRUE(Logged("TYKYJDeclareDataChecker.DoCalcCheck 执行SQL【SELECT DISTINCT NSRID FROM ARU_YKYJ_QNJMXB"));
}

// ===== Special additional deductions =======================================================

TEST_F(DeclareCheck, CumulativeDeductionsAreWholeSteps) {
    struct Case {
        const char* Column;
        const char* Amount;
        const char* Failure;  // nil: passes
    };
    const Case cases[] = {
        {"ZNJYZCLJ", "500.00", nullptr},   {"ZNJYZCLJ", "0", nullptr},
        {"ZNJYZCLJ", "450.00", "【子女教育】不是0元或500元的整数倍"},
        {"ZNJYZCLJ", "500.50", "【子女教育】不是0元或500元的整数倍"},
        {"ZFDKLXZCLJ", "1000", nullptr},   {"ZFDKLXZCLJ", "1250", "【住房贷款利息】不是0元或500元的整数倍"},
        {"YYZHZCLJ", "1500", nullptr},     {"ZFZJZCLJ", "150.00", "【住房租金】不是0元或100元的整数倍"},
        {"ZFZJZCLJ", "200.00", nullptr},   {"JXJYZCLJ", "800.00", nullptr},
    };
    Staff({kZhang});
    for (const Case& k : cases) {
        install_->Exec("DELETE FROM ARU_YKYJ_GZXJB");
        Row("ARU_YKYJ_GZXJB", "P1", "0101", 0, k.Column, k.Amount);
        IPtr<TYKYJDeclareDataChecker> c = Checker();
        const bool passed = c->CheckWage();
        EXPECT_EQ(passed, k.Failure == nullptr) << k.Column << " " << k.Amount << ": " << Message(*c);
        if (k.Failure) {
            EXPECT_EQ(Message(*c), "以下待申报的记录中专项附加扣除存在不合法数据，不能申报：\r\n" + Line(kZhang) + "：" +
                                       k.Failure);
        }
    }
}

TEST_F(DeclareCheck, SummaryRowsAreCountedPerDeduction) {
    Staff({kZhang});
    const auto summary = [&](const char* sdxm, const char* column, const char* amount) {
        install_->Exec(Format("INSERT INTO ARU_YKYJ_HZSJMXB (KJYWRID, SDYF, SDXM, GXBZ, %s) VALUES (7, '202103', '%s', 0, %s)",
                              {column, sdxm, amount}));
    };
    summary("0101", "ZNJYZCLJ", "450");
    summary("0102", "ZNJYZCLJ", "100");
    summary("0103", "YYZHZCLJ", "700");
    summary("0104", "ZNJYZCLJ", "1000");
    IPtr<TYKYJDeclareDataChecker> c = Checker();
    EXPECT_FALSE(c->CheckWage());
    EXPECT_EQ(Message(*c), "以下待申报的记录中专项附加扣除存在不合法数据，不能申报：\r\n"
                           "2条汇总申报：【子女教育】不是0元或500元的整数倍\r\n"
                           "1条汇总申报：【婴幼儿照护费用】不是0元或500元的整数倍");
}

TEST_F(DeclareCheck, AWageRowOfAnUnknownPersonAloneDoesNotFailTheDeductions) {
    Staff({kZhang});
    Row("ARU_YKYJ_GZXJB", "PX", "0101", 0, "ZNJYZCLJ", "450");
    IPtr<TYKYJDeclareDataChecker> c = Checker();
    EXPECT_TRUE(c->CheckWage()) << Message(*c);

    // Beside a failing person it is named too.
    Row("ARU_YKYJ_GZXJB", "P1", "0101", 0, "JXJYZCLJ", "100");
    EXPECT_FALSE(c->CheckWage());
    const std::string text = Message(*c);
    EXPECT_EQ(text.rfind("以下待申报的记录中专项附加扣除存在不合法数据，不能申报：\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("\r\n" + Line(kZhang) + "：【继续教育】不是0元或400元的整数倍"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n【PX】无效的纳税人ID"), std::string::npos) << text;
}

// ===== Abnormal persons and employment types ===============================================

TEST_F(DeclareCheck, AnAbnormalPersonIsNamedUnlessAnEarlierMonthIsFiled) {
    TPerson gone = kLi;
    gone.NSRZT = 1;
    Staff({kZhang, gone});
    Row("ARU_YKYJ_QNJMXB", "P2", "0103");
    IPtr<TYKYJDeclareDataChecker> c = Checker();
    EXPECT_FALSE(c->CheckQNJ());
    EXPECT_EQ(Message(*c), "所得项目【全年一次性奖金收入】存在以下状态异常人员记录：\r\n" + Line(gone) + "人员状态为：非正常\r\n");

    Months(kMonth, "202104");
    EXPECT_TRUE(c->CheckQNJ()) << Message(*c);
}

// The employment type against the labour item, in both modes of filing.
TEST_F(DeclareCheck, LabourItemsFitTheEmploymentType) {
    struct Case {
        const char *Label, *SDYF, *KJYF;
        int Type;
        const char* Item;
        bool Reported;
    };
    const Case cases[] = {
        {"late: an intern with general labour", "202103", "202104", 23, "0401", true},
        {"late: an intern with other continuous labour", "202103", "202104", 23, "0489", false},
        {"late: an agent with other continuous labour", "202103", "202104", 21, "0489", true},
        {"late, before interns were filed so", "202006", "202007", 23, "0401", false},
        {"an employee with general labour", "202103", "202103", 10, "0401", true},
        {"a broker with an agent's commission", "202103", "202103", 22, "0402", true},
        {"an agent with an agent's commission", "202103", "202103", 21, "0402", false},
    };
    TPerson p = kLi;
    Staff({kZhang});
    for (const Case& k : cases) {
        install_->Exec("DELETE FROM ARU_NSRJCXXZB WHERE NSRID = 'P2'");
        install_->Exec("DELETE FROM ARU_YKYJ_FGZXJB");
        p.RZSGLX = k.Type;
        Staff({p});
        Months(k.SDYF, k.KJYF);
        Row("ARU_YKYJ_FGZXJB", "P2", k.Item, 0, "", "", k.SDYF);
        IPtr<TYKYJDeclareDataChecker> c =
            New<TYKYJDeclareDataChecker>(TDeclareCheckScope{k.SDYF, nullptr, manager_.get()});
        const bool cumulative = std::string(k.Item) != "0401";
        const bool passed = cumulative ? c->CheckLaborAccu() : c->CheckLabor();
        EXPECT_EQ(passed, !k.Reported) << k.Label << ": " << Message(*c);
        if (k.Reported) {
            EXPECT_NE(Message(*c).find("李四"), std::string::npos) << k.Label << ": " << Message(*c);
        }
    }
}

TEST_F(DeclareCheck, AMismatchNamesThePersonAndTheType) {
    TPerson intern = kLi;
    intern.RZSGLX = 23;
    Staff({kZhang, intern});
    Months(kMonth, "202104");
    Row("ARU_YKYJ_FGZXJB", "P2", "0401");
    Row("ARU_YKYJ_FGZXJB", "PX", "0401");
    IPtr<TYKYJDeclareDataChecker> c = Checker();
    EXPECT_FALSE(c->CheckLabor());
    EXPECT_EQ(Message(*c), "所得项目【劳务报酬(一般劳务、其他非连续劳务)】存在以下【人员信息采集】中人员的任职受雇从业类型与所得项目"
                           "不匹配记录：\r\n姓名[李四]证件类型[居民身份证]证件号码[110105194912310041]任职受雇从业类型为["
                           "实习学生（全日制学历教育）]。\r\n纳税人ID【PX】对应人员数据丢失。");
}

// ===== Persons an amendment added ==========================================================

class AmendmentCheck : public DeclareCheck {
protected:
    void SetUp() override {
        DeclareCheck::SetUp();
        Staff({kZhang, kLi});
        Declared("202103", 1, 0, 2);
        amendment_ = Declared("202103", 2, 1, 1);
        Declared("202104", 1, 0, 2);
        for (const char* table : {"ARU_YKYJ_QNJMXB", "ARU_YKYJ_QNJMXBBG"}) Row(table, "P1", "0103");
    }
    IPtr<IARU_DeclareInfo> Declared(const char* sdyf, int sbcs, int sblx, int sbbz) {
        IPtr<TYKYJDeclareInfo> r = New<TYKYJDeclareInfo>();
        r->SetKJYWRID(7);
        r->SetSDYF(sdyf);
        r->SetSBCS(sbcs);
        r->SetSBLX(sblx);
        r->SetSBBZ(sbbz);
        r->SetZFBZ(-2);
        r->SetWYSBH(Format("SB0701_%s_%d", {sdyf, sbcs}));
        EXPECT_EQ(manager_->SaveDeclareInfo(r.get()), 0) << manager_->GetLastError()->GetErrorMsg();
        return IPtr<IARU_DeclareInfo>(r.get());
    }

    IPtr<IARU_DeclareInfo> amendment_;
};

TEST_F(AmendmentCheck, ThePersonsBeforeTheAmendmentPass) {
    IPtr<TYKYJDeclareDataChecker> c = Checker(amendment_);
    EXPECT_EQ(c->HasAddTaxItemAfterAmend(nullptr), 0) << Message(*c);
}

TEST_F(AmendmentCheck, APersonAddedIsNamedUnderTheItem) {
    Row("ARU_YKYJ_QNJMXB", "P2", "0103");
    IPtr<TYKYJDeclareDataChecker> c = Checker(amendment_);
    EXPECT_EQ(c->HasAddTaxItemAfterAmend(nullptr), 1);
    EXPECT_EQ(Message(*c), "本次更正，不允许新增人员，以下为新增人员，请确认：\r\n【全年一次性奖金收入】\r\n" + Line(kLi) + "\r\n");
}

TEST_F(AmendmentCheck, TheCheckAppliesOnlyToAnUnfiledAmendmentWithTheNextMonthDeclared) {
    Row("ARU_YKYJ_QNJMXB", "P2", "0103");
    IPtr<IARU_DeclareInfo> normal = manager_->LoadData("202104");
    EXPECT_EQ(Checker(normal)->HasAddTaxItemAfterAmend(nullptr), 0) << "an ordinary return";
    amendment_->SetSBBZ(2);
    EXPECT_EQ(Checker(amendment_)->HasAddTaxItemAfterAmend(nullptr), 0) << "already filed";
    amendment_->SetSBBZ(1);
    install_->Exec("DELETE FROM ARU_YKYJ_SBZB WHERE SDYF = '202104'");
    EXPECT_EQ(Checker(amendment_)->HasAddTaxItemAfterAmend(nullptr), 0) << "the next month not declared";
    EXPECT_EQ(Checker(nullptr)->HasAddTaxItemAfterAmend(nullptr), 0) << "no record";
}

TEST_F(AmendmentCheck, TheManagerAnswersForItsCurrentRecord) {
    EXPECT_EQ(manager_->CanDeclare(nullptr, "Check=AfterAmend"), 0) << manager_->GetLastError()->GetErrorMsg();
    Row("ARU_YKYJ_QNJMXB", "P2", "0103");
    EXPECT_EQ(manager_->CanDeclare(nullptr, "Check=afteramend;"), 1);
    EXPECT_NE(manager_->GetLastError()->GetErrorMsg().find(Line(kLi)), std::string::npos);
}

TEST_F(AmendmentCheck, ATableThatCannotBeReadIsNoPass) {
    install_->Exec("DROP TABLE ARU_YKYJ_QNJMXBBG");
    IPtr<TYKYJDeclareDataChecker> c = Checker(amendment_);
    EXPECT_EQ(c->HasAddTaxItemAfterAmend(nullptr), -1);
    EXPECT_EQ(Message(*c), "执行数据库操作失败，请联系主管税务机关。");
}

// ===== Integrity and submission ============================================================

TEST_F(DeclareCheck, RowsTheManagersStoredPassTheIntegrityCheck) {
    Staff({kZhang, kLi});
    IPtr<TYKYJDeclareDataChecker> c = Checker();
    EXPECT_TRUE(c->DoCheckWYID()) << "a month without wage rows";

    IPtr<IARU_YKYJ_TaxItemManagerGZXJ> wages = GetYKYJCategoryManager()->GetTaxItemManagerGZXJ();
    IPtr<IARU_YKYJ_TaxItems> rows = wages->NewTaxItems();
    for (const char* nsrid : {"P1", "P2"}) {
        IPtr<IARU_YKYJ_TaxItem> row;
        ASSERT_EQ(wages->NewTaxItem(row, "0101"), 0);
        row->SetNSRID(nsrid);
        row->SetSRE(Currency(8000));
        rows->AddTaxItem(row.get());
    }
    std::string insert = "SAVETYPE=INSERT;";
    ASSERT_EQ(wages->SaveObjects(rows.get(), insert, nullptr), 0) << wages->GetLastError()->GetErrorMsg();
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJB"), 2);
    EXPECT_TRUE(c->DoCheckWYID()) << Message(*c);

    // A labour row keeps the id its record was given.
    IPtr<IARU_YKYJ_TaxItemManagerLWBC> labour = GetYKYJCategoryManager()->GetTaxItemManagerLWBC();
    IPtr<IARU_YKYJ_TaxItem> fee;
    ASSERT_EQ(labour->NewTaxItem(fee, "0401"), 0);
    EXPECT_TRUE(TWYIDMarkTest().Passes(fee->GetWYID())) << fee->GetWYID();
}

TEST_F(DeclareCheck, ARowWrittenPastTheClientFailsTheIntegrityCheck) {
    Staff({kZhang, kLi});
    Row("ARU_YKYJ_GZXJB", "P1", "0101");
    IPtr<TYKYJDeclareDataChecker> c = Checker();
    ASSERT_TRUE(c->DoCheckWYID()) << Message(*c);

    // One digit changed.
    std::string wyid = install_->Value("SELECT WYID FROM ARU_YKYJ_GZXJB");
    wyid[3] = wyid[3] == '0' ? '1' : '0';
    install_->Exec(Format("UPDATE ARU_YKYJ_GZXJB SET WYID = '%s'", {wyid}));
    EXPECT_FALSE(c->DoCheckWYID());
    EXPECT_EQ(Message(*c), "数据非法修改，不能申报！");

    // An id of the form, but not the client's own.
    install_->Exec(Format("UPDATE ARU_YKYJ_GZXJB SET WYID = '%s'", {GetBaseFuncs()->NewUniqueID()}));
    EXPECT_FALSE(Checker()->DoCheckWYID());
}

TEST_F(DeclareCheck, AnIdentifierOfAnotherInstallationFails) {
    const std::string foreign = NewMarkedWYID();
    TTestInstallation other({}, "STARTTYPE=1;SDYF=202103", {}, TTestInstallation::TKeys::Own);
    EXPECT_FALSE(TWYIDMarkTest().Passes(foreign)) << "every installation marks under its own key";
    EXPECT_TRUE(TWYIDMarkTest().Passes(NewMarkedWYID()));
}

TEST_F(DeclareCheck, APersonNeverSubmittedWithRowsOfTheMonthFails) {
    TPerson never = kLi;
    never.Archive = "";
    Staff({kZhang, never});
    Row("ARU_YKYJ_GZXJB", "P1", "0101");
    IPtr<TYKYJDeclareDataChecker> c = Checker();
    EXPECT_TRUE(c->checkNSRDjxh()) << Message(*c);
    Row("ARU_YKYJ_NTBCMXB", "P2", "0107");
    EXPECT_FALSE(c->checkNSRDjxh());
    EXPECT_EQ(Message(*c), "存在人员信息采集后，从未报送成功过的人员，请从【人员信息采集】菜单进行【报送】和【获取反馈】。");
}

}  // namespace
}  // namespace kv::test
