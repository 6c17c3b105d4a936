#pragma once
// The print commands' dialogs as Qt widgets: "Print walllist", "Print pairing", "Printer Options", "Print Winners"
// and "Define Winner-Group". The printing itself is handed in as a function, so the dialogs neither know the
// device nor the list they print.

#include <QDialog>
#include <array>
#include <functional>

#include "dialogs/print_copies_form.h"
#include "dialogs/print_options_form.h"
#include "dialogs/winner_group_form.h"
#include "dialogs/winners_form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace talvoren {

/// "Print walllist": copies, "print country" / "print club"; "OK" prints and closes unless the form keeps it open.
class PrintWalllistDialog : public QDialog {
  Q_OBJECT
 public:
  PrintWalllistDialog(Tournament& t, MessageSink& messages, std::function<PrintResult(int)> print,
                      QWidget* parent = nullptr);
  QLineEdit* copies = nullptr;
  QCheckBox* country = nullptr;
  QCheckBox* club = nullptr;
  void accept() override;
  void display();

 private:
  MessageSink& m_messages;
  std::function<PrintResult(int)> m_print;
  PrintWalllistForm m_form;
};

/// "Print pairing": copies and "include list of not-playing players".
class PrintPairingDialog : public QDialog {
  Q_OBJECT
 public:
  PrintPairingDialog(Tournament& t, MessageSink& messages, std::function<PrintResult(int)> print,
                     QWidget* parent = nullptr);
  QLineEdit* copies = nullptr;
  QCheckBox* notPlaying = nullptr;
  void accept() override;

 private:
  MessageSink& m_messages;
  std::function<PrintResult(int)> m_print;
  PrintPairingForm m_form;
};

/// "Printer Options": the printers of `device`, the margins (shown only), "Setup"; "OK" writes `selection`.
/// Call fillPrinters() before exec(): it answers false (after its message) when there is no printer to choose.
class PrinterOptionsDialog : public QDialog {
  Q_OBJECT
 public:
  PrinterOptionsDialog(PrintDevice& device, PrinterSelection& selection, const std::array<float, 4>& margins,
                       MessageSink& messages, QWidget* parent = nullptr);
  bool fillPrinters();
  QComboBox* printers = nullptr;
  std::array<QLineEdit*, 4> marginFields{};
  QPushButton* setup = nullptr;
  void accept() override;

 private:
  MessageSink& m_messages;
  PrinterOptionsForm m_form;
};

/// "Define Winner-Group": edits one group in place; "OK" closes, "Change Sort-Criteria" opens the placement
/// criteria dialog on the group's criteria.
class WinnerGroupDialog : public QDialog {
  Q_OBJECT
 public:
  WinnerGroupDialog(WinnerGroupForm& form, QWidget* parent = nullptr);
  QScrollBar* from = nullptr;
  QScrollBar* to = nullptr;
  QScrollBar* places = nullptr;
  QLabel* fromLabel = nullptr;
  QLabel* toLabel = nullptr;
  QLabel* placesLabel = nullptr;
  QPushButton* sortCriteria = nullptr;
  void display();

 private:
  WinnerGroupForm& m_form;
};

/// "Print Winners": places, minimum wins, the two boxes and the winner groups. "OK" stores and prints, "Close"
/// (and closing the window) stores without printing.
class PrintWinnersDialog : public QDialog {
  Q_OBJECT
 public:
  PrintWinnersDialog(Tournament& t, MessageSink& messages, std::function<PrintResult(int, int)> print,
                     QWidget* parent = nullptr);
  QScrollBar* places = nullptr;
  QLabel* placesLabel = nullptr;
  QScrollBar* minWins = nullptr;
  QLabel* minWinsLabel = nullptr;
  QCheckBox* automatic = nullptr;
  QCheckBox* noNamesTwice = nullptr;
  QListWidget* groups = nullptr;
  QPushButton* add = nullptr;
  QPushButton* remove = nullptr;
  QPushButton* edit = nullptr;
  QPushButton* closeButton = nullptr;
  PrintWinnersForm& form() { return m_form; }
  /// The result of the last "OK" (Failed until one printed).
  PrintResult printed() const { return m_printed; }
  void accept() override;
  void reject() override;
  void display();

 private:
  MessageSink& m_messages;
  std::function<PrintResult(int, int)> m_print;
  PrintWinnersForm m_form;
  PrintResult m_printed = PrintResult::Failed;
  void editSelected();
};

}  // namespace talvoren
