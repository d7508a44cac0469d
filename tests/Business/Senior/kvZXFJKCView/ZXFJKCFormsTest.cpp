// The deduction dialogs opened offscreen: the per-taxpayer editor's tabs
// and kind widgets bound to their logic, a refused close that keeps the
// dialog and its rows, the spouse form's fields, and the small dialogs.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QThread>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

#include "ARUTabControl.h"
#include "ZXFJKCViewTestUtil.h"
#include "f_IntelligentSearch.h"
#include "f_FrmExportOption.h"
#include "f_FrmZXFJKCEditView.h"
#include "f_FrmZXFJKCKindEdits.h"
#include "f_FrmZXFJKCPageEdits.h"
#include "f_VstGridView.h"
#include "f_ZXFJKCZFDKEditLogic.h"
#include "f_ZXFJKCZFZJEditLogic.h"
#include <QHeaderView>

namespace kv::test {
namespace {

class ZXFJKCForms : public ZXFJKCViewFixture {
protected:
    void SetUp() override {
        ZXFJKCViewFixture::SetUp();
        GetGlobalSystemBusinessInfo()->SetSDNF("2024");
    }
    IPtr<IARU_ZXFJKC_ZRRXXItem> Listed(const std::string& nsrid) {
        Saved(Staff(nsrid).get(), "甲" + nsrid);
        IPtr<IARU_ZXFJKC_ZRRXXItems> items;
        IPtr<IARU_ZXFJKC_ZRRXXQueryCondition> all = persons_->NewQueryCondition();
        all->SetKCND("2024");
        EXPECT_EQ(persons_->LoadData(items, all.get(), nullptr), 0);
        return items && items->GetCount() > 0 ? items->GetZRRXX(0) : nullptr;
    }
};

TEST_F(ZXFJKCForms, EditorShowsTheKindsAndARefusedCloseKeepsTheRows) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> listed = Listed("P1");
    ASSERT_TRUE(listed);
    TfrmZXFJKCEditView dialog(listed.get(), "2024");
    dialog.show();
    ProcessPostedEvents();
    EXPECT_EQ(dialog.Logic().Title(), "2024年 专项附加扣除信息 修改");
    EXPECT_TRUE(dialog.findChild<TARUTabControl*>("btnYYZH")->isVisible());
    EXPECT_TRUE(dialog.findChild<TARUTabControl*>("btnZFZJ")->isVisible());
    ASSERT_TRUE(dialog.KindWidget("btnPOXX")) << "the spouse page first";
    EXPECT_TRUE(dialog.KindWidget("btnPOXX")->isVisible());
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("RBtnNo")->isChecked());
    EXPECT_FALSE(dialog.findChild<QLineEdit*>("edtPOXM")->isEnabled());

    ASSERT_TRUE(dialog.Logic().TabClicked("btnZNJY"));
    ProcessPostedEvents();
    auto* children = qobject_cast<TfrmZXFJKCGridKindEdit*>(dialog.KindWidget("btnZNJY"));
    ASSERT_TRUE(children);
    EXPECT_EQ(children->objectName(), "Tfrm_ZXFJKCZNJYEdit");
    EXPECT_FALSE(dialog.KindWidget("btnPOXX")->isVisible());
    EXPECT_EQ(children->Grid()->Items().size(), 1u);
    std::string name;
    children->Grid()->Events().OnGetText(nullptr, children->Grid()->Items()[0], 0, 1, name);
    EXPECT_EQ(name, "甲P1");

    // A new row, then "取消" answered "取消": the dialog stays with the row.
    children->findChild<QPushButton*>("btnAdd")->click();
    ProcessPostedEvents();
    EXPECT_EQ(children->Grid()->Items().size(), 2u);
    kvhost::QueueUIAnswer("3");
    dialog.reject();
    ProcessPostedEvents();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(children->Grid()->Items().size(), 2u);
    kvhost::QueueUIAnswer("2");
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Shown("AskThreeButtons").size(), 2u);
}

// The four pages of this kind and that: each bound to its logic, the loan
// form filled by its timer, a lease and a parent added through the buttons.
TEST_F(ZXFJKCForms, TheContinuingEducationLoanRentAndElderlyPagesOpen) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> listed = Listed("P1");
    ASSERT_TRUE(listed);
    TfrmZXFJKCEditView dialog(listed.get(), "2024");
    dialog.show();
    ProcessPostedEvents();

    ASSERT_TRUE(dialog.Logic().TabClicked("btnJXJY"));
    ProcessPostedEvents();
    auto* education = qobject_cast<TfrmZXFJKCJXJYEdit*>(dialog.KindWidget("btnJXJY"));
    ASSERT_TRUE(education);
    education->Vocational()->findChild<QPushButton*>("btnAdd")->click();
    ProcessPostedEvents();
    EXPECT_EQ(education->Vocational()->Grid()->Items().size(), 1u);
    EXPECT_EQ(education->Degree()->Grid()->Items().size(), 0u);

    ASSERT_TRUE(dialog.Logic().TabClicked("btnZFDK"));
    auto* loan = qobject_cast<TfrmZXFJKCZFDKEdit*>(dialog.KindWidget("btnZFDK"));
    ASSERT_TRUE(loan);
    auto& loanLogic = *static_cast<TZXFJKCZFDKEditLogic*>(dialog.Logic().Editor("btnZFDK"));
    QElapsedTimer waited;
    waited.start();
    while (loanLogic.FillPending() && waited.elapsed() < 5000) {
        QThread::msleep(20);
        QApplication::processEvents();
    }
    EXPECT_FALSE(loanLogic.FillPending()) << "the form fills itself after Init";
    EXPECT_EQ(loan->findChild<QLineEdit*>("edtCJLY")->text(), "扣缴义务人");
    EXPECT_TRUE(loan->findChild<QRadioButton*>("rbJKR")->isChecked());
    auto* number = loan->findChild<QLineEdit*>("edtFWZSBH");
    number->setText("");
    emit number->editingFinished();
    EXPECT_FALSE(number->toolTip().isEmpty()) << "the record's reason as the hint";
    number->setText("房123");
    emit number->editingFinished();
    EXPECT_TRUE(number->toolTip().isEmpty());

    ASSERT_TRUE(dialog.Logic().TabClicked("btnZFZJ"));
    ProcessPostedEvents();
    auto* rent = qobject_cast<TfrmZXFJKCGridKindEdit*>(dialog.KindWidget("btnZFZJ"));
    ASSERT_TRUE(rent);
    EXPECT_EQ(rent->objectName(), "Tfrm_ZXFJKCZFZJEdit");
    rent->findChild<QPushButton*>("btnAdd")->click();
    ProcessPostedEvents();
    ASSERT_EQ(rent->Grid()->Items().size(), 1u);
    {
        // A click on a cell opens its editor, as the clerk's mouse does it.
        TVSTTree* tree = rent->Grid()->vstMain();
        const QModelIndex lessor = tree->model()->index(0, 2);
        tree->setCurrentIndex(lessor);
        emit tree->clicked(lessor);
        ProcessPostedEvents();
        EXPECT_TRUE(tree->indexWidget(lessor)) << "the lessor's name cell takes no click";
        rent->EndEdits();
        ProcessPostedEvents();
    }
    ASSERT_TRUE(rent->MakeOwnEditor);
    // The address cell's editor over the cell: its bounds, the names chosen
    // in its list written into the row as codes.
    IPtr<IJZDZCodeDict> addresses = GetCodeDictService()->GetJZDZCodeDict();
    for (int i = 0; i < 600 && addresses->GetProvincesNameListWithoutGAT().empty(); ++i) QThread::msleep(50);
    std::unique_ptr<TVSTEditLink> owned = rent->MakeOwnEditor(0, 5);
    auto* link = qobject_cast<TJZDZPropertyEditLink*>(owned.get());
    ASSERT_TRUE(link);
    TVSTTree* tree = rent->Grid()->vstMain();
    const QModelIndex cell = tree->model()->index(0, 5);
    ASSERT_TRUE(link->PrepareEdit(tree, cell));
    link->SetBounds(QRect(0, 40, 60, 30));
    const int left = tree->header()->sectionViewportPosition(5);
    EXPECT_EQ(link->Control()->geometry().right(), std::max(180, left + tree->header()->sectionSize(5) - 1));
    EXPECT_EQ(link->Control()->geometry().height(), 30 + 32);
    ASSERT_TRUE(link->BeginEdit());
    const std::string province = SplitString(StringReplace(addresses->GetProvincesNameListWithoutGAT(), "\r", ""), '\n')[0];
    link->List()->SetListName(0, QString::fromStdString(province));
    ASSERT_TRUE(link->EndEdit());
    ProcessPostedEvents();
    auto& rentLogic = *static_cast<TZXFJKCZFZJEditLogic*>(dialog.Logic().Editor("btnZFZJ"));
    EXPECT_EQ(rentLogic.AddressOf(0)[0], addresses->GetProvinceCode(province));
    EXPECT_EQ(rentLogic.CellText(0, 5), province);

    ASSERT_TRUE(dialog.Logic().TabClicked("btnSYLR"));
    ProcessPostedEvents();
    auto* elderly = qobject_cast<TfrmZXFJKCSYLREdit*>(dialog.KindWidget("btnSYLR"));
    ASSERT_TRUE(elderly);
    elderly->Persons()->findChild<QPushButton*>("btnAdd")->click();
    ProcessPostedEvents();
    EXPECT_EQ(elderly->Persons()->Grid()->Items().size(), 1u);
    elderly->findChild<QRadioButton*>("RBtnYes")->click();
    EXPECT_EQ(elderly->findChild<QLineEdit*>("edtBNDYKCJE")->text(), "3000.00");
    EXPECT_FALSE(elderly->findChild<QComboBox*>("cbxFTFS")->isEnabled());
    elderly->findChild<QRadioButton*>("RBtnNo")->click();
    EXPECT_EQ(elderly->findChild<QLineEdit*>("edtBNDYKCJE")->text(), "");
    EXPECT_TRUE(dialog.Logic().GetDataChange());
    kvhost::QueueUIAnswer("2");
    dialog.reject();
}

// A click on a cell of a kind's grid opens the cell's editor, as a clerk
// enters a child; a computed cell opens none.
TEST_F(ZXFJKCForms, AClickOnAChildsCellOpensItsEditor) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> listed = Listed("P1");
    ASSERT_TRUE(listed);
    TfrmZXFJKCEditView dialog(listed.get(), "2024");
    dialog.show();
    ProcessPostedEvents();
    ASSERT_TRUE(dialog.Logic().TabClicked("btnZNJY"));
    ProcessPostedEvents();
    auto* children = qobject_cast<TfrmZXFJKCGridKindEdit*>(dialog.KindWidget("btnZNJY"));
    ASSERT_TRUE(children);
    children->findChild<QPushButton*>("btnAdd")->click();
    ProcessPostedEvents();
    QTreeView* tree = children->Grid()->vstMain();
    const int row = int(children->Grid()->Items().size()) - 1;
    const auto editorAfterClick = [&](int column) -> QLineEdit* {
        const QModelIndex cell = tree->model()->index(row, column);
        tree->scrollTo(cell);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(cell).center());
        ProcessPostedEvents();
        for (QLineEdit* e : tree->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
            if (e->isVisible()) return e;
        return nullptr;
    };
    EXPECT_FALSE(editorAfterClick(0)) << "the row number is no editor";
    QLineEdit* name = editorAfterClick(1);
    ASSERT_TRUE(name) << "the child's name opens its edit";
    name->setText(QStringLiteral("张小明"));
    QTest::keyClick(name, Qt::Key_Return);
    ProcessPostedEvents();
    EXPECT_EQ(children->Grid()->Items().size(), size_t(row + 1));
    const auto cell = [&](int column) {
        std::string shown;
        children->Grid()->Events().OnGetText(nullptr, children->Grid()->Items()[size_t(row)], 0, column, shown);
        return shown;
    };
    EXPECT_EQ(cell(1), "张小明");

    // The ID type chosen in its list, then a resident card's number: the
    // date of birth follows from the number.
    const QModelIndex type = tree->model()->index(row, 3);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(type).center());
    ProcessPostedEvents();
    QComboBox* types = nullptr;
    for (QComboBox* c : tree->viewport()->findChildren<QComboBox*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible()) types = c;
    ASSERT_TRUE(types) << "the ID type opens its list";
    types->setCurrentIndex(types->findText(QString::fromStdString(
        GetCodeDictService()->GetZZLXCodeDict()->GetZrrNameByCode("201").Text())));
    QTest::keyClick(types, Qt::Key_Return);
    ProcessPostedEvents();
    QLineEdit* number = editorAfterClick(4);
    ASSERT_TRUE(number);
    number->setText(QStringLiteral("330203202303150025"));
    QTest::keyClick(number, Qt::Key_Return);
    ProcessPostedEvents();
    EXPECT_EQ(cell(4), "330203202303150025");
    EXPECT_EQ(cell(3), GetCodeDictService()->GetZZLXCodeDict()->GetZrrNameByCode("201").Text());
    EXPECT_EQ(cell(5), "2023-03-15");

    // The country of study picked in its search box's drop-down.
    const QModelIndex country = tree->model()->index(row, 12);
    tree->scrollTo(country);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(country).center());
    ProcessPostedEvents();
    TIntelligentSearch* search = nullptr;
    for (TIntelligentSearch* b : tree->viewport()->findChildren<TIntelligentSearch*>(Qt::FindDirectChildrenOnly))
        if (b->isVisible()) search = b;
    ASSERT_TRUE(search) << "the country of study opens its search box";
    QTest::mouseClick(search, Qt::LeftButton);
    ProcessPostedEvents();
    // Picking a country ends the edit, which frees the search box with its drop-down.
    const QPointer<Tfrm_IntelligentSearchPop> popup = search->Popup();
    ASSERT_TRUE(popup && popup->isVisible());
    // The drop-down lists the short names; the cell shows the full one.
    IPtr<IGJDQCodeDict> countries = GetCodeDictService()->GetGJDQCodeDict();
    const QString china = QString::fromStdString(countries->GetChinaName());
    popup->edit->setText(china);
    ProcessPostedEvents();
    QListWidget* list = popup->lstListView;
    const QList<QListWidgetItem*> found = list->findItems(china, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << "the drop-down lists the countries";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
    ProcessPostedEvents();
    EXPECT_TRUE(!popup || !popup->isVisible());
    EXPECT_EQ(cell(12), countries->GetNameByCode("156").Text());
    kvhost::QueueUIAnswer("2");
    dialog.reject();
}

// A new taxpayer's editor, as a clerk at a display types a child's name:
// the page is shown again after the edit, and the focus never passes by
// the name search at the top, whose drop-down would open over the form.
TEST_F(ZXFJKCForms, TypingAChildsNameOpensNoPersonSearch) {
    auto person = Staff("P1");
    Saved(person.get(), "甲P1");
    TfrmZXFJKCEditView dialog(nullptr, "2024");
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ProcessPostedEvents();
    auto* byName = dialog.findChild<TIntelligentSearch*>("edtXM");
    auto* byNumber = dialog.findChild<TIntelligentSearch*>("edtZZHM");
    ASSERT_TRUE(byName && byNumber);
    ASSERT_TRUE(byName->isEnabled()) << "a new taxpayer is chosen by name";
    // The missing person is named while the boxes are empty, not once chosen.
    EXPECT_EQ(byName->CustomedHintText(), QStringLiteral("请输入姓名"));
    EXPECT_EQ(byNumber->CustomedHintText(), QStringLiteral("请输入证件号码"));
    dialog.Logic().ChoosePerson(person.get());
    ProcessPostedEvents();
    EXPECT_FALSE(byName->Text().isEmpty());
    EXPECT_TRUE(byName->CustomedHintText().isEmpty()) << "a chosen person's name still framed red";
    EXPECT_TRUE(byNumber->CustomedHintText().isEmpty());
    ASSERT_TRUE(dialog.Logic().TabClicked("btnZNJY"));
    ProcessPostedEvents();
    auto* children = qobject_cast<TfrmZXFJKCGridKindEdit*>(dialog.KindWidget("btnZNJY"));
    ASSERT_TRUE(children);
    children->findChild<QPushButton*>("btnAdd")->click();
    ProcessPostedEvents();
    QTreeView* tree = children->Grid()->vstMain();
    const QModelIndex name = tree->model()->index(int(children->Grid()->Items().size()) - 1, 1);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(name).center());
    ProcessPostedEvents();
    QLineEdit* edit = nullptr;
    for (QLineEdit* e : tree->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        if (e->isVisible()) edit = e;
    ASSERT_TRUE(edit);
    edit->setFocus();
    edit->setText(QStringLiteral("张小明"));
    QTest::keyClick(edit, Qt::Key_Return);
    for (int i = 0; i < 5; ++i) ProcessPostedEvents();
    EXPECT_FALSE(byName->Popup()->isVisible()) << "the name search opened its drop-down";
    EXPECT_FALSE(byNumber->Popup()->isVisible());
    byName->Popup()->hide();
    kvhost::QueueUIAnswer("2");
    dialog.reject();
}

// A parent entered through the cells' own editors, as a clerk does it: the
// ID type chosen in its list and a resident card's number fill the birth
// date, the relationship and the period the parent is deducted from.
TEST_F(ZXFJKCForms, AParentEnteredThroughTheCellsFillsWhatTheNumberTells) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> listed = Listed("P1");
    ASSERT_TRUE(listed);
    TfrmZXFJKCEditView dialog(listed.get(), "2024");
    dialog.show();
    ProcessPostedEvents();
    ASSERT_TRUE(dialog.Logic().TabClicked("btnSYLR"));
    ProcessPostedEvents();
    auto* elderly = qobject_cast<TfrmZXFJKCSYLREdit*>(dialog.KindWidget("btnSYLR"));
    ASSERT_TRUE(elderly);
    TfrmZXFJKCGridKindEdit* persons = elderly->Persons();
    persons->findChild<QPushButton*>("btnAdd")->click();
    ProcessPostedEvents();
    QTreeView* tree = persons->Grid()->vstMain();
    const int row = int(persons->Grid()->Items().size()) - 1;
    ASSERT_GE(row, 0);
    const auto click = [&](int column) {
        const QModelIndex cell = tree->model()->index(row, column);
        tree->scrollTo(cell);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(cell).center());
        ProcessPostedEvents();
    };
    const auto openEdit = [&](int column) -> QLineEdit* {
        click(column);
        for (QLineEdit* e : tree->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
            if (e->isVisible()) return e;
        return nullptr;
    };
    const auto cell = [&](int column) {
        std::string shown;
        persons->Grid()->Events().OnGetText(nullptr, persons->Grid()->Items()[size_t(row)], 0, column, shown);
        return shown;
    };
    QLineEdit* name = openEdit(1);
    ASSERT_TRUE(name) << "the parent's name opens its edit";
    name->setText(QStringLiteral("王父"));
    QTest::keyClick(name, Qt::Key_Return);
    ProcessPostedEvents();
    click(2);
    QComboBox* types = nullptr;
    for (QComboBox* c : tree->viewport()->findChildren<QComboBox*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible()) types = c;
    ASSERT_TRUE(types) << "the ID type opens its list";
    const QString resident = QString::fromStdString(GetCodeDictService()->GetZZLXCodeDict()->GetZrrNameByCode("201").Text());
    types->setCurrentIndex(types->findText(resident));
    QTest::keyClick(types, Qt::Key_Return);
    ProcessPostedEvents();
    QLineEdit* number = openEdit(3);
    ASSERT_TRUE(number) << "the number opens its edit";
    number->setText(QStringLiteral("110101195001017710"));
    QTest::keyClick(number, Qt::Key_Return);
    ProcessPostedEvents();
    EXPECT_EQ(cell(2), resident.toStdString());
    EXPECT_EQ(cell(3), "110101195001017710");
    EXPECT_EQ(cell(7), "1950-01-01");
    EXPECT_FALSE(cell(6).empty()) << "the relationship follows";
    kvhost::QueueUIAnswer("2");
    dialog.reject();
}

TEST_F(ZXFJKCForms, SmallDialogsOpen) {
    Tfrm_ExportOption options;
    EXPECT_EQ(options.Style(), 0) << "标准样式 first";
    Staff("P1", "100000000000000001");
    TFrm_XiazZdNsrItem download;
    download.show();
    ProcessPostedEvents();
    EXPECT_EQ(download.objectName(), "TFrm_XiazZdNsrItem");
    download.reject();
}

}  // namespace
}  // namespace kv::test
