// "Print walllist" and "Print pairing": the copies field, the switches and what OK does.

#include "dialogs/print_copies_form.h"
#include "support/scripted_messages.h"

#include <gtest/gtest.h>

namespace talvoren {
namespace {

TEST(CopiesField, ReadsALeadingNumber) {
  // parseCopies only reads the number and leaves the range check to ok(): 26 and -2 come back as
  // they are. Text without a leading number gives 0, which ok() refuses as below 1, so no separate
  // error value is needed. The eleven-digit entry gives 100000, so a number too big for an int
  // stays far above 25.
  struct Case {
    const char* text;
    int copies;
  };
  const Case cases[] = {{"1", 1}, {"3 copies", 3}, {"25", 25}, {"", 0},    {"abc", 0},
                        {"0", 0}, {"26", 26},      {" 7", 7},  {"-2", -2}, {"99999999999", 100000}};
  for (const Case& c : cases) EXPECT_EQ(parseCopies(c.text), c.copies) << c.text;
}

TEST(PrintWalllistDialog, RefusesCopiesOutOfRangeAndKeepsTheSettings) {
  for (const char* text : {"0", "26", "", "abc", "-1"}) {
    Tournament t;
    PrintWalllistForm f(t);
    f.setCopiesText(text);
    // Moves the form's switch away from the stored 0, so the last check in the loop can tell a
    // refused OK from one that stored the switch before checking the number.
    f.clickPrintCountry();
    ScriptedMessages m;
    bool printed = false;
    EXPECT_EQ(f.ok(m,
                   [&](int) {
                     printed = true;
                     return PrintResult::Printed;
                   }),
              CopiesOutcome::StayOpen)
        << text;
    EXPECT_FALSE(printed);
    EXPECT_EQ(m.lastText(), "The number of copies must be within the range of 1 to 25.");
    EXPECT_EQ(m.lastCaption(), "Huh?");
    EXPECT_EQ(t.walllistShowsCountry, 0) << "nothing stored before a valid number";
  }
}

TEST(PrintWalllistDialog, CountryOrClubAndTheOutcomeOfPrinting) {
  Tournament t;
  // 0 starts the dialog on club, 1 on country.
  t.walllistShowsCountry = 0;
  PrintWalllistForm f(t);
  EXPECT_EQ(f.copiesText(), "1");
  EXPECT_TRUE(f.printClub());
  EXPECT_FALSE(f.printCountry());
  f.clickPrintCountry();
  EXPECT_TRUE(f.printCountry());
  EXPECT_FALSE(f.printClub()) << "checking one unchecks the other";
  // The field keeps 9 characters, so the text ends with the blank after "copies"; the leading 3
  // survives the cut and is what gets printed.
  f.setCopiesText("3 copies and more text");
  EXPECT_EQ(f.copiesText(), "3 copies ");
  ScriptedMessages m;
  int copies = 0;
  EXPECT_EQ(f.ok(m,
                 [&](int n) {
                   copies = n;
                   return PrintResult::Printed;
                 }),
            CopiesOutcome::Close);
  EXPECT_EQ(copies, 3);
  EXPECT_EQ(t.walllistShowsCountry, 1);
  EXPECT_TRUE(m.shown().empty());

  // The same form is used again: its text still reads as 3, so the range check passes and the
  // result of printing alone decides the outcome.
  EXPECT_EQ(f.ok(m, [](int) { return PrintResult::Failed; }), CopiesOutcome::StayOpen);
  EXPECT_EQ(m.lastText(), "Sorry, there is a problem with the printer driver.");
  EXPECT_EQ(m.lastCaption(), "My error (?)");

  // Without this the driver message from the call before would still be in the list.
  m.clear();
  EXPECT_EQ(f.ok(m, [](int) { return PrintResult::PaperTooSmall; }), CopiesOutcome::StayOpen);
  EXPECT_TRUE(m.shown().empty()) << "the page check has already said why";
}

TEST(PrintPairingDialog, NotPlayingSwitchIsStoredOnOk) {
  Tournament t;
  t.pairingPrintOption = 0;
  PrintPairingForm f(t);
  EXPECT_FALSE(f.includeNotPlaying());
  f.clickIncludeNotPlaying();
  ScriptedMessages m;
  // 30 is above 25, so OK stops before printing and before storing: the option stays 0 although
  // the switch is on. The switch outlives the refusal, and the next OK with 2 copies stores it as
  // 1.
  f.setCopiesText("30");
  EXPECT_EQ(f.ok(m, [](int) { return PrintResult::Printed; }), CopiesOutcome::StayOpen);
  EXPECT_EQ(t.pairingPrintOption, 0);
  f.setCopiesText("2");
  int copies = 0;
  EXPECT_EQ(f.ok(m,
                 [&](int n) {
                   copies = n;
                   return PrintResult::Printed;
                 }),
            CopiesOutcome::Close);
  EXPECT_EQ(copies, 2);
  EXPECT_EQ(t.pairingPrintOption, 1);
}

}  // namespace
}  // namespace talvoren
