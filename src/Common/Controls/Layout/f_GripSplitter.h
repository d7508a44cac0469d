// A splitter whose handle paints a grip of three dots in its middle, as the
// filing views show above their result panel.
#pragma once

#include <QSplitter>

namespace kv {

class TGripSplitter : public QSplitter {
public:
    using QSplitter::QSplitter;

protected:
    QSplitterHandle* createHandle() override;
};

}  // namespace kv
