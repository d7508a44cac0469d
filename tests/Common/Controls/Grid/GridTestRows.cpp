#include "GridTestRows.h"

namespace kv::test {

KV_PUBLISH(TGridRow) {
    p.Prop("Name", &TGridRow::Name);
    p.Prop("Flag", &TGridRow::Flag);
    p.Prop("Day", &TGridRow::Day);
    p.Prop("Amount", &TGridRow::Amount);
    p.Prop("Number", &TGridRow::Number);
    p.Prop("Count", &TGridRow::Count);
}

}  // namespace kv::test
