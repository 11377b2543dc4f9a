/*
 * Keeps a process-wide list of named factories and, when a locator is built, runs each in order
 * and stores the result with its priority. A locator sees only what was registered before its
 * construction.
 */
#include "kit/quill/ServiceLocator.h"

#include "engine/core/Log.h"
#include "kit/core/ExceptionText.h"

namespace TarvikGames {

namespace {

struct Registration {
    std::string fullName;
    ServiceLocator::Factory factory;
};

// A local static is built on first call, so registering works even during static initialisation.
std::vector<Registration>& Registrations() {
    static std::vector<Registration> registrations;
    return registrations;
}

} // namespace

void ServiceLocator::Register(const std::string& fullName, Factory factory) {
    for (const Registration& registration : Registrations()) {
        if (registration.fullName == fullName) {
            return;
        }
    }
    Registrations().push_back({fullName, std::move(factory)});
}

void ServiceLocator::ResetRegistrations() {
    Registrations().clear();
}

ServiceLocator::ServiceLocator(std::map<std::string, int> priorities) {
    for (const Registration& registration : Registrations()) {
        try {
            std::shared_ptr<Tarvik::Sdk::IServiceProviderBase> object = registration.factory();
            // A null result takes the same path as a throwing factory: logged, then skipped.
            if (object == nullptr) {
                throw std::runtime_error("the factory made nothing");
            }
            const auto priority = priorities.find(registration.fullName);
            // Unlisted names get 0, so a class given -1 loses to an unlisted one.
            instances_.push_back({std::move(object), priority == priorities.end() ? 0 : priority->second});
        } catch (const std::exception& error) {
            engine::Log::Error(
                "The service provider " + registration.fullName +
                " could not be made and is left out: " + Tarvik::Sdk::Foundation::ExceptionText(error));
        }
    }
}

} // namespace TarvikGames
