/*
 * Stateless helpers that poll the input and event systems afresh on each call, read number lists
 * and supply the seed for Shuffle.
 */
#include "game/utility/MiscUtility.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"

namespace game {

bool MiscUtility::IsPointerOverUIObject() {
    const engine::EventSystem* events = engine::EventSystem::Current();
    return events != nullptr && events->IsPointerOverGameObject();
}

std::vector<int> MiscUtility::ParseIntegerList(const std::string& text) {
    std::vector<int> values;
    std::size_t start = 0;
    while (start < text.size()) {
        // The last entry has no comma after it; min turns the "not found" result into the end of
        // the text.
        const std::size_t end = std::min(text.find(',', start), text.size());
        int value = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        const auto [stop, error] = std::from_chars(first, last, value);
        // Requiring stop to reach last rejects entries such as "12a", and from_chars accepts
        // neither leading spaces nor a plus sign: "1, 2,,3" gives 1 and 3. A number too large for
        // int sets error and is skipped too.
        if (error == std::errc() && stop == last && first != last) {
            values.push_back(value);
        }
        start = end + 1;
    }
    return values;
}

bool MiscUtility::PointerWentDown() {
    if (engine::Input::GetMouseButtonDown(0)) {
        return true;
    }
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) {
            return true;
        }
    }
    return false;
}

int MiscUtility::ClockSeed() {
    // Kept non-negative: the generator takes a seed's absolute value.
    return static_cast<int>(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff);
}

} // namespace game
