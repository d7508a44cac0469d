// The host's text-file service: a table of texts written as UTF-8, tabs
// between the cells, CR LF after each row.
#pragma once

#include <memory>
#include <vector>

#include "f_ServiceIntf.h"
#include "f_TextServiceIntf.h"

namespace kvhost {

using TextRows = std::vector<std::vector<std::string>>;

class TTextService : public kv::TInterfacedObject, public virtual kv::ITextService {
public:
    TTextService();
    KV_INTERFACES(kv::TInterfacedObject, kv::ITextService)
    void Reset() override;
    kv::IPtr<kv::ITextTable> GetTable() override;
    bool SaveToFile(const std::string& fileName) override;

    static kv::TClass ClassRef();
    // A cell's text as the file carries it: tabs and line breaks, which
    // would split the cell, become spaces.
    static std::string CellForFile(const std::string& text);

private:
    std::shared_ptr<TextRows> rows_;
};

}  // namespace kvhost
