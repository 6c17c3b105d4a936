#pragma once
// The dialogs that work on the whole player table, as Qt widgets: "Select Super-Bar-Members", "Registration of
// Players", "Search for player" and "Unwanted Pairings", plus the Qt side of the player dialogs that registration
// and search open on top of themselves.

#include <QDialog>
#include <functional>

#include "dialogs/player_dialogs.h"
#include "dialogs/registration_form.h"
#include "dialogs/search_form.h"
#include "dialogs/superbar_form.h"
#include "dialogs/unwanted_pairings_form.h"
#include "platform/messages.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace talvoren {

/// The player dialogs as the Qt front-end has them. "Search for player" is always there; "Enter new player" and
/// "View and change player-data" are given as functions by whoever provides them (none: their buttons stay grayed).
class QtPlayerDialogs : public PlayerDialogs {
 public:
  explicit QtPlayerDialogs(QWidget* parent) : m_parent(parent) {}
  std::function<void(Tournament&)> newPlayer;
  std::function<void(Tournament&, int)> viewPlayer;

  bool canEnterNewPlayer() const { return static_cast<bool>(newPlayer); }
  bool canViewPlayer() const { return static_cast<bool>(viewPlayer); }
  void enterNewPlayer(Tournament& t) override;
  void viewChangePlayer(Tournament& t, int index) override;
  void searchPlayer(Tournament& t) override;

 private:
  QWidget* m_parent;
};

/// "Select Super-Bar-Members": a double click moves a player to the other list at once; "OK" only closes.
class SuperBarDialog : public QDialog {
  Q_OBJECT
 public:
  SuperBarDialog(Tournament& t, QWidget* parent = nullptr);
  QListWidget* top = nullptr;
  QListWidget* super = nullptr;
  SuperBarForm& form() { return m_form; }
  /// Refills both lists from the form.
  void display();
  /// Shows the form's selection only (a selection in one list clears the other).
  void showSelection();

 private:
  SuperBarForm m_form;
};

/// "Search for player": the three criteria, "Search (again)!" (the default button), the result labels and
/// "View player" (grayed when the program has no player dialog to view with).
class SearchDialog : public QDialog {
  Q_OBJECT
 public:
  SearchDialog(Tournament& t, PlayerDialogs& dialogs, bool canView, QWidget* parent = nullptr);
  QLineEdit* surname = nullptr;
  QLineEdit* firstName = nullptr;
  QLineEdit* strength = nullptr;
  QPushButton* search = nullptr;
  QPushButton* view = nullptr;
  /// Surname, first name, strength, country, club of the player found.
  std::array<QLabel*, 5> resultLabels{};
  SearchForm& form() { return m_form; }
  void display();

 private:
  SearchForm m_form;
  void runSearch();
};

/// "Registration of Players": the two lists, double clicks that move a player across, and the buttons.
class RegistrationDialog : public QDialog {
  Q_OBJECT
 public:
  RegistrationDialog(Tournament& t, MessageSink& messages, QtPlayerDialogs& dialogs, QWidget* parent = nullptr);
  QListWidget* preliminary = nullptr;
  QListWidget* finalList = nullptr;
  QPushButton* newPlayer = nullptr;
  QPushButton* viewPlayer = nullptr;
  QPushButton* searchPlayer = nullptr;
  QPushButton* deletePlayer = nullptr;
  QPushButton* deleteAll = nullptr;
  RegistrationForm& form() { return m_form; }
  /// Refills both lists from the form and gives the focus to the list the form names.
  void display();
  /// Shows the form's selection only.
  void showSelection();

 private:
  RegistrationForm m_form;
};

/// "Unwanted Pairings": pairs are built by double clicks in "All players:"; every change goes into the
/// tournament at once; "OK" only closes.
class UnwantedPairingsDialog : public QDialog {
  Q_OBJECT
 public:
  UnwantedPairingsDialog(Tournament& t, MessageSink& messages, QWidget* parent = nullptr);
  QListWidget* players = nullptr;
  QListWidget* unwanted = nullptr;
  QLabel* player1 = nullptr;
  QLabel* player2 = nullptr;
  QLabel* validUpTo = nullptr;
  QScrollBar* validUpToBar = nullptr;
  QCheckBox* forbidden = nullptr;
  QPushButton* deleteButton = nullptr;
  UnwantedPairingsForm& form() { return m_form; }
  void display();

 private:
  UnwantedPairingsForm m_form;
};

}  // namespace talvoren
