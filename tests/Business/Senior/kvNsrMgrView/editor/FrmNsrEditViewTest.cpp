// The person editor's form opened offscreen in both layouts: what it shows
// after the fill, the address lists that come from the worker before the
// close button is enabled, the close question, and the staff list's add
// opening it.
#include <QCheckBox>
#include <QMouseEvent>
#include <QCoreApplication>
#include <QThread>

#include "ARUComboBox.h"
#include "ARUEdit.h"
#include "NsrEditTestUtil.h"
#include "ViewTestSupport.h"
#include "f_FrmNsrEditView.h"
#include "f_FrmNsrMgrView.h"
#include "f_KitDialog.h"
#include "f_VertListControl.h"
#include "kvXPDateEdit.h"

namespace kv::test {
namespace {

class FrmNsrEditView : public NsrEditFixture {
protected:
    static void SetUpTestSuite() { EnsureViewApplication(); }

    std::unique_ptr<TfrmNsrEditView> Opened(INsrItem* person = nullptr, bool* closableAtFill = nullptr) {
        INsrItem* source = person ? manager_->GetNsrItemByNsrid(person->GetNSRID()).get() : nullptr;
        auto form = std::make_unique<TfrmNsrEditView>(source, person ? 1 : 0, nullptr,
                                                      IPtr<ITaxNsrManager>(manager_.get()), Host());
        form->show();
        form->FillNow();
        if (closableAtFill) *closableAtFill = form->btn_Close->isEnabled();
        for (int i = 0; i < 200 && !form->AddressesLoaded(); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
        }
        return form;
    }
};

TEST_F(FrmNsrEditView, TheDomesticLayoutShowsTheStoredPerson) {
    IPtr<TNsrItem> p = ValidPerson("张三");
    p->SetSFCJ(true);
    p->SetCJZH("C123");
    Start({p});
    bool closableAtFill = true;
    auto form = Opened(p.get(), &closableAtFill);
    EXPECT_FALSE(closableAtFill) << "the address lists are still coming";
    EXPECT_TRUE(form->AddressesLoaded());
    EXPECT_TRUE(form->btn_Close->isEnabled()) << "enabled once the address lists are in";
    EXPECT_EQ(form->lblSysTitle->text(), "境内人员信息");
    auto* name = qobject_cast<TARUEdit*>(form->Control("edtEdtXM"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), "张三");
    EXPECT_TRUE(name->isEnabled()) << "awaiting verification: the identity is open";
    EXPECT_EQ(form->Caption("edtEdtXM")->text(), "<span style='color:red'>*</span>姓名：") << "required";
    EXPECT_FALSE(form->Control("cbbEdtWJR_CSGJ")->isVisibleTo(form.get()));
    EXPECT_TRUE(form->Control("vlcEdtHJSZD_SHENG")->isVisibleTo(form.get()));
    EXPECT_TRUE(qobject_cast<QCheckBox*>(form->Control("chbEdtSFCJ"))->isChecked());
    EXPECT_TRUE(form->Control("edtEdtCJZH")->isEnabled());
    EXPECT_TRUE(form->btnZC->isChecked());
    EXPECT_FALSE(form->labSPZ->isVisibleTo(form.get())) << "no rare-character font installed";
    EXPECT_TRUE(form->Control("edtEdtXM")->font().families().contains("方正中等线_GBK_扩充"));
    auto* picker = qobject_cast<TVertListControl*>(form->Control("vlcEdtJCJZD_SHENG"));
    ASSERT_TRUE(picker);
    EXPECT_FALSE(picker->Logic().Level(0).Rows.empty()) << "the provinces were preloaded";
}

TEST_F(FrmNsrEditView, TheForeignLayoutAndTheCloseQuestion) {
    IPtr<TNsrItem> p = ValidForeigner();
    Start({p}, true);
    auto form = Opened(p.get());
    EXPECT_EQ(form->lblSysTitle->text(), "境外人员信息");
    EXPECT_EQ(form->lblJobSection->text(), "任职受雇和出入境信息");
    EXPECT_TRUE(form->Control("cbbEdtWJR_CSGJ")->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Control("vlcEdtHJSZD_SHENG")->isVisibleTo(form.get()));
    EXPECT_EQ(form->Caption("edtEdtWJR_XM")->text(), "中文名：");
    // The tax reasons: the list opens from its edit, a tick shows at once,
    // a press elsewhere closes it.
    QWidget* reasons = form->Control("edtEdtWJR_SSSY");
    const auto mouse = [](QWidget* w, QEvent::Type type) {
        QMouseEvent event(type, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(w, &event);
    };
    mouse(reasons, QEvent::MouseButtonRelease);
    ASSERT_TRUE(form->pnlSSSY->isVisible());
    QListWidgetItem* other = form->VSTSSSY->findItems("其他", Qt::MatchExactly).value(0);
    ASSERT_TRUE(other);
    emit form->VSTSSSY->itemClicked(other);
    EXPECT_EQ(other->checkState(), Qt::Checked);
    EXPECT_EQ(qobject_cast<TARUEdit*>(reasons)->text(), "任职受雇,其他");
    mouse(form->Control("edtEdtGH"), QEvent::MouseButtonPress);
    EXPECT_FALSE(form->pnlSSSY->isVisible());
    form->Logic().ToggleReason("其他");
    auto* remark = qobject_cast<TARUEdit*>(form->Control("edtEdtBZ"));
    remark->setText("改了");
    emit remark->textEdited("改了");
    kvhost::QueueUIAnswer("3");
    form->close();
    EXPECT_TRUE(form->isVisible()) << "取消 keeps the form open";
    form->close();
    EXPECT_FALSE(form->isVisible()) << "no second question";
    EXPECT_EQ(Shown("ShowChoice").size(), 1u);
}

TEST_F(FrmNsrEditView, TheStaffListsAddOpensTheEditor) {
    Start();
    int shown = 0;
    SetKitModalRunner([&](QDialog& d) {
        ++shown;
        EXPECT_EQ(d.objectName(), "TfrmNsrEditView");
        return 0;
    });
    {
        TfrmNsrMgrView view;
        view.Logic().AddNsr();
    }
    SetKitModalRunner(nullptr);
    EXPECT_EQ(shown, 1);
}

// The clerk's road: "添加" on the staff list, the person typed into the
// editor's inputs, "保存", and the reloaded list shows the person.
TEST_F(FrmNsrEditView, APersonTypedIntoTheEditorFromTheListIsSavedAndListed) {
    Start({ValidPerson("张三")});
    const std::string number = ResidentNumber("110105491231011");
    int result = -1;
    SetKitModalRunner([&](QDialog& d) {
        auto& form = static_cast<TfrmNsrEditView&>(d);
        form.show();
        form.FillNow();
        const auto type = [&](const char* input, const std::string& text) {
            auto* edit = qobject_cast<TARUEdit*>(form.Control(input));
            EXPECT_TRUE(edit) << input;
            if (!edit) return;
            edit->setText(QString::fromStdString(text));
            emit edit->textEdited(edit->text());
            emit edit->editingFinished();
        };
        type("edtEdtZZHM", number);
        type("edtEdtXM", "赵六");
        type("edtEdtLXDH", "13700000009");
        auto* kind = qobject_cast<TARUComboBox*>(form.Control("cbbEdtRZSGLX"));
        kind->setCurrentIndex(kind->findText("雇员"));
        emit kind->activated(kind->currentIndex());
        auto* hired = qobject_cast<TkvXPTrellisDateEdit*>(form.Control("dtpEdtRZSGRQ"));
        hired->SetText("2021-05-01");
        emit hired->Exited();
        EXPECT_EQ(qobject_cast<TARUComboBox*>(form.Control("cbbEdtXB"))->currentText(), "男") << "from the number";
        EXPECT_EQ(qobject_cast<TkvXPTrellisDateEdit*>(form.Control("dtpEdtCSNY"))->Text(), "1949-12-31");
        form.btnSave->click();
        EXPECT_FALSE(form.isVisible()) << Hints(form.Logic());
        return result = form.result();
    });
    TfrmNsrMgrView view;
    view.show();
    QCoreApplication::processEvents();
    view.FireFormInit();
    const size_t before = view.Logic().PageRows().size();
    view.Logic().AddNsr();
    SetKitModalRunner(nullptr);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(install_->Value("SELECT XM FROM ARU_NSRJCXXZB WHERE ZZHM = '" + number + "'"), "赵六");
    ASSERT_EQ(view.Logic().PageRows().size(), before + 1) << "the list reloaded";
    bool listed = false;
    for (IBusinessObject* row : view.Logic().PageRows()) listed = listed || Supports<INsrItem>(row)->GetZZHM() == number;
    EXPECT_TRUE(listed);
}

// What a clerk types as soon as the form shows is the person's data: the
// form is filled before the first key, never after it.
TEST_F(FrmNsrEditView, WhatIsTypedAsTheFormShowsIsSaved) {
    Start();
    const std::string number = ResidentNumber("110105800101101");
    auto form = std::make_unique<TfrmNsrEditView>(nullptr, 0, nullptr, IPtr<ITaxNsrManager>(manager_.get()), Host());
    form->show();
    const auto type = [&](const char* input, const std::string& text) {
        auto* edit = qobject_cast<TARUEdit*>(form->Control(input));
        ASSERT_TRUE(edit) << input;
        edit->setText(QString::fromStdString(text));
        emit edit->textEdited(edit->text());
        emit edit->editingFinished();
    };
    type("edtEdtZZHM", number);
    type("edtEdtXM", "孙七");
    type("edtEdtLXDH", "13700000010");
    auto* kind = qobject_cast<TARUComboBox*>(form->Control("cbbEdtRZSGLX"));
    kind->setCurrentIndex(kind->findText("雇员"));
    emit kind->activated(kind->currentIndex());
    auto* hired = qobject_cast<TkvXPTrellisDateEdit*>(form->Control("dtpEdtRZSGRQ"));
    hired->SetText("2021-05-01");
    emit hired->Exited();
    for (int i = 0; i < 200 && !form->AddressesLoaded(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    EXPECT_EQ(qobject_cast<TARUEdit*>(form->Control("edtEdtXM"))->text(), "孙七") << "the fill kept the typing";
    form->btnSave->click();
    EXPECT_TRUE(Shown("ShowInfo").empty() || Shown("ShowInfo").back() != "当前未修改信息，无需保存。");
    EXPECT_EQ(install_->Value("SELECT XM FROM ARU_NSRJCXXZB WHERE ZZHM = '" + number + "'"), "孙七");
}

}  // namespace
}  // namespace kv::test
