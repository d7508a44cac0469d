// The insurance detail editors' logic over a scripted person copy: the
// first empty row, the limit of five rows, deleting the only row, the cell
// put into editing by an error's row number, warnings that let a move save,
// errors that keep it, the read-only month and the question before
// unsaved changes are left.
#include <map>

#include "YKYJViewTestUtil.h"
#include "f_InsuranceEditLogic.h"

namespace kv::test {
namespace {

class TScriptedEditSource : public TInsuranceEditSource {
public:
    using TRow = std::map<std::string, std::string>;
    // The persons of the schedule, by the entry's tag; Load picks one.
    std::map<IInterface*, std::vector<TRow>> Persons;
    std::vector<TRow> Rows;
    IInterface* Current = nullptr;
    int Verdict = 0, SaveResult = 0, Saves = 0;
    std::string Field;
    IPtr<IErrorInfo> Error = NewModuleErrorInfo();

    bool Load(IInterface* entry) override {
        Current = entry;
        Rows = Persons[entry];
        return true;
    }
    std::string PersonName() override { return "张三"; }
    std::string DocumentTypeName() override { return "居民身份证"; }
    std::string DocumentNumber() override { return "110101199001011234"; }
    Currency Total() override { return Currency(300); }
    int RowCount() override { return int(Rows.size()); }
    std::string Text(int row, const std::string& field) override { return Rows[size_t(row)][field]; }
    void SetText(int row, const std::string& field, const std::string& text) override { Rows[size_t(row)][field] = text; }
    void AddRow() override { Rows.push_back({{"NDBF", "0.00"}}); }
    void DeleteRow(int row) override { Rows.erase(Rows.begin() + row); }
    int Verify(std::string& fieldName) override {
        fieldName = Field;
        return Verdict;
    }
    int Save() override {
        ++Saves;
        if (SaveResult == 0) Persons[Current] = Rows;
        return SaveResult;
    }
    IPtr<IErrorInfo> LastError() override { return Error; }
};

class TFakeEditHost : public TInsuranceEditHost {
public:
    int Changed = 0;
    std::vector<std::pair<int, int>> Edited;
    void RowsChanged() override { ++Changed; }
    void EditCell(int row, int column) override { Edited.push_back({row, column}); }
};

class InsuranceEditLogic : public YKYJViewFixture {
protected:
    void SetUp() override {
        YKYJViewFixture::SetUp();
        services_->Month = "202403";
        services_->Declare = {true, 0, 0, 0};
        SetInsuranceEditSourceFactory([this](TInsuranceKind) { return source_; });
        source_->Persons[first_.get()] = {{{"SYSBM", "201910000000000011"}, {"NDBF", "1200.00"}}};
        source_->Persons[second_.get()] = {};
        healthLogic_ = std::make_unique<TInsuranceEditLogic>(TInsuranceKind::Health, host_);
        pensionLogic_ = std::make_unique<TInsuranceEditLogic>(TInsuranceKind::Pension, host_);
    }
    void TearDown() override {
        SetInsuranceEditSourceFactory({});
        YKYJViewFixture::TearDown();
    }
    void Open(TInsuranceEditLogic& logic, IInterface* entry) {
        logic.Open(entry, [this] { ++saved_; }, [this](bool forward, bool& atEnd) -> IPtr<IInterface> {
            moves_.push_back(forward);
            atEnd = true;
            return forward ? second_ : first_;
        });
    }

    std::shared_ptr<TScriptedEditSource> source_ = std::make_shared<TScriptedEditSource>();
    IPtr<IErrorInfo> first_ = NewModuleErrorInfo(), second_ = NewModuleErrorInfo();  // two distinct entries
    TFakeEditHost host_;
    // Made in SetUp, once the scripted source is installed.
    std::unique_ptr<TInsuranceEditLogic> healthLogic_, pensionLogic_;
    int saved_ = 0;
    std::vector<bool> moves_;
};

TEST_F(InsuranceEditLogic, TheTwinsColumns) {
    std::vector<std::string> health, pension;
    for (const TInsuranceEditColumn& c : healthLogic_->Texts().Columns) health.push_back(c.Caption);
    for (const TInsuranceEditColumn& c : pensionLogic_->Texts().Columns) pension.push_back(c.Caption);
    EXPECT_EQ(health, (std::vector<std::string>{"序号", "税优识别码", "保单生效日期", "年度保费", "月度保费",
                                                "本期扣除金额", "操作"}));
    EXPECT_EQ(pension, (std::vector<std::string>{"序号", "税延养老账号编号", "申报扣除月份", "报税校验码", "年度保费",
                                                 "月度保费", "本期扣除金额", "操作"}));
    EXPECT_EQ(healthLogic_->OperationColumn(), 6);
    EXPECT_EQ(pensionLogic_->OperationColumn(), 7);
}

TEST_F(InsuranceEditLogic, APersonWithoutRowsGetsOneEmptyRowOnlyWhileEditable) {
    Open(*healthLogic_, second_.get());
    EXPECT_EQ(healthLogic_->RowCount(), 1);
    EXPECT_EQ(healthLogic_->CellText(0, 0), "1");
    EXPECT_FALSE(healthLogic_->Changed()) << "the automatic row is in the baseline";

    services_->Declare.SBBZ = 2;
    Open(*healthLogic_, second_.get());
    EXPECT_FALSE(healthLogic_->Editable());
    EXPECT_EQ(healthLogic_->RowCount(), 0);
}

TEST_F(InsuranceEditLogic, FiveRowsAtMostAndTheOnlyRowDeletedLeavesAnEmptyOne) {
    Open(*healthLogic_, first_.get());
    for (int i = 0; i < 4; ++i) healthLogic_->ClickAdd();
    EXPECT_EQ(healthLogic_->RowCount(), 5);
    EXPECT_TRUE(Shown("ShowInfo").empty()) << "the fifth can be added";
    healthLogic_->ClickAdd();
    EXPECT_EQ(healthLogic_->RowCount(), 5);
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"添加失败，最多允许添加5条保单明细。"});

    Open(*pensionLogic_, second_.get());
    for (int i = 0; i < 5; ++i) pensionLogic_->ClickAdd();
    EXPECT_EQ(Shown("ShowInfo").back(), "添加失败，最多允许添加五条扣除明细。");

    Open(*healthLogic_, first_.get());
    healthLogic_->EndEdit(0, 1, "201910000000000021");
    EXPECT_TRUE(healthLogic_->Changed());
    healthLogic_->ClickDelete(0);
    ASSERT_EQ(healthLogic_->RowCount(), 1);
    EXPECT_EQ(healthLogic_->CellText(0, 1), "") << "a new empty row";
    EXPECT_TRUE(healthLogic_->Changed());
}

TEST_F(InsuranceEditLogic, AnErrorsRowNumberPicksTheCellToEdit) {
    Open(*healthLogic_, first_.get());
    healthLogic_->ClickAdd();
    struct Case {
        const char* Message;
        const char* Field;
        std::vector<std::pair<int, int>> Edited;
    } cases[] = {
        {"【行2】本期扣除金额不能为空。", "BQKCJE", {{1, 5}}},
        {"【行2】保单生效日期不能为空，请补充。", "BDSXRQ", {{1, 2}}},
        {"第2行保单生效日期不能为空，请补充。", "BDSXRQ", {}},
        {"【行1】税优识别码不符合规则，请修改。", "SYSBM", {{0, 1}}},
        {"项目[年度保费]不能小于等于0！", "NDBF", {}},
        {"【行2】月度保费不能大于年度保费，请修改。", "", {}},
        {"【行4】年度保费不能为空。", "NDBF", {}},
    };
    for (const Case& c : cases) {
        host_.Edited.clear();
        source_->Verdict = -1;
        source_->Field = c.Field;
        source_->Error->SetError(1, c.Message);
        EXPECT_EQ(healthLogic_->CheckSave(), -1) << c.Message;
        EXPECT_EQ(host_.Edited, c.Edited) << c.Message;
    }
    EXPECT_EQ(Shown("ShowInfo").size(), std::size(cases)) << "every finding is shown";
}

TEST_F(InsuranceEditLogic, WarningsLetAMoveSaveErrorsKeepThePerson) {
    Open(*healthLogic_, first_.get());
    healthLogic_->EndEdit(0, 3, "2400");
    source_->Verdict = -1;
    source_->Error->SetError(1, "【行1】月度保费不能为空。");
    healthLogic_->Move(true);
    EXPECT_TRUE(moves_.empty()) << "errors: no move";
    EXPECT_EQ(source_->Saves, 0);

    source_->Verdict = 1;
    source_->Error->SetError(1, "当前月份商业保险之和超过200.000000，请注意。");
    healthLogic_->Move(true);
    EXPECT_EQ(source_->Saves, 1);
    EXPECT_EQ(saved_, 1) << "the schedule view refreshed";
    EXPECT_EQ(moves_, std::vector<bool>{true});
    EXPECT_EQ(source_->Current, second_.get());
    EXPECT_FALSE(healthLogic_->NextEnabled()) << "the last line";
    EXPECT_TRUE(healthLogic_->PrevEnabled());
    EXPECT_EQ(source_->Persons[first_.get()][0]["NDBF"], "2400");
    EXPECT_EQ(Shown("ShowInfo").back(), "保存成功。");

    healthLogic_->Move(false);  // nothing changed: no save
    EXPECT_EQ(source_->Saves, 1);
    EXPECT_FALSE(healthLogic_->PrevEnabled());
    EXPECT_TRUE(healthLogic_->NextEnabled());
}

TEST_F(InsuranceEditLogic, AFiledMonthShowsOnly) {
    services_->Declare.SBBZ = 2;
    Open(*healthLogic_, first_.get());
    healthLogic_->ClickAdd();
    healthLogic_->ClickDelete(0);
    healthLogic_->SaveClick();
    healthLogic_->Move(true);
    EXPECT_EQ(healthLogic_->RowCount(), 1);
    EXPECT_EQ(source_->Saves, 0);
    EXPECT_TRUE(moves_.empty());
    EXPECT_TRUE(healthLogic_->CanClose());
}

TEST_F(InsuranceEditLogic, ClosingWithChangesAsksAndSavesOnlyWhenTheRowsAreRight) {
    Open(*healthLogic_, first_.get());
    EXPECT_TRUE(healthLogic_->CanClose()) << "nothing changed: no question";
    EXPECT_TRUE(Shown("AskThreeButtons").empty());

    healthLogic_->EndEdit(0, 5, "100");
    kvhost::QueueUIAnswer("3");
    EXPECT_FALSE(healthLogic_->CanClose());
    EXPECT_EQ(Shown("AskThreeButtons").back().find("您的数据尚未保存,是否保存?") != std::string::npos, true);

    source_->Verdict = -1;
    source_->Error->SetError(1, "【行1】税优识别码不能为空。");
    kvhost::QueueUIAnswer("1");
    EXPECT_FALSE(healthLogic_->CanClose()) << "保存 with errors keeps the dialog";

    source_->Verdict = 0;
    kvhost::QueueUIAnswer("1");
    EXPECT_TRUE(healthLogic_->CanClose());
    EXPECT_EQ(source_->Saves, 1);

    healthLogic_->EndEdit(0, 5, "150");
    kvhost::QueueUIAnswer("2");
    EXPECT_TRUE(healthLogic_->CanClose()) << "不保存";
    EXPECT_EQ(source_->Saves, 1);
}

TEST_F(InsuranceEditLogic, AFailedSaveShowsTheManagersReason) {
    Open(*healthLogic_, first_.get());
    source_->SaveResult = -1;
    source_->Error->SetError(1, "新增商业健康保险明细数据失败。");
    healthLogic_->SaveClick();
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"新增商业健康保险明细数据失败。"});
    EXPECT_EQ(saved_, 0);
}

}  // namespace
}  // namespace kv::test
