// The generated manifest against the atlases on disk and against every frame name the game can ask
// for.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kAssets = KORVEL_TEST_ASSETS_DIR;
const std::string kSource = KORVEL_TEST_SOURCE_DIR;

struct ManifestData {
  std::map<std::string, std::set<std::string>> byAtlas;  // atlas base -> frames
  std::set<std::string> frames;
  // Names listed under the atlas "-": picture files of their own, as paths relative to the assets
  // folder.
  std::set<std::string> loose;
};

// Each line reads atlas, tab, name. A file that can't be opened yields empty sets, so the tests
// assert that something was read before they loop over it.
ManifestData readManifest() {
  ManifestData m;
  std::ifstream in(kAssets + "/manifest.txt");
  std::string line;
  while (std::getline(in, line)) {
    size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    std::string atlas = line.substr(0, tab), name = line.substr(tab + 1);
    if (atlas == "-") {
      m.loose.insert(name);
    } else {
      m.byAtlas[atlas].insert(name);
      m.frames.insert(name);
    }
  }
  return m;
}

// Returns an empty set when the plist can't be parsed, which makes each manifest frame of that
// atlas count as missing.
std::set<std::string> plistFrames(const std::string& path) {
  std::set<std::string> out;
  pugi::xml_document doc;
  if (!doc.load_file(path.c_str())) return out;
  pugi::xml_node top = doc.child("plist").child("dict");
  // A plist dict stores its keys and values as alternating siblings, so the value of "frames" is
  // the dict element that follows its key.
  for (pugi::xml_node k = top.child("key"); k; k = k.next_sibling("key")) {
    if (std::string(k.text().get()) != "frames") continue;
    pugi::xml_node dict = k.next_sibling("dict");
    // Visits only direct children, so the keys inside a frame's own dict aren't taken for frame
    // names.
    for (pugi::xml_node f = dict.child("key"); f; f = f.next_sibling("key"))
      out.insert(f.text().get());
  }
  return out;
}

// Picture names the code can ask for, found in C++ string literals and in plist <string> values.
// A literal starting with '_' is the tail of a name the code glues together ("bg_%d" + "_s.png").
struct NameRef {
  std::string text;
  std::string where;
};

void literalsIn(const std::string& src, const std::string& where, std::vector<NameRef>& out) {
  // Matches a quoted run on one line that ends in .png, stepping over escaped characters; group 1
  // is the text without its quotes. The raw string needs the "re" delimiter because the pattern
  // itself contains a parenthesis followed by a quote.
  static const std::regex lit(R"re("((?:[^"\\\n]|\\.)*\.png)")re");
  for (std::sregex_iterator it(src.begin(), src.end(), lit), end; it != end; ++it)
    out.push_back({(*it)[1].str(), where});
}

std::vector<NameRef> scanTree(const fs::path& root, const std::set<std::string>& exts) {
  std::vector<NameRef> refs;
  // recursive_directory_iterator throws on a missing folder, so that case returns no references
  // instead.
  if (!fs::exists(root)) return refs;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    // The extensions in exts carry their dot and are compared with exact case.
    if (!e.is_regular_file() || !exts.count(e.path().extension().string())) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    if (e.path().extension() == ".plist") {
      static const std::regex str(R"(<string>([^<]*\.png)</string>)");
      for (std::sregex_iterator it(text.begin(), text.end(), str), end; it != end; ++it)
        refs.push_back({(*it)[1].str(), e.path().string()});
    } else {
      literalsIn(text, e.path().string(), refs);
    }
  }
  return refs;
}

// printf conversions become wildcards: %d and %02d digits, %s any name part.
std::regex patternRegex(const std::string& p, bool tail) {
  // A tail may follow any beginning: "_s.png" becomes ".*_s\.png" and matches "bg_3_s.png".
  std::string re = tail ? ".*" : "";
  for (size_t i = 0; i < p.size(); ++i) {
    char c = p[i];
    if (c == '%' && i + 1 < p.size()) {
      // Steps over width and precision to reach the conversion letter. For "%02d", j passes '0'
      // and '2' and stops at 'd', which gives "[0-9]+"; setting i to j then lets the loop's ++i
      // move past the 'd'.
      size_t j = i + 1;
      while (j < p.size() && (isdigit(static_cast<unsigned char>(p[j])) || p[j] == '.')) ++j;
      char conv = j < p.size() ? p[j] : 'd';
      // The %s class may match nothing but excludes '.' and '/', so it can't cross into an
      // extension or another folder. "bg_pig_%d%s.png" matches "bg_pig_1_g.png" with %s standing
      // for "_g".
      re += conv == 's' ? "[A-Za-z0-9_-]*" : "[0-9]+";
      i = j;
    } else if (std::string(".[]{}()*+?^$|\\").find(c) != std::string::npos) {
      // Regex metacharacters are escaped so that the dot of ".png" matches only a dot.
      re += '\\';
      re += c;
    } else {
      re += c;
    }
  }
  return std::regex(re);
}

// Returns the references that nothing generated can satisfy.
std::vector<std::string> unresolved(const std::vector<NameRef>& refs,
                                    const std::set<std::string>& frames,
                                    const std::string& assetsDir) {
  // Paths relative to the assets folder with forward slashes, the form in which the code names its
  // files, so that a pattern such as "bg/window_bg%d.png" can be matched against them.
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(assetsDir))
    if (e.is_regular_file()) files.push_back(fs::relative(e.path(), assetsDir).generic_string());
  std::vector<std::string> bad;
  for (const NameRef& r : refs) {
    const std::string& t = r.text;
    if (t.size() <= 4) continue;  // ".png" alone
    // A number with a fraction never indexes a picture: such names are files the game writes
    // (screenshots), not ones it loads.
    static const std::regex written(R"(%[0-9.]*[fgeFGE])");
    if (std::regex_search(t, written)) continue;
    // A name may be a frame of some atlas or a picture file of its own ("portrait.png").
    bool tail = t[0] == '_';
    bool ok = false;
    // A complete name needs no pattern: it is looked up among the frames, then on disk.
    if (t.find('%') == std::string::npos && !tail) {
      ok = frames.count(t) > 0 || fs::exists(assetsDir + "/" + t);
    } else {
      // regex_match must cover the whole name, so "hero_%02d_0.png" doesn't accept a longer name
      // that merely contains it. Files are tried only when no frame matched.
      std::regex re = patternRegex(t, tail);
      for (const std::string& f : frames)
        if ((ok = std::regex_match(f, re))) break;
      for (size_t i = 0; !ok && i < files.size(); ++i) ok = std::regex_match(files[i], re);
    }
    // The reference comes first in the message; the scanner's own test compares that prefix.
    if (!ok) bad.push_back(t + "  (" + r.where + ")");
  }
  return bad;
}

TEST(AssetManifest, EveryFrameIsInItsAtlasAndNothingElse) {
  ManifestData m = readManifest();
  ASSERT_FALSE(m.byAtlas.empty()) << "manifest.txt missing or empty in " << kAssets;
  for (const auto& [atlas, frames] : m.byAtlas) {
    std::string plist = kAssets + "/" + atlas + ".plist";
    ASSERT_TRUE(fs::exists(plist)) << plist;
    ASSERT_TRUE(fs::exists(kAssets + "/" + atlas + ".png")) << atlas;
    std::set<std::string> inPlist = plistFrames(plist);
    // The two loops compare the sets in both directions: a frame absent from the plist fails here,
    // and one the manifest doesn't list fails in the next loop.
    for (const std::string& f : frames)
      EXPECT_TRUE(inPlist.count(f)) << f << " missing from " << plist;
    for (const std::string& f : inPlist)
      EXPECT_TRUE(frames.count(f)) << f << " in " << plist << " not in manifest";
  }
  for (const std::string& l : m.loose) EXPECT_TRUE(fs::exists(kAssets + "/" + l)) << l;
}

TEST(AssetManifest, LoadedAtlasesAndFrameFamiliesExist) {
  ManifestData m = readManifest();
  std::vector<std::string> atlases = {
      "images/story",          "images/main",        "images/main_hq", "images/hidden",
      "images/hero",           "images/hero_avatar", "images/friend",  "images/friend_avatar_0",
      "images/friend_avatar_1"};
  for (const char* l : {"en", "es", "ko", "ja", "zh-tw", "zh-cn"})
    atlases.push_back(std::string("images/image_") + l);
  for (int bg = 0; bg < 14; ++bg) atlases.push_back("images/bg_" + std::to_string(bg));
  for (const std::string& a : atlases) EXPECT_TRUE(m.byAtlas.count(a)) << a;

  // Families whose members the code builds from numbers: a table of (pattern, first, last).
  struct Family {
    const char* atlas;
    const char* pattern;
    // Indices run from 0 to count - 1: a count of 63 with "hero_%02d_0.png" checks "hero_00_0.png"
    // to "hero_62_0.png".
    int count;
  };
  const Family families[] = {
      {"images/hero", "hero_%02d_0.png", 63},
      {"images/hero", "hero_%02d_2_c.png", 63},
      {"images/hero_avatar", "hero_avatar_%02d_1.png", 63},
      {"images/hero_avatar", "hero_fairy_%d_0.png", 6},
      {"images/main", "main_skill_%d.png", 10},
      {"images/main", "tab_member_skill_%d.png", 9},
      {"images/main", "heroes_type_%d.png", 6},
      {"images/main", "relic_icon_%02d.png", 24},
      {"images/main", "trophy_medal_%d.png", 5},
      {"images/main_hq", "planet_area_%02d.png", 14},
      {"images/hidden", "bg_13_obj_%d_g.png", 5},
      {"images/image_ja", "txt_cutin_n_%d.png", 14},
  };
  for (const Family& f : families)
    for (int i = 0; i < f.count; ++i) {
      char name[96];
      std::snprintf(name, sizeof name, f.pattern, i);
      // For an atlas the manifest lacks, operator[] adds an empty set, so each of its names is
      // reported as a failure.
      EXPECT_TRUE(m.byAtlas[f.atlas].count(name)) << name << " in " << f.atlas;
    }
  for (int bg = 0; bg < 14; ++bg) {
    std::set<std::string>& a = m.byAtlas["images/bg_" + std::to_string(bg)];
    std::string p = "bg_" + std::to_string(bg);
    for (const char* s :
         {"_s.png", "_base.png", "_base_g.png", "_0.png", "_7.png", "_m_z_7_a.png", "_m_b_3_2.png"})
      EXPECT_TRUE(a.count(p + s)) << p + s;
  }
  for (int m2 = 0; m2 < 5; ++m2)
    for (int a = 0; a < 15; ++a) {
      char name[64];
      std::snprintf(name, sizeof name, "friend_%d_%02d_1_m.png", m2, a);
      EXPECT_TRUE(m.byAtlas["images/friend"].count(name)) << name;
      std::snprintf(name, sizeof name, "friend_avatar_%d_%02d_1.png", m2, a);
      EXPECT_TRUE(m.byAtlas["images/friend_avatar_1"].count(name)) << name;
    }
}

TEST(AssetManifest, ScanFlagsOnlyNamesNoAtlasHolds) {
  // The scanner itself, on a fixture source, so the game scan below cannot pass by seeing nothing.
  std::set<std::string> frames = {"hero_07_0.png", "bg_3_s.png", "bg_pig_1_g.png", "window_x.png"};
  std::string src =
      R"(f("hero_%02d_0.png"); g(std::string("bg_%d") + "_s.png"); h("bg_pig_%d%s.png");
                       k("window_x.png"); bad("missing_%d.png"); bad2("nope.png"); p("bg/absent.png");
                       file("portrait.png"); tile("bg/window_bg%d.png"); shot("shot_%04d_%07.1fs.png");)";
  std::vector<NameRef> refs;
  literalsIn(src, "fixture", refs);
  // "bg_%d" doesn't end in .png and isn't collected, but its tail "_s.png" is, which makes ten.
  ASSERT_EQ(refs.size(), 10u);
  std::vector<std::string> bad = unresolved(refs, frames, kAssets);
  // Seven of the ten drop out: six resolve to a frame or a file, and the screenshot name is
  // skipped for its "%07.1f". The other three keep their source order, which the indices below
  // rely on.
  ASSERT_EQ(bad.size(), 3u);
  EXPECT_EQ(bad[0].substr(0, 14), "missing_%d.png");
  EXPECT_EQ(bad[1].substr(0, 8), "nope.png");
  EXPECT_EQ(bad[2].substr(0, 13), "bg/absent.png");
}

TEST(AssetManifest, EveryPictureTheGameNamesExists) {
  ManifestData m = readManifest();
  ASSERT_FALSE(m.frames.empty());
  std::vector<NameRef> refs = scanTree(kSource + "/game", {".cpp", ".h"});
  // Scripts are read from the source tree, while the names they hold are resolved against the
  // built assets.
  std::vector<NameRef> scripts = scanTree(kSource + "/assets", {".plist"});
  refs.insert(refs.end(), scripts.begin(), scripts.end());
  std::vector<std::string> bad = unresolved(refs, m.frames, kAssets);
  for (const std::string& b : bad) ADD_FAILURE() << "no atlas or file holds " << b;
}

}  // namespace
