// The four deferred-tax kind dialogs as tables: per filing category its
// caption and section heading, its row kinds (data-kind code, the head's
// method flag, the panel), and the binding keys that tie each input to a
// property of a row kind.
#pragma once

#include <string>
#include <vector>

#include "f_DYBAHeadBinding.h"

namespace kv {

enum class TDYBAInput { Date, Money, Ratio, Count, Text };

struct TDYBAEditKey {
    const char* Control;  // "edtSYR3"
    const char* Caption;  // "授予日："
    const char* Key;      // "FSSGSDYNS_GQJL.SYR"
    TDYBAInput Input;
    int Panel;            // index into the kind's panels
};

struct TDYBARowKind {
    const char* Prefix;  // "FSSGSDYNS_GQJL"
    // The data-kind code, from the data-kind dictionary.
    std::string (*Code)();
    const char* Flag;    // the head's method flag; empty: the kind is always there
    int Panel;
};

struct TDYBAEditKind {
    TDYBAFrameKind Frame;
    const char* Caption;  // "非上市公司递延纳税备案表"
    const char* Section;  // "股权激励信息"
    std::vector<std::string> Panels;
    // In the order new rows are created: stock options, restricted stock,
    // equity award.
    std::vector<TDYBARowKind> Rows;
    std::vector<TDYBAEditKey> Keys;
};

const TDYBAEditKind& DYBAEditKind(TDYBAFrameKind frame);

// The initial text of an input of the kind.
const char* DYBAInputInitial(TDYBAInput input);

}  // namespace kv
