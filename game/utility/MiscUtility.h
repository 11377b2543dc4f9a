#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/math/SeededRandom.h"

namespace game {

/// Shared helpers of the game.
class MiscUtility {
public:
    /// True when a screen element lies under the current pointer position; false without an event system.
    static bool IsPointerOverUIObject();
    /// True in the frame the mouse's left button or any finger went down.
    static bool PointerWentDown();

    /// The entries of a comma-joined list that read as whole 32-bit integers, in order; others are skipped.
    static std::vector<int> ParseIntegerList(const std::string& text);

    /// Shuffles in place. A generator seeded with the same number gives the same order every time; without
    /// one, a generator seeded from the clock is used.
    template <typename T>
    static void Shuffle(std::vector<T>& list, engine::SeededRandom* generator = nullptr) {
        engine::SeededRandom clockSeeded(ClockSeed());
        engine::SeededRandom& random = generator != nullptr ? *generator : clockSeeded;
        for (int n = static_cast<int>(list.size()); n > 1;) {
            const int k = random.Next(n);
            --n;
            std::swap(list[k], list[n]);
        }
    }

private:
    static int ClockSeed();
};

} // namespace game
