// The command table and the menu layout: numbers, labels, shortcuts and the placement of every command.
#include "shell/command_table.h"

#include <gtest/gtest.h>

#include <set>

namespace talvoren {
namespace {

void collect(const std::vector<MenuItem>& items, std::vector<int>& out) {
  for (const MenuItem& m : items) {
    if (m.kind == MenuItem::Kind::Command) out.push_back(m.command);
    if (m.kind == MenuItem::Kind::Submenu) collect(m.items, out);
  }
}

const MenuItem& submenu(const std::vector<MenuItem>& items, const std::string& title) {
  for (const MenuItem& m : items)
    if (m.kind == MenuItem::Kind::Submenu && m.title == title) return m;
  static MenuItem none;
  ADD_FAILURE() << "no submenu " << title;
  return none;
}

std::string shape(const MenuItem& menu) {
  std::string s;
  for (const MenuItem& m : menu.items) {
    if (!s.empty()) s += ' ';
    if (m.kind == MenuItem::Kind::Separator) s += '|';
    if (m.kind == MenuItem::Kind::Command) s += std::to_string(m.command);
    if (m.kind == MenuItem::Kind::Submenu) s += "(" + shape(m) + ")";
  }
  return s;
}

TEST(CommandTable, NumbersAreUniqueAndEveryMenuCommandIsPlacedOnce) {
  std::set<int> numbers;
  for (const CommandInfo& c : commandTable()) EXPECT_TRUE(numbers.insert(c.number).second) << c.number;
  std::vector<int> placed;
  collect(menuLayout(), placed);
  std::multiset<int> placedSet(placed.begin(), placed.end());
  for (const CommandInfo& c : commandTable()) {
    const bool keyOnly = c.rule == EnableRule::Key;
    EXPECT_EQ(placedSet.count(c.number), keyOnly ? 0u : 1u) << c.number;
    EXPECT_EQ(c.label.empty(), keyOnly) << c.number;
  }
  EXPECT_EQ(numbers.size(), placed.size() + 20);  // 650 … 669 have no menu item
}

TEST(CommandTable, MenuLayout) {
  const auto& bar = menuLayout();
  EXPECT_EQ(shape(submenu(bar, "&Tournament")),
            "140 141 | 101 102 103 104 | (105 106 107 108 | 130) | (109 131) 135 | "
            "(110 111 112 113 | 114) 115 116 117 | 118");
  EXPECT_EQ(shape(submenu(bar, "&Player")), "201 202 207 205 206 | 204 203");
  EXPECT_EQ(shape(submenu(bar, "&Round")), "301 | 302");
  EXPECT_EQ(shape(submenu(bar, "P&airing")), "401 402 | 403 404 405 | 406 | 407 408 | 409 410");
  EXPECT_EQ(shape(submenu(bar, "Pri&nt")), "440 441 443 444 | 445 442");
  EXPECT_EQ(shape(submenu(bar, "&Windows")), "(511 512) (521 522) (531 532) | 503 | 501 502");
  ASSERT_EQ(bar.size(), 8u);
  EXPECT_EQ(bar[6].command, 550);
  EXPECT_EQ(bar[7].command, 600);
}

TEST(CommandTable, LabelsShortcutsAndMenusAsTheMenuShowsThem) {
  struct Row {
    int n;
    const char* label;
    const char* key;
    const char* shown;
    std::vector<std::string> menu;
  };
  const std::vector<Row> rows = {
      {103, "&Save", "Ctrl+S", "^S", {"&Tournament"}},
      {107, "Wallist for the &Rating-Program...", "", "", {"&Tournament", "&Export"}},
      {201, "&New...", "Ctrl+N", "^N", {"&Player"}},
      {207, "&Search Player...", "Ctrl+F", "^F", {"&Player"}},
      {302, "&Take current round in account", "", "", {"&Round"}},
      {409, "Fix board numbers for the current round", "", "", {"P&airing"}},
      {444, "Print &controllist of all players", "", "", {"Pri&nt"}},
      {511, "&Show/Maximize", "F5", "F5", {"&Windows", "&Walllist-Window"}},
      {521, "&Show/Maximize", "F6", "F6", {"&Windows", "&Pairing/Results-Window"}},
      {531, "&Show/Maximize", "F7", "F7", {"&Windows", "&Tournament-Status"}},
      {550, "&Info!", "", "", {}},
      {650, "", "Alt+1", "", {}},
      {659, "", "Alt+0", "", {}},
      {668, "", "Alt++", "", {}},
      {667, "", "Left", "", {}},
  };
  for (const Row& r : rows) {
    const CommandInfo* c = findCommand(r.n);
    ASSERT_NE(c, nullptr) << r.n;
    EXPECT_EQ(c->label, r.label) << r.n;
    EXPECT_EQ(c->shortcut, r.key) << r.n;
    EXPECT_EQ(c->shortcutShown, r.shown) << r.n;
    EXPECT_EQ(c->menu, r.menu) << r.n;
  }
  EXPECT_EQ(findCommand(999), nullptr);
  EXPECT_EQ(afterEffectCodes(findCommand(113)->after), "M, +1, R, V");
  EXPECT_TRUE(findCommand(409)->afterOnlyOnYes);
}

}  // namespace
}  // namespace talvoren
