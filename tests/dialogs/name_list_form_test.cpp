// "View/edit countries" and "View/edit clubs", and the text input they ask through.
#include "dialogs/name_list_form.h"

#include <gtest/gtest.h>

#include "dialogs/text_input_form.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

// A form works on the rig's own tournament, messages and input, so the rig has to be declared
// first and outlive it.
struct Rig {
  Tournament t;
  ScriptedMessages messages;
  ScriptedTextInput input;
  int austrian = 0, german = 0;

  /// Countries "?", Austria, Germany with one player each in Austria and Germany.
  Rig() {
    t.startNew(0, "Cup", "", 3);
    t.addCountry("Austria");
    t.addCountry("Germany");
    for (const char* c : {"Austria", "Germany"}) {
      // Each player is named after the country of origin, and the order makes player 0 the
      // Austrian and player 1 the German.
      auto p = std::make_unique<TPlayer>(c, "", 5, 1, static_cast<int16_t>(t.findCountry(c)));
      t.addPlayer(p);
    }
  }
  NameListForm countries() { return NameListForm(t, NameListKind::Countries, messages, input); }
  // Goes from the player's stored number to the name. Adding France moves Germany from row 2 to
  // row 3, so this shows whether the players were renumbered along with their country.
  std::string countryOf(int i) { return t.countryName(t.player(i).country); }
};

TEST(NameListForm, AddRenameAndTheirSelection) {
  struct Case {
    const char* name;
    int selectRow;  // −1: add instead of rename
    // No value means that the input was cancelled.
    std::optional<std::string> typed;
    std::vector<std::string> rows;
    // Row selected afterwards, -1 for none.
    int selected;
    const char* countryOfAustrian;
    const char* countryOfGerman;
  };
  // Names are compared without regard to case: typing germany finds Germany, so adding selects
  // that row, and renaming Austria merges the two and moves its player over. Changing only the
  // case of an entry is a real rename. Row 0 is the placeholder and keeps its place whatever its
  // name, while the others stay sorted.
  const std::vector<Case> cases = {
      {"add France", -1, "France", {"?", "Austria", "France", "Germany"}, 2, "Austria", "Germany"},
      {"add germany: existing one selected", -1, "germany", {"?", "Austria", "Germany"}, 2, "Austria", "Germany"},
      {"add cancelled", -1, std::nullopt, {"?", "Austria", "Germany"}, -1, "Austria", "Germany"},
      {"rename Austria to Switzerland", 1, "Switzerland", {"?", "Germany", "Switzerland"}, 2, "Switzerland", "Germany"},
      {"rename Austria to germany merges", 1, "germany", {"?", "Germany"}, 1, "Germany", "Germany"},
      {"rename the placeholder stays first",
       0,
       "Zimbabwe",
       {"Zimbabwe", "Austria", "Germany"},
       0,
       "Austria",
       "Germany"},
      {"rename unchanged", 2, "Germany", {"?", "Austria", "Germany"}, 2, "Austria", "Germany"},
      {"rename case only", 2, "GERMANY", {"?", "Austria", "GERMANY"}, 2, "Austria", "GERMANY"},
      {"rename cancelled", 1, std::nullopt, {"?", "Austria", "Germany"}, 1, "Austria", "Germany"},
      {"name cut to 14",
       -1,
       "Bosnia and Herzegovina",
       {"?", "Austria", "Bosnia and Her", "Germany"},
       2,
       "Austria",
       "Germany"},
      // the tournament file ends the list with "_end": no entry may bear that name
      {"add _end refused", -1, "_end", {"?", "Austria", "Germany"}, -1, "Austria", "Germany"},
      {"rename to _end refused", 1, "_end", {"?", "Austria", "Germany"}, 1, "Austria", "Germany"},
  };
  for (const Case& c : cases) {
    Rig rig;
    NameListForm f = rig.countries();
    // Queued first, because addNew() and doubleClick() ask for the text before they return.
    rig.input.answerNext(c.typed);
    if (c.selectRow < 0) {
      f.addNew();
      EXPECT_EQ(rig.input.asked().back().prompt, "New Country:") << c.name;
      EXPECT_EQ(rig.input.asked().back().initial, "") << c.name;
    } else {
      // A double-click selects the row as well as asking, so the selection stays there even when
      // the input is cancelled.
      f.doubleClick(c.selectRow);
      EXPECT_EQ(rig.input.asked().back().prompt, "New name:") << c.name;
    }
    EXPECT_EQ(rig.input.asked().back().maxChars, 14u) << c.name;
    EXPECT_EQ(f.rows(), c.rows) << c.name;
    EXPECT_EQ(f.selected(), c.selected) << c.name;
    EXPECT_EQ(rig.countryOf(0), c.countryOfAustrian) << c.name;
    EXPECT_EQ(rig.countryOf(1), c.countryOfGerman) << c.name;
  }
}

TEST(NameListForm, RenamePrefillsTheOldName) {
  Rig rig;
  NameListForm f = rig.countries();
  f.select(1);
  f.renameSelected();
  EXPECT_EQ(rig.input.asked().back().initial, "Austria");
  // Without a selection nothing is asked.
  f.select(-1);
  f.renameSelected();
  f.deleteSelected();
  // Only the first rename asked for text; the calls with no row selected return without prompt or
  // message.
  EXPECT_EQ(rig.input.asked().size(), 1u);
  EXPECT_TRUE(rig.messages.shown().empty());
}

TEST(NameListForm, DeleteRules) {
  {
    Rig rig;
    rig.t.player(0).club = static_cast<int16_t>(rig.t.addClub("Wien"));
    NameListForm f(rig.t, NameListKind::Clubs, rig.messages, rig.input);
    // Club numbers start at 1 and rows at 0, with the placeholder as number 1, so the row is the
    // number less one.
    f.select(rig.t.player(0).club - 1);
    rig.messages.answerNext(Answer::Cancel);
    f.deleteSelected();
    EXPECT_EQ(rig.messages.lastText(), "You have player(s) of this club in your data. Delete anyway?");
    EXPECT_EQ(rig.messages.shown().back().question, Question::DeleteClubInUse);
    EXPECT_EQ(rig.t.player(0).club, rig.t.findClub("Wien"));
  }
  {
    Rig rig;
    NameListForm f = rig.countries();
    f.select(0);
    f.deleteSelected();
    EXPECT_EQ(rig.messages.lastText(), "Sorry, you can't delete the dummy-country.");
    EXPECT_EQ(rig.messages.lastCaption(), "Your error");
    EXPECT_EQ(f.rows().size(), 3u);
  }
  {
    Rig rig;
    NameListForm f = rig.countries();
    f.select(2);
    rig.messages.answerNext(Answer::Cancel);
    f.deleteSelected();
    EXPECT_EQ(rig.messages.lastText(), "You have player(s) of this country in your data. Delete anyway?");
    EXPECT_EQ(rig.messages.shown().back().buttons, Buttons::OkCancel);
    EXPECT_EQ(rig.messages.shown().back().question, Question::DeleteCountryInUse);
    EXPECT_EQ(f.rows().size(), 3u);
    rig.messages.answerNext(Answer::Ok);
    f.deleteSelected();
    EXPECT_EQ(f.rows(), (std::vector<std::string>{"?", "Austria"}));
    EXPECT_EQ(f.selected(), 0);
    // The player of the deleted country falls back to the placeholder in row 0, which therefore
    // has to exist.
    EXPECT_EQ(rig.countryOf(1), "?");
    EXPECT_EQ(rig.countryOf(0), "Austria");
  }
  {
    // Clubs: their own texts and captions; a club nobody has goes without a question.
    Rig rig;
    rig.t.addClub("Go Club Wien");
    NameListForm f(rig.t, NameListKind::Clubs, rig.messages, rig.input);
    EXPECT_EQ(f.caption(), "View/edit clubs");
    f.select(0);
    f.deleteSelected();
    EXPECT_EQ(rig.messages.lastText(), "Sorry, you can't delete the dummy-club.");
    EXPECT_EQ(rig.messages.lastCaption(), "Your Error");
    rig.messages.clear();
    f.select(1);
    f.deleteSelected();
    EXPECT_TRUE(rig.messages.shown().empty());
    EXPECT_EQ(f.rows(), (std::vector<std::string>{"?"}));
    rig.input.answerNext("A club name of more than 19");
    f.addNew();
    EXPECT_EQ(rig.input.asked().back().prompt, "New Club:");
    // Clubs allow 19 characters where countries allow 14.
    EXPECT_EQ(f.rows()[1], "A club name of more");
  }
}

TEST(TextInputForm, OkCopiesAtMostCapacityCancelKeeps) {
  ScriptedTextInput input;
  std::string text = "old";
  input.answerNext(std::nullopt);
  // Cancel returns false and leaves the text as it was, so the second prompt offers "old" again.
  EXPECT_FALSE(inputText(input, "New weight:", text, 5));
  EXPECT_EQ(text, "old");
  input.answerNext("1234567");
  // Five characters fit, so 1234567 is cut to 12345.
  EXPECT_TRUE(inputText(input, "New weight:", text, 5));
  EXPECT_EQ(text, "12345");
  // An empty text confirmed with OK counts as an answer and replaces the old one, unlike a
  // cancelled input.
  input.answerNext("");
  EXPECT_TRUE(inputText(input, "New weight:", text, 5));
  EXPECT_EQ(text, "");
  EXPECT_EQ(input.asked()[1].initial, "old");
}

}  // namespace
}  // namespace talvoren
