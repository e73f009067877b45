#include "game/app/tour.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "game/battle/game.h"
#include "game/state/data_manager.h"

namespace {

std::vector<TourEntry>& entries() {
  static std::vector<TourEntry> list;
  return list;
}

std::string escapeHtml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

void addTourEntry(TourEntry entry) {
  entries().push_back(std::move(entry));
}

void addTourEntry(const std::string& name, std::function<void(Game*)> show, double settleSeconds) {
  addTourEntry(TourEntry{name, std::move(show), settleSeconds});
}

const std::vector<TourEntry>& getTourEntries() {
  return entries();
}

void clearTourEntries() {
  entries().clear();
}

Tour::Tour(std::string dir) : dir_(std::move(dir)) {
  // File names are appended straight to dir_, so it has to end in a slash.
  if (!dir_.empty() && dir_.back() != '/') dir_ += '/';
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (ec) {
    engine::logError("tour: cannot create %s: %s", dir_.c_str(), ec.message().c_str());
    ok_ = false;
  }
}

void Tour::update(double dt) {
  auto* director = engine::Director::getInstance();
  timer_ += dt;
  switch (state_) {
    case State::WaitFirstBattle:
      if (Game::findRunning() && DataManager::getInstance()->getTutorialEndFlg()) {
        if (!keepBaseline()) ok_ = false;
        state_ = State::NextEntry;
      } else if (timer_ > kStartTimeoutSeconds) {
        engine::logError("tour: the battle never started");
        finish(false);
      }
      return;
    case State::NextEntry: {
      if (index_ >= getTourEntries().size()) {
        finish(ok_);
        return;
      }
      // The battle goes first: it and its panels hold the state that is about to be replaced.
      director->replaceScene(engine::Scene::create());
      framesWaited_ = 0;
      state_ = State::Resetting;
      return;
    }
    case State::Resetting: {
      if (++framesWaited_ < 3) return;
      restoreBaseline();
      // No server check on the fresh battle: its warning button would cover other screens.
      DataManager::getInstance()->setForgroundFlg(false);
      director->replaceScene(Game::scene());
      timer_ = 0.0;
      state_ = State::Settling;
      return;
    }
    case State::Settling: {
      Game* game = Game::findRunning();
      // The empty scene in between: a battle found now is the fresh one.
      if (!game || timer_ + 1e-9 < kBattleSettleSeconds) return;
      const TourEntry& entry = getTourEntries()[index_];
      if (entry.show) entry.show(game);
      timer_ = 0.0;
      state_ = State::Shooting;
      return;
    }
    case State::Shooting: {
      const TourEntry& entry = getTourEntries()[index_];
      if (timer_ + 1e-9 < entry.settleSeconds) return;
      director->drawScene();
      const std::string path = dir_ + entry.name + ".png";
      auto* renderer = director->getRenderer();
      if (renderer && renderer->screenshot(path)) {
        written_.push_back(entry.name);
      } else {
        engine::logError("tour: cannot write %s", path.c_str());
        ok_ = false;
      }
      ++index_;
      state_ = State::NextEntry;
      return;
    }
    case State::Done:
      return;
  }
}

bool Tour::keepBaseline() {
  auto* data = DataManager::getInstance();
  data->save();
  // The export copies the database file, so the save just asked for has to be on disk first.
  DataManager::waitForPendingSaves();
  const std::string file = DataManager::getDbPath() + ".tour-baseline";
  std::string error;
  if (!DataManager::exportSave(DataManager::getDbPath(), file, error)) {
    engine::logError("tour: cannot keep the starting state: %s", error.c_str());
    return false;
  }
  baseline_ = file;
  return true;
}

void Tour::restoreBaseline() {
  if (baseline_.empty()) return;
  DataManager::waitForPendingSaves();
  // The order matters: pending saves end and the old instance goes before the file is replaced, so
  // neither can write old state over it. The getInstance() call at the end then starts from the
  // restored file.
  DataManager::destroyInstance();
  std::string error;
  if (!DataManager::exportSave(baseline_, DataManager::getDbPath(), error)) {
    engine::logError("tour: cannot restore the starting state: %s", error.c_str());
    ok_ = false;
  }
  DataManager::getInstance();
}

void Tour::finish(bool ok) {
  ok_ = ok;
  if (ok_) {
    // Written only when nothing has failed so far; a failure here still turns the result to false.
    std::ofstream out(dir_ + "index.html", std::ios::binary | std::ios::trunc);
    out << indexHtml(written_);
    if (!out) {
      engine::logError("tour: cannot write %sindex.html", dir_.c_str());
      ok_ = false;
    }
  }
  state_ = State::Done;
  std::printf("tour: %zu screens in %s\n", written_.size(), dir_.c_str());
  std::fflush(stdout);
  engine::Director::getInstance()->end();
}

std::string Tour::indexHtml(const std::vector<std::string>& names) {
  std::string html =
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Korvel screens</title>\n"
      "<style>body{font-family:sans-serif;background:#222;color:#eee}"
      "figure{display:inline-block;margin:8px;text-align:center}"
      "img{width:300px;border:1px solid #555}</style></head><body>\n"
      "<h1>Korvel screens</h1>\n";
  for (const std::string& name : names) {
    // The name goes into attributes as well as text, which is why escapeHtml() also replaces
    // double quotes: a"b becomes a&quot;b.
    const std::string n = escapeHtml(name);
    html += "<figure><a href=\"" + n + ".png\"><img src=\"" + n + ".png\" alt=\"" + n +
            "\"></a><figcaption>" + n + "</figcaption></figure>\n";
  }
  html += "</body></html>\n";
  return html;
}
