#pragma once
// The host classes the game's bridge addresses; the host registers its methods under the same
// names.

namespace korvel::bridge {

// Static methods: videos, notifications, version, network state, finishing the app.
inline constexpr const char* kAppActivityClass = "org/korvel/app/AppActivity";
// Text messages to the host ("Start", "Quite", "IndexAD0"...); it answers through VoxCallC.
inline constexpr const char* kMainActivityClass = "org/korvel/app/MainActivity";
// The native entry the host calls with an integer code.
inline constexpr const char* kNativeEntryName = "VoxCallC";

}  // namespace korvel::bridge
