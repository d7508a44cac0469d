// The sorted lists: keys in order, the neighbour chain, refusals and the
// delete notification.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrderList.h"

namespace kv::test {
namespace {

template <class L>
std::vector<typename L::TNode*> Chain(const L& list) {
    std::vector<typename L::TNode*> nodes;
    if (list.Count() == 0) return nodes;
    for (auto* n = list.Items(0); n; n = n->Next) nodes.push_back(n);
    return nodes;
}

// The index order and both directions of the chain agree.
template <class L>
void ExpectConsistent(const L& list) {
    const auto chain = Chain(list);
    ASSERT_EQ(int(chain.size()), list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(chain[size_t(i)], list.Items(i));
        EXPECT_EQ(list.Items(i)->Prev, i ? list.Items(i - 1) : nullptr);
        if (i) { EXPECT_LT(list.Items(i - 1)->Key, list.Items(i)->Key); }
    }
}

TEST(OrderList, IntegerKeysAreSignedAndAscending) {
    TOrderList list;
    TOrderList::TOrderListNode* node = reinterpret_cast<TOrderList::TOrderListNode*>(1);
    EXPECT_FALSE(list.Find(5, node));
    EXPECT_EQ(node, nullptr);
    int data[6];
    for (int64_t key : {40, 30, 20, 10, 0, -1}) ASSERT_TRUE(list.Add(&data[0], key));  // each new node first
    ExpectConsistent(list);
    EXPECT_EQ(list.Items(0)->Key, -1) << "-1 before 0";
    EXPECT_EQ(list.Items(1)->Key, 0);
    for (int64_t key : {25, 5, 35, 45, -5}) ASSERT_TRUE(list.Add(&data[1], key));
    ExpectConsistent(list);
    ASSERT_TRUE(list.Find(25, node));
    EXPECT_EQ(node->Key, 25);
    EXPECT_EQ(node->Prev->Key, 20);
    EXPECT_FALSE(list.Find(26, node));
    EXPECT_THROW(list.Items(list.Count()), std::out_of_range);
}

TEST(OrderList, AnExistingKeyIsRefusedAndTheListStays) {
    TOrderList list;
    int a, b;
    ASSERT_TRUE(list.Add(&a, 7));
    EXPECT_FALSE(list.Add(&b, 7));
    EXPECT_EQ(list.Count(), 1);
    TOrderList::TOrderListNode* node;
    ASSERT_TRUE(list.Find(7, node));
    EXPECT_EQ(node->Data, &a) << "the caller still owns the refused data";
}

TEST(OrderList, DeleteNotifiesOnlyForAPresentKey) {
    std::vector<void*> deleted;
    TOrderList list;
    list.OnDelete = [&](void* data) { deleted.push_back(data); };
    int a, b, c;
    list.Add(&a, 1);
    EXPECT_TRUE(list.Delete(1));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Delete(1));
    EXPECT_EQ(deleted, std::vector<void*>{&a});
    list.Add(&a, 1), list.Add(&b, 2), list.Add(&c, 3);
    EXPECT_TRUE(list.Delete(2));
    ExpectConsistent(list);
    EXPECT_EQ(list.Items(0)->Next, list.Items(1));
}

TEST(OrderList, ClearNotifiesOncePerNodeAscending) {
    std::vector<int> order;
    int data[4] = {30, 10, 40, 20};
    {
        TOrderList list;
        list.OnDelete = [&](void* d) { order.push_back(*static_cast<int*>(d)); };
        for (int& d : data) list.Add(&d, d);
        list.Clear();
        EXPECT_EQ(order, (std::vector<int>{10, 20, 30, 40}));
        EXPECT_EQ(list.Count(), 0);
        list.Add(&data[0], 1);
    }
    EXPECT_EQ(order.size(), 5u) << "destroying the list clears it too";
}

TEST(StrOrderList, TextKeysCompareByteByByte) {
    TStrOrderList list;
    int d;
    for (const char* key : {"ab", "a", "B", "b", "A", "中", "abc"}) ASSERT_TRUE(list.Add(key, &d));
    std::vector<std::string> keys;
    for (int i = 0; i < list.Count(); ++i) keys.push_back(list.Items(i)->Key);
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", "a", "ab", "abc", "b", "中"}));
    ExpectConsistent(list);
    EXPECT_FALSE(list.Add("ab", &d));
    TStrOrderList::TStrOrderListNode* node;
    EXPECT_TRUE(list.Find("abc", node));
    EXPECT_FALSE(list.Find("abd", node));
    EXPECT_EQ(node->Key, "abc") << "the node after which the key belongs";
}

}  // namespace
}  // namespace kv::test
