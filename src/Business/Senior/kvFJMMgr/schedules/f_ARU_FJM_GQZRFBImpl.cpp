#include "f_ARU_FJM_GQZRFBImpl.h"

namespace kv {

KV_PUBLISH(TFJM_GQZR_TRANSFEROR_Item) { Publish(p, true); }
KV_PUBLISH(TFJM_GQZR_TRANSFEREE_Item) { Publish(p, true); }

}  // namespace kv
