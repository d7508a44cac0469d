// Small ordered containers: nodes sorted by a unique key (a signed 64-bit
// integer, or a text in byte order), found by binary search, chained to
// their neighbours, and a delete notification that lets the owner free what
// a node's data points to.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv {

template <class K>
struct TOrderNode {
    TOrderNode* Prev = nullptr;
    TOrderNode* Next = nullptr;
    K Key{};
    void* Data = nullptr;  // the caller's, not owned
};

template <class K>
class TOrderListBase {
public:
    using TNode = TOrderNode<K>;
    using TOnDelete = std::function<void(void* data)>;

    TOrderListBase() = default;
    ~TOrderListBase() { Clear(); }
    TOrderListBase(const TOrderListBase&) = delete;
    TOrderListBase& operator=(const TOrderListBase&) = delete;

    int Count() const { return int(nodes_.size()); }
    // The node at index (ascending key order); raises for an index out of range.
    TNode* Items(int index) const {
        if (index < 0 || index >= Count()) throw std::out_of_range("列表索引越界");
        return nodes_[size_t(index)];
    }
    bool Find(const K& key, TNode*& node) const {
        int pos;
        return Search(key, node, pos);
    }
    // Called with the data of each node deleted or cleared, before it goes.
    TOnDelete OnDelete;

    // Deletes every node, the smallest key first.
    void Clear() {
        std::vector<TNode*> nodes;
        nodes.swap(nodes_);
        for (TNode* n : nodes) {
            if (OnDelete) OnDelete(n->Data);
            delete n;
        }
    }

protected:
    bool Insert(const K& key, void* data) {
        TNode* after;
        int pos;
        if (Search(key, after, pos)) return false;
        auto* node = new TNode{nullptr, nullptr, key, data};
        if (!after) {
            node->Next = nodes_.empty() ? nullptr : nodes_.front();
            if (node->Next) node->Next->Prev = node;
            nodes_.insert(nodes_.begin(), node);
        } else {
            node->Prev = after;
            node->Next = after->Next;
            if (after->Next) after->Next->Prev = node;
            after->Next = node;
            nodes_.insert(nodes_.begin() + pos + 1, node);
        }
        return true;
    }
    bool Remove(const K& key) {
        TNode* node;
        int pos;
        if (!Search(key, node, pos)) return false;
        if (node->Next) node->Next->Prev = node->Prev;
        if (node->Prev) node->Prev->Next = node->Next;
        if (OnDelete) OnDelete(node->Data);
        delete node;
        nodes_.erase(nodes_.begin() + pos);
        return true;
    }

private:
    // Found: node and pos are the key's. Not found: node is the node after
    // which the key belongs (nil when it belongs first), pos its index.
    bool Search(const K& key, TNode*& node, int& pos) const {
        int lo = 0, hi = Count() - 1;
        while (true) {
            if (lo > hi) return node = nullptr, pos = -1, false;
            const K& low = nodes_[size_t(lo)]->Key;
            const K& high = nodes_[size_t(hi)]->Key;
            if (key == low) return node = nodes_[size_t(lo)], pos = lo, true;
            if (key == high) return node = nodes_[size_t(hi)], pos = hi, true;
            if (key < low) return node = nodes_[size_t(lo)]->Prev, pos = lo - 1, false;
            if (key > high) return node = nodes_[size_t(hi)], pos = hi, false;
            if (lo >= hi - 1) return node = nodes_[size_t(lo)], pos = lo, false;
            const int mid = (lo + hi) / 2;
            const K& middle = nodes_[size_t(mid)]->Key;
            if (key == middle) return node = nodes_[size_t(mid)], pos = mid, true;
            if (key < middle) hi = mid - 1;
            else lo = mid;
        }
    }

    std::vector<TNode*> nodes_;
};

// Keyed by a signed 64-bit integer (object identities as their address).
class TOrderList : public TOrderListBase<int64_t> {
public:
    using TOrderListNode = TNode;
    bool Add(void* data, int64_t key) { return Insert(key, data); }
    bool Delete(int64_t key) { return Remove(key); }
};

// Keyed by a text, compared byte by byte ("B" before "a", "a" before "ab").
class TStrOrderList : public TOrderListBase<std::string> {
public:
    using TStrOrderListNode = TNode;
    bool Add(const std::string& key, void* data) { return Insert(key, data); }
};

}  // namespace kv
