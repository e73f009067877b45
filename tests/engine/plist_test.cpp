/*
 * Feeds property-list XML to plist::parse and checks the returned flag, the Value tree and the
 * error text, then sends Values through plist::write and back. The doc helper wraps a body in a
 * complete document, while some failure cases pass raw text in order to break the outer structure
 * itself. The tests share no state and can run in any order.
 */
#include "engine/platform/plist.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

std::string doc(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body +
         "\n</plist>\n";
}

TEST(Plist, ReadsNestedDictionariesAndArrays) {
  const std::string text = doc(R"(<dict>
  <key>name</key><string>Hero</string>
  <key>level</key><integer>-12</integer>
  <key>big</key><integer>9007199254740993</integer>
  <key>rate</key><real>0.25</real>
  <key>exp</key><real>1e3</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>when</key><date>2026-01-02T03:04:05Z</date>
  <key>blob</key><data>AAEC</data>
  <key>spaces</key><string>  padded  </string>
  <key>empty</key><string/>
  <key>list</key>
  <array>
    <integer>1</integer>
    <dict><key>inner</key><array><string>deep</string></array></dict>
    <array/>
  </array>
</dict>)");
  Value out;
  std::string error;
  ASSERT_TRUE(plist::parse(text, out, error)) << error;
  const ValueMap& m = out.asValueMap();
  EXPECT_EQ(m.at("name"), Value("Hero"));
  EXPECT_EQ(m.at("level"), Value(-12));
  // This is 2^53 + 1, which a double cannot hold: read through one it would become
  // 9007199254740992, so the check shows that integers keep all 64 bits.
  EXPECT_EQ(m.at("big").asInt64(), 9007199254740993LL);
  EXPECT_EQ(m.at("rate"), Value(0.25));
  EXPECT_EQ(m.at("exp"), Value(1000.0));
  EXPECT_EQ(m.at("on"), Value(true));
  EXPECT_EQ(m.at("off"), Value(false));
  EXPECT_EQ(m.at("when"), Value("2026-01-02T03:04:05Z"));
  EXPECT_EQ(m.at("blob"), Value("AAEC"));
  EXPECT_EQ(m.at("spaces"), Value("  padded  "));
  EXPECT_EQ(m.at("empty"), Value(""));
  const ValueVector& list = m.at("list").asValueVector();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], Value(1));
  EXPECT_EQ(list[1].asValueMap().at("inner").asValueVector().at(0), Value("deep"));
  EXPECT_EQ(list[2].getType(), Value::Type::Vector);
  EXPECT_TRUE(list[2].asValueVector().empty());
}

TEST(Plist, KeepsUnicodeAndEscapedText) {
  const std::string text =
      doc("<dict><key>\xE3\x82\xAD\xE3\x83\xBC</key><string>\xE5\x8B\x87\xE8\x80\x85 &amp; "
          "\xED\x9E\x88\xEC\x96\xB4\xEB\xA1\x9C &lt;3 &#x1F600;</string>"
          "<key>cdata</key><string><![CDATA[a<b>]]></string></dict>");
  Value out;
  std::string error;
  ASSERT_TRUE(plist::parse(text, out, error)) << error;
  // Named escapes become single characters and the numeric one, U+1F600, becomes its four UTF-8
  // bytes F0 9F 98 80; the other multi-byte characters pass through unchanged.
  EXPECT_EQ(out.asValueMap().at("\xE3\x82\xAD\xE3\x83\xBC").asString(),
            "\xE5\x8B\x87\xE8\x80\x85 & \xED\x9E\x88\xEC\x96\xB4\xEB\xA1\x9C <3 \xF0\x9F\x98\x80");
  EXPECT_EQ(out.asValueMap().at("cdata").asString(), "a<b>");
}

TEST(Plist, MalformedDocumentsGiveAClearErrorAndLeaveTheOutputAlone) {
  struct Case {
    const char* what;
    std::string text;
    const char* errorMentions;
  };
  // The oversized integer has twenty digits, while a signed 64-bit value ends at
  // 9223372036854775807, so it must be refused rather than wrapped or clamped.
  const Case cases[] = {
      {"unclosed tag", doc("<dict><key>a</key><string>x</dict>"), "malformed XML"},
      {"truncated file", "<plist><dict><key>a</key><integer>1</int", "malformed XML"},
      {"empty text", "", "document element"},
      {"key without value", doc("<dict><key>lonely</key></dict>"), "lonely"},
      {"value without key", doc("<dict><string>x</string></dict>"), "<string>"},
      {"bad integer", doc("<array><integer>12abc</integer></array>"), "12abc"},
      {"integer too big", doc("<array><integer>99999999999999999999</integer></array>"),
       "out of range"},
      {"bad real", doc("<array><real>fast</real></array>"), "fast"},
      {"unknown element", doc("<array><colour>red</colour></array>"), "<colour>"},
      {"empty plist", "<plist version=\"1.0\"></plist>", "no value"},
      {"two values", doc("<string>a</string><string>b</string>"), "more than one"},
  };
  for (const auto& c : cases) {
    // The output starts with known content, because an empty Value could not show that a failed
    // parse had cleared it.
    Value out(ValueMap{{"kept", Value(7)}});
    const Value before = out;
    std::string error;
    EXPECT_FALSE(plist::parse(c.text, out, error)) << c.what;
    EXPECT_NE(error.find(c.errorMentions), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(out, before) << c.what;  // nothing half-read
  }
}

TEST(Plist, ErrorNamesTheLine) {
  Value out;
  std::string error;
  ASSERT_FALSE(
      plist::parse(doc("<dict>\n<key>a</key>\n<integer>x</integer>\n</dict>"), out, error));
  EXPECT_NE(error.find("line 5"), std::string::npos) << error;
}

TEST(Plist, RefusesHostileNesting) {
  // Each array opened is closed again, so the XML is well formed and its depth of 5000 is what
  // must get it refused.
  std::string deep;
  for (int i = 0; i < 5000; ++i) deep += "<array>";
  for (int i = 0; i < 5000; ++i) deep += "</array>";
  Value out;
  std::string error;
  EXPECT_FALSE(plist::parse(doc(deep), out, error));
  EXPECT_NE(error.find("nesting"), std::string::npos) << error;
}

TEST(Plist, WrittenDocumentParsesBackToTheSameValue) {
  // These are values that are easily lost in text: XML parsers turn a literal carriage return into
  // a newline, control characters such as 0x01 are not legal in XML 1.0, and 1e-300 would print as
  // zero with six fixed decimals. The last three cases have no dictionary at the root.
  const Value cases[] = {
      Value(ValueMap{
          {"text", Value("line1\nline2\t<tag> & \"quoted\" 'single'")},
          {"line ends", Value("dos\r\nmac\rcontrol\x01\x1f")},
          {"unicode", Value("\xE4\xB8\xAD\xE6\x96\x87 \xC3\xB1 \xF0\x9F\x90\x89")},
          {"spaces", Value("   ")},
          {"empty", Value("")},
          {"int", Value(int64_t{-9223372036854775807LL})},
          {"real", Value(0.1)},
          {"tiny", Value(1e-300)},
          {"whole real", Value(3.0)},
          {"flags", Value(ValueVector{Value(true), Value(false)})},
          {"nested", Value(ValueMap{{"a", Value(ValueVector{Value(ValueMap{}), Value(1)})}})},
      }),
      Value(ValueVector{}),
      Value("just a string"),
      Value(42),
  };
  for (const auto& v : cases) {
    std::string text = plist::write(v);
    Value back;
    std::string error;
    ASSERT_TRUE(plist::parse(text, back, error)) << error << "\n" << text;
    EXPECT_EQ(back, v) << text;
  }
}

TEST(Plist, NonFiniteRealsRoundTrip) {
  // NaN compares unequal even to itself, so these values are checked by kind here instead of
  // joining the equality checks of the round-trip test.
  Value back;
  std::string error;
  ASSERT_TRUE(
      plist::parse(plist::write(Value(ValueVector{Value(INFINITY), Value(NAN)})), back, error))
      << error;
  EXPECT_TRUE(std::isinf(back.asValueVector().at(0).asDouble()));
  EXPECT_TRUE(std::isnan(back.asValueVector().at(1).asDouble()));
}

}  // namespace
}  // namespace engine
