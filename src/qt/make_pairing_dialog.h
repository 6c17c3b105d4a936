#pragma once

#include <QDialog>
#include <QWidget>
#include <memory>

#include "dialogs/make_pairing_form.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace talvoren {

/// The progress window of a pairing run: "Remaining Players: n" in a small framed window over the dialog.
class ProgressWindow : public QWidget, public ProgressSink {
  Q_OBJECT
 public:
  explicit ProgressWindow(QWidget* over);
  void report(int unmatched) override;
  void close() override;
  int remaining() const { return m_remaining; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  int m_remaining = 0;
};

/// "Make pairing for round ...": the playing and not-playing lists (a double click moves a player), the odd
/// number box, the top-group threshold, "Make Pairing!" and "Close".
class MakePairingDialog : public QDialog {
  Q_OBJECT
 public:
  MakePairingDialog(Tournament& t, MessageSink& messages, QWidget* parent = nullptr);
  ~MakePairingDialog() override;

  QListWidget* playing = nullptr;
  QListWidget* notPlaying = nullptr;
  QCheckBox* odd = nullptr;
  QScrollBar* threshold = nullptr;
  QLabel* thresholdText = nullptr;
  QPushButton* run = nullptr;
  MakePairingForm& form() { return m_form; }
  /// The random source of the next run (the clock by default; tests seed it).
  void setRandom(std::unique_ptr<RandomSource> random) { m_random = std::move(random); }
  /// "Make Pairing!".
  void makePairing();
  void display();

 protected:
  void done(int r) override;

 private:
  Tournament& m_t;
  MakePairingForm m_form;
  std::unique_ptr<RandomSource> m_random;
};

}  // namespace talvoren
