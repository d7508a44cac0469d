#include "f_FJMReliefDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QToolTip>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>
#include <thread>

#include "f_BusinessIntf.h"
#include "f_FJMReliefEditLogic.h"
#include "f_FJMTreatyEditLogic.h"
#include "f_FrmReliefEdit.h"
#include "f_IntelligentSearch.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_VSTPublic.h"
#include "f_VertListControl.h"
#include "f_VstGridView.h"
#include "f_frmCustomedDlg.h"
#include "f_frmVST.h"

namespace kv {
namespace {

QLabel* Caption(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(KitFont(13));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLabel* Value(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setFont(KitFont(13, true));
    return l;
}

void Fill(QComboBox* box, const std::vector<std::string>& items, const std::string& chosen) {
    box->clear();
    for (const std::string& i : items) box->addItem(Q(i));
    const int at = box->findText(Q(chosen));
    box->setCurrentIndex(at < 0 ? 0 : at);
}

// ---- the treaty editor ---------------------------------------------------------------------

constexpr int kInputHeight = 28;
constexpr const char* kCertificateCaption =
    "非居民纳税人是否取得缔约对方税务主管当局开具的证明非居民纳税人取得所得的当年或上一年度税收居民身份的税收居民身份证明*";
constexpr const char* kPolicyCaption =
    "适用股息、利息、特许权使用费条款时，非居民纳税人为“受益所有人”的政策依据是国家税务总局公告2018年第9号的";

class TfrmFJMSSXDMXEdit : public Tfrm_CustomedDlg {
public:
    TfrmFJMSSXDMXEdit(IARU_FJM_SSXDItem* record, std::function<void()> saved, QWidget* owner)
        : Tfrm_CustomedDlg(owner), logic_(record, std::move(saved)) {
        setObjectName("TfrmFJMSSXDMXEdit");
        SetModuleCode("frmFJMSSXDMXEdit");
        SetTitle(QStringLiteral("税收协定附表填写"));
        resize(930, 634);
        QWidget* client = ClientArea();
        auto* g = new QGridLayout;
        g->setContentsMargins(20, 10, 20, 6);
        g->setVerticalSpacing(6);
        int row = 0;
        const auto section = [&](const char* text) {
            auto* l = new QLabel(QString::fromUtf8(text), client);
            l->setFont(KitFont(14, true));
            g->addWidget(l, row++, 0, 1, 4);
        };
        const auto edit = [&](int col, const char* caption, QLineEdit*& e, int maxLength) {
            g->addWidget(Caption(QString::fromUtf8(caption), client), row, col);
            e = new QLineEdit(client);
            if (maxLength > 0) e->setMaxLength(maxLength);
            g->addWidget(e, row, col + 1);
        };
        const auto combo = [&](int col, int span, const char* caption, QComboBox*& c) {
            g->addWidget(Caption(QString::fromUtf8(caption), client), row, col);
            c = new QComboBox(client);
            g->addWidget(c, row, col + 1, 1, span);
        };
        section("非居民身份信息");
        g->addWidget(Caption(QStringLiteral("姓名*"), client), row, 0);
        g->addWidget(lblXM = Value(client), row, 1);
        g->addWidget(Caption(QStringLiteral("证件类型*"), client), row, 2);
        g->addWidget(lblZZLX = Value(client), row++, 3);
        g->addWidget(Caption(QStringLiteral("证件号码*"), client), row, 0);
        g->addWidget(lblZZHM = Value(client), row, 1);
        edit(2, "中文名称", edtXMZW, 60);
        ++row;
        section("在中国的信息");
        edit(0, "在中国的联系电话", edtLXDH, 30);
        edit(2, "在中国的邮政编码", edtYZBM, 6);
        ++row;
        g->addWidget(Caption(QStringLiteral("在中国的联系地址"), client), row, 0);
        vlcEdtLXDZ_SHENG = new TVertListControl(client);
        vlcEdtLXDZ_SHENG->SetDefaultText(QStringLiteral("－请选择－"));
        vlcEdtLXDZ_SHENG->setFixedHeight(kInputHeight);
        g->addWidget(vlcEdtLXDZ_SHENG, row++, 1, 1, 3);
        edit(0, "详细地址", edtXXDZ, 100);
        ++row;
        section("在居民国（地区）的信息");
        g->addWidget(Caption(QStringLiteral("居民国（地区）*"), client), row, 0);
        cbbEdtJMG_DQ = new TIntelligentSearch(client);
        cbbEdtJMG_DQ->SetDefaultText(QStringLiteral("－请选择－"));
        cbbEdtJMG_DQ->setFixedHeight(kInputHeight);
        g->addWidget(cbbEdtJMG_DQ, row, 1);
        edit(2, "在居民国（地区）名称*", edtJMG_MC, 60);
        ++row;
        edit(0, "在居民国（地区）的纳税人识别号*", edtJMG_NSRSBH, 40);
        edit(2, "在居民国（地区）的联系电话", edtJMG_LXDH, 30);
        ++row;
        edit(0, "在居民国（地区）的邮政编码", edtJMG_YZBM, 100);
        edit(2, "电子邮箱", edtJMG_DZYX, 100);
        ++row;
        edit(0, "在居民国（地区）的联系地址", edtJMG_LXDZ, 0);
        ++row;
        section("享受税收协定信息");
        combo(0, 1, "享受协定名称*", cbxSSXDMC);
        combo(2, 1, "适用协定条款名称*", cbxXDNR);
        ++row;
        edit(0, "享受协定待遇所得金额*", edtSRE, 0);
        edit(2, "享受协定待遇减免税额*", edtJMSE, 0);
        edtSRE->setEnabled(false);
        edtJMSE->setEnabled(false);
        ++row;
        auto* cert = new QLabel(QString::fromUtf8(kCertificateCaption), client);
        cert->setWordWrap(true);
        cert->setFont(KitFont(13));
        g->addWidget(cert, row, 0, 1, 3);
        cbxSFQDZM = new QComboBox(client);
        g->addWidget(cbxSFQDZM, row++, 3);
        lblPolicy = new QLabel(QString::fromUtf8(kPolicyCaption), client);
        lblPolicy->setWordWrap(true);
        lblPolicy->setFont(KitFont(13));
        g->addWidget(lblPolicy, row, 0, 1, 3);
        cbxZCBH = new QComboBox(client);
        g->addWidget(cbxZCBH, row++, 3);
        edit(0, "请说明", edtSM, 0);
        ++row;
        for (int c : {1, 3}) g->setColumnStretch(c, 1);

        btnOK = NewKitButton(QStringLiteral("确定"), client, true);
        auto* btnCancel = NewKitButton(QStringLiteral("取消"), client);
        auto* buttons = new QHBoxLayout;
        buttons->setContentsMargins(20, 6, 20, 12);
        buttons->addStretch(1);
        buttons->addWidget(btnOK);
        buttons->addWidget(btnCancel);
        connect(btnOK, &QPushButton::clicked, this, [this] {
            if (logic_.Confirm(Form())) accept();
        });
        connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
        auto* layout = new QVBoxLayout(client);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addLayout(g);
        layout->addStretch(1);
        layout->addLayout(buttons);

        connect(cbbEdtJMG_DQ, &TIntelligentSearch::CompleteSelect, this, [this](void*) {
            Fill(cbxSSXDMC, logic_.Treaties(S(cbbEdtJMG_DQ->Text())), "");
        });
        connect(cbxXDNR, &QComboBox::currentTextChanged, this, [this] { ArticleRule(); });
        HookAddress();
        NameControls();
        ReadData();
        LoadProvinces();
    }
    ~TfrmFJMSSXDMXEdit() override {
        if (loader_.joinable()) loader_.join();
    }
    void Cancelled() { logic_.Cancel(); }

protected:
    void done(int result) override {
        // Closing waits for the province list that is being fetched.
        if (loading_) return;
        Tfrm_CustomedDlg::done(result);
    }

private:
    // The controls go by the names the clerk's scripts and pictures know them by.
    void NameControls() {
        const std::pair<QWidget*, const char*> names[] = {
            {edtXMZW, "edtXMZW"},           {edtLXDH, "edtLXDH"},
            {edtYZBM, "edtYZBM"},           {edtXXDZ, "edtXXDZ"},
            {edtJMG_MC, "edtJMG_MC"},       {edtJMG_NSRSBH, "edtJMG_NSRSBH"},
            {edtJMG_LXDH, "edtJMG_LXDH"},   {edtJMG_YZBM, "edtJMG_YZBM"},
            {edtJMG_DZYX, "edtJMG_DZYX"},   {edtJMG_LXDZ, "edtJMG_LXDZ"},
            {edtSRE, "edtSRE"},             {edtJMSE, "edtJMSE"},
            {edtSM, "edtSM"},               {cbbEdtJMG_DQ, "cbbEdtJMG_DQ"},
            {cbxSSXDMC, "cbxSSXDMC"},       {cbxXDNR, "cbxXDNR"},
            {cbxSFQDZM, "cbxSFQDZM"},       {cbxZCBH, "cbxZCBH"},
            {lblXM, "lblXM"},               {btnOK, "btnOK"},
            {vlcEdtLXDZ_SHENG, "vlcEdtLXDZ_SHENG"}};
        for (const auto& [w, name] : names) w->setObjectName(name);
        // A long treaty name must not widen the dialog: the lists size by a few characters.
        for (QComboBox* c : {cbxSSXDMC, cbxXDNR, cbxSFQDZM, cbxZCBH}) {
            c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            c->setMinimumContentsLength(8);
        }
    }
    TTreatyForm Form() const {
        TTreatyForm f = logic_.ReadData();
        f.ZWMC = S(edtXMZW->text());
        f.LXDH = S(edtLXDH->text());
        f.YZBM = S(edtYZBM->text());
        f.Province = S(vlcEdtLXDZ_SHENG->ListName(0));
        f.City = S(vlcEdtLXDZ_SHENG->ListName(1));
        f.District = S(vlcEdtLXDZ_SHENG->ListName(2));
        f.Street = S(vlcEdtLXDZ_SHENG->ListName(3));
        f.XXDZ = S(edtXXDZ->text());
        f.Country = S(cbbEdtJMG_DQ->Text());
        f.JMG_MC = S(edtJMG_MC->text());
        f.JMG_NSRSBH = S(edtJMG_NSRSBH->text());
        f.JMG_LXDH = S(edtJMG_LXDH->text());
        f.JMG_YZBM = S(edtJMG_YZBM->text());
        f.DZYX = S(edtJMG_DZYX->text());
        f.JMG_LXDZ = S(edtJMG_LXDZ->text());
        f.Treaty = S(cbxSSXDMC->currentText());
        f.Article = S(cbxXDNR->currentText());
        f.Certificate = S(cbxSFQDZM->currentText());
        f.Policy = S(cbxZCBH->currentText());
        f.SM = S(edtSM->text());
        return f;
    }
    void ReadData() {
        const TTreatyForm f = logic_.ReadData();
        lblXM->setText(Q(f.XM));
        lblZZLX->setText(Q(f.ZZLX));
        lblZZHM->setText(Q(f.ZZHM));
        edtXMZW->setText(Q(f.ZWMC));
        edtLXDH->setText(Q(f.LXDH));
        edtYZBM->setText(Q(f.YZBM));
        edtXXDZ->setText(Q(f.XXDZ));
        const std::string* places[] = {&f.Province, &f.City, &f.District, &f.Street};
        for (int level = 0; level < 4; ++level) vlcEdtLXDZ_SHENG->SetListName(level, Q(*places[level]));
        cbbEdtJMG_DQ->ClearItems();
        for (const std::string& country : logic_.Countries()) cbbEdtJMG_DQ->AddItem(Q(country), nullptr);
        cbbEdtJMG_DQ->SetText(Q(f.Country));
        edtJMG_MC->setText(Q(f.JMG_MC));
        edtJMG_NSRSBH->setText(Q(f.JMG_NSRSBH));
        edtJMG_LXDH->setText(Q(f.JMG_LXDH));
        edtJMG_YZBM->setText(Q(f.JMG_YZBM));
        edtJMG_DZYX->setText(Q(f.DZYX));
        edtJMG_LXDZ->setText(Q(f.JMG_LXDZ));
        Fill(cbxSSXDMC, logic_.Treaties(f.Country), f.Treaty);
        Fill(cbxXDNR, logic_.Articles(), f.Article);
        Fill(cbxSFQDZM, logic_.Certificates(), f.Certificate);
        Fill(cbxZCBH, TFJMTreatyEditLogic::Policies(), f.Policy);
        edtSRE->setText(Q(f.SRE));
        edtJMSE->setText(Q(f.JMSE));
        edtSM->setText(Q(f.SM));
        ArticleRule();
        const bool editable = logic_.Editable();
        for (QWidget* w : findChildren<QWidget*>())
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<TIntelligentSearch*>(w) ||
                qobject_cast<TVertListControl*>(w))
                w->setEnabled(editable && w != edtSRE && w != edtJMSE);
        btnOK->setEnabled(editable);
    }
    void ArticleRule() {
        const bool applies = logic_.PolicyApplies(S(cbxXDNR->currentText()));
        if (!applies) cbxZCBH->setCurrentIndex(0);
        cbxZCBH->setEnabled(applies && logic_.Editable());
        lblPolicy->setText(QString::fromUtf8(kPolicyCaption) + (applies ? "*" : ""));
    }
    // The picker's levels below the first come from the dictionary as the
    // clerk opens them.
    void HookAddress() {
        TVertListLogic& list = vlcEdtLXDZ_SHENG->Logic();
        list.OnBlankClick = [this] { return provinces_; };
        list.OnListClick1 = [this](const std::string& p) { return JoinStrings(logic_.Cities(p), "\r\n"); };
        list.OnListClick2 = [this](const std::string& p, const std::string& c) {
            return JoinStrings(logic_.Districts(p, c), "\r\n");
        };
        list.OnListClick3 = [this](const std::string& p, const std::string& c, const std::string& d) {
            return JoinStrings(logic_.Streets(p, c, d), "\r\n");
        };
    }
    // The first level comes from the address dictionary on a worker; the
    // dialog cannot close until it is in place.
    void LoadProvinces() {
        loading_ = true;
        btn_Close->setEnabled(false);
        QPointer<QDialog> self(this);
        loader_ = std::thread([this, self] {
            std::string provinces = JoinStrings(TFJMTreatyEditLogic::Provinces(), "\r\n");
            QMetaObject::invokeMethod(
                qApp,
                [this, self, provinces = std::move(provinces)] {
                    if (!self) return;
                    provinces_ = provinces;
                    loading_ = false;
                    btn_Close->setEnabled(true);
                },
                Qt::QueuedConnection);
        });
    }

    TFJMTreatyEditLogic logic_;
    std::thread loader_;
    std::string provinces_;  // the picker's first level, once loaded
    bool loading_ = false;
    QLabel *lblXM, *lblZZLX, *lblZZHM, *lblPolicy;
    QLineEdit *edtXMZW, *edtLXDH, *edtYZBM, *edtXXDZ, *edtJMG_MC, *edtJMG_NSRSBH, *edtJMG_LXDH, *edtJMG_YZBM, *edtJMG_DZYX,
        *edtJMG_LXDZ, *edtSRE, *edtJMSE, *edtSM;
    TVertListControl* vlcEdtLXDZ_SHENG;
    TIntelligentSearch* cbbEdtJMG_DQ;
    QComboBox *cbxSSXDMC, *cbxXDNR, *cbxSFQDZM, *cbxZCBH;
    QPushButton* btnOK;
};

TReliefEditLook SummaryLook(const TFJMReliefEditLogic& logic) {
    return {"TfrmFJMJMSXEdit", "frmFJMJMSXEdit",
            logic.Editable() ? QStringLiteral("减免事项附表填写") : QStringLiteral("减免事项附表查看")};
}

// Shows the dialog without its modal loop, lets its start settle and takes its picture.
QImage Picture(QDialog& dialog, int rounds) {
    dialog.show();
    for (int i = 0; i < rounds; ++i) {
        QThread::msleep(40);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QImage image = dialog.grab().toImage();
    image.setText("Name", dialog.objectName());
    return image;
}

}  // namespace

int ShowJMSXEdit(int mode, IARU_FJM_JMSummarys* list, int index, std::function<void()> saved, QWidget* owner) {
    try {
        TFJMReliefEditLogic logic(mode, list, index, std::move(saved));
        ShowReliefEdit(logic, SummaryLook(logic), owner);
        return logic.Index();
    } catch (const std::exception& e) {
        LogMethodError("ShowJMSXEdit", e);
        return index;
    }
}

void ShowSSXDMXEdit(IARU_FJM_SSXDItem* record, std::function<void()> saved, QWidget* owner) {
    try {
        TfrmFJMSSXDMXEdit dialog(record, std::move(saved), owner);
        if (dialog.ShowModal() != QDialog::Accepted) dialog.Cancelled();
    } catch (const std::exception& e) {
        LogMethodError("ShowSSXDMXEdit", e);
    }
}

QImage JMSXEditPicture(int mode, IARU_FJM_JMSummarys* list, int index) {
    TFJMReliefEditLogic logic(mode, list, index, nullptr);
    return ReliefEditPicture(logic, SummaryLook(logic));
}

QImage SSXDMXEditPicture(IARU_FJM_SSXDItem* record) {
    if (!record) return {};
    TfrmFJMSSXDMXEdit dialog(record, nullptr, nullptr);
    QImage image = Picture(dialog, 10);
    dialog.hide();
    return image;
}

}  // namespace kv
