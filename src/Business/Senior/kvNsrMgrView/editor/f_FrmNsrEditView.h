// The person editor "境内人员信息" / "境外人员信息": a modal dialog whose
// controls are made from the editor's input table and bound to
// TNsrEditLogic, which holds every rule.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <map>
#include <memory>
#include <thread>

#include "f_KVDKDJHintMgr.h"
#include "f_KitDialog.h"
#include "f_NsrEditLogic.h"
#include "f_NsrSpzSupport.h"

namespace kv {

class TfrmNsrEditView : public TKitDialog {
    Q_OBJECT
public:
    // Without a manager the process's staff service.
    TfrmNsrEditView(INsrItem* source, int mode, QWidget* parent = nullptr, IPtr<ITaxNsrManager> manager = nullptr,
                    TNsrEditHost host = TNsrEditHost::Default());
    ~TfrmNsrEditView() override;

    TNsrEditLogic& Logic() { return logic_; }
    TNsrSpzSupport& Spz() { return spz_; }
    // The control of an input by its name; nullptr when there is none.
    QWidget* Control(const std::string& input) const;
    QLabel* Caption(const std::string& input) const;
    // The fill the form runs a moment after it shows, at once.
    void FillNow();
    // True once the address lists are in and the close button is enabled.
    bool AddressesLoaded() const { return addressesLoaded_; }

    QScrollArea* scrlbarRYXX;
    QWidget* pnlRYXX;
    QPushButton *btnZC, *btnFZC, *btnSave;
    QLabel *labSPZ, *Label5, *lblTip, *lblJobSection;
    QWidget *pnlTip, *pnlSSSY;
    QListWidget* VSTSSSY;
    QLabel* imgYHZH_YZZT;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct TBinding {
        TNsrInput* Input;
        QWidget* Control;
        QLabel* Caption;
    };
    void BuildSections();
    QWidget* NewControl(TNsrInput& in, QWidget* parent);
    void HookControl(TBinding& b);
    void BuildReasonPanel();
    void BuildBottom();
    void Sync();
    void SyncControl(const TBinding& b);
    void tmrSetDataTimer();
    void PreloadAddressLists();
    void AddressesIn(const TNsrAddressLists& lists);
    void SaveClick();
    void ShowReasons();
    void HideReasons();
    bool ClosesReasons(QObject* watched, QEvent* e) const;

    TNsrEditLogic logic_;
    TNsrSpzSupport spz_;
    TKVDKDJHintMgr hints_{true};
    std::vector<TBinding> bindings_;
    QTimer tmrSetData;
    std::thread preload_;
    std::string provinces_;
    bool syncing_ = false, filled_ = false, addressesLoaded_ = false;
};

// The editor over a person, filled and laid out whole, as a picture; the
// foreign layout over a sample foreigner. Nothing is saved.
QImage NsrEditViewPicture(INsrItem* person, bool foreign, QWidget* owner);

// Opens the editor modally: mode 0 adds (source nil), 1 edits the source.
// 1 after a save, otherwise the result of closing.
int ShowNsrEditView(INsrItem* source, int mode, QWidget* owner = nullptr);

}  // namespace kv
