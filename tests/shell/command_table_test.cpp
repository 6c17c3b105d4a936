// The command table and the menu it lays out: unique numbers, every command placed once and run by someone.
#include "shell/command_table.h"
#include "shell/main_frame.h"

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
  // The menu as the rows' order, paths and separators lay it out.
  const auto& bar = menuLayout();
  EXPECT_EQ(shape(submenu(bar, "&Tournament")),
            "140 141 | 101 102 103 104 | (105 106 107 108 119 | 130) | (109 131) 135 | "
            "(110 111 112 113 | 114) 115 116 117 | 118");
  EXPECT_EQ(shape(submenu(bar, "&Player")), "201 202 207 205 206 | 204 203");
  EXPECT_EQ(shape(submenu(bar, "&Round")), "301 | 302");
  EXPECT_EQ(shape(submenu(bar, "P&airing")), "401 402 | 403 404 405 | 406 | 407 411 408 | 409 410");
  EXPECT_EQ(shape(submenu(bar, "Pri&nt")), "440 441 443 444 | 445 442");
  EXPECT_EQ(shape(submenu(bar, "&Windows")), "(511 512) (521 522) (531 532) | 503 | 501 502");
  ASSERT_EQ(bar.size(), 8u);
  EXPECT_EQ(bar[6].command, 550);
  EXPECT_EQ(bar[7].command, 600);
}

TEST(CommandTable, EveryCommandRunsInTheFrameOrHasADialog) {
  // A row with neither would be a menu item or key that does nothing.
  for (const CommandInfo& c : commandTable())
    EXPECT_TRUE(MainFrame::runsItself(c.id()) || c.needsDialog) << c.number;
  // An action registered under a number without a row could never run.
  for (int n = 0; n < 1000; ++n) {
    if (!findCommand(n)) {
      EXPECT_FALSE(MainFrame::runsItself(static_cast<Cmd>(n))) << n;
    }
  }
}

TEST(CommandTable, LookUpAndCodes) {
  EXPECT_EQ(findCommand(999), nullptr);
  EXPECT_EQ(&commandInfo(Cmd::MmsCalculation), findCommand(113));
  EXPECT_EQ(afterEffectCodes(commandInfo(Cmd::MmsCalculation).after), "M, +1, R, V");
  EXPECT_EQ(afterEffectCodes({}), "");
}

}  // namespace
}  // namespace talvoren
