#include "reports/exports.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "model/scores.h"
#include "reports/detail/counting.h"
#include "reports/printed_lists.h"
#include "reports/walllist.h"

namespace talvoren {

namespace {

std::string cut(const std::string& s, std::size_t n) { return s.substr(0, std::min(s.size(), n)); }

// A score text whose final "½" becomes "=" (the rating program's half).
std::string halfReplaced(int32_t quarterPoints) {
  std::string s = scoreText(quarterPoints);
  if (!s.empty() && s.back() == '\xBD') s.back() = '=';
  return s;
}

const GameRecord& game(const Tournament& t, int i, int r) { return t.player(i).games[static_cast<std::size_t>(r - 1)]; }

using detail::winsOver;

bool playsEveryRound(const Tournament& t, int i, int n) {
  for (int r = 1; r <= n && r <= MaxRounds; ++r)
    if (game(t, i, r).flags & GameFlags::NotPlaying) return false;
  return true;
}

int countedRoundsOf(const Tournament& t) { return std::clamp(countedRounds(t), 0, static_cast<int>(MaxRounds)); }

}  // namespace

std::vector<std::string> pairingResultsLines(Tournament& t) {
  std::vector<std::string> lines;
  lines.push_back(t.title + " - Round " + std::to_string(t.currentRound));
  int counter = 1;
  lines.push_back(pairingLine(t, -1, counter));
  for (int k = 0; k < static_cast<int>(t.pairings.size()); ++k) lines.push_back(pairingLine(t, k, counter));
  return lines;
}

std::vector<std::string> walllistLines(const Tournament& t) {
  int layout = t.exportWithTabs == 1 ? LayoutTabs : LayoutBlanks;
  std::vector<std::string> lines;
  lines.push_back(walllistRow(t, WalllistHeader, layout));
  for (int i = 0; i < t.playerCount(); ++i) lines.push_back(walllistRow(t, i, layout));
  return lines;
}

std::string ratingRoundField(const Tournament& t, int i, int r) {
  const GameRecord& g = game(t, i, r);
  if (g.opponent == Bye) return "0+";
  if (g.flags & GameFlags::NotPlaying) return "0=";
  if (g.opponent < 0) return "?";
  std::string s = std::to_string(g.opponent + 1);
  s += detail::resultMarks(g.flags);
  s += (g.flags & GameFlags::WithoutFightMask) ? '!' : '/';
  if (g.flags & GameFlags::Black) s += 'b';
  if (g.flags & GameFlags::White) s += 'w';
  if (g.flags & GameFlags::HandicapGame) {
    std::string h = handicapText(g.handicap);
    if (!h.empty() && h.back() == '\xBD') h.pop_back();
    s += h;
  } else {
    s += '0';
  }
  return s;
}

std::vector<std::string> ratingListLines(const Tournament& t) {
  std::vector<std::string> lines;
  lines.push_back("; " + t.title);
  const int counted = countedRoundsOf(t);
  const int rounds = std::clamp(static_cast<int>(t.currentRound), 0, static_cast<int>(MaxRounds));
  for (int i = 0; i < t.playerCount(); ++i) {
    const TPlayer& p = t.player(i);
    std::string line = std::to_string(i + 1);
    line += '\t' + p.surname + (p.firstName.empty() ? std::string() : " " + p.firstName);
    line += '\t' + cut(strengthShortText(p.strength), 2);
    line += '\t' + (p.country == 1 ? std::string("XX") : cut(t.countryName(p.country), 2));
    line += '\t' + (p.club == 1 ? std::string("xxx") : cut(t.clubName(p.club), 4));
    line += '\t' + halfReplaced(p.mms);
    line += '\t' + scoreText(winsOver(t, i, counted));
    for (int k = 0; k < MaxCriteria; ++k) {
      int code = t.placementCriteria[static_cast<std::size_t>(k)];
      if (code == EndOfCriteria) break;
      if (std::optional<int32_t> v = detail::criteriaScore(p, code)) line += '\t' + halfReplaced(*v);
    }
    for (int r = 1; r <= rounds; ++r) line += '\t' + ratingRoundField(t, i, r);
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> statisticsLines(const Tournament& t) {
  std::vector<std::string> lines;
  const int n = t.playerCount();
  const int counted = countedRoundsOf(t);

  lines.push_back("Nations with the number of players from that country:");
  for (std::size_t k = 0; k < t.countries.size(); ++k) {
    int count = 0;
    for (int i = 0; i < n; ++i) count += t.player(i).country == static_cast<int>(k + 1);
    if (count > 0) lines.push_back(t.countries[k] + "\t" + std::to_string(count));
  }

  lines.push_back("");
  lines.push_back("Club, Number players from club, Games played, Winning percentage");
  for (std::size_t k = 0; k < t.clubs.size(); ++k) {
    int count = 0, games = 0, wins = 0;
    for (int i = 0; i < n; ++i) {
      if (t.player(i).club != static_cast<int>(k + 1)) continue;
      ++count;
      for (int r = 1; r <= counted; ++r) games += !(game(t, i, r).flags & GameFlags::NotPlaying);
      wins += winsOver(t, i, counted);
    }
    if (count == 0) continue;
    std::string line = t.clubs[k] + "\t" + std::to_string(count);
    if (games > 0) {
      float percent = static_cast<float>(static_cast<double>(wins) / games * 25.0);
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(percent));
      line += "\t" + std::to_string(games) + "\t" + buf;
    }
    lines.push_back(std::move(line));
  }

  lines.push_back("");
  lines.push_back("Rank distribution:");
  if (n > 0) {
    Strength weakest = t.player(0).strength, strongest = t.player(0).strength;
    for (int i = 1; i < n; ++i) {
      weakest = std::max(weakest, t.player(i).strength);
      strongest = std::min(strongest, t.player(i).strength);
    }
    if (weakest != InvalidStrength) {
      for (int s = weakest; s >= strongest; --s) {
        int count = 0;
        for (int i = 0; i < n; ++i) count += t.player(i).strength == s;
        lines.push_back(strengthLongText(static_cast<Strength>(s)) + "\t" + std::to_string(count));
      }
    }
  }

  lines.push_back("");
  lines.push_back("Distribution of wins (there are only those players in this statistic who played all rounds):");
  if (counted >= 1) {
    for (int k = 0; k <= 2 * counted; ++k) {
      int count = 0;
      for (int i = 0; i < n; ++i)
        if (playsEveryRound(t, i, counted) && winsOver(t, i, counted) / 2 == k) ++count;
      std::string value = std::to_string(k / 2);
      if (k % 2) value += '\xBD';
      lines.push_back(value + "\t" + std::to_string(count));
    }
  }
  return lines;
}

bool writeTextLines(const std::string& path, const std::vector<std::string>& lines, MessageSink& messages,
                    FileSystem& fs, std::string* reason) {
  std::string content;
  for (const std::string& line : lines) content += line + "\r\n";
  const WriteOutcome written = writeFileSafely(path, content, fs);
  if (!written) {
    if (reason) *reason = written.reason;
    messages.show(written.created ? "Error while writing file." : "Unable to create the file.", "Error", Buttons::Ok);
  }
  return written.ok;
}

bool exportPairingResults(Tournament& t, const std::string& path, MessageSink& messages, std::string* reason) {
  return writeTextLines(path, pairingResultsLines(t), messages, realFileSystem(), reason);
}

bool exportWalllist(const Tournament& t, const std::string& path, MessageSink& messages, std::string* reason) {
  return writeTextLines(path, walllistLines(t), messages, realFileSystem(), reason);
}

bool exportRatingList(const Tournament& t, const std::string& path, MessageSink& messages, std::string* reason) {
  return writeTextLines(path, ratingListLines(t), messages, realFileSystem(), reason);
}

bool exportStatistics(const Tournament& t, const std::string& path, MessageSink& messages, std::string* reason) {
  return writeTextLines(path, statisticsLines(t), messages, realFileSystem(), reason);
}

}  // namespace talvoren
