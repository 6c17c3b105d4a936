/*
 * Checks the dialogs that show and edit the pairings of a round: the form for one pairing, the
 * list form, and the keys that set results. The forms write straight into the tournament's
 * pairings and mark the players concerned; a later recompute carries the change into the players'
 * game records. Tests therefore often check the pairing first, call recompute, and then read the
 * records. Recompute can re-sort players and pairings, so positions are looked up by surname again
 * after it.
 */
#include "dialogs/pairing_results_form.h"

#include <gtest/gtest.h>

#include "roster_fixture.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

using testing::indexOfSurname;
using testing::RecordingPlayerDialogs;
using testing::roster;
using Rows = std::vector<std::string>;

constexpr uint16_t F = GameFlags::Forced;
constexpr uint16_t H = GameFlags::HandicapGame;

// Round 1, paired: Abe (Black) - Berg, Cruz (Black) - Dahl with a handicap of 3½ stones, Eck - BYE.
struct PairingDialogs : ::testing::Test {
  // Strength is one number that falls as players get stronger: 12 is 12 kyu, 1 is 1 kyu, 0 is 1
  // dan and -1 is 2 dan.
  std::unique_ptr<Tournament> t =
      roster({{"Abe", "Ken", -1}, {"Berg", "Ola", 1}, {"Cruz", "Ana", 5}, {"Dahl", "Eva", 10}, {"Eck", "Jo", 12}});
  ScriptedMessages messages;
  ScriptedTextInput input;

  void SetUp() override {
    // The arguments after the two players are the flags, the handicap in half stones and the
    // board, where 0 means that no board is set.
    t->insertPairing(at("Abe"), at("Berg"), GameFlags::NoResult | F, 0, 0);
    t->insertPairing(at("Cruz"), at("Dahl"), GameFlags::NoResult | H | GameFlags::HandicapUser, 7, 0);
    t->insertPairing(at("Eck"), Bye, GameFlags::NoResult, 0, 0);
    // The marks have to be in place before recompute runs, because it works from them.
    for (int i = 0; i < t->playerCount(); ++i) t->player(i).recalc |= RecalcFlags::Rederive;
    recompute(*t);
    // An ASSERT, because the tests index the pairings directly and would read outside the vector
    // if one were missing.
    ASSERT_EQ(t->pairings.size(), 3u);
  }
  int16_t at(const char* surname) const { return static_cast<int16_t>(indexOfSurname(*t, surname)); }
  int pairingOf(const char* surname) const { return t->pairingOf(at(surname)); }
  uint16_t recordFlags(const char* surname) const { return t->currentGame(at(surname)).flags; }
  // Drops the marks left by SetUp or earlier steps, so that a mark found afterwards must come from
  // the step being tested.
  void clearMarks() {
    for (int i = 0; i < t->playerCount(); ++i) t->player(i).recalc = 0;
  }
};

TEST_F(PairingDialogs, PairingShowsPlayersForcedMarkHandicapBoardAndResult) {
  PairingForm abe(*t, pairingOf("Abe"), input, messages);
  EXPECT_EQ(abe.blackText(), "Ken Abe (2 Dan)");
  EXPECT_EQ(abe.whiteText(), "Ola Berg (1 Kyu)");
  EXPECT_TRUE(abe.forcedChecked());
  EXPECT_EQ(abe.handicapText(), "");
  EXPECT_EQ(abe.boardText(), "?");
  EXPECT_EQ(abe.selectedResult(), -1);  // "?-?" is never shown selected

  t->pairings[static_cast<std::size_t>(pairingOf("Cruz"))].board = 4;
  PairingForm cruz(*t, pairingOf("Cruz"), input, messages);
  EXPECT_FALSE(cruz.forcedChecked());
  // The stored handicap 7 counts half stones: 7 / 2 is 3 with one half left over. \xBD is the
  // single-byte half sign, so the text is not UTF-8.
  EXPECT_EQ(cruz.handicapText(), "3\xBD");
  EXPECT_EQ(cruz.boardText(), "4");

  PairingForm eck(*t, pairingOf("Eck"), input, messages);
  EXPECT_EQ(eck.whiteText(), "BYE");
  EXPECT_FALSE(eck.canView(PairingForm::Side::White));

  // Index 3 is one past the three pairings. The form then holds -1 instead of a pairing, and its
  // edit calls must return early: changeBoard does not even ask for a number.
  PairingForm none(*t, 3, input, messages);
  EXPECT_EQ(none.pairing(), -1);
  none.pickResult(1);
  none.changeBoard();
  EXPECT_TRUE(input.asked().empty());
}

// Runs one form through the whole result list. The texts are in list order, since pickResult takes
// the position in ResultEntries and not a flag value.
TEST_F(PairingDialogs, PickingAResultKeepsEveryOtherFlagAndReachesTheRecords) {
  const std::vector<const char*> texts{"?-?", "1-0", "0-1", "jigo", "1-0 (!)", "0-1 (!)", "0-0 (!)", "1-1 (!)"};
  ASSERT_EQ(ResultEntries.size(), texts.size());
  const int k = pairingOf("Cruz");
  PairingForm f(*t, k, input, messages);
  for (std::size_t e = 0; e < texts.size(); ++e) {
    SCOPED_TRACE(texts[e]);
    EXPECT_STREQ(ResultEntries[e].text, texts[e]);
    clearMarks();
    f.pickResult(static_cast<int>(e));
    const Pairing& p = t->pairings[static_cast<std::size_t>(k)];
    EXPECT_EQ(resultText(p.flags), texts[e]);
    // With the result bits masked out, exactly the two handicap flags from SetUp must remain; a
    // result that overwrote the whole flag word would fail here.
    EXPECT_EQ(p.flags & ~GameFlags::ResultMask, H | GameFlags::HandicapUser);
    // Entry 0 is "?-?", which reads back as no selection (-1); the other entries read back as
    // their own position.
    EXPECT_EQ(f.selectedResult(), e == 0 ? -1 : static_cast<int>(e));
  }
  // Sets "0-1" first, so that the next step has a real result to take away.
  f.pickResult(2);
  f.pickResult(-1);  // an event of the list with no entry selected
  EXPECT_EQ(resultText(t->pairings[static_cast<std::size_t>(k)].flags), "?-?");
  f.pickResult(1);
  // Dahl is White in this pairing. The mark must reach both players, because each has a game
  // record of their own that repeats the result.
  EXPECT_NE(t->player(at("Dahl")).recalc & RecalcFlags::Rederive, 0);
  recompute(*t);
  // The record repeats the pairing's flags and adds the player's colour. The result stays worded
  // by colour, so Dahl, who lost as White, also carries BlackWins.
  EXPECT_EQ(recordFlags("Dahl"), GameFlags::BlackWins | H | GameFlags::HandicapUser | GameFlags::White);
}

// The typed text is read as a leading number after blanks, so " 7x" gives 7. Text without a
// number, zero and negative numbers all give 0, shown as "?". Cancel keeps the old board.
TEST_F(PairingDialogs, ChangeBoardReadsTheTypedNumber) {
  struct Case {
    std::optional<std::string> typed;  // nullopt: Cancel
    int16_t before;
    int16_t after;
  };
  const std::vector<Case> cases{
      {"12", 0, 12}, {"?", 5, 0},   {"0", 5, 0},          {"-3", 5, 0},         {" 7x", 0, 7},
      {"", 5, 0},    {"abc", 5, 0}, {std::nullopt, 5, 5}, {std::nullopt, 0, 0},
  };
  const int k = pairingOf("Abe");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.value_or("(Cancel)"));
    t->pairings[static_cast<std::size_t>(k)].board = c.before;
    // Reset for each case, so that the RebuildLists bit checked below was set by this call. It is
    // expected after Cancel too.
    t->pendingRecompute = 0;
    // A new input for each case, so that asked() holds exactly the one question of this case.
    ScriptedTextInput typing;
    typing.answerNext(c.typed);
    PairingForm f(*t, k, typing, messages);
    f.changeBoard();
    ASSERT_EQ(typing.asked().size(), 1u);
    EXPECT_EQ(typing.asked()[0].prompt, "New boardnumber:");
    EXPECT_EQ(typing.asked()[0].initial, c.before > 0 ? std::to_string(c.before) : "?");
    EXPECT_EQ(typing.asked()[0].maxChars, 9u);
    EXPECT_EQ(t->pairings[static_cast<std::size_t>(k)].board, c.after);
    EXPECT_EQ(f.boardText(), c.after > 0 ? std::to_string(c.after) : "?");
    EXPECT_NE(t->pendingRecompute & PendingRecompute::RebuildLists, 0);
  }
  // Unreadable text such as "abc" is not an error here: it clears the board without a message.
  EXPECT_TRUE(messages.shown().empty());

  // A number the board cannot hold is refused and the board stays.
  input.answerNext("40000");
  PairingForm f(*t, k, input, messages);
  f.changeBoard();
  EXPECT_EQ(messages.lastText(), PairingForm::BoardTooLarge);
  EXPECT_EQ(messages.lastCaption(), "Your Error");
  // The last row of the table left the board at 0. The typed 40000 is above 32767, the largest
  // value of the 16-bit board field, and must not be stored in a wrapped form.
  EXPECT_EQ(t->pairings[static_cast<std::size_t>(k)].board, 0);

  // The new board survives the rebuild of the round's lists.
  input.answerNext("9");
  f.changeBoard();
  recompute(*t);
  EXPECT_EQ(t->pairings[static_cast<std::size_t>(pairingOf("Abe"))].board, 9);
  // The board is also copied into the players' records, here White's.
  EXPECT_EQ(t->currentGame(at("Berg")).board, 9);
}

// Swapping the colours must not change who won. Abe wins as Black by default (1-0); after the swap
// he is White, so the same win has to read 0-1, still by default.
TEST_F(PairingDialogs, ChangeColoursMirrorsTheResult) {
  const int k = pairingOf("Abe");
  PairingForm f(*t, k, input, messages);
  f.pickResult(4);  // "1-0 (!)"
  f.changeColours();
  EXPECT_EQ(f.blackText(), "Ola Berg (1 Kyu)");
  EXPECT_EQ(resultText(t->pairings[static_cast<std::size_t>(k)].flags), "0-1 (!)");
  recompute(*t);
  // The forced mark outlives both the swap and the recompute.
  EXPECT_EQ(recordFlags("Berg"), GameFlags::WhiteWinsByDefault | F | GameFlags::Black);
}

// Opening a player from the pairing form can re-sort the tables while the form is still open. The
// form must save its own edit first, let the recompute happen, and then find its pairing again by
// player, because the old index may now name another one.
TEST_F(PairingDialogs, ViewOpensThePlayerAndFollowsThePairingThroughTheRecompute) {
  RecordingPlayerDialogs players;
  // The player dialog makes Eck the strongest player: the table is re-sorted and his pairing moves to the top.
  players.action = [](Tournament& tt, int index) {
    // -5 is 6 dan, stronger than Abe's 2 dan, so Eck moves from table index 4 to 0. The marks set
    // next are what make the form recompute.
    tt.player(index).strength = -5;
    tt.player(index).recalc |= RecalcFlags::Smms;
    tt.pendingRecompute |= PendingRecompute::AllScores;
  };
  const int k = pairingOf("Eck");
  ASSERT_EQ(k, 2);
  ASSERT_EQ(at("Eck"), 4);
  PairingForm f(*t, k, input, messages, &players);
  EXPECT_TRUE(f.canView(PairingForm::Side::Black));
  // Built without the optional last argument, so there is nothing to open a player with.
  EXPECT_FALSE(PairingForm(*t, k, input, messages).canView(PairingForm::Side::Black));  // no player dialog
  f.pickResult(1);                   // made before the player is opened: it must survive the rebuild
  f.view(PairingForm::Side::White);  // the BYE: nothing
  EXPECT_TRUE(players.calls.empty());
  f.view(PairingForm::Side::Black);
  // The call gets the player's table index from before the re-sort, not the pairing index 2.
  EXPECT_EQ(players.calls, (std::vector<std::string>{"view 4"}));
  EXPECT_TRUE(f.recomputed());
  EXPECT_EQ(at("Eck"), 0);
  EXPECT_EQ(f.pairing(), pairingOf("Eck"));
  EXPECT_EQ(f.blackText(), "Jo Eck (6 Dan)");
  EXPECT_EQ(f.selectedResult(), 1);
  EXPECT_EQ(recordFlags("Eck") & GameFlags::ResultMask, GameFlags::BlackWins);
}

// Checks the two steps of keyboard entry apart from any form: a typed character becomes a
// ResultKey, and the key is then applied to a flag word.
TEST(PairingResultKeys, KeysMapAndSetTheResult) {
  struct Case {
    char32_t key;
    // Whether the key came from the number pad. It decides for '*' and '/', which set a result
    // there and do nothing on the main keyboard.
    bool keypad;
    ResultKey expected;
  };
  const std::vector<Case> keys{
      {U'1', false, ResultKey::BlackWins}, {U'+', true, ResultKey::BlackWins},
      {U'0', true, ResultKey::WhiteWins},  {U'-', false, ResultKey::WhiteWins},
      {U'=', false, ResultKey::Jigo},      {U'!', false, ResultKey::ToggleByDefault},
      {U'?', false, ResultKey::NoResult},  {U'*', true, ResultKey::BothWin},
      {U'/', true, ResultKey::BothLose},   {U'*', false, ResultKey::None},
      {U'/', false, ResultKey::None},      {U'2', false, ResultKey::None},
  };
  for (const Case& c : keys) EXPECT_EQ(resultKeyFor(c.key, c.keypad), c.expected) << static_cast<int>(c.key);

  struct Step {
    const char* from;
    ResultKey key;
    const char* to;
  };
  // ToggleByDefault switches 1-0 and 0-1 to their by-default forms and back. The draw, the open
  // result and 1-1 (!) have no such partner and stay as they are.
  const std::vector<Step> steps{
      {"?-?", ResultKey::BlackWins, "1-0"},
      {"1-0", ResultKey::WhiteWins, "0-1"},
      {"0-1", ResultKey::Jigo, "jigo"},
      {"jigo", ResultKey::NoResult, "?-?"},
      {"?-?", ResultKey::BothWin, "1-1 (!)"},
      {"1-0", ResultKey::BothLose, "0-0 (!)"},
      {"1-0", ResultKey::ToggleByDefault, "1-0 (!)"},
      {"0-1", ResultKey::ToggleByDefault, "0-1 (!)"},
      {"1-0 (!)", ResultKey::ToggleByDefault, "1-0"},
      {"0-1 (!)", ResultKey::ToggleByDefault, "0-1"},
      {"jigo", ResultKey::ToggleByDefault, "jigo"},
      {"?-?", ResultKey::ToggleByDefault, "?-?"},
      {"1-1 (!)", ResultKey::ToggleByDefault, "1-1 (!)"},
      {"0-1", ResultKey::None, "0-1"},
  };
  for (const Step& s : steps) {
    uint16_t from = 0;
    // Finds the flag for the starting text in the result list, so the steps above can be written
    // in readable form.
    for (const ResultEntry& e : ResultEntries)
      if (std::string(e.text) == s.from) from = e.flag;
    // Unrelated flags are mixed in to show that applying a key replaces the result bits and leaves
    // the rest alone.
    const uint16_t other = GameFlags::Forced | GameFlags::HandicapGame | GameFlags::HandicapAuto;
    const uint16_t after = applyResultKey(static_cast<uint16_t>(from | other), s.key);
    EXPECT_EQ(resultText(after), s.to) << s.from;
    EXPECT_EQ(after & ~GameFlags::ResultMask, other) << s.from;
  }
}

TEST_F(PairingDialogs, ListShowsBoardLabelsAndRows) {
  PairingResultsForm f(*t);
  EXPECT_EQ(f.caption(), "Pairing/Results of round 1");
  EXPECT_EQ(f.rows(), (Rows{" 1\tKen Abe (2 Dan)\t-\tOla Berg (1 Kyu)\t?-?",
                            " 2\tAna Cruz (5 Kyu)\t-\tEva Dahl (10 Kyu)\t?-?", " 3\tJo Eck (12 Kyu)\t-\tBYE\t?-?"}));

  // A set board is shown as it is; an unset one (0) gets the label before it plus 1, starting at
  // 1. So boards 0, 0, 5, 0 become 1, 2, 5, 6. Labels may repeat: 0, 1 gives 1, 1.
  struct Case {
    std::vector<int16_t> boards;
    std::vector<int> labels;
  };
  const std::vector<Case> cases{
      {{0, 0, 5, 0}, {1, 2, 5, 6}}, {{0, 1}, {1, 1}}, {{3, 0, 0}, {3, 4, 5}}, {{0, 0, 1}, {1, 2, 1}}};
  for (const Case& c : cases) {
    t->pairings.clear();
    for (int16_t b : c.boards) t->pairings.push_back(Pairing{at("Abe"), at("Berg"), GameFlags::NoResult, 0, b});
    EXPECT_EQ(PairingResultsForm(*t).boardLabels(), c.labels);
  }
}

// Keys and the colour swap act on the selected row and do nothing without one. pressKey returns
// true when the flags changed, so a repeated key gives false.
TEST_F(PairingDialogs, KeysAndChangeColoursWorkOnTheSelectedRow) {
  PairingResultsForm f(*t);
  EXPECT_FALSE(f.pressKey(ResultKey::BlackWins));  // no selection
  f.changeColours();
  EXPECT_EQ(t->pairings[0].black, at("Abe"));

  f.select(1);
  clearMarks();
  EXPECT_TRUE(f.pressKey(ResultKey::WhiteWins));
  EXPECT_EQ(f.rows()[1], " 2\tAna Cruz (5 Kyu)\t-\tEva Dahl (10 Kyu)\t0-1");
  EXPECT_EQ(f.selected(), 1);
  EXPECT_NE(t->player(at("Cruz")).recalc & RecalcFlags::Rederive, 0);
  EXPECT_FALSE(f.pressKey(ResultKey::WhiteWins));  // unchanged
  EXPECT_FALSE(f.pressKey(ResultKey::None));

  f.select(0);
  f.pressKey(ResultKey::BlackWins);
  f.changeColours();
  // Abe's 1-0 as Black turns into 0-1 once Berg has Black.
  EXPECT_EQ(f.rows()[0], " 1\tOla Berg (1 Kyu)\t-\tKen Abe (2 Dan)\t0-1");

  f.select(2);
  f.pressKey(ResultKey::BothWin);
  recompute(*t);
  EXPECT_EQ(recordFlags("Eck"), GameFlags::BothWinByDefault | GameFlags::Black);
  EXPECT_EQ(recordFlags("Cruz") & GameFlags::ResultMask, GameFlags::WhiteWins);
  EXPECT_EQ(recordFlags("Abe"), GameFlags::WhiteWins | F | GameFlags::White);  // 1-0 mirrored

  // A row that does not exist clears the selection instead of keeping the old one.
  f.select(7);
  EXPECT_EQ(f.selected(), -1);
}

// viewPairing hands the selected pairing to a callback, which here plays the part of the dialog.
// The outcome it returns tells the list whether a recompute took place, and where the pairing is
// now.
TEST_F(PairingDialogs, ViewPairingRelabelsTheRowItOpened) {
  PairingResultsForm f(*t);
  int opened = -1;
  const PairingResultsForm::PairingOpener setBoard = [&](int k) {
    opened = k;
    t->pairings[static_cast<std::size_t>(k)].board = 8;
    t->pairings[static_cast<std::size_t>(k)].flags =
        withResult(t->pairings[static_cast<std::size_t>(k)].flags, GameFlags::Jigo);
    // False means no recompute: the other rows are still valid and the index has not moved.
    return PairingResultsForm::ViewOutcome{false, k};
  };
  f.viewPairing(setBoard);  // no selection
  EXPECT_EQ(opened, -1);

  f.select(0);
  clearMarks();
  f.viewPairing(setBoard);
  EXPECT_EQ(opened, 0);
  // The callback changed the pairing and marked nobody, so this mark was set by viewPairing
  // itself.
  EXPECT_NE(t->player(at("Berg")).recalc & RecalcFlags::Rederive, 0);
  EXPECT_EQ(f.rows()[0], " 8\tKen Abe (2 Dan)\t-\tOla Berg (1 Kyu)\tjigo");
  // A list built afresh would number the rows 8, 9, 10.
  EXPECT_EQ(f.boardLabels(), (std::vector<int>{8, 2, 3}));  // only the opened row is relabelled

  // The tournament was recomputed inside (a player was edited): every row is made afresh and the pairing stays
  // selected where it went.
  recompute(*t);
  const int k = pairingOf("Eck");
  f.select(k);
  f.viewPairing([&](int) {
    // Swapping two pairings imitates the re-sort. Eck goes from row 2 to row 0, and his label from
    // 3 to 1 because the rows are numbered anew.
    std::swap(t->pairings[0], t->pairings[2]);
    return PairingResultsForm::ViewOutcome{true, 0};
  });
  EXPECT_EQ(f.selected(), 0);
  EXPECT_EQ(f.rows()[0], " 1\tJo Eck (12 Kyu)\t-\tBYE\t?-?");
  EXPECT_EQ(f.boardLabels().size(), 3u);
}

}  // namespace
}  // namespace talvoren
