#pragma once

#include <string>
#include <vector>

#include "game/control/GameplayTask.h"
#include "game/ui/UICanvasElement.h"

namespace game {

/// The day-task panel. Stand-in until its screen is built: it switches its object and lists the ids of
/// the tasks it shows.
class WorldTaskCanvas : public UICanvasElement {
public:
    /// Ids of the tasks shown, in the order they were added.
    std::vector<std::string> ShownTaskIDs;

    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }
    /// Shows the task.
    void AddTask(GameplayTask& task) { ShownTaskIDs.push_back(task.TaskID); }

    static void Declare(engine::Declaration<WorldTaskCanvas>& d) { d.Inherit<UICanvasElement>(); }
};

} // namespace game
