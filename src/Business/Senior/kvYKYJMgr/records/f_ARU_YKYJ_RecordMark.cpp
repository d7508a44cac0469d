#include "f_ARU_YKYJ_RecordMark.h"

#include "f_BaseFuncsIntf.h"
#include "f_PlatformManagerIntf.h"
#include "f_SysUtils.h"

namespace kv {
namespace {

std::string RecordKey() {
    std::string key;
    if (!GetPlatformManager()->GetSecret(kSecretRecordKey, key) || key.empty())
        throw Exception("当前安装缺少记录校验密钥！");
    return key;
}

}  // namespace

std::string NewMarkedWYID() {
    const std::string wyid = GetBaseFuncs()->NewMarkedID(RecordKey());
    if (wyid.empty()) throw Exception("生成记录唯一标识失败！");
    return wyid;
}

TWYIDMarkTest::TWYIDMarkTest() : key_(RecordKey()) {}

bool TWYIDMarkTest::Passes(const std::string& wyid) const { return GetBaseFuncs()->VerifyRecordText(key_, wyid); }

}  // namespace kv
