#include "dialogs/egd_import_form.h"
#include "support/scripted_messages.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace talvoren {
namespace {

// A list of n players "Name<k> Given", all from SE, club Upp.
EgdRatingList generated(int n) {
  std::string page = "<pre>\n(1 Jan 2026)\n";
  for (int k = 0; k < n; ++k) {
    char line[128];
    std::snprintf(line, sizeof line, " %08d  %-37s SE  Upp     6k   --   1484     1  T040529C\n", 10000000 + k,
                  ("Name" + std::to_string(k) + " Given").c_str());
    page += line;
  }
  std::string problem;
  return *parseEgdRatingList(page + "</pre>\n", problem);
}

TEST(EgdImportForm, RowsStatusAndTheCapOfTheListBox) {
  const EgdRatingList list = generated(400);
  Tournament t;
  t.startNew(0, "Cup", "", 3);
  EgdImportForm form(t, list);
  EXPECT_EQ(form.status(),
            "400 players in the list of 1 Jan 2026: type part of a surname, given name, PIN, club or country.");
  EXPECT_TRUE(form.rows().empty());
  form.setQuery("se");
  EXPECT_EQ(form.matches().size(), 400u);
  EXPECT_EQ(form.rows().size(), EgdImportForm::MaxShown);
  EXPECT_EQ(form.status(), "300 of 400 players shown: type more.");
  form.setQuery("name12");
  EXPECT_EQ(form.status(), "11 players match.") << "Name12, Name120 … Name129";
  EXPECT_EQ(form.rows()[0], "Name12 Given\t6k\tSE\tUpp\t10000012\t1484");
  form.setQuery("name399 given");
  EXPECT_EQ(form.status(), "1 player matches.");
  form.setQuery("nobody");
  EXPECT_EQ(form.status(), "No player matches.");

  // Selection stays inside the rows shown; adding needs one.
  form.setQuery("name12");
  ScriptedMessages m;
  EXPECT_FALSE(form.addSelected(m));
  form.select(11);
  EXPECT_EQ(form.selected(), -1);
  form.select(3);
  EXPECT_TRUE(form.addSelected(m));
  EXPECT_EQ(t.player(0).egdPin, list.entries[static_cast<std::size_t>(form.matches()[3])].pin);
  m.setDefaultAnswer(Answer::No);
  EXPECT_EQ(form.addAllMatching(m), 10) << "the one added before is a duplicate";
  EXPECT_EQ(form.added(), 11);
  EXPECT_EQ(t.playerCount(), 11);
}

}  // namespace
}  // namespace talvoren
