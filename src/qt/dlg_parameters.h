#pragma once
// The pairing-parameter dialogs as Qt widgets: "Handicap-Strategies", "Algorithm Options", "More Algorithm
// Options" and "Choose rounds where to use the rating to seed players". Each shows its Qt-free form and forwards
// clicks and scroll-bar moves to it; the rules live in the forms.

#include <QDialog>
#include <array>
#include <map>

#include "dialogs/algorithm_options_form.h"
#include "dialogs/handicap_strategies_form.h"
#include "platform/dialogs_platform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace talvoren {

/// "Handicap-Strategies": works on the form's copy of the settings; "OK" writes them back, "Cancel" drops them.
class HandicapStrategiesDialog : public QDialog {
  Q_OBJECT
 public:
  HandicapStrategiesDialog(Tournament& t, QWidget* parent = nullptr);
  HandicapStrategiesForm& form() { return m_form; }
  /// The three boxes of "Handicap:" in the order of HandicapStrategiesForm::Mode.
  std::array<QCheckBox*, 3> mode{};
  QScrollBar* strengthLimit = nullptr;
  QLabel* strengthLimitLabel = nullptr;
  QCheckBox* relativeToMms = nullptr;
  QCheckBox* relativeToStrength = nullptr;
  QScrollBar* reduction = nullptr;
  QLabel* reductionLabel = nullptr;
  /// One row per game category: the rule list, the reduction scroll bar and its text.
  std::array<QComboBox*, 5> categoryRule{};
  std::array<QScrollBar*, 5> categoryReduction{};
  std::array<QLabel*, 5> categoryReductionLabel{};
  QCheckBox* forceNatural = nullptr;
  QCheckBox* roundUp = nullptr;
  QCheckBox* roundDown = nullptr;
  QCheckBox* inTieBreaks = nullptr;
  QCheckBox* limitOn = nullptr;
  QScrollBar* limit = nullptr;
  QLabel* limitLabel = nullptr;
  void accept() override;
  /// Shows the form's state in every control.
  void display();

 private:
  Tournament& m_t;
  HandicapStrategiesForm m_form;
};

/// "Choose rounds where to use the rating to seed players": a double click moves a round to the other list.
class RatingRoundsDialog : public QDialog {
  Q_OBJECT
 public:
  RatingRoundsDialog(Tournament& t, QWidget* parent = nullptr);
  QListWidget* used = nullptr;
  QListWidget* unused = nullptr;
  void accept() override;
  void display();

 private:
  Tournament& m_t;
  RatingRoundsForm m_form;
};

/// "More Algorithm Options": writes into the tournament at once; "OK" only closes.
class MoreAlgorithmOptionsDialog : public QDialog {
  Q_OBJECT
 public:
  MoreAlgorithmOptionsDialog(Tournament& t, QWidget* parent = nullptr);
  QCheckBox* repeat = nullptr;
  QScrollBar* repeatDiff = nullptr;
  QLabel* repeatLabel = nullptr;
  QCheckBox* allTopBar = nullptr;
  QCheckBox* atLeast = nullptr;
  QScrollBar* players = nullptr;
  QLabel* playersLabel = nullptr;
  QCheckBox* fixedNumber = nullptr;
  QCheckBox* colourInTopGroup = nullptr;
  QCheckBox* byeToLowestPlaced = nullptr;
  QCheckBox* swissFirstRound = nullptr;
  QPushButton* swissNorms = nullptr;
  void display();

 private:
  MoreAlgorithmOptionsForm m_form;
};

/// "Algorithm Options": every control writes into the tournament at once; there is no Cancel. "Change Value"
/// asks through `input`; "Change" and "More..." open their dialogs modally.
class AlgorithmOptionsDialog : public QDialog {
  Q_OBJECT
 public:
  using Weight = AlgorithmOptionsForm::Weight;
  using Slider = AlgorithmOptionsForm::Slider;
  AlgorithmOptionsDialog(Tournament& t, TextInput& input, QWidget* parent = nullptr);
  std::map<Weight, QLabel*> weightLabel;
  std::map<Weight, QPushButton*> changeValue;
  QCheckBox* seedTopGroupOnly = nullptr;
  QLabel* ratingRounds = nullptr;
  QPushButton* changeRounds = nullptr;
  std::map<Slider, QScrollBar*> slider;
  std::map<Slider, QLabel*> sliderLabel;
  QCheckBox* autoBox = nullptr;
  QCheckBox* manualBox = nullptr;
  QScrollBar* topGroup = nullptr;
  QLabel* topGroupLabel = nullptr;
  QCheckBox* weakOddMan = nullptr;
  QScrollBar* weakOddManWeight = nullptr;
  QLabel* weakOddManLabel = nullptr;
  QPushButton* more = nullptr;
  void display();

 private:
  Tournament& m_t;
  TextInput& m_input;
  AlgorithmOptionsForm m_form;
};

}  // namespace talvoren
