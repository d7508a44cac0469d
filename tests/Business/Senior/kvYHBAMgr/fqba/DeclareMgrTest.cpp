// The storage of the instalment-filing heads: new heads, loading a month,
// insert, update with the recount, delete with the head's rows, and the
// stock-option refusal, with the summary files of the saves.
#include <filesystem>

#include "YHBATestEnv.h"
#include "f_ARU_YHBA_FQBADeclareInfo.h"
#include "f_ARU_YHBA_FQBADeclareMgr.h"
#include "f_ARU_YHBA_SaveProtocol.h"

namespace kv::test {
namespace {

class FQBADeclareMgr : public YHBATest {
protected:
    IPtr<IARU_YHBA_FQBADeclareInfo> NewHead(IARU_YHBA_FQBADeclareMgr& mgr, int kind) {
        IPtr<IARU_YHBA_FQBADeclareInfo> head;
        mgr.NewDeclareInfo(head);
        head->SetFQBALB(kind);
        head->SetDZ("北京市朝阳区");
        head->SetLXR("王会计");
        head->SetDH("010-12345678");
        head->SetGBZE(Amount("1000000"));
        return head;
    }
    static IPtr<IItems> List(std::initializer_list<IPtr<IARU_YHBA_FQBADeclareInfo>> heads) {
        IPtr<IARU_YHBA_FQBADeclareInfos> list = New<TARU_YHBA_FQBADeclareInfos>();
        for (const auto& h : heads) list->AddDeclareInfo(h.get());
        return list;
    }
    // The summary file the manager's error names, read back and removed.
    static std::string Report(IARU_YHBA_FQBADeclareMgr& mgr) {
        IPtr<IErrorInfo> error = mgr.GetLastError();
        EXPECT_EQ(error->GetErrorCode(), 2);
        const std::string path = error->GetErrorMsg();
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        const std::string text = GbkToUtf8(LoadStringFromFile(path));
        std::filesystem::remove(path);
        return text;
    }
    void StoreDetail(const char* wyid, const char* wysbh, const char* sdyf, const char* nsrid, const char* tax) {
        install_->Exec(Format("INSERT INTO ARU_FQBA_GQJLMXB (KJYWRID, WYSBH, SDYF, WYID, NSRID, YNSSDE) VALUES "
                              "(7, '%s', '%s', '%s', '%s', %s)",
                              {wysbh, sdyf, wyid, nsrid, tax}));
    }
    TARU_YHBA_FQBAGQJLDeclareMgr award_;
};

TEST_F(FQBADeclareMgr, NewHeadsCarryTheMonthsAgentNumberAndKindDefaults) {
    IPtr<IARU_YHBA_FQBADeclareInfo> head;
    award_.NewDeclareInfo(head);
    EXPECT_EQ(head->GetSDYF(), "202402");
    EXPECT_EQ(head->GetKJYWRID(), kYHBAAgent);
    EXPECT_EQ(head->GetFQBALB(), 0);
    EXPECT_EQ(Supports<IARU_YHBA_FQBAGQJLDeclareInfo>(head)->GetGQJGQDFF(), 1);
    const std::string prefix = std::string("SB06GS86_") + kYHBAAgentCode + "_";
    ASSERT_EQ(head->GetWYSBH().rfind(prefix, 0), 0u) << head->GetWYSBH();
    EXPECT_EQ(head->GetWYSBH().size(), prefix.size() + 17 + 5);
    EXPECT_EQ(head->GetWYSBH().substr(head->GetWYSBH().size() - 5), "_0_01");
    IPtr<IARU_YHBA_FQBADeclareInfo> next;
    award_.NewDeclareInfo(next);
    EXPECT_NE(next->GetWYSBH(), head->GetWYSBH());
    TARU_YHBA_FQBAGPQQDeclareMgr options;
    options.NewDeclareInfo(head);
    EXPECT_EQ(Supports<IARU_YHBA_FQBAGPQQDeclareInfo>(head)->GetFQJSLB(), "2");
}

TEST_F(FQBADeclareMgr, InsertLoadAndUpdateKeepTheRecordTimeAndRecount) {
    IPtr<IARU_YHBA_FQBADeclareInfo> head = NewHead(award_, kFQBA_GQJL);
    Supports<IARU_YHBA_FQBAGQJLDeclareInfo>(head)->SetMGJG(Amount("3.25"));
    ASSERT_EQ(award_.SaveObjects(List({head}).get(), kSaveTypeInsert, nullptr), 0);
    EXPECT_EQ(Report(award_), "共处理1条记录，其中：新增成功1条。");
    const std::string stored = install_->Value("SELECT FQBASJ FROM ARU_FQBA_GQJLSBB");
    EXPECT_EQ(stored.substr(0, 4), FormatDateTime("yyyy", Now()));
    EXPECT_EQ(install_->Value("SELECT SBSJ FROM ARU_FQBA_GQJLSBB"), "1899-12-30 00:00:00");

    StoreDetail("R1", head->GetWYSBH().c_str(), "202402", "P1", "100.5");
    StoreDetail("R2", head->GetWYSBH().c_str(), "202402", "P1", "200");
    IPtr<IARU_YHBA_FQBADeclareInfos> heads;
    ASSERT_EQ(award_.LoadObjects(heads, "202402", nullptr), 0);
    ASSERT_EQ(heads->GetCount(), 1);
    IPtr<IARU_YHBA_FQBADeclareInfo> loaded = heads->GetDeclareInfo(0);
    EXPECT_EQ(loaded->GetFQBALB(), 2);
    EXPECT_EQ(loaded->GetLXR(), "王会计");
    EXPECT_EQ(Supports<IARU_YHBA_FQBAGQJLDeclareInfo>(loaded)->GetMGJG(), Amount("3.25"));
    loaded->SetNSRS(9);
    loaded->SetLXR("李会计");
    ASSERT_EQ(award_.SaveObjects(List({loaded}).get(), kSaveTypeUpdate, nullptr), 0);
    EXPECT_EQ(Report(award_), "共处理1条记录，其中：更新成功1条。");
    EXPECT_EQ(install_->Value("SELECT NSRS || '/' || NSRC || '/' || YNSSDE || '/' || LXR FROM ARU_FQBA_GQJLSBB"),
              "1/2/300.5/李会计");
    EXPECT_EQ(install_->Value("SELECT FQBASJ FROM ARU_FQBA_GQJLSBB"), stored);

    heads = nullptr;
    ASSERT_EQ(award_.LoadObjects(heads, "202403", nullptr), 0);
    EXPECT_EQ(heads->GetCount(), 0);
}

TEST_F(FQBADeclareMgr, DeleteTakesTheRowsOfItsMonthOnly) {
    IPtr<IARU_YHBA_FQBADeclareInfo> head = NewHead(award_, kFQBA_GQJL);
    ASSERT_EQ(award_.SaveObjects(List({head}).get(), kSaveTypeInsert, nullptr), 0);
    Report(award_);
    StoreDetail("R1", head->GetWYSBH().c_str(), "202402", "P1", "1");
    StoreDetail("R2", head->GetWYSBH().c_str(), "202401", "P1", "1");
    ASSERT_EQ(award_.SaveObjects(List({head}).get(), kSaveTypeDelete, nullptr), 0);
    EXPECT_EQ(Report(award_), "共处理1条记录，其中：删除成功1条。");
    EXPECT_EQ(install_->Count("ARU_FQBA_GQJLSBB"), 0);
    EXPECT_EQ(install_->Value("SELECT WYID FROM ARU_FQBA_GQJLMXB"), "R2");
}

TEST_F(FQBADeclareMgr, FailuresAndRefusals) {
    // A repeated filing number fails alone; the list goes on.
    IPtr<IARU_YHBA_FQBADeclareInfo> first = NewHead(award_, kFQBA_GQJL), second = NewHead(award_, kFQBA_GQJL);
    EXPECT_EQ(award_.SaveObjects(List({first, first, second}).get(), kSaveTypeInsert, nullptr), -1);
    EXPECT_EQ(Report(award_), "共处理3条记录，其中：新增成功2条，新增失败1条。");
    EXPECT_EQ(install_->Count("ARU_FQBA_GQJLSBB"), 2);

    EXPECT_EQ(award_.SaveObjects(List({first}).get(), "savetype=insert;", nullptr), -1);
    EXPECT_EQ(award_.GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(award_.GetLastError()->GetErrorMsg(), "参数传入错误：保存类型【savetype=insert;】");
    EXPECT_EQ(award_.SaveObjects(List({}).get(), kSaveTypeInsert, nullptr), -1);
    EXPECT_EQ(award_.GetLastError()->GetErrorMsg(), kNothingToSave);
    EXPECT_EQ(award_.SaveObjects(nullptr, kSaveTypeInsert, nullptr), -1);

    TARU_YHBA_FQBAGPQQDeclareMgr options;
    IPtr<IARU_YHBA_FQBADeclareInfo> a = NewHead(options, 1), b = NewHead(options, 1), c = NewHead(options, 1);
    EXPECT_EQ(options.SaveObjects(List({a, b, c}).get(), kSaveTypeInsert, nullptr), -1);
    EXPECT_EQ(Report(options), "共处理3条记录，其中：失败3条。\r\n失败原因：\r\n" + std::string(kGPQQLapsed));
    EXPECT_EQ(install_->Count("ARU_FQBA_GPQQSBB"), 0);
}

TEST_F(FQBADeclareMgr, ALoadWithoutItsTableFailsAsADatabaseFailure) {
    install_->Exec("DROP TABLE ARU_FQBA_ZZGBSBB");
    TARU_YHBA_FQBAZZGBDeclareMgr capitalisation;
    IPtr<IARU_YHBA_FQBADeclareInfos> heads;
    EXPECT_EQ(capitalisation.LoadObjects(heads, "202402", nullptr), -1);
    EXPECT_EQ(capitalisation.GetLastError()->GetErrorCode(), 1000002);
    EXPECT_EQ(capitalisation.GetLastError()->GetErrorMsg(), "执行数据库操作失败，请联系主管税务机关。");
}

}  // namespace
}  // namespace kv::test
