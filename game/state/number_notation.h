#pragma once
// How big figures are shown: the unit letters (1.23K), scientific (1.23e4) or engineering
// (12.3e3). A display choice of the player, kept in the stored user settings; saved values and
// every computation stay exact integers.
#include <string>

#include "game/state/big_int.h"

enum class NumberNotation { Letters = 0, Scientific = 1, Engineering = 2 };

namespace number_notation {

// The stored setting; absent or out of range reads as the letters.
inline constexpr const char* kSettingKey = "key_numbers";
inline constexpr int kCount = 3;

NumberNotation current();
void store(NumberNotation notation);
// The next form, in the order the settings switch steps through them.
NumberNotation next(NumberNotation notation);

// `n` in `notation`. Below 1000 every form is the grouped decimal; the exponent forms keep
// three significant digits, cut rather than rounded as the letters are.
std::string format(const BigInt& n, NumberNotation notation);

}  // namespace number_notation
