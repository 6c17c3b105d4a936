#include "files/file_fixtures.h"

#include <gtest/gtest.h>

#include "files/object_stream.h"
#include "model/scores.h"

namespace talvoren::test {

namespace {

void addSamplePlayer(Tournament& t, const char* surname, const char* first, Strength s, int16_t country, int16_t club,
                     int16_t rating, int32_t number, const char* info, int16_t smms) {
  auto p = std::make_unique<TPlayer>();
  p->surname = surname;
  p->firstName = first;
  p->strength = s;
  p->country = country;
  p->club = club;
  p->rating = rating;
  p->number = number;
  p->info = info;
  p->smms = smms;
  p->flags = PlayerFlags::Final;
  ASSERT_EQ(t.addPlayer(p), 1);
}

// Both records of one game: Black's and White's.
void game(Tournament& t, int round, int black, int white, uint16_t result, int16_t handicap = 0, int16_t board = 0) {
  auto& b = t.player(black).games[static_cast<std::size_t>(round - 1)];
  auto& w = t.player(white).games[static_cast<std::size_t>(round - 1)];
  uint16_t extra = handicap > 0 ? GameFlags::HandicapGame : 0;
  b = {static_cast<int16_t>(white), static_cast<uint16_t>(result | extra | GameFlags::Black), handicap, board};
  w = {static_cast<int16_t>(black), static_cast<uint16_t>(result | extra | GameFlags::White), handicap, board};
}

std::string defaultText(int v) {
  static const char* const names[] = {"",
                                      "Talvoren, V1.2",
                                      "Talvoren, V1.3",
                                      "Talvoren, V1.41",
                                      "Talvoren, V1.5",
                                      "Talvoren, V1.6",
                                      "Talvoren, V1.61",
                                      "Talvoren, V1.62",
                                      "Talvoren, V1.63",
                                      "Talvoren, V2.0"};
  if (v >= 1 && v <= 9) return names[v];
  return std::to_string(v);
}

// The file, item by item, from the layout table; `from` decides what a version holds.
class Legacy {
 public:
  Legacy(const LegacyOptions& o) : m_o(o), m_out(m_registry) {}

  LegacyFile write(const Tournament& t, const FontPair& fonts) {
    const int v = m_o.version;
    mark("tournament");
    m_out.writeByte(0x02);
    m_out.writeByte('[');
    m_out.writeString("Tournament");
    mark("version");
    m_out.writeString(m_o.versionText.empty() ? defaultText(v) : m_o.versionText);
    mark("title");
    m_out.writeString(t.title);
    if (has(16)) m_out.writeString(t.description);
    if (has(17)) {
      m_out.writeString(t.createdWith);
      m_out.writeString(t.lastSavedWith);
    }
    if (has(18)) {
      const auto& r = t.ratingFileNameParts;
      for (const std::string* s : {&r.year, &r.country, &r.category, &r.clubTown, &r.number}) m_out.writeString(*s);
    }
    m_out.writeWord(t.system);
    mark("numberOfRounds");
    m_out.writeWord(t.numberOfRounds);
    mark("currentRound");
    m_out.writeWord(t.currentRound);
    m_out.writeWord(t.resultsWindowOptions);
    mark("playerCount");
    m_out.writeWord(static_cast<int16_t>(t.playerCount()));
    for (int i = 0; i < t.playerCount(); ++i) writePlayer(t.player(i), "player" + std::to_string(i + 1));
    mark("afterPlayers");
    m_out.writeWord(static_cast<int16_t>(t.newRoundFlags));
    m_out.writeWord(static_cast<int16_t>(t.forcedPairingFlags));
    m_out.writeWord(t.autoColor);
    if (has(2)) {
      m_out.writeWord(static_cast<int16_t>(t.defaultRegistration));
      m_out.writeWord(t.winnersPlaces);
      m_out.writeWord(t.winnersMinWins);
    }
    if (has(9)) m_out.writeWord(t.winnersNoNamesTwice);
    if (has(11)) {
      mark("winnerGroups");
      std::size_t k = 0;
      for (const WinnerGroup& g : t.winnerGroups) {
        m_out.writeWord(g.places);
        m_out.writeWord(g.strongest);
        m_out.writeWord(g.weakest);
        if (k < m_o.winnerCriteria.size()) {
          for (int16_t c : m_o.winnerCriteria[k]) m_out.writeWord(c);
        } else {
          for (int16_t c : g.criteria) {
            if (c == 0) break;
            m_out.writeWord(c);
          }
        }
        m_out.writeWord(0);
        ++k;
      }
      m_out.writeWord(-1);
    }
    mark("placementCriteria");
    for (int16_t c : t.placementCriteria) m_out.writeWord(c);
    for (int16_t c : t.extraCriteria) m_out.writeWord(c);
    m_out.writeWord(t.lowerBar);
    m_out.writeWord(t.upperBar);
    m_out.writeWord(t.takeCurrentRound);
    for (int16_t s : t.handicapGroupStrategy) m_out.writeWord(s);
    m_out.writeWord(t.handicapFlags);
    if (has(9)) m_out.writeWord(t.handicapRounding);
    m_out.writeWord(t.handicapStrengthLimit);
    if (has(18)) {
      m_out.writeWord(t.handicapInTieBreaks);
      m_out.writeWord(t.handicapLimitOn);
      m_out.writeWord(t.handicapMax);
    }
    m_out.writeWord(t.smmsFollowsStrength);
    m_out.writeWord(t.handicapSwitch);
    if (has(19)) m_out.writeWord(t.roundDownNotPlaying);
    const AlgorithmOptions& a = t.algorithmOptions;
    m_out.writeLong(a.repeatWeight);
    m_out.writeLong(a.groupWeight);
    m_out.writeDouble(a.groupPower);
    m_out.writeLong(a.oddManWeight);
    m_out.writeLong(a.seedingWeight);
    m_out.writeWord(a.seedTopGroupOnly);
    if (has(10)) {
      for (int k = 0; k < t.numberOfRounds; ++k) m_out.writeWord(a.ratingRounds[static_cast<std::size_t>(k)]);
      m_out.writeWord(-3);
    } else if (has(3)) {
      m_out.writeWord(a.ratingRounds[0]);
    }
    m_out.writeLong(a.colourWeight);
    m_out.writeLong(a.countryWeight);
    m_out.writeLong(a.clubWeight);
    m_out.writeLong(a.strengthWeight);
    m_out.writeWord(a.strengthDiffFrom);
    m_out.writeLong(a.reserved);
    m_out.writeWord(a.topGroupAuto);
    m_out.writeWord(a.topGroupStart);
    if (has(4)) {
      m_out.writeWord(a.weakOddManOff);
      m_out.writeLong(a.weakOddManWeight);
    }
    if (has(5)) m_out.writeWord(a.repeatMmsDiff);
    if (has(7)) {
      m_out.writeWord(a.topGroupAutoMode);
      m_out.writeWord(a.topGroupMinPlayers);
    }
    if (has(8)) {
      m_out.writeWord(a.drawStrategy);
      m_out.writeWord(a.settingStrategy);
    }
    if (has(6)) m_out.writeWord(t.markWithoutFight);
    if (has(17)) m_out.writeWord(t.checkcardForNewPlayers);
    if (has(20)) m_out.writeWord(t.printInfoInControlList);
    if (has(8)) m_out.writeWord(t.checkPairingLimit);
    if (has(11)) m_out.writeWord(t.walllistShowsCountry);
    if (has(12)) {
      m_out.writeWord(t.pairingPrintOption);
      m_out.writeWord(t.showProgressWindow);
    }
    if (has(13)) m_out.writeWord(t.exportWithTabs);
    if (has(15))
      for (float m : t.printMargins) m_out.writeFloat(m);
    mark("countries");
    for (const auto& c : t.countries) m_out.writeString(c);
    m_out.writeString("_end");
    mark("clubs");
    for (const auto& c : t.clubs) m_out.writeString(c);
    m_out.writeString("_end");
    if (has(21)) {
      mark("unwantedCount");
      m_out.writeWord(static_cast<int16_t>(t.unwanted.size()));
      for (std::size_t k = 0; k < t.unwanted.size(); ++k) {
        mark("unwanted" + std::to_string(k + 1));
        const auto& u = t.unwanted[k];
        for (int16_t w : {u.player1, u.player2, u.forbidden, u.validUpToRound}) m_out.writeWord(w);
      }
    }
    mark("tournamentClose");
    m_out.writeByte(']');
    if (has(15)) {
      mark("fonts");
      writeFont(fonts.screen);
      writeFont(fonts.printer);
    }
    return {m_out.takeBytes(), m_at};
  }

 private:
  bool has(int from) const { return m_o.version >= from; }
  void mark(const std::string& name) { m_at[name] = m_out.bytes().size(); }

  void writePlayer(const TPlayer& p, const std::string& name) {
    mark(name);
    m_out.writeByte(0x02);
    m_out.writeByte('[');
    mark(name + ".class");
    m_out.writeString("TPlayer");
    mark(name + ".surname");
    m_out.writeString(p.surname);
    m_out.writeString(p.firstName);
    mark(name + ".country");
    m_out.writeWord(p.country);
    m_out.writeWord(p.club);
    for (int k = 0; k < m_o.gamesWritten; ++k) {
      if (k == 0) mark(name + ".games");
      GameRecord g = k < MaxRounds ? p.games[static_cast<std::size_t>(k)] : GameRecord{};
      m_out.writeWord(g.opponent);
      m_out.writeWord(static_cast<int16_t>(g.flags));
      m_out.writeWord(g.handicap);
      m_out.writeWord(g.board);
    }
    m_out.writeWord(-3);
    m_out.writeWord(static_cast<int16_t>(p.flags));
    mark(name + ".strength");
    m_out.writeWord(p.strength);
    m_out.writeWord(p.smms);
    mark(name + ".close");
    m_out.writeByte(']');
    if (has(3)) m_out.writeWord(p.rating);
    if (has(11)) m_out.writeLong(p.number);
    if (has(14)) m_out.writeString(p.info);
    mark(name + ".end");
  }

  void writeFont(const LOGFONT& f) {
    for (int16_t w : {f.height, f.width, f.escapement, f.orientation, f.weight}) m_out.writeWord(w);
    for (uint8_t b :
         {f.italic, f.underline, f.strikeOut, f.charSet, f.outPrecision, f.clipPrecision, f.quality, f.pitchAndFamily})
      m_out.writeByte(b);
    m_out.writeString(f.faceName);
  }

  LegacyOptions m_o;
  ClassRegistry m_registry;  // only the primitives are used
  ObjectWriter m_out;
  std::map<std::string, std::size_t> m_at;
};

}  // namespace

std::unique_ptr<Tournament> sampleTournament() {
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "Spring Cup \xBD", "Go Club Berlin, Germany, April", 4);
  t->createdWith = "Talvoren 2.41";
  t->lastSavedWith = "Talvoren 2.49";
  t->ratingFileNameParts = {"2013", "PL", "main", "Olsztyn", "0001"};
  t->resultsWindowOptions = 9;
  t->countries = {"?", "Germany", "Poland"};
  t->clubs = {"?", "Berlin", "Warszawa Go"};

  addSamplePlayer(*t, "Adler", "Anna", -2, 2, 2, 2410, 11, "paid", 108);
  addSamplePlayer(*t, "Brandt", "Bernd", 0, 2, 1, 2105, 12, "", 104);
  addSamplePlayer(*t, "Czerny", "Celina", 1, 3, 3, 2000, 13, "vegetarian", 100);
  addSamplePlayer(*t, "Dabrowski", "Dariusz", 3, 3, 3, 1820, 14, "", 92);
  addSamplePlayer(*t, "Ebert", "Emil", 6, 1, 1, 1500, 15, "late", 80);
  addSamplePlayer(*t, "Fischer", "Frida", 12, 99, 1, 900, 16, "", 56);  // country position outside the list
  t->player(5).flags = PlayerFlags::Preliminary;

  game(*t, 1, 0, 1, GameFlags::BlackWins, 0, 1);
  game(*t, 1, 2, 3, GameFlags::WhiteWins, 0, 2);
  game(*t, 1, 5, 4, GameFlags::Jigo, 6, 3);
  game(*t, 2, 2, 0, GameFlags::WhiteWinsByDefault | GameFlags::Forced);
  game(*t, 2, 1, 4, GameFlags::BlackWins, 2);
  t->player(3).games[1] = {Bye, 0, 0, 0};
  t->player(5).games[1] = {NoOpponent, GameFlags::NotPlaying, 0, 0};
  t->currentRound = 3;
  game(*t, 3, 0, 3, GameFlags::NoResult, 0, 1);
  game(*t, 3, 1, 2, GameFlags::NoResult | GameFlags::Forced);

  t->newRoundFlags = GameFlags::NotPlaying;
  t->forcedPairingFlags = 0x0181;
  t->autoColor = 0;
  t->defaultRegistration = PlayerFlags::Preliminary;
  t->winnersPlaces = 5;
  t->winnersMinWins = 3;
  t->winnersNoNamesTwice = 1;
  t->winnerGroups = {WinnerGroup{3, -6, 0, {7, 1, 2, 0, 0, 0, 0, 0}}, WinnerGroup{2, 1, 35, {1, 2, 3, 4, 5, 6, 7, 1}}};
  t->placementCriteria = {1, 2, 3, 4, 0, 0, 0, 0};
  t->extraCriteria = {2, 1, 0};
  t->lowerBar = 20;
  t->upperBar = -2;
  t->takeCurrentRound = 1;
  t->handicapGroupStrategy = {1, 2, 3, 4, 5};
  t->handicapFlags = 0x0096;
  t->handicapRounding = 2;
  t->handicapStrengthLimit = -1;
  t->handicapInTieBreaks = 0;
  t->handicapLimitOn = 1;
  t->handicapMax = 9;
  t->smmsFollowsStrength = 0;
  t->handicapSwitch = 0;
  t->roundDownNotPlaying = 1;

  AlgorithmOptions& a = t->algorithmOptions;
  a.repeatWeight = 123456789;
  a.groupWeight = 20000;
  a.groupPower = 1.5;
  a.oddManWeight = 300;
  a.seedingWeight = 7;
  a.seedTopGroupOnly = 0;
  a.ratingRounds = {1, 0, 1, 0};
  a.colourWeight = 51;
  a.countryWeight = 21;
  a.clubWeight = 81;
  a.strengthWeight = 82;
  a.strengthDiffFrom = 4;
  a.reserved = 99;
  a.topGroupAuto = 0;
  a.topGroupStart = 12;
  a.weakOddManOff = 0;
  a.weakOddManWeight = 71;
  a.repeatMmsDiff = 8;
  a.topGroupAutoMode = 3;
  a.topGroupMinPlayers = 5;
  a.drawStrategy = 2;
  a.settingStrategy = 3;

  t->markWithoutFight = 1;
  t->checkcardForNewPlayers = 1;
  t->printInfoInControlList = 1;
  t->checkPairingLimit = 8;
  t->walllistShowsCountry = 1;
  t->pairingPrintOption = 0;
  t->showProgressWindow = 1;
  t->exportWithTabs = 0;
  t->printMargins = {1.5f, 2.25f, 0.5f, 3.0f};
  t->unwanted = {UnwantedPairing{0, 5, 1, 0}, UnwantedPairing{1, 2, 0, 3}};

  t->pendingRecompute = PendingRecompute::AllScores | PendingRecompute::CriteriaChanged;
  recompute(*t);
  return t;
}

FontPair sampleFonts() {
  FontPair f;
  f.screen = {-13, 7, 1, 2, 700, 1, 0, 1, 238, 3, 2, 1, 0x31, "Arial"};
  f.printer = {-11, 0, 0, 0, 400, 0, 1, 0, 0, 1, 2, 2, 0x49, "Courier New"};
  return f;
}

LegacyFile writeLegacy(const Tournament& t, const FontPair& fonts, const LegacyOptions& o) {
  return Legacy(o).write(t, fonts);
}

std::string legacyVersionText(int v) { return defaultText(v); }

void patchWord(std::string& bytes, std::size_t offset, int16_t value) {
  ASSERT_LE(offset + 2, bytes.size());
  bytes[offset] = static_cast<char>(static_cast<uint16_t>(value) & 0xFF);
  bytes[offset + 1] = static_cast<char>(static_cast<uint16_t>(value) >> 8);
}

int playerBySurname(const Tournament& t, const std::string& surname) {
  for (int i = 0; i < t.playerCount(); ++i)
    if (t.player(i).surname == surname) return i;
  return -1;
}

void expectSameDocument(const Tournament& got, const Tournament& want) {
#define SAME(field) EXPECT_EQ(got.field, want.field) << #field
  SAME(title);
  SAME(description);
  SAME(createdWith);
  SAME(ratingFileNameParts);
  SAME(system);
  SAME(numberOfRounds);
  SAME(currentRound);
  SAME(resultsWindowOptions);
  SAME(newRoundFlags);
  SAME(forcedPairingFlags);
  SAME(autoColor);
  SAME(defaultRegistration);
  SAME(winnersPlaces);
  SAME(winnersMinWins);
  SAME(winnersNoNamesTwice);
  SAME(winnerGroups);
  SAME(placementCriteria);
  SAME(extraCriteria);
  SAME(lowerBar);
  SAME(upperBar);
  SAME(takeCurrentRound);
  SAME(handicapGroupStrategy);
  SAME(handicapFlags);
  SAME(handicapRounding);
  SAME(handicapStrengthLimit);
  SAME(handicapInTieBreaks);
  SAME(handicapLimitOn);
  SAME(handicapMax);
  SAME(smmsFollowsStrength);
  SAME(handicapSwitch);
  SAME(roundDownNotPlaying);
  SAME(algorithmOptions.repeatWeight);
  SAME(algorithmOptions.groupWeight);
  SAME(algorithmOptions.groupPower);
  SAME(algorithmOptions.oddManWeight);
  SAME(algorithmOptions.seedingWeight);
  SAME(algorithmOptions.seedTopGroupOnly);
  SAME(algorithmOptions.ratingRounds);
  SAME(algorithmOptions.colourWeight);
  SAME(algorithmOptions.countryWeight);
  SAME(algorithmOptions.clubWeight);
  SAME(algorithmOptions.strengthWeight);
  SAME(algorithmOptions.strengthDiffFrom);
  SAME(algorithmOptions.weakOddManOff);
  SAME(algorithmOptions.weakOddManWeight);
  SAME(algorithmOptions.reserved);
  SAME(algorithmOptions.topGroupAuto);
  SAME(algorithmOptions.topGroupStart);
  SAME(algorithmOptions.topGroupAutoMode);
  SAME(algorithmOptions.topGroupMinPlayers);
  SAME(algorithmOptions.repeatMmsDiff);
  SAME(algorithmOptions.drawStrategy);
  SAME(algorithmOptions.settingStrategy);
  SAME(markWithoutFight);
  SAME(checkcardForNewPlayers);
  SAME(printInfoInControlList);
  SAME(checkPairingLimit);
  SAME(walllistShowsCountry);
  SAME(pairingPrintOption);
  SAME(showProgressWindow);
  SAME(exportWithTabs);
  SAME(printMargins);
  SAME(countries);
  SAME(clubs);
  SAME(unwanted);
  SAME(playerCount());
#undef SAME
  if (got.playerCount() != want.playerCount()) return;
  for (int i = 0; i < got.playerCount(); ++i) {
    const TPlayer& g = got.player(i);
    const TPlayer& w = want.player(i);
    std::string who = "player " + std::to_string(i) + " " + w.surname;
    EXPECT_EQ(g.surname, w.surname) << who;
    EXPECT_EQ(g.firstName, w.firstName) << who;
    EXPECT_EQ(g.info, w.info) << who;
    EXPECT_EQ(g.country, w.country) << who;
    EXPECT_EQ(g.club, w.club) << who;
    EXPECT_EQ(g.games, w.games) << who;
    EXPECT_EQ(g.flags, w.flags) << who;
    EXPECT_EQ(g.strength, w.strength) << who;
    EXPECT_EQ(g.rating, w.rating) << who;
    EXPECT_EQ(g.smms, w.smms) << who;
    EXPECT_EQ(g.number, w.number) << who;
  }
}

void expectConsistent(const Tournament& t) {
  EXPECT_GE(t.numberOfRounds, 1);
  EXPECT_LE(t.numberOfRounds, MaxRounds);
  EXPECT_GE(t.currentRound, 0);
  EXPECT_LE(t.currentRound, t.numberOfRounds);
  EXPECT_LE(t.playerCount(), MaxPlayers);
  EXPECT_LE(t.unwanted.size(), static_cast<std::size_t>(MaxUnwanted));
  EXPECT_LE(t.pairings.size(), static_cast<std::size_t>(MaxPairings));
  EXPECT_FALSE(t.countries.empty());
  EXPECT_FALSE(t.clubs.empty());
  const int n = t.playerCount();
  for (int i = 0; i < n; ++i)
    for (const GameRecord& g : t.player(i).games) {
      EXPECT_GE(g.opponent, NoOpponent);
      EXPECT_LT(g.opponent, n);
    }
  for (const auto& u : t.unwanted) {
    EXPECT_TRUE(u.player1 >= 0 && u.player1 < n);
    EXPECT_TRUE(u.player2 >= 0 && u.player2 < n);
  }
  for (const auto& p : t.pairings) {
    EXPECT_TRUE(p.black >= Bye && p.black < n);
    EXPECT_TRUE(p.white >= Bye && p.white < n);
  }
}

}  // namespace talvoren::test
