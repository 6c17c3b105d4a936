// The contents of the three views as lines and placed texts, the scroll rules, and the result click.
#include <gtest/gtest.h>

#include "model/scores.h"
#include "shell/pairing_view_model.h"
#include "shell/status_view_model.h"
#include "shell/view_scroller.h"
#include "view_fixture.h"

namespace talvoren {
namespace {

std::vector<std::string> textsOnLine(const PairingViewLayout& L, int line) {
  std::vector<std::string> out;
  for (const PlacedText& p : L.texts)
    if (p.line == line) out.push_back(p.text);
  return out;
}

TEST(PairingView, SectionsColumnsAndLists) {
  auto t = smallRound(13 | 0x0002);  // forced pairings in their own section
  FixedPitchMeasure m(8, 16);
  const auto L = layoutPairingView(*t, m);
  EXPECT_EQ(L.caption, "Pairing/Results of round 1");
  EXPECT_EQ(textsOnLine(L, 0), (std::vector<std::string>{"*** Computer Pairings ***"}));
  EXPECT_EQ(textsOnLine(L, 1), (std::vector<std::string>{"Board", "Black", "White", "Result", "Handicap"}));
  const int ann = t->pairingOf(0);
  ASSERT_GE(ann, 0);
  EXPECT_EQ(L.lineMap[2], ann);
  EXPECT_EQ(textsOnLine(L, 2)[0], "3");
  EXPECT_EQ(textsOnLine(L, 2)[2], "-");
  EXPECT_EQ(textsOnLine(L, 3), (std::vector<std::string>{"*** Forced Pairings ***"}));
  EXPECT_EQ(L.lineMap[3], -1);
  // The forced game without a board gets the display number after the highest fixed board, and the bye.
  const auto forced = textsOnLine(L, 5);
  EXPECT_EQ(forced[0], "4");
  EXPECT_EQ(forced[3], "BYE");
  EXPECT_EQ(textsOnLine(L, 6), (std::vector<std::string>{"*** Free Players ***"}));
  EXPECT_EQ(textsOnLine(L, 7), (std::vector<std::string>{"*** Not playing are ***"}));
  EXPECT_EQ(textsOnLine(L, 8), (std::vector<std::string>{"Delta"}));
  EXPECT_EQ(L.textHeight, 9 * 16 + 16);
  // Column 2 starts after the widest board text ("Board", 40 px) + 20.
  for (const PlacedText& p : L.texts) {
    if (p.text == "Black") {
      EXPECT_EQ(p.x, 60);
    }
  }
  EXPECT_GT(L.resultRight, L.resultLeft);
}

TEST(PairingView, MixedSectionHasNoForcedTitle) {
  auto t = smallRound(13);
  FixedPitchMeasure m(8, 16);
  const auto L = layoutPairingView(*t, m);
  for (const PlacedText& p : L.texts) EXPECT_NE(p.text, "*** Forced Pairings ***");
  EXPECT_GE(L.lineMap[2], 0);
  EXPECT_GE(L.lineMap[3], 0);
}

TEST(PairingView, HitTestAndResultStepping) {
  auto t = smallRound();
  FixedPitchMeasure m(8, 16);
  auto L = layoutPairingView(*t, m);
  const int line = 2;
  const int k = L.lineMap[line];
  const int inResult = (L.resultLeft + L.resultRight) / 2;
  struct Case {
    int x, line;
    int pairing;
    PairingHitZone zone;
  };
  const std::vector<Case> cases = {
      {inResult, line, k, PairingHitZone::Result},
      {L.resultLeft, line, -1, PairingHitZone::None},  // strictly inside only
      {L.resultLeft - 1, line, k, PairingHitZone::LeftOfResult},
      {0, line, -1, PairingHitZone::None},
      {inResult, 1, -1, PairingHitZone::None},  // header
      {inResult, 0, -1, PairingHitZone::None},  // title
      {inResult, 600, -1, PairingHitZone::None},
  };
  for (const Case& c : cases) {
    const PairingHit h = hitTestPairingView(L, c.x, c.line);
    EXPECT_EQ(h.pairing, c.pairing) << c.x << "," << c.line;
    EXPECT_EQ(h.zone, c.zone) << c.x << "," << c.line;
  }
  // "?-?" steps forward to "1-0" and backward to "1-1 (!)"; both players' records follow.
  const int black = t->pairings[static_cast<std::size_t>(k)].black;
  t->saved = 1;
  stepPairingResult(*t, k, true);
  EXPECT_EQ(resultText(t->pairings[static_cast<std::size_t>(t->pairingOf(black))].flags), "1-0");
  EXPECT_EQ(t->saved, 0);
  stepPairingResult(*t, t->pairingOf(black), false);
  stepPairingResult(*t, t->pairingOf(black), false);
  const int k2 = t->pairingOf(black);
  EXPECT_EQ(resultText(t->pairings[static_cast<std::size_t>(k2)].flags), "1-1 (!)");
  const int white = t->pairings[static_cast<std::size_t>(k2)].white;
  EXPECT_EQ(t->player(black).games[0].flags & GameFlags::ResultMask, GameFlags::BothWinByDefault);
  EXPECT_EQ(t->player(white).games[0].flags & GameFlags::ResultMask, GameFlags::BothWinByDefault);
}

TEST(StatusView, LinesOfANewTournament) {
  Tournament t;
  t.startNew(0, "Cup", "", 5);
  auto p = std::make_unique<TPlayer>("Alpha", "", 5, 1, 1);
  p->games[0].flags = GameFlags::NotPlaying;  // preliminary: counted in total, not in the round
  t.addPlayer(p);
  const auto lines = statusViewLines(t);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0].label, "Title");
  EXPECT_EQ(lines[0].value, ": Cup");
  EXPECT_EQ(lines[1].value, ": no description");
  EXPECT_EQ(lines[2].value, ": 1");
  EXPECT_EQ(lines[3].value, ": 0");
  EXPECT_EQ(lines[6].label, "File");
  EXPECT_EQ(lines[6].value, ": ");
  EXPECT_EQ(lines[7].value, ": 0");
  EXPECT_EQ(lines[8].value, ": Talvoren 2.50");
  EXPECT_EQ(lines[9].label, "Version used for last save");
}

TEST(ViewScroller, RangeAndKeys) {
  ViewScroller s;
  s.setRange(1000, 1000, 400, 200, 10, 20);
  EXPECT_EQ(s.rangeX, 60);
  EXPECT_EQ(s.rangeY, 40);
  struct Step {
    NavKey key;
    int x, y;
  };
  const std::vector<Step> steps = {
      {NavKey::LineUp, 0, 0},    {NavKey::LineDown, 0, 1}, {NavKey::PageDown, 0, 11}, {NavKey::End, 0, 40},
      {NavKey::LineDown, 0, 40}, {NavKey::PageUp, 0, 30},  {NavKey::Home, 0, 0},      {NavKey::Right, 1, 0},
      {NavKey::Left, 0, 0},      {NavKey::Left, 0, 0},
  };
  for (const Step& st : steps) {
    s.navigate(st.key);
    EXPECT_EQ(s.posX, st.x);
    EXPECT_EQ(s.posY, st.y);
  }
  s.setRange(100, 100, 400, 200, 0, 0);
  EXPECT_EQ(s.rangeX, 0);
  EXPECT_EQ(s.rangeY, 0);
}

}  // namespace
}  // namespace talvoren
