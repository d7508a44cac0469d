// Docking into the kit's panels: the band geometry of both orientations,
// the clients' zones, the captions' colours and the close glyph, the
// auto-sized site, a client dragged out to float and back, and the fill
// of a site without a manager.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

#include "MorvPanelEx.h"
#include "ViewTestSupport.h"
#include "morvPanel.h"
#include "morvPanelDock.h"

namespace kv::test {
namespace {

class PanelDock : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureViewApplication(); }
};

void Mouse(QWidget* w, QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(w->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Presses on a band, moves past the drag distance and lets go at to.
void DragBand(TMorvPanel* site, QPoint bandPoint, QPoint to) {
    const QPoint from = site->mapToGlobal(bandPoint);
    Mouse(site, QEvent::MouseButtonPress, from, Qt::LeftButton);
    Mouse(site, QEvent::MouseMove, from + QPoint(20, 20), Qt::LeftButton);
    Mouse(site, QEvent::MouseMove, to, Qt::LeftButton);
    Mouse(site, QEvent::MouseButtonRelease, to, Qt::NoButton);
    ProcessPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* NewClient(QWidget* parent, const QString& title, QSize size = {200, 120}) {
    auto* c = new QWidget(parent);
    c->setWindowTitle(title);
    c->resize(size);
    return c;
}

TEST_F(PanelDock, BandsLieAcrossTheTopOrDownTheLeftOfTopAndBottomAlignedSites) {
    const TRect zone{10, 20, 210, 120};
    const struct {
        TControlAlign Align;
        TRect Client, Band, Close;
        QPoint Text;
        bool Vertical;
    } cases[] = {
        {alNone, {10, 34, 210, 120}, {10, 20, 210, 34}, {195, 21, 208, 32}, {12, 20}, false},
        {alLeft, {10, 34, 210, 120}, {10, 20, 210, 34}, {195, 21, 208, 32}, {12, 20}, false},
        {alClient, {10, 34, 210, 120}, {10, 20, 210, 34}, {195, 21, 208, 32}, {12, 20}, false},
        {alTop, {24, 20, 210, 120}, {10, 20, 24, 120}, {11, 21, 22, 32}, {22, 117}, true},
        {alBottom, {24, 20, 210, 120}, {10, 20, 24, 120}, {11, 21, 22, 32}, {22, 117}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Align));
        EXPECT_EQ(AdjustDockRect(c.Align, zone), c.Client);
        const TDockFrameLayout f = DockFrameLayout(c.Align, zone);
        EXPECT_EQ(f.Band, c.Band);
        EXPECT_EQ(f.CloseGlyph, c.Close);
        EXPECT_EQ(f.TextAt, c.Text);
        EXPECT_EQ(f.Vertical, c.Vertical);
    }
    EXPECT_EQ(DockZones(alNone, {0, 0, 100, 90}, 3),
              (std::vector<TRect>{{0, 0, 100, 30}, {0, 30, 100, 60}, {0, 60, 100, 90}}));
    EXPECT_EQ(DockZones(alTop, {0, 0, 100, 90}, 2), (std::vector<TRect>{{0, 0, 50, 90}, {50, 0, 100, 90}}));
    EXPECT_TRUE(DockZones(alNone, {0, 0, 100, 90}, 0).empty());
}

TEST_F(PanelDock, ClientsShareTheSiteAndTheCloseGlyphHidesOne) {
    QWidget host;
    auto* site = new TMorvPanel(&host);
    site->setGeometry(0, 0, 300, 400);
    site->SetBorderOuter(fsFlat);
    site->SetDockSite(true);
    QWidget* first = NewClient(&host, QStringLiteral("人员列表"));
    QWidget* second = NewClient(nullptr, QStringLiteral("申报表发送"));  // a window of its own until docked
    ASSERT_TRUE(site->DockClient(first));
    ASSERT_TRUE(site->DockClient(second));
    host.show();
    ProcessPostedEvents();
    ASSERT_TRUE(site->DockManager());
    const TRect area = site->DockArea();
    EXPECT_EQ(area, (TRect{2, 2, 298, 398})) << "inside the frame, with its gap";
    EXPECT_EQ(first->geometry(), QRect(2, 16, 296, 184)) << "the upper half, below its band";
    EXPECT_EQ(second->geometry(), QRect(2, 214, 296, 184));
    EXPECT_TRUE(second->isVisible() && !second->isWindow());

    std::vector<QWidget*> closed;
    QObject::connect(site->DockManager(), &TMorvPanelDockManager::ClientClosed, [&](QWidget* c) { closed.push_back(c); });
    const TDockFrameLayout f = DockFrameLayout(alNone, {2, 200, 298, 398});
    const QPoint glyph = site->mapToGlobal(f.CloseGlyph.ToQRect().center());
    Mouse(site, QEvent::MouseButtonPress, glyph, Qt::LeftButton);
    Mouse(site, QEvent::MouseButtonRelease, glyph, Qt::NoButton);
    ProcessPostedEvents();
    EXPECT_EQ(closed, std::vector<QWidget*>{second});
    EXPECT_TRUE(second->isHidden());
    EXPECT_EQ(first->geometry(), QRect(2, 16, 296, 382)) << "the one shown takes the whole site";
    second->show();
    ProcessPostedEvents();
    EXPECT_EQ(first->geometry(), QRect(2, 16, 296, 184));
    EXPECT_FALSE(site->DockClient(site)) << "a site does not dock itself";
}

TEST_F(PanelDock, CaptionsTakeTheActiveColoursForTheFocusedOrUnfocusableClient) {
    QWidget host;
    auto* site = new TMorvPanel(&host);
    site->setGeometry(0, 0, 300, 200);
    site->SetColor(0xF0F0F0);
    site->SetDockSite(true);
    QWidget* plain = NewClient(&host, QStringLiteral("说明"));
    auto* edit = new QLineEdit(&host);
    edit->setFocusPolicy(Qt::ClickFocus);  // no focus of its own when the window shows
    edit->setWindowTitle(QStringLiteral("备注"));
    site->DockClient(plain);
    site->DockClient(edit);
    host.show();
    ProcessPostedEvents();
    EXPECT_TRUE(TMorvPanelDockManager::CaptionActive(plain)) << "it can take no focus";
    EXPECT_FALSE(TMorvPanelDockManager::CaptionActive(edit));
    QImage shot = site->grab().toImage();
    auto bandColour = [&](int zoneTop) { return FromQColor(shot.pixelColor(270, zoneTop + 1)); };
    EXPECT_EQ(bandColour(0), ColorToRGB(clActiveCaption));
    EXPECT_EQ(bandColour(100), ColorToRGB(clInactiveCaption));
    site->SetShowDockClientCaptions(false);
    shot = site->grab().toImage();
    EXPECT_EQ(bandColour(0), 0xF0F0F0) << "the platform's grabber on the panel's colour";
}

TEST_F(PanelDock, AnAutoSizedSiteWithoutRoomTakesTheClientsSize) {
    QWidget host;
    host.resize(600, 400);
    auto* top = new TMorvPanel(&host);
    SetControlAlign(top, alTop);
    top->setGeometry(0, 0, 600, 0);
    auto* bottom = new TMorvPanel(&host);
    SetControlAlign(bottom, alBottom);
    bottom->setGeometry(0, 400, 600, 0);
    for (TMorvPanel* p : {top, bottom}) {
        p->SetDockSite(true);
        p->SetAutoSize(true);
        ASSERT_TRUE(p->DockClient(NewClient(nullptr, QStringLiteral("工具"), {150, 80})));
    }
    EXPECT_EQ(top->geometry(), QRect(0, 0, 600, 80));
    EXPECT_EQ(bottom->geometry(), QRect(0, 320, 600, 80)) << "the bottom edge stays";
    // Bands down the left, clients side by side.
    top->DockClient(NewClient(nullptr, QStringLiteral("另一个")));
    const std::vector<QWidget*> clients = top->DockClients();
    ASSERT_EQ(clients.size(), 2u);
    EXPECT_EQ(clients[0]->geometry(), QRect(14, 0, 286, 80));
    EXPECT_EQ(clients[1]->geometry(), QRect(314, 0, 286, 80));
}

TEST_F(PanelDock, ADraggedBandFloatsTheClientAndItsWindowsBandDocksItElsewhere) {
    QWidget host;
    host.setGeometry(50, 50, 640, 400);
    auto* left = new TMorvPanel(&host);
    left->setGeometry(0, 0, 300, 400);
    auto* right = new TMorvPanel(&host);
    right->setGeometry(320, 0, 300, 400);
    for (TMorvPanel* p : {left, right}) p->SetDockSite(true);
    auto* tool = new TMorvPanel(&host);
    tool->SetCaption(QStringLiteral("发送"));
    tool->resize(200, 150);
    left->DockClient(tool);
    host.show();
    ProcessPostedEvents();

    // Out of every window: it floats in a tool window of its own.
    DragBand(left, {40, 5}, {1200, 700});
    TMorvPanel* floating = TMorvPanel::HostSiteOf(tool);
    ASSERT_TRUE(floating);
    EXPECT_NE(floating, left);
    EXPECT_TRUE(floating->isWindow() && floating->isVisible());
    EXPECT_TRUE(floating->windowFlags().testFlag(Qt::Tool)) << "an unlocked panel is a tool control";
    EXPECT_EQ(floating->windowTitle(), QStringLiteral("发送"));
    EXPECT_EQ(tool->size(), QSize(300, 386)) << "the size it had docked";
    EXPECT_TRUE(left->DockClients().empty());

    // Its band dropped over the other site: docked there, the window gone.
    QPointer<TMorvPanel> window = floating;
    DragBand(floating, {40, 5}, right->mapToGlobal(QPoint(150, 200)));
    EXPECT_EQ(TMorvPanel::HostSiteOf(tool), right);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(tool->geometry(), QRect(0, 14, 300, 386));

    // A locked panel floats in a plain window.
    tool->SetLocked(true);
    DragBand(right, {40, 5}, {1200, 700});
    ASSERT_TRUE(TMorvPanel::HostSiteOf(tool));
    EXPECT_FALSE(TMorvPanel::HostSiteOf(tool)->windowFlags().testFlag(Qt::Tool));
    right->DockClient(tool);
}

TEST_F(PanelDock, ASiteWithoutAManagerLetsItsClientFillIt) {
    QWidget host;
    auto* site = new TMorvPanel(&host);
    site->setGeometry(0, 0, 500, 300);
    site->SetUseDockManager(false);
    site->SetDockSite(true);
    QWidget* view = NewClient(nullptr, QStringLiteral("申报表发送"));
    ASSERT_TRUE(site->DockClient(view));
    host.show();
    EXPECT_EQ(site->DockManager(), nullptr);
    EXPECT_EQ(view->geometry(), QRect(0, 0, 500, 300));
    site->resize(640, 360);
    EXPECT_EQ(view->geometry(), QRect(0, 0, 640, 360)) << "it follows the site";
    auto* ex = new TMorvCustomPanelEx(&host);
    ex->SetDockSite(true);
    EXPECT_TRUE(qobject_cast<TMorvPanelDockManagerEx*>(ex->DockManager())) << "the extended panel's own manager";
}

}  // namespace
}  // namespace kv::test
