/*
 * Turns a tournament into the texts of a status display, without changing it or keeping any state
 * between calls. The status lines are label and value pairs, and one more follows when
 * countingSwitchedOff holds. The results text takes its two numbers from resultsEntered, which
 * goes through the current pairings afresh at each call.
 */
#include "shell/status_view_model.h"

namespace talvoren {

std::vector<StatusLine> statusViewLines(const Tournament& t) {
  int inRound = 0;
  if (t.currentRound >= 1 && t.currentRound <= MaxRounds)
    for (int i = 0; i < t.playerCount(); ++i)
      if (!(t.currentGame(i).flags & GameFlags::NotPlaying)) ++inRound;
  // A description with line breaks is drawn as one line: the view draws the text as it is, without breaking.
  std::vector<StatusLine> lines{
      {"Title", ": " + (t.title.empty() ? std::string("no title") : t.title)},
      {"Description", ": " + (t.description.empty() ? std::string("no description") : t.description)},
      {"Participants (total)", ": " + std::to_string(t.playerCount())},
      {"Participants in this round", ": " + std::to_string(inRound)},
      {"Number of Rounds", ": " + std::to_string(t.numberOfRounds)},
      {"Current Round", ": " + std::to_string(t.currentRound)},
      {"File", ": " + t.filePath},
      {"File-Version", ": " + std::to_string(t.fileVersion)},
      {"Version used to create this tournament", ": " + t.createdWith},
      {"Version used for last save", ": " + t.lastSavedWith},
  };
  // After the ten facts: a move to a round without pairings switched the counting of the current round off.
  if (countingSwitchedOff(t)) lines.push_back({"Current round counted", ": " + countingSwitchedOffText(t)});
  return lines;
}

bool countingSwitchedOff(const Tournament& t) {
  // The notice belongs to one round: with countingOffRound 3 it shows only while round 3 is
  // current, and it ends as soon as takeCurrentRound is set again.
  return t.countingOffRound != 0 && t.countingOffRound == t.currentRound && t.takeCurrentRound == 0;
}

std::string countingSwitchedOffText(const Tournament& t) {
  return "no - round " + std::to_string(t.currentRound) +
         " has no pairing yet, so \"Take current round in account\" was switched off";
}

ResultsEntered resultsEntered(const Tournament& t) {
  ResultsEntered r;
  for (const Pairing& p : t.pairings) {
    // The BYE has a negative index, so its pairing adds to neither number.
    if (p.black < 0 || p.white < 0) continue;
    ++r.games;
    // A game marked NoResult counts in games but not in entered, even if another bit of ResultMask
    // is set.
    if ((p.flags & GameFlags::ResultMask) != 0 && !(p.flags & GameFlags::NoResult)) ++r.entered;
  }
  return r;
}

std::string roundOfRounds(const Tournament& t) {
  return "Round " + std::to_string(t.currentRound) + " of " + std::to_string(t.numberOfRounds);
}

std::string resultsEnteredText(const Tournament& t) {
  const ResultsEntered r = resultsEntered(t);
  return std::to_string(r.entered) + " of " + std::to_string(r.games) + " results entered";
}

}  // namespace talvoren
