#pragma once

// Two dialogs that edit the current round's pairings one at a time, without any widget:
// - "Pairing:" (PairingForm) shows one pairing: its players, the forced mark, handicap, board and result; the
//   director picks the result, types a new board number, swaps the colours or opens either player;
// - "Pairing/Results of round ..." (PairingResultsForm) lists every pairing with its board label and result;
//   keys set the selected pairing's result, "Change colors" swaps, "View pairing" opens "Pairing:".
// Both change the tournament at once (there is no Cancel); the caller recomputes afterwards.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/player_dialogs.h"
#include "model/tournament.h"
#include "platform/dialogs_platform.h"
#include "platform/messages.h"

namespace talvoren {

/// The eight entries of "Result:" in list order, with the result bit each one stands for.
struct ResultEntry {
  const char* text;
  uint16_t flag;
};
inline constexpr std::array<ResultEntry, 8> ResultEntries{{
    {"?-?", GameFlags::NoResult},
    {"1-0", GameFlags::BlackWins},
    {"0-1", GameFlags::WhiteWins},
    {"jigo", GameFlags::Jigo},
    {"1-0 (!)", GameFlags::BlackWinsByDefault},
    {"0-1 (!)", GameFlags::WhiteWinsByDefault},
    {"0-0 (!)", GameFlags::BothLoseByDefault},
    {"1-1 (!)", GameFlags::BothWinByDefault},
}};

/// `flags` with its result bits replaced by `result` (one result bit); every other bit stays.
uint16_t withResult(uint16_t flags, uint16_t result);

/// A board number typed into "New boardnumber:" read as a decimal integer the way the program always has
/// (leading blanks, a sign, then digits up to the first other character): a value above 0 is that board,
/// anything else (text, "?", 0, a negative number) is 0, none.
int32_t parseBoardText(const std::string& text);

/// The state and the actions of "Pairing:".
class PairingForm {
 public:
  static constexpr const char* Caption = "Pairing:";
  static constexpr const char* BlackLabel = "Black:";
  static constexpr const char* WhiteLabel = "White:";
  static constexpr const char* ForcedBox = "Forced Pairing";
  static constexpr const char* HandicapLabel = "Handicap:";
  static constexpr const char* BoardLabel = "Board:";
  static constexpr const char* ResultLabel = "Result:";
  static constexpr const char* ChangeBoardButton = "Change Board";
  static constexpr const char* ChangeColoursButton = "Change Colors";
  static constexpr const char* ViewButton = "View";
  static constexpr const char* BoardPrompt = "New boardnumber:";
  static constexpr std::size_t BoardTextSize = 9;
  /// Boards are stored in 16 bits; a larger number is refused with this message (caption "Your Error").
  static constexpr int32_t MaxBoard = 32767;
  static constexpr const char* BoardTooLarge = "Board numbers go from 1 to 32767.";

  enum class Side { Black, White };

  /// Opens on pairing `k` of the current round. `players` opens "View and change player-data" (none: the
  /// "View" buttons do nothing).
  PairingForm(Tournament& t, int k, TextInput& input, MessageSink& messages, PlayerDialogs* players = nullptr);

  /// The shown pairing's position in the list now (it moves when a player dialog re-sorted the table), −1 when
  /// it is gone or `k` was no pairing; every action then does nothing.
  int pairing() const { return m_k; }
  /// Whether "View" recomputed the tournament (so the pairing list may have been rebuilt in another order).
  bool recomputed() const { return m_recomputed; }
  /// The flags the pairing had when the dialog opened.
  uint16_t flagsAtOpen() const { return m_flagsAtOpen; }

  /// "Name (5 Kyu)" or "BYE" after "Black:" and "White:".
  std::string blackText() const { return sideText(Side::Black); }
  std::string whiteText() const { return sideText(Side::White); }
  /// "Forced Pairing" (always disabled) is checked with Forced.
  bool forcedChecked() const;
  /// The handicap text with HandicapGame, empty without.
  std::string handicapText() const;
  /// The board number, "?" for none.
  std::string boardText() const;
  /// The entry of "Result:" that is selected, −1 for "?-?" (and for flags without a result).
  int selectedResult() const;

  /// The user picked entry `entry` of "Result:" (−1: the list reported an event with no entry selected, which
  /// makes the result "?-?").
  void pickResult(int entry);
  /// "Change Board": asks for the new board number; a value above 0 becomes the board, anything else none.
  void changeBoard();
  /// "Change Colors": Black and White exchanged, the result mirrored.
  void changeColours();
  /// Whether "View" beside that side can open a player (not the BYE, a player dialog exists).
  bool canView(Side side) const;
  /// "View": "View and change player-data" on that side's player, then the tournament is recomputed.
  void view(Side side);

 private:
  std::string sideText(Side side) const;
  int sideIndex(Side side) const;
  Pairing* current();
  const Pairing* current() const;
  void markPlayers();
  /// Finds the pairing of the two remembered players again after a recompute renumbered them.
  void relocate();

  Tournament& m_t;
  TextInput& m_input;
  MessageSink& m_messages;
  PlayerDialogs* m_players;
  int m_k = -1;
  const TPlayer* m_blackPlayer = nullptr;  // nullptr: the BYE
  const TPlayer* m_whitePlayer = nullptr;
  uint16_t m_flagsAtOpen = 0;
  bool m_recomputed = false;
};

/// What a key pressed in "Pairing/Results of round ..." does to the selected result.
enum class ResultKey { None, BlackWins, WhiteWins, Jigo, ToggleByDefault, NoResult, BothWin, BothLose };

/// The key for a typed character: "1" and "+" 1-0, "0" and "-" 0-1, "=" jigo, "!" toggles the by-default mark,
/// "?" no result, and on the numeric keypad only "*" 1-1 (!) and "/" 0-0 (!). Everything else: None.
ResultKey resultKeyFor(char32_t character, bool keypad);

/// The flags after `key`: the new result with every other bit kept; the toggle turns 1-0 and 0-1 into their
/// by-default forms and back and leaves every other result.
uint16_t applyResultKey(uint16_t flags, ResultKey key);

/// The state and the actions of "Pairing/Results of round ...".
class PairingResultsForm {
 public:
  static constexpr const char* ChangeColoursButton = "Change colors";
  static constexpr const char* ViewPairingButton = "View pairing";
  /// Tab stops of the list, dialog units.
  static constexpr std::array<int, 4> TabStops{22, 135, 142, 255};

  /// Opens "Pairing:" on pairing k and returns when it closed; answers whether the tournament was recomputed
  /// meanwhile (so the list may have been rebuilt) and the pairing's position now (−1: gone).
  struct ViewOutcome {
    bool recomputed = false;
    int position = -1;
  };
  using PairingOpener = std::function<ViewOutcome(int k)>;

  explicit PairingResultsForm(Tournament& t);

  /// "Pairing/Results of round 3".
  std::string caption() const;
  /// One row per pairing: " 5\tName (5 Kyu)\t-\tName (2 Dan)\t1-0".
  const std::vector<std::string>& rows() const { return m_rows; }
  /// The board label of each row: the board number, or the running counter for a pairing without one.
  const std::vector<int>& boardLabels() const { return m_labels; }
  int selected() const { return m_selected; }
  /// Selects row `row` (outside the list: none).
  void select(int row);

  /// "Change colors" on the selected pairing; nothing without a selection.
  void changeColours();
  /// "View pairing": opens "Pairing:" on the selected pairing; afterwards its players are marked, its board label
  /// follows a board number it now has, and its row is rewritten. Nothing without a selection.
  void viewPairing(const PairingOpener& open);
  /// A key while a row is selected; answers whether the result changed (it is then stored, the players marked
  /// and the row rewritten).
  bool pressKey(ResultKey key);

 private:
  void relabelAll();
  std::string rowOf(int k) const;
  void markPlayers(int k);

  Tournament& m_t;
  std::vector<std::string> m_rows;
  std::vector<int> m_labels;
  int m_selected = -1;
};

}  // namespace talvoren
