// The accessor shape of the YHBA filing services whose records reach their
// own service: a failure raises the accessor's text with the factory's own
// reason after it.
#pragma once

#include "f_ServiceIntf.h"

namespace kv {

template <class I>
IPtr<I> ReasonedSingletonService(I*& cache, const char* failText) {
    try {
        return SingletonService(cache, failText);
    } catch (const Exception&) {
        IPtr<IServiceFactory> factory = GetServiceFactory();
        throw Exception(std::string(failText) + (factory ? factory->GetLastErrorText() : std::string()));
    }
}

}  // namespace kv
