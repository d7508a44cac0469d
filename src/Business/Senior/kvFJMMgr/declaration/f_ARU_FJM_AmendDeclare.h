// The backup of the FJM month for an amendment: the income tables of the
// facade's income kinds, each once, with their backup twins, and the
// declaration sub-table ARU_FJM_SBCB with ARU_FJM_SBCBBG last. The caller
// holds the transaction.
#pragma once

#include "f_AmendTableBackup.h"

namespace kv {

class TFJMAmendDeclare : public TAmendTableBackup {
public:
    // Raises when the income kinds cannot be listed: a partial list would
    // amend or restore only part of the month.
    TFJMAmendDeclare();

private:
    void InitTablelist();
    void AddOnce(const std::string& table, const std::string& backup);
};

}  // namespace kv
