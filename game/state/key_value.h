#pragma once
// The unit in which the state is saved: one row of the `params` table.
#include <string>

struct keyValue {
  std::string key;
  std::string value;

  friend bool operator==(const keyValue&, const keyValue&) = default;
};
