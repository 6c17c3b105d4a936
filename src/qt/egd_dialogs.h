#pragma once
// The dialogs of the European Go Database commands: the results file's header (Cmd::EgdResultsFile) and the players
// from the rating list (Cmd::EgdRatingList). Their rules are the forms' (src/dialogs); these widgets show them.

#include <QDialog>

#include "dialogs/egd_header_form.h"
#include "dialogs/egd_import_form.h"
#include "platform/messages.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace talvoren {

class MainFrame;

/// "EGD results file": class, event, place, dates, handicap rule, komi, time system and comment.
class EgdHeaderDialog : public QDialog {
  Q_OBJECT
 public:
  EgdHeaderDialog(Tournament& t, MessageSink& messages, QWidget* parent = nullptr);
  QComboBox* tournamentClass = nullptr;
  QLineEdit *event = nullptr, *placeCountry = nullptr, *placeCity = nullptr, *firstDate = nullptr, *lastDate = nullptr,
            *handicapRule = nullptr, *komi = nullptr, *timeSystem = nullptr, *comment = nullptr;
  /// OK: the form checks and stores; a refused header keeps the dialog open with its message.
  void accept() override;

 private:
  EgdHeaderForm m_form;
  MessageSink& m_messages;
};

/// "Players from the EGD rating list": search field, the matching players, "Add" and "Add all matching".
class EgdImportDialog : public QDialog {
  Q_OBJECT
 public:
  EgdImportDialog(Tournament& t, const EgdRatingList& list, MessageSink& messages, QWidget* parent = nullptr);
  QLineEdit* search = nullptr;
  QListWidget* list = nullptr;
  QLabel* status = nullptr;
  QPushButton *add = nullptr, *addAll = nullptr;
  const EgdImportForm& form() const { return m_form; }

 private:
  EgdImportForm m_form;
  MessageSink& m_messages;
  void display();
};


}  // namespace talvoren
