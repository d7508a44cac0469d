// The FJM manager's Excel import through the pension kind: the template
// check, the header below title rows, the checks of each row, every bad cell
// of a row on its own column, amounts, persons twice, reading the failed
// rows again and unreadable files.
#include "FJMExcelTestEnv.h"

namespace kv::test {
namespace {

TEST_F(FJMExcel, AWorkbookThatIsNotTheTemplateIsRefusedBeforeAnyRow) {
    const std::string file = Workbook("w.xlsx", json::array({json(heads_), json::array({"1", "John Smith", passport_,
                                                                                         "E12345678", 100})}));
    IPtr<IARU_FJM_TaxItems> items = manager_->NewTaxItems(), errors = manager_->NewTaxItems();
    std::string rowList;
    // The amount column is not offered: not the system's template.
    EXPECT_EQ(manager_->ImportExcelObjects(file, items.get(), nullptr, rowList, Assign(heads_, {"SRE"}).get(),
                                           errors.get()),
              -1);
    EXPECT_EQ(Error(), "您选择的文件非系统模板，请下载系统导入模板进行信息填写。");
    EXPECT_EQ(items->GetCount() + errors->GetCount(), 0);

    // Offered, but the workbook has no column of document numbers.
    const std::vector<std::string> noNumber{"工号", "*姓名", "*证件类型", "*税收递延型商业养老金"};
    const TImport r = Import(Workbook("n.xlsx", json::array({json(noNumber)})), noNumber);
    EXPECT_EQ(r.Result, -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 2002021);
    EXPECT_EQ(Error(), "[证件号码]为必导入列，请重新选择。");
    EXPECT_EQ(r.Items->GetCount() + r.Errors->GetCount(), 0);
}

TEST_F(FJMExcel, RowsAreReadBelowTheHeadingAndEachFailsWithItsReason) {
    std::vector<std::string> heads = heads_;
    heads.push_back("所得项目");
    const json rows = json::array({
        json::array({"2021年3月非居民养老金"}),
        json::array({"单位：元"}),
        json(heads),
        json::array({"1", "John Smith", passport_, "E12345678", 12.345, item_}),
        json::array(),
        json::array({"2", "Nobody", passport_, "E99887766", 100, item_}),
        json::array({"3", "Sum Person", passport_, "E55551111", 100, item_}),
        json::array({"4", "Anna Berg", passport_, "E87654321", "12,5", item_}),
        json::array({"5", "Anna Berg", passport_, "E87654321", 100, nullptr}),
    });
    const TImport r = Import(Workbook("rows.xlsx", rows), heads);
    ASSERT_EQ(r.Result, 0) << Error();

    ASSERT_EQ(Ids(*r.Items), std::vector<std::string>{"P1"});
    IPtr<IARU_FJM_TaxItem> good = r.Items->GetTaxItem(0);
    EXPECT_EQ(good->GetSRE(), Money("12.35"));
    EXPECT_EQ(good->GetMSSD(), Money("3.09")) << "calculated";
    EXPECT_EQ(good->GetYNSE(), Money("0.93"));
    EXPECT_EQ(good->GetTagValue("EDITSTATE"), "3");
    EXPECT_EQ(good->GetTagValue("SAVETYPE"), "INSERT");
    EXPECT_EQ(good->GetTagValue("COL_USERCHANGE"), "|GH|XM|SRE|");
    const json content = json::parse(good->GetExcelContent());
    ASSERT_EQ(content.size(), Assign(heads)->Count() + 0u);
    EXPECT_EQ(content[0]["RowId"], 3);
    EXPECT_EQ(content[3]["Value"], "E12345678");

    struct Case {
        const char *Row, *Prop, *Message;
    } cases[] = {
        {"6", "ZZHM", "当前企业没有证件号码为[E99887766]的人员信息，请检查。"},
        {"7", "XM", "申报方式为\"汇总申报\"的人员不允许填写非居民所得"},
        {"8", "SRE", "数据格式不正确"},
        {"9", "SDXM", "所得项目不能为空"},
    };
    ASSERT_EQ(r.Errors->GetCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].Message);
        const std::vector<TFJMFinding> f = FindingsOf(*r.Errors->GetTaxItem(i));
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0].RowId, cases[i].Row);
        EXPECT_EQ(f[0].Prop, cases[i].Prop);
        EXPECT_EQ(f[0].Msg, cases[i].Message);
        EXPECT_EQ(f[0].Type, "Error");
    }
    EXPECT_EQ(Lines(r.RowList), (std::vector<std::string>{"", "", "", "P1", "", "", "", "", ""}));
    EXPECT_EQ(install_->Value("SELECT COUNT(*) FROM ARU_FJM_LDSDB"), "0") << "the import stores nothing";
}

TEST_F(FJMExcel, EveryBadCellOfARowIsNamedOnItsOwnColumn) {
    std::vector<std::string> heads = heads_;
    heads.insert(heads.end(), {"所得期间起", "所得期间止", "免税收入"});
    struct Case {
        const char *Start, *End;
        json Exempt;
        std::vector<std::pair<std::string, std::string>> Findings;
    };
    const std::string date = "不是正确的日期，请按“年-月-日”填写，如2021-03-01。";
    const std::vector<Case> cases{
        {"2021/13/01", "30.11.2021", "abc",
         {{"QSRQ", "【所得期间起】" + date}, {"ZZRQ", "【所得期间止】" + date}, {"MSSD", "数据格式不正确"}}},
        {"20210301", "20211331", 0, {{"ZZRQ", "【所得期间止】" + date}}},
    };
    const char* numbers[] = {"E12345678", "E87654321"};
    const char* names[] = {"John Smith", "Anna Berg"};
    json rows = json::array({json(heads)});
    for (size_t i = 0; i < cases.size(); ++i)
        rows.push_back({"1", names[i], passport_, numbers[i], 100, cases[i].Start, cases[i].End, cases[i].Exempt});
    const TImport r = Import(Workbook("bad.xlsx", rows), heads);
    ASSERT_EQ(r.Result, 0) << Error();
    EXPECT_EQ(r.Items->GetCount(), 0);
    ASSERT_EQ(r.Errors->GetCount(), int(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(names[i]);
        std::vector<std::pair<std::string, std::string>> findings;
        for (const TFJMFinding& f : FindingsOf(*r.Errors->GetTaxItem(int(i)))) {
            EXPECT_EQ(f.RowId, std::to_string(i + 2));
            findings.emplace_back(f.Prop, f.Msg);
        }
        EXPECT_EQ(findings, cases[i].Findings);
    }
    IPtr<IARU_FJM_TaxItem> second = r.Errors->GetTaxItem(1);
    EXPECT_EQ(second->GetSRE(), Money("100")) << "the good cells of a bad row are read";
    EXPECT_EQ(second->GetPropAsTextByName("QSRQ"), "2021-03-01") << "a date typed as yyyymmdd";
}

TEST_F(FJMExcel, AnIncomeItemTheKindDoesNotServeEndsTheImport) {
    std::vector<std::string> heads = heads_;
    heads.push_back("所得项目");
    const TImport r = Import(Workbook("w.xlsx", json::array({json(heads), json::array({"1", "John Smith", passport_,
                                                                                        "E12345678", 1, "稿酬所得"})})),
                             heads);
    EXPECT_EQ(r.Result, -1);
    EXPECT_EQ(Error(), "不支持的所得项目[稿酬所得]！");
}

TEST_F(FJMExcel, GoodRecordsComeInTheOrderOfTheirRowsAndAPersonTwiceFailsBothRows) {
    const json rows = json::array({
        json(heads_),
        json::array({"2", "Anna Berg", passport_, "E87654321", 200}),
        json::array({"1", "John Smith", passport_, "E12345678", 100}),
        json::array({"2", "Anna Berg", passport_, "E87654321", 300}),
        json::array({"3", "Sum Person", passport_, "E55551111", 100}),
    });
    TImport r = Import(Workbook("twice.xlsx", rows), heads_);
    ASSERT_EQ(r.Result, 0) << Error();
    EXPECT_EQ(Ids(*r.Items), std::vector<std::string>{"P1"});
    ASSERT_EQ(r.Errors->GetCount(), 3);
    const char* twice = "模板中该人员存在多条数据，请检查后重新导入。";
    for (int i : {0, 1}) {
        const std::vector<TFJMFinding> f = FindingsOf(*r.Errors->GetTaxItem(i));
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0].Msg, twice);
        EXPECT_EQ(r.Errors->GetTaxItem(i)->GetNSRID(), "P2");
    }
    EXPECT_EQ(Lines(r.RowList), (std::vector<std::string>{"", "", "P1", "", ""}));

    // Two persons in the sheet's order, whatever the order they were read in.
    const json two = json::array({json(heads_), json::array({"2", "Anna Berg", passport_, "E87654321", 200}),
                                  json::array({"1", "John Smith", passport_, "E12345678", 100})});
    r = Import(Workbook("two.xlsx", two), heads_);
    EXPECT_EQ(Ids(*r.Items), (std::vector<std::string>{"P2", "P1"}));
    EXPECT_EQ(Lines(r.RowList), (std::vector<std::string>{"", "P2", "P1"}));
}

TEST_F(FJMExcel, ReadingAgainTakesOnlyTheFailedRows) {
    json rows = json::array({json(heads_), json::array({"1", "John Smith", passport_, "E12345678", 100}),
                             json::array({"2", "Anna Berg", passport_, "E87654321", "abc"})});
    const std::string file = Workbook("w.xlsx", rows);
    TImport r = Import(file, heads_);
    ASSERT_EQ(r.Errors->GetCount(), 1);
    rows[2][4] = 200;
    rows[1][4] = 999;  // accepted before: not read again
    Workbook("w.xlsx", rows);
    r = Import(file, heads_, &r);
    ASSERT_EQ(r.Result, 0) << Error();
    EXPECT_EQ(r.Errors->GetCount(), 0);
    ASSERT_EQ(Ids(*r.Items), (std::vector<std::string>{"P1", "P2"}));
    EXPECT_EQ(r.Items->GetTaxItem(0)->GetSRE(), Money("100"));
    EXPECT_EQ(r.Items->GetTaxItem(1)->GetSRE(), Money("200"));
    EXPECT_EQ(Lines(r.RowList), (std::vector<std::string>{"", "P1", "P2"}));

    // A person read again who was taken already fails as twice.
    rows[2] = json::array({"1", "John Smith", passport_, "E12345678", 5});
    Workbook("w.xlsx", rows);
    IPtr<IARU_FJM_TaxItem> again = r.Items->GetTaxItem(1);
    r.Items->Delete(1);
    again->AddVerifyInfo("SRE", "改正", false, "3");
    r.Errors->AddTaxItem(again.get());
    r = Import(file, heads_, &r);
    EXPECT_EQ(Ids(*r.Items), std::vector<std::string>{});
    EXPECT_EQ(r.Errors->GetCount(), 2);
}

TEST_F(FJMExcel, AFileTheServiceCannotReadIsRefusedWithItsReason) {
    const std::string text = Path("text.xlsx");
    SaveStringToFile("姓名,证件号码\n", text);
    const std::string good = Workbook("good.xlsx", json::array({json(heads_)}));
    const std::string truncated = Path("cut.xlsx");
    const std::string bytes = LoadStringFromFile(good);
    SaveStringToFile(bytes.substr(0, bytes.size() / 2), truncated);
    for (const std::string& file : {text, truncated}) {
        SCOPED_TRACE(file);
        const TImport r = Import(file, heads_);
        EXPECT_EQ(r.Result, -1);
        EXPECT_NE(Error().find(fs::path(file).filename().string()), std::string::npos) << Error();
        EXPECT_NE(Error(), "读取文件出错。");
        EXPECT_EQ(r.Items->GetCount() + r.Errors->GetCount(), 0);
    }
}

// A kind that refuses to make the record of the first row it is asked for.
class TRefusingPension : public TARU_FJM_TaxItemManagerSSDYXSYYLJ {
protected:
    bool CanNewTaxItem(std::string&) override {
        if (refused_) return true;
        refused_ = true;
        FErrorInfo->SetError(1, "该人员本月不能填写此所得。");
        return false;
    }

private:
    bool refused_ = false;
};

TEST_F(FJMExcel, ARowWhoseRecordCannotBeMadeFailsAndTheRowsAfterItAreRead) {
    IPtr<TRefusingPension> refusing = New<TRefusingPension>();
    ASSERT_EQ(refusing->Init(), 0);
    const json rows = json::array({json(heads_), json::array({"1", "John Smith", passport_, "E12345678", 100}),
                                   json::array({"2", "Anna Berg", passport_, "E87654321", 200})});
    IPtr<IARU_FJM_TaxItems> items = refusing->NewTaxItems(), errors = refusing->NewTaxItems();
    std::string rowList;
    ASSERT_EQ(refusing->ImportExcelObjects(Workbook("w.xlsx", rows), items.get(), nullptr, rowList,
                                           Assign(heads_).get(), errors.get()),
              0);
    EXPECT_EQ(Ids(*items), std::vector<std::string>{"P2"});
    ASSERT_EQ(errors->GetCount(), 1);
    const std::vector<TFJMFinding> f = FindingsOf(*errors->GetTaxItem(0));
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].Prop, "SDXM");
    EXPECT_EQ(f[0].Msg, "该人员本月不能填写此所得。");
    EXPECT_EQ(f[0].RowId, "2");
    EXPECT_EQ(Lines(rowList), (std::vector<std::string>{"", "", "P2"}));
}

// A kind that also takes the labour items, to see the employment rule.
class TLabourPension : public TARU_FJM_TaxItemManagerSSDYXSYYLJ {
public:
    bool IsSupportedSDXM(const std::string& sdxm) override {
        IPtr<ISDXMCodeDict> d = GetCodeDictService()->GetSDXMCodeDict();
        return sdxm == GetSDXM() || sdxm == d->GetDM0401() || sdxm == d->GetDM0402() || sdxm == d->GetDM0403();
    }
};

TEST_F(FJMExcel, FromTheWithholdingMonthOnTheEmploymentTypeLimitsTheLabourItems) {
    IPtr<TLabourPension> labour = New<TLabourPension>();
    ASSERT_EQ(labour->Init(), 0);
    IPtr<ISDXMCodeDict> items = GetCodeDictService()->GetSDXMCodeDict();
    IPtr<IRZSGCYLXCodeDict> types = GetCodeDictService()->GetRZSGCYLXCodeDict();
    std::vector<std::string> heads = heads_;
    heads.push_back("所得项目");
    struct Case {
        std::string type, item;
        const char* sdyf;
        bool refused;
    } cases[] = {
        {types->GetInsuranceAgentCode(), items->GetDM0402(), "202103", false},
        {types->GetInsuranceAgentCode(), items->GetDM0403(), "202103", true},
        {types->GetSecuritiesBrokerCode(), items->GetDM0403(), "202103", false},
        {types->GetOtherEmploymentCode(), items->GetDM0402(), "202103", true},
        {types->GetOtherEmploymentCode(), items->GetDM0401(), "202103", false},
        {types->GetEmployeeCode(), items->GetDM0403(), "202103", false},
        // Before the withholding month the rule does not hold.
        {types->GetOtherEmploymentCode(), items->GetDM0402(), "202102", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + c.item + " " + c.sdyf);
        GetGlobalSystemBusinessInfo()->SetSDYF(c.sdyf);
        GetGlobalSystemBusinessInfo()->SetKJYF("202103");
        Person("P1")->SetRZSGLX(int32_t(StrToIntDef(c.type, 0)));
        const std::string name = items->GetNameByCode(c.item).Text();
        const json rows = json::array({json(heads), json::array({"1", "John Smith", passport_, "E12345678", 100, name})});
        IPtr<IARU_FJM_TaxItems> good = labour->NewTaxItems(), failed = labour->NewTaxItems();
        std::string rowList;
        ASSERT_EQ(labour->ImportExcelObjects(Workbook("l.xlsx", rows), good.get(), nullptr, rowList,
                                             AssignByCaption(*labour->GetColunms(), heads).get(), failed.get()),
                  0);
        if (!c.refused) {
            EXPECT_EQ(good->GetCount(), 1) << (failed->GetCount() ? failed->GetTaxItem(0)->GetErrorMsg() : "");
            continue;
        }
        ASSERT_EQ(failed->GetCount(), 1);
        const std::vector<TFJMFinding> f = FindingsOf(*failed->GetTaxItem(0));
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0].Prop, "SDXM");
        EXPECT_EQ(f[0].Msg, "不支持的所得项目类型[" + name + "]！");
    }
}

// A kind serving interest and dividends and the item that manager refuses.
class TInterestPension : public TARU_FJM_TaxItemManagerSSDYXSYYLJ {
public:
    bool IsSupportedSDXM(const std::string& sdxm) override {
        IPtr<ISDXMCodeDict> d = GetCodeDictService()->GetSDXMCodeDict();
        return sdxm == d->GetDM0701() || sdxm == d->GetDM0708();
    }
};

TEST_F(FJMExcel, TheInterestManagerRefusesRowsOfTheItemItDoesNotServe) {
    IPtr<TInterestPension> interest = New<TInterestPension>();
    ASSERT_EQ(interest->Init(), 0);
    IPtr<ISDXMCodeDict> items = GetCodeDictService()->GetSDXMCodeDict();
    interest->SetSDXM(items->GetDM0701());
    std::vector<std::string> heads = heads_;
    heads.push_back("所得项目");
    const std::string refusedName = items->GetNameByCode(items->GetDM0708()).Text();
    const json rows = json::array({json(heads), json::array({"1", "John Smith", passport_, "E12345678", 100, refusedName})});
    IPtr<IARU_FJM_TaxItems> good = interest->NewTaxItems(), failed = interest->NewTaxItems();
    std::string rowList;
    ASSERT_EQ(interest->ImportExcelObjects(Workbook("i.xlsx", rows), good.get(), nullptr, rowList,
                                           AssignByCaption(*interest->GetColunms(), heads).get(), failed.get()),
              0);
    EXPECT_EQ(good->GetCount(), 0);
    ASSERT_EQ(failed->GetCount(), 1);
    const std::vector<TFJMFinding> f = FindingsOf(*failed->GetTaxItem(0));
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].Prop, "SDXM");
    EXPECT_EQ(f[0].Msg, "不支持的所得项目[" + refusedName + "]！");
}

TEST_F(FJMExcel, ALegacyWorkbookGivesTheSameRecordsAndFindingsAsItsTwin) {
    // The rows of fixtures/pension.xls (made by fixtures/make_pension_xls.sh).
    const json rows = json::array({
        json(heads_),
        json::array({"1", "John Smith", passport_, "E12345678", 12.345}),
        json::array({"2", "Nobody", passport_, "E99887766", 100}),
        json::array({"3", "Anna Berg", passport_, "E87654321", "12,5"}),
    });
    const TImport a = Import(Workbook("twin.xlsx", rows), heads_);
    const TImport b = Import(std::string(KV_FJM_EXCEL_FIXTURES) + "/pension.xls", heads_);
    ASSERT_EQ(a.Result, 0);
    ASSERT_EQ(b.Result, 0) << Error();
    EXPECT_EQ(Ids(*b.Items), std::vector<std::string>{"P1"});
    EXPECT_EQ(Ids(*b.Items), Ids(*a.Items));
    ASSERT_EQ(b.Errors->GetCount(), 2);
    ASSERT_EQ(b.Errors->GetCount(), a.Errors->GetCount());
    for (int i = 0; i < a.Errors->GetCount(); ++i)
        EXPECT_EQ(b.Errors->GetTaxItem(i)->GetErrorMsg(), a.Errors->GetTaxItem(i)->GetErrorMsg());
    EXPECT_EQ(b.Items->GetTaxItem(0)->GetSRE(), Money("12.35"));
    EXPECT_EQ(b.RowList, a.RowList);
}

}  // namespace
}  // namespace kv::test
