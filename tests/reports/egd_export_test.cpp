/*
 * Exports tournaments built in memory and reads the resulting lines back with checkEgdResults, so
 * expectations are made on parsed rows as well as on the format. Tests start from a fresh cup()
 * and may change it freely; after changing rounds or games they call recomputeAll before
 * exporting. Refusals come back as text in the result's problem member. The conversions of grades,
 * countries and names and the header form are tested on their own, and the checker is itself fed
 * broken files at the end.
 */
#include "reports/egd_export.h"

#include <gtest/gtest.h>

#include "dialogs/egd_header_form.h"
#include "report_fixture.h"
#include "support/egd_checker.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

using test::checkEgdResults;
using test::EgdCheck;
using test::EgdRow;

// The values go by position: class, event, country and city of the place, first and last date, and
// komi in eighth place.
EgdHeader header() { return {"B", "Spring Cup", "NL", "Delft", "2026-04-11", "2026-04-12", "h9", "0.5", "60", ""}; }

// The last line gets its CR LF too; the checker reports a line that ends in a bare LF.
std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// Without a given name the first row with the surname is returned, so the two Itos need one to be
// told apart. The pointer leads into c.rows and is valid only as long as c is; null means no such
// row.
const EgdRow* rowOf(const EgdCheck& c, const std::string& surname, const std::string& given = {}) {
  for (const EgdRow& r : c.rows)
    if (r.surname == surname && (given.empty() || r.givenName == given)) return &r;
  return nullptr;
}

// Puts a parsed round back into the file's notation, so one comparison covers all its parts:
// opponent 3, won, played, black, 5 stones gives "3+/b5". Opponent 0 has no colour or stones,
// which leaves "0+", "0-" or "0=".
std::string entry(const test::EgdRound& r) {
  if (r.opponent == 0) return std::string("0") + r.result;
  return std::to_string(r.opponent) + r.result + r.separator + r.colour + std::to_string(r.handicap);
}

// The Spring Cup after round 2, with accents, a PIN and two late players: jigo, bye, handicap, both kinds of
// results without a game, a round not played, a late arrival and a withdrawal, two players who never played.
std::unique_ptr<Tournament> cup() {
  auto t = test::springCup();
  t->egd = header();
  t->player(test::indexOf(*t, "Meier")).egdPin = "12345678";
  // From here on the tournament knows the player only by the accented name, while the exported row
  // is found under "Novak".
  t->player(test::indexOf(*t, "Novak")).setSurname("Nov\xE1k");  // Novák
  t->player(test::indexOf(*t, "Smith")).setFirstName("Jean Luc");
  TPlayer& pro = t->player(test::indexOf(*t, "Tanaka"));
  // The professional grade is expected in the file only together with this strength; the first
  // test changes the strength and gets a dan grade.
  pro.strength = StrongestStrength;
  pro.egdProGrade = "2p";
  // Recomputing can reorder the table, so callers look up player indexes after cup() returns.
  test::recomputeAll(*t);
  return t;
}

TEST(EgdExport, EveryPlayerWhoPlayedHasALineTheFormatAccepts) {
  auto t = cup();
  EgdResults r = egdResultsLines(*t);
  ASSERT_EQ(r.problem, "");
  EgdCheck c = checkEgdResults(joined(r.lines));
  // The streamed front() is evaluated only when the expectation fails, so it is not called on an
  // empty list.
  EXPECT_TRUE(c.problems.empty()) << c.problems.front();
  EXPECT_EQ(c.headerValue("CL"), "B");
  EXPECT_EQ(c.headerValue("PC"), "NL,Delft");
  EXPECT_EQ(c.headerValue("DT"), "2026-04-11,2026-04-12");
  ASSERT_EQ(c.rows.size(), 7u) << "the two who never played are left out";
  // No given name is passed, so this rules out both Itos at once.
  EXPECT_EQ(rowOf(c, "Ito"), nullptr);
  for (const EgdRow& row : c.rows) EXPECT_EQ(row.rounds.size(), 2u) << "the two rounds taken into account";

  const EgdRow* meier = rowOf(c, "Meier");
  ASSERT_NE(meier, nullptr);
  EXPECT_EQ(meier->pin, "12345678");
  EXPECT_EQ(meier->club, "GoCl") << "blanks dropped, four characters";
  EXPECT_EQ(meier->grade, "3k");
  EXPECT_EQ(meier->country, "NL");
  const EgdRow* novak = rowOf(c, "Novak");
  ASSERT_NE(novak, nullptr) << "Nov\xE1k in ASCII";
  EXPECT_EQ(novak->club, "xxx");
  EXPECT_EQ(novak->pin, "");
  const EgdRow* smith = rowOf(c, "Smith");
  ASSERT_NE(smith, nullptr);
  EXPECT_EQ(smith->givenName, "Jean_Luc");
  EXPECT_EQ(smith->country, "UK");
  EXPECT_EQ(rowOf(c, "Abendroth-Kleinschmidt")->grade, "2d");
  EXPECT_EQ(rowOf(c, "Tanaka")->grade, "2p") << "a professional from the list";
  // Strength -5 is 6 dan, 1 + 5. egdProGrade still holds "2p", which must no longer show.
  t->player(test::indexOf(*t, "Tanaka")).strength = -5;
  // The row lies in a temporary EgdCheck that lives until the end of this expression, so the grade
  // is read right here and no pointer is kept.
  EXPECT_EQ(rowOf(checkEgdResults(joined(egdResultsLines(*t).lines)), "Tanaka")->grade, "6d")
      << "a grade changed since is the grade";

  // Round by round, as the records say (rows of the opponents looked up by name).
  auto place = [&](const char* surname) { return std::to_string(rowOf(c, surname)->place); };
  // Opponents are written as row numbers, which depend on the placing; place() looks them up so
  // that the expectation holds whatever the order.
  EXPECT_EQ(entry(meier->rounds[0]), place("Novak") + "=/b0") << "jigo";
  EXPECT_EQ(entry(meier->rounds[1]), place("Abendroth-Kleinschmidt") + "+!b4") << "won without a game, 4 stones";
  const EgdRow* ober = rowOf(c, "Oberhauser");
  EXPECT_EQ(entry(ober->rounds[0]), place("Smith") + "+/b5") << "a handicap game";
  EXPECT_EQ(entry(ober->rounds[1]), place("Novak") + "-!b0") << "both lost without a game";
  // Both rows of this game carry "-". The checker accepts that for a double loss, whereas "+"
  // against "+" is reported.
  EXPECT_EQ(entry(novak->rounds[1]), place("Oberhauser") + "-!w0");
  const EgdRow* schwarz = rowOf(c, "Schwarzenberger");
  EXPECT_EQ(entry(schwarz->rounds[0]), "0+") << "bye";
  EXPECT_EQ(entry(schwarz->rounds[1]), "0=") << "not played: half a point";
}

TEST(EgdExport, LateArrivalWithdrawalAndTheRoundedDownAbsences) {
  auto t = cup();
  using F = GameFlags;
  // Round 3 played in full; Ito Ken arrives late (plays round 3 against the bye), Tanaka withdraws after round 2.
  int ken = test::indexOf(*t, "Ito", "Ken"), tanaka = test::indexOf(*t, "Tanaka");
  int abend = test::indexOf(*t, "Abendroth-Kleinschmidt"), smith = test::indexOf(*t, "Smith");
  int novak = test::indexOf(*t, "Nov\xE1k"), meier = test::indexOf(*t, "Meier");
  int schwarz = test::indexOf(*t, "Schwarzenberger"), ober = test::indexOf(*t, "Oberhauser");
  // Round 3 is index 2 here, while setGame and its relatives count rounds from 1. Clearing the
  // records first removes the pairings that cup() brings along without results.
  for (int i = 0; i < t->playerCount(); ++i) t->player(i).games[2] = {};
  test::setGame(*t, 3, smith, abend, F::WhiteWins);
  test::setGame(*t, 3, novak, meier, F::BlackWins);
  test::setGame(*t, 3, schwarz, ober, F::Jigo);
  test::setNotPlaying(*t, 3, tanaka);
  test::setNotPlaying(*t, 3, test::indexOf(*t, "Ito", "Yuki"));
  test::setBye(*t, 3, ken, 0);
  t->takeCurrentRound = 1;
  t->roundDownNotPlaying = 1;
  // The indexes above may no longer fit after this call, so the checks below go by name.
  test::recomputeAll(*t);

  EgdResults r = egdResultsLines(*t);
  ASSERT_EQ(r.problem, "");
  EgdCheck c = checkEgdResults(joined(r.lines));
  EXPECT_TRUE(c.problems.empty()) << c.problems.front();
  // The seven of the first test and Ito Ken. Ito Yuki has still not played and stays out.
  ASSERT_EQ(c.rows.size(), 8u);
  const EgdRow* k = rowOf(c, "Ito", "Ken");
  ASSERT_NE(k, nullptr) << "a late arrival has a line";
  // Rounded down: the first round not played gives nothing, the second a whole point.
  EXPECT_EQ(entry(k->rounds[0]), "0-");
  // Each absence is worth half a point and the total is rounded down: 0.5 gives 0 after round 1,
  // 1.0 gives 1 after round 2, so the whole point appears in the second entry.
  EXPECT_EQ(entry(k->rounds[1]), "0+");
  EXPECT_EQ(entry(k->rounds[2]), "0+") << "the bye";
  // Tanaka's total of absences is 0.5, which rounds down to 0.
  EXPECT_EQ(entry(rowOf(c, "Tanaka")->rounds[2]), "0-") << "withdrawn: the first absence, rounded down";
  // Rounding applies to absences only; a drawn game keeps its half point.
  EXPECT_EQ(rowOf(c, "Schwarzenberger")->rounds[2].result, '=');
}

// A new cup() for each refusal by egdResultsLines keeps one fault from hiding the next.
TEST(EgdExport, RefusesWhatTheDatabaseCannotTake) {
  auto t = cup();
  t->egd.tournamentClass = "E";
  // The reason after the colon is the same text the header form gives for a wrong class.
  EXPECT_EQ(egdResultsLines(*t).problem, "The EGD header is not complete: The tournament class must be A, B, C or D.");
  t = cup();
  t->takeCurrentRound = 1;  // round 3 has games without results
  test::recomputeAll(*t);
  EXPECT_NE(egdResultsLines(*t).problem.find("has no result yet"), std::string::npos);
  t = cup();
  // The current round does not count unless takeCurrentRound is set, so with current round 1 the
  // number of rounds counted is 0.
  t->currentRound = 1;
  test::recomputeAll(*t);
  EXPECT_EQ(egdResultsLines(*t).problem,
            "No round is taken into account yet: the EGD results file would hold no game.");
  t = cup();
  // Renaming changes the entry in the country table, so the players pointing to it are affected
  // without being touched themselves.
  t->renameCountry(t->findCountry("NL"), "Atlantis");
  EXPECT_NE(egdResultsLines(*t).problem.find("\"Atlantis\" of Hans Meier has no two-letter code"), std::string::npos);

  ScriptedMessages m;
  EXPECT_FALSE(exportEgdResults(*t, "/nonexistent-dir/x.h9", m));
  EXPECT_EQ(m.lastCaption(), "Your Error");
}

TEST(EgdExport, GradesCountriesAndNames) {
  // Zero and below are dan, 1 - s: -6 gives 7d and 0 gives 1d. Above zero the number is the kyu
  // grade, held at 30, so 35 and 36 also give 30k.
  for (auto [s, g] :
       {std::pair<Strength, const char*>{-6, "7d"}, {0, "1d"}, {1, "1k"}, {30, "30k"}, {35, "30k"}, {36, "30k"}})
    EXPECT_EQ(egdGrade(s), g) << s;
  // Case and outer blanks do not matter, and both GB and the country's full name lead to UK. A
  // missing code shows up as "none" in the failure text.
  for (auto [name, code] : {std::pair<const char*, const char*>{"de", "DE"},
                            {"GB", "UK"},
                            {"Germany", "DE"},
                            {"\xD6sterreich", "AT"},
                            {"great britain", "UK"},
                            {" PL ", "PL"}})
    EXPECT_EQ(egdCountryCode(name).value_or("none"), code) << name;
  EXPECT_FALSE(egdCountryCode("Atlantis"));
  // Two characters are not enough; both must be letters.
  EXPECT_FALSE(egdCountryCode("D3"));
  // A run of blanks becomes a single underscore, since blanks separate the columns of the file.
  EXPECT_EQ(egdNameField("van  Dijk"), "van_Dijk");
  // One character can become two, as here with ss, so the result may be longer than the name.
  EXPECT_EQ(egdNameField("M\xFCller-L\xFC\xDF"), "Muller-Luss");
  EXPECT_EQ(egdNameField("\x8Cuvre \xC5s"), "OEuvre_As");
  EXPECT_EQ(egdNameField(" Anna_Maria "), "Anna_Maria");
}

TEST(EgdHeaderForm, ChecksAndKeepsTheHeader) {
  Tournament t;
  t.startNew(0, "Club Cup", "", 3);
  EgdHeaderForm form(t);
  EXPECT_EQ(form.header.event, "Club Cup") << "the title is proposed";
  // The blanks around the class and the small letters are deliberate: ok() tidies them before it
  // stores the header in the tournament, as the next checks show.
  form.header = {" a ", "Cup", "pl", "Olsztyn", "2013-07-27", "2013-08-10", "h9", "6.5", "", ""};
  EXPECT_EQ(form.ok(), "");
  EXPECT_EQ(t.egd.tournamentClass, "A");
  EXPECT_EQ(t.egd.placeCountry, "PL");

  const struct {
    void (*change)(EgdHeader&);
    const char* message;
  } bad[] = {
      {[](EgdHeader& h) { h.tournamentClass = ""; }, "The tournament class must be A, B, C or D."},
      {[](EgdHeader& h) { h.firstDate = "2013-02-29"; },
       "The first date must be a date written YYYY-MM-DD, for example 2013-07-27."},
      {[](EgdHeader& h) { h.firstDate = "27.07.2013"; },
       "The first date must be a date written YYYY-MM-DD, for example 2013-07-27."},
      {[](EgdHeader& h) { h.lastDate = "2013-07-26"; },
       "The last date must be a date written YYYY-MM-DD, not before the first date."},
      {[](EgdHeader& h) { h.placeCountry = "POL"; },
       "The country of the place must be a two-letter code, for example PL."},
      {[](EgdHeader& h) { h.komi = "6,5"; }, "Komi must be a number, for example 6.5 or 0.5."},
  };
  // Each form starts from the header accepted above, so the single change is the only thing that
  // can be refused. The refused last date is one day before the first date, 2013-07-27.
  for (const auto& b : bad) {
    EgdHeaderForm f(t);
    b.change(f.header);
    EXPECT_EQ(f.ok(), b.message);
    EXPECT_EQ(t.egd.tournamentClass, "A") << "a refused header changes nothing";
  }
  // The same day in 2013 is refused above: the check knows leap years.
  EXPECT_TRUE(isIsoDate("2012-02-29"));
  std::string country, city, first, last;
  splitEgdPlace("PL, Olsztyn", country, city);
  EXPECT_EQ(country + "|" + city, "PL|Olsztyn");
  // A single date is the first date, and the last one stays empty.
  splitEgdDates("2013-07-27", first, last);
  EXPECT_EQ(first + "|" + last, "2013-07-27|");
}

// The checker must itself catch the faults it is there for.
TEST(EgdChecker, CatchesBrokenFiles) {
  const std::string head =
      "; CL[A]\r\n; EV[E]\r\n; PC[PL,X]\r\n; DT[2013-07-27]\r\n; HA[h9]\r\n; KM[6.5]\r\n; TM[]\r\n"
      "; CM[]\r\n";
  // The two rows mirror each other: row 1 beat row 2 as black, "2+/b0", so row 2 lost to row 1 as
  // white, "1-/w0". The second entries name no opponent and need no counterpart.
  const std::string good = head + "1 A a 1d PL xxx 12 2+/b0 0+\r\n2 B b 2k DE Ab 11 1-/w0 0=\r\n";
  // The unbroken file has to pass first; otherwise a complaint below could come from the common
  // part and not from the change.
  ASSERT_TRUE(checkEgdResults(good).problems.empty()) << checkEgdResults(good).problems.front();
  const struct {
    std::string text;
    const char* problem;
  } cases[] = {
      {head + "1 A a 1d PL xxx 12 2+/b0 0+\r\n2 B b 2k DE Ab 11 0= 0=\r\n", "does not name this row back"},
      {head + "1 A a 1d PL xxx 12 2+/b0 0+\r\n2 B b 2k DE Ab 11 1+/w0 0=\r\n", "results + and +"},
      {head + "1 A a 1d PL xxx 12 2+/b0 0+\r\n2 B b 2k DE Ab 11 1-/b0 0=\r\n", "same colour"},
      {head + "1 A a 1d PL xxx 12 2+/b0 0+\r\n2 B b 2k DE Ab 11 1-/w2 0=\r\n", "different handicaps"},
      {head + "1 A a 1d PL xxx 12 2+/b0 0+\r\n2 B b 2k DE Ab 11 1-/w0\r\n", "1 rounds, the first line has 2"},
      {head + "1 A a 1d PL xxx 12 2+/b0 0+\r\n3 B b 2k DE Ab 11 1-/w0 0=\r\n", "is not 2"},
      {head + "1 A a 10 PL xxx 12 2+/b0 0+\r\n2 B b 2k DE Ab 11 1-/w0 0=\r\n", "name fields before the grade"},
      {head + "1 A a 1d Pol xxx 12 2+/b0 0+\r\n2 B b 2k DE Ab 11 1-/w0 0=\r\n", "country \"Pol\""},
      {head + "1 A a 1d PL xxx 12 2+/b0 0+\r\n2 B b 2k DE Ab 11 1-/w0 0?\r\n", "is not a round entry"},
      {head + "1 A \xE9 1d PL xxx 12 2+/b0 0+\r\n2 B b 2k DE Ab 11 1-/w0 0=\r\n", "not printable ASCII"},
      {head.substr(8) + "1 A a 1d PL xxx 12 2+/b0 0+\r\n2 B b 2k DE Ab 11 1-/w0 0=\r\n", "CL missing"},
      {"; CL[E]\r\n" + head.substr(8) + "1 A a 1d PL xxx 12 2+/b0 0+\r\n2 B b 2k DE Ab 11 1-/w0 0=\r\n", "class"},
      {head + "1 A a 1d PL xxx 12 2+/b0 0+\n2 B b 2k DE Ab 11 1-/w0 0=\r\n", "CR LF"},
  };
  for (const auto& k : cases) {
    EgdCheck c = checkEgdResults(k.text);
    ASSERT_FALSE(c.problems.empty()) << k.problem;
    // One fault can bring several complaints, so the expected one may stand anywhere in the list.
    bool found = false;
    for (const auto& p : c.problems) found = found || p.find(k.problem) != std::string::npos;
    EXPECT_TRUE(found) << k.problem << " -- got: " << c.problems.front();
  }
}

}  // namespace
}  // namespace talvoren
