// The module's cache of the managers the category facade hands out: one
// entry per getter, made on the first request and kept until the host drops
// its services (then released from the last getter's to the first's).
#pragma once

#include "f_ARU_YKYJ_DeclareIntf.h"
#include "f_Interface.h"

namespace kv {

enum class TFacadeSlot {
    GZXJ, LWBC, GCSD, TXQSYFSD, JMXX, SYJKBX, SYYLBX, ZBXZDDK, ZBXSYJKBX, ZBXSYYLBX, Declare, Query,
    QNJ, NJLQ, TQTX, JCLDHTYCXBC, GQJL, AccumulateLWBC, HZXM, YQFZRSR, DWDJXZGSF, NTBC, Export, SSDYXSYYLJ,
    Count
};

// The entry of a slot, nil before the getter's first call; raises when the
// host has no service factory.
IPtr<IInterface>& FacadeEntry(TFacadeSlot slot);

// The declaration manager the facade hands out; raises "创建申报管理接口失败！"
// when there is none.
IPtr<IYKYJDeclareManager> FacadeDeclareManager();

}  // namespace kv
