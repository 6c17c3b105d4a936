#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/player.h"

namespace talvoren {

inline constexpr int MaxPlayers = 999;  // adding fails at 999, not 1000
/// Player numbers run from 1 to this (0: not numbered); a file with a number outside is refused, so that
/// every new player gets a number that commands can name.
inline constexpr int32_t MaxPlayerNumber = 999999;
inline constexpr int PlayerSlots = 1000;
inline constexpr int MaxPairings = 510;
inline constexpr int MaxUnwanted = 100;
inline constexpr int MaxCriteria = 8;
inline constexpr int MaxExtraCriteria = 3;
inline constexpr std::size_t CountryNameSize = 14;
inline constexpr std::size_t ClubNameSize = 19;
/// Most entries of the country or the club list: players hold their positions in 16 bits.
inline constexpr int MaxNameListEntries = 32767;
inline constexpr std::size_t TitleSize = 49;
inline constexpr std::size_t DescriptionSize = 254;
inline constexpr std::size_t FilePathSize = 254;
inline constexpr std::size_t VersionTextSize = 19;

/// Tie-break codes of the criteria lists.
enum PlacementCriterion : int16_t {
  EndOfCriteria = 0,
  CritMms = 1,
  CritSos = 2,
  CritSosos = 3,
  CritSodos = 4,
  CritCuss = 5,
  CritSos2w = 6,
  CritWins = 7,
};

/// Extra tie-break codes (after the criteria list).
inline constexpr int16_t ExtraStrength = 1;
inline constexpr int16_t ExtraNames = 2;

/// Bits of pendingRecompute.
struct PendingRecompute {
  static constexpr int16_t AllScores = 0x0001;  // implies Sort and RebuildLists
  static constexpr int16_t CriteriaChanged = 0x0002;
  static constexpr int16_t Sort = 0x0010;
  static constexpr int16_t RebuildLists = 0x0020;
};

/// Bits of loadStatus.
struct LoadStatus {
  static constexpr int16_t Rejected = 0x0002;
  static constexpr int16_t RoundsReduced = 0x0004;
  static constexpr int16_t ExtensionDropped = 0x0008;  // a damaged extension block was left out
};

/// One entry of the current round's pairing list (flags without the Black/White bits).
struct Pairing {
  int16_t black = Bye;  // player index or Bye
  int16_t white = Bye;
  uint16_t flags = 0;
  int16_t handicap = 0;  // half stones
  int16_t board = 0;     // 0 = none

  bool operator==(const Pairing&) const = default;
};

/// A pair of players that should not (forbidden: must not) meet; both indices −2 while it is being made.
struct UnwantedPairing {
  int16_t player1 = NoOpponent;
  int16_t player2 = NoOpponent;
  int16_t forbidden = 0;       // 1 = avoided at any cost, 0 = merely unwanted
  int16_t validUpToRound = 0;  // 0 = all rounds; stored and shown, not used

  bool operator==(const UnwantedPairing&) const = default;
};

/// One group of the winners list: the places it shows, the strength range it covers and its criteria.
struct WinnerGroup {
  int16_t places = 3;
  Strength strongest = StrongestStrength;
  Strength weakest = WeakestStrength;
  std::array<int16_t, MaxCriteria> criteria{CritWins, CritMms, CritSos, CritSosos, 0, 0, 0, 0};

  /// "7 Dan to 35 Kyu".
  std::string text() const;
  bool operator==(const WinnerGroup&) const = default;
};

/// Five texts meant for the file name of the rating-program export; kept in the file only.
struct RatingFileNameParts {
  std::string year;      // 4
  std::string country;   // 3
  std::string category;  // 12
  std::string clubTown;  // 49
  std::string number;    // 4
  bool operator==(const RatingFileNameParts&) const = default;
};

/// What the European Go Database asks of a results file besides the players: the header lines. Texts are
/// free (the export writes them as given, in ASCII); empty ones are written empty. Kept in the file's
/// extension block, not in the classic tournament record.
struct EgdHeader {
  std::string tournamentClass;  // "A", "B", "C" or "D"
  std::string event;            // event name
  std::string placeCountry;     // country code of the place, e.g. "PL"
  std::string placeCity;        // town, e.g. "Olsztyn"
  std::string firstDate;        // "YYYY-MM-DD"
  std::string lastDate;         // "YYYY-MM-DD"
  std::string handicapRule;     // e.g. "h9" or "h0"
  std::string komi;             // e.g. "7.5"
  std::string timeSystem;       // e.g. "90 min + 5x30 s byo-yomi"
  std::string comment;

  /// Whether every field is empty (then no header record is saved).
  bool empty() const { return *this == EgdHeader{}; }
  bool operator==(const EgdHeader&) const = default;
};

/// Pairing weights and switches of the cost model.
struct AlgorithmOptions {
  int32_t repeatWeight = 0x0FFFFFFF;
  int32_t groupWeight = 10000;
  double groupPower = 2.0;
  int32_t oddManWeight = 100;
  int32_t seedingWeight = 10;
  int16_t seedTopGroupOnly = 1;
  std::array<int16_t, MaxRounds> ratingRounds{};
  int32_t colourWeight = 50;
  int32_t countryWeight = 20;
  int32_t clubWeight = 80;
  int32_t strengthWeight = 80;
  int16_t strengthDiffFrom = 3;
  int16_t weakOddManOff = 0;
  int32_t weakOddManWeight = 70;
  int32_t reserved = 0;  // stored in the file, never used
  int16_t topGroupAuto = 1;
  int16_t topGroupStart = 0;
  int16_t topGroupAutoMode = 2;
  int16_t topGroupMinPlayers = 0;
  int16_t lastHighestMms = 0;  // not reset, not saved
  int16_t repeatMmsDiff = -1;
  int16_t drawStrategy = 1;
  int16_t settingStrategy = 1;

  /// Every field but lastHighestMms back to its default.
  void setDefaults();
};

/// How a pairing without a board is labelled on screen (the label is never stored).
enum class BoardCounter {
  AfterHighest,  // a counter that starts after the highest board of the round (the pairing window and lists)
  Running,       // a counter that starts at 1 and passes every board it meets ("Pairing/Results of round...")
};

/// The board each entry shows, for stored boards in drawing order (0 or less = none): its own board, or the
/// counter of `rule`, which then grows by 1. The answer is in the same order.
std::vector<int> shownBoards(const std::vector<int>& boards, BoardCounter rule);

/// Pairing norms of Swiss and top-group play that the classic cost model lacks; each is a bit of
/// `Tournament::pairingNorms`, all off by default so that the classic costs stay.
namespace PairingNorms {
/// The B/W-Balance term applies in the top group too (classic: only below it).
inline constexpr uint16_t ColourInTopGroup = 0x01;
/// Among players of equal score the BYE goes to the lowest placed (classic: the highest seeded, and with MMS 0 any).
inline constexpr uint16_t ByeToLowestPlaced = 0x02;
/// Round 1 of a Swiss event pairs the top half against the bottom half by strength (classic: a random draw).
inline constexpr uint16_t SwissFirstRoundBySlide = 0x04;
inline constexpr uint16_t All = 0x07;
}  // namespace PairingNorms

/// The document: one tournament with its settings, players, current-round lists, countries and clubs,
/// unwanted pairings and winner groups. Player indices are 0-based positions in the player table, which
/// is kept in placement order and renumbered by every re-sort.
class Tournament {
 public:
  Tournament();
  ~Tournament();
  Tournament(const Tournament&) = delete;
  Tournament& operator=(const Tournament&) = delete;

  // ---- identity and bookkeeping
  std::string filePath;
  RatingFileNameParts ratingFileNameParts;
  int16_t fileVersion = 0;
  int16_t loadStatus = 0;
  int16_t saved = 0;
  std::string title;
  std::string description;
  std::string createdWith;
  std::string lastSavedWith;

  // ---- rounds and system
  int16_t system = 0;  // 0 McMahon, 1 Swiss
  int16_t numberOfRounds = 5;
  int16_t currentRound = 1;

  // ---- current-round lists (rebuilt from the players' records of currentRound)
  std::vector<Pairing> pairings;  // at most MaxPairings
  int16_t resultsWindowOptions = 13;
  std::vector<int16_t> freePlayers;        // placement order
  std::vector<int16_t> notPlayingPlayers;  // placement order

  // ---- player table settings
  std::array<int16_t, PlayerSlots> tiedWithPrevious{};
  uint16_t newRoundFlags = 0;
  uint16_t forcedPairingFlags = 0x0081;
  int16_t autoColor = 1;
  uint16_t defaultRegistration = PlayerFlags::Final;

  // ---- placement
  std::array<int16_t, MaxCriteria> placementCriteria{};
  std::array<int16_t, MaxExtraCriteria> extraCriteria{};

  // ---- unwanted pairings (at most MaxUnwanted)
  std::vector<UnwantedPairing> unwanted;

  // ---- scoring settings
  int16_t roundDownNotPlaying = 0;
  /// 1: a round not played (absent, registered late, withdrawn) scores 0 instead of ½ point. Kept in the
  /// extension block.
  int16_t notPlayedScoresZero = 0;
  Strength lowerBar = WeakestStrength;
  Strength upperBar = StrongestStrength;
  int16_t takeCurrentRound = 0;
  /// The round whose move switched takeCurrentRound off because it had no pairing yet (0: none). Not stored.
  int16_t countingOffRound = 0;
  /// Bit k − 1: round k was paired before a result of an earlier round changed, so its pairing read the old
  /// scores; cleared when the round is paired again (kept in the file's extension block).
  uint32_t stalePairingRounds = 0;
  /// The first later round that a result just corrected had already been paired for (0: none); the front-end
  /// tells the director and clears it (takeCorrectionNotice). Not stored.
  int16_t correctionNotice = 0;

  // ---- handicap settings
  std::array<int16_t, 5> handicapGroupStrategy{1, 1, 1, 1, 1};
  int16_t handicapFlags = 138;
  Strength handicapStrengthLimit = 0;
  int16_t handicapRounding = 4;
  int16_t handicapInTieBreaks = 1;
  int16_t handicapLimitOn = 0;
  int16_t handicapMax = 18;
  int16_t smmsFollowsStrength = 1;
  int16_t handicapSwitch = 1;

  // ---- countries and clubs; element 0 is position 1, the placeholder "?"
  std::vector<std::string> countries;
  std::vector<std::string> clubs;

  // ---- other settings
  AlgorithmOptions algorithmOptions;
  int16_t markWithoutFight = 0;
  int16_t checkcardForNewPlayers = 0;
  int16_t printInfoInControlList = 0;
  int16_t selectedPlayer = -2;
  int16_t winnersPlaces = -1;
  int16_t winnersMinWins = -1;
  int16_t winnersNoNamesTwice = 1;
  std::list<WinnerGroup> winnerGroups;
  int16_t checkPairingLimit = 6;
  int16_t walllistShowsCountry = 0;
  int16_t pairingPrintOption = 0;
  int16_t showProgressWindow = 0;
  int16_t exportWithTabs = 1;
  std::array<float, 4> printMargins{};

  // ---- European Go Database data (the file's extension block)
  EgdHeader egd;

  // ---- pairing norms beyond the classic cost model, all off by default (the file's extension block)
  /// PairingNorms bits.
  uint16_t pairingNorms = 0;

  // ---- the pairing runs (the file's extension block)
  /// The top-group threshold (quarter points) the last pairing run of each round used, NoRunThreshold when no
  /// run of this program paired the round; an explanation of the round prices its games with it.
  std::array<int16_t, MaxRounds> runThresholds = noRunThresholds();
  static constexpr int16_t NoRunThreshold = INT16_MIN;
  static constexpr std::array<int16_t, MaxRounds> noRunThresholds() {
    std::array<int16_t, MaxRounds> a{};
    for (int16_t& x : a) x = NoRunThreshold;
    return a;
  }

  // ---- recompute bookkeeping
  int16_t pendingRecompute = 0;
  int16_t criteriaMask = 0;

  // ---- lifecycle
  /// Empties the document and sets every field to its default.
  void reset();
  /// The "New Tournament" result: reset, then system, title, description, rounds and the default criteria.
  void startNew(int16_t system, std::string_view title, std::string_view description, int16_t rounds);

  /// Set the title / description, cut at their capacities (49 / 254 characters).
  void setTitle(std::string_view t);
  void setDescription(std::string_view d);

  // ---- player table
  int playerCount() const { return static_cast<int>(m_players.size()); }
  /// The player at index i (0 … playerCount() − 1; the caller checks the index).
  TPlayer& player(int i) { return *m_players[static_cast<std::size_t>(i)]; }
  const TPlayer& player(int i) const { return *m_players[static_cast<std::size_t>(i)]; }
  /// The player at index 0, nullptr for an empty table.
  TPlayer* firstPlayer() { return m_players.empty() ? nullptr : m_players.front().get(); }
  /// Appends the player; −1 (and `p` is handed back untouched in the pointer) when 999 are registered, else 1.
  int addPlayer(std::unique_ptr<TPlayer>& p);
  /// Largest `number` in the table, 0 when empty.
  int32_t highestNumber() const;
  /// The number for a new player: highestNumber() + 1, or the lowest number no player has once that would
  /// pass MaxPlayerNumber.
  int32_t nextPlayerNumber() const;
  /// Index of `p` in the table, −1 when it is not one of this tournament's players.
  int indexOf(const TPlayer* p) const;
  /// The player after / before `p` in table order; nullptr at the ends and for a player not in the table.
  TPlayer* next(const TPlayer* p);
  TPlayer* previous(const TPlayer* p);
  /// Index of the first player equal to `p` in the fields of `mask` (0x1 surname, 0x2 first name,
  /// 0x4 strength), −1 if none.
  int findDuplicate(const TPlayer& p, int mask) const;
  /// Whether player i has no opponent in any round 1 … numberOfRounds (the condition for deleting).
  bool canDeletePlayer(int i) const;
  /// Deletes player i: its unwanted pairings go, the table is re-sorted with the player last, the lists
  /// drop it, selectedPlayer becomes −2. False (nothing changed) when canDeletePlayer(i) does not hold.
  bool deletePlayer(int i);
  /// Puts the players into the order `newOrder` (newOrder[k] = old index of the player now at k) and
  /// renumbers every stored player index: records, pairings, both lists, selectedPlayer, unwanted pairings.
  /// False (nothing changed) when `newOrder` is not a permutation of 0 … playerCount()−1.
  bool reorderPlayers(const std::vector<int16_t>& newOrder);

  // ---- countries and clubs (1-based positions; position 1 is the placeholder and never moves)
  /// Inserts `name` (capped) at its case-folded alphabetical place after the placeholder and shifts the
  /// players behind it; answers the new position, −k when entry k already has that name ignoring case,
  /// −1 for the placeholder's name and when the list holds MaxNameListEntries already (the players then get
  /// the placeholder). Callers that assign the answer use its absolute value.
  int addCountry(std::string_view name);
  /// Position of the entry spelled exactly `name` (case-sensitive), −1 if none.
  int findCountry(std::string_view name) const;
  /// Text at position k; "? (error)" for a position outside the list.
  std::string countryName(int k) const;
  /// Removes entry k (k ≥ 2): its players get the placeholder, the players after it move down.
  void deleteCountry(int k);
  /// Renames entry k; for k ≥ 2 the entry is re-filed alphabetically (or merged into an existing entry of
  /// that name) and its players follow. Answers the players' new position, −1 for k outside the list.
  int renameCountry(int k, std::string_view name);
  /// The club list's counterparts of the country operations, on TPlayer::club.
  int addClub(std::string_view name);
  int findClub(std::string_view name) const;
  std::string clubName(int k) const;
  void deleteClub(int k);
  int renameClub(int k, std::string_view name);

  // ---- unwanted pairings
  /// Appends `u`; answers its index, −1 when MaxUnwanted are defined.
  int addUnwanted(const UnwantedPairing& u);
  /// Index of the first record equal to `u` in every field, −1 if none.
  int findUnwanted(const UnwantedPairing& u) const;
  /// Removes entry k; answers the index to select next (k, or k − 1 when k was last; −1 for a bad k).
  int removeUnwanted(int k);
  /// Whether a record for the pair (either order) exists that is forbidden / merely unwanted / of any kind.
  bool isForbidden(int a, int b) const;
  bool isUnwantedOnly(int a, int b) const;
  bool isUnwantedAny(int a, int b) const;
  /// "Name (5k) - Name (2d) (f)" or "… (u)".
  std::string unwantedText(const UnwantedPairing& u) const;

  // ---- winner groups
  /// Appends a group; the list is walked from the first group to the last.
  void addWinnerGroup(const WinnerGroup& g) { winnerGroups.push_back(g); }

  // ---- current-round lists
  /// Rebuilds pairings, freePlayers and notPlayingPlayers from the players' current-round records.
  void rebuildRoundLists();
  /// Inserts at the place of the pairing order and takes both players off the free list; answers the index,
  /// −1 (nothing changed) when the list is full or a side is neither a player nor the bye.
  int insertPairing(int16_t black, int16_t white, uint16_t flags, int16_t handicap, int16_t board);
  /// Removes pairing k and closes the gap (the players are not put back into the free list).
  void removePairing(int k);
  /// Exchanges the colours of pairing k, result bits included; both players are marked for re-derivation.
  void swapColours(int k);
  /// Writes pairing k into both players' current-round records.
  void applyPairing(int k);
  /// Removes every pairing without Forced; its players go back into the free list, marked for re-derivation.
  void dropComputerPairings();
  /// Gives every pairing without a board the next free board number, in list order, and writes the boards
  /// into the players' records.
  void numberBoards();
  /// One step of numberBoards for pairing k (a printout numbers entry by entry as it writes): a pairing without
  /// a board gets `counter`, its board goes into both players' current-round records, and the answer is the
  /// counter for the next pairing (that board + 1, at most the largest board number).
  int numberBoard(int k, int counter);
  /// Sets every pairing's board and its players' current-round board to 0.
  void clearBoards();
  /// Makes player i's current-round record agree with the lists (free, not playing or its pairing).
  void rederivePlayer(int i);
  /// Files player i anew into the free or not-playing list after its current-round record changed.
  void refilePlayer(int i);
  /// Index of the pairing that holds player i, −1 if none.
  int pairingOf(int i) const;
  /// The pairing comparison: negative when a goes first; −1 (bye) always last.
  int pairingRank(int a, int b) const;
  /// The side of `p` that pairingRank puts first (Black when both rank equal): the pairing's place in the
  /// board order follows it.
  int pairingLeader(const Pairing& p) const;

  // ---- queries (−1 stands for the bye)
  /// How often a and b met in rounds 1 … currentRound − 1; with one side −1, the other's byes.
  int gamesBetween(int a, int b) const;
  /// Same club / country position, not the placeholder; false when a side is the bye.
  bool sameClub(int a, int b) const;
  bool sameCountry(int a, int b) const;
  /// |strength a − strength b| ≥ d; false when a side is the bye.
  bool strengthDiffAtLeast(int a, int b, int d) const;
  /// Smallest / largest stored mms over the table, −1 when it is empty.
  int lowestMms() const;
  int highestMms() const;
  /// |mms a − mms b|; against the bye, the other player's mms.
  int mmsDifference(int a, int b) const;
  /// Strongest (smallest code) / weakest strength in the table, InvalidStrength when it is empty.
  Strength strongestStrength() const;
  Strength weakestStrength() const;

  // ---- rounds
  /// Sets the number of rounds (1 … MaxRounds): rounds given up are cleared, new rounds get newRoundFlags
  /// (plus NotPlaying for preliminary players); the current round follows a reduction below it.
  /// False (nothing changed) for n outside 1 … MaxRounds.
  bool setNumberOfRounds(int n);
  /// Moves to round r (1 … numberOfRounds), rebuilds the round's lists and requests a full recompute.
  /// False (nothing changed) for r outside that range.
  bool setCurrentRound(int r);

  /// The record of player i in the current round.
  GameRecord& currentGame(int i) { return player(i).games[static_cast<std::size_t>(currentRound - 1)]; }
  const GameRecord& currentGame(int i) const { return player(i).games[static_cast<std::size_t>(currentRound - 1)]; }

 private:
  std::vector<std::unique_ptr<TPlayer>> m_players;

  /// Inserts i before the first entry it ranks strictly ahead of (placement with extra criteria).
  void insertInPlacementOrder(std::vector<int16_t>& list, int16_t i) const;
  /// Inserts at the place of the pairing order without any capacity check (the rebuild must mirror every
  /// record); answers the index.
  int placePairing(const Pairing& p);
  /// Whether i is a player index or the bye.
  bool isPlayerOrBye(int i) const { return i == Bye || (i >= 0 && i < playerCount()); }
  bool isPlayer(int i) const { return i >= 0 && i < playerCount(); }

  /// The list operations shared by countries and clubs.
  struct NameList {
    std::vector<std::string>& names;
    int16_t TPlayer::*position;
    std::size_t capacity;
  };
  NameList countryList() { return {countries, &TPlayer::country, CountryNameSize}; }
  NameList clubList() { return {clubs, &TPlayer::club, ClubNameSize}; }
  int addName(NameList l, std::string_view name);
  void deleteName(NameList l, int k);
  int renameName(NameList l, int k, std::string_view name);
};

}  // namespace talvoren
