#include "model/scores.h"

#include <algorithm>
#include <cstdlib>

#include "model/placement.h"

namespace talvoren {

namespace {

/// A counted round's record falls in exactly one of these, tested in this order.
enum class RoundKind { NotPlaying, Bye, Game, NoOpponent };

RoundKind kindOf(const GameRecord& g) {
  if (g.flags & GameFlags::NotPlaying) return RoundKind::NotPlaying;
  if (g.opponent == Bye) return RoundKind::Bye;
  if (g.opponent >= 0) return RoundKind::Game;
  return RoundKind::NoOpponent;  // −2, and any other negative value a damaged record may hold
}

bool isPlayerIndex(const Tournament& t, int i) { return i >= 0 && i < t.playerCount(); }

bool hasJigo(const GameRecord& g) { return (g.flags & GameFlags::Jigo) != 0; }
bool jigoOrOpen(const GameRecord& g) { return (g.flags & (GameFlags::Jigo | GameFlags::NoResult)) != 0; }

int clampRounds(int n) { return std::clamp(n, 0, MaxRounds); }

/// A score as stored: 16 bits, saturated. A start score typed near the limit must not wrap the MMS or
/// SOS round to a large negative value and send its holder to the bottom of the table.
int16_t score16(int v) { return static_cast<int16_t>(std::clamp(v, int{INT16_MIN}, int{INT16_MAX})); }

/// What one round adds to the MMS. `notPlayingSeen` counts the not-playing rounds so far: with the
/// round-down option they alternate 0 and 4, so that two of them make one point.
int mmsGain(const Tournament& t, const GameRecord& g, int& notPlayingSeen) {
  switch (kindOf(g)) {
    case RoundKind::NotPlaying: {
      int gain = t.roundDownNotPlaying != 0 ? (notPlayingSeen % 2 != 0 ? 4 : 0) : 2;
      if (t.notPlayedScoresZero != 0) gain = 0;  // the tournament's option: a round not played scores nothing
      ++notPlayingSeen;
      return gain;
    }
    case RoundKind::Bye:
      return 4;
    case RoundKind::Game:
      if (isWin(g.flags)) return 4;
      return jigoOrOpen(g) ? 2 : 0;
    case RoundKind::NoOpponent:
      break;
  }
  return 0;
}

int mmsKernel(const Tournament& t, const TPlayer& p, int smms, int n) {
  int mms = smms;
  int notPlayingSeen = 0;
  for (int r = 0; r < n; ++r) mms += mmsGain(t, p.games[static_cast<std::size_t>(r)], notPlayingSeen);
  return mms;
}

/// CUSS: the sum of the MMS after each counted round.
int cussKernel(const Tournament& t, const TPlayer& p, int smms, int n) {
  int mms = smms, cuss = 0;
  int notPlayingSeen = 0;
  for (int r = 0; r < n; ++r) {
    mms += mmsGain(t, p.games[static_cast<std::size_t>(r)], notPlayingSeen);
    cuss += mms;
  }
  return cuss;
}

/// Wins count independently of Jigo: a won game that also carries Jigo counts 6.
int winsKernel(const TPlayer& p, int n) {
  int wins = 0;
  for (int r = 0; r < n; ++r) {
    const GameRecord& g = p.games[static_cast<std::size_t>(r)];
    switch (kindOf(g)) {
      case RoundKind::Bye:
        wins += 4;
        break;
      case RoundKind::Game:
        if (isWin(g.flags)) wins += 4;
        if (hasJigo(g)) wins += 2;
        break;
      default:
        break;
    }
  }
  return wins;
}

/// The opponent's score x as this player's tie-breaks see it: one point per stone off for Black (never
/// below 0), one point per stone on for White, when handicap counts in the tie-breaks.
int handicapAdjusted(const Tournament& t, const GameRecord& g, int x) {
  if (t.handicapInTieBreaks == 0 || !(g.flags & GameFlags::HandicapGame)) return x;
  if (g.flags & GameFlags::Black) return std::max(x - 2 * g.handicap, 0);
  return x + 2 * g.handicap;
}

struct OpponentSums {
  int sos = 0, sos2w = 0, sodos = 0;
};

/// SOS, SOS plus wins twice and SODOS in one walk; `mmsOf(j)` gives opponent j's MMS.
template <class MmsOf>
OpponentSums opponentSums(const Tournament& t, const TPlayer& p, int n, int ownSmms, int ownMms, MmsOf mmsOf) {
  OpponentSums s;
  const int byeValue = std::max(ownMms - 4, 0);
  for (int r = 0; r < n; ++r) {
    const GameRecord& g = p.games[static_cast<std::size_t>(r)];
    switch (kindOf(g)) {
      case RoundKind::Game: {
        const int x = handicapAdjusted(t, g, mmsOf(g.opponent));
        const bool won = isWin(g.flags);
        s.sos += x;
        s.sos2w += x + (won ? 8 : 0) + (hasJigo(g) ? 4 : 0);
        if (won) s.sodos += x;
        if (jigoOrOpen(g)) s.sodos += x >> 1;  // arithmetic shift: a negative value rounds down
        break;
      }
      case RoundKind::Bye:
        s.sos += byeValue;
        s.sos2w += byeValue + 8;
        s.sodos += byeValue;
        break;
      case RoundKind::NotPlaying:
        s.sos += ownSmms;
        s.sos2w += ownSmms;
        break;
      case RoundKind::NoOpponent:
        s.sos += ownMms;
        s.sos2w += ownMms;
        break;
    }
  }
  return s;
}

/// SOSOS; `sosOf(j)` gives opponent j's SOS. No handicap adjustment here.
template <class SosOf>
int32_t sososKernel(const TPlayer& p, int n, int ownSmms, int ownSos, SosOf sosOf) {
  int32_t sum = 0;
  // The not-playing term is N × SMMS as a 16-bit product (saturated like a stored score) in the 32-bit sum.
  const int32_t notPlayingTerm = score16(n * ownSmms);
  for (int r = 0; r < n; ++r) {
    const GameRecord& g = p.games[static_cast<std::size_t>(r)];
    switch (kindOf(g)) {
      case RoundKind::Game:
        sum += sosOf(g.opponent);
        break;
      case RoundKind::NotPlaying:
        sum += notPlayingTerm;
        break;
      case RoundKind::Bye:
      case RoundKind::NoOpponent:
        sum += ownSos;
        break;
    }
  }
  return sum;
}

/// Reorders a round list into placement order (stable). Left alone when it names an index outside the
/// table, so a damaged list is never made worse.
void sortRoundList(const Tournament& t, std::vector<int16_t>& list) {
  if (!std::all_of(list.begin(), list.end(), [&](int16_t i) { return isPlayerIndex(t, i); })) return;
  std::stable_sort(list.begin(), list.end(), [&](int16_t a, int16_t b) { return placementCompare(t, a, b, true) < 0; });
}

/// MMS values before the current round, taken once while the round lists are rebuilt. The rebuild changes
/// no record, start score or setting, but the pairing order asks for both players' MMS afresh at every step
/// of every insertion; without the cache a rebuild of 499 pairings costs tens of milliseconds.
struct MmsCache {
  const Tournament* tournament = nullptr;
  int rounds = -1;
  std::vector<int16_t> mms;
};
thread_local const MmsCache* activeMmsCache = nullptr;

/// Installs the cache for the lifetime of the guard.
class MmsCacheScope {
 public:
  MmsCacheScope(const Tournament& t, int rounds) {
    m_cache.tournament = &t;
    m_cache.rounds = rounds;
    m_cache.mms.resize(static_cast<std::size_t>(t.playerCount()));
    for (int i = 0; i < t.playerCount(); ++i) {
      const TPlayer& p = t.player(i);
      m_cache.mms[static_cast<std::size_t>(i)] = score16(mmsKernel(t, p, p.smms, rounds));
    }
    m_previous = activeMmsCache;
    activeMmsCache = &m_cache;
  }
  ~MmsCacheScope() { activeMmsCache = m_previous; }
  MmsCacheScope(const MmsCacheScope&) = delete;
  MmsCacheScope& operator=(const MmsCacheScope&) = delete;

 private:
  MmsCache m_cache;
  const MmsCache* m_previous = nullptr;
};

}  // namespace

int countedRounds(const Tournament& t) { return clampRounds(t.currentRound - 1 + (t.takeCurrentRound != 0 ? 1 : 0)); }

int16_t mmsAfter(const Tournament& t, int i, int n) {
  if (!isPlayerIndex(t, i)) return 0;
  const int rounds = clampRounds(n);
  if (const MmsCache* c = activeMmsCache;
      c != nullptr && c->tournament == &t && c->rounds == rounds && static_cast<std::size_t>(i) < c->mms.size())
    return c->mms[static_cast<std::size_t>(i)];
  const TPlayer& p = t.player(i);
  return score16(mmsKernel(t, p, p.smms, rounds));
}

int16_t winsAfter(const Tournament& t, int i, int n) {
  if (!isPlayerIndex(t, i)) return 0;
  return score16(winsKernel(t.player(i), clampRounds(n)));
}

StartScore computeStartScore(const Tournament& t, const TPlayer& p) {
  const int top = 4 * (t.lowerBar - t.upperBar);
  int smms = p.smms;
  if (!p.hasFlag(PlayerFlags::SmmsFixed)) smms = std::min(top, 4 * std::max(t.lowerBar - p.strength, 0));
  // A super-bar member is judged by the TopBarGroup flag as it stands before this computation, not by the
  // score just computed: membership is sticky, so raising the upper bar or lowering the member's grade
  // keeps him one point above the top group (and, since the bonus keeps him there, in the top group).
  // The dialogs make only players of the top group members, so a new member gets the bonus at once.
  if (p.hasFlag(PlayerFlags::SuperBar) && p.hasFlag(PlayerFlags::TopBarGroup)) smms = top + 4;
  StartScore s;
  s.smms = score16(smms);
  if (s.smms == 0) s.barFlags |= PlayerFlags::BottomBarGroup;
  if (s.smms >= top) s.barFlags |= PlayerFlags::TopBarGroup;
  return s;
}

int16_t criteriaMaskOf(const std::array<int16_t, MaxCriteria>& criteria) {
  int16_t mask = 0;
  for (int16_t c : criteria) {
    if (c == EndOfCriteria) break;
    switch (c) {
      case CritMms:
        mask |= RecalcFlags::Mms;
        break;
      case CritSos:
        mask |= RecalcFlags::Mms | RecalcFlags::Sos;
        break;
      case CritSosos:
        mask |= RecalcFlags::Mms | RecalcFlags::Sos | RecalcFlags::Sosos;
        break;
      case CritSodos:
        mask |= RecalcFlags::Mms | RecalcFlags::Sodos;
        break;
      case CritCuss:
        mask |= RecalcFlags::Mms | RecalcFlags::Cuss;
        break;
      case CritSos2w:
        mask |= RecalcFlags::Mms | RecalcFlags::Sos2w;
        break;
      default:  // number of wins is always kept; unknown codes need nothing
        break;
    }
  }
  return mask;
}

void recompute(Tournament& t) {
  const int count = t.playerCount();
  const int n = countedRounds(t);
  uint16_t pending = static_cast<uint16_t>(t.pendingRecompute);

  // A full recompute marks every score of every player except the start score. The start score of a
  // super-bar member depends on his membership as it stood, so it is recomputed only where something it
  // depends on changed (strength, bars, flags); a loaded file keeps the start scores it was saved with.
  if (pending & PendingRecompute::AllScores) {
    pending |= PendingRecompute::Sort | PendingRecompute::RebuildLists;
    for (int i = 0; i < count; ++i) t.player(i).recalc |= AllScoreMarks;
  }
  if (pending & PendingRecompute::CriteriaChanged) {
    pending |= PendingRecompute::Sort;
    const int16_t mask = criteriaMaskOf(t.placementCriteria);
    const uint16_t added = static_cast<uint16_t>(mask & ~t.criteriaMask);
    if (added != 0)
      for (int i = 0; i < count; ++i) t.player(i).recalc |= added;
    t.criteriaMask = mask;
  }

  // Current-round records follow the lists first, so that the scores below read the edited round.
  bool refiled = false;
  for (int i = 0; i < count; ++i) {
    TPlayer& p = t.player(i);
    if (p.recalc & RecalcFlags::Rederive) {
      p.recalc |= RecalcFlags::Mms | RecalcFlags::Wins;
      pending |= PendingRecompute::Sort;
      t.rederivePlayer(i);
    }
    if (t.player(i).recalc & RecalcFlags::Refile) {
      t.refilePlayer(i);
      refiled = true;
    }
  }

  // Dependency marking. A new start score means a new MMS; a new MMS (or any change of the player's own
  // records, which the callers mark as MMS) changes the player's own wins, CUSS and tie-breaks, and the
  // SOS, SOS plus wins twice and SODOS of everybody whose counted games name him; a new SOS changes the
  // player's own SOSOS (byes, unpaired rounds) and that of everybody whose games name him. The readers are
  // found through their own records, so a score is redone wherever it is read.
  constexpr uint16_t ownMarks =
      RecalcFlags::Wins | RecalcFlags::Cuss | RecalcFlags::Sos | RecalcFlags::Sos2w | RecalcFlags::Sodos;
  constexpr uint16_t readerMarks = RecalcFlags::Sos | RecalcFlags::Sos2w | RecalcFlags::Sodos;
  // The pass over the readers reads each player's records in a row and looks the opponents up in a flat
  // table of marks, which keeps it cheap enough to run over the whole table after every change.
  std::vector<char> changed(static_cast<std::size_t>(count), 0);
  auto readsChanged = [&](const TPlayer& p) {
    for (int r = 0; r < n; ++r) {
      const GameRecord& g = p.games[static_cast<std::size_t>(r)];
      if (kindOf(g) == RoundKind::Game && g.opponent < count && changed[static_cast<std::size_t>(g.opponent)])
        return true;
    }
    return false;
  };
  bool anyMms = false;
  for (int i = 0; i < count; ++i) {
    TPlayer& p = t.player(i);
    if (p.recalc & RecalcFlags::Smms) p.recalc |= RecalcFlags::SmmsChanged | RecalcFlags::Mms;
    if (p.recalc & RecalcFlags::Mms) {
      p.recalc |= ownMarks;
      changed[static_cast<std::size_t>(i)] = 1;
      anyMms = true;
    }
  }
  if (anyMms)
    for (int i = 0; i < count; ++i)
      if (readsChanged(t.player(i))) t.player(i).recalc |= readerMarks;
  bool anySos = false;
  for (int i = 0; i < count; ++i) {
    const bool sos = (t.player(i).recalc & RecalcFlags::Sos) != 0;
    changed[static_cast<std::size_t>(i)] = sos ? 1 : 0;
    anySos = anySos || sos;
  }
  if (anySos)
    for (int i = 0; i < count; ++i)
      if (changed[static_cast<std::size_t>(i)] || readsChanged(t.player(i))) t.player(i).recalc |= RecalcFlags::Sosos;

  // The score steps, in the order in which they read each other.
  bool anyScore = false;
  auto eachMarked = [&](uint16_t bit, auto&& compute) {
    for (int i = 0; i < count; ++i) {
      TPlayer& p = t.player(i);
      if (p.recalc & bit) {
        compute(p);
        anyScore = true;
      }
    }
  };
  eachMarked(RecalcFlags::Smms, [&](TPlayer& p) {
    const StartScore s = computeStartScore(t, p);
    p.smms = s.smms;
    p.flags = static_cast<uint16_t>((p.flags & ~(PlayerFlags::TopBarGroup | PlayerFlags::BottomBarGroup)) | s.barFlags);
    p.recalc &= static_cast<uint16_t>(~RecalcFlags::SmmsChanged);
  });
  eachMarked(RecalcFlags::Mms, [&](TPlayer& p) { p.mms = score16(mmsKernel(t, p, p.smms, n)); });
  eachMarked(RecalcFlags::Wins, [&](TPlayer& p) { p.wins = score16(winsKernel(p, n)); });
  eachMarked(RecalcFlags::Cuss, [&](TPlayer& p) { p.cuss = score16(cussKernel(t, p, p.smms, n)); });
  auto storedMms = [&](int j) { return isPlayerIndex(t, j) ? static_cast<int>(t.player(j).mms) : 0; };
  eachMarked(RecalcFlags::Sos,
             [&](TPlayer& p) { p.sos = score16(opponentSums(t, p, n, p.smms, p.mms, storedMms).sos); });
  eachMarked(RecalcFlags::Sos2w,
             [&](TPlayer& p) { p.sos2w = score16(opponentSums(t, p, n, p.smms, p.mms, storedMms).sos2w); });
  eachMarked(RecalcFlags::Sodos,
             [&](TPlayer& p) { p.sodos = score16(opponentSums(t, p, n, p.smms, p.mms, storedMms).sodos); });
  auto storedSos = [&](int j) { return isPlayerIndex(t, j) ? static_cast<int32_t>(t.player(j).sos) : 0; };
  eachMarked(RecalcFlags::Sosos, [&](TPlayer& p) { p.sosos = sososKernel(p, n, p.smms, p.sos, storedSos); });
  for (int i = 0; i < count; ++i) t.player(i).recalc = 0;
  if (anyScore) pending |= PendingRecompute::Sort;

  if (pending & PendingRecompute::Sort) {
    sortPlayers(t);
  }
  if (pending & PendingRecompute::RebuildLists) {
    MmsCacheScope cache(t, clampRounds(t.currentRound - 1));
    t.rebuildRoundLists();
  } else if ((pending & PendingRecompute::Sort) || refiled) {
    // The lists were filed by the scores and the order before this pass; re-sorting renumbers them but
    // does not reorder them, so put them back into placement order under the new scores.
    sortRoundList(t, t.freePlayers);
    sortRoundList(t, t.notPlayingPlayers);
  }

  t.pendingRecompute = 0;
  t.saved = 0;
}

std::vector<PlayerScores> computeAllScores(const Tournament& t) {
  const int count = t.playerCount();
  const int n = countedRounds(t);
  std::vector<PlayerScores> s(static_cast<std::size_t>(count));
  auto at = [&](int j) -> PlayerScores& { return s[static_cast<std::size_t>(j)]; };
  for (int i = 0; i < count; ++i) {
    const StartScore start = computeStartScore(t, t.player(i));
    at(i).smms = start.smms;
    at(i).barFlags = start.barFlags;
  }
  for (int i = 0; i < count; ++i) {
    const TPlayer& p = t.player(i);
    at(i).mms = score16(mmsKernel(t, p, at(i).smms, n));
    at(i).wins = score16(winsKernel(p, n));
    at(i).cuss = score16(cussKernel(t, p, at(i).smms, n));
  }
  auto mmsOf = [&](int j) { return isPlayerIndex(t, j) ? static_cast<int>(at(j).mms) : 0; };
  for (int i = 0; i < count; ++i) {
    const OpponentSums sums = opponentSums(t, t.player(i), n, at(i).smms, at(i).mms, mmsOf);
    at(i).sos = score16(sums.sos);
    at(i).sos2w = score16(sums.sos2w);
    at(i).sodos = score16(sums.sodos);
  }
  auto sosOf = [&](int j) { return isPlayerIndex(t, j) ? static_cast<int32_t>(at(j).sos) : 0; };
  for (int i = 0; i < count; ++i) at(i).sosos = sososKernel(t.player(i), n, at(i).smms, at(i).sos, sosOf);
  return s;
}

PlayerScores storedScores(const Tournament& t, int i) {
  PlayerScores s;
  if (!isPlayerIndex(t, i)) return s;
  const TPlayer& p = t.player(i);
  s.smms = p.smms;
  s.mms = p.mms;
  s.wins = p.wins;
  s.sos = p.sos;
  s.sodos = p.sodos;
  s.cuss = p.cuss;
  s.sos2w = p.sos2w;
  s.sosos = p.sosos;
  s.barFlags = p.flags & (PlayerFlags::TopBarGroup | PlayerFlags::BottomBarGroup);
  return s;
}

std::string scoreText(int32_t quarterPoints) {
  const int64_t v = quarterPoints;
  const int64_t magnitude = v < 0 ? -v : v;
  std::string text = v < 0 ? "-" : "";
  text += std::to_string(magnitude / 4);
  static constexpr const char* fractions[] = {"", "\xBC", "\xBD", "\xBE"};
  text += fractions[magnitude % 4];
  return text;
}

}  // namespace talvoren
