#pragma once

namespace engine {

class Engine;

/// Base of the per-engine services (physics world, routine scheduler, tween manager...). An engine makes
/// each service on first use and destroys it after every object, in reverse order of making.
class EngineService {
public:
    virtual ~EngineService() = default;
};

} // namespace engine
