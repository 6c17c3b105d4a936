// The walllist view's lines, tab stops and right-click hit.
#include <gtest/gtest.h>

#include "shell/walllist_view_model.h"
#include "view_fixture.h"

namespace talvoren {
namespace {

TEST(WalllistView, LinesTabStopsAndRightClick) {
  auto t = smallRound();
  EXPECT_EQ(walllistViewLineCount(*t), 5);
  EXPECT_NE(walllistViewLine(*t, 0).find("Name"), std::string::npos);
  EXPECT_NE(walllistViewLine(*t, 1).find(t->player(0).surname), std::string::npos);
  EXPECT_EQ(walllistViewLine(*t, 5), "");
  t->currentRound = 3;
  EXPECT_EQ(walllistViewTabStops(*t, 2),
            (std::vector<int>{10, 58, 68, 80, 92, 104, 116, 128, 138, 156, 174, 192, 210, 228}));
  // Right click: line = y / h − 1 + p.
  EXPECT_EQ(walllistPlayerAt(*t, 5, 16, 0), -1);  // header
  EXPECT_EQ(walllistPlayerAt(*t, 16, 16, 0), 0);
  EXPECT_EQ(walllistPlayerAt(*t, 16, 16, 2), 2);
  EXPECT_EQ(walllistPlayerAt(*t, 16 * 5, 16, 0), -1);  // below the last player
}

}  // namespace
}  // namespace talvoren
