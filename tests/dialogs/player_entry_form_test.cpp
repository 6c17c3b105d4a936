/*
 * Checks how a new player is entered: the form's text fields are checked and converted, unknown
 * countries and clubs are put to the user, and the player is then added to the tournament.
 * addPlayer returns the new table index, or -1 when a check fails or the user declines. Questions
 * are answered from a scripted queue, so answers must be queued before the call, in the order in
 * which they are asked. The helpers for country, club, rating and participation are also tested
 * directly.
 */
#include "dialogs/player_entry_form.h"
#include "support/scripted_messages.h"

#include <gtest/gtest.h>

#include <memory>

namespace talvoren {
namespace {

// An empty McMahon tournament. The current round matters because a new player's default
// participation depends on it.
std::unique_ptr<Tournament> tournament(int rounds = 5, int current = 1) {
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "T", "", static_cast<int16_t>(rounds));
  t->currentRound = static_cast<int16_t>(current);
  return t;
}

// The form reads its defaults, such as the registration and the proposed number, from the
// tournament when it is built. Settings that a test needs must therefore be made before this call.
NewPlayerForm filled(const Tournament& t, const char* surname, const char* first, const char* strength) {
  NewPlayerForm f(t);
  f.surname = surname;
  f.firstName = first;
  f.strength = strength;
  return f;
}

TEST(PlayerEntry, AddsAFinalPlayerWithItsFieldsAndMarks) {
  auto t = tournament(5, 3);
  // Set to a known value because the mask becomes part of the new player's marks, checked below.
  t->criteriaMask = 0x0068;
  ScriptedMessages m;
  NewPlayerForm f = filled(*t, "Kato", "Yuki", "3k");
  // Leading blanks and a plus sign are skipped and reading stops at the first character that is no
  // digit, which gives 2150.
  f.rating = "  +2150xyz";
  f.info = "note";
  f.joker = true;
  int i = f.addPlayer(*t, m);
  ASSERT_EQ(i, 0);
  EXPECT_TRUE(m.shown().empty());
  const TPlayer& p = t->player(0);
  EXPECT_EQ(p.number, 1);
  EXPECT_EQ(p.surname, "Kato");
  EXPECT_EQ(p.strength, 3);
  EXPECT_EQ(p.rating, 2150);
  EXPECT_EQ(p.info, "note");
  EXPECT_EQ(p.country, 1);  // empty fields give the placeholders without a question
  EXPECT_EQ(p.club, 1);
  EXPECT_EQ(p.flags, PlayerFlags::Final | PlayerFlags::Joker);
  EXPECT_EQ(p.recalc, 0x0068 | RecalcFlags::Smms | RecalcFlags::Refile);
  // The new player also becomes the selected one.
  EXPECT_EQ(t->selectedPlayer, 0);
  // Entered in round 3 of 5: not playing in rounds 1 and 2 only.
  for (std::size_t r = 1; r <= 5; ++r) {
    // Games are stored from index 0, so round r is at r - 1.
    EXPECT_EQ((p.games[r - 1].flags & GameFlags::NotPlaying) != 0, r < 3) << "round " << r;
  }
}

// One code per round: 1 plays, 0 does not play, -1 is a round beyond the tournament's number, and
// -2 stands in each entry for a preliminary player. Only 0 and 1 can be switched by setPlaying.
TEST(PlayerEntry, ParticipationCodes) {
  auto t = tournament(5, 3);
  RoundParticipation fin = defaultParticipation(*t, false);
  // The current round is 3, so rounds 1 and 2 are already past for a newcomer.
  EXPECT_EQ(fin[0], 0);
  EXPECT_EQ(fin[2], 1);
  EXPECT_EQ(fin[4], 1);
  EXPECT_EQ(fin[5], -1);
  RoundParticipation pre = defaultParticipation(*t, true);
  for (int8_t c : pre) EXPECT_EQ(c, -2);

  NewPlayerForm f(*t);
  EXPECT_FALSE(f.setPlaying(6, true));  // beyond the rounds: not offered
  EXPECT_TRUE(f.setPlaying(4, false));
  f.choosePreliminary(*t);
  // Round 4 could be switched a moment ago. Choosing preliminary turned its code into -2, so the
  // same request is now refused.
  EXPECT_FALSE(f.setPlaying(4, true));
}

TEST(PlayerEntry, PreliminaryDefaultRegistrationMakesEveryRoundNotPlaying) {
  auto t = tournament(4);
  t->defaultRegistration = PlayerFlags::Preliminary;
  ScriptedMessages m;
  NewPlayerForm f = filled(*t, "A", "", "1d");
  EXPECT_TRUE(f.preliminary());
  ASSERT_EQ(f.addPlayer(*t, m), 0);
  const TPlayer& p = t->player(0);
  EXPECT_EQ(p.flags, PlayerFlags::Preliminary);
  for (std::size_t r = 1; r <= 4; ++r) EXPECT_NE(p.games[r - 1].flags & GameFlags::NotPlaying, 0) << r;
  EXPECT_EQ(p.games[4].flags & GameFlags::NotPlaying, 0);  // slots beyond the rounds stay untouched
}

// Each case adds a second player to a table that already holds Kato, Yuki, 3k. The duplicate check
// compares surname, first name and strength exactly, and it asks instead of forbidding: with Yes
// the same player may be entered twice.
TEST(PlayerEntry, RefusalsStoreNothing) {
  struct Case {
    const char* strength;
    const char* surname;
    Answer duplicateAnswer;
    const char* expectedText;
    const char* expectedCaption;
    // 1 means the second player was refused, 2 that it was added.
    int expectedCount;
  } cases[] = {
      {"", "New", Answer::Yes, "Strength is not valid. Please check.", "Your Error", 1},
      {"Kyu", "New", Answer::Yes, "Strength is not valid. Please check.", "Your Error", 1},
      {"3k", "Kato", Answer::No,
       "A player with this surname, first name and strength is allready in your player-data. Insert anyway?",
       "My Question", 1},
      {"3k", "Kato", Answer::Yes,
       "A player with this surname, first name and strength is allready in your player-data. Insert anyway?",
       "My Question", 2},
      {"3k", "kato", Answer::No, "", "", 2},  // names differing in case are different players
  };
  for (const Case& c : cases) {
    auto t = tournament();
    ScriptedMessages m;
    ASSERT_EQ(filled(*t, "Kato", "Yuki", "3k").addPlayer(*t, m), 0);
    // Cases with a bad strength never reach the duplicate question, so this answer stays unused
    // there.
    m.answerNext(c.duplicateAnswer);
    NewPlayerForm f = filled(*t, c.surname, "Yuki", c.strength);
    int i = f.addPlayer(*t, m);
    EXPECT_EQ(t->playerCount(), c.expectedCount) << c.strength << " " << c.surname;
    EXPECT_EQ(i, c.expectedCount == 2 ? 1 : -1);
    // For the last case both texts are empty, which shows that no message appeared at all.
    EXPECT_EQ(m.lastText(), c.expectedText);
    EXPECT_EQ(m.lastCaption(), c.expectedCaption);
  }
}

// A name must match a list entry exactly to pass without a question. The check may rewrite the
// text it is given, so callers must go on with the changed text.
TEST(PlayerEntry, CountryAndClubChecks) {
  auto t = tournament();
  t->addCountry("Japan");
  ScriptedMessages m;

  // Exact match: no question.
  std::string text = "Japan";
  EXPECT_EQ(checkCountry(*t, text, PlayerDialog::EnterNew, m), ListCheck::Accepted);
  EXPECT_TRUE(m.shown().empty());

  // Lower case is no exact match: the question is asked, OK selects the existing entry without a second one.
  text = "japan";
  m.answerNext(Answer::Ok);
  EXPECT_EQ(checkCountry(*t, text, PlayerDialog::EnterNew, m), ListCheck::Accepted);
  EXPECT_EQ(m.lastText(), "Can't find a match for country japan.\nDo you want to add japan to the countrylist?");
  EXPECT_EQ(m.lastCaption(), "Your error");
  EXPECT_EQ(text, "Japan");
  // The placeholder and "Japan": agreeing to "japan" reused the entry and did not add a second
  // spelling.
  EXPECT_EQ(t->countries.size(), 2u);

  // The other dialog's wording, and Cancel declines.
  text = "Korea";
  m.answerNext(Answer::Cancel);
  EXPECT_EQ(checkCountry(*t, text, PlayerDialog::ViewChange, m), ListCheck::Declined);
  EXPECT_EQ(m.lastText(), "Can't find a match for country Korea.\nDo you want to add Korea to the country list?");
  EXPECT_EQ(t->countries.size(), 2u);

  text = "Tokyo GC";
  m.answerNext(Answer::Ok);
  EXPECT_EQ(checkClub(*t, text, m), ListCheck::Accepted);
  EXPECT_EQ(m.lastText(), "Can't find a match for club Tokyo GC.\nDo you want to add Tokyo GC to the club list?");
  // The agreed club is now in the list, so looking up its text finds the new entry and not the
  // placeholder.
  EXPECT_EQ(clubIndexFor(*t, text), t->findClub("Tokyo GC"));

  // "_end" ends both lists in the tournament file: refused, however the question would be answered.
  for (bool club : {false, true}) {
    text = "_end";
    // A default answer of OK would accept any question, so Declined can come only from the check
    // itself.
    m.setDefaultAnswer(Answer::Ok);
    EXPECT_EQ(club ? checkClub(*t, text, m) : checkCountry(*t, text, PlayerDialog::EnterNew, m), ListCheck::Declined);
    EXPECT_EQ(m.lastText(),
              "\"_end\" cannot be the name of a country or a club: the tournament file ends its lists with it.");
    EXPECT_EQ(t->findCountry("_end"), -1);
    EXPECT_EQ(t->findClub("_end"), -1);
  }
}

// The country is checked before the club, and the two answers are used up in that order. An agreed
// country is stored at once and is not taken back when the club is declined afterwards.
TEST(PlayerEntry, DeclinedClubRefusesTheAddButKeepsTheAgreedCountry) {
  auto t = tournament();
  ScriptedMessages m;
  NewPlayerForm f = filled(*t, "Kim", "", "2d");
  f.country = "Korea";
  f.club = "Seoul";
  m.answerNext(Answer::Ok);
  m.answerNext(Answer::Cancel);
  EXPECT_EQ(f.addPlayer(*t, m), -1);
  EXPECT_EQ(t->playerCount(), 0);
  // Index 1 is the placeholder, so a real entry lies above it. The club list still holds its
  // placeholder alone.
  EXPECT_GT(t->findCountry("Korea"), 1);
  EXPECT_EQ(t->clubs.size(), 1u);
}

// The comparison ignores case, and the result is 1, the placeholder, when nothing matches. Empty
// text gives 1 as well, although each entry could be said to begin with it.
TEST(PlayerEntry, IndexRuleTakesTheFirstEntryBeginningWithTheText) {
  auto t = tournament();
  t->addCountry("Germany");
  t->addCountry("Georgia");
  EXPECT_EQ(t->countryName(countryIndexFor(*t, "ge")), "Georgia");  // alphabetical: Georgia before Germany
  EXPECT_EQ(t->countryName(countryIndexFor(*t, "Germany")), "Germany");
  EXPECT_EQ(countryIndexFor(*t, "France"), 1);
  EXPECT_EQ(countryIndexFor(*t, ""), 1);
}

TEST(PlayerEntry, RatingText) {
  struct Case {
    const char* text;
    // The rating is a 16-bit number, so 99999 is cut to 32767. A negative value such as -50
    // becomes 0.
    int16_t expected;
  } cases[] = {{"", 0}, {"abc", 0}, {"  1234", 1234}, {"-50", 0}, {"+7x9", 7}, {"99999", 32767}};
  for (const Case& c : cases) EXPECT_EQ(parseRatingText(c.text), c.expected) << c.text;
}

TEST(PlayerEntry, TableLimitAndProposedNumber) {
  auto t = tournament();
  ScriptedMessages m;
  // Fills the table directly, without the form and its checks, up to the last free place.
  for (int k = 0; k < MaxPlayers; ++k) {
    auto p = std::make_unique<TPlayer>();
    p->number = k + 1;
    p->surname = "P" + std::to_string(k);
    t->addPlayer(p);
  }
  NewPlayerForm f = filled(*t, "Last", "", "5k");
  EXPECT_EQ(f.number, MaxPlayers + 1);
  // Even correct fields are refused once the table is full, and the count stays at the limit.
  EXPECT_EQ(f.addPlayer(*t, m), -1);
  EXPECT_EQ(m.lastText(), "Sorry, no free space in the player-array.");
  EXPECT_EQ(m.lastCaption(), "My Error");
  EXPECT_EQ(t->playerCount(), MaxPlayers);

  // Empties the text fields so that the next player can be typed into the same form.
  f.prepareNext(*t);
  EXPECT_TRUE(f.surname.empty());
  EXPECT_TRUE(f.strength.empty());
}

}  // namespace
}  // namespace talvoren
