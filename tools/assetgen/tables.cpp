// Reads the parameter tables that decide how some pictures look: an avatar's body type and an
// armour's type, so the art agrees with the game's data.
#include <pugixml.hpp>

#include "tools/assetgen/gen.h"

namespace assetgen {
namespace {

// Repeating patterns that fill every slot, so pictures can be drawn without the parameter files.
Tables defaults() {
  Tables t;
  for (int n = 0; n < 63; ++n) t.heroType[n] = n % 3;
  for (int m = 0; m < 5; ++m)
    for (int a = 0; a < 15; ++a) t.armourType[m][a] = a % 6;
  return t;
}

// Built on first use, so tables() works before or without loadTables. Loading assigns into the
// same object, so references already handed out see the new values.
Tables& current() {
  static Tables t = defaults();
  return t;
}

// The integer under `key` in a <dict>, or -1.
int intIn(pugi::xml_node dict, const char* key) {
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
    if (std::string(k.text().get()) == key) {
      // In a plist the value is the element right after its key.
      pugi::xml_node v = k.next_sibling();
      return std::string(v.name()) == "integer" ? v.text().as_int(-1) : -1;
    }
  return -1;
}

// A missing key gives a null node, whose children are null too, so the caller's loop simply runs
// zero times.
pugi::xml_node arrayIn(pugi::xml_node dict, const char* key) {
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
    if (std::string(k.text().get()) == key) return k.next_sibling("array");
  return {};
}

}  // namespace

const Tables& tables() {
  return current();
}

bool loadTables(const std::string& dir, std::string& error) {
  // Values are gathered in a copy and stored only at the end, so a failed read leaves the current
  // tables unchanged.
  Tables t = defaults();
  pugi::xml_document players, mercs;
  if (!players.load_file((dir + "/player_params.plist").c_str()) ||
      !mercs.load_file((dir + "/mercenary_params.plist").c_str())) {
    error = "cannot read player_params.plist and mercenary_params.plist in " + dir;
    return false;
  }
  int n = 0;
  // Position in the array is the index. An entry with a missing or out-of-range type still uses up
  // its slot and keeps the default: a bad third entry leaves heroType[2] at 2.
  for (pugi::xml_node d = players.child("plist").child("array").child("dict"); d && n < 63;
       d = d.next_sibling("dict"))
    if (int v = intIn(d, "type"); v >= 0 && v <= 2)
      t.heroType[n++] = v;
    else
      ++n;
  int m = 0;
  for (pugi::xml_node d = mercs.child("plist").child("array").child("dict"); d && m < 5;
       d = d.next_sibling("dict"), ++m) {
    int a = 0;
    // Armour follows the same rule, with types 0 to 5; entries past the fifteenth are ignored.
    for (pugi::xml_node ad = arrayIn(d, "armor").child("dict"); ad && a < 15;
         ad = ad.next_sibling("dict"), ++a)
      if (int v = intIn(ad, "type"); v >= 0 && v <= 5) t.armourType[m][a] = v;
  }
  current() = t;
  return true;
}

}  // namespace assetgen
