// A view module for the embedding tests. Its view entry serves the code
// "99-01-00-00" with a view that writes down the sizes it took and the
// refresh messages it got, readable as properties from another module.
// Parameters: ModuleCode (the view's module code), Owner (the handle of the
// view to tell when it closes).
#include <QString>
#include <QStringList>

#include "f_frmViewBase.h"

namespace {

class TfrmTestView : public kv::Tfrm_CustomedViewer {
    Q_OBJECT
    Q_PROPERTY(QString Sizes READ Sizes)
    Q_PROPERTY(int Refreshes READ Refreshes)
public:
    using kv::Tfrm_CustomedViewer::Tfrm_CustomedViewer;
    QString Sizes() const { return sizes_.join(";"); }
    int Refreshes() const { return refreshes_; }

protected:
    void FormResize() override {
        sizes_ << QString("%1x%2").arg(width()).arg(height());
        Tfrm_CustomedViewer::FormResize();
    }
    bool ViewMessage(kv::TViewMessageEvent& m) override {
        if (m.Msg == kv::kMsgViewRefresh) ++refreshes_;
        return Tfrm_CustomedViewer::ViewMessage(m);
    }

private:
    QStringList sizes_;
    int refreshes_ = 0;
};

std::string Param(const std::string& params, const std::string& key) {
    for (const QString& item : QString::fromStdString(params).split(';', Qt::SkipEmptyParts)) {
        const int at = item.indexOf('=');
        if (at > 0 && item.left(at) == QString::fromStdString(key)) return item.mid(at + 1).toStdString();
    }
    return {};
}

}  // namespace

extern "C" __attribute__((visibility("default"))) kv::TWindowHandle InternalViewCenter(QWidget*, const char* code,
                                                                                     const char* params) {
    try {
        if (std::string(code ? code : "") != "99-01-00-00") return -1;
        const std::string p = params ? params : "";
        auto* view = new TfrmTestView;
        view->SetModuleCode(Param(p, "ModuleCode"));
        if (const std::string owner = Param(p, "Owner"); !owner.empty())
            view->SetOwnerView(kv::WidgetOf(kv::TWindowHandle(std::stoll(owner))));
        return kv::HandleOf(view);
    } catch (...) {
        return -1;
    }
}

#include "TestViewModule.moc"
