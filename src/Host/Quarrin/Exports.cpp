// The one export of the layer: a new database service for the caller.
#include "Guard.h"
#include "Service.h"

extern "C" __attribute__((visibility("default"))) void NewDBService(kv::IDBService** out) {
    if (!out) return;
    *out = quarrin::Guarded(static_cast<kv::IDBService*>(nullptr),
                            [] { return static_cast<kv::IDBService*>(new quarrin::TDBService()); });
}
