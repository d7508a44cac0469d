// The YKYJ return through the one filing path: the month's wages with tax
// (above the year's basic deduction to October).
#include "DeclareFilingTestEnv.h"
#include "SharedFilingPath.h"

namespace kv::test {
namespace {

class YKYJFilingPath : public SharedFilingPath<DeclareFiling, TYKYJDeclareManager> {
protected:
    void MonthRows() override { CalculatedWages("100000"); }
};

TEST_F(YKYJFilingPath, TheReturnFilesThroughTheSharedCore) { Walk(); }

}  // namespace
}  // namespace kv::test
