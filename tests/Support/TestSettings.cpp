// Settings every test process starts with, whether ctest or a person runs
// it; a value already in the environment stands, and the programs a test
// starts inherit them.
#include <stdlib.h>

namespace {

// The databases derive their keys in few rounds: a test keys its databases
// a few times in a process of its own, and the engine's 64,000 rounds were
// a fifth of the test runs' time (eight times that under the address
// sanitizer). The tests of keys still key; the product keeps the engine's
// count.
const int kvTestSettingsSet = setenv("KV_DB_KDF_ITER", KV_TEST_KDF_ITER, 0);
// So do the sealed files (each carries its rounds): a test process opened
// its installation's files and sealed its own under three derivations of
// 100,000 rounds, half of its time.
const int kvTestSealSettingsSet = setenv("KV_SEAL_KDF_ITER", KV_TEST_KDF_ITER, 0);

}  // namespace
