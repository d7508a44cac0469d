// The one replaceable instance of what a view asks of the managers and the
// host: made on first use, replaced by tests. Views are opened from the
// host's main thread and from workers alike, hence the lock.
#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace kv {

template <class Services>
class TServiceSlot {
public:
    // The installed instance, a `Default` made when none is.
    template <class Default>
    Services& Get() {
        std::lock_guard<std::mutex> g(mu_);
        if (!installed_) installed_ = std::make_shared<Default>();
        return *installed_;
    }
    // nullptr puts the default back on next use.
    void Set(std::shared_ptr<Services> services) {
        std::lock_guard<std::mutex> g(mu_);
        installed_ = std::move(services);
    }

private:
    std::mutex mu_;
    std::shared_ptr<Services> installed_;
};

// A replaceable factory: empty until a test installs one.
template <class Factory>
class TFactorySlot {
public:
    Factory Get() {
        std::lock_guard<std::mutex> g(mu_);
        return factory_;
    }
    void Set(Factory factory) {
        std::lock_guard<std::mutex> g(mu_);
        factory_ = std::move(factory);
    }

private:
    std::mutex mu_;
    Factory factory_;
};

// Slots live as long as the process: views may still ask while statics die.
template <class Slot>
Slot& LastingSlot() {
    static auto* slot = new Slot;
    return *slot;
}

}  // namespace kv
