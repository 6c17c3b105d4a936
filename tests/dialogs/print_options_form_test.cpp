// "Printer Options": the printer list, the preselection, driver and port, the margins and Setup.

#include "dialogs/print_options_form.h"
#include "support/recording_print_device.h"
#include "support/scripted_messages.h"

#include <gtest/gtest.h>


namespace talvoren {
namespace {

TEST(PrinterOptionsDialog, PreselectsTheCurrentPrinterOrTheFirst) {
  RecordingPrintDevice d;
  // Each entry pairs a name with a driver and port text, split at the first comma. "TTY" has no
  // comma, so its port is empty.
  d.printers = {{"Office", "HPPCL,LPT1:,LPT2:"}, {"Label", "ZEBRA,COM1:"}, {"Plain", "TTY"}};
  PrinterSelection s{"Label", "ZEBRA", "COM1:"};
  // 0.125 is exact in binary and lies midway between 0.12 and 0.13; the expected text takes the
  // even last digit.
  PrinterOptionsForm f(d, s, {1.0f, 2.5f, 0.125f, 0.0f});
  ScriptedMessages m;
  ASSERT_TRUE(f.open(m));
  EXPECT_EQ(f.printerNames(), (std::vector<std::string>{"Office", "Label", "Plain"}));
  EXPECT_EQ(f.selected(), 1);
  EXPECT_EQ(f.marginTexts(), (std::array<std::string, 4>{"1.00", "2.50", "0.12", "0.00"}));

  // A stored name that is not in the list falls back to entry 0. The form keeps hold of this
  // variable, so each ok() below rewrites it.
  PrinterSelection gone{"Removed printer", "X", "Y"};
  PrinterOptionsForm g(d, gone, {});
  ASSERT_TRUE(g.open(m));
  EXPECT_EQ(g.selected(), 0);
  g.ok();
  EXPECT_EQ(gone, (PrinterSelection{"Office", "HPPCL", "LPT1:,LPT2:"})) << "the port is all after the first comma";
  g.select(2);
  g.ok();
  EXPECT_EQ(gone, (PrinterSelection{"Plain", "TTY", ""}));
  // Only indexes 0 to 2 exist, so 7 leaves nothing chosen and ok() empties the device name.
  g.select(7);
  g.ok();
  EXPECT_EQ(gone.deviceName, "") << "no entry chosen: the main window drops the selection";
  EXPECT_TRUE(m.shown().empty());
}

TEST(PrinterOptionsDialog, NoPrinterInstalled) {
  RecordingPrintDevice d;
  d.printers.clear();
  PrinterSelection s;
  PrinterOptionsForm f(d, s, {});
  ScriptedMessages m;
  EXPECT_FALSE(f.open(m));
  EXPECT_EQ(m.lastText(), "No Printers installed!");
  EXPECT_EQ(m.lastCaption(), "Your Error");
  EXPECT_EQ(s.deviceName, "");
}

TEST(PrinterOptionsDialog, ListLimitsAndLongNames) {
  RecordingPrintDevice d;
  d.printers.clear();
  // 25 printers are offered, but the list takes only the first 20.
  for (int i = 0; i < 25; ++i) d.printers.push_back({"Printer number " + std::to_string(i), "DRV,LPT1:"});
  d.printers[0].name = std::string(40, 'n');
  PrinterSelection s{std::string(34, 'n'), "DRV", "LPT1:"};
  PrinterOptionsForm f(d, s, {});
  ScriptedMessages m;
  ASSERT_TRUE(f.open(m));
  EXPECT_EQ(f.printerNames().size(), 20u);
  EXPECT_EQ(f.selected(), 0) << "a selection holds the name cut to 34 characters";
  // The list entry has 40 characters; ok() stores the first 34 of them.
  f.ok();
  EXPECT_EQ(s.deviceName.size(), 34u);
}

TEST(PrinterOptionsDialog, SetupMessages) {
  struct Case {
    PrinterSetupResult answer;
    const char* message;
  };
  const Case cases[] = {
      {PrinterSetupResult::Done, ""},
      {PrinterSetupResult::DriverNotLoaded, "Couldn't load the library of the selected printer driver."},
      {PrinterSetupResult::NoSetupFunction, "Couldn't find the setup-function for the selected printer driver."},
      {PrinterSetupResult::Failed, "Couldn't run the setup dialog."},
  };
  for (const Case& c : cases) {
    RecordingPrintDevice d;
    d.setupAnswer = c.answer;
    // "Other" is not a printer of this device, so open() falls back to the first entry. Setup then
    // runs for that one, while the stored selection must stay as it was.
    PrinterSelection s{"Other", "A", "B"};
    PrinterOptionsForm f(d, s, {});
    ScriptedMessages m;
    ASSERT_TRUE(f.open(m));
    f.setup(m);
    EXPECT_EQ(d.events().back(), "setup Recorder");
    EXPECT_EQ(m.lastText(), c.message);
    // Done shows no message, so there is no caption to compare; the empty text above already
    // covers that case.
    if (*c.message) {
      EXPECT_EQ(m.lastCaption(), "My Error");
    }
    EXPECT_EQ(s, (PrinterSelection{"Other", "A", "B"})) << "Setup does not change the selection";
  }
}

}  // namespace
}  // namespace talvoren
