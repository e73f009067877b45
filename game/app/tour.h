#pragma once
// The screen tour (korvel --headless --tour DIR): a list of screens, each a name and a function
// that brings the screen up from a fresh battle after the tutorial. The tour builds that battle
// for every entry, lets it settle, calls the function, waits, saves DIR/<name>.png, and at the
// end writes DIR/index.html showing every picture with its name.
//
// Each panel family registers its own entries next to its code, in a function
// register<Family>TourEntries() called from the one list in tour_list.cpp.
#include <functional>
#include <string>
#include <vector>

class Game;

struct TourEntry {
  std::string name;                 // the picture's file name without ".png"
  std::function<void(Game*)> show;  // opens the tab or window on the battle layer
  double settleSeconds = 1.0;       // game time between `show` and the picture
};

void addTourEntry(TourEntry entry);
void addTourEntry(const std::string& name, std::function<void(Game*)> show,
                  double settleSeconds = 1.0);
const std::vector<TourEntry>& getTourEntries();
void clearTourEntries();
// Every family's entries (tour_list.cpp), once.
void registerAllTourEntries();

// Drives the tour from the run loop: update() before every frame.
class Tour {
 public:
  // Game time a fresh battle runs before an entry's function (hero, wave and mercenaries in).
  static constexpr double kBattleSettleSeconds = 1.5;
  // Game time to wait for the first battle after start-up before giving up.
  static constexpr double kStartTimeoutSeconds = 60.0;

  explicit Tour(std::string dir);
  void update(double dt);
  bool isDone() const { return state_ == State::Done; }
  // True when every picture and the index were written.
  bool succeeded() const { return isDone() && ok_; }
  const std::vector<std::string>& getWritten() const { return written_; }

  // The index page for these names (pictures <name>.png beside it).
  static std::string indexHtml(const std::vector<std::string>& names);

 private:
  enum class State { WaitFirstBattle, NextEntry, Settling, Shooting, Done };
  void finish(bool ok);

  std::string dir_;
  State state_ = State::WaitFirstBattle;
  std::size_t index_ = 0;
  double timer_ = 0.0;
  Game* previous_ = nullptr;  // compared only, never dereferenced
  bool ok_ = true;
  std::vector<std::string> written_;
};
