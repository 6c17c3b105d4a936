#pragma once

// A small player table for the tests of the registration, search, super-bar and unwanted-pairings forms, and a
// recording stand-in for the player dialogs those forms open.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/player_dialogs.h"
#include "model/scores.h"
#include "model/tournament.h"

namespace talvoren::testing {

struct RosterEntry {
  const char* surname;
  const char* firstName;
  Strength strength;
  bool preliminary = false;
};

/// A McMahon tournament with the given players, recomputed (so in placement order: strongest first).
/// Preliminary players do not play in any round, final players play in every round.
inline std::unique_ptr<Tournament> roster(std::initializer_list<RosterEntry> entries, int rounds = 5, int current = 1) {
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "T", "", static_cast<int16_t>(rounds));
  t->currentRound = static_cast<int16_t>(current);
  int32_t number = 0;
  for (const RosterEntry& e : entries) {
    auto p = std::make_unique<TPlayer>(e.surname, e.firstName, e.strength, 1, 1);
    p->number = ++number;
    p->flags = e.preliminary ? PlayerFlags::Preliminary : PlayerFlags::Final;
    if (e.preliminary)
      for (GameRecord& g : p->games) g.flags |= GameFlags::NotPlaying;
    p->recalc = static_cast<uint16_t>(t->criteriaMask | 0x0003);
    t->addPlayer(p);
  }
  t->pendingRecompute |= PendingRecompute::AllScores;
  recompute(*t);
  return t;
}

/// Index of the player with that surname, −1 when none.
inline int indexOfSurname(const Tournament& t, const std::string& surname) {
  for (int i = 0; i < t.playerCount(); ++i)
    if (t.player(i).surname == surname) return i;
  return -1;
}

/// Records which player dialog was opened (and at which player); an action may change the tournament as the
/// dialog would.
class RecordingPlayerDialogs : public PlayerDialogs {
 public:
  std::vector<std::string> calls;                // "new", "view 3", "search"
  std::vector<int> selectedAtCall;               // tournament.selectedPlayer when the dialog opened
  std::function<void(Tournament&, int)> action;  // run inside every dialog (index −1 for new and search)

  void enterNewPlayer(Tournament& t) override { record(t, "new", -1); }
  void viewChangePlayer(Tournament& t, int index) override { record(t, "view " + std::to_string(index), index); }
  void searchPlayer(Tournament& t) override { record(t, "search", -1); }

 private:
  void record(Tournament& t, std::string call, int index) {
    calls.push_back(std::move(call));
    selectedAtCall.push_back(t.selectedPlayer);
    if (action) action(t, index);
  }
};

}  // namespace talvoren::testing
