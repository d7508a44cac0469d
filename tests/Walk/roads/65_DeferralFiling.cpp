// The month's deferred-tax filing: 递延纳税备案 lists the demo's stock-option
// filing unfiled; the clerk opens it, types the company's fixed-line number
// with its area code (taken whole; a text that is no number refused), adds an
// equity award of an employee (the income period in the system's date form,
// the award's tab shown afterwards), sends the filing (told it was sent) and
// fetches the office's feedback until it reads 申报成功.
#include <QAbstractButton>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

#include "FilingListSteps.h"

namespace kvwalk {
namespace {

const TFilingList kDeferral{"递延纳税备案", "Tfrm_DYBADeclareViewMgr", "Tfrm_DYBADetailViewMgr", "非上市公司递延纳税备案表"};

QWidget* Detail(TWalk& w) { return w.Find(QString::fromUtf8(kDeferral.Detail), w.CurrentView()); }
QWidget* KindDialog(TWalk& w) {
    QWidget* modal = w.ModalDialog();
    return modal && modal->objectName() == QLatin1String("Tfrm_DYBADetailEdit") ? modal : nullptr;
}

// The phone typed, then saved: the box's text checked and answered.
TStep PhoneSaved(std::string id, std::string caption, QString phone, QString told) {
    return AnswersBoxes(Do(std::move(id), std::move(caption),
                           [phone](TWalk& w) {
                               TypeInto(w.Find("edtLXDH", Detail(w)), phone);
                               w.Click(w.Button(QStringLiteral("保存"), Detail(w)));
                           },
                           [phone, told](TWalk& w, std::string& why) {
                               QMessageBox* box = w.Box();
                               if (!box) return TCheck::Wait;
                               const QString text = box->text();
                               w.Click(w.Button(QStringLiteral("确定"), box));
                               if (!text.contains(told)) {
                                   why = "保存时的提示：" + text.toStdString();
                                   return TCheck::Failed;
                               }
                               if (EditText(w.Find("edtLXDH", Detail(w))) != phone) {
                                   why = "联系电话显示为：" + EditText(w.Find("edtLXDH", Detail(w))).toStdString();
                                   return TCheck::Failed;
                               }
                               return TCheck::Done;
                           }));
}

std::vector<TStep> PhoneAndAward() {
    using namespace filinglist;
    return {
        Do("deferral-list", "递延纳税备案：本月未申报的备案", [](TWalk& w) { w.Menu(QString::fromUtf8(kDeferral.Menu)); },
           Until([](TWalk& w) { return State(w, kDeferral) == QStringLiteral("未申报") && !w.ModalDialog(); })),
        Do("deferral-modify", "勾选备案，修改", [](TWalk& w) { TickAndPress(w, kDeferral, QStringLiteral("修改")); },
           Until([](TWalk& w) {
               QWidget* phone = Detail(w) ? w.Find("edtLXDH", Detail(w)) : nullptr;
               return phone && phone->isEnabled();
           })),
        PhoneSaved("deferral-phone", "联系电话：带区号的固定电话 057487000000，保存", QStringLiteral("057487000000"),
                   QStringLiteral("保存成功")),
        PhoneSaved("deferral-phone-bad", "联系电话：0574-ABC 不是号码，保存被拒绝", QStringLiteral("0574-ABC"),
                   QStringLiteral("[联系电话]只能填写数字")),
        PhoneSaved("deferral-phone-fixed", "联系电话：0574-87000000，保存", QStringLiteral("0574-87000000"),
                   QStringLiteral("保存成功")),
        AnswersBoxes(Do("deferral-award-mode", "勾选股权奖励",
                        [](TWalk& w) {
                            if (auto* award = qobject_cast<QCheckBox*>(w.Find("chkGQJLFSGQJL", Detail(w))))
                                if (!award->isChecked()) award->click();
                        },
                        [](TWalk& w, std::string&) {
                            if (QMessageBox* box = w.Box()) {
                                w.Click(w.Button(QStringLiteral("是"), box) ? w.Button(QStringLiteral("是"), box)
                                                                           : w.Button(QStringLiteral("确定"), box));
                                return TCheck::Wait;
                            }
                            auto* award = qobject_cast<QCheckBox*>(w.Find("chkGQJLFSGQJL", Detail(w)));
                            return award && award->isChecked() ? TCheck::Done : TCheck::Wait;
                        })),
        AnswersBoxes(Do("deferral-add", "添加：所得期间起止同为 yyyy-mm-dd",
                        [](TWalk& w) { w.Click(w.Button(QStringLiteral("添加"), Detail(w))); },
                        [](TWalk& w, std::string& why) {
                            if (QMessageBox* box = w.Box()) {
                                why = "添加时的提示：" + box->text().toStdString();
                                return TCheck::Failed;
                            }
                            QWidget* dialog = KindDialog(w);
                            if (!dialog) return TCheck::Wait;
                            static const QRegularExpression day(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
                            const QString from = EditText(w.Find("dtpEdtQSRQ", dialog)), to = EditText(w.Find("dtpEdtZZRQ", dialog));
                            if (!day.match(from).hasMatch() || !day.match(to).hasMatch()) {
                                why = "所得期间显示为：" + from.toStdString() + " 至 " + to.toStdString();
                                return TCheck::Failed;
                            }
                            return TCheck::Done;
                        })),
        PersonByClick("deferral-person", "工号 003，单击人员", KindDialog, "edtEdtGH", "edtEdtXM", QStringLiteral("003"),
                      QStringLiteral("张伟")),
        Do("deferral-award-typed", "股权奖励：授予日、可出售日、股数、持股比例",
           [](TWalk& w) {
               QWidget* dialog = KindDialog(w);
               TypeInto(w.Find("edtSYR3", dialog), QStringLiteral("2021-06-10"));
               TypeInto(w.Find("edtKCSR3", dialog), QStringLiteral("2024-06-11"));
               TypeInto(w.Find("edtGS3", dialog), QStringLiteral("100"));
               TypeInto(w.Find("edtCGBL3", dialog), QStringLiteral("1"));
           },
           Until([](TWalk& w) { return EditText(w.Find("edtCGBL3", KindDialog(w))).startsWith(QStringLiteral("1")); })),
        AnswersBoxes(Do("deferral-award-save", "保存：回到备案，显示股权奖励页签及其人员",
                        [](TWalk& w) { w.Click(w.Button(QStringLiteral("保存"), KindDialog(w))); },
                        SaveSaid([](TWalk& w) {
                            if (w.ModalDialog() || !Detail(w)) return false;
                            QPushButton* tab = nullptr;
                            for (QPushButton* b : Detail(w)->findChildren<QPushButton*>())
                                if (b->isCheckable() && b->text() == QStringLiteral("股权奖励")) tab = b;
                            int row = -1;
                            bool listed = false;
                            for (int column = 0; column < 5 && !listed; ++column)
                                listed = GridWith(Detail(w), QStringLiteral("张伟"), column, row) != nullptr;
                            return tab && tab->isChecked() && listed;
                        }))),
        AnswersBoxes(Do("deferral-leave", "退出，回到备案列表",
                        [](TWalk& w) { w.Click(w.Button(QStringLiteral("退出"), Detail(w))); },
                        StateUntil(kDeferral, [](const QString& state) { return !state.isEmpty(); }))),
    };
}

// Sent: the clerk is told so, then the feedback.
std::vector<TStep> SentAndFedBack() {
    using namespace filinglist;
    return {
        AnswersBoxes(Do("deferral-send", "勾选备案，发送申报：提示发送成功",
                        [](TWalk& w) { TickAndPress(w, kDeferral, QStringLiteral("发送申报")); },
                        [](TWalk& w, std::string& why) {
                            if (QMessageBox* box = w.Box()) {
                                if (box->text().contains(QStringLiteral("发送成功"))) w.Value("deferral-sent") = "1";
                                return AnswerFilingListBox(w, *box, why) ? TCheck::Wait : TCheck::Failed;
                            }
                            if (w.ModalDialog()) return TCheck::Wait;
                            const QString state = State(w, kDeferral);
                            if (state.isEmpty() || state == QStringLiteral("未申报")) return TCheck::Wait;
                            if (w.Value("deferral-sent") != "1") {
                                why = "发送后没有提示发送成功";
                                return TCheck::Failed;
                            }
                            return TCheck::Done;
                        })),
        AnswersBoxes(Do("deferral-feedback", "勾选备案，获取反馈：申报成功",
                        [](TWalk& w) { TickAndPress(w, kDeferral, QStringLiteral("获取反馈")); },
                        StateUntil(kDeferral, [](const QString& state) { return state == QStringLiteral("申报成功"); }))),
    };
}

}  // namespace

KV_WALK_ROAD(65, "递延纳税备案") {
    std::vector<TStep> steps = PhoneAndAward();
    for (TStep& s : SentAndFedBack()) steps.push_back(std::move(s));
    return steps;
}

}  // namespace kvwalk
