#pragma once

// The player dialogs that "Registration of Players" and "Search for player" open on top of themselves. The forms
// only say when and at which player; the front-end runs the dialog modally on the tournament and returns when the
// user closed it (whatever the dialog changed is already in the tournament then).

#include "model/tournament.h"

namespace talvoren {

/// Opens the player dialogs modally. The Qt front-end shows the dialogs; tests record the calls and change the
/// tournament as the dialog would.
class PlayerDialogs {
 public:
  virtual ~PlayerDialogs() = default;
  /// "Enter new player"; tournament.selectedPlayer names the player the caller had selected (or −2).
  virtual void enterNewPlayer(Tournament& t) = 0;
  /// "View and change player-data" opened at player `index`.
  virtual void viewChangePlayer(Tournament& t, int index) = 0;
  /// "Search for player" (opened from the registration dialog).
  virtual void searchPlayer(Tournament& t) = 0;
};

}  // namespace talvoren
