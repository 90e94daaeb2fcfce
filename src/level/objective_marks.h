// The tick rule applied to the live game: the kit's held items and drop marker against three
// objective marks. Shared by the objective component and the level controller.
#pragma once

#include <array>
#include <string>

namespace engine {
class GameObject;
class InventoryManager;
}  // namespace engine

namespace heist {

// Applies the tick rule of `mission`. Returns false, changing nothing, when the inventory
// or the interaction manager's drop marker is missing; `missing` then names which.
bool tickObjectiveMarks(int mission, const std::array<engine::GameObject*, 3>& marks,
                        const engine::InventoryManager* inventory, const std::string& checkerName,
                        std::string& missing);

}  // namespace heist
