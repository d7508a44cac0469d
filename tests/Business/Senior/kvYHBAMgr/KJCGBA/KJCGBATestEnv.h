// What the award-filing tests share: valid persons, achievements and heads
// made through the filing service.
#pragma once

#include <filesystem>
#include <string>

#include "YHBATestEnv.h"
#include "f_ARU_YHBA_KJCGBAMgrIntf.h"

namespace kv::test {

// A person of the staff record that passes every check.
inline IPtr<IARU_YHBA_KJCGBAHJRYItem> AwardPerson(IARU_YHBA_KJCGBAManager& mgr, INsrItem* nsr) {
    IPtr<IARU_YHBA_KJCGBAHJRYItem> person = mgr.NewHJRYItem();
    if (nsr) person->GetNsr()->AssignFrom(nsr);
    person->SetZW("高级工程师");
    person->SetHJSJ(TDateTime(EncodeDate(2024, 1, 15)));
    person->SetGFSL(1000);
    person->SetCZBL(0.25);
    person->SetSJDWMC("某某科技有限公司");
    person->SetHJJE(Amount("1500"));
    return person;
}

inline IPtr<IARU_YHBA_KJCGBAJBQKItem> Achievement(IARU_YHBA_KJCGBAManager& mgr, const char* name = "一种电池",
                                                   const char* text = "发明专利") {
    IPtr<IARU_YHBA_KJCGBAJBQKItem> a = mgr.NewJBQKItem();
    a->SetKJCGMC(name);
    a->SetJBQKSM(text);
    return a;
}

// A head with its contact, the persons of the staff records and one
// achievement, every child carrying the head's WYSBH.
inline IPtr<IARU_YHBA_KJCGBASBInfo> AwardHead(IARU_YHBA_KJCGBAManager& mgr, std::initializer_list<INsrItem*> staff,
                                              int achievements = 1) {
    IPtr<IARU_YHBA_KJCGBASBInfo> head = mgr.NewSBInfo();
    head->SetLXDZ("北京市朝阳区");
    head->SetLXR("王会计");
    head->SetLXDH("010-12345678");
    for (INsrItem* nsr : staff) {
        IPtr<IARU_YHBA_KJCGBAHJRYItem> person = AwardPerson(mgr, nsr);
        person->SetWYSBH(head->GetWYSBH());
        head->GetHJRYItems()->AddHJRYItem(person.get());
    }
    for (int i = 0; i < achievements; ++i) {
        IPtr<IARU_YHBA_KJCGBAJBQKItem> a = Achievement(mgr);
        a->SetWYSBH(head->GetWYSBH());
        head->GetJBQKItems()->AddJBQKItem(a.get());
    }
    return head;
}

inline IPtr<IARU_YHBA_KJCGBASBInfos> Heads(IARU_YHBA_KJCGBAManager& mgr,
                                           std::initializer_list<IPtr<IARU_YHBA_KJCGBASBInfo>> heads) {
    IPtr<IARU_YHBA_KJCGBASBInfos> list = mgr.NewSBInfos();
    for (const auto& h : heads) list->AddSBInfo(h.get());
    return list;
}

// The summary file the error names, read back and removed.
inline std::string SummaryOf(IErrorInfo& error) {
    EXPECT_EQ(error.GetErrorCode(), 2);
    const std::string path = error.GetErrorMsg();
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    const std::string text = GbkToUtf8(LoadStringFromFile(path));
    std::filesystem::remove(path);
    return text;
}

// The installation with the staff register and the filing service.
class KJCGBATest : public YHBATest {
protected:
    void SetUp() override {
        YHBATest::SetUp();
        StoredStaff();
        mgr_ = ARU_YHBA_KJCGBAManager();
        ASSERT_TRUE(mgr_);
    }
    void TearDown() override {
        mgr_ = nullptr;
        YHBATest::TearDown();
    }
    std::string Error() { return mgr_->GetLastError()->GetErrorMsg(); }

    IPtr<IARU_YHBA_KJCGBAManager> mgr_;
};

}  // namespace kv::test
