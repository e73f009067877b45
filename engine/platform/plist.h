#pragma once
// XML property lists <-> Value. dict, array, string, integer, real, true, false; date and data as
// text.
#include <string>

#include "engine/base/value.h"

namespace engine::plist {

// Parses a plist document. On failure returns false, fills `error` and leaves `out` untouched.
bool parse(const std::string& text, Value& out, std::string& error);

// Writes a value as an XML plist document. Null is written as an empty string; a text ends at its
// first NUL byte (XML has no way to hold one).
std::string write(const Value& root);

}  // namespace engine::plist
