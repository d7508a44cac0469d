// What the instalment view tests share: the preferential-filings
// installation with its staff (P3 abnormal), the filing services through
// their accessors, stored heads and rows of a kind, and the scripted UI's
// records and answers.
#pragma once

#include <filesystem>

#include "HostApi.h"
#include "UI/HeadlessUI.h"
#include "YHBATestEnv.h"
#include "f_ARU_YHBA_FQBADeclareInfoIntf.h"
#include "f_ARU_YHBA_FQBAMgrIntf.h"

namespace kv::test {

// A result file is removed; its text, or the message.
inline std::string FQBAError(IPtr<IErrorInfo> error) {
    if (error->GetErrorCode() != 2) return error->GetErrorMsg();
    if (!std::filesystem::exists(error->GetErrorMsg())) return {};
    const std::string text = GbkToUtf8(LoadStringFromFile(error->GetErrorMsg()));
    std::filesystem::remove(error->GetErrorMsg());
    return text;
}

// A new head of the kind with a complete company part.
inline IPtr<IARU_YHBA_FQBADeclareInfo> NewFQBAHead(IARU_YHBA_FQBADeclareInfoMgr& heads, int kind) {
    IPtr<IARU_YHBA_FQBADeclareInfo> head;
    FQBADeclareMgrOfKind(heads, kind)->NewDeclareInfo(head);
    head->SetFQBALB(kind);
    head->SetDZ("北京市朝阳区");
    head->SetLXR("王会计");
    head->SetDH("010-12345678");
    head->SetGBZE(Amount("1000000"));
    head->SetPropAsTextByName("GXJSQYZSBH", "GR201911000123");
    if (kind == kFQBA_GQJL) head->SetPropAsTextByName("MGJG", "2.5");
    if (kind == kFQBA_ZZGB) {
        head->SetPropAsTextByName("ZCZE", "5000000");
        head->SetPropAsTextByName("YGRS", "20");
    }
    return head;
}

// The head stored with a complete row for each person of the register.
inline IPtr<IARU_YHBA_FQBADeclareInfo> StoreFQBAHead(IARU_YHBA_FQBADeclareInfoMgr& heads, IARU_YHBA_FQBAManager& rows,
                                                     int kind, std::initializer_list<const char*> persons) {
    IPtr<IARU_YHBA_FQBADeclareInfo> head = NewFQBAHead(heads, kind);
    IPtr<IARU_YHBA_FQBADeclareInfos> list;
    heads.NewDeclareInfos(list);
    list->AddDeclareInfo(head.get());
    EXPECT_EQ(heads.SaveObjects(list.get(), "SAVETYPE=INSERT;", nullptr), 0) << FQBAError(heads.GetLastError());
    FQBAError(heads.GetLastError());
    for (const char* p : persons) {
        IPtr<IARU_YHBA_FQBAItem> row;
        rows.NewItem(kind, row);
        row->SetKJYWRID(head->GetKJYWRID());
        row->SetWYSBH(head->GetWYSBH());
        row->SetSDYF(head->GetSDYF());
        row->SetNSR(YHBAStaff(p).get());
        const std::pair<const char*, const char*> values[] = {
            {"GQJLSJ", "2024-02-10"}, {"CGFS", "1000"},       {"CGBL", "0.5"},        {"JSJG", "2500"},
            {"YNSSDE", "100"},        {"JXJNSE_1", "100"},    {"JXJNSJ_1", "2025-03-31"}};
        for (const auto& [prop, value] : values)
            if (row->HasProp(prop)) row->SetPropAsTextByName(prop, value);
        IPtr<IARU_YHBA_FQBAItems> one;
        rows.NewItems(one);
        one->AddFQBAItem(row.get());
        EXPECT_EQ(rows.SaveObjects(kind, one.get(), "SAVETYPE=INSERT;", nullptr), 0) << FQBAError(rows.GetLastError());
        FQBAError(rows.GetLastError());
    }
    return head;
}

class YHBAViewTest : public YHBATest {
protected:
    void SetUp() override {
        YHBATest::SetUp();
        StoredStaff();
        kvhost::ClearUIRecords();
        heads_ = ARU_YHBA_FQBADeclareInfoMgr();
        rows_ = ARU_YHBA_FQBAManager();
        ASSERT_TRUE(heads_ && rows_);
    }
    void TearDown() override {
        kvhost::ClearUIRecords();
        heads_ = nullptr;
        rows_ = nullptr;
        YHBATest::TearDown();
    }

    IPtr<IARU_YHBA_FQBADeclareInfo> NewHead(int kind) { return NewFQBAHead(*heads_, kind); }
    // A stored head of the kind with a row for each person and the marks.
    IPtr<IARU_YHBA_FQBADeclareInfo> StoredHead(int kind, std::initializer_list<const char*> persons,
                                               int sbbz = 0, int fkbz = 0) {
        IPtr<IARU_YHBA_FQBADeclareInfo> head = StoreFQBAHead(*heads_, *rows_, kind, persons);
        install_->Exec(Format("UPDATE %s SET SBBZ=%d, FKBZ=%d WHERE WYSBH='%s'",
                              {HeadTable(kind), sbbz, fkbz, head->GetWYSBH()}));
        return Loaded(head->GetWYSBH());
    }
    // The head as the month's load gives it.
    IPtr<IARU_YHBA_FQBADeclareInfo> Loaded(const std::string& wysbh) {
        IPtr<IARU_YHBA_FQBADeclareInfos> list;
        EXPECT_EQ(heads_->LoadObjects(list, "202402", nullptr), 0);
        IPtr<IARU_YHBA_FQBADeclareInfo> head = list ? list->FindByWYSBH(wysbh) : nullptr;
        EXPECT_TRUE(head) << wysbh;
        return head;
    }
    static const char* HeadTable(int kind) { return kind == kFQBA_GQJL ? "ARU_FQBA_GQJLSBB" : "ARU_FQBA_ZZGBSBB"; }
    int HeadCount(int kind) { return install_->Count(HeadTable(kind)); }
    int RowCount(int kind) { return install_->Count(kind == kFQBA_GQJL ? "ARU_FQBA_GQJLMXB" : "ARU_FQBA_ZZGBMXB"); }

    // The scripted UI's records of a kind, their texts.
    static std::vector<std::string> Shown(const std::string& kind) {
        std::vector<std::string> out;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == kind) out.push_back(r.Text);
        return out;
    }
    static void Answer(std::initializer_list<const char*> answers) {
        for (const char* a : answers) kvhost::QueueUIAnswer(a);
    }

    IPtr<IARU_YHBA_FQBADeclareInfoMgr> heads_;
    IPtr<IARU_YHBA_FQBAManager> rows_;
};

}  // namespace kv::test
