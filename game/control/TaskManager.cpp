#include "game/control/TaskManager.h"

#include "game/control/GameplayTask.h"

namespace game {

void TaskManager::SubscribeTask(const GameplayTask& task) {
    if (!task.IsCompleted) {
        (task.IsOptional ? OptionalTaskIDs : RequiredTaskIDs).push_back(task.TaskID);
    }
    ShownTaskIDs.push_back(task.TaskID);
}

} // namespace game
