#pragma once

#include <memory>

namespace Tarvik::Sdk {

/// Base of every service provider class, so the kit can hold one instance for all the kinds it serves.
class IServiceProviderBase {
public:
    virtual ~IServiceProviderBase() = default;
};

/// Names the kind of service asked for, so one class can serve several kinds.
template <typename T>
struct ServiceKind {};

/// A class that hands out the service T (an advertising back end serves each ad format).
template <typename T>
class IServiceProvider : public virtual IServiceProviderBase {
public:
    /// The service; the kit asks once and keeps it.
    virtual std::shared_ptr<T> GetService(ServiceKind<T>) = 0;
};

} // namespace Tarvik::Sdk
