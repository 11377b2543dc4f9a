#pragma once

#include <string>

namespace Tarvik::Sdk::Foundation {

/// Facts about the running application that the kit sends and logs.
class ApplicationInfo {
public:
    /// True where the authoring tools run; this system has none, so development builds stand in for them.
    static bool IsEditor();
    /// True in development builds.
    static bool IsDevelopmentBuild();
    /// The application's version text.
    static std::string ApplicationVersion();
    /// "rubble/<version> (<platform>)".
    static std::string UserAgent();
};

} // namespace Tarvik::Sdk::Foundation
