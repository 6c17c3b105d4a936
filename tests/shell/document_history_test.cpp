// The undo history: every step back and forth gives exactly the state recorded, however the states differ.
#include "shell/document_history.h"

#include <gtest/gtest.h>

#include <random>

namespace talvoren::test {
namespace {

TEST(DocumentHistory, WalksBackAndForthThroughEveryRecordedState) {
  // States that differ at the start, the end, in the middle, in length, or not at all.
  const std::vector<std::string> states = {"abcdef", "Xbcdef", "Xbcdefgh", "Xbcd", "Xb--cd", "", "Xb--cd", "aaaa",
                                           "aaaaaa", "aa"};
  DocumentHistory h;
  h.reset("start");
  std::vector<std::string> kept{"start"};
  for (std::size_t k = 0; k < states.size(); ++k) {
    ASSERT_TRUE(h.record("edit " + std::to_string(k), states[k]));
    kept.push_back(states[k]);
  }
  EXPECT_FALSE(h.record("nothing", states.back()));  // an unchanged document is no step
  for (std::size_t k = kept.size() - 1; k > 0; --k) {
    ASSERT_TRUE(h.canUndo());
    EXPECT_EQ(h.undoName(), "edit " + std::to_string(k - 1));
    EXPECT_EQ(h.undo(), kept[k - 1]);
  }
  EXPECT_FALSE(h.canUndo());
  for (std::size_t k = 1; k < kept.size(); ++k) {
    EXPECT_EQ(h.redoName(), "edit " + std::to_string(k - 1));
    EXPECT_EQ(h.redo(), kept[k]);
  }
  EXPECT_FALSE(h.canRedo());
  // A new change after an undo drops what could have been redone.
  h.undo();
  ASSERT_TRUE(h.record("other", "other"));
  EXPECT_FALSE(h.canRedo());
  EXPECT_EQ(h.undo(), kept[kept.size() - 2]);
}

TEST(DocumentHistory, KeepsTheNewestLevelsAndRandomEditsComeBackExactly) {
  std::mt19937 random(7);
  DocumentHistory h(50);
  std::string state(2000, 'x');
  h.reset(state);
  std::vector<std::string> kept{state};
  for (int k = 0; k < 80; ++k) {
    std::size_t at = random() % state.size();
    state.replace(at, random() % 20, std::string(random() % 20, static_cast<char>('a' + random() % 26)));
    if (h.record("e", state)) kept.push_back(state);
  }
  int steps = 0;
  while (h.canUndo()) {
    ++steps;
    ASSERT_EQ(h.undo(), kept[kept.size() - 1 - static_cast<std::size_t>(steps)]);
  }
  EXPECT_EQ(steps, 50);
  EXPECT_LT(h.keptBytes(), 50 * 60 + kept[kept.size() - 51].size());  // steps keep their differences only
}

}  // namespace
}  // namespace talvoren::test
