#include "FJMEditScreenshots.h"

#include <QWidget>

namespace kvhost {

bool WriteFJMEditScreenshots(QWidget* view, const std::function<bool(const QImage&, const QString&)>& save) {
    if (!view || view->objectName() != "TFrmFJMMgr") return true;
    QObject* pictures = view->findChild<QObject*>("FJMEditPictures");
    if (!pictures) return true;
    for (const char* name : {"TfrmFJMListBase_WJRZCGZXJ", "TfrmFJMEditBase_WJRZCGZXJ", "TfrmFJMSREDetailsEdit",
                             "TfrmFJMListBase_LWBC", "TfrmFJMEditBase_LWBC", "TFrm_ImportConfig_FJM",
                             "TfrmFJMListBase_LWBC_Search", "TFrm_EditCol_FJM", "TfrmFJMListBase_LWBC_Import"}) {
        QImage picture;
        QMetaObject::invokeMethod(pictures, "Picture", Q_RETURN_ARG(QImage, picture), Q_ARG(QString, name));
        if (!picture.isNull() && !save(picture, QString(name) + ".png")) return false;
    }
    return true;
}

}  // namespace kvhost
