// What the FLSD view tests share: the return views' fake services with the
// classified income's relief lists, invalid relief lines and donation
// lines, and their fixture.
#pragma once

#include "ReturnViewFakes.h"
#include "f_FLSDViewServices.h"

namespace kv::test {

class TFakeFLSDServices : public TFakeReturnServices<TFLSDViewServices> {
public:
    TFakeFLSDServices() {
        Kinds = {
            {"利息股息红利所得", "LXGXHL", {Report("利息股息红利所得", "300-05-02-01-00")}},
            {"财产租赁所得", "CCZL", {Report("财产租赁所得", "300-05-02-02-00")}},
            {"财产转让所得", "CCZR", {Report("财产转让所得", "300-05-02-03-00")}},
            {"偶然所得", "ORSD", {Report("偶然所得", "300-05-02-06-00")}},
        };
        Schedules = {
            {"减免事项附报表", "JMSX", {Report("减免事项附报表", "300-05-03-01-00", TFLSDReportKind::Relief)}},
            {"个人股东股权转让信息表", "GQZR", {Report("个人股东股权转让信息表", "300-05-03-02-00", TFLSDReportKind::Equity)}},
            {"捐赠情况附表", "JZQK", {Report("捐赠情况附表", "300-05-03-03-00", TFLSDReportKind::Gifts)}},
            {"捐赠扣除附表", "JZKC", {Report("捐赠扣除附表", "300-19-01-00-00", TFLSDReportKind::Donation)}},
        };
    }

    TFLSDReliefLists Relief;
    TFLSDGiftState Gifts;
    int InvalidRelief = 0, ClearResult = 0;

    TFLSDReliefLists ReliefLists() override { return Relief; }
    int InvalidReliefCount() override { return InvalidRelief; }
    int ClearInvalidRelief(IPtr<IErrorInfo>& error) override {
        Calls.push_back("ClearRelief");
        if (ClearResult != 0) {
            error = New<TErrorInfo>();
            error->SetError(1, "库已锁定");
        } else {
            InvalidRelief = 0;
        }
        return ClearResult;
    }
    bool LoadGifts(const std::string& sdyf, bool force, std::string&) override {
        Calls.push_back("LoadGifts:" + sdyf + (force ? "|FORCEUPDATE" : ""));
        return true;
    }
    TFLSDGiftState GiftState() override { return Gifts; }
};

using FLSDViewFixture = ReturnViewFixture<TFakeFLSDServices, TFLSDViewServices, &SetFLSDViewServices>;

}  // namespace kv::test
