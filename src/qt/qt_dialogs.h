#pragma once

#include <QDialog>
#include <memory>

#include "dialogs/goto_round_form.h"
#include "dialogs/mcmahon_bars_form.h"
#include "dialogs/mms_calculation_form.h"
#include "dialogs/name_list_form.h"
#include "dialogs/new_tournament_form.h"
#include "dialogs/number_of_rounds_form.h"
#include "dialogs/options_form.h"
#include "dialogs/placement_criteria_form.h"
#include "pairing/checks.h"
#include "reports/exports.h"
#include "shell/main_frame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollBar;

namespace talvoren {

/// The dialogs of the command table as Qt widgets, each bound to its Qt-free form.
class QtDialogHost : public DialogHost {
 public:
  explicit QtDialogHost(QWidget* parent);
  /// A command has its dialog when the program's registry has a handler for it.
  bool available(Cmd c) const override;
  bool runNewTournament(NewTournamentForm& form) override;
  bool runCommandDialog(Cmd c, MainFrame& frame) override;
  bool openPlayer(int index, MainFrame& frame) override;
  bool openPairing(int k, MainFrame& frame) override;

 private:
  QWidget* m_parent;
};

/// "New Tournament".
class NewTournamentDialog : public QDialog {
  Q_OBJECT
 public:
  NewTournamentDialog(NewTournamentForm& form, QWidget* parent = nullptr);
  QComboBox* system = nullptr;
  QLineEdit* title = nullptr;
  QLineEdit* description = nullptr;
  QScrollBar* rounds = nullptr;
  QLabel* roundsLabel = nullptr;
  void accept() override;

 private:
  NewTournamentForm& m_form;
};

/// "Change Number of Rounds".
class NumberOfRoundsDialog : public QDialog {
  Q_OBJECT
 public:
  NumberOfRoundsDialog(Tournament& t, MessageSink& messages, QWidget* parent = nullptr);
  QScrollBar* rounds = nullptr;
  QLabel* roundsLabel = nullptr;
  void accept() override;

 private:
  Tournament& m_t;
  MessageSink& m_messages;
  NumberOfRoundsForm m_form;
};

/// The dialog for the McMahon bars.
class McMahonBarsDialog : public QDialog {
  Q_OBJECT
 public:
  McMahonBarsDialog(Tournament& t, QWidget* parent = nullptr);
  QScrollBar* upper = nullptr;
  QScrollBar* lower = nullptr;
  QLabel* upperLabel = nullptr;
  QLabel* lowerLabel = nullptr;
  void accept() override;

 private:
  Tournament& m_t;
  McMahonBarsForm m_form;
  void display();
};

/// "Goto Round".
class GotoRoundDialog : public QDialog {
  Q_OBJECT
 public:
  GotoRoundDialog(Tournament& t, QWidget* parent = nullptr);
  QListWidget* list = nullptr;
  void accept() override;

 private:
  Tournament& m_t;
  GotoRoundForm m_form;
};

/// "Options" (no Cancel button).
class OptionsDialog : public QDialog {
  Q_OBJECT
 public:
  OptionsDialog(Tournament& t, QWidget* parent = nullptr);
  QCheckBox* box(int resource) const;
  void accept() override;

 private:
  OptionsForm m_form;
  std::map<int, QCheckBox*> m_boxes;
  void display();
};

/// "Calculation of MMS".
class MmsCalculationDialog : public QDialog {
  Q_OBJECT
 public:
  MmsCalculationDialog(Tournament& t, QWidget* parent = nullptr);
  QCheckBox* roundDown = nullptr;

 private:
  MmsCalculationForm m_form;
};

/// "View/edit countries" and "View/edit clubs".
class NameListDialog : public QDialog {
  Q_OBJECT
 public:
  NameListDialog(Tournament& t, NameListKind kind, MessageSink& messages, TextInput& input, QWidget* parent = nullptr);
  QListWidget* list = nullptr;
  NameListForm& form() { return m_form; }
  /// Shows the form's rows and selection.
  void display();

 private:
  NameListForm m_form;
};

/// "Change Placement Criteria": the working list on the left, the other criteria on the right; a double click
/// moves an entry across.
class PlacementCriteriaDialog : public QDialog {
  Q_OBJECT
 public:
  PlacementCriteriaDialog(std::array<int16_t, MaxCriteria>& criteria, QWidget* parent = nullptr);
  QListWidget* left = nullptr;
  QListWidget* right = nullptr;
  PlacementCriteriaForm& form() { return m_form; }
  void accept() override;
  void display();

 private:
  std::array<int16_t, MaxCriteria>& m_criteria;
  PlacementCriteriaForm m_form;
};

/// "Check pairing of round ...": the messages, the box "Ignore MMS-Difference below:" and its limit.
class CheckPairingDialog : public QDialog {
  Q_OBJECT
 public:
  CheckPairingDialog(Tournament& t, QWidget* parent = nullptr);
  QListWidget* list = nullptr;
  QCheckBox* ignore = nullptr;
  QScrollBar* limit = nullptr;
  QLabel* limitLabel = nullptr;
  void display();

 private:
  CheckPairingForm m_form;
};

/// A list of message lines under a heading with an "OK" button ("Check Results").
class MessageListDialog : public QDialog {
  Q_OBJECT
 public:
  MessageListDialog(const QString& caption, const QString& heading, const std::vector<std::string>& lines,
                    QWidget* parent = nullptr);
  QListWidget* list = nullptr;
};

/// "Export walllist": "Use tabs" or "Use blanks".
class ExportWalllistDialog : public QDialog {
  Q_OBJECT
 public:
  ExportWalllistDialog(Tournament& t, QWidget* parent = nullptr);
  QCheckBox* tabs = nullptr;
  QCheckBox* blanks = nullptr;
  void accept() override;

 private:
  ExportWalllistForm m_form;
  void display();
};

}  // namespace talvoren
