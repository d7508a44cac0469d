#include "f_IncomeListKit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <tuple>

#include "f_KitDialog.h"

namespace kv {

TIncomeListSearch NewIncomeListSearch(QWidget* parent, const char* name, const std::vector<std::string>& choices,
                                      TIncomeListSearchRun search) {
    TIncomeListSearch s;
    s.Panel = new QWidget(parent);
    s.Panel->setObjectName(name);
    s.Panel->setAutoFillBackground(true);
    s.Panel->setStyleSheet(QString("#%1 { background: #F9FAFD; }").arg(name));
    auto* row = new QHBoxLayout(s.Panel);
    row->setContentsMargins(12, 8, 12, 8);
    for (auto [edit, caption, editName] : {std::tuple{&s.GH, "工号：", "edtEdtGH"}, {&s.XM, "姓名：", "edtEdtXM"},
                                          {&s.ZZHM, "证件号码：", "edtEdtZZHM"}}) {
        row->addWidget(new QLabel(QString::fromUtf8(caption), s.Panel));
        *edit = new QLineEdit(s.Panel);
        (*edit)->setObjectName(editName);
        (*edit)->setMaxLength(40);
        (*edit)->setFixedWidth(130);
        row->addWidget(*edit);
    }
    row->addWidget(new QLabel(QStringLiteral("是否残孤烈:"), s.Panel));
    s.SFJCLSGL = new QComboBox(s.Panel);
    s.SFJCLSGL->setObjectName("cbxSFJCLSGL_search");
    for (const std::string& choice : choices) s.SFJCLSGL->addItem(QString::fromStdString(choice));
    row->addWidget(s.SFJCLSGL);
    s.Search = NewKitButton(QStringLiteral("查询"), s.Panel, true);
    s.Clear = NewKitButton(QStringLiteral("重置"), s.Panel);
    s.Search->setObjectName("btnSearch");
    s.Clear->setObjectName("btnClear");
    row->addWidget(s.Search);
    row->addWidget(s.Clear);
    row->addStretch(1);
    s.Panel->hide();
    QObject::connect(s.Search, &QPushButton::clicked, s.Panel, [s, search] {
        search(s.GH->text().toStdString(), s.XM->text().toStdString(), s.ZZHM->text().toStdString(),
               s.SFJCLSGL->currentText().toStdString());
    });
    QObject::connect(s.Clear, &QPushButton::clicked, s.Panel, [s] {
        for (QLineEdit* e : {s.GH, s.XM, s.ZZHM}) e->clear();
        s.SFJCLSGL->setCurrentIndex(0);
    });
    return s;
}

TIncomeListPaging NewIncomeListPaging(QWidget* parent, int leastSize, const char* prevName, const QString& size,
                                      TIncomeListPagingActions actions) {
    TIncomeListPaging p;
    p.Layout = new QHBoxLayout;
    p.Prev = NewKitButton(QStringLiteral("上一页"), parent);
    p.Next = NewKitButton(QStringLiteral("下一页"), parent);
    p.Prev->setObjectName(prevName);
    p.Next->setObjectName("btnPageNext");
    p.Info = new QLabel("0/0", parent);
    p.Info->setObjectName("lblPageInfo");
    p.Count = new QLabel(QStringLiteral("共0条记录"), parent);
    p.Count->setObjectName("lblPageRecCount");
    p.PageSize = new QLineEdit(size, parent);
    p.PageSize->setObjectName("edtPageNum");
    p.PageSize->setAlignment(Qt::AlignCenter);
    p.PageSize->setFixedWidth(70);
    p.PageSize->setValidator(new QIntValidator(leastSize, 99999, p.PageSize));
    p.Layout->addStretch(1);
    p.Layout->addWidget(p.Prev);
    p.Layout->addWidget(p.Info);
    p.Layout->addWidget(p.Next);
    p.Layout->addWidget(p.Count);
    p.Layout->addWidget(new QLabel(QStringLiteral("  每页显示条数"), parent));
    p.Layout->addWidget(p.PageSize);
    QObject::connect(p.Prev, &QPushButton::clicked, parent, actions.Prev);
    QObject::connect(p.Next, &QPushButton::clicked, parent, actions.Next);
    QLineEdit* edit = p.PageSize;
    QObject::connect(edit, &QLineEdit::editingFinished, parent,
                     [edit, typed = actions.Size] { typed(edit->text().toStdString()); });
    return p;
}

void TIncomeListPaging::Show(const std::string& page, const std::string& records, int size, bool showSize, bool prevOn,
                             bool nextOn) const {
    Info->setText(QString::fromStdString(page));
    Count->setText(QString::fromStdString(records));
    if (showSize && !PageSize->hasFocus()) PageSize->setText(QString::number(size));
    Prev->setEnabled(prevOn);
    Next->setEnabled(nextOn);
}

void AddIncomeListMenus(QWidget* view, std::initializer_list<QPushButton*> buttons,
                        std::initializer_list<TIncomeListEntry> entries, const std::function<void(const std::string&)>& run) {
    for (QPushButton* b : buttons) b->setMenu(new QMenu(b));
    for (const TIncomeListEntry& e : entries) {
        auto* button = view->findChild<QPushButton*>(e.Button);
        QAction* action = button->menu()->addAction(QString::fromUtf8(e.Caption));
        action->setObjectName(e.Name);
        const std::string name = e.Name;
        QObject::connect(action, &QAction::triggered, view, [run, name] { run(name); });
    }
}

void TIncomeImportResult::Show(QWidget* list, TIncomeImport import, const std::function<void()>& shown) {
    delete viewer_.data();
    // The viewer calls back into the list after each submit.
    const auto save = import.Callbacks.OnSave;
    import.Callbacks.OnSave = [save, shown](IItems* rows) {
        const int result = save ? save(rows) : -1;
        if (shown) shown();
        return result;
    };
    viewer_ = ShowImportExcelResult(list, import.File, import.Ok, import.Failed, import.Roles, import.Rule,
                                    std::move(import.Callbacks));
}

void TIncomeImportResult::Fit(QWidget* list) const {
    if (viewer_) viewer_->setGeometry(list->rect());
}

}  // namespace kv
