// The parameters of a query or command, kept by the statement so they
// survive a new preparation.
#pragma once

#include <memory>
#include <string>

#include "Statement.h"
#include "f_DBIntf.h"

namespace quarrin {

class TDBParamList final : public kv::TInterfacedObject, public virtual kv::IDBParamList {
public:
    explicit TDBParamList(std::shared_ptr<TStatement> stmt) : stmt_(std::move(stmt)) {}
    KV_INTERFACES(kv::TInterfacedObject, kv::IDBParamList, kv::IDBObject)

    int Count() override;
    void Clear() override { stmt_->ClearParams(); }
    void SetNull(int index) override;
    void SetInt(int index, int64_t v) override;
    void SetFloat(int index, double v) override;
    void SetText(int index, const std::string& v) override;
    int IndexOf(const std::string& name) override;

private:
    std::shared_ptr<TStatement> stmt_;
};

}  // namespace quarrin
