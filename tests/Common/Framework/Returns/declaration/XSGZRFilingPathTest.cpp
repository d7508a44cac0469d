// The XSGZR return through the one filing path: a transfer row with tax,
// the amendment's question answered yes.
#include "SharedFilingPath.h"
#include "UI/HeadlessUI.h"
#include "XSGZRDeclareTestEnv.h"

namespace kv::test {
namespace {

class XSGZRFilingPath : public SharedFilingPath<XSGZRDeclare, TARU_XSGZR_DeclareManager> {
protected:
    void MonthRows() override {
        AddRow({});
        kvhost::QueueUIAnswer("yes");
    }
};

TEST_F(XSGZRFilingPath, TheReturnFilesThroughTheSharedCore) { Walk(); }

}  // namespace
}  // namespace kv::test
