#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/quill/IServiceProvider.h"

namespace TarvikGames {

/// Finds the service provider classes of the build and picks one per service kind. A back end registers
/// its entry class once at start-up, before the kit starts; nothing registers itself.
class ServiceLocator {
public:
    /// Makes one instance of the class.
    using Factory = std::function<std::shared_ptr<Tarvik::Sdk::IServiceProviderBase>()>;

    /// Registers a provider class by full name; registering a name again changes nothing.
    static void Register(const std::string& fullName, Factory factory);
    /// Forgets every registration (tests).
    static void ResetRegistrations();

    /// Makes one instance of every registered class, in registration order; a class whose factory fails
    /// is logged and left out. Priorities go by full name (default 0).
    explicit ServiceLocator(std::map<std::string, int> priorities);

    /// The service T of the instance with the highest priority that serves T (the first made among
    /// equals), asked once; null when no class serves T.
    template <typename T>
    std::shared_ptr<T> Resolve() const {
        const Tarvik::Sdk::IServiceProvider<T>* best = nullptr;
        int bestPriority = 0;
        for (const Instance& instance : instances_) {
            auto* provider = dynamic_cast<Tarvik::Sdk::IServiceProvider<T>*>(instance.object.get());
            if (provider != nullptr && (best == nullptr || instance.priority > bestPriority)) {
                best = provider;
                bestPriority = instance.priority;
            }
        }
        return best == nullptr ? nullptr
                               : const_cast<Tarvik::Sdk::IServiceProvider<T>*>(best)->GetService(
                                     Tarvik::Sdk::ServiceKind<T>{});
    }

private:
    struct Instance {
        std::shared_ptr<Tarvik::Sdk::IServiceProviderBase> object;
        int priority;
    };
    std::vector<Instance> instances_;
};

} // namespace TarvikGames
