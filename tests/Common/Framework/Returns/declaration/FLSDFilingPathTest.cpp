// The FLSD return through the one filing path: an interest row with tax.
#include "FLSDFilingTestEnv.h"
#include "SharedFilingPath.h"
#include "f_ARU_FLSD_DeclareManagerImpl.h"

namespace kv::test {
namespace {

class FLSDFilingPath : public SharedFilingPath<FLSDFiling, TARU_FLSD_DeclareManager> {
protected:
    void MonthRows() override { AddRow("P1", "0801", "1000", "200"); }
};

TEST_F(FLSDFilingPath, TheReturnFilesThroughTheSharedCore) { Walk(); }

}  // namespace
}  // namespace kv::test
