/*
 * Wraps calls to static methods of the host's activity behind plain C++ functions. Each host call
 * goes through findMethod() and runs the method just when the lookup succeeds. Videos are the one
 * case with state: playMovie() parks a callback in a file-level variable, and
 * didCompleteShowMovie() later takes it out and runs it.
 */
#include "game/services/native_code_launcher.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/host_bridge.h"
#include "game/services/host_class_names.h"

namespace {

// One slot for the whole process; empty means that no video callback is waiting.
std::function<void()> gPendingMovieCallback;

// Looks a static method of the application activity up; false (logged) when the host lacks it.
bool findMethod(const char* name, const char* signature, engine::HostMethod& out) {
  if (engine::Director::getInstance()->getHostBridge()->getStaticMethodInfo(
          korvel::bridge::kAppActivityClass, name, signature, out))
    return true;
  engine::logInfo("host bridge: no method %s %s", name, signature);
  return false;
}

}  // namespace

void NativeCodeLauncher::setLocalNotification(const std::string& text, int delay, int id, int) {
  engine::HostMethod fn;
  // The argument list must match the signature in order and type: a string, then two ints.
  if (findMethod("showLocalNotification", "(Ljava/lang/String;II)V", fn)) fn({text, delay, id});
}

void NativeCodeLauncher::cancelLocalNotification(int id) {
  engine::HostMethod fn;
  if (findMethod("VoxcancelLocalNotification", "(I)V", fn)) fn({id});
}

std::string NativeCodeLauncher::getStoreVersionNo() {
  engine::HostMethod fn;
  if (!findMethod("getVersionName", "()Ljava/lang/String;", fn)) return "";
  engine::HostValue v = fn({});
  // get_if gives null when the host returned another type, so a mismatch ends as "" rather than an
  // exception.
  const std::string* s = std::get_if<std::string>(&v);
  return s ? *s : "";
}

bool NativeCodeLauncher::isNetworkConnected() {
  engine::HostMethod fn;
  if (!findMethod("isNetworkConnected", "()Z", fn)) return false;
  engine::HostValue v = fn({});
  const bool* b = std::get_if<bool>(&v);
  return b && *b;
}

void NativeCodeLauncher::playMovie(std::function<void()> callback) {
  // Parked before the host is called, so a completion reported during that call already finds it.
  gPendingMovieCallback = std::move(callback);
  engine::HostMethod fn;
  if (findMethod("playMovie", "()V", fn)) fn({});
}

void NativeCodeLauncher::applicationFinish() {
  engine::HostMethod fn;
  if (findMethod("applicationFinish", "()V", fn)) fn({});
}

void NativeCodeLauncher::didCompleteShowMovie() {
  // Taken out before it runs, so a callback that starts the next video keeps that one's callback.
  std::function<void()> callback = std::move(gPendingMovieCallback);
  // A moved-from std::function is left in an unspecified state, so the slot is emptied explicitly;
  // otherwise hasPendingMovieCallback() could still report true.
  gPendingMovieCallback = nullptr;
  if (callback) callback();
}

bool NativeCodeLauncher::hasPendingMovieCallback() {
  return static_cast<bool>(gPendingMovieCallback);
}

void NativeCodeLauncher::cancelPendingMovie() {
  gPendingMovieCallback = nullptr;
}
