#pragma once
#include <string>

namespace korvel {
// The version and the commit it was built from.
const char* versionText();
// Where the assets are without --assets: beside an installed binary (<prefix>/games/korvel reads
// <prefix>/share/games/korvel) when they are there, else the build tree's.
std::string defaultAssetsDir();
}  // namespace korvel
