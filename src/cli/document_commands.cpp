// Commands on the tournament as a whole: new, info, set, round.

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "cli/command.h"
#include "model/edits.h"
#include "model/placement.h"
#include "model/scores.h"
#include "model/text.h"
#include "pairing/handicap.h"
#include "platform/native_path.h"
#include "shell/status_view_model.h"

namespace talvoren::cli {

namespace {

// ---- new

bool runNew(Context& ctx, const ParsedArgs& a) {
  std::error_code ec;
  if (std::filesystem::is_directory(pathFromUtf8(ctx.filePath), ec)) return ctx.fail("is a folder, not a file");
  if (!a.has("force") && std::filesystem::exists(pathFromUtf8(ctx.filePath), ec)) {
    return ctx.fail("the file already exists (use --force to replace it)");
  }
  int16_t system = a.has("swiss") ? 1 : 0;
  int rounds = 5;
  if (auto r = a.value("rounds")) {
    auto n = parseInteger(*r);
    if (!n || *n < 1 || *n > MaxRounds) {
      return ctx.fail("the number of rounds must be 1 to " + std::to_string(MaxRounds) + ", not \"" + *r + "\"");
    }
    rounds = static_cast<int>(*n);
  }
  std::string title = "Give me a name";
  std::string description;
  if (auto v = a.value("title")) {
    auto text = toDocumentText(ctx, *v, "--title");
    if (!text) return false;
    if (text->size() > TitleSize)
      return ctx.fail("the title is longer than " + std::to_string(TitleSize) + " characters");
    title = *text;
  }
  if (auto v = a.value("description")) {
    auto text = toDocumentText(ctx, *v, "--description");
    if (!text) return false;
    if (text->size() > DescriptionSize) {
      return ctx.fail("the description is longer than " + std::to_string(DescriptionSize) + " characters");
    }
    description = *text;
  }
  *ctx.owner = std::make_unique<Tournament>();
  ctx.t = ctx.owner->get();
  ctx.t->startNew(system, title, description, static_cast<int16_t>(rounds));
  everythingChanged(*ctx.t);
  *ctx.fonts = FontPair{};
  return true;
}

// ---- info

bool runInfo(Context& ctx, const ParsedArgs&) {
  std::vector<StatusLine> lines = statusViewLines(*ctx.t);
  std::size_t width = 0;
  for (const StatusLine& l : lines) width = std::max(width, l.label.size());
  for (const StatusLine& l : lines) {
    std::string value = l.value;  // a description may hold line breaks: the view draws it as one line
    std::replace(value.begin(), value.end(), '\n', ' ');
    std::replace(value.begin(), value.end(), '\r', ' ');
    // The file path is the file system's name (UTF-8), not a text of the tournament in Windows-1252.
    const bool path = l.label == "File";
    ctx.out += toTerminalText(l.label) + std::string(width - l.label.size(), ' ') +
               (path ? value : toTerminalText(value)) + "\n";
  }
  return true;
}

// ---- round

bool runRound(Context& ctx, const ParsedArgs& a) {
  auto r = parseRound(ctx, a.positional[0]);
  if (!r) return false;
  if (*r != ctx.t->currentRound && goToRound(*ctx.t, *r).countingSwitchedOff)
    ctx.notes +=
        "round " + std::to_string(*r) + " has no pairing yet: \"Take current round in account\" is switched off\n";
  ctx.out += "Current round: " + std::to_string(ctx.t->currentRound) + "\n";
  return true;
}

// ---- set

/// "3", "3.5" for a quarter-point value that is a multiple of a half point.
std::string halfPointsText(int quarter) {
  std::string t = std::to_string(quarter / 4);
  if (quarter % 4 != 0) t += ".5";
  return t;
}

std::string switchText(bool on) { return on ? "yes" : "no"; }

struct SetState {
  Tournament* t;
  bool roundsReduceAllowed;
  Strength upper;  // the bars as given; setBars takes both once every key is read
  Strength lower;
};

using Setter = std::function<std::optional<std::string>(SetState&, const std::string&)>;  // error or nullopt
using Getter = std::function<std::string(const Tournament&)>;

struct SetKey {
  std::string name;
  std::string help;
  Getter get;
  Setter set;
};

/// A yes/no setting; `everyScore`: every score reads it.
std::optional<std::string> setSwitch(int16_t& field, const std::string& v, Tournament& t, bool everyScore) {
  auto b = parseSwitch(v);
  if (!b) return "expects yes or no";
  int16_t value = *b ? 1 : 0;
  if (field != value) {
    field = value;
    if (everyScore) scoresChanged(t);
  }
  return std::nullopt;
}

std::optional<std::string> setRange(int32_t& field, const std::string& v, long lo, long hi) {
  auto n = parseInteger(v);
  if (!n || *n < lo || *n > hi) return "expects a number from " + std::to_string(lo) + " to " + std::to_string(hi);
  field = static_cast<int32_t>(*n);
  return std::nullopt;
}

std::optional<std::string> setRange16(int16_t& field, const std::string& v, long lo, long hi) {
  int32_t value = field;
  auto e = setRange(value, v, lo, hi);
  if (!e) field = static_cast<int16_t>(value);
  return e;
}

/// A handicap strategy word (category or main flags without the mode bits): "even", "mms:R", "strength:R" with the
/// reduction R in half stones.
using M = HandicapMode;
using Rd = HandicapRounding;

std::string strategyText(int word) {
  std::string mode = (word & M::ByStrength) != 0 ? "strength" : (word & M::ByMms) != 0 ? "mms" : "even";
  if (mode == "even") return mode;
  return mode + ":" + std::to_string(word >> M::ReductionShift);
}

std::optional<std::string> setStrategy(int16_t& word, const std::string& v) {
  std::string mode = v;
  long reduction = word >> M::ReductionShift;
  if (auto colon = v.find(':'); colon != std::string::npos) {
    mode = v.substr(0, colon);
    auto n = parseInteger(v.substr(colon + 1));
    if (!n || *n < 0 || *n > 10) return "the reduction must be 0 to 10 half stones";
    reduction = *n;
  }
  int bits;
  if (mode == "even") {
    bits = M::EvenOnly;
  } else if (mode == "mms") {
    bits = M::ByMms;
  } else if (mode == "strength") {
    bits = M::ByStrength;
  } else {
    return "expects even, mms[:R] or strength[:R] (R = reduction in half stones)";
  }
  word = static_cast<int16_t>((reduction << M::ReductionShift) | bits);
  return std::nullopt;
}

std::vector<SetKey> makeSetKeys() {
  std::vector<SetKey> keys;
  auto add = [&](std::string name, std::string help, Getter g, Setter s) {
    keys.push_back({std::move(name), std::move(help), std::move(g), std::move(s)});
  };
  add(
      "title", "tournament title (at most 49 characters)", [](const Tournament& t) { return t.title; },
      [](SetState& s, const std::string& v) -> std::optional<std::string> {
        if (v.size() > TitleSize) return "is longer than 49 characters";
        s.t->setTitle(v);
        return std::nullopt;
      });
  add(
      "description", "description (at most 254 characters)", [](const Tournament& t) { return t.description; },
      [](SetState& s, const std::string& v) -> std::optional<std::string> {
        if (v.size() > DescriptionSize) return "is longer than 254 characters";
        s.t->setDescription(v);
        return std::nullopt;
      });
  add(
      "rounds", "number of rounds, 1 to 18 (lowering it empties the rounds dropped; needs --yes when they hold games)",
      [](const Tournament& t) { return std::to_string(t.numberOfRounds); },
      [](SetState& s, const std::string& v) -> std::optional<std::string> {
        auto n = parseInteger(v);
        if (!n || *n < 1 || *n > MaxRounds) return "expects a number from 1 to 18";
        Tournament& t = *s.t;
        if (*n < t.numberOfRounds && !s.roundsReduceAllowed) {
          for (int i = 0; i < t.playerCount(); ++i) {
            for (int r = static_cast<int>(*n) + 1; r <= t.numberOfRounds; ++r) {
              if (t.player(i).games[static_cast<std::size_t>(r - 1)].opponent != NoOpponent) {
                return "round " + std::to_string(r) +
                       " already has pairings; reducing the number of rounds could lose data (add --yes to proceed)";
              }
            }
          }
        }
        changeNumberOfRounds(t, static_cast<int>(*n));
        return std::nullopt;
      });
  auto barSetter = [](bool upper) {
    return [upper](SetState& s, const std::string& v) -> std::optional<std::string> {
      Strength st = parseStrength(v);
      if (st == InvalidStrength || st < StrongestStrength || st > WeakestStrength) {
        return "expects a strength from 7d to 35k, such as 5d or 30k";
      }
      (upper ? s.upper : s.lower) = st;
      return std::nullopt;
    };
  };
  add(
      "upper-bar", "McMahon upper bar, e.g. 5d (never weaker than the lower bar)",
      [](const Tournament& t) { return strengthShortText(t.upperBar); }, barSetter(true));
  add(
      "lower-bar", "McMahon lower bar, e.g. 30k", [](const Tournament& t) { return strengthShortText(t.lowerBar); },
      barSetter(false));
  add(
      "take-current-round", "count the current round in the scores (yes/no)",
      [](const Tournament& t) { return switchText(t.takeCurrentRound != 0); },
      [](SetState& s, const std::string& v) -> std::optional<std::string> {
        auto b = parseSwitch(v);
        if (!b) return "expects yes or no";
        setTakeCurrentRound(*s.t, *b);
        return std::nullopt;
      });
  add(
      "criteria", "placement criteria, comma-separated: mms, sos, sosos, sodos, cuss, sos2w, wins (at most 8)",
      [](const Tournament& t) { return criteriaText(t.placementCriteria); },
      [](SetState& s, const std::string& v) -> std::optional<std::string> {
        std::array<int16_t, MaxCriteria> list{};
        if (auto problem = parseCriteria(v, list)) return problem;
        setPlacementCriteria(*s.t, list);
        return std::nullopt;
      });
  add(
      "round-down-not-playing", "round down the MMS of players for rounds they do not play (yes/no)",
      [](const Tournament& t) { return switchText(t.roundDownNotPlaying != 0); },
      [](SetState& s, const std::string& v) { return setSwitch(s.t->roundDownNotPlaying, v, *s.t, true); });
  add(
      "not-played-scores-zero",
      "a round not played (absent, registered late, withdrawn) scores 0 instead of half a point (yes/no)",
      [](const Tournament& t) { return switchText(t.notPlayedScoresZero != 0); },
      [](SetState& s, const std::string& v) -> std::optional<std::string> {
        auto b = parseSwitch(v);
        if (!b) return "expects yes or no";
        setNotPlayedScoresZero(*s.t, *b);
        return std::nullopt;
      });
  add(
      "handicap-in-tiebreaks", "include the handicap in SOS, SOSOS, ... (yes/no)",
      [](const Tournament& t) { return switchText(t.handicapInTieBreaks != 0); },
      [](SetState& s, const std::string& v) { return setSwitch(s.t->handicapInTieBreaks, v, *s.t, true); });
  add(
      "handicap", "handicap mode: even (only even games), below (use handicap below a strength), strategies",
      [](const Tournament& t) {
        int f = t.handicapFlags;
        return std::string((f & M::EvenOnly) != 0 ? "even" : (f & M::ByCategory) != 0 ? "strategies" : "below");
      },
      [](SetState& s, const std::string& v) -> std::optional<std::string> {
        int f = s.t->handicapFlags & ~(M::EvenOnly | M::BelowLimit | M::ByCategory);
        if (v == "even") {
          f |= M::EvenOnly;
        } else if (v == "below") {
          f |= M::BelowLimit;
        } else if (v == "strategies") {
          f |= M::ByCategory;
        } else {
          return "expects even, below or strategies";
        }
        s.t->handicapFlags = static_cast<int16_t>(f);
        return std::nullopt;
      });
  add(
      "handicap-below", "handicap only when both players are weaker than this strength (e.g. 1d), or all",
      [](const Tournament& t) {
        return t.handicapStrengthLimit < StrongestStrength ? std::string("all")
                                                           : strengthShortText(t.handicapStrengthLimit);
      },
      [](SetState& s, const std::string& v) -> std::optional<std::string> {
        if (v == "all") {
          s.t->handicapStrengthLimit = -7;
          return std::nullopt;
        }
        Strength st = parseStrength(v);
        if (st == InvalidStrength || st < StrongestStrength || st > WeakestStrength) {
          return "expects a strength from 7d to 35k, or all";
        }
        s.t->handicapStrengthLimit = st;
        return std::nullopt;
      });
  add(
      "handicap-relative", "handicap relative to the MMS difference (mms) or to the strength (strength)",
      [](const Tournament& t) { return std::string((t.handicapFlags & M::ByStrength) != 0 ? "strength" : "mms"); },
      [](SetState& s, const std::string& v) -> std::optional<std::string> {
        int f = s.t->handicapFlags & ~(M::ByMms | M::ByStrength);
        if (v == "mms") {
          f |= M::ByMms;
        } else if (v == "strength") {
          f |= M::ByStrength;
        } else {
          return "expects mms or strength";
        }
        s.t->handicapFlags = static_cast<int16_t>(f);
        return std::nullopt;
      });
  add(
      "handicap-reduction", "reduce the handicap by this many half stones (0 to 10)",
      [](const Tournament& t) { return std::to_string(t.handicapFlags >> M::ReductionShift); },
      [](SetState& s, const std::string& v) -> std::optional<std::string> {
        auto n = parseInteger(v);
        if (!n || *n < 0 || *n > 10) return "expects 0 to 10 half stones";
        s.t->handicapFlags =
            static_cast<int16_t>((s.t->handicapFlags & ((1 << M::ReductionShift) - 1)) | (*n << M::ReductionShift));
        return std::nullopt;
      });
  add(
      "handicap-rounding", "force natural numbers: none, up or down",
      [](const Tournament& t) {
        int r = t.handicapRounding;
        return std::string((r & Rd::Natural) == 0 ? "none" : (r & Rd::Up) != 0 ? "up" : "down");
      },
      [](SetState& s, const std::string& v) -> std::optional<std::string> {
        int16_t& r = s.t->handicapRounding;
        if (v == "none") {
          r = static_cast<int16_t>(r & ~Rd::Natural);
        } else if (v == "up") {
          r = static_cast<int16_t>((r | Rd::Natural | Rd::Up) & ~Rd::Down);
        } else if (v == "down") {
          r = static_cast<int16_t>((r | Rd::Natural | Rd::Down) & ~Rd::Up);
        } else {
          return "expects none, up or down";
        }
        return std::nullopt;
      });
  add(
      "handicap-limit", "limit the handicap to this many half stones (0 to 60), or off",
      [](const Tournament& t) { return t.handicapLimitOn != 0 ? std::to_string(t.handicapMax) : std::string("off"); },
      [](SetState& s, const std::string& v) -> std::optional<std::string> {
        if (v == "off") {
          s.t->handicapLimitOn = 0;
          return std::nullopt;
        }
        auto n = parseInteger(v);
        if (!n || *n < 0 || *n > 60) return "expects 0 to 60 half stones, or off";
        s.t->handicapLimitOn = 1;
        s.t->handicapMax = static_cast<int16_t>(*n);
        return std::nullopt;
      });
  const char* categories[] = {"handicap-top", "handicap-top-others", "handicap-bottom", "handicap-bottom-others",
                              "handicap-others"};
  const char* categoryHelp[] = {"in the top-bar group", "top-bar vs. others", "in the bottom-bar group",
                                "bottom-bar vs. others", "in all other games"};
  for (std::size_t k = 0; k < 5; ++k) {
    add(
        categories[k], std::string("strategy ") + categoryHelp[k] + ": even, mms[:R] or strength[:R] (R half stones)",
        [k](const Tournament& t) { return strategyText(t.handicapGroupStrategy[k]); },
        [k](SetState& s, const std::string& v) { return setStrategy(s.t->handicapGroupStrategy[k], v); });
  }
  struct Weight {
    const char* name;
    int32_t AlgorithmOptions::*field;
    long hi;
    const char* help;
  };
  const Weight weights[] = {
      {"group-weight", &AlgorithmOptions::groupWeight, 0x0FFFFFFF, "weight of the MMS difference"},
      {"odd-man-weight", &AlgorithmOptions::oddManWeight, 0x0FFFFFFF, "weight of drawing up and down and the BYE"},
      {"seeding-weight", &AlgorithmOptions::seedingWeight, 0x0FFFFFFF, "weight of the seeding"},
      {"colour-weight", &AlgorithmOptions::colourWeight, 100, "weight of the Black/White balance"},
      {"country-weight", &AlgorithmOptions::countryWeight, 100, "weight against the same country"},
      {"club-weight", &AlgorithmOptions::clubWeight, 100, "weight against the same club"},
      {"strength-weight", &AlgorithmOptions::strengthWeight, 100, "weight against large strength differences"},
  };
  for (const Weight& w : weights) {
    auto field = w.field;
    long hi = w.hi;
    add(
        w.name, std::string(w.help) + " (0 to " + std::to_string(hi) + ")",
        [field](const Tournament& t) { return std::to_string(t.algorithmOptions.*field); },
        [field, hi](SetState& s, const std::string& v) { return setRange(s.t->algorithmOptions.*field, v, 0, hi); });
  }
  add(
      "strength-diff-from", "grades of strength difference from which strength-weight applies (0 to 41)",
      [](const Tournament& t) { return std::to_string(t.algorithmOptions.strengthDiffFrom); },
      [](SetState& s, const std::string& v) { return setRange16(s.t->algorithmOptions.strengthDiffFrom, v, 0, 41); });
  add(
      "weak-odd-man-weight", "up/down weight below the top group (0 to 100), or off",
      [](const Tournament& t) {
        return t.algorithmOptions.weakOddManOff != 0 ? std::string("off")
                                                     : std::to_string(t.algorithmOptions.weakOddManWeight);
      },
      [](SetState& s, const std::string& v) -> std::optional<std::string> {
        if (v == "off") {
          s.t->algorithmOptions.weakOddManOff = 1;
          return std::nullopt;
        }
        auto e = setRange(s.t->algorithmOptions.weakOddManWeight, v, 0, 100);
        if (!e) s.t->algorithmOptions.weakOddManOff = 0;
        return e;
      });
  add(
      "seed-top-group-only", "use the seeding only in the top group (yes/no)",
      [](const Tournament& t) { return switchText(t.algorithmOptions.seedTopGroupOnly != 0); },
      [](SetState& s, const std::string& v) {
        return setSwitch(s.t->algorithmOptions.seedTopGroupOnly, v, *s.t, false);
      });
  add(
      "rating-rounds", "rounds that seed players by rating, comma-separated, or none",
      [](const Tournament& t) {
        std::string text;
        for (int r = 1; r <= t.numberOfRounds; ++r) {
          if (t.algorithmOptions.ratingRounds[static_cast<std::size_t>(r - 1)] == 0) continue;
          if (!text.empty()) text += ",";
          text += std::to_string(r);
        }
        return text.empty() ? std::string("none") : text;
      },
      [](SetState& s, const std::string& v) -> std::optional<std::string> {
        std::array<int16_t, MaxRounds> rounds{};
        if (v != "none") {
          std::size_t start = 0;
          while (true) {
            std::size_t comma = v.find(',', start);
            auto n = parseInteger(v.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (!n || *n < 1 || *n > s.t->numberOfRounds) return "expects rounds of this tournament, or none";
            rounds[static_cast<std::size_t>(*n - 1)] = 1;
            if (comma == std::string::npos) break;
            start = comma + 1;
          }
        }
        s.t->algorithmOptions.ratingRounds = rounds;
        return std::nullopt;
      });
  add(
      "top-group", "top group: auto, none, or the MMS it starts with (e.g. 32 or 32.5)",
      [](const Tournament& t) {
        const AlgorithmOptions& o = t.algorithmOptions;
        if (o.topGroupAuto != 0) return std::string("auto");
        if (o.topGroupStart < 0) return std::string("none");
        return halfPointsText(o.topGroupStart);
      },
      [](SetState& s, const std::string& v) -> std::optional<std::string> {
        AlgorithmOptions& o = s.t->algorithmOptions;
        if (v == "auto") {
          o.topGroupAuto = 1;
        } else if (v == "none") {
          o.topGroupAuto = 0;
          o.topGroupStart = -1;
        } else {
          auto q = parseHalfPoints(v);
          if (!q) return "expects auto, none or an MMS in half points";
          o.topGroupAuto = 0;
          o.topGroupStart = static_cast<int16_t>(*q);
        }
        return std::nullopt;
      });
  add(
      "top-group-auto", "automatic top group: top-bar (the whole top-bar group) or at-least:N (N players; fixed)",
      [](const Tournament& t) {
        const AlgorithmOptions& o = t.algorithmOptions;
        if ((o.topGroupAutoMode & 0x01) != 0) return std::string("top-bar");
        std::string text = "at-least";
        if ((o.topGroupAutoMode & 0x04) != 0) text += ":" + std::to_string(o.topGroupMinPlayers);
        return text;
      },
      [](SetState& s, const std::string& v) -> std::optional<std::string> {
        AlgorithmOptions& o = s.t->algorithmOptions;
        if (v == "top-bar") {
          o.topGroupAutoMode = static_cast<int16_t>((o.topGroupAutoMode | 0x01) & ~0x02);
          return std::nullopt;
        }
        if (v == "at-least") {
          o.topGroupAutoMode = static_cast<int16_t>((o.topGroupAutoMode | 0x02) & ~0x05);
          return std::nullopt;
        }
        if (v.rfind("at-least:", 0) == 0) {
          auto n = parseInteger(v.substr(9));
          if (!n || *n < 0 || *n > MaxPlayers) return "expects at-least:N with N from 0 to 999";
          o.topGroupAutoMode = static_cast<int16_t>(((o.topGroupAutoMode | 0x02) & ~0x01) | 0x04);
          o.topGroupMinPlayers = static_cast<int16_t>(*n);
          return std::nullopt;
        }
        return "expects top-bar, at-least or at-least:N";
      });
  add(
      "repeat-mms-diff", "a repeated game is better than an MMS difference of this many points (half steps), or off",
      [](const Tournament& t) {
        int16_t d = t.algorithmOptions.repeatMmsDiff;
        return d < 0 ? std::string("off") : halfPointsText(d);
      },
      [](SetState& s, const std::string& v) -> std::optional<std::string> {
        if (v == "off") {
          s.t->algorithmOptions.repeatMmsDiff = -1;
          return std::nullopt;
        }
        auto q = parseHalfPoints(v);
        if (!q) return "expects points in half steps (e.g. 2.5), or off";
        s.t->algorithmOptions.repeatMmsDiff = static_cast<int16_t>(*q);
        return std::nullopt;
      });
  add(
      "pairing-norms",
      "pairing norms beyond the classic costs: off, swiss (all three), or a list of colour-top-group, "
      "bye-lowest-placed, swiss-round-1",
      [](const Tournament& t) {
        const std::pair<uint16_t, const char*> names[] = {{PairingNorms::ColourInTopGroup, "colour-top-group"},
                                                          {PairingNorms::ByeToLowestPlaced, "bye-lowest-placed"},
                                                          {PairingNorms::SwissFirstRoundBySlide, "swiss-round-1"}};
        std::string text;
        for (const auto& [bit, name] : names)
          if (t.pairingNorms & bit) text += (text.empty() ? "" : ",") + std::string(name);
        return text.empty() ? std::string("off") : text;
      },
      [](SetState& s, const std::string& v) -> std::optional<std::string> {
        uint16_t bits = 0;
        if (v == "swiss") {
          bits = PairingNorms::All;
        } else if (v != "off") {
          std::size_t start = 0;
          while (start <= v.size()) {
            const std::size_t end = std::min(v.find(',', start), v.size());
            const std::string word = v.substr(start, end - start);
            if (word == "colour-top-group")
              bits |= PairingNorms::ColourInTopGroup;
            else if (word == "bye-lowest-placed")
              bits |= PairingNorms::ByeToLowestPlaced;
            else if (word == "swiss-round-1")
              bits |= PairingNorms::SwissFirstRoundBySlide;
            else
              return "expects off, swiss, or a list of colour-top-group, bye-lowest-placed, swiss-round-1";
            start = end + 1;
          }
        }
        s.t->pairingNorms = bits;
        return std::nullopt;
      });
  add(
      "check-pairing-limit", "check pairing lists MMS differences from this many points (half steps), or off (all)",
      [](const Tournament& t) {
        return t.checkPairingLimit > 0 ? halfPointsText(t.checkPairingLimit) : std::string("off");
      },
      [](SetState& s, const std::string& v) -> std::optional<std::string> {
        int16_t& l = s.t->checkPairingLimit;
        if (v == "off") {
          l = static_cast<int16_t>(-std::abs(l));
          return std::nullopt;
        }
        auto q = parseHalfPoints(v);
        if (!q || *q < 2 || *q > 40) return "expects 0.5 to 10 points in half steps, or off";
        l = static_cast<int16_t>(*q);
        return std::nullopt;
      });
  add(
      "auto-colour", "forced pairings choose colours and handicap automatically (yes/no)",
      [](const Tournament& t) { return switchText(t.autoColor != 0); },
      [](SetState& s, const std::string& v) { return setSwitch(s.t->autoColor, v, *s.t, false); });
  add(
      "default-registration", "registration of new players: final or preliminary",
      [](const Tournament& t) {
        return std::string((t.defaultRegistration & PlayerFlags::Preliminary) != 0 ? "preliminary" : "final");
      },
      [](SetState& s, const std::string& v) -> std::optional<std::string> {
        if (v == "final") {
          s.t->defaultRegistration = PlayerFlags::Final;
        } else if (v == "preliminary") {
          s.t->defaultRegistration = PlayerFlags::Preliminary;
        } else {
          return "expects final or preliminary";
        }
        return std::nullopt;
      });
  add(
      "mark-without-fight", "mark results without a fight in the walllist with ! (yes/no)",
      [](const Tournament& t) { return switchText(t.markWithoutFight != 0); },
      [](SetState& s, const std::string& v) { return setSwitch(s.t->markWithoutFight, v, *s.t, false); });
  add(
      "walllist-shows-country", "the walllist shows the country (yes) or the club (no)",
      [](const Tournament& t) { return switchText(t.walllistShowsCountry != 0); },
      [](SetState& s, const std::string& v) { return setSwitch(s.t->walllistShowsCountry, v, *s.t, false); });
  add(
      "export-with-tabs", "the pairing export separates its columns with tabs (yes/no)",
      [](const Tournament& t) { return switchText(t.exportWithTabs != 0); },
      [](SetState& s, const std::string& v) { return setSwitch(s.t->exportWithTabs, v, *s.t, false); });
  add(
      "print-info-in-control-list", "print the info field in the control list (yes/no)",
      [](const Tournament& t) { return switchText(t.printInfoInControlList != 0); },
      [](SetState& s, const std::string& v) { return setSwitch(s.t->printInfoInControlList, v, *s.t, false); });
  add(
      "print-not-playing", "the printed pairing list ends with the players who do not play (yes/no)",
      [](const Tournament& t) { return switchText(t.pairingPrintOption != 0); },
      [](SetState& s, const std::string& v) { return setSwitch(s.t->pairingPrintOption, v, *s.t, false); });
  return keys;
}

const std::vector<SetKey>& setKeys() {
  static const std::vector<SetKey> keys = makeSetKeys();
  return keys;
}

bool runSet(Context& ctx, const ParsedArgs& a) {
  if (a.has("list")) {
    if (!a.positional.empty()) return ctx.fail("--list takes no KEY=VALUE");
    ctx.skipSave = true;
    for (const SetKey& k : setKeys()) ctx.out += k.name + "=" + toTerminalText(k.get(*ctx.t)) + "\n";
    return true;
  }
  if (a.positional.empty()) return ctx.fail("nothing to set (give KEY=VALUE, or --list)");
  SetState state{ctx.t, a.has("yes"), ctx.t->upperBar, ctx.t->lowerBar};
  for (const std::string& assignment : a.positional) {
    auto eq = assignment.find('=');
    if (eq == std::string::npos) return ctx.fail("\"" + assignment + "\" is not KEY=VALUE");
    std::string name = assignment.substr(0, eq);
    const SetKey* key = nullptr;
    for (const SetKey& k : setKeys()) {
      if (k.name == name) key = &k;
    }
    if (key == nullptr) return ctx.fail("unknown key \"" + name + "\" (see talvoren-cli set FILE --list)");
    auto value = toDocumentText(ctx, assignment.substr(eq + 1), name);
    if (!value) return false;
    if (auto e = key->set(state, *value)) return ctx.fail(name + ": " + *e);
  }
  if (state.upper > state.lower) {
    return ctx.fail("the upper bar (" + strengthShortText(state.upper) + ") is weaker than the lower bar (" +
                    strengthShortText(state.lower) + ")");
  }
  setBars(*ctx.t, state.upper, state.lower);
  return true;
}

std::string setDetails() {
  std::string text =
      "Sets tournament parameters. Several KEY=VALUE may be given; either all are set or, on an error, none.\n"
      "With --list every key is printed with its value. Keys:\n";
  for (const SetKey& k : setKeys()) text += "  " + k.name + ": " + k.help + "\n";
  return text;
}

}  // namespace

void addDocumentCommands(std::vector<CliCommand>& table) {
  table.push_back({"new",
                   "new FILE [--title T] [--description D] [--rounds N] [--swiss] [--force]",
                   "make a new tournament file",
                   "Makes an empty McMahon tournament (Swiss with --swiss) of N rounds (1 to 18, default 5) and saves\n"
                   "it as FILE. An existing FILE is only replaced with --force.\n",
                   {{"title", true}, {"description", true}, {"rounds", true}, {"swiss", false}, {"force", false}},
                   0,
                   0,
                   Access::Creates,
                   runNew});
  table.push_back({"info",
                   "info FILE",
                   "show the tournament status (title, players, rounds, file, versions)",
                   "",
                   {},
                   0,
                   0,
                   Access::Reads,
                   runInfo});
  table.push_back({"set",
                   "set FILE KEY=VALUE... [--yes] | set FILE --list",
                   "set tournament parameters",
                   setDetails(),
                   {{"list", false}, {"yes", false}},
                   0,
                   -1,
                   Access::Modifies,
                   runSet});
  table.push_back({"round", "round FILE N", "make N the current round", "", {}, 1, 1, Access::Modifies, runRound});
}

}  // namespace talvoren::cli
