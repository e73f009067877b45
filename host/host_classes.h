#pragma once
// The host classes the bridge addresses, and the method names and signatures each one offers.
// The game's bridge looks methods up with exactly these strings.

namespace host {

// The application activity: static methods for videos, notifications, version, network, finish.
inline constexpr const char* kAppActivityClass = "org/korvel/app/AppActivity";
// The main activity: receives text messages and answers with integer codes.
inline constexpr const char* kMainActivityClass = "org/korvel/app/MainActivity";

inline constexpr const char* kShowLocalNotification = "showLocalNotification";
inline constexpr const char* kShowLocalNotificationSig = "(Ljava/lang/String;II)V";
inline constexpr const char* kCancelLocalNotification = "VoxcancelLocalNotification";
inline constexpr const char* kCancelLocalNotificationSig = "(I)V";
inline constexpr const char* kGetVersionName = "getVersionName";
inline constexpr const char* kGetVersionNameSig = "()Ljava/lang/String;";
inline constexpr const char* kIsNetworkConnected = "isNetworkConnected";
inline constexpr const char* kIsNetworkConnectedSig = "()Z";
inline constexpr const char* kPlayMovie = "playMovie";
inline constexpr const char* kPlayMovieSig = "()V";
inline constexpr const char* kApplicationFinish = "applicationFinish";
inline constexpr const char* kApplicationFinishSig = "()V";
inline constexpr const char* kVoxCallJava = "VoxCallJava";
inline constexpr const char* kVoxCallJavaSig = "(Ljava/lang/String;)V";

// The native entry the host calls back, and the codes it sends.
inline constexpr const char* kNativeEntry = "VoxCallC";
inline constexpr int kCodeMovieCompleted = 1;
inline constexpr int kCodeQuitConfirmed = 50;
inline constexpr int kCodeAskBeforeQuit = 99;

// The message that asks for the quit confirmation, and the one the game sends at launch.
inline constexpr const char* kQuitMessage = "Quite";
inline constexpr const char* kStartMessage = "Start";

}  // namespace host
