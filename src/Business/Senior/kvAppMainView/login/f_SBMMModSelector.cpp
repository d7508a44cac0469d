#include "f_SBMMModSelector.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <filesystem>

#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_KitFont.h"
#include "f_PlatformManagerIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"
#include "f_VirKeyboard.h"
#include "f_frmLoginViewer.h"

namespace kv::appmain {
namespace {

constexpr int kModulePixels = 3;

IPtr<IKVAPPDownLoadUrlCodeDict> Addresses() {
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    return dicts ? dicts->GetKVAPPDownLoadUrlCodeDict() : IPtr<IKVAPPDownLoadUrlCodeDict>();
}

QLabel* Text(QWidget* parent, const QString& text, const QRect& at, int size = 14) {
    auto* l = new QLabel(text, parent);
    l->setFont(KitFont(size));
    l->setGeometry(at);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet("color:#333333;");
    return l;
}

// The web portal's picture: a browser window with a globe, the project's
// own drawing.
QPixmap WebPicture(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue(0x42, 0x85, 0xF4);
    const QRectF frame(6, 14, side - 12, side - 28);
    p.setPen(QPen(blue, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(frame, 6, 6);
    p.drawLine(QPointF(frame.left(), frame.top() + 14), QPointF(frame.right(), frame.top() + 14));
    p.setBrush(blue);
    for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(frame.left() + 10 + 9 * i, frame.top() + 7), 2.5, 2.5);
    p.setBrush(Qt::NoBrush);
    const qreal r = (frame.height() - 14) * 0.36;
    const QPointF c(frame.center().x(), frame.top() + 14 + (frame.height() - 14) / 2);
    p.setPen(QPen(blue, 2));
    p.drawEllipse(c, r, r);
    p.drawEllipse(c, r * 0.45, r);
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    return pixmap;
}

}  // namespace

TSBMMModSelectorLogic::TSBMMModSelectorLogic() {
    AppAddress = [] {
        IPtr<IKVAPPDownLoadUrlCodeDict> urls = Addresses();
        return urls ? urls->GetAppUrl("") : std::string();
    };
    WebAddressSource = [] {
        IPtr<IKVAPPDownLoadUrlCodeDict> urls = Addresses();
        return urls ? urls->GetWebUrl("") : std::string();
    };
}

std::string TSBMMModSelectorLogic::GenerateQRCode() {
    try {
        const std::string address = AppAddress();
        if (address.empty()) return {};
        const std::string file = GetGlobalSubAppInfo()->GetTempPath() + "ewm.bmp";
        RenderQRCodeToBmp(address, file, kModulePixels);
        return file;
    } catch (const std::exception& e) {
        LogError(std::string("[Tfrm_SBMMModSelector.GenerateQRCode]") + e.what());
        return {};
    }
}

std::string TSBMMModSelectorLogic::WebAddress() { return WebAddressSource(); }

bool TSBMMModSelectorLogic::OpenWeb(const std::function<bool(const std::string&)>& open) {
    const std::string address = WebAddress();
    if (address.empty()) return false;
    if (open) open(address);
    return true;
}

Tfrm_SBMMModSelector::Tfrm_SBMMModSelector(QWidget* parent) : Tfrm_CustomDlgNew(parent) {
    setObjectName(QStringLiteral("Tfrm_SBMMModSelector"));
    SetTitle(QStringLiteral("申报密码重置渠道选择"));
    resize(476, 337 + 44);
    pnl_bottom->hide();
    // Only an http(s) address reaches the browser.
    OpenUrl = [this](const std::string& url) { return GetPlatformManager()->ShowWebPage(this, url, 0, 1); };
    auto* notice = new QLabel(pnl_client);
    notice->setObjectName(QStringLiteral("lblNotice"));
    notice->setTextFormat(Qt::RichText);
    notice->setWordWrap(true);
    notice->setFont(KitFont(14));
    notice->setGeometry(40, 24, 396, 52);
    notice->setText(QStringLiteral("<span style='color:#333333'>温馨提示：申报密码遗失，可由税务登记的"
                                   "<span style='color:#F25541'>企业法定代表人</span>或"
                                   "<span style='color:#F25541'>财务负责人</span>通"
                                   "过APP或WEB渠道进行重置，您也可以前往办税大厅重置。</span>"));
    auto* tip = Text(pnl_client, QStringLiteral("?"), QRect(16, 27, 18, 18), 11);
    tip->setStyleSheet("color:white;background:#B0B4BB;border-radius:9px;");
    tip->setToolTip(QStringLiteral("离线登录只能查看和维护本地的数据，如果要在线申报数据或获取税局最新数据的仍然要"
                                   "重新改为在线登录模式。"));
    // The app on the left, the web portal on the right.
    imgQRCode = new QLabel(pnl_client);
    imgQRCode->setObjectName(QStringLiteral("imgQRCode"));
    imgQRCode->setGeometry(78, 110, 100, 100);
    imgQRCode->setScaledContents(true);
    imgQRCode->setStyleSheet("border:1px solid #E8E4E3;");
    Text(pnl_client, QStringLiteral("扫码下载"), QRect(48, 222, 160, 22));
    Text(pnl_client, QStringLiteral("PellqorAPP"), QRect(48, 246, 160, 22))->setStyleSheet("color:#666666;");
    imgWeb = new QLabel(pnl_client);
    imgWeb->setObjectName(QStringLiteral("imgWeb"));
    imgWeb->setGeometry(298, 110, 100, 100);
    imgWeb->setPixmap(WebPicture(100));
    imgWeb->setCursor(Qt::PointingHandCursor);
    imgWeb->installEventFilter(this);
    Text(pnl_client, QStringLiteral("点击打开"), QRect(268, 222, 160, 22));
    auto* link = new TLoginLink(QStringLiteral("MarqueneWEB"), pnl_client);
    link->setObjectName(QStringLiteral("lblWeb"));
    link->setFont(KitFont(14));
    link->adjustSize();
    link->move(348 - link->width() / 2, 246);
    connect(link, &TLoginLink::Click, this, &Tfrm_SBMMModSelector::OpenWebPortal);
    lblWeb = link;
}

void Tfrm_SBMMModSelector::OpenWebPortal() { logic_.OpenWeb(OpenUrl); }

void Tfrm_SBMMModSelector::showEvent(QShowEvent* e) {
    Tfrm_CustomDlgNew::showEvent(e);
    const std::string file = logic_.GenerateQRCode();
    std::error_code ec;
    if (!file.empty() && std::filesystem::exists(file, ec)) imgQRCode->setPixmap(QPixmap(QString::fromStdString(file)));
    else imgQRCode->clear();
}

bool Tfrm_SBMMModSelector::eventFilter(QObject* watched, QEvent* e) {
    if (watched == imgWeb && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        OpenWebPortal();
        return true;
    }
    return Tfrm_CustomDlgNew::eventFilter(watched, e);
}

void ShowSBMMModSelector(QWidget* owner) {
    KV_TRACE("ShowSBMMModSelector");
    try {
        Tfrm_SBMMModSelector dialog(owner);
        if (owner) dialog.move(owner->geometry().center() - QPoint(dialog.width() / 2, dialog.height() / 2));
        dialog.ShowModal();
    } catch (const std::exception& e) {
        LogError(std::string("[ShowSBMMModSelector]") + e.what());
    }
}

}  // namespace kv::appmain
