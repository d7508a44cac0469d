// What the award-filing tests share: valid persons, achievements and heads
// made through the filing service.
#pragma once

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

class KJCGBATest : public YHBAServiceTest<IARU_YHBA_KJCGBAManager, &ARU_YHBA_KJCGBAManager> {};

}  // namespace kv::test
