#include "game/utility/MoneyConverter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace game {

namespace {

// Suffixes by the number of three-digit groups beyond the leading digits; more groups than listed read
// as the last.
constexpr std::array<const char*, 4> kSuffixes = {"K", "Mil", "Bil", "X"};
// Amounts with fewer digits than this are shown whole.
constexpr std::size_t kFirstGroupedLength = 4;

bool IsDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::string MoneyConverter::ReturnIdleMoneyString(float moneyValue, int decimalLength,
                                                  const std::string& cashString, bool removeDecimalsIfZero) {
    // Whole digits without grouping; "{:.0f}" writes every digit of even the largest float.
    std::string digits = fmt::format("{:.0f}", std::floor(moneyValue));
    const std::size_t cut = digits.find_first_of(".,");
    if (cut != std::string::npos) {
        digits.resize(cut);
    }
    return ReturnIdleMoneyString(digits, decimalLength, cashString, removeDecimalsIfZero);
}

std::string MoneyConverter::ReturnIdleMoneyString(int moneyValue, int decimalLength,
                                                  const std::string& cashString, bool removeDecimalsIfZero) {
    return ReturnIdleMoneyString(std::to_string(moneyValue), decimalLength, cashString, removeDecimalsIfZero);
}

std::string MoneyConverter::ReturnIdleMoneyString(const std::string& moneyString, int decimalLength,
                                                  const std::string& cashString, bool removeDecimalsIfZero) {
    const bool negative = !moneyString.empty() && moneyString.front() == '-';
    const std::string digits = negative ? moneyString.substr(1) : moneyString;
    if (!IsDigits(digits)) {
        engine::Log::Error("Money text: '" + moneyString + "' is not a whole number; shown as it is");
        return cashString + moneyString;
    }
    const std::string sign = negative ? "-" : "";
    const std::size_t length = digits.size();
    if (length < kFirstGroupedLength) {
        return sign + cashString + digits;
    }
    const std::size_t groups = (length - 1) / 3;
    const std::size_t lead = (length - 1) % 3 + 1;
    // Decimals are cut, never rounded, and the number's last digit is never shown.
    const std::size_t decimalEnd =
        std::min(lead + static_cast<std::size_t>(std::max(decimalLength, 0)), length - 1);
    std::string decimals = digits.substr(lead, decimalEnd - lead);
    if (removeDecimalsIfZero) {
        decimals.erase(decimals.find_last_not_of('0') + 1);
    }
    std::string text = sign + cashString + digits.substr(0, lead);
    if (!decimals.empty()) {
        text += "." + decimals;
    }
    return text + kSuffixes[std::min(groups, kSuffixes.size()) - 1];
}

} // namespace game
