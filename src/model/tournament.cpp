#include "model/tournament.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "model/placement.h"
#include "model/scores.h"
#include "model/text.h"
#include "model/version.h"

namespace talvoren {

std::string WinnerGroup::text() const { return strengthLongText(strongest) + " to " + strengthLongText(weakest); }

void AlgorithmOptions::setDefaults() {
  int16_t keep = lastHighestMms;
  *this = AlgorithmOptions{};
  lastHighestMms = keep;
}

Tournament::Tournament() { reset(); }

Tournament::~Tournament() = default;

void Tournament::reset() {
  m_players.clear();
  unwanted.clear();
  winnerGroups.clear();
  pairings.clear();
  freePlayers.clear();
  notPlayingPlayers.clear();
  countries.assign(1, "?");
  clubs.assign(1, "?");

  filePath.clear();
  ratingFileNameParts = {};
  egd = {};
  runThresholds = noRunThresholds();
  pairingNorms = 0;
  fileVersion = 0;
  loadStatus = 0;
  saved = 0;
  title.clear();
  description.clear();
  createdWith = ProgramNameAndVersion;
  lastSavedWith = "not saved";
  system = 0;
  numberOfRounds = 5;
  currentRound = 1;
  resultsWindowOptions = 13;
  tiedWithPrevious.fill(0);
  newRoundFlags = 0;
  forcedPairingFlags = 0x0081;
  autoColor = 1;
  defaultRegistration = PlayerFlags::Final;
  placementCriteria.fill(0);
  extraCriteria.fill(0);
  roundDownNotPlaying = 0;
  notPlayedScoresZero = 0;
  lowerBar = WeakestStrength;
  upperBar = StrongestStrength;
  takeCurrentRound = 0;
  countingOffRound = 0;
  stalePairingRounds = 0;
  correctionNotice = 0;
  handicapGroupStrategy.fill(1);
  handicapFlags = 138;
  handicapStrengthLimit = 0;
  handicapRounding = 4;
  handicapInTieBreaks = 1;
  handicapLimitOn = 0;
  handicapMax = 18;
  smmsFollowsStrength = 1;
  handicapSwitch = 1;
  algorithmOptions.setDefaults();
  markWithoutFight = 0;
  checkcardForNewPlayers = 0;
  printInfoInControlList = 0;
  selectedPlayer = -2;
  winnersPlaces = -1;
  winnersMinWins = -1;
  winnersNoNamesTwice = 1;
  checkPairingLimit = 6;
  walllistShowsCountry = 0;
  pairingPrintOption = 0;
  showProgressWindow = 0;
  exportWithTabs = 1;
  printMargins.fill(0.0f);
  pendingRecompute = 0;
  criteriaMask = 0;
}

void Tournament::startNew(int16_t system_, std::string_view title_, std::string_view description_, int16_t rounds) {
  reset();
  system = system_;
  setTitle(title_);
  setDescription(description_);
  numberOfRounds = std::clamp<int16_t>(rounds, 1, MaxRounds);
  placementCriteria.fill(0);
  if (system == 1) {
    placementCriteria[0] = CritWins;
    upperBar = lowerBar;
  } else {
    placementCriteria[0] = CritMms;
  }
  placementCriteria[1] = CritSos;
  placementCriteria[2] = CritSosos;
  criteriaMask = 104;
  extraCriteria = {ExtraStrength, ExtraNames, 0};
}

void Tournament::setTitle(std::string_view t) { title = capped(t, TitleSize); }
void Tournament::setDescription(std::string_view d) { description = capped(d, DescriptionSize); }

int Tournament::addPlayer(std::unique_ptr<TPlayer>& p) {
  if (playerCount() >= MaxPlayers) return -1;
  m_players.push_back(std::move(p));
  return 1;
}

int32_t Tournament::highestNumber() const {
  int32_t h = 0;
  for (const auto& p : m_players) h = std::max(h, p->number);
  return h;
}

int32_t Tournament::nextPlayerNumber() const {
  const int32_t highest = highestNumber();
  if (highest < MaxPlayerNumber) return highest + 1;
  std::vector<bool> used(static_cast<std::size_t>(MaxPlayers) + 2, false);
  for (const auto& p : m_players)
    if (p->number >= 1 && p->number < static_cast<int32_t>(used.size()))
      used[static_cast<std::size_t>(p->number)] = true;
  int32_t n = 1;
  while (used[static_cast<std::size_t>(n)]) ++n;  // at most MaxPlayers numbers are taken
  return n;
}

// ---------------------------------------------------------------- player table

int Tournament::indexOf(const TPlayer* p) const {
  for (std::size_t i = 0; i < m_players.size(); ++i)
    if (m_players[i].get() == p) return static_cast<int>(i);
  return -1;
}

TPlayer* Tournament::next(const TPlayer* p) {
  int i = indexOf(p);
  return (i < 0 || i + 1 >= playerCount()) ? nullptr : m_players[static_cast<std::size_t>(i + 1)].get();
}

TPlayer* Tournament::previous(const TPlayer* p) {
  int i = indexOf(p);
  return i <= 0 ? nullptr : m_players[static_cast<std::size_t>(i - 1)].get();
}

int Tournament::findDuplicate(const TPlayer& p, int mask) const {
  for (int i = 0; i < playerCount(); ++i) {
    const TPlayer& q = player(i);
    if ((mask & 0x1) && q.surname != p.surname) continue;
    if ((mask & 0x2) && q.firstName != p.firstName) continue;
    if ((mask & 0x4) && q.strength != p.strength) continue;
    return i;
  }
  return -1;
}

bool Tournament::canDeletePlayer(int i) const {
  if (!isPlayer(i)) return false;
  const int rounds = std::clamp<int>(numberOfRounds, 0, MaxRounds);
  const auto& games = player(i).games;
  return std::all_of(games.begin(), games.begin() + rounds,
                     [](const GameRecord& g) { return g.opponent == NoOpponent; });
}

bool Tournament::deletePlayer(int i) {
  if (!canDeletePlayer(i)) return false;
  std::erase_if(unwanted, [i](const UnwantedPairing& u) { return u.player1 == i || u.player2 == i; });

  TPlayer* doomed = m_players[static_cast<std::size_t>(i)].get();
  doomed->flags |= PlayerFlags::Deleted;
  sortPlayers(*this);
  // The placement order puts a Deleted player last; should it not have (an order that ignores the mark),
  // move it there ourselves so that popping the last slot can never destroy somebody else.
  int at = indexOf(doomed);
  const int last = playerCount() - 1;
  if (at != last) {
    std::vector<int16_t> order;
    order.reserve(static_cast<std::size_t>(playerCount()));
    for (int k = 0; k < playerCount(); ++k)
      if (k != at) order.push_back(static_cast<int16_t>(k));
    order.push_back(static_cast<int16_t>(at));
    reorderPlayers(order);
  }

  std::erase(freePlayers, static_cast<int16_t>(last));
  std::erase(notPlayingPlayers, static_cast<int16_t>(last));
  m_players.pop_back();
  tiedWithPrevious[static_cast<std::size_t>(last)] = 0;
  selectedPlayer = -2;
  return true;
}

bool Tournament::reorderPlayers(const std::vector<int16_t>& newOrder) {
  const int count = playerCount();
  if (static_cast<int>(newOrder.size()) != count) return false;
  // newIndex[old] = new position; −1 marks a slot not (yet) taken, which also catches repeats.
  std::vector<int16_t> newIndex(static_cast<std::size_t>(count), -1);
  for (int k = 0; k < count; ++k) {
    int old = newOrder[static_cast<std::size_t>(k)];
    if (old < 0 || old >= count || newIndex[static_cast<std::size_t>(old)] != -1) return false;
    newIndex[static_cast<std::size_t>(old)] = static_cast<int16_t>(k);
  }

  std::vector<std::unique_ptr<TPlayer>> sorted(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k)
    sorted[static_cast<std::size_t>(k)] =
        std::move(m_players[static_cast<std::size_t>(newOrder[static_cast<std::size_t>(k)])]);
  m_players = std::move(sorted);

  // Sentinels (−1 bye, −2 none) and indices that point nowhere are left as they are.
  auto renumber = [&](int16_t& index) {
    if (index >= 0 && index < count) index = newIndex[static_cast<std::size_t>(index)];
  };
  const int rounds = std::clamp<int>(numberOfRounds, 0, MaxRounds);
  for (auto& p : m_players)
    for (int r = 0; r < rounds; ++r) renumber(p->games[static_cast<std::size_t>(r)].opponent);
  for (auto& p : pairings) {
    renumber(p.black);
    renumber(p.white);
  }
  for (auto& i : freePlayers) renumber(i);
  for (auto& i : notPlayingPlayers) renumber(i);
  renumber(selectedPlayer);
  for (auto& u : unwanted) {
    renumber(u.player1);
    renumber(u.player2);
  }
  return true;
}

// ---------------------------------------------------------------- countries and clubs

namespace {

constexpr const char* BadPositionText = "? (error)";

int exactPosition(const std::vector<std::string>& names, std::string_view name) {
  for (std::size_t k = 0; k < names.size(); ++k)
    if (names[k] == name) return static_cast<int>(k) + 1;
  return -1;
}

std::string nameAt(const std::vector<std::string>& names, int k) {
  if (k < 1 || k > static_cast<int>(names.size())) return BadPositionText;
  return names[static_cast<std::size_t>(k - 1)];
}

}  // namespace

int Tournament::addName(NameList l, std::string_view rawName) {
  const std::string name = capped(rawName, l.capacity);
  if (l.names.empty()) {
    l.names.push_back(name);
    return 1;
  }
  if (compareIgnoringAsciiCase(name, l.names.front()) == 0) return -1;
  const int size = static_cast<int>(l.names.size());
  // Sameness is searched over the whole list first, so that a list that is not in order (an old file)
  // still never gets a second entry of one name.
  for (int k = 2; k <= size; ++k)
    if (compareIgnoringAsciiCase(name, l.names[static_cast<std::size_t>(k - 1)]) == 0) return -k;
  // One more entry could not be referred to by a 16-bit position (and a file holding it would not load).
  if (size >= MaxNameListEntries) return -1;
  int at = size + 1;
  for (int k = 2; k <= size; ++k) {
    if (compareIgnoringAsciiCase(l.names[static_cast<std::size_t>(k - 1)], name) > 0) {
      at = k;
      break;
    }
  }
  l.names.insert(l.names.begin() + (at - 1), name);
  if (at <= size)
    for (auto& p : m_players)
      if ((*p).*l.position >= at) ++((*p).*l.position);
  return at;
}

void Tournament::deleteName(NameList l, int k) {
  if (k <= 1 || k > static_cast<int>(l.names.size())) return;
  l.names.erase(l.names.begin() + (k - 1));
  for (auto& p : m_players) {
    int16_t& pos = (*p).*l.position;
    if (pos == k)
      pos = 1;
    else if (pos > k)
      --pos;
  }
}

int Tournament::renameName(NameList l, int k, std::string_view name) {
  if (k < 1 || k > static_cast<int>(l.names.size())) return -1;
  if (k == 1) {
    l.names.front() = capped(name, l.capacity);
    return 1;
  }
  std::vector<TPlayer*> members;
  for (auto& p : m_players)
    if ((*p).*l.position == k) members.push_back(p.get());
  deleteName(l, k);
  const int16_t at = static_cast<int16_t>(std::abs(addName(l, name)));
  for (TPlayer* p : members) (*p).*l.position = at;
  return at;
}

int Tournament::addCountry(std::string_view name) { return addName(countryList(), name); }
int Tournament::findCountry(std::string_view name) const { return exactPosition(countries, name); }
std::string Tournament::countryName(int k) const { return nameAt(countries, k); }
void Tournament::deleteCountry(int k) { deleteName(countryList(), k); }
int Tournament::renameCountry(int k, std::string_view name) { return renameName(countryList(), k, name); }
int Tournament::addClub(std::string_view name) { return addName(clubList(), name); }
int Tournament::findClub(std::string_view name) const { return exactPosition(clubs, name); }
std::string Tournament::clubName(int k) const { return nameAt(clubs, k); }
void Tournament::deleteClub(int k) { deleteName(clubList(), k); }
int Tournament::renameClub(int k, std::string_view name) { return renameName(clubList(), k, name); }

// ---------------------------------------------------------------- unwanted pairings

int Tournament::addUnwanted(const UnwantedPairing& u) {
  if (static_cast<int>(unwanted.size()) >= MaxUnwanted) return -1;
  unwanted.push_back(u);
  return static_cast<int>(unwanted.size()) - 1;
}

int Tournament::findUnwanted(const UnwantedPairing& u) const {
  auto it = std::find(unwanted.begin(), unwanted.end(), u);
  return it == unwanted.end() ? -1 : static_cast<int>(it - unwanted.begin());
}

int Tournament::removeUnwanted(int k) {
  if (k < 0 || k >= static_cast<int>(unwanted.size())) return -1;
  unwanted.erase(unwanted.begin() + k);
  return k < static_cast<int>(unwanted.size()) ? k : k - 1;
}

namespace {

template <typename Pred>
bool anyUnwanted(const std::vector<UnwantedPairing>& list, int a, int b, Pred pred) {
  return std::any_of(list.begin(), list.end(), [&](const UnwantedPairing& u) {
    bool pair = (u.player1 == a && u.player2 == b) || (u.player1 == b && u.player2 == a);
    return pair && pred(u);
  });
}

}  // namespace

bool Tournament::isForbidden(int a, int b) const {
  return anyUnwanted(unwanted, a, b, [](const UnwantedPairing& u) { return u.forbidden != 0; });
}
bool Tournament::isUnwantedOnly(int a, int b) const {
  return anyUnwanted(unwanted, a, b, [](const UnwantedPairing& u) { return u.forbidden == 0; });
}
bool Tournament::isUnwantedAny(int a, int b) const {
  return anyUnwanted(unwanted, a, b, [](const UnwantedPairing&) { return true; });
}

std::string Tournament::unwantedText(const UnwantedPairing& u) const {
  // A record still being filled in (−2) or naming a lost index shows "?" instead of reading past the table.
  auto side = [&](int i) { return isPlayer(i) ? player(i).nameWithShortStrength() : std::string("?"); };
  return side(u.player1) + " - " + side(u.player2) + (u.forbidden != 0 ? " (f)" : " (u)");
}

// ---------------------------------------------------------------- current-round lists

namespace {

constexpr uint16_t WithoutColour = 0xCFFF;
constexpr uint16_t KeepUnswappedBits = 0xFF99;

int sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

int Tournament::pairingRank(int a, int b) const {
  // Anything that is not a player (the bye, a lost index) goes after every player.
  if (!isPlayer(b)) return -1;
  if (!isPlayer(a)) return 1;
  const int before = currentRound - 1;
  const int mmsA = mmsAfter(*this, a, before);
  const int mmsB = mmsAfter(*this, b, before);
  if (mmsA != mmsB) return mmsA > mmsB ? -1 : 1;
  const TPlayer& pa = player(a);
  const TPlayer& pb = player(b);
  if (pa.strength != pb.strength) return pa.strength < pb.strength ? -1 : 1;
  if (int c = compareBytes(pa.surname, pb.surname); c != 0) return sign(c);
  return sign(compareBytes(pa.firstName, pb.firstName));
}

int Tournament::pairingLeader(const Pairing& p) const { return pairingRank(p.black, p.white) > 0 ? p.white : p.black; }

int Tournament::placePairing(const Pairing& p) {
  const int board = p.board;
  const int leader = board == 0 ? pairingLeader(p) : -1;
  std::size_t at = 0;
  for (; at < pairings.size(); ++at) {
    const Pairing& e = pairings[at];
    if (board != 0) {
      if (e.board == 0 || e.board > board) break;
    } else if (e.board == 0 && pairingRank(leader, pairingLeader(e)) < 0) {
      break;
    }
  }
  pairings.insert(pairings.begin() + static_cast<std::ptrdiff_t>(at), p);
  return static_cast<int>(at);
}

int Tournament::insertPairing(int16_t black, int16_t white, uint16_t flags, int16_t handicap, int16_t board) {
  if (static_cast<int>(pairings.size()) >= MaxPairings) return -1;
  if (!isPlayerOrBye(black) || !isPlayerOrBye(white) || black == white) return -1;
  int at = placePairing(Pairing{black, white, static_cast<uint16_t>(flags & WithoutColour), handicap, board});
  if (black >= 0) std::erase(freePlayers, black);
  if (white >= 0) std::erase(freePlayers, white);
  return at;
}

void Tournament::removePairing(int k) {
  if (k < 0 || k >= static_cast<int>(pairings.size())) return;
  pairings.erase(pairings.begin() + k);
}

void Tournament::swapColours(int k) {
  if (k < 0 || k >= static_cast<int>(pairings.size())) return;
  Pairing& p = pairings[static_cast<std::size_t>(k)];
  std::swap(p.black, p.white);
  const uint16_t f = p.flags;
  uint16_t swapped = f & KeepUnswappedBits;
  if (f & GameFlags::BlackWins) swapped |= GameFlags::WhiteWins;
  if (f & GameFlags::WhiteWins) swapped |= GameFlags::BlackWins;
  if (f & GameFlags::BlackWinsByDefault) swapped |= GameFlags::WhiteWinsByDefault;
  if (f & GameFlags::WhiteWinsByDefault) swapped |= GameFlags::BlackWinsByDefault;
  p.flags = swapped;
  if (isPlayer(p.black)) player(p.black).recalc |= RecalcFlags::Rederive;
  if (isPlayer(p.white)) player(p.white).recalc |= RecalcFlags::Rederive;
}

void Tournament::applyPairing(int k) {
  if (k < 0 || k >= static_cast<int>(pairings.size()) || currentRound < 1 || currentRound > MaxRounds) return;
  const Pairing& p = pairings[static_cast<std::size_t>(k)];
  const uint16_t flags = p.flags & WithoutColour;
  if (isPlayer(p.black))
    currentGame(p.black) = GameRecord{p.white, static_cast<uint16_t>(flags | GameFlags::Black), p.handicap, p.board};
  if (isPlayer(p.white))
    currentGame(p.white) = GameRecord{p.black, static_cast<uint16_t>(flags | GameFlags::White), p.handicap, p.board};
}

void Tournament::dropComputerPairings() {
  std::vector<Pairing> kept;
  std::vector<Pairing> dropped;
  for (const Pairing& p : pairings) (p.flags & GameFlags::Forced ? kept : dropped).push_back(p);
  pairings = std::move(kept);
  for (const Pairing& p : dropped) {
    for (int16_t side : {p.black, p.white}) {
      if (!isPlayer(side)) continue;
      if (std::find(freePlayers.begin(), freePlayers.end(), side) == freePlayers.end())
        insertInPlacementOrder(freePlayers, side);
      player(side).recalc |= RecalcFlags::Rederive;
    }
  }
}

void Tournament::numberBoards() {
  int counter = 1;
  for (int k = 0; k < static_cast<int>(pairings.size()); ++k) counter = numberBoard(k, counter);
  pendingRecompute |= PendingRecompute::RebuildLists;
}

int Tournament::numberBoard(int k, int counter) {
  if (k < 0 || k >= static_cast<int>(pairings.size())) return counter;
  Pairing& p = pairings[static_cast<std::size_t>(k)];
  if (p.board == 0) p.board = static_cast<int16_t>(counter);
  // Before the first round (round 0) there is no record to take the board.
  if (currentRound >= 1 && currentRound <= MaxRounds) {
    if (isPlayer(p.black)) currentGame(p.black).board = p.board;
    if (isPlayer(p.white)) currentGame(p.white).board = p.board;
  }
  // Boards are 16-bit: after a board typed as the largest number the following ones share it rather
  // than turn negative.
  return std::clamp(p.board + 1, 1, int{INT16_MAX});
}

std::vector<int> shownBoards(const std::vector<int>& boards, BoardCounter rule) {
  int counter = 1;
  if (rule == BoardCounter::AfterHighest)
    for (int b : boards) counter = std::max(counter, b + 1);
  std::vector<int> shown;
  shown.reserve(boards.size());
  for (int b : boards) {
    if (b > 0) {
      shown.push_back(b);
      if (rule == BoardCounter::Running && b >= counter) counter = b + 1;
    } else {
      shown.push_back(counter++);
    }
  }
  return shown;
}

void Tournament::clearBoards() {
  const bool roundOk = currentRound >= 1 && currentRound <= MaxRounds;
  for (Pairing& p : pairings) {
    p.board = 0;
    if (roundOk) {
      if (isPlayer(p.black)) currentGame(p.black).board = 0;
      if (isPlayer(p.white)) currentGame(p.white).board = 0;
    }
  }
  pendingRecompute |= PendingRecompute::RebuildLists;
}

int Tournament::pairingOf(int i) const {
  for (std::size_t k = 0; k < pairings.size(); ++k)
    if (pairings[k].black == i || pairings[k].white == i) return static_cast<int>(k);
  return -1;
}

void Tournament::rederivePlayer(int i) {
  if (!isPlayer(i) || currentRound < 1 || currentRound > MaxRounds) return;
  auto contains = [i](const std::vector<int16_t>& list) {
    return std::find(list.begin(), list.end(), i) != list.end();
  };
  if (contains(freePlayers)) {
    currentGame(i) = GameRecord{NoOpponent, 0, 0, 0};
  } else if (contains(notPlayingPlayers)) {
    currentGame(i) = GameRecord{NoOpponent, GameFlags::NotPlaying, 0, 0};
  } else if (int k = pairingOf(i); k >= 0) {
    applyPairing(k);
  }
}

void Tournament::refilePlayer(int i) {
  if (!isPlayer(i) || currentRound < 1 || currentRound > MaxRounds) return;
  const int16_t index = static_cast<int16_t>(i);
  std::erase(freePlayers, index);
  std::erase(notPlayingPlayers, index);
  // The pairing list, not the record, tells whether the player is paired: right after a pairing was
  // removed the record still holds the old game, and that player is free. A player still in a pairing
  // belongs to it and must not turn up in the free list as well.
  if (currentGame(i).flags & GameFlags::NotPlaying)
    insertInPlacementOrder(notPlayingPlayers, index);
  else if (pairingOf(i) < 0)
    insertInPlacementOrder(freePlayers, index);
}

void Tournament::insertInPlacementOrder(std::vector<int16_t>& list, int16_t i) const {
  auto at = std::find_if(list.begin(), list.end(), [&](int16_t e) { return placementCompare(*this, i, e, true) < 0; });
  list.insert(at, i);
}

void Tournament::rebuildRoundLists() {
  if (currentRound < 1 || currentRound > MaxRounds) return;
  const int count = playerCount();
  pairings.clear();
  std::vector<char> placed(static_cast<std::size_t>(count), 0);
  for (int i = 0; i < count; ++i) {
    const GameRecord& g = currentGame(i);
    if (g.opponent == NoOpponent || placed[static_cast<std::size_t>(i)]) continue;
    // A record naming an index outside the table (a damaged file) pairs nobody; the record is kept as it is.
    if (!isPlayerOrBye(g.opponent)) continue;
    const int16_t self = static_cast<int16_t>(i);
    Pairing p = (g.flags & GameFlags::Black) ? Pairing{self, g.opponent, 0, 0, 0} : Pairing{g.opponent, self, 0, 0, 0};
    p.flags = g.flags & WithoutColour;
    p.handicap = g.handicap;
    p.board = g.board;
    placed[static_cast<std::size_t>(i)] = 1;
    if (g.opponent >= 0) placed[static_cast<std::size_t>(g.opponent)] = 1;
    placePairing(p);
  }

  freePlayers.clear();
  for (int i = 0; i < count; ++i) {
    const GameRecord& g = currentGame(i);
    if (g.opponent == NoOpponent && !(g.flags & GameFlags::NotPlaying))
      insertInPlacementOrder(freePlayers, static_cast<int16_t>(i));
  }

  notPlayingPlayers.clear();
  for (int i = 0; i < count; ++i)
    if (currentGame(i).flags & GameFlags::NotPlaying)
      insertInPlacementOrder(notPlayingPlayers, static_cast<int16_t>(i));
}

// ---------------------------------------------------------------- queries

int Tournament::gamesBetween(int a, int b) const {
  if (b == Bye) std::swap(a, b);
  if (!isPlayer(b) || !isPlayerOrBye(a)) return 0;
  const int rounds = std::clamp(currentRound - 1, 0, MaxRounds);
  const auto& games = player(b).games;
  return static_cast<int>(
      std::count_if(games.begin(), games.begin() + rounds, [a](const GameRecord& g) { return g.opponent == a; }));
}

bool Tournament::sameClub(int a, int b) const {
  return isPlayer(a) && isPlayer(b) && player(a).club == player(b).club && player(a).club != 1;
}

bool Tournament::sameCountry(int a, int b) const {
  return isPlayer(a) && isPlayer(b) && player(a).country == player(b).country && player(a).country != 1;
}

bool Tournament::strengthDiffAtLeast(int a, int b, int d) const {
  return isPlayer(a) && isPlayer(b) && std::abs(player(a).strength - player(b).strength) >= d;
}

int Tournament::lowestMms() const {
  if (m_players.empty()) return -1;
  int low = m_players.front()->mms;
  for (const auto& p : m_players) low = std::min<int>(low, p->mms);
  return low;
}

int Tournament::highestMms() const {
  if (m_players.empty()) return -1;
  int high = m_players.front()->mms;
  for (const auto& p : m_players) high = std::max<int>(high, p->mms);
  return high;
}

int Tournament::mmsDifference(int a, int b) const {
  if (!isPlayer(a)) return isPlayer(b) ? player(b).mms : 0;
  if (!isPlayer(b)) return player(a).mms;
  return std::abs(player(a).mms - player(b).mms);
}

Strength Tournament::strongestStrength() const {
  if (m_players.empty()) return InvalidStrength;
  Strength s = m_players.front()->strength;
  for (const auto& p : m_players) s = std::min(s, p->strength);
  return s;
}

Strength Tournament::weakestStrength() const {
  if (m_players.empty()) return InvalidStrength;
  Strength s = m_players.front()->strength;
  for (const auto& p : m_players) s = std::max(s, p->strength);
  return s;
}

// ---------------------------------------------------------------- rounds

bool Tournament::setNumberOfRounds(int n) {
  if (n < 1 || n > MaxRounds) return false;
  const int old = std::clamp<int>(numberOfRounds, 0, MaxRounds);
  for (auto& p : m_players) {
    for (int r = n; r < old; ++r) p->games[static_cast<std::size_t>(r)] = GameRecord{NoOpponent, 0, 0, 0};
    const uint16_t fresh = newRoundFlags | (p->hasFlag(PlayerFlags::Preliminary) ? GameFlags::NotPlaying : 0);
    for (int r = old; r < n; ++r) p->games[static_cast<std::size_t>(r)] = GameRecord{NoOpponent, fresh, 0, 0};
  }
  numberOfRounds = static_cast<int16_t>(n);
  if (n < currentRound) {
    currentRound = static_cast<int16_t>(n);
    pendingRecompute |= PendingRecompute::AllScores;
    // The lists still describe the round that no longer exists; make them describe the new current round
    // at once so that nothing between here and the recompute writes the old pairings back.
    rebuildRoundLists();
  }
  return true;
}

bool Tournament::setCurrentRound(int r) {
  if (r < 1 || r > numberOfRounds || r > MaxRounds) return false;
  currentRound = static_cast<int16_t>(r);
  pendingRecompute |= PendingRecompute::AllScores;
  rebuildRoundLists();
  return true;
}

}  // namespace talvoren
