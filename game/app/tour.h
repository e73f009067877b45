#pragma once
// The screen tour (korvel --headless --tour DIR): a list of screens, each a name and a function
// that brings the screen up from a fresh battle after the tutorial. For every entry the tour
// puts the game state back as it was when the first battle began, builds a fresh battle, lets it
// settle, calls the function, waits, saves DIR/<name>.png, and at the end writes DIR/index.html
// showing every picture with its name. So an entry sets the state it needs and never sees what
// an earlier entry changed.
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
  enum class State { WaitFirstBattle, NextEntry, Resetting, Settling, Shooting, Done };
  void finish(bool ok);
  // The save of the first battle, kept aside; false when it could not be.
  bool keepBaseline();
  // The game state of the first battle again (no battle may be running).
  void restoreBaseline();

  std::string dir_;
  State state_ = State::WaitFirstBattle;
  std::size_t index_ = 0;
  double timer_ = 0.0;
  int framesWaited_ = 0;
  std::string baseline_;  // empty when the state is not put back between entries
  bool ok_ = true;
  std::vector<std::string> written_;
};
