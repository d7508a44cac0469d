// The cash-reward records: the code tables and their conversions, a new
// head's and row's values, the rows' total, copies, the lists, and the
// checks of a row and of a whole filing.
#include <regex>

#include "KJCGZHXJTestEnv.h"
#include "f_ARU_YHBA_KJCGZHXJManager.h"

namespace kv::test {
namespace {

std::string Tomorrow() { return IsoDate(TDateTime(Now().Value + 1)); }

class KJCGZHXJRecords : public KJCGZHXJTest {};

TEST_F(KJCGZHXJRecords, CodesAndNamesConvertExactlyByTheirTables) {
    using Convert = void (IARU_YHBA_KJCGZHXJJLBAManager::*)(const std::string&, std::string&);
    struct TCase {
        Convert Method;
        const char* In;
        const char* Out;
    } cases[] = {
        {&IARU_YHBA_KJCGZHXJJLBAManager::GetKJYWRLXCode, "其他", "99"},
        {&IARU_YHBA_KJCGZHXJJLBAManager::GetKJYWRLXCode, "其它", ""},
        {&IARU_YHBA_KJCGZHXJJLBAManager::GetKJYWRLXName, "02", "国家设立的高校"},
        {&IARU_YHBA_KJCGZHXJJLBAManager::GetKJYWRLXName, "2", ""},
        {&IARU_YHBA_KJCGZHXJJLBAManager::GetZHFSName, "2", "许可使用"},
        {&IARU_YHBA_KJCGZHXJJLBAManager::GetZHFSName, "3", ""},
        {&IARU_YHBA_KJCGZHXJJLBAManager::GetZHFSCode, "转让", "1"},
        {&IARU_YHBA_KJCGZHXJJLBAManager::GetKJCGLXName, "99", "科技部、财政部、国家税务总局确定的其他科技成果"},
        {&IARU_YHBA_KJCGZHXJJLBAManager::GetKJCGLXCode, "计算机软件著作权", "02"},
        {&IARU_YHBA_KJCGZHXJJLBAManager::GetKJCGLXCode, "计算机软件著作权 ", ""},
    };
    for (const TCase& c : cases) {
        std::string out = "left over";
        ((*mgr_).*c.Method)(c.In, out);
        EXPECT_EQ(out, c.Out) << c.In;
    }
    EXPECT_EQ(mgr_->GetKJCGLXList().size(), 6u);
    EXPECT_EQ(mgr_->GetKJCGLXList()[0], "专利技术（含国防专利）");
    EXPECT_EQ(mgr_->GetKJYWRLXList().back(), "其他");
    EXPECT_EQ(mgr_->GetZHFSList(), (std::vector<std::string>{"转让", "许可使用"}));

    std::string text = "x";
    mgr_->GetSBZTText(4, text);
    EXPECT_EQ(text, "");
    mgr_->GetSBZTText(3, text);
    EXPECT_EQ(text, "申报失败");
    EXPECT_EQ(mgr_->GetSBZTCode(""), 0);
    EXPECT_EQ(mgr_->GetSBZTCode("申报处理中"), 1);
}

TEST_F(KJCGZHXJRecords, ANewHeadAndRowBelongToTheCurrentAgentAndMonth) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = mgr_->NewSBInfo();
    EXPECT_EQ(head->GetKJYWRID(), kYHBAAgent);
    EXPECT_EQ(head->GetSDYF(), "202402");
    EXPECT_EQ(head->GetSBZT(), 0);
    EXPECT_EQ(head->GetSBLX(), 0);
    EXPECT_EQ(head->GetBASJ(), IsoDate(Now()));
    EXPECT_EQ(head->GetQDZHSRJE(), Currency());
    EXPECT_EQ(head->GetItemCount(), 0);
    EXPECT_TRUE(std::regex_match(head->GetSBJLH(), std::regex("DR[0-9]{14}"))) << head->GetSBJLH();
    EXPECT_TRUE(std::regex_match(head->GetWYSBH(),
                                 std::regex(std::string("SB0699_") + kYHBAAgentCode + "_[0-9]{17}_0_01")))
        << head->GetWYSBH();
    EXPECT_NE(mgr_->NewSBInfo()->GetWYSBH(), head->GetWYSBH());

    IPtr<IARU_YHBA_KJCGZHXJJLBAItem> row = mgr_->NewItem();
    EXPECT_EQ(row->GetKJYWRID(), kYHBAAgent);
    ASSERT_TRUE(row->GetNsr());
    EXPECT_EQ(row->GetNsr()->GetXM(), "");
    row->SetNsr(nullptr);
    EXPECT_TRUE(row->GetNsr());
    std::string msg = "x";
    EXPECT_EQ(head->Verify(msg), 0);
}

TEST_F(KJCGZHXJRecords, TheTotalIsTheExactSumOfTheRows) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = RewardHead(*mgr_, {});
    EXPECT_EQ(head->GetXJJLJEHJ(), Currency());
    for (const char* amount : {"0.10", "0.20"}) head->GetItems()->AddXJJLItem(RewardRow(*mgr_, nullptr, amount).get());
    EXPECT_EQ(head->GetXJJLJEHJ(), Amount("0.30"));
}

TEST_F(KJCGZHXJRecords, ACopyHoldsExactlyTheSourcesRowsAsNewObjects) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> source = RewardHead(*mgr_, {Staff("P1").get(), Staff("P2").get()});
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> target = RewardHead(*mgr_, {Staff("P3").get()});
    target->AssignFrom(source.get());
    EXPECT_EQ(target->GetWYSBH(), source->GetWYSBH());
    EXPECT_EQ(target->GetKJCGMC(), "一种锂电池");
    ASSERT_EQ(target->GetItemCount(), 2);
    for (int i = 0; i < 2; ++i) {
        IPtr<IARU_YHBA_KJCGZHXJJLBAItem> copy = target->GetItems()->GetXJJLItem(i);
        IPtr<IARU_YHBA_KJCGZHXJJLBAItem> original = source->GetItems()->GetXJJLItem(i);
        EXPECT_NE(copy.get(), original.get());
        EXPECT_NE(copy->GetNsr().get(), original->GetNsr().get());
        EXPECT_EQ(copy->GetNsr()->GetNSRID(), original->GetNsr()->GetNSRID());
        EXPECT_EQ(copy->GetXJJLJE(), original->GetXJJLJE());
    }
    // Onto itself, nothing is lost.
    source->AssignFrom(source.get());
    EXPECT_EQ(source->GetItemCount(), 2);
}

TEST_F(KJCGZHXJRecords, ListsFindTheirOwnElementsOnly) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = RewardHead(*mgr_, {Staff("P1").get()});
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> other = RewardHead(*mgr_, {Staff("P1").get()});
    IPtr<IARU_YHBA_KJCGZHXJJLBAItems> rows = head->GetItems();
    EXPECT_EQ(rows->IndexOfXJJLItem(rows->GetXJJLItem(0).get()), 0);
    EXPECT_EQ(rows->IndexOfXJJLItem(other->GetItems()->GetXJJLItem(0).get()), -1);
    EXPECT_FALSE(rows->GetXJJLItem(rows->GetCount()));
    EXPECT_FALSE(rows->GetXJJLItem(-1));
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfos> heads = Heads(*mgr_, {head});
    EXPECT_EQ(heads->IndexOfSBInfo(head.get()), 0);
    EXPECT_EQ(heads->IndexOfSBInfo(other.get()), -1);
    EXPECT_FALSE(heads->GetSBInfo(1));
    head->SetItems(nullptr);
    EXPECT_EQ(head->GetItemCount(), 0);
}

TEST_F(KJCGZHXJRecords, ARowIsCheckedInOrderUpToItsFirstFault) {
    struct TCase {
        void (*Change)(IARU_YHBA_KJCGZHXJJLBAItem&);
        const char* Message;
    } cases[] = {
        {[](IARU_YHBA_KJCGZHXJJLBAItem& r) { r.GetNsr()->SetXM(""); }, "姓名不能为空"},
        {[](IARU_YHBA_KJCGZHXJJLBAItem& r) { r.GetNsr()->SetZZHM(""); }, "证件号码不能为空。"},
        {[](IARU_YHBA_KJCGZHXJJLBAItem& r) { r.GetNsr()->SetZZHM("110105194912319999"); }, "人员信息不存在。"},
        {[](IARU_YHBA_KJCGZHXJJLBAItem& r) { r.SetXJJLJE(Currency()); }, "现金奖励金额必须大于0.00。"},
        {[](IARU_YHBA_KJCGZHXJJLBAItem& r) { r.SetXJJLJE(Amount("-1")); }, "现金奖励金额必须大于0.00。"},
        {[](IARU_YHBA_KJCGZHXJJLBAItem& r) { r.SetXJJLHQSJ(""); }, "现金奖励获得时间不能为空。"},
        {[](IARU_YHBA_KJCGZHXJJLBAItem& r) { r.SetXJJLHQSJ(Tomorrow()); }, "现金奖励获得时间不能大于当前时间。"},
        {[](IARU_YHBA_KJCGZHXJJLBAItem& r) { r.SetXJJLHQSJ("去年"); }, "现金奖励获得时间格式不正确。"},
        {[](IARU_YHBA_KJCGZHXJJLBAItem& r) { r.SetXJJLHQSJ(IsoDate(Now())); }, ""},
    };
    for (const TCase& c : cases) {
        IPtr<IARU_YHBA_KJCGZHXJJLBAItem> row = RewardRow(*mgr_, Staff("P1").get());
        c.Change(*row);
        std::string msg = "left over";
        EXPECT_EQ(row->Verify(msg), *c.Message ? -1 : 0) << c.Message;
        EXPECT_EQ(msg, c.Message);
    }
}

TEST_F(KJCGZHXJRecords, AFilingsCheckStopsAtTheHeadsFirstFault) {
    struct TCase {
        void (*Change)(IARU_YHBA_KJCGZHXJJLBASBInfo&);
        const char* Message;
    } cases[] = {
        {[](IARU_YHBA_KJCGZHXJJLBASBInfo& h) {
             h.SetKJYWRLX("");
             h.SetKJCGMC("");
         },
         "扣缴义务人类型未选择。"},
        {[](IARU_YHBA_KJCGZHXJJLBASBInfo& h) { h.SetKJCGMC(""); }, "科技成果名称不能为空。"},
        {[](IARU_YHBA_KJCGZHXJJLBASBInfo& h) { h.SetKJCGLX(""); }, "科技成果类型未选择。"},
        {[](IARU_YHBA_KJCGZHXJJLBASBInfo& h) { h.SetZHFS(""); }, "转化方式未选择。"},
        {[](IARU_YHBA_KJCGZHXJJLBASBInfo& h) { h.SetJSHTXMMC(""); }, "技术合同项目名称不能为空。"},
        {[](IARU_YHBA_KJCGZHXJJLBASBInfo& h) { h.SetQDZHSRJE(Currency()); }, "取得转化收入金额必须大于0。"},
        {[](IARU_YHBA_KJCGZHXJJLBASBInfo& h) { h.SetQDZHSRSJ(""); }, "取得转化收入时间不能为空。"},
        {[](IARU_YHBA_KJCGZHXJJLBASBInfo& h) { h.SetQDZHSRSJ(Tomorrow()); }, "取得转化收入时间不能大于当前时间。"},
        {[](IARU_YHBA_KJCGZHXJJLBASBInfo& h) { h.SetGSJGWJMC(""); }, "公示结果文件名称不能为空。"},
        {[](IARU_YHBA_KJCGZHXJJLBASBInfo& h) { h.GetItems()->Clear(); }, "科技人员取得现金奖励基本情况不能为空。"},
        // Not checked.
        {[](IARU_YHBA_KJCGZHXJJLBASBInfo& h) {
             h.SetFZBM("");
             h.SetKJCGZSBH("");
             h.SetJSHTBH("");
             h.SetQDZHSRSJ(IsoDate(Now()));
         },
         ""},
    };
    for (const TCase& c : cases) {
        IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = RewardHead(*mgr_, {Staff("P1").get()});
        c.Change(*head);
        EXPECT_EQ(mgr_->VerifyObject(head.get()), *c.Message ? -1 : 0) << c.Message;
        EXPECT_EQ(Code(), 1);
        EXPECT_EQ(Error(), c.Message);
    }
}

TEST_F(KJCGZHXJRecords, AFilingsCheckNumbersEveryFailedRow) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = RewardHead(*mgr_, {Staff("P1").get(), Staff("P2").get(), Staff("P3").get()});
    head->GetItems()->GetXJJLItem(0)->SetXJJLJE(Currency());
    head->GetItems()->GetXJJLItem(2)->SetXJJLHQSJ("");
    EXPECT_EQ(mgr_->VerifyObject(head.get()), -1);
    EXPECT_EQ(Code(), 1);
    EXPECT_EQ(Error(), "序号【1】:现金奖励金额必须大于0.00。\r\n序号【3】:现金奖励获得时间不能为空。\r\n");
    EXPECT_EQ(mgr_->VerifyObject(nullptr), -1);
}

// Before the staff register is loaded a row cannot be looked up: it fails
// without a message of its own.
class KJCGZHXJWithoutStaff : public YHBATest {};

TEST_F(KJCGZHXJWithoutStaff, ARowFailsWithoutAMessage) {
    IPtr<IARU_YHBA_KJCGZHXJJLBAManager> mgr = ARU_YHBA_KJCGZHXJJLBAManager();
    IPtr<IARU_YHBA_KJCGZHXJJLBAItem> row = RewardRow(*mgr, Person("P1").get());
    std::string msg = "left over";
    EXPECT_EQ(row->Verify(msg), -1);
    EXPECT_EQ(msg, "");
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = RewardHead(*mgr, {Person("P1").get()});
    EXPECT_EQ(mgr->VerifyObject(head.get()), -1);
    EXPECT_EQ(mgr->GetLastError()->GetErrorMsg(), "序号【1】:\r\n");
}

TEST_F(KJCGZHXJWithoutStaff, NoHeadIsMadeWithoutItsService) {
    UnregisterServiceClass(IARU_YHBA_KJCGZHXJJLBAManager::IID);
    std::string failure;
    try {
        ARU_YHBA_KJCGZHXJJLBAManager();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    RegisterServiceClass(IARU_YHBA_KJCGZHXJJLBAManager::IID, TARU_YHBA_KJCGZHXJJLBAManager::ClassRef());
    EXPECT_EQ(failure.rfind("创建科技成果转化现金奖励备案管理接口失败！", 0), 0u) << failure;
    EXPECT_TRUE(ARU_YHBA_KJCGZHXJJLBAManager()->NewSBInfo());
}

}  // namespace
}  // namespace kv::test
