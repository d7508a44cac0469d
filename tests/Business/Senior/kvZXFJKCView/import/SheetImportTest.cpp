// Workbooks as the reader hands them over turned into deduction records:
// the refusals of a workbook and of its sheets with their texts, the dates
// a row is deducted in, the standard amounts of the year, the save of a
// data file all or nothing, and the booking and result text of a run.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>

#include "ImportTestSupport.h"
#include "f_ARU_ZXFJKC_Intf.h"
#include "f_ZXFJKC_ImportMgr.h"
#include "f_ZXFJKC_SheetImport.h"

namespace kv::test {
namespace {

class SheetImport : public ImportFixture {
protected:
    TWorkbookResult Import(const TMyExcel& book) {
        importer_.SetDeductionYear(TSheetImporter::CurrentDeductionYear());
        return importer_.ImportWorkbook(book);
    }

    bool Save() {
        std::string message;
        const bool saved = importer_.BatchSaveSheetData(message);
        lastSave_ = message;
        return saved;
    }

    IPtr<INsrItem> Nsr(const std::string& zzhm) {
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        return staff->GetNsrItem(staff->IndexOfZZLXZZHM("201", zzhm));
    }

    // The first row of the person's stored record of the kind.
    IPtr<IARU_ZXFJKC_SBMXB> StoredRow(IARU_ZXFJKC_KindManager& manager, const std::string& zzhm,
                                      const std::string& year = "2024") {
        IPtr<IARU_ZXFJKC_SBZB> zb;
        EXPECT_EQ(manager.LoadZB(year, Nsr(zzhm).get(), 0, zb), 0);
        if (!zb) return nullptr;
        zb->LoadData();
        return zb->GetMXBItems()->GetCount() > 0 ? zb->GetMXBItems()->GetMXB(0) : nullptr;
    }

    TSheetImporter importer_;
    std::string lastSave_;
};

TEST_F(SheetImport, AWorkbookOfAnotherLayoutOrYearOrPersonIsRefusedWithItsReason) {
    const std::string zzhm = Employee("N001", "张三");
    const std::string other = Employee("N002", "李四", "19900101", 11);
    const std::string away = Employee("N003", "王五", "19900101", 10, 1);
    TMyExcel seven = Book(zzhm);
    seven.SheetCount = 7;
    TMyExcel noFront = Book(zzhm);
    noFront.SheetNames[1] = "封面";
    struct Case {
        const char* What;
        TMyExcel Book;
        std::string Message;
    } cases[] = {
        {"seven sheets", seven, "Excel文件不是标准模板文件，导入失败。\r\n"},
        {"no front page", noFront, "Excel文件不是标准模板文件，导入失败。\r\n"},
        {"another year", Book(zzhm, "2023"), "扣除年度与系统当前选择的扣除年度不同。\r\n"},
        {"unknown person", Book(ResidentId("19800101", "999")),
         "【" + ResidentName() + "：" + ResidentId("19800101", "999") + "】纳税人信息在系统中不存在，无法导入\r\n"},
        {"not an employee", Book(other), "【李四：" + other + "】纳税人必须是雇员才可采集专项附加扣除\r\n"},
        {"not in service", Book(away), "【王五：" + away + "】人员状态为非正常，无法导入\r\n"},
    };
    for (const Case& c : cases) {
        const TWorkbookResult r = Import(c.Book);
        EXPECT_EQ(r.Outcome, TImportOutcome::Failed) << c.What;
        EXPECT_EQ(r.Message, c.Message) << c.What;
    }
    TMyExcel empty = Book(zzhm);
    const TWorkbookResult r = Import(empty);
    EXPECT_EQ(r.Outcome, TImportOutcome::NoData);
    EXPECT_EQ(r.Message, "\r\nExcel文件中无可导数据。\r\n");
}

TEST_F(SheetImport, ARefusedSheetNamesItsRowWhileTheOtherSheetsAreSaved) {
    const std::string zzhm = Employee("N001", "张三");
    TMyExcel b = Book(zzhm);
    Put(b, "子女教育支出", 2, 2, "张小");
    Put(b, "子女教育支出", 4, 2, ResidentId("20150101", "441"));
    Rent(b, "2023-07", "2025-06");
    const TWorkbookResult r = Import(b);
    EXPECT_EQ(r.Outcome, TImportOutcome::Partly);
    EXPECT_NE(r.Message.find("【子女教育支出】页签:【明细行1】的【关系】未填写，请检查"), std::string::npos) << r.Message;
    ASSERT_TRUE(Save()) << lastSave_;
    // The lease is deducted within the year only.
    IPtr<IARU_ZXFJKC_SBMXB> row = StoredRow(*GetZXFJKCZFZJZCManager(), zzhm);
    ASSERT_TRUE(row);
    EXPECT_EQ(IsoDate(row->GetKCYXQQ()), "2024-01-01");
    EXPECT_EQ(IsoDate(row->GetKCYXQZ()), "2024-12-31");
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZNJYZB"), 0);
}

// A workbook's result names every faulty row at once, not the first
// alone; the nationality takes the short name the editor's list offers.
TEST_F(SheetImport, EveryFaultyRowIsNamedInOneRunAndTheListsShortNameIsTaken) {
    const std::string zzhm = Employee("N001", "张三");
    TMyExcel b = Book(zzhm);
    Put(b, "子女教育支出", 2, 2, "张小");
    Put(b, "子女教育支出", 4, 2, ResidentId("20150101", "441"));
    Put(b, "子女教育支出", 1, 3, "子");
    Put(b, "子女教育支出", 2, 3, "张二");
    Put(b, "子女教育支出", 3, 3, "居民身份证");
    Put(b, "子女教育支出", 4, 3, ResidentId("20160101", "442"));
    Put(b, "子女教育支出", 6, 3, "火星");
    const TWorkbookResult r = Import(b);
    EXPECT_EQ(r.Outcome, TImportOutcome::Failed);
    EXPECT_NE(r.Message.find("【明细行1】的【关系】未填写"), std::string::npos) << r.Message;
    EXPECT_NE(r.Message.find("【明细行2】的【国籍(地区)】不是有效的国籍地区"), std::string::npos) << r.Message;


    TMyExcel parent = Book(zzhm);
    Parent(parent, "1950-03-01");
    Put(parent, "赡养老人支出", 4, 4, "中国");
    const TWorkbookResult taken = Import(parent);
    EXPECT_EQ(taken.Outcome, TImportOutcome::Imported) << taken.Message;
    ASSERT_TRUE(Save()) << lastSave_;
    IPtr<IARU_ZXFJKC_SYLRMXB> row = Supports<IARU_ZXFJKC_SYLRMXB>(StoredRow(*GetZXFJKCSYLRManager(), zzhm));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetGJDQ(), "156");
}

TEST_F(SheetImport, AHousingLoanAfterTheRentInOneWorkbookIsRefused) {
    const std::string zzhm = Employee("N001", "张三");
    TMyExcel b = Book(zzhm);
    Rent(b, "2024-01", "2024-12");
    Put(b, "住房贷款利息支出", 1, 2, "是");
    Put(b, "住房贷款利息支出", 3, 2, NameOf(GetCodeDictService()->GetFWZSLXCodeDict(),
                                             FirstCode(GetCodeDictService()->GetFWZSLXCodeDict())));
    Put(b, "住房贷款利息支出", 5, 2, "证001");
    // The rent sheet comes first.
    std::swap(b.SheetNames[4], b.SheetNames[5]);
    std::swap(b.Sheets[4], b.Sheets[5]);
    const TWorkbookResult r = Import(b);
    EXPECT_EQ(r.Outcome, TImportOutcome::Partly);
    EXPECT_NE(r.Message.find("【住房贷款利息支出】页签:纳税人已经采集了住房租金扣除信息，不能再采集住房贷款扣除信息。"),
              std::string::npos)
        << r.Message;
}

// Rent beside a housing loan of one person and year is refused wherever
// the two meet: in one data file's two workbooks, against a rent stored
// before, and (as an older version could leave) when both are stored and
// the file saves another kind; the data file stores nothing and its message
// names the refusal. Another person's loan in the same year saves.
TEST_F(SheetImport, RentBesideALoanFailsTheDataFileWhereverTheyMeet) {
    IPtr<ICodeDictService> d = GetCodeDictService();
    const auto loan = [&](TMyExcel& b) { Loan(b); };
    const std::string a = Employee("N001", "张三"), b = Employee("N002", "李四");
    const auto saveFile = [&](std::vector<TMyExcel> books, std::string& message) {
        importer_.SetDeductionYear(TSheetImporter::CurrentDeductionYear());
        std::vector<TWorkbookResult> results;
        message.clear();
        const bool saved = importer_.ImportDataFile(books, results, message);
        for (size_t i = 0; i < results.size(); ++i)
            EXPECT_EQ(results[i].Outcome, TImportOutcome::Imported) << i << results[i].Message;
        return saved;
    };
    const std::string refusal = "纳税人已经采集了住房租金扣除信息，不能再采集住房贷款扣除信息。";
    const char* kTables[] = {"ARU_ZXFJKC_ZFZJZCMXB", "ARU_ZXFJKC_ZFDKZCMXB", "ARU_ZXFJKC_SYLRMXB", "ARU_ZXFJKC_ZRRXXB"};
    const auto stored = [&] {
        std::string all;
        for (const char* table : kTables) all += std::string(table) + "=" + IntToStr(install_->Count(table)) + " ";
        return all;
    };
    std::string message;

    // One file: the rent's workbook, another person's loan, then the loan.
    TMyExcel rent = Book(a, "2024", "rent.xlsx"), other = Book(b, "2024", "other.xlsx"),
             mine = Book(a, "2024", "loan.xlsx");
    Rent(rent, "2024-01", "2024-12");
    loan(other);
    loan(mine);
    EXPECT_FALSE(saveFile({rent, other, mine}, message));
    EXPECT_NE(message.find(refusal), std::string::npos) << message;
    EXPECT_EQ(stored(), "ARU_ZXFJKC_ZFZJZCMXB=0 ARU_ZXFJKC_ZFDKZCMXB=0 ARU_ZXFJKC_SYLRMXB=0 ARU_ZXFJKC_ZRRXXB=0 ");

    // The rent stored first; then a file with the loan.
    ASSERT_TRUE(saveFile({rent, other}, message)) << message;
    const std::string before = stored();
    EXPECT_FALSE(saveFile({mine}, message));
    EXPECT_NE(message.find(refusal), std::string::npos) << message;
    EXPECT_EQ(stored(), before);

    // Both stored (written past the checks): a parent's workbook is refused too.
    install_->Exec("INSERT INTO ARU_ZXFJKC_ZFDKZCMXB (KJYWRID, NSRID, BSND, MXID, MXLX, SJLY) "
                   "VALUES (7, 'N001', '2024', 'old-loan', 0, '1')");
    TMyExcel parent = Book(a, "2024", "parent.xlsx");
    Parent(parent, "1950-01-01");
    EXPECT_FALSE(saveFile({parent}, message));
    EXPECT_NE(message.find(refusal), std::string::npos) << message;
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_SYLRMXB"), 0);
}

TEST_F(SheetImport, TheAccountingQualificationIsNoLongerCollected) {
    const std::string zzhm = Employee("N001", "张三");
    TMyExcel b = Book(zzhm);
    // The vocational section follows its heading two rows lower.
    Put(b, "继续教育支出", 0, 8, "职业资格继续教育");
    Put(b, "继续教育支出", 1, 10, NameOf(GetCodeDictService()->GetJXJYLXCodeDict(), "22"));
    Put(b, "继续教育支出", 2, 10, "2024-03-01");
    Put(b, "继续教育支出", 3, 10, "会计从业资格");
    Put(b, "继续教育支出", 4, 10, "KJ001");
    Put(b, "继续教育支出", 5, 10, "财政局");
    const TWorkbookResult r = Import(b);
    EXPECT_EQ(r.Outcome, TImportOutcome::Failed);
    EXPECT_NE(r.Message.find("【职业资格继续教育情况】【明细行1】的【证书名称】不再支持采集“会计从业资格”证书"),
              std::string::npos)
        << r.Message;
}

// The time limits on both sides: a degree's 48 months from admission, a
// qualification in its certificate's year, a loan's 240 months from the
// first repayment whatever its term; a row within its limit is saved with
// the months it leaves, one past it refused with the reason.
TEST_F(SheetImport, ContinuingEducationAndLoansAreImportedWithinTheirTimeLimits) {
    IPtr<ICodeDictService> d = GetCodeDictService();
    const auto degree = [](TMyExcel& b, const char* admitted) {
        Put(b, "继续教育支出", 1, 3, admitted);
        Put(b, "继续教育支出", 2, 3, "2026-06-30");
        Put(b, "继续教育支出", 3, 3, "20");
    };
    const auto qualification = [&](TMyExcel& b, const char* issued) {
        Put(b, "继续教育支出", 0, 8, "职业资格继续教育");
        Put(b, "继续教育支出", 1, 10, NameOf(d->GetJXJYLXCodeDict(), "21"));
        Put(b, "继续教育支出", 2, 10, issued);
        Put(b, "继续教育支出", 3, 10, NameOf(d->GetJNRYZYZGCodeDict(), FirstCode(d->GetJNRYZYZGCodeDict())));
        Put(b, "继续教育支出", 4, 10, "ZS001");
        Put(b, "继续教育支出", 5, 10, "人社局");
    };
    const auto loan = [&](TMyExcel& b, const char* firstRepayment) { Loan(b, firstRepayment); };
    struct TCase {
        const char* Name;
        std::function<void(TMyExcel&)> Fill;
        bool Loan;
        const char* Expected;  // the stored validity, or the refusal
    } cases[] = {
        {"degree to August", [&](TMyExcel& b) { degree(b, "2020-09-01"); }, false, "2024-01-01..2024-08-31"},
        {"degree ended", [&](TMyExcel& b) { degree(b, "2020-01-01"); }, false,
         "同一学历（学位）继续教育的扣除期限最长不能超过48个月，入学时间起为2020年1月的扣除期限已于2023年12月届满，"
         "2024年度不能再扣除"},
        {"qualification of the year", [&](TMyExcel& b) { qualification(b, "2024-03-01"); }, false,
         "2024-01-01..2024-12-31"},
        {"qualification of last year", [&](TMyExcel& b) { qualification(b, "2023-12-01"); }, false,
         "职业资格继续教育在取得证书的当年扣除，【发证(批准)日期】2023-12-01不在扣除年度2024年内"},
        {"loan to November", [&](TMyExcel& b) { loan(b, "2004-12-20"); }, true, "2024-01-01..2024-11-30"},
        {"loan ended", [&](TMyExcel& b) { loan(b, "2003-12-20"); }, true,
         "住房贷款利息的扣除期限最长不能超过240个月，首次还款日期为2003-12-20的贷款的扣除期限已于2023年11月届满，"
         "2024年度不能再扣除"},
    };
    std::vector<std::string> ids;
    for (int i = 0; i < int(std::size(cases)); ++i) ids.push_back(Employee("N00" + IntToStr(i + 1), "员工" + IntToStr(i + 1)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TCase& c = cases[i];
        SCOPED_TRACE(c.Name);
        TMyExcel b = Book(ids[i]);
        c.Fill(b);
        const TWorkbookResult r = Import(b);
        if (std::string(c.Expected).find("..") == std::string::npos) {
            EXPECT_EQ(r.Outcome, TImportOutcome::Failed);
            EXPECT_NE(r.Message.find(c.Expected), std::string::npos) << r.Message;
            continue;
        }
        ASSERT_EQ(r.Outcome, TImportOutcome::Imported) << r.Message;
        ASSERT_TRUE(Save()) << lastSave_;
        IPtr<IARU_ZXFJKC_SBMXB> row = c.Loan ? StoredRow(*GetZXFJKCZFDKZCManager(), ids[i])
                                             : StoredRow(*GetZXFJKCJXJYManager(), ids[i]);
        if (!c.Loan) {
            IPtr<IARU_ZXFJKC_SBZB> zb;
            ASSERT_EQ(GetZXFJKCJXJYManager()->LoadZB("2024", Nsr(ids[i]).get(), 0, zb), 0);
            zb->LoadData();
            IPtr<IARU_ZXFJKC_JXJYZB> courses = Supports<IARU_ZXFJKC_JXJYZB>(zb);
            IPtr<IARU_ZXFJKC_SBMXBItems> rows =
                courses->GetXLJYItems()->GetCount() > 0 ? courses->GetXLJYItems() : courses->GetFXLJYItems();
            row = rows->GetCount() > 0 ? rows->GetMXB(0) : nullptr;
        }
        ASSERT_TRUE(row);
        EXPECT_EQ(IsoDate(row->GetKCYXQQ()) + ".." + IsoDate(row->GetKCYXQZ()), c.Expected);
    }
}

TEST_F(SheetImport, AParentIsDeductedFromTheSixtiethBirthdayWithTheYearsStandardForAnOnlyChild) {
    struct Case {
        const char* Year;
        const char* Born;
        const char* From;
        const char* Amount;
    } cases[] = {{"2024", "1964-09-03", "2024-09-03", "3000.00"}, {"2022", "1962-05-17", "2022-05-17", "2000.00"}};
    const std::string ids[] = {Employee("N001", "员工一"), Employee("N002", "员工二")};
    int n = 0;
    for (const Case& c : cases) {
        SetYear(c.Year);
        const std::string zzhm = ids[n++];
        TMyExcel b = Book(zzhm, c.Year);
        Parent(b, c.Born);
        const TWorkbookResult r = Import(b);
        EXPECT_EQ(r.Outcome, TImportOutcome::Imported) << c.Year << r.Message;
        ASSERT_TRUE(Save()) << lastSave_;
        IPtr<IARU_ZXFJKC_SBZB> zb;
        ASSERT_EQ(GetZXFJKCSYLRManager()->LoadZB(c.Year, Nsr(zzhm).get(), 0, zb), 0);
        ASSERT_TRUE(zb);
        zb->LoadData();
        IPtr<IARU_ZXFJKC_SYLRZB> elderly = Supports<IARU_ZXFJKC_SYLRZB>(zb);
        EXPECT_EQ(elderly->GetBNDYKCJE().ToString(), c.Amount) << c.Year;
        IPtr<IARU_ZXFJKC_SBMXB> row = zb->GetMXBItems()->GetMXB(0);
        EXPECT_EQ(IsoDate(row->GetKCYXQQ()), c.From);
        EXPECT_EQ(IsoDate(row->GetKCYXQZ()), std::string(c.Year) + "-12-31");
    }
}

TEST_F(SheetImport, TwoWorkbooksOfOnePersonAreSavedInOrderAndThePersonIsToSubmitAgain) {
    const std::string zzhm = Employee("N001", "张三");
    TMyExcel first = Book(zzhm, "2024", "1.xlsx"), second = Book(zzhm, "2024", "2.xlsx");
    Rent(first, "2024-01", "2024-06");
    Rent(second, "2024-07", "2024-12");
    Parent(second, "1950-01-01");
    EXPECT_EQ(Import(first).Outcome, TImportOutcome::Imported);
    EXPECT_EQ(Import(second).Outcome, TImportOutcome::Imported);
    install_->Exec("UPDATE ARU_ZXFJKC_ZFZJZCZB SET SBBZ = 2");
    ASSERT_TRUE(Save()) << lastSave_;
    // Saved in order: the second workbook's record is the one kept.
    IPtr<IARU_ZXFJKC_SBMXB> lease = StoredRow(*GetZXFJKCZFZJZCManager(), zzhm);
    ASSERT_TRUE(lease);
    EXPECT_EQ(IsoDate(lease->GetKCYXQQ()), "2024-07-01");
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_SYLRMXB"), 1);
    for (const char* table : {"ARU_ZXFJKC_ZFZJZCZB", "ARU_ZXFJKC_SYLRZB"})
        EXPECT_EQ(install_->Count(table, "SBBZ <> 0"), 0) << table;
}

TEST_F(SheetImport, ARecordTheDatabaseRefusesRollsTheWholeDataFileBack) {
    const std::string a = Employee("N001", "张三"), b = Employee("N002", "李四");
    TMyExcel parent = Book(a), rent = Book(b);
    Parent(parent, "1950-01-01");
    Rent(rent, "2024-01", "2024-12");
    install_->Exec("CREATE TRIGGER refuse_rent BEFORE INSERT ON ARU_ZXFJKC_ZFZJZCMXB BEGIN SELECT RAISE(ABORT, '拒绝'); END");
    EXPECT_EQ(Import(parent).Outcome, TImportOutcome::Imported);
    EXPECT_EQ(Import(rent).Outcome, TImportOutcome::Imported);
    EXPECT_FALSE(Save());
    EXPECT_FALSE(lastSave_.empty());
    for (const char* table : {"ARU_ZXFJKC_SYLRZB", "ARU_ZXFJKC_SYLRMXB", "ARU_ZXFJKC_ZFZJZCZB", "ARU_ZXFJKC_ZFZJZCMXB"})
        EXPECT_EQ(install_->Count(table), 0) << table;
}

// A record failing between others fails alone: the records after it meet
// nothing it wrote before it failed, the message is the one it gives alone,
// nothing of the data file is stored, and without the failure the same
// data file is stored whole.
TEST_F(SheetImport, ARecordFailingBetweenOthersFailsAloneAndNothingIsStored) {
    const std::string ids[] = {Employee("N001", "张三"), Employee("N002", "李四"), Employee("N003", "王五")};
    auto importAll = [&] {
        for (int i = 0; i < 3; ++i) {
            TMyExcel b = Book(ids[i], "2024", std::to_string(i) + ".xlsx");
            Rent(b, "2024-01", "2024-12");
            if (i == 2) Parent(b, "1950-01-01");
            EXPECT_EQ(Import(b).Outcome, TImportOutcome::Imported) << i;
        }
    };
    const char* kTables[] = {"ARU_ZXFJKC_SYLRZB", "ARU_ZXFJKC_SYLRMXB", "ARU_ZXFJKC_ZFZJZCZB", "ARU_ZXFJKC_ZFZJZCMXB"};
    // The middle person's rows are written, then the record's head refused.
    install_->Exec("CREATE TRIGGER refuse_head BEFORE INSERT ON ARU_ZXFJKC_ZFZJZCZB WHEN NEW.NSRID = 'N002' "
                   "BEGIN SELECT RAISE(ABORT, '拒绝李四'); END");
    importAll();
    EXPECT_FALSE(Save());
    const std::string alone = lastSave_;
    EXPECT_NE(alone.find("拒绝李四"), std::string::npos) << alone;
    for (const char* table : kTables) EXPECT_EQ(install_->Count(table), 0) << table;

    // The last person's rows refused while rows of the middle one are there.
    install_->Exec("CREATE TRIGGER refuse_after BEFORE INSERT ON ARU_ZXFJKC_ZFZJZCMXB WHEN NEW.NSRID = 'N003' AND "
                   "EXISTS (SELECT 1 FROM ARU_ZXFJKC_ZFZJZCMXB WHERE NSRID = 'N002') "
                   "BEGIN SELECT RAISE(ABORT, '李四的明细仍在'); END");
    importAll();
    EXPECT_FALSE(Save());
    EXPECT_EQ(lastSave_, alone);
    for (const char* table : kTables) EXPECT_EQ(install_->Count(table), 0) << table;

    install_->Exec("DROP TRIGGER refuse_head");
    install_->Exec("DROP TRIGGER refuse_after");
    importAll();
    ASSERT_TRUE(Save()) << lastSave_;
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZFZJZCZB"), 3);
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_SYLRZB"), 1);
}

// A data file imported and saved at once: a result a workbook in their
// order, the clean ones stored and each person to submit; a refused save
// leaves nothing of the file; either way no transaction is left open.
TEST_F(SheetImport, ADataFileIsImportedAndSavedWholeWithAResultAWorkbookInOrder) {
    const std::string a = Employee("N001", "张三"), b = Employee("N002", "李四");
    std::vector<TMyExcel> books = {Book(a, "2024", "1.xlsx"), Book(a, "2023", "2.xlsx"), Book(b, "2024", "3.xlsx"),
                                   Book(b, "2024", "4.xlsx")};
    Rent(books[0], "2024-01", "2024-12");
    Parent(books[2], "1950-01-01");
    const char* kTables[] = {"ARU_ZXFJKC_SYLRZB", "ARU_ZXFJKC_SYLRMXB", "ARU_ZXFJKC_ZFZJZCZB", "ARU_ZXFJKC_ZFZJZCMXB"};
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    importer_.SetDeductionYear(TSheetImporter::CurrentDeductionYear());
    std::vector<TWorkbookResult> results;
    std::string message;

    install_->Exec("CREATE TRIGGER refuse_parent BEFORE INSERT ON ARU_ZXFJKC_SYLRMXB BEGIN SELECT RAISE(ABORT, '拒绝'); END");
    EXPECT_FALSE(importer_.ImportDataFile(books, results, message));
    EXPECT_NE(message.find("拒绝"), std::string::npos) << message;
    EXPECT_EQ(db->TransLevel(), 0);
    for (const char* table : kTables) EXPECT_EQ(install_->Count(table), 0) << table;
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZRRXXB"), 0);

    install_->Exec("DROP TRIGGER refuse_parent");
    message.clear();
    ASSERT_TRUE(importer_.ImportDataFile(books, results, message)) << message;
    EXPECT_EQ(db->TransLevel(), 0);
    ASSERT_EQ(results.size(), books.size());
    const TImportOutcome outcomes[] = {TImportOutcome::Imported, TImportOutcome::Failed, TImportOutcome::Imported,
                                       TImportOutcome::NoData};
    for (size_t i = 0; i < books.size(); ++i) EXPECT_EQ(results[i].Outcome, outcomes[i]) << i;
    EXPECT_EQ(results[1].Message, "扣除年度与系统当前选择的扣除年度不同。\r\n");
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZFZJZCMXB", "NSRID = 'N001'"), 1);
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_SYLRMXB", "NSRID = 'N002'"), 1);
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZRRXXB", "SBBZ = 0"), 2);
}

// The data files of a pass saved together, each still all or nothing and
// read against what the files before it stored: a file the database
// refuses and a file whose loan meets the rent of an earlier one fail with
// the message each gives alone and leave nothing; the files around them
// are stored; no transaction is left open.
TEST_F(SheetImport, DataFilesSavedTogetherKeepEachFileWholeAndItsOwnMessage) {
    const std::string a = Employee("N001", "张三"), b = Employee("N002", "李四"), c = Employee("N003", "王五");
    std::vector<TMyExcel> rentA = {Book(a, "2024", "a.xlsx")}, parentB = {Book(b, "2024", "b.xlsx")},
                          rentC = {Book(c, "2024", "c.xlsx")}, loanA = {Book(a, "2024", "loan.xlsx")};
    Rent(rentA[0], "2024-01", "2024-12");
    Parent(parentB[0], "1950-01-01");
    Rent(rentC[0], "2024-01", "2024-12");
    Loan(loanA[0]);
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    importer_.SetDeductionYear(TSheetImporter::CurrentDeductionYear());
    const auto saveTogether = [&](const std::vector<const std::vector<TMyExcel>*>& books) {
        std::vector<TSheetImporter::TDataFile> files(books.size());
        // A file given as nil cannot be read.
        importer_.ImportDataFiles(files, [&](size_t f, std::vector<TMyExcel>& read) {
            if (books[f]) read = *books[f];
            return books[f] != nullptr;
        });
        EXPECT_EQ(db->TransLevel(), 0);
        return files;
    };
    const auto stored = [&] {
        std::string all;
        for (const char* table : {"ARU_ZXFJKC_ZFZJZCMXB", "ARU_ZXFJKC_ZFDKZCMXB", "ARU_ZXFJKC_SYLRMXB", "ARU_ZXFJKC_ZRRXXB"})
            all += std::string(table) + "=" + IntToStr(install_->Count(table)) + " ";
        return all;
    };
    // What the failing file says saved alone, over what the others stored.
    const auto alone = [&](const std::vector<TMyExcel>& books) {
        std::vector<TWorkbookResult> results;
        std::string message;
        EXPECT_FALSE(importer_.ImportDataFile(books, results, message));
        return message;
    };

    install_->Exec("CREATE TRIGGER refuse_parent BEFORE INSERT ON ARU_ZXFJKC_SYLRMXB BEGIN SELECT RAISE(ABORT, '拒绝'); END");
    std::vector<TSheetImporter::TDataFile> files = saveTogether({&rentA, &parentB, &rentC});
    ASSERT_EQ(files.size(), 3u);
    EXPECT_TRUE(files[0].Saved) << files[0].Message;
    EXPECT_FALSE(files[1].Saved);
    EXPECT_TRUE(files[2].Saved) << files[2].Message;
    EXPECT_NE(files[1].Message.find("拒绝"), std::string::npos) << files[1].Message;
    EXPECT_EQ(files[1].Message, alone(parentB));
    for (const TSheetImporter::TDataFile& file : files) {
        ASSERT_EQ(file.Results.size(), 1u);
        EXPECT_EQ(file.Results[0].Outcome, TImportOutcome::Imported) << file.Results[0].Message;
    }
    EXPECT_EQ(stored(), "ARU_ZXFJKC_ZFZJZCMXB=2 ARU_ZXFJKC_ZFDKZCMXB=0 ARU_ZXFJKC_SYLRMXB=0 ARU_ZXFJKC_ZRRXXB=2 ");
    install_->Exec("DROP TRIGGER refuse_parent");

    // The loan's file reads the rent the file before it stored in the same
    // transaction.
    install_->Exec("DELETE FROM ARU_ZXFJKC_ZFZJZCMXB");
    install_->Exec("DELETE FROM ARU_ZXFJKC_ZFZJZCZB");
    install_->Exec("DELETE FROM ARU_ZXFJKC_ZRRXXB");
    files = saveTogether({&rentA, &loanA, &parentB});
    EXPECT_TRUE(files[0].Saved) << files[0].Message;
    EXPECT_FALSE(files[1].Saved);
    EXPECT_TRUE(files[2].Saved) << files[2].Message;
    EXPECT_NE(files[1].Message.find("纳税人已经采集了住房租金扣除信息，不能再采集住房贷款扣除信息。"), std::string::npos)
        << files[1].Message;
    EXPECT_EQ(files[1].Message, alone(loanA));
    EXPECT_EQ(stored(), "ARU_ZXFJKC_ZFZJZCMXB=1 ARU_ZXFJKC_ZFDKZCMXB=0 ARU_ZXFJKC_SYLRMXB=1 ARU_ZXFJKC_ZRRXXB=2 ");

    // All clean but one that cannot be read: the others saved, once; that
    // one neither imported nor saved.
    install_->Exec("DELETE FROM ARU_ZXFJKC_ZFZJZCMXB");
    install_->Exec("DELETE FROM ARU_ZXFJKC_ZFZJZCZB");
    install_->Exec("DELETE FROM ARU_ZXFJKC_ZRRXXB");
    files = saveTogether({&rentA, nullptr, &rentC});
    EXPECT_TRUE(files[0].Saved && files[2].Saved) << files[0].Message << files[2].Message;
    EXPECT_FALSE(files[1].Read || files[1].Saved);
    EXPECT_TRUE(files[1].Results.empty());
    EXPECT_EQ(files[2].Names, std::vector<std::string>{"c.xlsx"});
    EXPECT_EQ(stored(), "ARU_ZXFJKC_ZFZJZCMXB=2 ARU_ZXFJKC_ZFDKZCMXB=0 ARU_ZXFJKC_SYLRMXB=1 ARU_ZXFJKC_ZRRXXB=2 ");
}

// One data file over stored and new records: a person's rows stand once
// per kind, as the last workbook of the person left them, a refused sheet
// stores nothing, rows an older version left without their main record go,
// and each person saved is to submit again, once.
TEST_F(SheetImport, ADataFileOverStoredAndNewRecordsLeavesEachPersonsKindsOnceAndToSubmit) {
    const std::string ids[] = {Employee("N001", "张三"), Employee("N002", "李四"), Employee("N003", "王五"),
                               Employee("N004", "赵六"), Employee("N005", "钱七")};
    // Stored before: N001's lease without its main record, N002's parent submitted.
    TMyExcel old1 = Book(ids[0], "2024", "old1.xlsx"), old2 = Book(ids[1], "2024", "old2.xlsx");
    Rent(old1, "2024-03", "2024-04");
    Parent(old2, "1950-01-01");
    EXPECT_EQ(Import(old1).Outcome, TImportOutcome::Imported);
    EXPECT_EQ(Import(old2).Outcome, TImportOutcome::Imported);
    ASSERT_TRUE(Save()) << lastSave_;
    install_->Exec("DELETE FROM ARU_ZXFJKC_ZFZJZCZB WHERE NSRID = 'N001'");
    install_->Exec("UPDATE ARU_ZXFJKC_SYLRZB SET SBBZ = 2");
    install_->Exec("UPDATE ARU_ZXFJKC_ZRRXXB SET SBBZ = 2, FKXX = '已受理'");

    TMyExcel books[] = {Book(ids[0], "2024", "1.xlsx"), Book(ids[1], "2024", "2.xlsx"), Book(ids[2], "2024", "3a.xlsx"),
                        Book(ids[2], "2024", "3b.xlsx"), Book(ids[3], "2024", "4.xlsx"), Book(ids[4], "2023", "5.xlsx")};
    Rent(books[0], "2024-01", "2024-06");
    Rent(books[1], "2024-02", "2024-12");
    Parent(books[1], "1950-01-01", "否", "1000");
    Rent(books[2], "2024-01", "2024-06");
    Rent(books[3], "2024-07", "2024-12");
    Parent(books[3], "1951-01-01");
    Rent(books[4], "2024-01", "2024-13");
    Parent(books[4], "1952-01-01");
    Rent(books[5], "2023-01", "2023-12");
    const TImportOutcome outcomes[] = {TImportOutcome::Imported, TImportOutcome::Partly, TImportOutcome::Imported,
                                       TImportOutcome::Imported, TImportOutcome::Partly, TImportOutcome::Failed};
    for (size_t i = 0; i < std::size(books); ++i) {
        const TWorkbookResult r = Import(books[i]);
        EXPECT_EQ(r.Outcome, outcomes[i]) << books[i].FileName << r.Message;
    }
    ASSERT_TRUE(Save()) << lastSave_;

    const auto rows = [&](const std::string& sql) {
        return Value("SELECT group_concat(x, ' ') FROM (" + sql + ")");
    };
    EXPECT_EQ(rows("SELECT NSRID || ':' || SBBZ AS x FROM ARU_ZXFJKC_ZFZJZCZB ORDER BY NSRID"), "N001:0 N002:0 N003:0");
    EXPECT_EQ(rows("SELECT NSRID || ':' || ZLRQQ || '~' || ZLRQZ || ':' || XH AS x FROM ARU_ZXFJKC_ZFZJZCMXB "
                   "ORDER BY NSRID, XH"),
              "N001:2024-01-01~2024-06-30:1 N002:2024-02-01~2024-12-31:1 N003:2024-07-01~2024-12-31:1");
    EXPECT_EQ(rows("SELECT NSRID || ':' || SBBZ || ':' || NSRSF AS x FROM ARU_ZXFJKC_SYLRZB ORDER BY NSRID"),
              "N002:0:10 N003:0:10 N004:0:10");
    EXPECT_EQ(rows("SELECT NSRID || ':' || CSRQ AS x FROM ARU_ZXFJKC_SYLRMXB ORDER BY NSRID"),
              "N002:1950-01-01 N003:1951-01-01 N004:1952-01-01");
    EXPECT_EQ(rows("SELECT NSRID || ':' || SBBZ AS x FROM ARU_ZXFJKC_ZRRXXB ORDER BY NSRID"),
              "N001:0 N002:0 N003:0 N004:0");
    // A stored state set again loses the office's feedback, as a new one has none.
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZRRXXB", "IFNULL(FKXX, '') <> ''"), 0);
}

// Every column of every row a data file stores, over new records and then
// over the stored ones: what the save writes is pinned as a whole (the row
// keys by their first appearance, times the save gave as <now>), so that a
// change of how the rows are written cannot change what they hold.
TEST_F(SheetImport, TheRowsADataFileStoresHoldTheSameValuesColumnForColumn) {
    IPtr<ICodeDictService> d = GetCodeDictService();
    const std::string ids[] = {Employee("N001", "张三"), Employee("N002", "李四"), Employee("N003", "王五")};
    const auto spouse = [&](TMyExcel& b) {
        Put(b, "首页", 3, 5, "有");
        Put(b, "首页", 3, 6, ResidentName());
        Put(b, "首页", 9, 6, ResidentId("19910203", "552"));
        Put(b, "首页", 9, 5, "配偶甲");
    };
    const auto sharer = [&](TMyExcel& b) {
        Put(b, "赡养老人支出", 2, 1, "否");
        Put(b, "赡养老人支出", 4, 1, NameOf(d->GetSYLRFTFSCodeDict(), FirstCode(d->GetSYLRFTFSCodeDict())));
        Put(b, "赡养老人支出", 6, 1, "1000");
        Put(b, "赡养老人支出", 0, 7, "共同赡养人信息");
        Put(b, "赡养老人支出", 1, 9, "兄长甲");
        Put(b, "赡养老人支出", 2, 9, ResidentName());
        Put(b, "赡养老人支出", 3, 9, ResidentId("19850505", "663"));
    };
    const auto child = [&](TMyExcel& b, const char* school) {
        std::vector<std::string> phases;
        for (const std::string& code : SplitString(d->GetEduPhaseCodeDict()->GetPhaseCodes(), '\n'))
            if (!Trim(code).empty()) phases.push_back(Trim(code));
        const std::string phase = phases.at(1);  // past the preschool years
        Put(b, "子女教育支出", 1, 2, NameOf(d->GetRelationShipCodeDict(), FirstCode(d->GetRelationShipCodeDict())));
        Put(b, "子女教育支出", 2, 2, "李小");
        Put(b, "子女教育支出", 3, 2, ResidentName());
        Put(b, "子女教育支出", 4, 2, ResidentId("20150101", "441"));
        Put(b, "子女教育支出", 7, 2, phase);
        Put(b, "子女教育支出", 8, 2, "2021-09");
        Put(b, "子女教育支出", 11, 2, NameOf(d->GetGJDQCodeDict(), "156"));
        Put(b, "子女教育支出", 12, 2, school);
        Put(b, "子女教育支出", 13, 2, "50%");
    };
    const auto courses = [&](TMyExcel& b) {
        Put(b, "继续教育支出", 1, 3, "2022-09-01");
        Put(b, "继续教育支出", 2, 3, "2026-06-30");
        Put(b, "继续教育支出", 3, 3, "20");
        Put(b, "继续教育支出", 0, 8, "职业资格继续教育");
        Put(b, "继续教育支出", 1, 10, NameOf(d->GetJXJYLXCodeDict(), "21"));
        Put(b, "继续教育支出", 2, 10, "2024-03-01");
        Put(b, "继续教育支出", 3, 10, NameOf(d->GetJNRYZYZGCodeDict(), FirstCode(d->GetJNRYZYZGCodeDict())));
        Put(b, "继续教育支出", 4, 10, "ZS001");
        Put(b, "继续教育支出", 5, 10, "人社局");
    };
    const auto loan = [&](TMyExcel& b) { Loan(b, "2010-05-20", "某路2号"); };
    const auto infant = [&](TMyExcel& b) {
        Put(b, "婴幼儿照护费用", 1, 2, NameOf(d->GetRelationShipCodeDict(), FirstCode(d->GetRelationShipCodeDict())));
        Put(b, "婴幼儿照护费用", 2, 2, "王小");
        Put(b, "婴幼儿照护费用", 3, 2, ResidentName());
        Put(b, "婴幼儿照护费用", 4, 2, ResidentId("20230301", "884"));
        Put(b, "婴幼儿照护费用", 7, 2, "100");
    };
    const auto importFile = [&](std::vector<TMyExcel> books) {
        importer_.SetDeductionYear(TSheetImporter::CurrentDeductionYear());
        std::vector<TWorkbookResult> results;
        std::string message;
        ASSERT_TRUE(importer_.ImportDataFile(books, results, message)) << message;
        for (size_t i = 0; i < results.size(); ++i)
            EXPECT_EQ(results[i].Outcome, TImportOutcome::Imported) << books[i].FileName << results[i].Message;
    };
    const char* kTables[] = {"ARU_ZXFJKC_ZNJYZB",   "ARU_ZXFJKC_ZNJYMXB",   "ARU_ZXFJKC_JXJYZB", "ARU_ZXFJKC_JXJYMXB",
                             "ARU_ZXFJKC_ZFDKZCZB", "ARU_ZXFJKC_ZFDKZCMXB", "ARU_ZXFJKC_ZFZJZCZB",
                             "ARU_ZXFJKC_ZFZJZCMXB", "ARU_ZXFJKC_SYLRZB",   "ARU_ZXFJKC_SYLRMXB", "ARU_ZXFJKC_YYZHZB",
                             "ARU_ZXFJKC_YYZHMXB",  "ARU_ZXFJKC_JTXXB",     "ARU_ZXFJKC_JTCYB",  "ARU_ZXFJKC_ZRRXXB"};
    std::map<std::string, std::string> keys;
    const auto stored = [&] {
        std::string all;
        for (const char* table : kTables) all += std::string(table) + ": " + install_->Dump(table) + "\n";
        static const std::regex guid("\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}");
        static const std::regex now("'20[0-9]{2}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}'");
        std::string masked;
        auto at = all.cbegin();
        for (std::sregex_iterator it(all.begin(), all.end(), guid), end; it != end; ++it) {
            masked.append(at, (*it)[0].first);
            auto [entry, added] = keys.emplace(it->str(), "K" + std::to_string(keys.size() + 1));
            masked += entry->second;
            at = (*it)[0].second;
        }
        masked.append(at, all.cend());
        return std::regex_replace(masked, now, "<now>");
    };
    TMyExcel first[] = {Book(ids[0], "2024", "1.xlsx"), Book(ids[1], "2024", "2.xlsx"), Book(ids[2], "2024", "3.xlsx")};
    spouse(first[0]);
    Rent(first[0], "2024-01", "2024-12");
    Parent(first[0], "1950-01-01");
    sharer(first[0]);
    child(first[1], "第一小学");
    courses(first[1]);
    loan(first[2]);
    infant(first[2]);
    importFile({first[0], first[1], first[2]});
    const std::string fresh = stored();

    // Submitted and stamped long ago: the second file changes one child's
    // school and leaves the rest as stored.
    for (const std::string table : kTables)
        if (table != "ARU_ZXFJKC_JTCYB")
            install_->Exec("UPDATE " + table + " SET GXSJ = '1999-01-01 00:00:00'" +
                           (table.find("MXB") != std::string::npos ? ", SBXH = 'SB-' || XH" : ""));
    TMyExcel second[] = {Book(ids[0], "2024", "1.xlsx"), Book(ids[1], "2024", "2.xlsx")};
    Rent(second[0], "2024-01", "2024-12");
    child(second[1], "第二小学");
    importFile({second[0], second[1]});
    const std::string again = stored();
    EXPECT_EQ(fresh, R"~(ARU_ZXFJKC_ZNJYZB: 7,0,NULL,NULL,'N002','2024','1',<now>,NULL,NULL
ARU_ZXFJKC_ZNJYMXB: 7,0,1,0,0,0,'N002','2024','K1','2024-01-01','2024-12-31','1','','',<now>,'李小','201','110101201501014418','2015-01-01','156','20','2021-09-01','0100-01-01','0100-01-01','156','第一小学','',50
ARU_ZXFJKC_JXJYZB: 7,0,'N002','2024','1',<now>
ARU_ZXFJKC_JXJYMXB: 7,0,1,0,0,'N002','2024','K2','2024-01-01','2024-12-31','1','','',<now>,'20','2022-09-01','2026-06-30',NULL,NULL,NULL,NULL,NULL | 7,1,2,0,0,'N002','2024','K3','2024-01-01','2024-12-31','1','','',<now>,NULL,NULL,NULL,'21','2024-03-01','20100','ZS001','人社局'
ARU_ZXFJKC_ZFDKZCZB: 7,0,0,'','N003','2024','1',<now>,'',''
ARU_ZXFJKC_ZFDKZCMXB: 7,0,1,0,0,1,0,0,360,'N003','2024','K4','2024-01-01','2024-12-31','1','','',<now>,'','','','','某路2号','01','证001','','','0100-01-01','','0100-01-01','0100-01-01','2','HT001','2010-05-20','某银行','2024-01-01','2024-12-31',100
ARU_ZXFJKC_ZFZJZCZB: 7,0,NULL,NULL,'N001','2024','1',<now>,NULL,NULL
ARU_ZXFJKC_ZFZJZCMXB: 7,0,1,0,0,'N001','2024','K5','2024-01-01','2024-12-31','1','','',<now>,'110100','0','房东甲','','','','','','','某路1号','','','','2024-01-01','2024-12-31',0
ARU_ZXFJKC_SYLRZB: 7,0,'N001','2024','1',<now>,'20','1',1000
ARU_ZXFJKC_SYLRMXB: 7,0,1,0,0,'N001','2024','K6','2024-01-01','2024-12-31','1','','',<now>,'父亲甲','201','110101195001017710','156','5','1950-01-01','',NULL | 7,1,2,0,0,'N001','2024','K7','0100-01-01','0100-01-01','1','','',<now>,'兄长甲','201','110101198505056637','156',NULL,'0100-01-01',NULL,''
ARU_ZXFJKC_YYZHZB: 7,0,'N003','2024','1',<now>
ARU_ZXFJKC_YYZHMXB: 7,0,1,0,0,0,'N003','2024','K8','2024-01-01','2024-12-31','1','','',<now>,'王小','201','110101202303018842','2023-03-01','156','',100
ARU_ZXFJKC_JTXXB: 7,1,'N001','2024',<now>
ARU_ZXFJKC_JTCYB: 7,201,0,'N001','2024','K9','01','配偶甲','110101199102035529','156',NULL,'1','','1'
ARU_ZXFJKC_ZRRXXB: 7,0,'N001','2024',<now>,'' | 7,0,'N002','2024',<now>,'' | 7,0,'N003','2024',<now>,''
)~");
    // The rent row as stored keeps its key and time; the child's changed row
    // keeps its key, is marked changed and gets the save's time.
    EXPECT_EQ(again, R"~(ARU_ZXFJKC_ZNJYZB: 7,0,NULL,NULL,'N002','2024','1',<now>,NULL,NULL
ARU_ZXFJKC_ZNJYMXB: 7,0,1,1,0,0,'N002','2024','K1','2024-01-01','2024-12-31','1','SB-1','',<now>,'李小','201','110101201501014418','2015-01-01','156','20','2021-09-01','0100-01-01','0100-01-01','156','第二小学','',50
ARU_ZXFJKC_JXJYZB: 7,0,'N002','2024','1','1999-01-01 00:00:00'
ARU_ZXFJKC_JXJYMXB: 7,0,1,0,0,'N002','2024','K2','2024-01-01','2024-12-31','1','SB-1','','1999-01-01 00:00:00','20','2022-09-01','2026-06-30',NULL,NULL,NULL,NULL,NULL | 7,1,2,0,0,'N002','2024','K3','2024-01-01','2024-12-31','1','SB-2','','1999-01-01 00:00:00',NULL,NULL,NULL,'21','2024-03-01','20100','ZS001','人社局'
ARU_ZXFJKC_ZFDKZCZB: 7,0,0,'','N003','2024','1','1999-01-01 00:00:00','',''
ARU_ZXFJKC_ZFDKZCMXB: 7,0,1,0,0,1,0,0,360,'N003','2024','K4','2024-01-01','2024-12-31','1','SB-1','','1999-01-01 00:00:00','','','','','某路2号','01','证001','','','0100-01-01','','0100-01-01','0100-01-01','2','HT001','2010-05-20','某银行','2024-01-01','2024-12-31',100
ARU_ZXFJKC_ZFZJZCZB: 7,0,NULL,NULL,'N001','2024','1',<now>,NULL,NULL
ARU_ZXFJKC_ZFZJZCMXB: 7,0,1,0,0,'N001','2024','K5','2024-01-01','2024-12-31','1','SB-1','','1999-01-01 00:00:00','110100','0','房东甲','','','','','','','某路1号','','','','2024-01-01','2024-12-31',0
ARU_ZXFJKC_SYLRZB: 7,0,'N001','2024','1','1999-01-01 00:00:00','20','1',1000
ARU_ZXFJKC_SYLRMXB: 7,0,1,0,0,'N001','2024','K6','2024-01-01','2024-12-31','1','SB-1','','1999-01-01 00:00:00','父亲甲','201','110101195001017710','156','5','1950-01-01','',NULL | 7,1,2,0,0,'N001','2024','K7','0100-01-01','0100-01-01','1','SB-2','','1999-01-01 00:00:00','兄长甲','201','110101198505056637','156',NULL,'0100-01-01',NULL,''
ARU_ZXFJKC_YYZHZB: 7,0,'N003','2024','1','1999-01-01 00:00:00'
ARU_ZXFJKC_YYZHMXB: 7,0,1,0,0,0,'N003','2024','K8','2024-01-01','2024-12-31','1','SB-1','','1999-01-01 00:00:00','王小','201','110101202303018842','2023-03-01','156','',100
ARU_ZXFJKC_JTXXB: 7,1,'N001','2024','1999-01-01 00:00:00'
ARU_ZXFJKC_JTCYB: 7,201,0,'N001','2024','K9','01','配偶甲','110101199102035529','156',NULL,'1','','1'
ARU_ZXFJKC_ZRRXXB: 7,0,'N001','2024',<now>,'' | 7,0,'N002','2024',<now>,'' | 7,0,'N003','2024','1999-01-01 00:00:00',''
)~");
}

TEST_F(SheetImport, DatesThatAreNoDatesAndRatiosAreReadAsTheClerkWroteThem) {
    const std::string zzhm = Employee("N001", "张三");
    TMyExcel b = Book(zzhm);
    Rent(b, "2024-13", "2024-12");
    const TWorkbookResult r = Import(b);
    EXPECT_EQ(r.Outcome, TImportOutcome::Failed);
    EXPECT_NE(r.Message.find("【明细行1】的【租赁信息】-【租赁期起】不正确，请检查"), std::string::npos) << r.Message;
    struct Ratio {
        const char* Text;
        const char* Percent;
    } ratios[] = {{"0.5", "50.00"}, {"1", "100.00"}, {"50", "50.00"}, {"50%", "50.00"}, {"0.5%", "0.50"}};
    for (const Ratio& c : ratios) {
        std::string percent;
        EXPECT_TRUE(RatioText(c.Text, percent)) << c.Text;
        EXPECT_EQ(percent, c.Percent) << c.Text;
    }
    std::string percent;
    EXPECT_FALSE(RatioText("一半", percent));
}

TEST_F(SheetImport, SeriousIllnessIsCheckedButNotCollectedByTheAgent) {
    const std::string zzhm = Employee("N001", "张三");
    TMyExcel b = Book(zzhm);
    IPtr<ICodeDictService> d = GetCodeDictService();
    Put(b, "大病医疗", 1, 2, "张三");
    Put(b, "大病医疗", 2, 2, NameOf(d->GetRelationShipCodeDict(), d->GetRelationShipCodeDict()->GetSelfCode()));
    Put(b, "大病医疗", 3, 2, ResidentName());
    Put(b, "大病医疗", 4, 2, zzhm);
    Put(b, "大病医疗", 5, 2, NameOf(d->GetGJDQCodeDict(), "156"));
    Put(b, "大病医疗", 6, 2, "1000");
    Put(b, "大病医疗", 7, 2, "30000");
    const TWorkbookResult r = Import(b);
    EXPECT_EQ(r.Outcome, TImportOutcome::Failed);
    EXPECT_NE(r.Message.find("【大病医疗】页签:大病医疗支出不由扣缴义务人采集，本页签未导入。"), std::string::npos);
}

TEST(ImportBooking, TheResultTextCountsEachOutcomeAndListsTheFiles) {
    TImportTally t;
    t.Total = 4;
    BookOutcome(t, "a.xlsx", {TImportOutcome::Imported, "", false});
    BookOutcome(t, "b.xlsx", {TImportOutcome::Partly, "\r\n【子女教育支出】页签:x\r\n", false});
    BookOutcome(t, "c.xlsx", {TImportOutcome::Failed, "Excel文件不是标准模板文件，导入失败。\r\n", false});
    BookOutcome(t, "d.xlsx", {TImportOutcome::NoData, "\r\nExcel文件中无可导数据。\r\n", false});
    const std::string line(51, '=');
    EXPECT_EQ(ResultText(t, ""),
              line + "\r\n共读取[4]个Excel文件，其中[1]个文件导入成功，[1]个文件部分导入成功，[1]个文件导入失败，"
                     "[1]个文件无可导数据\r\n" +
                  line + "\r\n以下文件部分导入成功：\r\n[b.xlsx]文件部分导入成功:\r\n【子女教育支出】页签:x\r\n\r\n" + line +
                  "\r\n以下文件导入失败：\r\n[c.xlsx]文件导入失败:Excel文件不是标准模板文件，导入失败。\r\n\r\n" + line +
                  "\r\n以下文件无可导数据：\r\n[d.xlsx]文件无法导入:\r\nExcel文件中无可导数据。\r\n\r\n" + line + "\r\n");
    TImportTally partOnly;
    partOnly.Total = 3;
    BookOutcome(partOnly, "p", {TImportOutcome::Partly, "m", false});
    BookOutcome(partOnly, "f", {TImportOutcome::Failed, "m", false});
    BookOutcome(partOnly, "n", {TImportOutcome::NoData, "m", false});
    EXPECT_NE(ResultText(partOnly, "用户终止操作").find(
                  "共读取[3]个Excel文件\r\n用户终止操作，其中[1]个文件部分导入成功，[1]个文件导入失败，[1]个文件无可导数据"),
              std::string::npos);
}

}  // namespace
}  // namespace kv::test
