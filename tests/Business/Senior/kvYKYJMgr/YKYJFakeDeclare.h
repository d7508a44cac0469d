// A declaration manager for the income-manager tests: a fixed declaration
// month, a declared flag, the declaration records it lists and the answers
// about a month's record and the month after it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "f_ARU_YKYJ_DeclareImpl.h"

namespace kv::test {

class TFakeDeclareManager : public TYKYJDeclareManager {
public:
    bool IsDeclared() override { return Declared; }
    std::string GetSDYF() override { return Month; }
    IPtr<IARU_DeclareInfo> GetDeclareInfo() override { return Info(Month, 0); }
    int LoadData(IPtr<IItems>& list) override {
        list = New<TItems>();
        for (const auto& [month, sbbz] : Records) list->Add(Info(month, sbbz).get());
        return 0;
    }
    IPtr<IARU_DeclareInfo> LoadData(const std::string& sdyf) override {
        if (sdyf != AmendedMonth) return nullptr;
        IPtr<TARU_DeclareInfo> info = New<TARU_DeclareInfo>();
        info->SetSDYF(sdyf);
        info->SetSBLX(1);
        return info;
    }
    int IsDeclaredNextSDYF(IARU_DeclareInfo*) override { return NextMonthDeclared ? 1 : 0; }

    static IPtr<IARU_DeclareInfo> Info(const std::string& month, int sbbz) {
        IPtr<TARU_DeclareInfo> info = New<TARU_DeclareInfo>();
        info->SetSDYF(month);
        info->SetSBBZ(sbbz);
        return info;
    }

    bool Declared = false;
    std::string Month = "202103";
    // Month and SBBZ of each listed record, in the order listed.
    std::vector<std::pair<std::string, int>> Records = {
        {"202101", 2}, {"202101", 2}, {"202102", 0}, {"202012", 2}, {"202103", 2}};
    // The month whose record is an amendment (SBLX 1); "" for none.
    std::string AmendedMonth;
    bool NextMonthDeclared = false;
};

}  // namespace kv::test
