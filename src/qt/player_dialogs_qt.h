#pragma once
// The player dialogs as Qt widgets: "Enter new player" (Cmd::NewPlayer), "View and change player-data"
// (Cmd::ViewChangePlayer and the walllist's right click on a player), and the two dialogs they open, "Playing in
// rounds..." and "Flags and Rounds of...". Each widget shows its form's state and hands the user's typing and clicks to
// it; the rules and messages are the forms' (dialogs/player_entry_form.h, dialogs/player_view_form.h).
//
// Entry points: the commands' handlers (addPlayerDialogs, for the registry of command dialogs), openPlayerDialog
// (the walllist's right click), QtPlayerEditDialogs (PlayerDialogs over these widgets), FramePlayerDialogs (the
// same with the main frame's messages, text input and printer, able to fill QtPlayerDialogs' hooks).

#include <QDialog>
#include <functional>
#include <memory>

#include "dialogs/player_dialogs.h"
#include "dialogs/player_entry_form.h"
#include "dialogs/player_view_form.h"
#include "platform/dialogs_platform.h"
#include "platform/messages.h"
#include "qt/qt_print_device.h"
#include "shell/main_frame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace talvoren {

class QtPlayerDialogs;

/// "View and change player-data" at player `index`; false (nothing shown) for an index outside the table.
bool openPlayerDialog(int index, MainFrame& frame, QWidget* parent);

/// Converts what the user typed into a field for the core; a character that Windows-1252 cannot hold is refused
/// with a message on `messages` ("Your Error") naming the field, and nullopt is answered.
std::optional<std::string> typedText(MessageSink& messages, const QString& text, const QString& fieldName);

/// "Playing in rounds...": the two lists of round numbers; a double click moves a round across.
class PlayingInRoundsDialog : public QDialog {
  Q_OBJECT
 public:
  PlayingInRoundsDialog(PlayingInRoundsForm& form, QWidget* parent = nullptr);
  QLabel* player = nullptr;
  QListWidget* playing = nullptr;
  QListWidget* notPlaying = nullptr;
  void display();

 private:
  PlayingInRoundsForm& m_form;
};

/// "Flags and Rounds of...": the group flags, the round list with the selected round's data, the colour
/// counters and the drawings up and down. "OK" (the only button) writes the two editable flags.
class FlagsAndRoundsDialog : public QDialog {
  Q_OBJECT
 public:
  FlagsAndRoundsDialog(FlagsAndRoundsForm& form, QWidget* parent = nullptr);
  QCheckBox* topBar = nullptr;
  QCheckBox* bottomBar = nullptr;
  QCheckBox* superBar = nullptr;
  QCheckBox* smmsFixed = nullptr;
  QListWidget* rounds = nullptr;
  /// Colour, opponent, handicap, result, forced, board of the selected round.
  std::array<QLabel*, 6> roundData{};
  /// "#Black:", "#White:", "#Handicap Black:", "#Handicap White:".
  std::array<QLabel*, 4> counters{};
  QLabel* drawings = nullptr;
  void accept() override;
  void display();

 private:
  FlagsAndRoundsForm& m_form;
};

/// The fields both player dialogs share.
struct PlayerFields {
  QLineEdit* surname = nullptr;
  QLineEdit* firstName = nullptr;
  QComboBox* country = nullptr;
  QComboBox* club = nullptr;
  QLineEdit* strength = nullptr;
  QLineEdit* rating = nullptr;
  QLineEdit* info = nullptr;
  QCheckBox* preliminary = nullptr;
  QCheckBox* finalBox = nullptr;
  QCheckBox* joker = nullptr;
  QCheckBox* asianName = nullptr;
};

/// "Enter new player": adds players one after another. "New Player" (the default button) adds and stays open
/// for the next player, "OK" adds and closes, "Cancel" closes (players added before stay).
class NewPlayerDialog : public QDialog {
  Q_OBJECT
 public:
  NewPlayerDialog(Tournament& t, MessageSink& messages, CheckcardPrinter& printer, QWidget* parent = nullptr);
  PlayerFields fields;
  QLabel* number = nullptr;
  QCheckBox* printCheckcard = nullptr;
  QPushButton* checkCountry = nullptr;
  QPushButton* checkClub = nullptr;
  QPushButton* playingInRounds = nullptr;
  QPushButton* ok = nullptr;
  QPushButton* newPlayer = nullptr;
  NewPlayerForm& form() { return m_form; }
  /// Players added while the dialog was open.
  int added() const { return m_added; }
  /// Runs "Playing in rounds..." on a form; true when it ended with OK. A modal dialog unless a test replaces it.
  std::function<bool(PlayingInRoundsForm&)> runPlayingInRounds;

  /// Takes the fields and adds the player; answers whether it was added (the dialog is then set for the next).
  bool addPlayer();
  void accept() override;
  /// Shows the form's state in every control.
  void display();

 private:
  Tournament& m_t;
  MessageSink& m_messages;
  CheckcardPrinter& m_printer;
  NewPlayerForm m_form;
  bool m_print = false;
  int m_added = 0;
  /// Copies the typed fields into the form; false after a message when a field cannot be stored.
  bool takeFields();
};

/// "View and change player-data" on player k: every edit goes into the form's working copy; "OK", "Next",
/// "Previous" and "Print Checkcard" save it back, "Cancel" drops it.
class ViewPlayerDialog : public QDialog {
  Q_OBJECT
 public:
  ViewPlayerDialog(Tournament& t, int k, MessageSink& messages, TextInput& input, CheckcardPrinter& printer,
                   QWidget* parent = nullptr);
  PlayerFields fields;
  QLabel* number = nullptr;
  QLabel* currentPlace = nullptr;
  QLabel* smms = nullptr;
  QPushButton* change = nullptr;  // beside the number, always disabled
  QPushButton* ok = nullptr;
  QPushButton* next = nullptr;
  QPushButton* previous = nullptr;
  QPushButton* checkCountry = nullptr;
  QPushButton* checkClub = nullptr;
  QPushButton* playingInRounds = nullptr;
  QPushButton* more = nullptr;
  QPushButton* changeSmms = nullptr;
  QPushButton* printCheckcard = nullptr;
  QPushButton* deletePlayer = nullptr;
  QPushButton* withdraw = nullptr;  // "Withdraw from round ..." / "Undo withdrawal (from round n)"
  ViewPlayerForm& form() { return m_form; }
  /// Sub-dialogs, modal unless a test replaces them: "Playing in rounds..." (true on OK) and "More...".
  std::function<bool(PlayingInRoundsForm&)> runPlayingInRounds;
  std::function<void(FlagsAndRoundsForm&)> runFlagsAndRounds;

  void accept() override;
  /// Shows the shown player's fields and the form's state.
  void display();

 private:
  ViewPlayerForm m_form;
  MessageSink& m_messages;
  /// Copies the typed fields into the form; false after a message when a field cannot be stored.
  bool takeFields();
  /// The check boxes and labels only (the typed fields stay as they are).
  void displayState();
  /// A save-type button: fields, then the action; the whole player is shown again after a success.
  void saveThen(const std::function<bool()>& action);
};

/// PlayerDialogs over the widgets above, for "Registration of Players" and "Search for player".
class QtPlayerEditDialogs : public PlayerDialogs {
 public:
  QtPlayerEditDialogs(QWidget* parent, MessageSink& messages, TextInput& input, CheckcardPrinter& printer)
      : m_parent(parent), m_messages(messages), m_input(input), m_printer(printer) {}
  void enterNewPlayer(Tournament& t) override;
  void viewChangePlayer(Tournament& t, int index) override;
  void searchPlayer(Tournament& t) override;
  /// Fills the new/view hooks of the registration's and search's player dialogs with these dialogs.
  void install(QtPlayerDialogs& host);

 private:
  QWidget* m_parent;
  MessageSink& m_messages;
  TextInput& m_input;
  CheckcardPrinter& m_printer;
};

/// The player dialogs with the main frame's messages, text input and printer (check cards on the installed
/// printers or the PDF file "printer"). Lives for one command.
class FramePlayerDialogs {
 public:
  FramePlayerDialogs(MainFrame& frame, QWidget* parent);
  ~FramePlayerDialogs();
  FramePlayerDialogs(const FramePlayerDialogs&) = delete;
  FramePlayerDialogs& operator=(const FramePlayerDialogs&) = delete;
  QtPlayerEditDialogs& dialogs() { return m_dialogs; }
  CheckcardPrinter& printer() { return m_printer; }

 private:
  QtPrintDevice& m_device;
  TargetCheckcardPrinter m_printer;
  QtPlayerEditDialogs m_dialogs;
};

}  // namespace talvoren
