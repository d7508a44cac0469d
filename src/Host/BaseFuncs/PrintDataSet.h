// The host's in-memory print data set: every value kept as the text the
// report shows.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "HostApi.h"
#include "f_PrintDataSetIntf.h"

namespace kvhost {

class KVHOST_API TPrintDataSet : public kv::TInterfacedObject, public virtual kv::IPrintDataSet {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IPrintDataSet)

    bool AddField(const std::string& name, int type, int size) override;
    int GetFieldCount() override { return int(FFields.size()); }
    std::string GetFieldName(int index) override;
    int GetFieldType(int index) override;
    int GetFieldSize(int index) override;
    int IndexOfField(const std::string& name) override;
    bool Open() override;
    bool IsOpen() override { return FOpen; }
    bool Append() override;
    bool SetText(const std::string& field, const std::string& value) override;
    bool SetFloat(const std::string& field, double value) override;
    bool SetCurrency(const std::string& field, kv::Currency value) override;
    bool Post() override;
    int GetRecordCount() override { return int(FRecords.size()); }
    std::string GetText(int record, const std::string& field) override;

private:
    struct TField {
        std::string Name;
        int Type;
        int Size;
    };
    // The edited record's slot of the field; nullptr when there is none.
    std::string* Slot(const std::string& field, const TField** def = nullptr);

    std::vector<TField> FFields;
    std::vector<std::vector<std::string>> FRecords;
    bool FOpen = false;
    bool FEditing = false;
};

}  // namespace kvhost
