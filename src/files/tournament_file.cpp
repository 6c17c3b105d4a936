#include "files/tournament_file.h"

#include <algorithm>

#include "files/extension_block.h"
#include "model/edits.h"
#include "model/scores.h"
#include "model/text.h"
#include "model/version.h"

namespace talvoren {

namespace {

// Read capacities: the field's characters plus its terminator, as the file's buffers were sized.
constexpr std::size_t VersionTextCap = 50;
constexpr std::size_t TitleCap = TitleSize + 1;
constexpr std::size_t DescriptionCap = DescriptionSize + 1;
constexpr std::size_t SavedWithCap = VersionTextSize + 1;
constexpr std::size_t RatingPartCaps[5] = {5, 4, 13, 50, 5};
constexpr std::size_t SurnameCap = SurnameSize + 1;
constexpr std::size_t FirstNameCap = FirstNameSize + 1;
constexpr std::size_t InfoCap = InfoSize + 1;
constexpr std::size_t CountryCap = CountryNameSize + 1;
constexpr std::size_t ClubCap = ClubNameSize + 1;
constexpr std::size_t FaceNameCap = FaceNameSize + 1;

constexpr int16_t EndOfGames = -3;  // ends a player's game records and the rating-round switches
constexpr int16_t EndOfWinnerGroups = -1;
constexpr const char* EndOfList = "_end";  // ends the country and the club list

// Codes the tournament reader gives the stream, so that the caller can show the right message.
constexpr int InvalidVersionCode = 1;
constexpr int NewerVersionCode = 2;

const char* const MsgInvalidFile = "Invalid File";
const char* const MsgNewerFormat =
    "Fileformat of compiled version is older than in file loaded, cannot load newer format.";
const char* const MsgNotATournament = "Not a saved tournament or saved by an very old version (before 1.2)";
const char* const MsgRoundsReduced =
    "This compiled version of Talvoren does not allow the number of rounds of the saved file. "
    "The number of rounds is reduced to ";
const char* const MsgUnableToOpen = "Unable to open file.";
const char* const MsgTooLarge =
    "The file is larger than 16 MB, more than any tournament file can be. It is not loaded.";
const char* const MsgUnableToSave = "Unable to save in the associated file";
const char* const CaptionFileError = "File Error";

// ---- player

void readPlayerData(TPlayer& p, ObjectReader& in) {
  p.surname = in.readString(SurnameCap);
  p.firstName = in.readString(FirstNameCap);
  p.country = in.readWord();
  p.club = in.readWord();
  // Records up to the end word; a file with more than 18 has the surplus skipped, one with fewer keeps
  // the remaining slots at "no opponent".
  for (std::size_t k = 0; in.ok(); ++k) {
    int16_t opponent = in.readWord();
    if (!in.ok() || opponent == EndOfGames) break;
    GameRecord g;
    g.opponent = opponent;
    g.flags = static_cast<uint16_t>(in.readWord());
    g.handicap = in.readWord();
    g.board = in.readWord();
    if (k < p.games.size()) p.games[k] = g;
  }
  p.flags = static_cast<uint16_t>(in.readWord());
  p.strength = in.readWord();
  p.smms = in.readWord();
  clearMarks(p);
  // The text import keeps a grade it cannot read as InvalidStrength, so such a player is saved and must load.
  if (in.ok() && (p.strength < StrongestStrength || p.strength > InvalidStrength))
    in.fail(StreamError::BadValue, "strength " + std::to_string(p.strength) + " of \"" + p.surname + "\"");
}

void writePlayerData(const TPlayer& p, ObjectWriter& out) {
  out.writeString(capped(p.surname, SurnameSize));
  out.writeString(capped(p.firstName, FirstNameSize));
  out.writeWord(p.country);
  out.writeWord(p.club);
  for (const GameRecord& g : p.games) {
    out.writeWord(g.opponent);
    out.writeWord(static_cast<int16_t>(g.flags));
    out.writeWord(g.handicap);
    out.writeWord(g.board);
  }
  out.writeWord(EndOfGames);
  out.writeWord(static_cast<int16_t>(p.flags));
  out.writeWord(p.strength);
  out.writeWord(p.smms);
}

// ---- pieces of the tournament record

bool validCriterion(int16_t c) { return c >= EndOfCriteria && c <= CritWins; }

void readCriteria(std::array<int16_t, MaxCriteria>& list, ObjectReader& in, const char* what) {
  for (auto& c : list) c = in.readWord();
  for (int16_t c : list)
    if (in.ok() && !validCriterion(c)) in.fail(StreamError::BadValue, std::string(what) + " code " + std::to_string(c));
}

void readWinnerGroups(Tournament& t, ObjectReader& in) {
  while (in.ok()) {
    int16_t places = in.readWord();
    if (!in.ok() || places <= 0) break;
    WinnerGroup g;
    g.places = places;
    g.strongest = in.readWord();
    g.weakest = in.readWord();
    g.criteria.fill(EndOfCriteria);
    std::size_t kept = 0;
    while (in.ok()) {
      int16_t c = in.readWord();
      if (!in.ok() || c == EndOfCriteria) break;
      if (!validCriterion(c)) {
        in.fail(StreamError::BadValue, "winner criterion code " + std::to_string(c));
        break;
      }
      if (kept < g.criteria.size()) g.criteria[kept++] = c;
    }
    if (in.ok()) t.winnerGroups.push_back(g);
  }
}

void writeWinnerGroups(const Tournament& t, ObjectWriter& out) {
  for (const WinnerGroup& g : t.winnerGroups) {
    // A group with no places would end the list early and put every later item out of step.
    out.writeWord(std::max<int16_t>(g.places, 1));
    out.writeWord(g.strongest);
    out.writeWord(g.weakest);
    for (int16_t c : g.criteria) {
      if (c == EndOfCriteria) break;
      out.writeWord(c);
    }
    out.writeWord(EndOfCriteria);
  }
  out.writeWord(EndOfWinnerGroups);
}

void readRatingRounds(AlgorithmOptions& a, int version, ObjectReader& in) {
  a.ratingRounds.fill(0);
  if (version >= 10) {
    for (std::size_t k = 0; in.ok(); ++k) {
      int16_t w = in.readWord();
      if (!in.ok() || w == EndOfGames) break;
      if (k < a.ratingRounds.size()) a.ratingRounds[k] = w >= 1 ? 1 : 0;
    }
  } else if (version >= 3) {
    if (in.readWord() != 0) a.ratingRounds[0] = 1;
  }
}

void readNameList(std::vector<std::string>& list, std::size_t cap, ObjectReader& in, const char* what) {
  std::vector<std::string> read;
  while (in.ok()) {
    std::string s = in.readString(cap);
    if (!in.ok() || s == EndOfList) break;
    if (read.size() == static_cast<std::size_t>(MaxNameListEntries)) {
      in.fail(StreamError::BadValue, "more than " + std::to_string(MaxNameListEntries) + " " + what);
      return;
    }
    read.push_back(std::move(s));
  }
  if (!in.ok()) return;
  // The first entry is the placeholder; a list stored without any entry keeps the default one.
  if (!read.empty()) list = std::move(read);
}

void writeNameList(const std::vector<std::string>& list, std::size_t size, ObjectWriter& out) {
  for (const std::string& s : list) {
    std::string name = capped(s, size);
    // The end marker as an entry would end the list early and lose every position after it.
    if (name == EndOfList) name = "_End";
    out.writeString(name);
  }
  out.writeString(EndOfList);
}

// Opponent indices must name another player of the table, and both records of a game must name each
// other: later steps index the table with them. The slots after the last round are not part of the
// tournament (enlarging the rounds empties them before use, and the re-sort does not renumber them), so
// they are read as empty records rather than judged.
void checkOpponents(Tournament& t, ObjectReader& in) {
  const int n = t.playerCount();
  const auto rounds = static_cast<std::size_t>(t.numberOfRounds);
  for (int i = 0; i < n; ++i)
    for (std::size_t k = rounds; k < MaxRounds; ++k) t.player(i).games[k] = GameRecord{};
  for (int i = 0; i < n && in.ok(); ++i) {
    const TPlayer& p = t.player(i);
    for (std::size_t k = 0; k < rounds; ++k) {
      int o = p.games[k].opponent;
      auto where = [&] { return "player " + std::to_string(i + 1) + " round " + std::to_string(k + 1); };
      if (o < NoOpponent || o >= n || o == i) {
        in.fail(StreamError::BadValue, where() + ": opponent index " + std::to_string(o));
        return;
      }
      if (o >= 0 && t.player(o).games[k].opponent != i) {
        in.fail(StreamError::BadValue, where() + ": opponent " + std::to_string(o + 1) + " does not name this player");
        return;
      }
    }
  }
}

// ---- the tournament record

void readTournamentData(Tournament& t, ObjectReader& in) {
  std::string versionText = in.readString(VersionTextCap);
  if (!in.ok()) return;
  int v = versionFromText(versionText);
  if (v <= 0) {
    t.loadStatus |= LoadStatus::Rejected;
    in.fail(StreamError::BadValue, "version text \"" + versionText + "\"", InvalidVersionCode);
    return;
  }
  if (v > TournamentFileVersion) {
    t.loadStatus |= LoadStatus::Rejected;
    in.fail(StreamError::BadValue, "version " + std::to_string(v), NewerVersionCode);
    return;
  }
  t.fileVersion = static_cast<int16_t>(v);

  t.title = in.readString(TitleCap);
  t.description = v >= 16 ? in.readString(DescriptionCap) : "";
  if (v >= 17) {
    t.createdWith = in.readString(SavedWithCap);
    t.lastSavedWith = in.readString(SavedWithCap);
  } else {
    t.createdWith = "?";
    t.lastSavedWith = "?";
  }
  if (v >= 18) {
    RatingFileNameParts& r = t.ratingFileNameParts;
    r.year = in.readString(RatingPartCaps[0]);
    r.country = in.readString(RatingPartCaps[1]);
    r.category = in.readString(RatingPartCaps[2]);
    r.clubTown = in.readString(RatingPartCaps[3]);
    r.number = in.readString(RatingPartCaps[4]);
  }

  t.system = in.readWord();
  int16_t rounds = in.readWord();
  if (rounds > MaxRounds) {
    rounds = MaxRounds;
    t.loadStatus |= LoadStatus::RoundsReduced;
  }
  int16_t current = std::min<int16_t>(in.readWord(), MaxRounds);
  if (!in.ok()) return;
  if (rounds < 1) return in.fail(StreamError::BadValue, "number of rounds " + std::to_string(rounds));
  // Round 0 is the state before the first round; anything past the last round has no records.
  if (current < 0 || current > rounds)
    return in.fail(StreamError::BadValue, "current round " + std::to_string(current) + " of " + std::to_string(rounds));
  t.numberOfRounds = rounds;
  t.currentRound = current;
  t.resultsWindowOptions = in.readWord();

  int16_t count = in.readWord();
  if (!in.ok()) return;
  if (count < 0 || count > MaxPlayers) return in.fail(StreamError::BadValue, "player count " + std::to_string(count));
  for (int i = 0; i < count; ++i) {
    ObjectRef<TPlayer> ref = in.readObject<TPlayer>();
    if (!in.ok()) return;
    // The table owns its players: every entry must be a player of its own.
    if (ref.kind != RefKind::New)
      return in.fail(StreamError::BadValue, "player entry " + std::to_string(i + 1) + " is not a new player");
    std::unique_ptr<TPlayer> p = std::move(ref.created);
    p->rating = v >= 3 ? in.readWord() : 0;
    p->number = v >= 11 ? in.readLong() : i + 1;
    p->info = v >= 14 ? in.readString(InfoCap) : "";
    if (!in.ok()) return;
    // A number the program never gives would leave the player, or those added after him, unreachable.
    if (p->number < 0 || p->number > MaxPlayerNumber)
      return in.fail(StreamError::BadValue, "player number " + std::to_string(p->number));
    t.addPlayer(p);
  }
  checkOpponents(t, in);

  t.newRoundFlags = static_cast<uint16_t>(in.readWord());
  t.forcedPairingFlags = static_cast<uint16_t>(in.readWord());
  t.autoColor = in.readWord();
  if (v >= 2) {
    t.defaultRegistration = static_cast<uint16_t>(in.readWord());
    t.winnersPlaces = in.readWord();
    t.winnersMinWins = in.readWord();
  } else {
    t.defaultRegistration = PlayerFlags::Final;
    t.winnersPlaces = -1;
    t.winnersMinWins = -1;
  }
  t.winnersNoNamesTwice = v >= 9 ? in.readWord() : 0;
  if (v >= 11) readWinnerGroups(t, in);

  readCriteria(t.placementCriteria, in, "placement criterion");
  for (auto& c : t.extraCriteria) c = in.readWord();
  for (int16_t c : t.extraCriteria)
    if (in.ok() && (c < 0 || c > ExtraNames)) in.fail(StreamError::BadValue, "extra criterion " + std::to_string(c));
  t.lowerBar = in.readWord();
  t.upperBar = in.readWord();
  t.takeCurrentRound = in.readWord();
  for (auto& s : t.handicapGroupStrategy) s = in.readWord();
  t.handicapFlags = in.readWord();
  t.handicapRounding = v >= 9 ? in.readWord() : 4;
  t.handicapStrengthLimit = in.readWord();
  if (v >= 18) {
    t.handicapInTieBreaks = in.readWord();
    t.handicapLimitOn = in.readWord();
    t.handicapMax = in.readWord();
  } else {
    t.handicapInTieBreaks = 1;
    t.handicapLimitOn = 0;
    t.handicapMax = 18;
  }
  t.smmsFollowsStrength = in.readWord();
  t.handicapSwitch = in.readWord();
  t.roundDownNotPlaying = v >= 19 ? in.readWord() : 0;

  AlgorithmOptions& a = t.algorithmOptions;
  a.repeatWeight = in.readLong();
  a.groupWeight = in.readLong();
  a.groupPower = in.readDouble();
  a.oddManWeight = in.readLong();
  a.seedingWeight = in.readLong();
  a.seedTopGroupOnly = in.readWord();
  readRatingRounds(a, v, in);
  a.colourWeight = in.readLong();
  a.countryWeight = in.readLong();
  a.clubWeight = in.readLong();
  a.strengthWeight = in.readLong();
  a.strengthDiffFrom = in.readWord();
  a.reserved = in.readLong();
  a.topGroupAuto = in.readWord();
  a.topGroupStart = in.readWord();
  if (v >= 4) {
    a.weakOddManOff = in.readWord();
    a.weakOddManWeight = in.readLong();
  } else {
    a.weakOddManOff = 1;
    a.weakOddManWeight = 70;
  }
  a.repeatMmsDiff = v >= 5 ? in.readWord() : -1;
  if (v >= 7) {
    a.topGroupAutoMode = in.readWord();
    a.topGroupMinPlayers = in.readWord();
  } else {
    a.topGroupAutoMode = 1;
    a.topGroupMinPlayers = 0;
  }
  if (v >= 8) {
    a.drawStrategy = in.readWord();
    a.settingStrategy = in.readWord();
  } else {
    a.drawStrategy = 1;
    a.settingStrategy = 1;
  }

  t.markWithoutFight = v >= 6 ? in.readWord() : 0;
  t.checkcardForNewPlayers = v >= 17 ? in.readWord() : 0;
  t.printInfoInControlList = v >= 20 ? in.readWord() : 0;
  t.checkPairingLimit = v >= 8 ? in.readWord() : 4;
  t.walllistShowsCountry = v >= 11 ? in.readWord() : 0;
  if (v >= 12) {
    t.pairingPrintOption = in.readWord();
    t.showProgressWindow = in.readWord();
  } else {
    t.pairingPrintOption = 1;
    t.showProgressWindow = 0;
  }
  t.exportWithTabs = v >= 13 ? in.readWord() : 1;
  if (v >= 15)
    for (float& m : t.printMargins) m = in.readFloat();

  readNameList(t.countries, CountryCap, in, "countries");
  readNameList(t.clubs, ClubCap, in, "clubs");

  if (v >= 21) {
    int16_t u = in.readWord();
    if (!in.ok()) return;
    if (u < 0 || u > MaxUnwanted) return in.fail(StreamError::BadValue, "unwanted pairing count " + std::to_string(u));
    for (int k = 0; k < u && in.ok(); ++k) {
      UnwantedPairing w;
      w.player1 = in.readWord();
      w.player2 = in.readWord();
      w.forbidden = in.readWord();
      w.validUpToRound = in.readWord();
      if (!in.ok()) return;
      auto inTable = [&](int16_t i) { return i >= 0 && i < t.playerCount(); };
      if (!inTable(w.player1) || !inTable(w.player2))
        return in.fail(StreamError::BadValue,
                       "unwanted pairing " + std::to_string(k + 1) + " names a player outside the table");
      t.unwanted.push_back(w);
    }
  }
}

void writeTournamentData(const Tournament& t, ObjectWriter& out) {
  out.writeString(std::to_string(TournamentFileVersion));
  out.writeString(capped(t.title, TitleSize));
  out.writeString(capped(t.description, DescriptionSize));
  out.writeString(capped(t.createdWith, VersionTextSize));
  out.writeString(ProgramNameAndVersion);  // lastSavedWith: this save
  const RatingFileNameParts& r = t.ratingFileNameParts;
  out.writeString(capped(r.year, RatingPartCaps[0] - 1));
  out.writeString(capped(r.country, RatingPartCaps[1] - 1));
  out.writeString(capped(r.category, RatingPartCaps[2] - 1));
  out.writeString(capped(r.clubTown, RatingPartCaps[3] - 1));
  out.writeString(capped(r.number, RatingPartCaps[4] - 1));

  out.writeWord(t.system);
  out.writeWord(t.numberOfRounds);
  out.writeWord(t.currentRound);
  out.writeWord(t.resultsWindowOptions);
  out.writeWord(static_cast<int16_t>(t.playerCount()));
  for (int i = 0; i < t.playerCount(); ++i) {
    const TPlayer& p = t.player(i);
    out.writeObject(&p);
    out.writeWord(p.rating);
    out.writeLong(p.number);
    out.writeString(capped(p.info, InfoSize));
  }

  out.writeWord(static_cast<int16_t>(t.newRoundFlags));
  out.writeWord(static_cast<int16_t>(t.forcedPairingFlags));
  out.writeWord(t.autoColor);
  out.writeWord(static_cast<int16_t>(t.defaultRegistration));
  out.writeWord(t.winnersPlaces);
  out.writeWord(t.winnersMinWins);
  out.writeWord(t.winnersNoNamesTwice);
  writeWinnerGroups(t, out);

  for (int16_t c : t.placementCriteria) out.writeWord(c);
  for (int16_t c : t.extraCriteria) out.writeWord(c);
  out.writeWord(t.lowerBar);
  out.writeWord(t.upperBar);
  out.writeWord(t.takeCurrentRound);
  for (int16_t s : t.handicapGroupStrategy) out.writeWord(s);
  out.writeWord(t.handicapFlags);
  out.writeWord(t.handicapRounding);
  out.writeWord(t.handicapStrengthLimit);
  out.writeWord(t.handicapInTieBreaks);
  out.writeWord(t.handicapLimitOn);
  out.writeWord(t.handicapMax);
  out.writeWord(t.smmsFollowsStrength);
  out.writeWord(t.handicapSwitch);
  out.writeWord(t.roundDownNotPlaying);

  const AlgorithmOptions& a = t.algorithmOptions;
  out.writeLong(a.repeatWeight);
  out.writeLong(a.groupWeight);
  out.writeDouble(a.groupPower);
  out.writeLong(a.oddManWeight);
  out.writeLong(a.seedingWeight);
  out.writeWord(a.seedTopGroupOnly);
  int rounds = std::clamp<int>(t.numberOfRounds, 0, MaxRounds);
  for (int k = 0; k < rounds; ++k) out.writeWord(a.ratingRounds[static_cast<std::size_t>(k)] != 0 ? 1 : 0);
  out.writeWord(EndOfGames);
  out.writeLong(a.colourWeight);
  out.writeLong(a.countryWeight);
  out.writeLong(a.clubWeight);
  out.writeLong(a.strengthWeight);
  out.writeWord(a.strengthDiffFrom);
  out.writeLong(a.reserved);
  out.writeWord(a.topGroupAuto);
  out.writeWord(a.topGroupStart);
  out.writeWord(a.weakOddManOff);
  out.writeLong(a.weakOddManWeight);
  out.writeWord(a.repeatMmsDiff);
  out.writeWord(a.topGroupAutoMode);
  out.writeWord(a.topGroupMinPlayers);
  out.writeWord(a.drawStrategy);
  out.writeWord(a.settingStrategy);

  out.writeWord(t.markWithoutFight);
  out.writeWord(t.checkcardForNewPlayers);
  out.writeWord(t.printInfoInControlList);
  out.writeWord(t.checkPairingLimit);
  out.writeWord(t.walllistShowsCountry);
  out.writeWord(t.pairingPrintOption);
  out.writeWord(t.showProgressWindow);
  out.writeWord(t.exportWithTabs);
  for (float m : t.printMargins) out.writeFloat(m);

  writeNameList(t.countries, CountryNameSize, out);
  writeNameList(t.clubs, ClubNameSize, out);

  std::size_t u = std::min<std::size_t>(t.unwanted.size(), MaxUnwanted);
  out.writeWord(static_cast<int16_t>(u));
  for (std::size_t k = 0; k < u; ++k) {
    const UnwantedPairing& w = t.unwanted[k];
    out.writeWord(w.player1);
    out.writeWord(w.player2);
    out.writeWord(w.forbidden);
    out.writeWord(w.validUpToRound);
  }
}

// ---- fonts

LOGFONT readFont(ObjectReader& in) {
  LOGFONT f;
  f.height = in.readWord();
  f.width = in.readWord();
  f.escapement = in.readWord();
  f.orientation = in.readWord();
  f.weight = in.readWord();
  f.italic = in.readByte();
  f.underline = in.readByte();
  f.strikeOut = in.readByte();
  f.charSet = in.readByte();
  f.outPrecision = in.readByte();
  f.clipPrecision = in.readByte();
  f.quality = in.readByte();
  f.pitchAndFamily = in.readByte();
  f.faceName = in.readString(FaceNameCap);
  return f;
}

void writeFont(const LOGFONT& f, ObjectWriter& out) {
  out.writeWord(f.height);
  out.writeWord(f.width);
  out.writeWord(f.escapement);
  out.writeWord(f.orientation);
  out.writeWord(f.weight);
  out.writeByte(f.italic);
  out.writeByte(f.underline);
  out.writeByte(f.strikeOut);
  out.writeByte(f.charSet);
  out.writeByte(f.outPrecision);
  out.writeByte(f.clipPrecision);
  out.writeByte(f.quality);
  out.writeByte(f.pitchAndFamily);
  out.writeString(capped(f.faceName, FaceNameSize));
}

}  // namespace

const ClassRegistry& tournamentFileClasses() {
  static const ClassRegistry registry = [] {
    ClassRegistry r;
    r.add<Tournament>("Tournament", readTournamentData, writeTournamentData);
    r.add<TPlayer>("TPlayer", readPlayerData, writePlayerData);
    return r;
  }();
  return registry;
}

int versionFromText(std::string_view text) {
  static constexpr struct {
    const char* text;
    int version;
  } releases[] = {
      {"Talvoren, V1.2", 1},  {"Talvoren, V1.3", 2}, {"Talvoren, V1.4", 3},  {"Talvoren, V1.41", 3},
      {"Talvoren, V1.5", 4},  {"Talvoren, V1.6", 5}, {"Talvoren, V1.61", 6}, {"Talvoren, V1.62", 7},
      {"Talvoren, V1.63", 8}, {"Talvoren, V2.0", 9},
  };
  for (const auto& r : releases)
    if (text == r.text) return r.version;

  // The decimal reading of the C library's atoi, saturated so that no text can overflow it.
  std::size_t i = 0;
  auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min(value * 10 + (text[i] - '0'), 100000L);
  return static_cast<int>(negative ? -value : value);
}

TournamentParse parseTournamentFile(std::string_view bytes) {
  TournamentParse result;
  ObjectReader in(bytes, tournamentFileClasses());
  ObjectRef<Tournament> ref = in.readObject<Tournament>();
  if (in.ok() && ref.kind != RefKind::New) in.fail(StreamError::BadValue, "the file does not start with a tournament");
  if (in.ok() && ref.created->fileVersion >= 15) {
    result.fonts.screen = readFont(in);
    result.fonts.printer = readFont(in);
    result.fontsRead = in.ok();
    // What follows the printer font is this program's extension block, or nothing.
    if (in.ok() && readExtensionBlock(bytes.substr(in.position()), *ref.created) == ExtensionRead::Damaged)
      result.extensionDropped = true;
  }
  if (!in.ok()) {
    result.error = in.error();
    result.errorOffset = in.errorOffset();
    result.detail = std::string(streamErrorText(in.error())) + " at byte " + std::to_string(in.errorOffset());
    if (!in.errorDetail().empty()) result.detail += ": " + in.errorDetail();
    result.problem = in.errorCode() == InvalidVersionCode ? TournamentReadProblem::InvalidVersion
                     : in.errorCode() == NewerVersionCode ? TournamentReadProblem::NewerVersion
                                                          : TournamentReadProblem::Damaged;
    result.fontsRead = false;
    result.fonts = FontPair{};
    return result;
  }
  result.tournament = std::move(ref.created);
  return result;
}

namespace {

std::string refusalReason(const TournamentParse& parse, std::size_t size) {
  const std::string at = std::to_string(parse.errorOffset);
  // What the reader named: "player count 1200", "version text \"x\"", … (after "… at byte n: ").
  std::string what;
  if (std::size_t colon = parse.detail.find(": "); colon != std::string::npos) what = parse.detail.substr(colon + 2);
  switch (parse.problem) {
    case TournamentReadProblem::InvalidVersion:
      return "Reason: its " + (what.empty() ? std::string("version text") : what) + " names no version of the format.";
    case TournamentReadProblem::NewerVersion:
      return "Reason: it was written in format " + (what.empty() ? std::string("version") : what) +
             "; this program reads versions 1 to " + std::to_string(TournamentFileVersion) + ".";
    case TournamentReadProblem::Damaged:
    case TournamentReadProblem::None:
      break;
  }
  switch (parse.error) {
    case StreamError::EndOfData:
      return "Reason: the file is cut off: it ends at byte " + std::to_string(size) +
             " in the middle of its data (a copy or a save that did not finish).";
    case StreamError::BadValue:
      return "Reason: at byte " + at + " it holds a value out of range" + (what.empty() ? "" : ": " + what) + ".";
    default:
      return "Reason: it is damaged at byte " + at + " (" + streamErrorText(parse.error) + ").";
  }
}

// Faults that files of earlier builds can hold and that this reader mends, each told once. Answers whether it
// mended anything (the document then differs from its file).
bool repairAfterLoad(Tournament& t, MessageSink& messages) {
  // A player number given twice: the later player (in table order) gets the next free number.
  std::vector<std::string> renumbered;
  std::vector<int32_t> seen;
  int32_t highest = t.highestNumber();
  for (int i = 0; i < t.playerCount(); ++i) {
    TPlayer& p = t.player(i);
    // 0 is no number (a player never given one), not a number two players share.
    if (p.number == 0 || std::find(seen.begin(), seen.end(), p.number) == seen.end()) {
      seen.push_back(p.number);
      continue;
    }
    const int32_t old = p.number;
    p.number = ++highest;
    seen.push_back(p.number);
    renumbered.push_back(p.displayName() + " " + std::to_string(old) + " -> " + std::to_string(p.number));
  }
  if (!renumbered.empty()) {
    std::string list;
    for (const std::string& r : renumbered) list += (list.empty() ? "" : ", ") + r;
    messages.show("Players with a number another player already had were renumbered: " + list + ".", CaptionFileError,
                  Buttons::Ok);
  }
  // A super-bar member outside the top group (a flag an earlier build left behind): no dialog lists him there,
  // and his bonus would come back with other bars.
  std::vector<std::string> cleared;
  for (int i = 0; i < t.playerCount(); ++i) {
    TPlayer& p = t.player(i);
    if (!p.hasFlag(PlayerFlags::SuperBar) || p.hasFlag(PlayerFlags::TopBarGroup)) continue;
    setSuperBarMember(p, false);
    cleared.push_back(p.displayName());
  }
  if (!cleared.empty()) {
    std::string list;
    for (const std::string& c : cleared) list += (list.empty() ? "" : ", ") + c;
    recompute(t);
    messages.show(
        "Super-bar membership removed from players outside the top group (left by an earlier version): " + list + ".",
        CaptionFileError, Buttons::Ok);
  }
  return !renumbered.empty() || !cleared.empty();
}

}  // namespace

std::unique_ptr<Tournament> readTournamentBytes(std::string_view bytes, FontPair& fonts, MessageSink& messages) {
  TournamentParse parse = parseTournamentFile(bytes);
  if (!parse.tournament) {
    if (parse.problem == TournamentReadProblem::InvalidVersion) messages.show(MsgInvalidFile, "", Buttons::Ok);
    if (parse.problem == TournamentReadProblem::NewerVersion) messages.show(MsgNewerFormat, ProgramName, Buttons::Ok);
    // The reason goes under the message, so that the director can tell a cut copy from a file of another kind.
    messages.show(std::string(MsgNotATournament) + "\n\n" + refusalReason(parse, bytes.size()), CaptionFileError,
                  Buttons::Ok);
    return nullptr;
  }
  std::unique_ptr<Tournament> t = std::move(parse.tournament);
  if (parse.fontsRead) fonts = parse.fonts;
  if (parse.extensionDropped) t->loadStatus |= LoadStatus::ExtensionDropped;
  readFromFile(*t);
  recompute(*t);
  t->saved = 1;
  if (t->loadStatus & LoadStatus::RoundsReduced)
    messages.show(std::string(MsgRoundsReduced) + std::to_string(MaxRounds) + ".", "File-Error", Buttons::Ok);
  if (parse.extensionDropped) messages.show(MsgExtensionDropped, CaptionFileError, Buttons::Ok);
  return t;
}

std::unique_ptr<Tournament> loadTournamentFile(const std::string& path, FontPair& fonts, MessageSink& messages) {
  // Read-only is enough to load; a file that cannot be written is reported when it is saved. Only a
  // regular file is read: a folder, a device or a pipe would fail, never end, or block.
  return loadTournamentRead(path, readWholeFile(path), fonts, messages);
}

std::unique_ptr<Tournament> loadTournamentRead(const std::string& path, const FileRead& read, FontPair& fonts,
                                               MessageSink& messages) {
  if (read.problem == ReadProblem::TooLarge) {
    messages.show(MsgTooLarge, CaptionFileError, Buttons::Ok);
    return nullptr;
  }
  if (!read.ok()) {
    messages.show(MsgUnableToOpen, CaptionFileError, Buttons::Ok);
    return nullptr;
  }
  const std::string& bytes = read.bytes;
  std::unique_ptr<Tournament> t = readTournamentBytes(bytes, fonts, messages);
  if (!t) return t;
  t->filePath = path;  // the whole path: a cut one would save elsewhere
  // The file opened for work is mended (a copy read for its players is not: they get new numbers and flags).
  if (repairAfterLoad(*t, messages)) t->saved = 0;  // closing asks before the mend is lost
  return t;
}

bool hasTournamentSignature(std::string_view bytes) {
  static constexpr std::string_view Signature("\x02[\x0aTournament", 13);
  return bytes.substr(0, Signature.size()) == Signature;
}

std::string writeTournamentBytes(const Tournament& t, const FontPair& fonts) {
  ObjectWriter out(tournamentFileClasses());
  out.writeObject(&t);
  writeFont(fonts.screen, out);
  writeFont(fonts.printer, out);
  return out.takeBytes() + writeExtensionBlock(t);
}

int writeTournamentFile(Tournament& t, const FontPair& fonts, MessageSink& messages, FileSystem& fs,
                        std::string* reason) {
  const WriteOutcome written = writeFileSafely(t.filePath, writeTournamentBytes(t, fonts), fs);
  if (!written) {
    if (reason) *reason = written.reason;
    messages.show(MsgUnableToSave, CaptionFileError, Buttons::Ok);
    return 2;
  }
  t.fileVersion = TournamentFileVersion;
  t.lastSavedWith = ProgramNameAndVersion;
  t.saved = 1;
  return 1;
}

int writeTournamentFile(Tournament& t, const FontPair& fonts, MessageSink& messages) {
  return writeTournamentFile(t, fonts, messages, realFileSystem());
}

}  // namespace talvoren
