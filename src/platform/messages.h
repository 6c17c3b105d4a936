#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvoren {

/// Button sets of a modal message box.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };

/// What the user pressed.
enum class Answer { Ok, Cancel, Yes, No };

/// The questions whose answer a caller may choose beforehand (the command-line driver, tests). They are named,
/// so that nothing depends on the words of a message, which stay exactly as the program shows them.
enum class Question {
  None,             // a message or question without a name
  OddUseBye,        // "The number of free players is odd.\nMatch anyway (using a BYE)?"
  RepeatPairing,    // "These players already played each other.\nMatch anyway?"
  DuplicatePlayer,  // "A player with this surname, first name and strength is allready in your player-data. ..."
  NoCountryMatch,   // "Can't find a match for country X.\nDo you want to add X to the countrylist?"
  NoClubMatch,      // "Can't find a match for club X.\nDo you want to add X to the club list?"
  // The questions whose Yes or OK throws away what was entered; a box asks them with the safe button as default.
  FewerRounds,             // "Reducing the number of rounds could lose data. Proceeding?"
  DropPairings,            // "Drop all with »Make Pairing« generated Pairings of this round?"
  DeletePreliminary,       // "This function deletes all preliminary registrated players!"
  DeleteCountryInUse,      // "You have player(s) of this country in your data. Delete anyway?"
  DeleteClubInUse,         // "You have player(s) of this club in your data. Delete anyway?"
  ReplacePublishedFiles,   // "... Publish there anyway and replace files of the same name?"
  ReplaceOtherTournament,  // "The folder ... holds the pages of another tournament ... Replace them ...?"
};

/// One message box as a sink that answers without a person records it.
struct ShownMessage {
  std::string text;
  std::string caption;
  Buttons buttons;
  Question question = Question::None;
};

/// A modal message box: shows a text (Windows-1252 bytes, "\n" breaks lines) under a caption and waits
/// for a button. The Qt front-end shows a QMessageBox; tests and the command-line driver answer from a script.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  /// Shows `text` under `caption` with `buttons` and answers the button pressed (Ok for a lone OK).
  virtual Answer show(std::string_view text, std::string_view caption, Buttons buttons) = 0;
  /// Asks the named question `q` with its text; a sink that knows no names shows it like any other box.
  virtual Answer ask(Question q, std::string_view text, std::string_view caption, Buttons buttons) {
    (void)q;
    return show(text, caption, buttons);
  }
  /// A question whose buttons carry their own labels (at most three); answers the index of the button pressed,
  /// -1 when the box was closed without one. A sink without such boxes asks Yes/No/Cancel for the three.
  virtual int choose(std::string_view text, std::string_view caption, const std::vector<std::string>& labels);
};

/// Shows nothing and decides nothing: a lone OK is answered Ok, every question No or Cancel, a choice with
/// none of its buttons. For reading what this program wrote itself, where the reader has nothing to say.
class QuietMessages : public MessageSink {
 public:
  Answer show(std::string_view text, std::string_view caption, Buttons buttons) override;
  int choose(std::string_view text, std::string_view caption, const std::vector<std::string>& labels) override;
};

}  // namespace talvoren
