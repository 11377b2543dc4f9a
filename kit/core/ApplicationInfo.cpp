/*
 * Answers questions about the running application by asking the engine on each call, and keeps no
 * state. UserAgent joins the version and a platform name, so version 1.2 on Android gives
 * "rubble/1.2 (Android)".
 */
#include "kit/core/ApplicationInfo.h"

#include "engine/platform/Application.h"

namespace Tarvik::Sdk::Foundation {

bool ApplicationInfo::IsEditor() {
    return engine::Application::IsDevelopmentBuild();
}

bool ApplicationInfo::IsDevelopmentBuild() {
    return engine::Application::IsDevelopmentBuild();
}

std::string ApplicationInfo::ApplicationVersion() {
    return engine::Application::Version();
}

std::string ApplicationInfo::UserAgent() {
    // This starting value also serves any platform value that has no case below.
    const char* platform = "Other";
    switch (engine::Application::Platform()) {
    case engine::RuntimePlatform::Android:
        platform = "Android";
        break;
    case engine::RuntimePlatform::IPhonePlayer:
        platform = "iOS";
        break;
    case engine::RuntimePlatform::Other:
        break;
    }
    return "rubble/" + ApplicationVersion() + " (" + platform + ")";
}

} // namespace Tarvik::Sdk::Foundation
