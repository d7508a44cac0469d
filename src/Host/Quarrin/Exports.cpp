// The exports of the layer: a new database service for the caller, and its
// count of key derivations.
#include "Connection.h"
#include "Guard.h"
#include "Service.h"

extern "C" __attribute__((visibility("default"))) void NewDBService(kv::IDBService** out) {
    if (!out) return;
    *out = quarrin::Guarded(static_cast<kv::IDBService*>(nullptr),
                            [] { return static_cast<kv::IDBService*>(new quarrin::TDBService()); });
}

// How many keys the layer derived from passphrases in this process, for
// the tests that count a start's derivations.
extern "C" __attribute__((visibility("default"))) int QuarrinKeyDerivations() { return quarrin::KeyDerivations(); }
