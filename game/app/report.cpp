/*
 * Turns flat save pairs into nested JSON and puts it on disk. buildReportJson() sorts the pairs
 * into a map of Entry trees, remembering the order of names separately, then writeEntry() walks
 * each tree and the run figures follow. writeReport() builds the whole text first, so no file is
 * opened until it is complete.
 */
#include "game/app/report.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>

#include "game/app/run_checks.h"

namespace {

// A report entry: one value, or an array of entries (a family).
struct Entry {
  std::string value;
  bool isFamily = false;
  std::vector<long> indexes;  // sorted; items[i] belongs to indexes[i]
  std::vector<Entry> items;

  // Finds or inserts the entry of an index, keeping both vectors sorted in step. The reference
  // lasts only until the next insertion into the same family.
  Entry& item(long index) {
    auto at = std::lower_bound(indexes.begin(), indexes.end(), index);
    size_t pos = static_cast<size_t>(at - indexes.begin());
    if (at == indexes.end() || *at != index) {
      indexes.insert(at, index);
      items.insert(items.begin() + static_cast<long>(pos), Entry{});
    }
    return items[pos];
  }
};

bool isNumberText(const std::string& s) {
  // This is the JSON number grammar, so "-1.5e3" is written as a number while "007" and "+5" stay
  // strings.
  static const std::regex number(R"(-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][-+]?[0-9]+)?)");
  return std::regex_match(s, number);
}

template <typename Writer>
void writeEntry(Writer& w, const Entry& e) {
  if (!e.isFamily) {
    if (isNumberText(e.value)) {
      // Written as the original text, so a number too long for a double keeps all its digits.
      w.RawValue(e.value.c_str(), e.value.size(), rapidjson::kNumberType);
    } else {
      w.String(e.value.c_str(), static_cast<rapidjson::SizeType>(e.value.size()));
    }
    return;
  }
  w.StartArray();
  for (const auto& item : e.items) writeEntry(w, item);
  w.EndArray();
}

}  // namespace

std::string buildReportJson(const std::vector<keyValue>& pairs, const RunFigures& figures) {
  static const std::regex family(R"((_[A-Za-z][A-Za-z0-9]*)_([0-9]+)(?:_([0-9]+))?)");
  std::vector<std::string> order;
  std::map<std::string, Entry> entries;
  for (const auto& kv : pairs) {
    std::smatch m;
    std::string name = kv.key;
    Entry* target = nullptr;
    if (std::regex_match(kv.key, m, family)) {
      name = m[1];
      Entry& fam = entries[name];
      fam.isFamily = true;
      // "_abc_3_12" becomes item 12 of item 3 of "_abc". Missing indexes are not padded: pairs 1,
      // 2 and 5 give an array of three, so a position in the output need not be the index.
      target = &fam.item(std::stol(m[2]));
      if (m[3].matched) {
        target->isFamily = true;
        target = &target->item(std::stol(m[3]));
      }
    } else {
      target = &entries[name];
    }
    if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
    // A key seen twice keeps its first place and its last value.
    target->value = kv.value;
  }

  rapidjson::StringBuffer buffer;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer);
  w.SetIndent(' ', 1);
  w.StartObject();
  for (const auto& name : order) {
    w.Key(name.c_str());
    writeEntry(w, entries[name]);
  }
  w.Key("frames");
  w.Int64(figures.frames);
  w.Key("gameSeconds");
  w.Double(figures.gameSeconds);
  w.Key("lastServerTimeResult");
  w.Int(figures.lastServerTimeResult);
  w.Key("feversEntered");
  w.Int(figures.feversEntered);
  w.Key("relicsOwned");
  w.Int(figures.relicsOwned);
  w.Key("achievementsCollected");
  w.Int(figures.achievementsCollected);
  w.Key("loginBonusesReceived");
  w.Int(figures.loginBonusesReceived);
  w.Key("developmentsCompleted");
  w.Int(figures.developmentsCompleted);
  w.Key("gachaDraws");
  w.Int(figures.gachaDraws);
  w.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

bool writeReport(const std::string& path, const std::vector<keyValue>& pairs,
                 const RunFigures& figures) {
  const std::string text = buildReportJson(pairs, figures);
  // A link or a device given as the report is never replaced by a plain file.
  std::string error;
  if (!isReplaceableFile(path, error)) return false;
  const std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fclose() flushes, so it can fail where fwrite() did not; it is called first so that the file
  // is closed in either case.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}
