/*
 * Converts between XML property lists and Value trees. For reading, parse has pugixml build the
 * document, picks the single value inside <plist> and passes it to parseNode, which recurses
 * through dictionaries and arrays; write takes the opposite way through writeNode. A failed parse
 * returns false with a text in `error`, led by a line number where one is known. Some types change
 * on a round trip: dates and data are read as strings and written back as <string>.
 */
#include "engine/platform/plist.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>

namespace engine::plist {

namespace {

// Deeper documents are refused rather than risk the stack on hostile input.
constexpr int kMaxDepth = 256;

// Numbers need this because their parsers must stop exactly at the end of the text: "42\n" would
// otherwise leave a line feed over and be refused.
std::string trim(const std::string& s) {
  const char* ws = " \t\r\n";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

// The text of an element: every text and CDATA child joined (comments are skipped).
std::string textOf(const pugi::xml_node& node) {
  std::string out;
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    // Pieces are joined because one text can be split over several nodes: a<![CDATA[<]]>b gives
    // "a<b". Child elements add nothing.
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
  }
  return out;
}

bool isElement(const pugi::xml_node& n) {
  return n.type() == pugi::node_element;
}

// Where a node starts in the source, as "line N", for error texts.
class Locator {
 public:
  // Only a reference is kept, so the text must outlive the locator.
  explicit Locator(const std::string& text) : text_(text) {}
  std::string at(ptrdiff_t offset) const {
    // A negative offset means the position is unknown; the message then goes out without a line
    // prefix.
    if (offset < 0) return "";
    size_t end = std::min(static_cast<size_t>(offset), text_.size());
    size_t line = 1;
    for (size_t i = 0; i < end; ++i)
      if (text_[i] == '\n') ++line;
    return "line " + std::to_string(line) + ": ";
  }

 private:
  const std::string& text_;
};

// Fills `out` only on success. When a child fails, the half-built container is dropped and the
// child's error goes up unchanged.
bool parseNode(const pugi::xml_node& node, Value& out, std::string& error, const Locator& loc,
               int depth) {
  // Only an error needs the line: counting it for every node would make a parse quadratic.
  const auto where = [&] { return loc.at(node.offset_debug()); };
  // The value handed over by parse has depth 0, so depth 256 still passes and 257 is refused.
  if (depth > kMaxDepth) {
    error = where() + "nesting deeper than " + std::to_string(kMaxDepth) + " levels";
    return false;
  }
  std::string name = node.name();
  if (name == "dict") {
    ValueMap map;
    // Walks the children in pairs: `c` stands on a key, `v` on the next element, and the walk
    // resumes after `v`. Text between the elements is skipped.
    pugi::xml_node c = node.first_child();
    while (c) {
      if (!isElement(c)) {
        c = c.next_sibling();
        continue;
      }
      if (std::string(c.name()) != "key") {
        error = loc.at(c.offset_debug()) + "<" + c.name() + "> in <dict> where a <key> belongs";
        return false;
      }
      std::string key = textOf(c);
      // Whatever element follows is taken as the value. After two keys in a row the second one
      // lands in parseNode, which reports a <key> outside a <dict>.
      pugi::xml_node v = c.next_sibling();
      while (v && !isElement(v)) v = v.next_sibling();
      if (!v) {
        error = loc.at(c.offset_debug()) + "key \"" + key + "\" has no value";
        return false;
      }
      Value child;
      if (!parseNode(v, child, error, loc, depth + 1)) return false;
      // A repeated key keeps its last value.
      map[key] = std::move(child);
      c = v.next_sibling();
    }
    out = Value(std::move(map));
    return true;
  }
  if (name == "array") {
    ValueVector vec;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
      if (!isElement(c)) continue;
      Value child;
      if (!parseNode(c, child, error, loc, depth + 1)) return false;
      vec.push_back(std::move(child));
    }
    out = Value(std::move(vec));
    return true;
  }
  // The text is kept as it stands, with outer spaces; dates are not checked and data is not
  // decoded.
  if (name == "string" || name == "date" || name == "data") {
    out = Value(textOf(node));
    return true;
  }
  if (name == "integer") {
    std::string t = trim(textOf(node));
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(t.c_str(), &end, 10);
    // The end check catches leftovers such as the x in "12x". Empty text needs its own test,
    // because there the end pointer also stands on the terminator.
    if (t.empty() || *end != '\0') {
      error = where() + "<integer> holds \"" + t + "\", not a whole number";
      return false;
    }
    if (errno == ERANGE) {
      error = where() + "<integer> " + t + " is out of range";
      return false;
    }
    out = Value(static_cast<int64_t>(v));
    return true;
  }
  if (name == "real") {
    std::string t = trim(textOf(node));
    // strtod also reads "nan", "inf" and "-inf", the spellings writeNode uses.
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (t.empty() || *end != '\0') {
      error = where() + "<real> holds \"" + t + "\", not a number";
      return false;
    }
    out = Value(v);
    return true;
  }
  // The element name alone is the value; any content is ignored.
  if (name == "true" || name == "false") {
    out = Value(name == "true");
    return true;
  }
  if (name == "key") {
    error = where() + "<key> outside a <dict>";
    return false;
  }
  error = where() + "unknown element <" + name + ">";
  return false;
}

void writeNode(pugi::xml_node parent, const Value& v) {
  switch (v.getType()) {
    case Value::Type::Null:  // a plist has no null: the nearest is an empty text
    case Value::Type::String:
      parent.append_child("string").text().set(v.asString().c_str());
      break;
    case Value::Type::Bool:
      parent.append_child(v.asBool() ? "true" : "false");
      break;
    case Value::Type::Int:
      parent.append_child("integer").text().set(std::to_string(v.asInt64()).c_str());
      break;
    case Value::Type::Double: {
      char buf[64];
      double d = v.asDouble();
      // Spelled out by hand because printf's text for a NaN varies between platforms and may carry
      // a sign.
      if (std::isnan(d)) {
        std::snprintf(buf, sizeof buf, "nan");
      } else if (std::isinf(d)) {
        std::snprintf(buf, sizeof buf, d > 0 ? "inf" : "-inf");
      } else {
        // Seventeen significant digits bring any double back exactly, at the price of longer text:
        // 0.1 is written as 0.10000000000000001.
        std::snprintf(buf, sizeof buf, "%.17g", d);
      }
      parent.append_child("real").text().set(buf);
      break;
    }
    case Value::Type::Vector: {
      pugi::xml_node arr = parent.append_child("array");
      for (const Value& c : v.asValueVector()) writeNode(arr, c);
      break;
    }
    case Value::Type::Map: {
      pugi::xml_node dict = parent.append_child("dict");
      // Each key is directly followed by its value as a sibling, the order parseNode relies on.
      for (const auto& [k, c] : v.asValueMap()) {
        dict.append_child("key").text().set(k.c_str());
        writeNode(dict, c);
      }
      break;
    }
  }
}

}  // namespace

bool parse(const std::string& text, Value& out, std::string& error) {
  pugi::xml_document doc;
  // Keep a text that is all spaces (a <string> </string>), drop the indentation between elements.
  pugi::xml_parse_result res =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
  // load_buffer works on its own copy, so `text` stays unchanged and can still be used for
  // counting lines.
  Locator loc(text);
  if (!res) {
    error = loc.at(res.offset) + "malformed XML: " + res.description();
    return false;
  }
  pugi::xml_node root;
  // pugixml accepts several top-level elements, so the single root has to be enforced here.
  for (pugi::xml_node c = doc.first_child(); c; c = c.next_sibling()) {
    if (!isElement(c)) continue;
    if (root) {
      error = loc.at(c.offset_debug()) + "more than one root element";
      return false;
    }
    root = c;
  }
  if (!root) {
    error = "no root element";
    return false;
  }
  pugi::xml_node valueNode = root;
  // The <plist> wrapper is optional: a document whose root is, say, <dict> is read as the value
  // itself.
  if (std::string(root.name()) == "plist") {
    valueNode = pugi::xml_node();
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
      if (!isElement(c)) continue;
      if (valueNode) {
        error = loc.at(c.offset_debug()) + "<plist> holds more than one value";
        return false;
      }
      valueNode = c;
    }
    if (!valueNode) {
      error = loc.at(root.offset_debug()) + "<plist> holds no value";
      return false;
    }
  }
  // Parsed into a local first, so the caller's `out` keeps its old value on failure.
  Value parsed;
  if (!parseNode(valueNode, parsed, error, loc, 0)) return false;
  out = std::move(parsed);
  return true;
}

std::string write(const Value& root) {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node plistNode = doc.append_child("plist");
  plistNode.append_attribute("version") = "1.0";
  writeNode(plistNode, root);
  std::ostringstream os;
  doc.save(os, "\t", pugi::format_default, pugi::encoding_utf8);
  // A raw carriage return would come back as a line feed (XML normalises line ends), so it goes
  // out as a character reference; the writer itself only ever puts '\n' between lines.
  std::string out;
  // A string "a\r\nb" leaves as "a&#13;\nb" and reads back with both characters.
  for (char c : os.str()) {
    if (c == '\r') {
      out += "&#13;";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace engine::plist
