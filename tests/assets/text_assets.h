#pragma once
// Shared helpers of the text-asset tests: a strict XML property-list reader, paths into the
// committed assets, and the printf-style placeholders of a text.
#include <set>
#include <string>

#include "engine/base/value.h"

namespace textassets {

// Path of a committed asset file, e.g. sourceAsset("plist/strings_en.plist").
std::string sourceAsset(const std::string& relative);

// Reads an XML plist into a Value. Strict: only plist/dict/array/key/string/integer/real/true/
// false, keys paired with values, integers that parse fully. Returns false with a message.
bool readPlist(const std::string& path, engine::Value& out, std::string& error);

// The placeholders the game substitutes or formats ("%s", "%d", "%sa", "%sb", "%3.1f" ...),
// as a multiset rendered to a sorted list.
std::multiset<std::string> placeholders(const std::string& text);

extern const char* const kLocales[6];

}  // namespace textassets
