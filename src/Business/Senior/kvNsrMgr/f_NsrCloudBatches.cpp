#include "f_NsrCloudBatches.h"

#include <algorithm>

#include "f_VarConstIntf.h"

namespace kv {
namespace {

// An asynchronous group of the channel, cancelled when it goes.
class TAsynGroup {
public:
    explicit TAsynGroup(INetManager& cloud) : cloud_(cloud) { key_ = cloud_.NewAsynKey(); }
    ~TAsynGroup() { Free(); }
    int Key() const { return key_; }
    void Renew() {
        Free();
        key_ = cloud_.NewAsynKey();
    }

private:
    void Free() {
        if (key_ != 0) cloud_.CancelAsynRequests(key_);
        key_ = 0;
    }
    INetManager& cloud_;
    int key_ = 0;
};

}  // namespace

int TCloudBatches::Run() {
    IPtr<INetManager> cloud = GetGlobalCloudNetManager();
    const int batches = Batches();
    const auto show = [&](int done) {
        if (!View || batches == 0) return;
        View->SetPosition(From + (To - From) * done / batches);
        View->ProcessMessages();
    };
    const auto request = [&](int b) -> IPtr<INetInfo> {
        const int first = b * PerRequest, last = std::min(first + PerRequest, Count) - 1;
        std::string text;
        if (!Build(first, last, text)) return nullptr;
        IPtr<INetInfo> info = cloud->NewNetInfo(Code);
        if (!info) {
            Error->Assign(cloud->GetErrorInfo().get());
            return nullptr;
        }
        info->SetReqText(text);
        if (!ParamText.empty()) info->SetParamText(ParamText);
        return info;
    };

    if (SyncLimit >= 0 && batches <= SyncLimit) {
        for (int b = 0; b < batches; ++b) {
            IPtr<INetInfo> info = request(b);
            if (!info) return -1;
            const bool posted = cloud->HttpPost(info.get()) == 0;
            if (!posted) Error->Assign(cloud->GetErrorInfo().get());
            if (!Answer(info.get(), posted, false)) return -1;
            show(b + 1);
        }
        return 0;
    }

    TAsynGroup group(*cloud);
    int inFlight = 0, answered = 0;
    for (int b = 0; b < batches; ++b) {
        IPtr<INetInfo> info = request(b);
        if (!info) return -1;
        if (cloud->AsynHttpPost(group.Key(), info.get()) != 0) {
            Error->Assign(cloud->GetErrorInfo().get());
            return -1;
        }
        ++inFlight;
        if ((b + 1) % PerGroup != 0 && b + 1 != batches) continue;
        // At most one answer a request: a lost one ends the collection.
        while (inFlight > 0) {
            IPtr<INetInfo> got;
            int pending = 0;
            const bool ok = cloud->FetchData(group.Key(), got, pending) == 0;
            --inFlight;
            if (!ok) Error->Assign(cloud->GetErrorInfo().get());
            if (!Answer(got.get(), ok, true)) return -1;
            show(++answered);
            if (pending == 0) break;
        }
        inFlight = 0;
        group.Renew();
    }
    return 0;
}

}  // namespace kv
