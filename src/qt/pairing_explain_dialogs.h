#pragma once
// The windows that explain a pairing: the report of a pairing run (shown after "Make Pairing!") and "Why this
// pairing?" (the pairing view's menu, "Pairing/Results of round ..."). Each is a read-only text in a fixed-pitch
// font with "Print..." and "OK"; they do not block the window, so several can stay open side by side.

#include <QDialog>
#include <string>

#include "model/tournament.h"

class QPlainTextEdit;
class QPushButton;

namespace talvoren {

class PairingTextDialog : public QDialog {
  Q_OBJECT
 public:
  /// `text`: lines of the core (Windows-1252).
  PairingTextDialog(const QString& title, const std::string& text, QWidget* parent = nullptr);

  QPlainTextEdit* text = nullptr;
  QPushButton* print = nullptr;
  QPushButton* ok = nullptr;
};

/// The window title and text of the report of the current round's pairing.
QString pairingReportTitle(const Tournament& t);
std::string pairingReportText(const Tournament& t);
/// The text of "Why this pairing?" for player `index` (a table index).
std::string whyThisPairingText(const Tournament& t, int index);

/// Opens the report of the current round's pairing (after a run) without blocking; answers the window.
PairingTextDialog* showPairingReport(const Tournament& t, QWidget* parent);
/// Opens "Why this pairing?" for player `index` without blocking; answers the window.
PairingTextDialog* showWhyThisPairing(const Tournament& t, int index, QWidget* parent);

/// The menu entry's text.
inline constexpr const char* WhyThisPairingLabel = "Why this pairing?";

}  // namespace talvoren
