// Storing, loading by condition and deleting equity-incentive reports in
// the local database.
#include <filesystem>

#include "GQJLQKBGBTestEnv.h"
#include "f_BaseFuncsIntf.h"

namespace kv::test {
namespace {

class GQJLQKBGBStorage : public GQJLQKBGBTest {
protected:
    // A stored report of the subject company, reported at the time, in the state.
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> Stored(const std::string& subject, TDateTime reported, int32_t state = 0,
                                          std::initializer_list<const char*> persons = {"P1"}) {
        IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = ValidReport(*manager_, persons);
        head->SetBDQYMC(subject);
        head->SetBGSJ(reported);
        head->SetSBZT(state);
        EXPECT_EQ(manager_->SaveObject(head.get()), 0) << manager_->GetLastError()->GetErrorMsg();
        return head;
    }
    std::vector<std::string> Loaded(const std::string& from, const std::string& to, const std::string& name,
                                    int32_t state = -1) {
        IPtr<IARU_YHBA_BJLDXJBQKQueryCondition> c = manager_->NewQueryCondition();
        c->SetBGSJQ(from);
        c->SetBGSJZ(to);
        c->SetQYMC(name);
        c->SetSBZT(state);
        IPtr<IARU_YHBA_GQJLQKBGBSBInfos> heads;
        EXPECT_EQ(manager_->LoadObjects(heads, c.get(), nullptr), 0) << manager_->GetLastError()->GetErrorMsg();
        std::vector<std::string> names;
        for (int i = 0; heads && i < heads->GetCount(); ++i) names.push_back(heads->GetSBInfo(i)->GetBDQYMC());
        return names;
    }
    static TDateTime At(int y, int m, int d, int h, int n, int s) { return EncodeDateTime(y, m, d, h, n, s); }
    std::string ResultFile() { return ResultFileText(*manager_->GetLastError()); }
};

using V = std::vector<std::string>;

TEST_F(GQJLQKBGBStorage, AStoredReportLoadsWithItsRowsAndPersons) {
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = Stored("甲", At(2024, 3, 5, 9, 30, 0), 0, {"P1", "P2"});
    head->SetGQJLXSBZ("O'Brien");
    ASSERT_EQ(manager_->SaveObject(head.get()), 0);
    IPtr<IARU_YHBA_GQJLQKBGBSBInfos> heads;
    ASSERT_EQ(manager_->LoadObjects(heads, nullptr, nullptr), 0);
    ASSERT_EQ(heads->GetCount(), 1);
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> got = heads->GetSBInfo(0);
    EXPECT_EQ(got->GetWYSBH(), head->GetWYSBH());
    EXPECT_EQ(got->GetGQJLXSBZ(), "O'Brien");
    EXPECT_EQ(got->GetBGRS(), 2);
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", got->GetBGSJ()), "2024-03-05 09:30:00");
    EXPECT_EQ(IsoDate(got->GetJDSSGQJLJHRQ()), "2020-01-15");
    ASSERT_EQ(got->GetItems()->GetCount(), 2);
    IPtr<IARU_YHBA_BJLDXJBQKItem> row = got->GetItems()->GetBJLDXJBQKItem(1);
    EXPECT_EQ(row->GetNsr()->GetXM(), "李四");
    EXPECT_EQ(row->GetSYJG(), Amount("2.5"));
    EXPECT_EQ(row->GetSYGS(), 1000);
    EXPECT_EQ(IsoDate(row->GetKXQR()), "2022-06-10");
    EXPECT_EQ(row->GetZW(), "1");
    std::string msg;
    EXPECT_EQ(got->Verify(msg), 0) << msg;
}

TEST_F(GQJLQKBGBStorage, TheConditionBoundsTheDaysNamesAndState) {
    Stored("甲科技", At(2024, 2, 29, 23, 59, 59), 0);
    Stored("乙科技", At(2024, 3, 31, 23, 59, 59), 2);
    Stored("持股50%公司", At(2024, 3, 10, 8, 0, 0), 3);
    Stored("持股500公司", At(2024, 3, 9, 8, 0, 0), 1);
    EXPECT_EQ(Loaded("", "", ""), (V{"乙科技", "持股50%公司", "持股500公司", "甲科技"}));
    EXPECT_EQ(Loaded("2024-03-01", "2024-03-31", ""), (V{"乙科技", "持股50%公司", "持股500公司"}));
    EXPECT_EQ(Loaded("", "2024-03-09", ""), (V{"持股500公司", "甲科技"}));
    EXPECT_EQ(Loaded("", "", "50%"), (V{"持股50%公司"}));
    EXPECT_EQ(Loaded("", "", "乙"), (V{"乙科技"}));
    EXPECT_EQ(Loaded("", "", "实施股份"), (V{"乙科技", "持股50%公司", "持股500公司", "甲科技"}));
    EXPECT_EQ(Loaded("", "", "'"), V{});
    EXPECT_EQ(Loaded("", "", "", 3), (V{"持股50%公司"}));
    EXPECT_EQ(Loaded("", "", "", manager_->GetSBZTCode("全部")).size(), 4u);
}

TEST_F(GQJLQKBGBStorage, ARowWhosePersonLeftTheRegisterKeepsItsKeyOnAnEmptyRecord) {
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = Stored("甲", At(2024, 3, 5, 9, 0, 0), 0, {"P1", "P2"});
    install_->Exec("UPDATE ARU_GQJLQKBGBMXB SET NSRID='GONE' WHERE NSRID='P2'");
    IPtr<IARU_YHBA_GQJLQKBGBSBInfos> heads;
    ASSERT_EQ(manager_->LoadObjects(heads, nullptr, nullptr), 0);
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> got = heads->GetSBInfo(0);
    EXPECT_EQ(got->GetItems()->GetBJLDXJBQKItem(1)->GetNsr()->GetXM(), "");
    got->GetItems()->Delete(0);
    ASSERT_EQ(manager_->SaveObject(got.get()), 0);
    EXPECT_EQ(install_->Value("SELECT group_concat(NSRID, ',') || '|' || count(*) FROM ARU_GQJLQKBGBMXB"), "GONE|1");
    got->GetItems()->Clear();
    ASSERT_EQ(manager_->SaveObject(got.get()), 0);
    EXPECT_EQ(install_->Value("SELECT count(*) FROM ARU_GQJLQKBGBMXB"), "0");
    EXPECT_EQ(install_->Value("SELECT BGRS FROM ARU_GQJLQKBGBSBB"), "0");
}

TEST_F(GQJLQKBGBStorage, AFailedStatementKeepsWhatWasStored) {
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = Stored("甲", At(2024, 3, 5, 9, 0, 0), 0, {"P1"});
    install_->Exec("CREATE TRIGGER no_rows BEFORE INSERT ON ARU_GQJLQKBGBMXB BEGIN SELECT RAISE(ABORT, 'x'); END");
    head->SetBDQYMC("乙");
    EXPECT_EQ(manager_->SaveObject(head.get()), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1000002);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "执行数据库操作失败，请联系主管税务机关。");
    EXPECT_EQ(install_->Value("SELECT BDQYMC || count(*) FROM ARU_GQJLQKBGBSBB"), "甲1");
    EXPECT_EQ(install_->Value("SELECT count(*) FROM ARU_GQJLQKBGBMXB"), "1");
    EXPECT_EQ(manager_->SaveObject(nullptr), -1);
}

TEST_F(GQJLQKBGBStorage, OneAcceptedReportIsNotDeleted) {
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = Stored("甲", At(2024, 3, 5, 9, 0, 0), 2);
    IPtr<IARU_YHBA_GQJLQKBGBSBInfos> list = manager_->NewSBInfos();
    list->AddSBInfo(head.get());
    EXPECT_EQ(manager_->DeleteObjects(list.get(), nullptr), 0);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "已申报数据不可删除。");
    EXPECT_EQ(install_->Value("SELECT count(*) FROM ARU_GQJLQKBGBSBB"), "1");
    head->SetSBZT(3);
    EXPECT_EQ(manager_->DeleteObjects(list.get(), nullptr), 0);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "数据删除成功。");
    EXPECT_EQ(install_->Value("SELECT count(*) FROM ARU_GQJLQKBGBSBB"), "0");
    EXPECT_EQ(install_->Value("SELECT count(*) FROM ARU_GQJLQKBGBMXB"), "0");
}

TEST_F(GQJLQKBGBStorage, SeveralReportsDeleteThoseNotAcceptedWithAResultFile) {
    IPtr<IARU_YHBA_GQJLQKBGBSBInfos> list = manager_->NewSBInfos();
    list->AddSBInfo(Stored("甲", At(2024, 3, 5, 9, 0, 0), 0).get());
    list->AddSBInfo(Stored("乙", At(2024, 3, 6, 10, 0, 0), 2).get());
    list->AddSBInfo(Stored("丙", At(2024, 3, 7, 11, 0, 0), 3).get());
    EXPECT_EQ(manager_->DeleteObjects(list.get(), nullptr), 0);
    const std::string rule(51, '=');
    EXPECT_EQ(ResultFile(), "报告时间：2024-03-06 10:00:00 为已申报数据，不可删除。\r\n" + rule +
                                "\r\n共处理[3]条数据，可删除数据[2]条\r\n" + rule);
    EXPECT_EQ(install_->Value("SELECT group_concat(BDQYMC) FROM ARU_GQJLQKBGBSBB"), "乙");
    EXPECT_EQ(manager_->DeleteObjects(manager_->NewSBInfos().get(), nullptr), 0);
    EXPECT_EQ(ResultFile(), rule + "\r\n共处理[0]条数据，可删除数据[0]条\r\n" + rule);
}

TEST_F(GQJLQKBGBStorage, TheLikePreparationEscapesWildcardsAndItsOwnMark) {
    EXPECT_EQ(GetBaseFuncs()->PrepareLikeText("5%_a\\b'"), "5\\%\\_a\\\\b'");
}

}  // namespace
}  // namespace kv::test
