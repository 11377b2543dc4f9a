#pragma once

#include <string>

namespace game {

/// The one formatter of money and currency amounts in every label: the leading one to three digits, up
/// to decimalLength more digits cut off (never rounded), and a suffix per three further digits ("K",
/// "Mil", "Bil", else "X"); amounts below 1000 as they are.
class MoneyConverter {
public:
    /// Rounded down to a whole number first.
    static std::string ReturnIdleMoneyString(float moneyValue, int decimalLength,
                                             const std::string& cashString, bool removeDecimalsIfZero);
    static std::string ReturnIdleMoneyString(int moneyValue, int decimalLength, const std::string& cashString,
                                             bool removeDecimalsIfZero);
    /// The core, on a text of decimal digits (a leading "-" allowed). With removeDecimalsIfZero only
    /// trailing zero decimals go ("1.50K" reads "1.5K", "2.00K" reads "2K"). A negative amount keeps
    /// its sign in front and its digits read as those of the positive amount.
    static std::string ReturnIdleMoneyString(const std::string& moneyString, int decimalLength,
                                             const std::string& cashString, bool removeDecimalsIfZero);
};

} // namespace game
