#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace talvoren {

inline constexpr int MaxRounds = 18;

/// Grade code: k kyu is k (1 … 35), d dan is 1 − d (0 … −6); smaller is stronger.
using Strength = int16_t;
inline constexpr Strength StrongestStrength = -6;  // 7 dan
inline constexpr Strength WeakestStrength = 35;    // 35 kyu, also the default
inline constexpr Strength InvalidStrength = 36;    // the parser's answer for a text it cannot read

/// Opponent sentinels of a GameRecord.
inline constexpr int16_t Bye = -1;
inline constexpr int16_t NoOpponent = -2;

/// Bits of a game's flags. The result bits are the same in both players' records; only Black/White differ.
struct GameFlags {
  static constexpr uint16_t NoResult = 0x0001;            // "?-?"
  static constexpr uint16_t BlackWins = 0x0002;           // "1-0"
  static constexpr uint16_t WhiteWins = 0x0004;           // "0-1"
  static constexpr uint16_t Jigo = 0x0008;                // "jigo"
  static constexpr uint16_t BothLoseByDefault = 0x0010;   // "0-0 (!)"
  static constexpr uint16_t WhiteWinsByDefault = 0x0020;  // "0-1 (!)"
  static constexpr uint16_t BlackWinsByDefault = 0x0040;  // "1-0 (!)"
  static constexpr uint16_t Forced = 0x0080;
  static constexpr uint16_t HandicapGame = 0x0100;
  static constexpr uint16_t HandicapAuto = 0x0200;
  static constexpr uint16_t HandicapUser = 0x0400;
  static constexpr uint16_t NotPlaying = 0x0800;
  static constexpr uint16_t Black = 0x1000;
  static constexpr uint16_t White = 0x2000;
  static constexpr uint16_t BothWinByDefault = 0x4000;  // "1-1 (!)"

  static constexpr uint16_t ResultMask = 0x407F;        // every result bit
  static constexpr uint16_t WithoutFightMask = 0x4070;  // results without a game
  static constexpr uint16_t ColourMask = 0x3000;
};

/// Persistent bits of a player.
struct PlayerFlags {
  static constexpr uint16_t TopBarGroup = 0x0001;
  static constexpr uint16_t BottomBarGroup = 0x0002;
  static constexpr uint16_t SmmsFixed = 0x0004;
  static constexpr uint16_t SuperBar = 0x0008;
  static constexpr uint16_t Deleted = 0x0010;
  static constexpr uint16_t Preliminary = 0x0020;
  static constexpr uint16_t Final = 0x0040;
  static constexpr uint16_t Joker = 0x0080;
  static constexpr uint16_t AsianName = 0x0100;
};

/// Transient marks telling the recompute what to redo for one player; zero between recomputations.
struct RecalcFlags {
  static constexpr uint16_t Smms = 0x0001;
  static constexpr uint16_t Refile = 0x0002;
  static constexpr uint16_t SmmsChanged = 0x0004;
  static constexpr uint16_t Mms = 0x0008;
  static constexpr uint16_t Rederive = 0x0010;
  static constexpr uint16_t Sos = 0x0020;
  static constexpr uint16_t Sosos = 0x0040;
  static constexpr uint16_t Sodos = 0x0080;
  static constexpr uint16_t Cuss = 0x0100;
  static constexpr uint16_t Sos2w = 0x0200;
  static constexpr uint16_t Wins = 0x0400;
};

/// One player's entry for one round.
struct GameRecord {
  int16_t opponent = NoOpponent;  // player index, Bye, or NoOpponent
  uint16_t flags = 0;             // GameFlags
  int16_t handicap = 0;           // half stones; meaningful with HandicapGame
  int16_t board = 0;              // 0 = none

  bool operator==(const GameRecord&) const = default;
};

/// Field capacities (characters, without terminator).
inline constexpr std::size_t SurnameSize = 29;
inline constexpr std::size_t FirstNameSize = 19;
inline constexpr std::size_t InfoSize = 39;
/// The European Go Database's player number: exactly 8 digits, or empty when unknown.
inline constexpr std::size_t EgdPinSize = 8;

/// Whether `pin` is a well-formed EGD PIN (8 ASCII digits).
bool isEgdPin(std::string_view pin);
/// Whether `grade` is a professional grade as the EGD writes it: "1p" … "9p".
bool isEgdProGrade(std::string_view grade);

/// Games per colour over the first `rounds` slots; byes never count.
struct ColourCounts {
  int16_t black = 0;          // as Black without handicap
  int16_t white = 0;          // as White without handicap
  int16_t handicapBlack = 0;  // as Black with handicap > 0
  int16_t handicapWhite = 0;  // as White with handicap > 0
};

/// One registered player. Owned by the tournament; referred to by its index in the player table.
class TPlayer {
 public:
  TPlayer();
  TPlayer(std::string_view surname, std::string_view firstName, Strength strength, int16_t club, int16_t country);

  std::string surname;    // at most 29
  std::string firstName;  // at most 19
  std::string info;       // at most 39
  int16_t country = 0;    // 1-based position in the country list; 1 = none
  int16_t club = 0;       // 1-based position in the club list; 1 = none
  std::array<GameRecord, MaxRounds> games{};
  uint16_t flags = 0;   // PlayerFlags
  uint16_t recalc = 0;  // RecalcFlags, never saved
  Strength strength = WeakestStrength;
  int16_t rating = 0;
  int16_t smms = 0;  // scores in quarter points
  int16_t mms = 0;
  int16_t wins = 0;
  int16_t sos = 0;
  int32_t sosos = 0;
  int16_t sodos = 0;
  int16_t cuss = 0;
  int16_t sos2w = 0;
  int16_t winnerMark = 0;  // transient, used while the winners list is built
  int32_t number = 0;
  std::string egdPin;  // EGD PIN, 8 digits or empty; kept in the file's extension block
  // A professional's grade from the EGD list ("3p"), which the grade code cannot hold (it stops at 7 dan, the
  // strength such a player gets); empty for everybody else. Kept in the extension block.
  std::string egdProGrade;
  // The round from which the player has withdrawn (not playing to the end), 0 when he has not. Kept in the
  // extension block.
  int16_t withdrawnFrom = 0;

  /// Setters that cap the text at the field's capacity.
  void setSurname(std::string_view s);
  void setFirstName(std::string_view s);
  void setInfo(std::string_view s);

  /// Parses `text` as a strength; an invalid text leaves the strength unchanged and answers false.
  bool setStrengthFromText(std::string_view text);

  /// Whether any of the PlayerFlags bits `f` is set.
  bool hasFlag(uint16_t f) const { return (flags & f) != 0; }

  /// First name and surname (surname first with AsianName), one blank between only when both sides exist.
  std::string displayName() const;
  /// Display name + " (" + long strength text + ")".
  std::string nameWithLongStrength() const;
  /// Display name + " (" + short strength text + ")".
  std::string nameWithShortStrength() const;

  /// Colour counts over rounds 1 … currentRound.
  ColourCounts colourCounts(int currentRound) const;

  /// Takes over every persistent field and score of `source` (game records only for the first
  /// `numberOfRounds` slots). With `markChanges`, raises recalc bits where the change needs them:
  /// Smms for a new strength, Mms for changed game flags up to `currentRound`, Refile when the change is
  /// in the current round. The target's recalc starts as the source's.
  void copyFrom(const TPlayer& source, bool markChanges, int numberOfRounds, int currentRound);
};

/// "5 Kyu", "1 Dan", "all" (below 7 dan).
std::string strengthLongText(Strength s);
/// "5k", "1d".
std::string strengthShortText(Strength s);
/// Typed text to a strength; InvalidStrength (36) when there is no non-zero number.
Strength parseStrength(std::string_view text);
/// Half stones as text: "3", "3½" (0xBD).
std::string handicapText(int16_t halfStones);
/// "?-?", "1-0", …, "? (error)" when no result bit is set.
std::string resultText(uint16_t flags);
/// Next result in the forward cycle; other bits kept; unchanged when no result bit is set.
uint16_t stepResultForward(uint16_t flags);
/// Next result in the backward cycle.
uint16_t stepResultBackward(uint16_t flags);
/// Whether the game counts as a win for the player who holds this record (byes excluded).
bool isWin(uint16_t flags);

}  // namespace talvoren
