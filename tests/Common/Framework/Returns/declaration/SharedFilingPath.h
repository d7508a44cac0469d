// The one filing path of the returns, the declaration operations' core,
// walked for a return against the loopback simulator: each return's test
// program instantiates it over its own set-up, as the returns' modules
// cannot share one program. The month's record is filed once, accepted on
// feedback, learns what is left to pay, is amended and the amendment
// revoked, and is invalidated into the month's next, unfiled normal return.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "f_DeclareOperations.h"

namespace kv::test {

// Fixture: the return's declaration set-up (manager_, Record, Error, Marks,
// Next, Sent); Manager: the class of its declaration manager.
template <class Fixture, class Manager>
class SharedFilingPath : public Fixture {
    static_assert(std::is_base_of_v<TDeclareOperationsCore, Manager>, "every return files through the one core");

protected:
    // Rows of the month that give the return tax to pay.
    virtual void MonthRows() = 0;

    void Walk() {
        MonthRows();
        IPtr<IARU_DeclareInfo> r = this->Record();
        ASSERT_TRUE(r);
        const int32_t count = r->GetSBCS();
        ASSERT_EQ(this->manager_->Declare(r.get(), nullptr), 0) << this->Error();
        EXPECT_EQ(this->Sent("ND002"), 1);
        EXPECT_EQ(this->Marks(*r), "2/5/0") << "sent, the office still at work";

        this->Next({{"code", "ND003"}, {"result", "accepted"}});
        ASSERT_EQ(this->manager_->FeedBack(r.get(), nullptr), 0) << this->Error();
        EXPECT_EQ(this->Marks(*r), "2/3/0");
        // The message for the user goes into a file the error names (code 2),
        // in the 8-bit code page.
        EXPECT_EQ(this->manager_->GetLastError()->GetErrorCode(), 2);
        EXPECT_EQ(GbkToUtf8(LoadStringFromFile(this->Error())).rfind("“获取反馈”操作完成。", 0), 0u) << this->Error();
        const std::string sblsh = r->GetSBLSH();
        EXPECT_FALSE(sblsh.empty());

        ASSERT_EQ(this->manager_->GetTaxPaymentResult(r.get(), nullptr), 0) << this->Error();
        EXPECT_EQ(this->Sent("NM002"), 1);
        EXPECT_EQ(r->GetKKFKBZ(), 0);
        EXPECT_EQ(r->GetKKFKXX(), "缴款状态更新成功，请及时缴纳税款。");

        ASSERT_EQ(this->manager_->StartAmend(r.get(), nullptr), 0) << this->Error();
        EXPECT_EQ(r->GetSBLX(), 1);
        EXPECT_EQ(r->GetSBCS(), count + 1);
        EXPECT_EQ(r->GetYSBLSH(), sblsh) << "the amendment replaces the accepted return";
        ASSERT_EQ(this->manager_->RevokeAmend(r.get(), nullptr), 0) << this->Error();
        EXPECT_EQ(r->GetSBCS(), count);
        EXPECT_EQ(r->GetSBLSH(), sblsh);
        EXPECT_EQ(this->Marks(*r), "2/3/0");

        ASSERT_EQ(this->manager_->InvalidDeclare(r.get(), nullptr), 0) << this->Error();
        EXPECT_EQ(this->Sent("ND005"), 1);
        EXPECT_EQ(r->GetSBCS(), count + 1);
        EXPECT_EQ(r->GetSBLX(), 0);
        EXPECT_EQ(r->GetSBBZ(), 0);
        EXPECT_EQ(r->GetSBLSH(), "");
        EXPECT_EQ(r->GetYSBLSH(), "") << "a normal return amends nothing";
    }
};

}  // namespace kv::test
