// The education levels, read from the plain file of the installation, and
// the banks, from the plain file or else the table the server issued; the
// banks keep the rows in use only.
#pragma once

#include "f_BaseCodeDictImpl.h"

namespace kv {

class TXELICodeDict : public TBaseCodeDictEx, public virtual IXELICodeDict {
public:
    TXELICodeDict();
    KV_INTERFACES(TBaseCodeDictEx, IXELICodeDict)

protected:
    // Every row, whatever its flag, as the file has it.
    int PraseGzxx(const std::string& arrayPath) override;
};

class TBanksCodeDict : public TBaseCodeDictEx, public virtual IBanksCodeDict {
public:
    TBanksCodeDict();
    KV_INTERFACES(TBaseCodeDictEx, IBanksCodeDict)

protected:
    int PraseGzxx(const std::string& arrayPath) override;
};

}  // namespace kv
