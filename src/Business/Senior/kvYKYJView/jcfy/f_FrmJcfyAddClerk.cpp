#include "f_FrmJcfyAddClerk.h"

#include "f_BusinessIntf.h"
#include "f_KitFont.h"

namespace kv {
namespace {

QLabel* NewLabel(const QString& text, QWidget* parent, int x, int y, int width) {
    auto* label = new QLabel(text, parent);
    label->setFont(KitFont());
    label->setGeometry(x, y, width, 28);
    return label;
}

}  // namespace

Tfrm_JcfyAddClerk::Tfrm_JcfyAddClerk(QWidget* owner, TJcfyAddClerkLogic::TAdded added)
    : TKitDialog(owner), logic_(JcfyViewManager().get(), std::move(added)) {
    setObjectName("Tfrm_JcfyAddClerk");
    SetTitle(QStringLiteral("新增人员"));
    resize(620, 330);
    QWidget* c = ClientArea();
    lblNotice = new QLabel(QStringLiteral("请按照政策规定，如实添加符合自1月份起直接按照全年6万元计算扣除"
                                          "条件的居民个人。申报时税务机关将提供<span style=\"color:#FF0000;\">"
                                          "校验服务</span>，对于错误添加纳税人的，将影响扣缴申报业务的办理。"),
                           c);
    lblNotice->setTextFormat(Qt::RichText);
    lblNotice->setWordWrap(true);
    lblNotice->setFont(KitFont());
    lblNotice->setStyleSheet("background:#FFF8E6; padding:6px;");
    lblNotice->setGeometry(30, 12, 560, 64);
    // A labelled search box whose chosen entry selects its person.
    auto searchBox = [this, c](const char* name, const QString& caption, const QString& hint, int y) {
        NewLabel(caption, c, 60, y, 100);
        auto* box = new TIntelligentSearch(c);
        box->setObjectName(name);
        box->SetDefaultText(hint);
        box->setGeometry(170, y, 320, 28);
        connect(box, &TIntelligentSearch::CompleteSelect, this,
                [this](void* data) { SelectPerson(static_cast<INsrItem*>(data)); });
        return box;
    };
    igsName = searchBox("igsName", QStringLiteral("姓名"), QStringLiteral("请输入姓名"), 96);
    NewLabel(QStringLiteral("证件类型"), c, 60, 136, 100);
    edtZJLX = new QLineEdit(c);
    edtZJLX->setReadOnly(true);
    edtZJLX->setGeometry(170, 136, 320, 28);
    igsZJHM = searchBox("igsZJHM", QStringLiteral("证件号码"), QStringLiteral("请输入证件号码"), 176);
    btnConfirm = NewKitButton(QStringLiteral("确定"), pnl_Bottom, true);
    btnConfirm->setObjectName("btnConfirm");
    btnCancel = NewKitButton(QStringLiteral("取消"), pnl_Bottom);
    btnConfirm->move(width() - 2 * 88 - 30, 12);
    btnCancel->move(width() - 88 - 20, 12);
    connect(btnConfirm, &QPushButton::clicked, this, &Tfrm_JcfyAddClerk::btnConfirmClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrm_JcfyAddClerk::FormShow() {
    TKitDialog::FormShow();
    if (filled_) return;
    filled_ = true;
    try {
        logic_.FillEntries();
        for (const TJcfyClerkEntry& e : logic_.NameEntries())
            igsName->AddItemWithKey(e.Text, e.Pinyin, e.Person.get());
        for (const TJcfyClerkEntry& e : logic_.DocumentEntries())
            igsZJHM->AddItemWithKey(e.Text, e.Pinyin, e.Person.get());
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_JcfyAddClerk.FormShow", e);
    }
}

void Tfrm_JcfyAddClerk::SelectPerson(INsrItem* person) {
    logic_.Select(person);
    ShowSelection();
}

bool Tfrm_JcfyAddClerk::SelectEntry(int index) {
    const auto& entries = logic_.NameEntries();
    if (index < 0 || index >= int(entries.size())) return false;
    SelectPerson(entries[size_t(index)].Person.get());
    return true;
}

void Tfrm_JcfyAddClerk::ShowSelection() {
    igsName->SetText(QString::fromStdString(logic_.NameText()));
    edtZJLX->setText(QString::fromStdString(logic_.DocumentTypeText()));
    igsZJHM->SetText(QString::fromStdString(logic_.DocumentText()));
}

void Tfrm_JcfyAddClerk::btnConfirmClick() {
    if (logic_.Confirm()) ShowSelection();
}

bool ShowJcfyAddClerk(QWidget* owner, TJcfyAddClerkLogic::TAdded added) {
    Tfrm_JcfyAddClerk dialog(owner, std::move(added));
    dialog.ShowModal();
    return dialog.Logic().Added();
}

}  // namespace kv
