/*
 * Turns an XML property list into a tree of engine::Value and pulls the printf-style placeholders
 * out of a text. readPlist loads the document, checks its plist root and hands the first element
 * below it to readNode, which calls itself for nested containers. The first failure ends the walk,
 * and readPlist then puts the file path in front of the message. The path and placeholder helpers
 * work on plain strings and share no state with the reader.
 */
#include "tests/assets/text_assets.h"

#include <cerrno>
#include <cstdlib>
#include <regex>

#include <pugixml.hpp>

namespace textassets {

const char* const kLocales[6] = {"en", "es", "ko", "ja", "zh-tw", "zh-cn"};

std::string sourceAsset(const std::string& relative) {
  return std::string(KORVEL_TEST_SOURCE_DIR) + "/assets/" + relative;
}

namespace {

// Containers are filled in a local map or vector and moved into out at the end, so a failure at
// any depth leaves out as the caller passed it.
bool readNode(const pugi::xml_node& node, engine::Value& out, std::string& error) {
  const std::string name = node.name();
  if (name == "dict") {
    engine::ValueMap map;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      if (std::string(child.name()) != "key") {
        error = "dict entry <" + std::string(child.name()) + "> without a <key>";
        return false;
      }
      pugi::xml_node value = child.next_sibling();
      while (value && value.type() != pugi::node_element) value = value.next_sibling();
      if (!value) {
        error = "key '" + std::string(child.text().get()) + "' has no value";
        return false;
      }
      const std::string key = child.text().get();
      if (map.count(key)) {
        error = "duplicate key '" + key + "'";
        return false;
      }
      if (!readNode(value, map[key], error)) return false;
      // The value was consumed together with its key. Going on from it makes the loop's next step
      // land on the following key; otherwise the value itself would be rejected as an entry
      // without a key.
      child = value;
    }
    out = engine::Value(std::move(map));
  } else if (name == "array") {
    engine::ValueVector items;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      items.emplace_back();
      if (!readNode(child, items.back(), error)) return false;
    }
    out = engine::Value(std::move(items));
  } else if (name == "string") {
    out = engine::Value(std::string(node.text().get()));
  } else if (name == "integer") {
    const char* text = node.text().get();
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    // Empty text needs its own check, because strtoll then stops at the terminator just as it does
    // after a full parse. "12x" fails on the leftover x, and a number too large for long long
    // fails through errno.
    if (*text == '\0' || *end != '\0' || errno != 0) {
      error = "bad integer '" + std::string(text) + "'";
      return false;
    }
    out = engine::Value(static_cast<int64_t>(v));
  } else if (name == "real") {
    const char* text = node.text().get();
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (*text == '\0' || *end != '\0') {
      error = "bad real '" + std::string(text) + "'";
      return false;
    }
    out = engine::Value(v);
  } else if (name == "true" || name == "false") {
    out = engine::Value(name == "true");
  } else {
    error = "unexpected element <" + name + ">";
    return false;
  }
  return true;
}

}  // namespace

bool readPlist(const std::string& path, engine::Value& out, std::string& error) {
  pugi::xml_document doc;
  pugi::xml_parse_result result = doc.load_file(path.c_str());
  if (!result) {
    error = path + ": " + result.description();
    return false;
  }
  pugi::xml_node plist = doc.child("plist");
  // A missing version attribute reads as an empty string, so it is refused like a wrong version.
  if (!plist || std::string(plist.attribute("version").value()) != "1.0") {
    error = path + ": no <plist version=\"1.0\"> root";
    return false;
  }
  pugi::xml_node root = plist.first_child();
  while (root && root.type() != pugi::node_element) root = root.next_sibling();
  if (!root) {
    error = path + ": empty plist";
    return false;
  }
  if (!readNode(root, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

std::multiset<std::string> placeholders(const std::string& text) {
  // "%sa"/"%sb" are whole placeholders of the skill-time text; otherwise printf-like forms.
  static const std::regex re(R"(%(sa|sb|[0-9]*\.?[0-9]*[dsf]))");
  // Repeats are kept and order is not: "%s of %s" gives "%s" twice, and two texts with the same
  // placeholders in another order compare equal.
  std::multiset<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it)
    found.insert(it->str());
  return found;
}

}  // namespace textassets
