// The business functions of the hub. The object keeps no state of its own:
// each operation asks the context, which the hub fills with its accessors,
// for the connection, the current agent and the settings when it runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "f_BusinFuncsIntf.h"
#include "f_DBIntf.h"

namespace kv {

struct TBusinFuncsContext {
    std::function<IPtr<IDBMechanism>()> DBMechanism;
    // The current withholding agent; its KJYWRBM and ZGSWJG are read.
    std::function<IPtr<IBusinessObject>()> KjywrInfo;
    std::function<std::string()> TempPath;  // with a trailing delimiter
    std::function<int()> BlockSize;
    std::function<std::string()> FileStamp;
    // The host's text conversion of a name part (mode 2, filler "_").
    std::function<std::string(const std::string&)> ConvertText;
    // Runs between blocks; there is no message loop to pump.
    std::function<void()> OnBlock;
};

class TBusinFuncs : public TInterfacedObject, public virtual IBusinFuncs {
public:
    explicit TBusinFuncs(TBusinFuncsContext context) : context_(std::move(context)) {}
    KV_INTERFACES(TInterfacedObject, IBusinFuncs)

    std::string MakeTempFileName(const std::string& name, const std::string& ext) override;
    bool UpdateDKDJCSB(const std::string& kind, const std::string& name, const std::string& value,
                       const std::string& remark) override;
    bool BlockDeleteTable(const std::string& table, std::string& error, const std::string& where) override;
    bool BlockUpdateTable(const std::string& table, const std::string& setText, std::string& error,
                          const std::string& where) override;
    std::string GetKeyField(const std::string& table) override;
    std::string MakeKjywrName(const std::string& text) override;
    std::string GetRegionCode(IBusinessObject* agent) override;

private:
    struct TBlockRun;
    bool RunBlocks(const TBlockRun& run, std::string& error);
    IPtr<IDBMechanism> DB() const;
    std::string AgentValue(const char* prop) const;
    void OnBlock() const {
        if (context_.OnBlock) context_.OnBlock();
    }

    TBusinFuncsContext context_;
};

// How a key range [min, max] is cut: the first block covers block size + 1
// values (min to min + size), every later one size values.
struct TKeyBlock {
    int64_t Lower;  // exclusive
    int64_t Upper;  // inclusive
};
std::vector<TKeyBlock> KeyBlocks(int64_t minKey, int64_t maxKey, int blockSize);

}  // namespace kv
