// The schedule views' widgets offscreen: opened by their codes through the
// view entry, the first load behind the timer, the tabs, the donation
// list's hidden export, the frame on a row and back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QStackedWidget>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeView>

#include "FLSDScheduleTestEnv.h"
#include "f_FLSDViewManager.h"
#include "f_FrmJMSXMgr.h"
#include "f_FrmQtfbJZQKFB.h"
#include "f_VstGridView.h"

namespace kv::test {
namespace {

void Settle(int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
        QThread::msleep(20);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

template <class Form>
Form* Opened(const char* code) {
    const TWindowHandle h = InternalViewCenter(nullptr, code, "");
    EXPECT_NE(h, -1) << code;
    Form* form = qobject_cast<Form*>(WidgetOf(h));
    EXPECT_NE(form, nullptr) << code;
    if (form) {
        form->resize(1200, 700);
        form->show();
        Settle(400);
    }
    return form;
}

// A picture the test made, kept where KV_SHOT_DIR names a folder (to be looked at).
void Keep(const QImage& image, const char* name) {
    if (const QByteArray dir = qgetenv("KV_SHOT_DIR"); !dir.isEmpty()) image.save(QString::fromUtf8(dir) + "/" + name);
}

using FLSDScheduleWidgets = FLSDScheduleTest;

TEST_F(FLSDScheduleWidgets, TheReliefViewOpensOnItsFirstTabAndListsTheSummaries) {
    Income("P1", "100", "0");
    Income("P2", "0", "80");
    ReliefLine("P1", 0, "100");
    auto* view = Opened<TfrmJMSXMgr>("05-03-01-00");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Tab(TJMSXMode::Exemptions)->isChecked());
    EXPECT_EQ(view->Grid()->Items().size(), 1u);
    view->Tab(TJMSXMode::Reductions)->click();
    EXPECT_TRUE(view->Tab(TJMSXMode::Reductions)->isChecked());
    ASSERT_EQ(view->Grid()->Items().size(), 1u);
    EXPECT_EQ(view->Grid()->Columns().GetItem(5)->Caption, "减免税额");
    const QImage editor = view->EditorPicture();
    EXPECT_FALSE(editor.isNull());
    Keep(editor, "TfrmFLSDJMSXEdit.png");
    delete view;
}

TEST_F(FLSDScheduleWidgets, TheDonationListOpensTheFrameOnARowAndGoesBack) {
    Income("P1", "0", "0", "300");
    DonationLine("P1", "JZ2024-001", "300");
    auto* view = Opened<Tfrm_QtfbJZQKFB>("05-03-03-00");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->btn_Export->isVisibleTo(view));
    EXPECT_EQ(view->Grid()->Items().size(), 1u);
    EXPECT_TRUE(Shown("ShowModal").empty());
    view->OpenRow(0);
    ASSERT_NE(view->Frame(), nullptr);
    EXPECT_EQ(view->pgBase->currentWidget(), view->tsEdit);
    EXPECT_EQ(view->Frame()->pnlXM->text(), QStringLiteral("张三"));
    EXPECT_EQ(view->Frame()->Grid()->Items().size(), 1u);
    EXPECT_TRUE(view->Frame()->btnSave->isEnabled());
    view->Frame()->btnBack->click();
    EXPECT_EQ(view->pgBase->currentWidget(), view->tsList);
    // The pictures of the frame and of the error dialog over a sample person.
    const QImage frame = view->FramePicture(), errors = view->ErrorInfoPicture();
    EXPECT_FALSE(frame.isNull());
    EXPECT_FALSE(errors.isNull());
    // The sample's reason is longer than the dialog's least width leaves it.
    EXPECT_GT(errors.width(), 800) << "the error dialog widens to show its reasons whole";
    EXPECT_EQ(view->Logic().Manager().GetUseLessJZXXSummerys()->GetCount(), 0) << "the sample stays in the picture";
    Keep(frame, "Tfra_JZQKEdit.png");
    Keep(errors, "Tfrm_QtfbJZQKErrorInfo.png");
    delete view;
}

TEST_F(FLSDScheduleWidgets, AClickOnAnAmountOfTheEditorOpensItsEditor) {
    Income("P1", "100", "0");
    auto* view = Opened<TfrmJMSXMgr>("05-03-01-00");
    ASSERT_NE(view, nullptr);
    view->ShowMode(TJMSXMode::Reductions);
    ASSERT_EQ(view->Grid()->Items().size(), 1u);
    QString typedInto;
    QTimer::singleShot(300, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        QTreeView* lines = nullptr;
        for (QTreeView* t : dialog ? dialog->findChildren<QTreeView*>() : QList<QTreeView*>())
            if (t->isVisible() && t->objectName() != QLatin1String("vstFixed") && t->model()->rowCount() > 0) lines = t;
        if (lines) {
            const QModelIndex at = lines->model()->index(0, 3);
            QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->visualRect(at).center());
            Settle(200);
            for (QLineEdit* e : lines->viewport()->findChildren<QLineEdit*>())
                if (e->isVisible()) typedInto = e->text();
        }
        if (dialog) QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    kvhost::SetDefaultUIAnswer("2");
    view->OpenRow(0);
    EXPECT_EQ(typedInto, QStringLiteral("0.00"));
    delete view;
}

// A nature name wider than its column is clipped (its hint shows it
// whole); the operation column after it stays inside the grid, its two
// words whole.
TEST_F(FLSDScheduleWidgets, ALongNatureKeepsTheEditorsOperationColumnInView) {
    Income("P1", "100", "0");
    ReliefLine("P1", 0, "100");
    auto* view = Opened<TfrmJMSXMgr>("05-03-01-00");
    ASSERT_NE(view, nullptr);
    view->ShowMode(TJMSXMode::Reductions);
    ASSERT_EQ(view->Grid()->Items().size(), 1u);
    int right = 0, inView = 0, needed = 0, width = 0;
    QString text, nature;
    QTimer::singleShot(300, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        for (QTreeView* t : dialog ? dialog->findChildren<QTreeView*>() : QList<QTreeView*>()) {
            if (!t->isVisible() || t->objectName() == QLatin1String("vstFixed") || t->model()->rowCount() == 0) continue;
            for (int c = 0; c < t->model()->columnCount(); ++c) {
                const QString caption = t->model()->headerData(c, Qt::Horizontal).toString();
                if (caption == QStringLiteral("减免性质")) nature = t->model()->index(0, c).data().toString();
                if (caption != QStringLiteral("操作")) continue;
                text = t->model()->index(0, c).data().toString();
                needed = t->fontMetrics().horizontalAdvance(text);
                width = t->columnWidth(c);
                right = t->columnViewportPosition(c) + width;
                inView = t->viewport()->width();
            }
        }
        if (dialog) QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    kvhost::SetDefaultUIAnswer("2");
    view->OpenRow(0);
    EXPECT_TRUE(nature.startsWith(QStringLiteral("我国对外签订"))) << nature.toStdString();
    EXPECT_EQ(text, QStringLiteral("增加  删除"));
    EXPECT_GE(width, needed) << "the operation column clips its words";
    EXPECT_LE(right, inView) << "the operation column runs past the grid";
    delete view;
}

}  // namespace
}  // namespace kv::test
