// The host's list objects: string lists, name-to-class lists and named lists.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "f_ServiceIntf.h"

namespace kvhost {

class TStringList : public kv::TInterfacedObject, public virtual kv::IStringList {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IStringList)
    int Count() override;
    std::string Get(int index) override;
    void Put(int index, const std::string& s) override;
    int Add(const std::string& s) override;
    void Insert(int index, const std::string& s) override;
    void Delete(int index) override;
    void Clear() override;
    int IndexOf(const std::string& s) override;
    int IndexOfName(const std::string& name) override;
    std::string GetName(int index) override;
    std::string GetValue(const std::string& name) override;
    std::string GetValueDef(const std::string& name, const std::string& def) override;
    void SetValue(const std::string& name, const std::string& value) override;
    std::string GetText() override;
    void SetText(const std::string& text) override;

private:
    bool InRange(int i) const { return i >= 0 && size_t(i) < lines_.size(); }
    std::recursive_mutex mu_;  // the shared values are one list for every thread
    std::vector<std::string> lines_;
};

class TNamedClassList : public kv::TInterfacedObject, public virtual kv::INamedClassList {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::INamedClassList)
    explicit TNamedClassList(std::string owner);
    ~TNamedClassList() override;
    int Count() override;
    std::string GetName(int index) override;
    kv::TClass GetClass(int index) override;
    void SetClass(int index, kv::TClass cls) override;
    int Add(const std::string& name, kv::TClass cls) override;
    int IndexOf(const std::string& name) override;
    void Delete(int index) override;
    const std::string& Owner() const { return owner_; }
    std::vector<std::string> Names();

private:
    void Reindex();
    std::string owner_;
    std::mutex mu_;
    std::vector<std::pair<std::string, kv::TClass>> items_;
    std::unordered_map<std::string, int> index_;
};

class TNamedList : public kv::TInterfacedObject, public virtual kv::INamedList {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::INamedList)
    int Count() override { return int(items_.size()); }
    std::string GetName(int index) override;
    kv::IPtr<kv::IInterface> GetItem(int index) override;
    int Add(const std::string& name, kv::IInterface* item) override;
    int IndexOf(const std::string& name) override;
    void Delete(int index) override;

private:
    std::vector<std::pair<std::string, kv::IPtr<kv::IInterface>>> items_;
    // The first entry of each name, upper-cased: names compare without
    // regard to case, and a lookup stays fast on long lists.
    std::unordered_map<std::string, int> index_;
};

class TListService : public kv::TInterfacedObject, public virtual kv::IListService {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IListService)
    kv::IPtr<kv::INamedClassList> NewNamedClassList(int hashSize) override;
    kv::IPtr<kv::INamedList> NewNamedList(int hashSize) override;
    kv::IPtr<kv::IStringList> NewStringList() override;
};

// The class lists alive now, to list what the modules registered.
std::vector<TNamedClassList*> LiveClassLists();
// Owner name given to class lists made from now on.
void SetClassListOwner(const std::string& owner);

}  // namespace kvhost
