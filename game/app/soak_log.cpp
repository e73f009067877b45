/*
 * Appends one JSON line to an open file each time the game clock reaches the next hour, and does
 * nothing while no file is open.
 */
#include "game/app/soak_log.h"

#include <unistd.h>

#include <fstream>

#include "engine/platform/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace {

long countNodes(const engine::Node* node) {
  long n = 1;
  for (const engine::Node* child : node->getChildren()) n += countNodes(child);
  return n;
}

long residentKiB() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  // -1 in the log means the figure could not be read, so it can't be taken for a real size.
  if (!(in >> pages >> resident)) return -1;
  // The second number of statm counts pages: with 4096-byte pages, 1000 pages give 4000 KiB.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

bool SoakLog::open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

SoakLog::~SoakLog() {
  if (file_) std::fclose(file_);
}

void SoakLog::update(double gameSeconds) {
  // Half a frame of slack: a long sum of frame times falls a little short of the hour.
  if (!file_ || gameSeconds + 0.008 < static_cast<double>(next_) * kEverySeconds) return;
  const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  std::fprintf(file_, "{\"hour\":%ld,\"nodes\":%ld,\"rssKiB\":%ld}\n", next_,
               scene ? countNodes(scene) : 0, residentKiB());
  std::fflush(file_);
  // One line per call: a jump over two hours is caught up on the next call.
  ++next_;
}
