// Pictures of the income-record dialogs for the host's screenshots, made
// over the month's managers without showing them modally: the wage dialog
// with a formula and its split, the split itself, and the first stored
// labour row in its dialog, and the wage and labour lists.
#pragma once

#include <QImage>
#include <QObject>

namespace kv {

class TFJMEditPictures : public QObject {
    Q_OBJECT
public:
    explicit TFJMEditPictures(QObject* view);

    // "TfrmFJMEditBase_WJRZCGZXJ", "TfrmFJMSREDetailsEdit",
    // "TfrmFJMEditBase_LWBC", "TfrmFJMListBase_WJRZCGZXJ" or
    // "TfrmFJMListBase_LWBC" or "TFrm_ImportConfig_FJM"; a null image otherwise.
    Q_INVOKABLE QImage Picture(const QString& name);
};

}  // namespace kv
