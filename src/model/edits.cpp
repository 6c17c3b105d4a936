#include "model/edits.h"

#include <algorithm>

namespace talvoren {

namespace {

bool isPlayerIndex(const Tournament& t, int i) { return i >= 0 && i < t.playerCount(); }

Pairing* pairingAt(Tournament& t, int k) {
  if (k < 0 || k >= static_cast<int>(t.pairings.size())) return nullptr;
  return &t.pairings[static_cast<std::size_t>(k)];
}

void setNotPlaying(GameRecord& g, bool notPlaying) {
  g.flags = notPlaying ? static_cast<uint16_t>(g.flags | GameFlags::NotPlaying)
                       : static_cast<uint16_t>(g.flags & ~GameFlags::NotPlaying);
}

// Whether any player has an opponent or the BYE in round r (1-based).
bool roundHasPairing(const Tournament& t, int r) {
  for (int i = 0; i < t.playerCount(); ++i) {
    const GameRecord& g = t.player(i).games[static_cast<std::size_t>(r - 1)];
    if (g.opponent != NoOpponent && !(g.flags & GameFlags::NotPlaying)) return true;
  }
  return false;
}

// The result of a game of the current round changed: every later round that is paired already was paired on
// the old scores.
void resultCorrected(Tournament& t) {
  t.correctionNotice = 0;
  for (int r = t.currentRound + 1; r <= t.numberOfRounds && r <= MaxRounds; ++r) {
    if (!roundHasPairing(t, r)) continue;
    t.stalePairingRounds |= 1u << (r - 1);
    if (t.correctionNotice == 0) t.correctionNotice = static_cast<int16_t>(r);
  }
}

bool isGame(const Pairing& p) { return p.black >= 0 && p.white >= 0; }

}  // namespace

// ---- results and boards

bool setPairingResult(Tournament& t, int k, uint16_t result) {
  Pairing* p = pairingAt(t, k);
  if (!p) return false;
  const auto flags = static_cast<uint16_t>((p->flags & ~GameFlags::ResultMask) | (result & GameFlags::ResultMask));
  if (flags != p->flags) {
    p->flags = flags;
    markPairingChanged(t, k);
    if (isGame(*p)) resultCorrected(t);
  }
  return true;
}

bool stepPairingResultFlags(Tournament& t, int k, bool forward) {
  Pairing* p = pairingAt(t, k);
  if (!p) return false;
  const uint16_t before = p->flags;
  p->flags = forward ? stepResultForward(p->flags) : stepResultBackward(p->flags);
  markPairingChanged(t, k);
  if (isGame(*p) && p->flags != before) resultCorrected(t);
  return true;
}

bool setPairingBoard(Tournament& t, int k, int16_t board) {
  Pairing* p = pairingAt(t, k);
  if (!p) return false;
  p->board = board;
  t.pendingRecompute |= PendingRecompute::RebuildLists;
  markPairingChanged(t, k);
  return true;
}

void markPairingChanged(Tournament& t, int k) {
  const Pairing* p = pairingAt(t, k);
  if (!p) return;
  markPlayerRederive(t, p->black);
  markPlayerRederive(t, p->white);
}

void markPlayerRederive(Tournament& t, int p, uint16_t more) {
  if (isPlayerIndex(t, p)) t.player(p).recalc |= static_cast<uint16_t>(RecalcFlags::Rederive | more);
}

void finishPairingEdit(Tournament& t, int k, int flagsAtOpen) {
  const Pairing* p = pairingAt(t, k);
  if (!p) return;
  t.applyPairing(k);
  if (flagsAtOpen < 0 || p->flags != flagsAtOpen) markPairingChanged(t, k);
  if (flagsAtOpen >= 0 && isGame(*p) && (p->flags & GameFlags::ResultMask) != (flagsAtOpen & GameFlags::ResultMask))
    resultCorrected(t);
}

int takeCorrectionNotice(Tournament& t) {
  const int r = t.correctionNotice;
  t.correctionNotice = 0;
  return r;
}

bool pairedOnOldScores(const Tournament& t) {
  return t.currentRound >= 1 && t.currentRound <= MaxRounds && !t.pairings.empty() &&
         (t.stalePairingRounds & (1u << (t.currentRound - 1))) != 0;
}

int storePairing(Tournament& t, int16_t black, int16_t white, uint16_t flags, int16_t handicap, int16_t board) {
  const int k = t.insertPairing(black, white, flags, handicap, board);
  if (k < 0) return k;
  markPlayerRederive(t, black);
  markPlayerRederive(t, white);
  return k;
}

void pairingsStored(Tournament& t) {
  t.pendingRecompute |= PendingRecompute::AllScores;
  if (t.currentRound >= 1 && t.currentRound <= MaxRounds) t.stalePairingRounds &= ~(1u << (t.currentRound - 1));
}

void fixBoards(Tournament& t) {
  t.numberBoards();
  t.pendingRecompute |= PendingRecompute::RebuildLists;
}

void unfixBoards(Tournament& t) {
  t.clearBoards();
  t.pendingRecompute |= PendingRecompute::RebuildLists;
}

// ---- who plays

void setPlayingInCurrentRound(Tournament& t, int i, bool playing) {
  if (!isPlayerIndex(t, i) || t.currentRound < 1 || t.currentRound > MaxRounds) return;
  t.currentGame(i) = playing ? GameRecord{} : GameRecord{NoOpponent, GameFlags::NotPlaying, 0, 0};
  t.refilePlayer(i);
  t.player(i).recalc |= RecalcFlags::Mms;
}

void setPlaysInRound(TPlayer& p, int round, bool plays, int currentRound) {
  if (round < 1 || round > MaxRounds) return;
  GameRecord& g = p.games[static_cast<std::size_t>(round - 1)];
  const uint16_t before = g.flags;
  setNotPlaying(g, !plays);
  if (g.flags != before && round == currentRound) p.recalc |= RecalcFlags::Refile;
  p.recalc |= RecalcFlags::Mms;
  // Playing again in a round after the withdrawal ends it.
  if (plays && p.withdrawnFrom != 0 && round >= p.withdrawnFrom) p.withdrawnFrom = 0;
}

std::vector<int> pairedRoundsFrom(const TPlayer& p, int fromRound, int numberOfRounds) {
  std::vector<int> rounds;
  for (int r = std::max(fromRound, 1); r <= numberOfRounds && r <= MaxRounds; ++r)
    if (p.games[static_cast<std::size_t>(r - 1)].opponent != NoOpponent) rounds.push_back(r);
  return rounds;
}

bool withdrawPlayer(TPlayer& p, int fromRound, int numberOfRounds, int currentRound) {
  if (fromRound < 1 || fromRound > numberOfRounds || fromRound > MaxRounds) return false;
  if (!pairedRoundsFrom(p, fromRound, numberOfRounds).empty()) return false;
  for (int r = fromRound; r <= numberOfRounds && r <= MaxRounds; ++r) setPlaysInRound(p, r, false, currentRound);
  p.withdrawnFrom = static_cast<int16_t>(fromRound);
  return true;
}

bool returnFromWithdrawal(TPlayer& p, int numberOfRounds, int currentRound) {
  if (p.withdrawnFrom == 0) return false;
  // Rounds gone by stay not played: he cannot have played them.
  const int from = std::max<int>(p.withdrawnFrom, currentRound);
  for (int r = from; r <= numberOfRounds && r <= MaxRounds; ++r) setPlaysInRound(p, r, true, currentRound);
  p.withdrawnFrom = 0;
  return true;
}

void recordsChanged(TPlayer& p, bool refile) {
  p.recalc |= RecalcFlags::Mms;
  if (refile) p.recalc |= RecalcFlags::Refile;
}

void registerFinal(TPlayer& p, int fromRound) {
  for (int r = std::max(fromRound, 1); r <= MaxRounds; ++r)
    setNotPlaying(p.games[static_cast<std::size_t>(r - 1)], false);
  p.flags = static_cast<uint16_t>((p.flags | PlayerFlags::Final) & ~PlayerFlags::Preliminary);
  p.recalc |= RecalcFlags::Refile | RecalcFlags::Mms;
  p.withdrawnFrom = 0;
}

void registerPreliminary(TPlayer& p) {
  for (GameRecord& g : p.games) setNotPlaying(g, true);
  p.flags = static_cast<uint16_t>((p.flags | PlayerFlags::Preliminary) & ~PlayerFlags::Final);
  p.recalc |= RecalcFlags::Refile | RecalcFlags::Mms;
  p.withdrawnFrom = 0;
}

void markNewPlayer(const Tournament& t, TPlayer& p) {
  p.recalc = static_cast<uint16_t>(static_cast<uint16_t>(t.criteriaMask) | RecalcFlags::Smms | RecalcFlags::Refile);
}

void updatePlayer(Tournament& t, int i, const TPlayer& copy) {
  if (!isPlayerIndex(t, i)) return;
  t.player(i).copyFrom(copy, true, t.numberOfRounds, t.currentRound);
}

// ---- start scores

void setSuperBarMember(TPlayer& p, bool member) {
  p.flags = static_cast<uint16_t>(member ? (p.flags | PlayerFlags::SuperBar) : (p.flags & ~PlayerFlags::SuperBar));
  p.recalc |= RecalcFlags::Smms;  // the super-bar bonus is part of the start score
}

void setStartScoreFlags(TPlayer& p, bool superBar, bool smmsFixed) {
  const uint16_t before = p.flags;
  p.flags = static_cast<uint16_t>(p.flags & ~(PlayerFlags::SuperBar | PlayerFlags::SmmsFixed));
  if (superBar) p.flags |= PlayerFlags::SuperBar;
  if (smmsFixed) p.flags |= PlayerFlags::SmmsFixed;
  if (p.flags != before) p.recalc |= RecalcFlags::Smms;
}

void setFixedStartScore(TPlayer& p, int16_t smms) {
  p.smms = smms;
  p.flags |= PlayerFlags::SmmsFixed;
  p.recalc |= RecalcFlags::Mms;
}

bool setBars(Tournament& t, Strength upper, Strength lower) {
  if (upper == t.upperBar && lower == t.lowerBar) return false;
  t.upperBar = upper;
  t.lowerBar = lower;
  startScoresChanged(t);
  return true;
}

void startScoresChanged(Tournament& t) {
  for (int i = 0; i < t.playerCount(); ++i) t.player(i).recalc |= RecalcFlags::Smms;
}

// ---- rounds

RoundMove goToRound(Tournament& t, int r) {
  RoundMove move;
  const int before = t.currentRound;
  if (!t.setCurrentRound(r)) return move;
  move.moved = true;
  if (r == before) return move;
  t.countingOffRound = 0;
  if (t.takeCurrentRound != 0 && t.pairings.empty()) {
    t.takeCurrentRound = 0;
    t.countingOffRound = static_cast<int16_t>(r);
    move.countingSwitchedOff = true;
  }
  return move;
}

bool changeNumberOfRounds(Tournament& t, int n) {
  if (n == t.numberOfRounds) return false;
  if (!t.setNumberOfRounds(n)) return false;
  scoresChanged(t);
  return true;
}

bool setTakeCurrentRound(Tournament& t, bool on) {
  const int16_t value = on ? 1 : 0;
  if (t.takeCurrentRound == value) return false;
  t.takeCurrentRound = value;
  t.countingOffRound = 0;
  scoresChanged(t);
  return true;
}

// ---- settings

bool setNotPlayedScoresZero(Tournament& t, bool on) {
  const int16_t value = on ? 1 : 0;
  if (t.notPlayedScoresZero == value) return false;
  t.notPlayedScoresZero = value;
  scoresChanged(t);
  return true;
}

bool setPlacementCriteria(Tournament& t, const std::array<int16_t, MaxCriteria>& criteria) {
  if (criteria == t.placementCriteria) return false;
  t.placementCriteria = criteria;
  orderChanged(t);
  return true;
}

void orderChanged(Tournament& t) { t.pendingRecompute |= PendingRecompute::CriteriaChanged; }

void scoresChanged(Tournament& t) { t.pendingRecompute |= PendingRecompute::AllScores; }

void everythingChanged(Tournament& t) {
  t.pendingRecompute |= PendingRecompute::AllScores | PendingRecompute::CriteriaChanged;
}

void readFromFile(Tournament& t) {
  t.pendingRecompute = 0;
  everythingChanged(t);
}

void clearMarks(TPlayer& p) { p.recalc = 0; }

}  // namespace talvoren
