#pragma once

#include <string>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/serialization/Declaration.h"

namespace game {

struct GameplayTask;

/// The day's task chain. Stand-in until the chain is built: it lists the tasks that join it by id, the
/// open ones as required or optional.
class TaskManager : public engine::Singleton<TaskManager> {
public:
    /// Ids of the open tasks needed to finish the day.
    std::vector<std::string> RequiredTaskIDs;
    /// Ids of the open optional tasks.
    std::vector<std::string> OptionalTaskIDs;
    /// Ids of every task shown on the task screen.
    std::vector<std::string> ShownTaskIDs;

    /// A task joins the chain: an open one is listed as required or optional, every one is shown.
    void SubscribeTask(const GameplayTask& task);

    void Awake() override { CreateSingleton(); }

    static void Declare(engine::Declaration<TaskManager>&) {}
};

} // namespace game
