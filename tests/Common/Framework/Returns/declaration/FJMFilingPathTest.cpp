// The FJM return through the one filing path: a labour row with tax.
#include "FJMDeclareTestEnv.h"
#include "SharedFilingPath.h"

namespace kv::test {
namespace {

class FJMFilingPath : public SharedFilingPath<FJMFilingTest, TFJMDeclareManager> {
protected:
    void MonthRows() override { AddRow({}); }
};

TEST_F(FJMFilingPath, TheReturnFilesThroughTheSharedCore) { Walk(); }

}  // namespace
}  // namespace kv::test
