#pragma once

// The rules of "View and change player-data" without any widget, together with the two dialogs it opens on its
// working copy ("Playing in rounds..." and "Flags and Rounds of...") and the check-card printing that both player
// dialogs share. The shown player is copied into a working copy that receives every edit; only a successful save
// ("OK", "Next", "Previous", "Print Checkcard") writes it back, with change marks for the recompute. The caller
// recomputes the tournament after the dialog closed.
//
// Entry points: ViewPlayerForm, PlayingInRoundsForm, FlagsAndRoundsForm, CheckcardPrinter (and
// TargetCheckcardPrinter over a print device), newPlayerPrintsCheckcard, clickPrintCheckcard, addNewPlayer,
// applyParticipation, parseSmmsText.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/player_entry_form.h"
#include "model/tournament.h"
#include "platform/dialogs_platform.h"
#include "platform/fonts.h"
#include "platform/messages.h"
#include "platform/print_device.h"

namespace talvoren {

/// Check-card printing as the player dialogs use it: whether a printer is selected, and one card.
class CheckcardPrinter {
 public:
  virtual ~CheckcardPrinter() = default;
  /// Whether a printer is selected; without one the dialogs print nothing.
  virtual bool printerSelected() const = 0;
  /// Prints the check card of player `index`; answers whether it was printed (failures tell the user).
  virtual bool printCheckcard(const Tournament& t, int index) = 0;
};

/// The check card printed on a device with the main window's printer choice and printer font. A device that
/// fails shows "Sorry, I could not load the driver of your printer" ("My Error").
class TargetCheckcardPrinter : public CheckcardPrinter {
 public:
  TargetCheckcardPrinter(PrintDevice& device, const std::optional<PrinterSelection>& printer, const LOGFONT& font,
                         MessageSink& messages)
      : m_device(device), m_printer(printer), m_font(font), m_messages(messages) {}
  bool printerSelected() const override;
  bool printCheckcard(const Tournament& t, int index) override;

 private:
  PrintDevice& m_device;
  std::optional<PrinterSelection> m_printer;
  LOGFONT m_font;
  MessageSink& m_messages;
};

// ---------------------------------------------------------------- "Enter new player": what the entry form leaves

/// "Print Checkcard" at the set-up of "Enter new player": checked when the tournament prints a card for every
/// new player and a printer is selected.
bool newPlayerPrintsCheckcard(const Tournament& t, const CheckcardPrinter& printer);
/// A click on "Print Checkcard": a checked box unchecks; an unchecked one checks only when a printer is selected.
bool clickPrintCheckcard(bool checked, const CheckcardPrinter& printer);
/// "OK" / "New Player" of "Enter new player": adds the player (NewPlayerForm::addPlayer) and, when that succeeded
/// and `printCheckcard` is on, prints the new player's card. Answers the new index, -1 when refused.
int addNewPlayer(NewPlayerForm& form, Tournament& t, MessageSink& messages, bool printCheckcard,
                 CheckcardPrinter& printer);
/// Takes over the codes that "Playing in rounds..." answered (only rounds the form offers change).
void applyParticipation(NewPlayerForm& form, const RoundParticipation& codes);

// ---------------------------------------------------------------- "Playing in rounds..."

/// Moves round numbers between "is playing in rounds:" (code 1) and "is not playing in rounds:" (code 0); the
/// other codes are never shown or changed. Works on its own copy of the codes until accept().
class PlayingInRoundsForm {
 public:
  static constexpr const char* Caption = "Playing in rounds";
  static constexpr const char* PlayerLabel = "Player:";
  static constexpr const char* PlayingLabel = "is playing in rounds:";
  static constexpr const char* NotPlayingLabel = "is not playing in rounds:";

  PlayingInRoundsForm(std::string label, const RoundParticipation& codes);

  /// The text after "Player:".
  const std::string& label() const { return m_label; }
  /// Round numbers (1-based) of the two lists, ascending.
  const std::vector<int>& playing() const { return m_playing; }
  const std::vector<int>& notPlaying() const { return m_notPlaying; }
  /// The same as list rows ("1", "2", ...).
  std::vector<std::string> playingRows() const;
  std::vector<std::string> notPlayingRows() const;
  /// Selected rows, -1 when none; a notification from one list clears the other's selection.
  int selectedPlaying() const { return m_selPlaying; }
  int selectedNotPlaying() const { return m_selNotPlaying; }
  void selectPlaying(int row);
  void selectNotPlaying(int row);
  /// Double-clicks: the round moves to the other list (code 0 / code 1) at its ascending place. False for a row
  /// outside the list.
  bool doubleClickPlaying(int row);
  bool doubleClickNotPlaying(int row);
  /// The codes as they are now.
  const RoundParticipation& codes() const { return m_codes; }
  /// "OK": the codes are copied into the caller's list ("Cancel" simply does not call this).
  void accept(RoundParticipation& target) const { target = m_codes; }

 private:
  std::string m_label;
  RoundParticipation m_codes;
  std::vector<int> m_playing, m_notPlaying;
  int m_selPlaying = -1;
  int m_selNotPlaying = -1;
};

// ---------------------------------------------------------------- "Flags and Rounds of..."

/// What the round fields show for one round (texts after "Player's color:", "Opponent:", "Handicap:",
/// "Result:", "Was a forced pairing:", "Board:").
struct RoundDataView {
  std::string colour, opponent, handicap, result, forced, board;
  bool operator==(const RoundDataView&) const = default;
};

/// The group flags and the round-by-round data of one player. The two boxes are edited on the form and written
/// into the player by accept() ("OK", the only button).
class FlagsAndRoundsForm {
 public:
  static constexpr const char* TopBarLabel = "Player is playing in the Top-Bar-Group";
  static constexpr const char* BottomBarLabel = "Player is playing in the Bottom-Bar-Group";
  static constexpr const char* SuperBarLabel = "Player is a member of the Super-Bar-Group";
  static constexpr const char* SmmsFixedLabel = "SMMS is fixed";

  /// `player` is the record shown and changed (in "View and change player-data" the working copy);
  /// `tableIndex` is where the player stands in the table (for its own McMahon scores), or -1 to look it up
  /// by surname, first name and strength.
  FlagsAndRoundsForm(const Tournament& t, TPlayer& player, int tableIndex);

  /// "Flags and rounds of " + surname.
  std::string caption() const;
  bool topBar() const { return (m_player.flags & PlayerFlags::TopBarGroup) != 0; }
  bool bottomBar() const { return (m_player.flags & PlayerFlags::BottomBarGroup) != 0; }
  bool superBar() const { return m_superBar; }
  bool smmsFixed() const { return m_smmsFixed; }
  /// The super-bar box toggles only for a member of the top-bar group; the fixed-score box always toggles.
  void clickSuperBar();
  void clickSmmsFixed() { m_smmsFixed = !m_smmsFixed; }

  /// "1" to the number of rounds.
  std::vector<std::string> roundRows() const;
  /// The selected round (1-based); the current round at set-up.
  int selectedRound() const { return m_round; }
  /// Selects a round; a round outside 1 ... numberOfRounds is ignored.
  void selectRound(int round);
  /// The data of the selected round.
  RoundDataView roundData() const { return roundData(m_round); }
  RoundDataView roundData(int round) const;

  /// "#Black:", "#White:", "#Handicap Black:", "#Handicap White:" over rounds 1 ... current round.
  ColourCounts counts() const { return m_player.colourCounts(m_t.currentRound); }
  /// "Drawings up/down:": per round up to the current one, the opponent's McMahon score before the round minus
  /// the player's, adjusted by the handicap (one stone one point); "0" without an opponent or for a bye.
  std::string drawingsUpDown() const;

  /// "OK": SuperBar and SmmsFixed from the boxes; a change of the flags marks the start score.
  void accept();

 private:
  const Tournament& m_t;
  TPlayer& m_player;
  int m_ownIndex;
  int m_round = 1;
  bool m_superBar;
  bool m_smmsFixed;
};

// ---------------------------------------------------------------- "View and change player-data"

/// The text of "Change SMMS" read as the start score doubled in points: a whole number (blanks around it and a
/// sign allowed) whose double fits the 16-bit quarter-point score; nullopt for anything else.
std::optional<int16_t> parseSmmsText(std::string_view text);

/// The state and the actions of "View and change player-data" on player k of the tournament.
class ViewPlayerForm {
 public:
  static constexpr const char* Caption = "View and change player-data";
  static constexpr const char* SmmsPrompt = "The SMMS * 2:";
  static constexpr std::size_t SmmsFieldSize = 5;

  /// Set-up at player `k` (clamped into the table; the table must not be empty).
  ViewPlayerForm(Tournament& t, int k, MessageSink& messages, TextInput& input, CheckcardPrinter& printer);

  /// The fields as typed (Windows-1252 bytes); the widget writes them before every action and shows them after.
  std::string surname;
  std::string firstName;
  std::string country;
  std::string club;
  std::string strength;
  std::string rating;
  std::string info;
  bool joker = false;
  bool asianName = false;
  /// The field the last refused save was about (None when it was not about one field).
  PlayerField refusedField = PlayerField::None;

  /// The index of the shown player.
  int index() const { return m_k; }
  /// True once the last player was deleted: the dialog closes.
  bool closed() const { return m_closed; }
  /// "Preliminary" checked ("Final" is the other box).
  bool preliminary() const { return m_preliminary; }
  const RoundParticipation& participation() const { return m_participation; }
  const TPlayer& workingCopy() const { return m_copy; }
  /// The drop-down lists' entries (the tournament's countries and clubs in list order).
  const std::vector<std::string>& countryRows() const { return m_t.countries; }
  const std::vector<std::string>& clubRows() const { return m_t.clubs; }
  /// "Number:", "Current place:" and the start-score label.
  std::string numberText() const { return std::to_string(m_copy.number); }
  std::string currentPlaceText() const { return std::to_string(m_k + 1); }
  std::string smmsText() const;

  /// "Check &Country" / "Check C&lub": the list checks; on acceptance the field shows the entry.
  ListCheck pressCheckCountry();
  ListCheck pressCheckClub();
  /// The save of "OK", "Next", "Previous" and "Print Checkcard": country and club checks, strength check, then
  /// the working copy goes back into player k with change marks and becomes the selected player. False (the
  /// tournament unchanged but for the countries and clubs the user agreed to add) when refused.
  bool save();
  /// "OK": answers whether the dialog closes (the save succeeded).
  bool pressOk() { return save(); }
  /// "Next" / "Previous": save, then the next / previous player (the same one at the end of the table).
  bool pressNext();
  bool pressPrevious();
  /// "Print Checkcard": with a printer selected, save and print player k's card. Answers whether it printed.
  bool pressPrintCheckcard();
  /// Whether "Print Checkcard" can do anything.
  bool canPrintCheckcard() const { return m_printer.printerSelected(); }
  /// "Delete Player": refused with a message while the player has an opponent; otherwise the player is deleted,
  /// "Remaining players: <n>" is shown and the previous player (or none: closed()) is shown. Answers whether
  /// the player was deleted.
  bool pressDelete();
  /// "Change SMMS": asks "The SMMS * 2:" and fixes the working copy's start score.
  void pressChangeSmms();
  /// "Preliminary": refused with a message while the player has an opponent. Answers whether it changed.
  bool pressPreliminary();
  /// "Final".
  void pressFinal();

  /// The label "Playing in rounds..." shows: first name, a blank when there is one, surname.
  std::string playingInRoundsLabel() const;
  /// After "Playing in rounds..." closed (with either button): the codes become NotPlaying marks of the working
  /// copy.
  void afterPlayingInRounds(const RoundParticipation& codes);
  /// The prompt of "Withdraw from round ...".
  static constexpr const char* WithdrawPrompt = "Withdraw from round:";
  /// The withdrawal button's caption: "Withdraw from round ..." or, for a withdrawn player, "Undo withdrawal
  /// (from round 4)".
  std::string withdrawLabel() const;
  /// "Withdraw from round ...": asks the round (the current one proposed); the working copy then plays in no
  /// round from it to the last and is marked withdrawn. A round in which the player is already paired is
  /// refused with a message naming it. For a withdrawn player the button undoes the withdrawal. Answers whether
  /// the working copy changed (a save writes it back).
  bool pressWithdraw();
  /// The form of "More..." on the working copy.
  FlagsAndRoundsForm moreForm() { return FlagsAndRoundsForm(m_t, m_copy, m_k); }

  const Tournament& tournament() const { return m_t; }

 private:
  void loadParticipation();
  Tournament& m_t;
  MessageSink& m_messages;
  TextInput& m_input;
  CheckcardPrinter& m_printer;
  int m_k = 0;
  bool m_closed = false;
  bool m_preliminary = false;
  TPlayer m_copy;
  RoundParticipation m_participation{};

  /// Copies player k into the working copy and the fields.
  void show(int k);
  /// Whether the working copy has an opponent (a player or a bye) in a round 1 ... numberOfRounds.
  bool hasOpponent() const;
};

}  // namespace talvoren
