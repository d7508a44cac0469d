// What the cash-reward filing tests share: valid rows and heads made
// through the filing service.
#pragma once

#include <string>

#include "YHBATestEnv.h"
#include "f_ARU_YHBA_KJCGZHXJBAMgrIntf.h"

namespace kv::test {

// A row of the staff record that passes every check.
inline IPtr<IARU_YHBA_KJCGZHXJJLBAItem> RewardRow(IARU_YHBA_KJCGZHXJJLBAManager& mgr, INsrItem* nsr,
                                                   const char* amount = "1500") {
    IPtr<IARU_YHBA_KJCGZHXJJLBAItem> row = mgr.NewItem();
    if (nsr) row->GetNsr()->AssignFrom(nsr);
    row->SetXJJLJE(Amount(amount));
    row->SetXJJLHQSJ("2024-01-15");
    return row;
}

// A head that passes every check of its own, with a row for each staff
// record, every row carrying the head's WYSBH.
inline IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> RewardHead(IARU_YHBA_KJCGZHXJJLBAManager& mgr,
                                                      std::initializer_list<INsrItem*> staff) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = mgr.NewSBInfo();
    head->SetKJYWRLX("01");
    head->SetKJCGMC("一种锂电池");
    head->SetKJCGLX("01");
    head->SetFZBM("国家知识产权局");
    head->SetKJCGZSBH("ZL202010001");
    head->SetZHFS("1");
    head->SetJSHTDJJG("北京技术市场管理办公室");
    head->SetJSHTBH("HT2024001");
    head->SetJSHTXMMC("锂电池技术转让");
    head->SetQDZHSRJE(Amount("50000"));
    head->SetQDZHSRSJ("2024-01-10");
    head->SetGSJGWJWH("京科〔2024〕1号");
    head->SetGSJGWJMC("现金奖励公示结果");
    for (INsrItem* nsr : staff) {
        IPtr<IARU_YHBA_KJCGZHXJJLBAItem> row = RewardRow(mgr, nsr);
        row->SetWYSBH(head->GetWYSBH());
        head->GetItems()->AddXJJLItem(row.get());
    }
    return head;
}

class KJCGZHXJTest : public YHBAServiceTest<IARU_YHBA_KJCGZHXJJLBAManager, &ARU_YHBA_KJCGZHXJJLBAManager> {};

}  // namespace kv::test
