// The host's named interface list: names in the order added, found without
// regard to case, the first of a name winning, also after a deletion.
#include <gtest/gtest.h>

#include "HostApi.h"
#include "f_ServiceIntf.h"

namespace {

TEST(NamedList, FindsTheFirstEntryOfANameWithoutRegardToCase) {
    kv::IPtr<kv::IListService> lists = kvhost::ServiceFactory()->GetListService();
    kv::IPtr<kv::INamedList> list = lists->NewNamedList(389);
    kv::IPtr<kv::IStringList> first = lists->NewStringList();
    EXPECT_EQ(list->Add("Bank-102", first.get()), 0);
    EXPECT_EQ(list->Add("BANK-103", nullptr), 1);
    EXPECT_EQ(list->Add("bank-102", nullptr), 2);
    EXPECT_EQ(list->IndexOf("BANK-102"), 0);
    EXPECT_EQ(list->GetItem(0).get(), static_cast<kv::IInterface*>(first.get()));
    EXPECT_EQ(list->IndexOf("bank-103"), 1);
    EXPECT_EQ(list->IndexOf("bank-104"), -1);

    list->Delete(0);
    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(list->IndexOf("Bank-102"), 1) << "the later entry of the name, at its new place";
    EXPECT_EQ(list->IndexOf("bank-103"), 0);
    EXPECT_EQ(list->GetName(1), "bank-102");
    list->Delete(5);
    EXPECT_EQ(list->Count(), 2);
}

}  // namespace
