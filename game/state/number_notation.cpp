#include "game/state/number_notation.h"

#include "engine/platform/director.h"
#include "engine/platform/user_default.h"
#include "game/state/utils.h"

namespace number_notation {

NumberNotation current() {
  const int v = engine::Director::getInstance()->getUserDefault()->getIntegerForKey(kSettingKey, 0);
  return v >= 0 && v < kCount ? static_cast<NumberNotation>(v) : NumberNotation::Letters;
}

void store(NumberNotation notation) {
  auto* settings = engine::Director::getInstance()->getUserDefault();
  settings->setIntegerForKey(kSettingKey, static_cast<int>(notation));
  settings->flush();
}

NumberNotation next(NumberNotation notation) {
  return static_cast<NumberNotation>((static_cast<int>(notation) + 1) % kCount);
}

std::string format(const BigInt& n, NumberNotation notation) {
  if (notation == NumberNotation::Letters || n < 1000) return Utils::formatNumberK(n);
  const std::string s = n.toString();
  const size_t exponent = s.size() - 1;
  // Digits before the point: one, or up to three so the exponent is a multiple of three.
  const size_t lead = notation == NumberNotation::Engineering ? exponent % 3 + 1 : 1;
  std::string out = s.substr(0, lead);
  if (lead < 3) out += "." + s.substr(lead, 3 - lead);
  return out + "e" + std::to_string(exponent - (lead - 1));
}

}  // namespace number_notation
