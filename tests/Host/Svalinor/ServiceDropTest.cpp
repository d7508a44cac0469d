// Dropping the host's services leaves none behind, even where a service
// released asks the factory for another as it goes (a worker thread its
// release waits for, say, still at work).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "HostApi.h"
#include "f_BusinessIntf.h"
#include "f_ServiceIntf.h"

namespace {

struct ILateService : virtual kv::IInterface {
    KV_DECLARE_IID("{0F4E7C21-9A6B-4D3E-8C15-2B7A90D1E6F3}");
};

struct IReleasedService : virtual kv::IInterface {
    KV_DECLARE_IID("{0F4E7C21-9A6B-4D3E-8C15-2B7A90D1E6F4}");
};

class TLateService : public kv::TInterfacedObject, public virtual ILateService {
public:
    KV_INTERFACES(kv::TInterfacedObject, ILateService)
};

ILateService* g_lateCache = nullptr;

// As a singleton accessor does: the factory's instance, else a new one
// registered, with the cache announced to the factory.
void AskForTheLateService() {
    kv::IServiceFactory* factory = kvhost::ServiceFactory();
    kv::IPtr<ILateService> late;
    if (!factory->GetService(ILateService::IID, late.out())) {
        late = kv::New<TLateService>();
        factory->RegisterService(ILateService::IID, late.get());
    }
    g_lateCache = late.get();
    factory->AddReference(reinterpret_cast<void**>(&g_lateCache));
}

// Its release asks for the late service, `asks` times over.
class TReleasedService : public kv::TInterfacedObject, public virtual IReleasedService {
public:
    explicit TReleasedService(int asks) : asks_(asks) {}
    ~TReleasedService() override {
        for (int i = 0; i < asks_; ++i) AskForTheLateService();
    }
    KV_INTERFACES(kv::TInterfacedObject, IReleasedService)

private:
    int asks_;
};

TEST(ServiceDrop, AServiceMadeWhileTheServicesAreReleasedIsDroppedWithThem) {
    kvhost::DropServices();
    kv::IServiceFactory* factory = kvhost::ServiceFactory();
    {
        kv::IPtr<IReleasedService> released = kv::New<TReleasedService>(2);
        factory->RegisterService(IReleasedService::IID, released.get());
    }
    kvhost::DropServices();
    kv::IPtr<ILateService> late;
    EXPECT_FALSE(factory->GetService(ILateService::IID, late.out()));
    EXPECT_FALSE(factory->GetService(IReleasedService::IID, late.out()));
    EXPECT_EQ(g_lateCache, nullptr);
}

TEST(ServiceDrop, ADropWithNothingMadeMeanwhileEndsAtOnce) {
    kv::IServiceFactory* factory = kvhost::ServiceFactory();
    AskForTheLateService();
    ASSERT_NE(g_lateCache, nullptr);
    kvhost::DropServices();
    kv::IPtr<ILateService> late;
    EXPECT_FALSE(factory->GetService(ILateService::IID, late.out()));
    EXPECT_EQ(g_lateCache, nullptr);
}

// A service with a thread of its own that reads the late service's cache
// until it is told to finish; it notes what the cache held then.
class TWorkingService : public kv::TInterfacedObject, public virtual IReleasedService,
                        public virtual kv::IBackgroundWork {
public:
    TWorkingService() : worker_([this] {
        while (!stop_) seen_ = g_lateCache;
    }) {}
    ~TWorkingService() override { FinishBackgroundWork(); }
    KV_INTERFACES(kv::TInterfacedObject, IReleasedService, kv::IBackgroundWork)
    void FinishBackgroundWork() override {
        if (!worker_.joinable()) return;
        cacheAtFinish = g_lateCache;
        stop_ = true;
        worker_.join();
    }
    static inline ILateService* cacheAtFinish = nullptr;

private:
    std::atomic<bool> stop_{false};
    ILateService* volatile seen_ = nullptr;
    std::thread worker_;
};

TEST(ServiceDrop, AServicesOwnThreadsFinishWhileTheCachesStillHoldTheirServices) {
    kv::IServiceFactory* factory = kvhost::ServiceFactory();
    AskForTheLateService();
    ILateService* const late = g_lateCache;
    factory->RegisterService(IReleasedService::IID, kv::New<TWorkingService>().get());
    kvhost::DropServices();
    EXPECT_EQ(TWorkingService::cacheAtFinish, late);
    EXPECT_EQ(g_lateCache, nullptr);
}

}  // namespace
