#pragma once
// Number, time and date texts, string substitution. Stateless apart from the suffix table.
#include <array>
#include <string>

#include "game/state/big_int.h"

namespace engine {
class SpriteFrame;
}

class Utils {
 public:
  // Unit suffixes by power of 1000: "", K, M, B, T, AA..ZZ, AAA..ZZZ.
  static const std::array<std::string, 57> en;

  // Decimal with "," between groups of three digits.
  static std::string formatNumber(int n);
  static std::string formatNumber(const BigInt& n);
  // Short form with a unit suffix: 1.23K, 45.67AA; "100E+169" past the last suffix.
  static std::string formatNumberK(const BigInt& n);
  // The short form in the notation the player chose in the settings (the letters above by
  // default): what every figure on the screen shows.
  static std::string formatNumberShort(const BigInt& n);

  static std::string intToHMS(int secs);
  static std::string intToMS(int secs);
  static std::string intToHMS2(int secs);
  // A Unix time as a local date in the order the locale reads it.
  static std::string intToDate(int t, const std::string& locale);
  // Today's UTC date as YYYYMMDD, from the device clock.
  static int todayUtc();
  // Seconds from now until the next 00:00 UTC (1 to 86400).
  static int timeTomorrowUtc();

  static void strReplace(std::string& text, const std::string& from, const std::string& to);
  static std::string format(std::string text, int n);
  static std::string format(std::string text, const std::string& s);
  static std::string format(std::string text, const char* s) {
    return format(text, std::string(s));
  }

  // One frame showing the frame `overlay` drawn over the frame `base`, the size of the base
  // (autoreleased). Null when either frame is not in the sprite-frame cache.
  static engine::SpriteFrame* getCombineSpriteFrame(const std::string& base,
                                                    const std::string& overlay);
};
