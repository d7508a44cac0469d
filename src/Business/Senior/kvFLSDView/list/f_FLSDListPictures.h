// Pictures of the classified-income lists and editors for the host's
// screenshots, made over the month's managers without showing them
// modally: the four kinds' lists and the first stored interest and
// property-transfer rows in their editors.
#pragma once

#include <QImage>
#include <QObject>

namespace kv {

class TFLSDListPictures : public QObject {
    Q_OBJECT
public:
    explicit TFLSDListPictures(QObject* view);

    // "TfrmFLSDListBase_LGH" (CCZL, CCZRSD, ORSD), "TfrmFLSDEditBase_LGH" or
    // "TfrmFLSDEditBase_CCZRSD"; a null image otherwise.
    Q_INVOKABLE QImage Picture(const QString& name);
};

}  // namespace kv
