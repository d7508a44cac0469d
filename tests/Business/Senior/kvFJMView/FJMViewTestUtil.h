// What the FJM view tests share: the return views' fake services with the
// non-residents' relief lists and author's-remuneration exemptions, and
// their fixture.
#pragma once

#include "ReturnViewFakes.h"
#include "f_FJMViewServices.h"

namespace kv::test {

class TFakeFJMServices : public TFakeReturnServices<TFJMViewServices> {
public:
    TFakeFJMServices() {
        Kinds = {
            {"劳务报酬所得", "LWBC", {Report("劳务报酬所得", "300-09-02-05-00")}},
            {"利息股息红利所得", "LGH", {Report("利息股息红利所得", "300-09-02-08-00")}},
        };
        Schedules = {
            {"减免事项附报表", "JMSX", {Report("减免事项附报表", "300-09-02-14-00", TFJMReportKind::Relief)}},
            {"个人股东股权转让信息表", "GQZR", {Report("个人股东股权转让信息表", "300-09-02-15-00", TFJMReportKind::Equity)}},
            {"捐赠扣除明细表", "JZKC", {Report("捐赠扣除明细表", "300-19-01-00-00", TFJMReportKind::Donation)}},
        };
    }

    TFJMReliefLists Relief;
    int AuthorExemptions = 0;
    int AuthorSave = 0;

    TFJMReliefLists ReliefLists() override { return Relief; }
    int PendingAuthorExemptions(const std::string&) override { return AuthorExemptions; }
    int SaveAuthorExemptions(std::string& error) override {
        Calls.push_back("SaveGCSD");
        error = "库已锁定";
        return AuthorSave;
    }
};

using FJMViewFixture = ReturnViewFixture<TFakeFJMServices, TFJMViewServices, &SetFJMViewServices>;

}  // namespace kv::test
