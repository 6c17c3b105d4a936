#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/tournament.h"

namespace talvoren {

// The edits a user can make to a tournament, one function each. Every front-end (the views, the dialogs'
// forms, the command-line driver, the shell) changes a tournament through these: each writes the fields and
// sets the marks (RecalcFlags of the players, pendingRecompute of the tournament) that tell `recompute` what
// to redo. None of them calls `recompute`; the caller does once its command ends. Only src/model sets marks.

// ---- results and boards of the current round's pairings

/// Gives pairing k the result `result` (a GameFlags result bit), keeping its other flags; both players are
/// re-derived when it changed. False (nothing changed) for a k outside the list.
bool setPairingResult(Tournament& t, int k, uint16_t result);
/// Steps the result of pairing k forward or backward through the result cycle (a click in the pairing view).
bool stepPairingResultFlags(Tournament& t, int k, bool forward);
/// Gives pairing k the board `board` (0 = none); both players are re-derived and the round lists rebuilt.
bool setPairingBoard(Tournament& t, int k, int16_t board);
/// A changed result of a game (setPairingResult, stepPairingResultFlags, finishPairingEdit) in a round before
/// one that is paired already marks every such later round as paired on the old scores (stalePairingRounds)
/// and leaves the first of them in correctionNotice. Answers that round and clears it (0: none).
int takeCorrectionNotice(Tournament& t);
/// Whether the current round's pairing was made before a result of an earlier round changed.
bool pairedOnOldScores(const Tournament& t);
/// Marks both players of pairing k (the bye never) to re-derive their current-round record from it.
void markPairingChanged(Tournament& t, int k);
/// Marks player p (a player index; the bye and other values are ignored) to re-derive its current-round
/// record, plus the RecalcFlags `more`.
void markPlayerRederive(Tournament& t, int p, uint16_t more = 0);
/// A pairing dialog on pairing k closed: its record is written into both players, who re-derive when its
/// flags differ from `flagsAtOpen` (always with `flagsAtOpen` −1).
void finishPairingEdit(Tournament& t, int k, int flagsAtOpen = -1);
/// Stores a new pairing of the current round (insertPairing) and marks both players; answers its index,
/// −1 when nothing was stored.
int storePairing(Tournament& t, int16_t black, int16_t white, uint16_t flags, int16_t handicap, int16_t board);
/// A pairing run stored its pairings: every score is computed again, and the round is no longer one paired
/// on old scores.
void pairingsStored(Tournament& t);
/// Fix board numbers: every pairing without a board gets the next one; the round lists are rebuilt.
void fixBoards(Tournament& t);
/// Unfix board numbers: every board of the current round becomes 0; the round lists are rebuilt.
void unfixBoards(Tournament& t);

// ---- who plays

/// Player i plays (or not) in the current round: its current-round record becomes a fresh record (with
/// NotPlaying when not), it is filed into the free or the not-playing list, and its MMS is recomputed.
void setPlayingInCurrentRound(Tournament& t, int i, bool playing);
/// Player p plays (or not) in round `round` (1-based; the record's NotPlaying flag only). Its MMS is
/// recomputed; it is re-filed when `round` is `currentRound` and the flag changed. Works on a working copy too.
void setPlaysInRound(TPlayer& p, int round, bool plays, int currentRound);
/// The rounds from `fromRound` to `numberOfRounds` in which player p has an opponent or the BYE.
std::vector<int> pairedRoundsFrom(const TPlayer& p, int fromRound, int numberOfRounds);
/// Withdrawal: player p does not play from `fromRound` to the last round and is marked as withdrawn
/// (withdrawnFrom). False, and nothing changed, for a round outside 1 … numberOfRounds or when p already has
/// an opponent or the BYE in one of those rounds (pairedRoundsFrom names them). Works on a working copy too.
bool withdrawPlayer(TPlayer& p, int fromRound, int numberOfRounds, int currentRound);
/// The withdrawal undone: p plays again from the round it withdrew from, or from the current round when that
/// is later (the rounds gone by stay not played). False when p has not withdrawn.
/// (Playing again in any of those rounds, setPlaysInRound, also ends the withdrawal.)
bool returnFromWithdrawal(TPlayer& p, int numberOfRounds, int currentRound);
/// Player p's game records were written directly (which rounds it plays, a result in an earlier round): its
/// MMS and every score that reads it are recomputed; with `refile` it is filed anew into the current round's
/// lists.
void recordsChanged(TPlayer& p, bool refile);
/// Final registration from `fromRound` on (the rounds before stay not played).
void registerFinal(TPlayer& p, int fromRound);
/// Preliminary registration: every round not played.
void registerPreliminary(TPlayer& p);
/// Marks a player about to be added to the table (addPlayer): its start score, its filing into the current
/// round's lists and the scores the placement criteria read are computed by the next recompute.
void markNewPlayer(const Tournament& t, TPlayer& p);
/// Writes the working copy `copy` back into player i (PlayerForm's OK), marking what changed.
void updatePlayer(Tournament& t, int i, const TPlayer& copy);

// ---- start scores

/// Super-bar membership of player p (its start score follows).
void setSuperBarMember(TPlayer& p, bool member);
/// The two start-score flags of "Flags and Rounds": super-bar membership and a fixed start score.
void setStartScoreFlags(TPlayer& p, bool superBar, bool smmsFixed);
/// A start score typed by hand (quarter points): it becomes fixed and MMS follows.
void setFixedStartScore(TPlayer& p, int16_t smms);
/// The McMahon bars: every start score is recomputed. False (nothing changed) when both stay as they are.
bool setBars(Tournament& t, Strength upper, Strength lower);
/// Marks every player's start score for recomputing (the bars or a rule of the start scores changed).
void startScoresChanged(Tournament& t);

// ---- rounds

/// What goToRound did.
struct RoundMove {
  bool moved = false;                // r was a round of the tournament (also when it was the current one)
  bool countingSwitchedOff = false;  // the new round has no pairing yet, so it is no longer counted
  explicit operator bool() const { return moved; }
};
/// Makes round r current (1 … numberOfRounds) as "Goto Round" and the round keys do: the round's lists are
/// rebuilt and every score is recomputed (also when r is the current round). Moving to another round that has
/// no pairing yet switches "Take current round in account" off, so that a round without games is never
/// counted (every player would score as not playing); the answer says so, and so does countingOffRound until
/// the switch or the round changes. Nothing changes for an r outside 1 … numberOfRounds.
RoundMove goToRound(Tournament& t, int r);
/// The number of rounds (1 … MaxRounds) with every score recomputed; false (nothing changed) for another n
/// or the same number.
bool changeNumberOfRounds(Tournament& t, int n);
/// "Take current round in account" on or off; every score is recomputed. False when it stays as it was.
/// Also forgets that a round move switched it off (countingOffRound).
bool setTakeCurrentRound(Tournament& t, bool on);

// ---- settings that every score or the order reads

/// The placement criteria: the order and the scores it needs follow. False when they stay as they were.
bool setPlacementCriteria(Tournament& t, const std::array<int16_t, MaxCriteria>& criteria);
/// The tournament's option "a round not played scores 0" (instead of ½ point): every score follows. False when
/// it stays as it was.
bool setNotPlayedScoresZero(Tournament& t, bool on);
/// A setting that the placement order reads changed (criteria, extra criteria, winner groups' use of them).
void orderChanged(Tournament& t);
/// A setting that every score reads changed (handicap in tie-breaks, rounds not played, the current round).
void scoresChanged(Tournament& t);
/// The whole tournament is new to the program (loaded, created, imported into): everything is recomputed.
void everythingChanged(Tournament& t);
/// A tournament just read from a file: whatever marks it held are dropped, and everything is recomputed.
void readFromFile(Tournament& t);
/// A player just read from a file carries no marks (its reader's caller marks what it needs).
void clearMarks(TPlayer& p);

}  // namespace talvoren
