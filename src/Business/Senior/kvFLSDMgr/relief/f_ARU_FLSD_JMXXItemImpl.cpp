#include "f_ARU_FLSD_JMXXItemImpl.h"

namespace kv {

KV_PUBLISH(TARU_FLSD_JMItem) { PublishLine(p, true); }

KV_PUBLISH(TARU_FLSD_JMSummary) { PublishSummary(p, true, "TotalJMSEByJMItems"); }

KV_PUBLISH(TARU_FLSD_JMQueryCondition) { PublishCondition(p); }

}  // namespace kv
