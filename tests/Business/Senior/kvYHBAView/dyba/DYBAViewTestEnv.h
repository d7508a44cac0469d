// What the deferred-tax view tests share: the installation with its staff,
// the filing manager, stored heads of a category with their method flags,
// stored rows, and counts of the detail tables.
#pragma once

#include "YHBAViewTestEnv.h"
#include "f_ARU_YHBA_DYBAMgrIntf.h"

namespace kv::test {

class DYBAViewTest : public YHBATest {
protected:
    void SetUp() override {
        YHBATest::SetUp();
        MoreStaff();
        StoredStaff();
        kvhost::ClearUIRecords();
        manager_ = ARU_YHBA_DYBAManager();
        ASSERT_TRUE(manager_);
    }
    void TearDown() override {
        kvhost::ClearUIRecords();
        manager_ = nullptr;
        YHBATest::TearDown();
    }

    // Persons stored before the register loads.
    virtual void MoreStaff() {}

    IPtr<IARU_YHBA_DYBAItemManager> Kind(const std::string& balb) { return manager_->GetItemManager(balb); }
    // A new head of the category with its properties set from texts.
    IPtr<IARU_YHBA_DYBADeclareItem> NewHead(const std::string& balb,
                                           std::initializer_list<std::pair<const char*, const char*>> values = {}) {
        IPtr<IARU_YHBA_DYBADeclareItem> head;
        Kind(balb)->NewDeclareInfo(head);
        EXPECT_TRUE(head) << balb;
        head->SetLXR("赵会计");
        for (const auto& [prop, text] : values) EXPECT_TRUE(head->SetPropText(prop, text)) << prop;
        return head;
    }
    IPtr<IARU_YHBA_DYBADeclareItem> StoredHead(const std::string& balb,
                                              std::initializer_list<std::pair<const char*, const char*>> values = {}) {
        IPtr<IARU_YHBA_DYBADeclareItem> head = NewHead(balb, values);
        EXPECT_EQ(manager_->SaveObjects(HeadList(*manager_, {head}).get(), "SAVETYPE=INSERT;", nullptr), 0)
            << manager_->GetLastError()->GetErrorMsg();
        return head;
    }
    // A stored row of the person and kind with its values.
    IPtr<IARU_YHBA_DYBAItem> StoredRow(IARU_YHBA_DYBADeclareItem& head, const char* bblb, const char* nsrid, int xh,
                                       std::initializer_list<std::pair<const char*, const char*>> values) {
        IPtr<IARU_YHBA_DYBAItemManager> kind = Kind(head.GetBALB());
        IPtr<IARU_YHBA_DYBAItem> row;
        kind->NewItem(&head, bblb, row);
        row->SetNSR(Staff(nsrid).get());
        row->SetXH(xh);
        for (const auto& [prop, text] : values) EXPECT_TRUE(row->SetPropValue(prop, text)) << prop;
        IPtr<IARU_YHBA_DYBAItems> rows = manager_->NewItems();
        rows->AddDYBAItem(row.get());
        EXPECT_EQ(kind->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0) << kind->GetLastError()->GetErrorMsg();
        return row;
    }
    int Rows(const char* table) { return install_->Count(table); }
    std::string Value(const std::string& sql) { return install_->Value(sql); }

    static std::vector<std::string> Shown(const std::string& kind) {
        std::vector<std::string> out;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == kind) out.push_back(r.Text);
        return out;
    }
    static std::string LastInfo() {
        std::vector<std::string> all = Shown("ShowInfo");
        return all.empty() ? std::string() : all.back();
    }
    static void Answer(std::initializer_list<const char*> answers) {
        for (const char* a : answers) kvhost::QueueUIAnswer(a);
    }

    IPtr<IARU_YHBA_DYBAManager> manager_;
};

}  // namespace kv::test
