#include "dlg_parameters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "dlg_common.h"
#include "model/scores.h"
#include "qt_text.h"

namespace talvoren {

// ---------------------------------------------------------------- Handicap-Strategies

namespace {
constexpr const char* CategoryLabels[5] = {"In the top-bar-group:", "Top-bar vs. others:", "In the bottom-bar-group:",
                                           "Bottom-bar vs. others:", "In all other games:"};
}

HandicapStrategiesDialog::HandicapStrategiesDialog(Tournament& t, QWidget* parent)
    : QDialog(parent), m_t(t), m_form(t) {
  using Mode = HandicapStrategiesForm::Mode;
  setWindowTitle("Handicap-Strategies");
  auto* box = new QVBoxLayout(this);

  auto* modeGroup = new QGroupBox("Handicap:", this);
  auto* mg = new QGridLayout(modeGroup);
  mode[0] = new QCheckBox("No, only even games", modeGroup);
  mode[1] = new QCheckBox("Use handicap below:", modeGroup);
  mode[2] = new QCheckBox("Different strategies:", modeGroup);
  strengthLimit = dlg::scrollBar(modeGroup, HandicapStrategiesForm::MinStrengthLimit,
                                 HandicapStrategiesForm::MaxStrengthLimit, m_form.settings().strengthLimit);
  strengthLimitLabel = new QLabel(modeGroup);
  relativeToMms = new QCheckBox("Relative to the MMS-Difference of the two players", modeGroup);
  relativeToStrength = new QCheckBox("Relative to the reported strength of the two players", modeGroup);
  reduction = dlg::scrollBar(modeGroup, 0, HandicapStrategiesForm::MaxReduction, m_form.reduction());
  reductionLabel = new QLabel(modeGroup);
  mg->addWidget(mode[0], 0, 0, 1, 3);
  mg->addWidget(mode[1], 1, 0);
  mg->addWidget(strengthLimit, 1, 1);
  mg->addWidget(strengthLimitLabel, 1, 2);
  mg->addWidget(relativeToMms, 2, 1, 1, 2);
  mg->addWidget(relativeToStrength, 3, 1, 1, 2);
  mg->addWidget(reduction, 4, 1);
  mg->addWidget(reductionLabel, 4, 2);
  mg->addWidget(mode[2], 5, 0, 1, 3);
  for (int c = 0; c < 5; ++c) {
    mg->addWidget(new QLabel(CategoryLabels[c], modeGroup), 6 + c, 0);
    auto* rule = new QComboBox(modeGroup);
    rule->addItems({"Only even games", "Rel. to MMS", "Rel. to Strength"});
    rule->setObjectName(QStringLiteral("categoryRule%1").arg(c));
    categoryRule[static_cast<std::size_t>(c)] = rule;
    auto* red = dlg::scrollBar(modeGroup, 0, HandicapStrategiesForm::MaxReduction, m_form.categoryReduction(c));
    red->setMinimumWidth(120);
    categoryReduction[static_cast<std::size_t>(c)] = red;
    categoryReductionLabel[static_cast<std::size_t>(c)] = new QLabel(modeGroup);
    mg->addWidget(rule, 6 + c, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(red);
    row->addWidget(categoryReductionLabel[static_cast<std::size_t>(c)]);
    mg->addLayout(row, 6 + c, 2);
    connect(rule, &QComboBox::activated, this, [this, c](int index) {
      m_form.chooseCategoryRule(c, static_cast<HandicapStrategiesForm::Rule>(index));
      display();
    });
    connect(red, &QScrollBar::valueChanged, this, [this, c](int v) {
      m_form.setCategoryReduction(c, v);
      display();
    });
  }
  box->addWidget(modeGroup);

  auto* rounding = new QHBoxLayout;
  forceNatural = new QCheckBox("Force natural numbers for handicap:", this);
  roundUp = new QCheckBox("Round Up", this);
  roundDown = new QCheckBox("Round Down", this);
  rounding->addWidget(forceNatural);
  rounding->addWidget(roundUp);
  rounding->addWidget(roundDown);
  box->addLayout(rounding);
  inTieBreaks = new QCheckBox("Include handicap in the calculation of SOS, SOSOS, ...", this);
  box->addWidget(inTieBreaks);
  auto* limitRow = new QHBoxLayout;
  limitOn = new QCheckBox("Limit handicap to a maximum of", this);
  limit = dlg::scrollBar(this, 0, HandicapStrategiesForm::MaxLimit, m_form.settings().max);
  limitLabel = new QLabel(this);
  limitRow->addWidget(limitOn);
  limitRow->addWidget(limit);
  limitRow->addWidget(limitLabel);
  box->addLayout(limitRow);
  box->addWidget(dlg::okCancel(this));

  for (int m = 0; m < 3; ++m)
    connect(mode[static_cast<std::size_t>(m)], &QCheckBox::clicked, this, [this, m] {
      m_form.chooseMode(static_cast<Mode>(m));
      display();
    });
  auto on = [this](QCheckBox* b, auto action) {
    connect(b, &QCheckBox::clicked, this, [this, action] {
      action(m_form);
      display();
    });
  };
  on(relativeToMms, [](HandicapStrategiesForm& f) { f.chooseRelativeToMms(); });
  on(relativeToStrength, [](HandicapStrategiesForm& f) { f.chooseRelativeToStrength(); });
  on(forceNatural, [](HandicapStrategiesForm& f) { f.toggleForceNatural(); });
  on(roundUp, [](HandicapStrategiesForm& f) { f.chooseRoundUp(); });
  on(roundDown, [](HandicapStrategiesForm& f) { f.chooseRoundDown(); });
  on(inTieBreaks, [](HandicapStrategiesForm& f) { f.toggleIncludeInTieBreaks(); });
  on(limitOn, [](HandicapStrategiesForm& f) { f.toggleLimit(); });
  connect(strengthLimit, &QScrollBar::valueChanged, this, [this](int v) {
    m_form.setStrengthLimit(v);
    display();
  });
  connect(reduction, &QScrollBar::valueChanged, this, [this](int v) {
    m_form.setReduction(v);
    display();
  });
  connect(limit, &QScrollBar::valueChanged, this, [this](int v) {
    m_form.setLimit(v);
    display();
  });
  // Every value label is as wide as its widest text: the dialog keeps its size while the bars move.
  QStringList strengths, reductions, stones;
  for (int s = HandicapStrategiesForm::MinStrengthLimit; s <= HandicapStrategiesForm::MaxStrengthLimit; ++s)
    strengths << toQt(strengthLongText(static_cast<Strength>(s)));
  for (int h = 0; h <= HandicapStrategiesForm::MaxLimit; ++h) {
    stones << toQt(stonesText(h));
    if (h <= HandicapStrategiesForm::MaxReduction) reductions << toQt("Reduce handicap by " + stonesText(h));
  }
  dlg::reserveWidth(strengthLimitLabel, strengths);
  dlg::reserveWidth(reductionLabel, reductions);
  for (QLabel* l : categoryReductionLabel)
    dlg::reserveWidth(l, stones.mid(0, HandicapStrategiesForm::MaxReduction + 1));
  dlg::reserveWidth(limitLabel, stones);
  display();
}

void HandicapStrategiesDialog::display() {
  using Mode = HandicapStrategiesForm::Mode;
  const HandicapSettings& s = m_form.settings();
  for (int m = 0; m < 3; ++m) mode[static_cast<std::size_t>(m)]->setChecked(m_form.modeChecked(static_cast<Mode>(m)));
  dlg::setScroll(strengthLimit, s.strengthLimit);
  strengthLimitLabel->setText(toQt(m_form.strengthLimitText()));
  relativeToMms->setChecked(m_form.relativeToMms());
  relativeToStrength->setChecked(m_form.relativeToStrength());
  dlg::setScroll(reduction, m_form.reduction());
  reductionLabel->setText(toQt(m_form.reductionText()));
  for (int c = 0; c < 5; ++c) {
    const auto k = static_cast<std::size_t>(c);
    const QSignalBlocker b(categoryRule[k]);
    categoryRule[k]->setCurrentIndex(static_cast<int>(m_form.categoryRule(c)));
    dlg::setScroll(categoryReduction[k], m_form.categoryReduction(c));
    categoryReductionLabel[k]->setText(toQt(m_form.categoryReductionText(c)));
  }
  forceNatural->setChecked(m_form.forceNatural());
  roundUp->setChecked(m_form.roundUp());
  roundDown->setChecked(m_form.roundDown());
  inTieBreaks->setChecked(m_form.includeInTieBreaks());
  limitOn->setChecked(m_form.limitOn());
  dlg::setScroll(limit, s.max);
  limitLabel->setText(toQt(m_form.limitText()));
}

void HandicapStrategiesDialog::accept() {
  m_form.ok(m_t);
  QDialog::accept();
}

// ---------------------------------------------------------------- rating rounds

RatingRoundsDialog::RatingRoundsDialog(Tournament& t, QWidget* parent) : QDialog(parent), m_t(t), m_form(t) {
  setWindowTitle("Choose rounds where to use the rating to seed players");
  auto* grid = new QGridLayout(this);
  used = new QListWidget(this);
  unused = new QListWidget(this);
  used->setObjectName("used");
  unused->setObjectName("unused");
  grid->addWidget(new QLabel("Rounds where to use rating", this), 0, 0);
  grid->addWidget(new QLabel("Rounds where not to use rating", this), 0, 1);
  grid->addWidget(used, 1, 0);
  grid->addWidget(unused, 1, 1);
  grid->addWidget(dlg::okCancel(this), 2, 0, 1, 2);
  dlg::onRowActivated(used, [this](int row) {
    m_form.moveToUnused(row);
    display();
  });
  dlg::onRowActivated(unused, [this](int row) {
    m_form.moveToUsed(row);
    display();
  });
  display();
}

void RatingRoundsDialog::display() {
  dlg::fillList(used, m_form.used(), -1);
  dlg::fillList(unused, m_form.unused(), -1);
}

void RatingRoundsDialog::accept() {
  m_form.ok(m_t);
  QDialog::accept();
}

// ---------------------------------------------------------------- More Algorithm Options

MoreAlgorithmOptionsDialog::MoreAlgorithmOptionsDialog(Tournament& t, QWidget* parent) : QDialog(parent), m_form(t) {
  setWindowTitle("More Algorithm Options");
  auto* box = new QVBoxLayout(this);
  repeat = new QCheckBox("Matching players again is better than matching players", this);
  box->addWidget(repeat);
  auto* repeatRow = new QHBoxLayout;
  repeatRow->addWidget(new QLabel("with a MMS-difference of:", this));
  repeatDiff = dlg::scrollBar(this, 0, m_form.repeatMaxPosition(), m_form.repeatPosition());
  repeatLabel = new QLabel(this);
  repeatRow->addWidget(repeatDiff);
  repeatRow->addWidget(repeatLabel);
  box->addLayout(repeatRow);

  auto* top = new QGroupBox("Choose the bar to the Top-Group such that (auto):", this);
  auto* tg = new QGridLayout(top);
  allTopBar = new QCheckBox("All players of the Top-Bar-Group are in the Top-Group.", top);
  atLeast = new QCheckBox("As small as possible but at least this number of players:", top);
  players = dlg::scrollBar(top, m_form.playersMin(), m_form.playersMax(), m_form.playersPosition());
  playersLabel = new QLabel(top);
  fixedNumber = new QCheckBox("The number of players is fixed (no auto calculation)", top);
  tg->addWidget(allTopBar, 0, 0, 1, 2);
  tg->addWidget(atLeast, 1, 0, 1, 2);
  tg->addWidget(players, 2, 0);
  tg->addWidget(playersLabel, 2, 1);
  tg->addWidget(fixedNumber, 3, 0, 1, 2);
  box->addWidget(top);

  auto* norms = new QGroupBox(MoreAlgorithmOptionsForm::NormsGroup, this);
  auto* nl = new QVBoxLayout(norms);
  colourInTopGroup = new QCheckBox(MoreAlgorithmOptionsForm::ColourInTopGroupBox, norms);
  byeToLowestPlaced = new QCheckBox(MoreAlgorithmOptionsForm::ByeToLowestPlacedBox, norms);
  swissFirstRound = new QCheckBox(MoreAlgorithmOptionsForm::SwissFirstRoundBox, norms);
  swissNorms = new QPushButton(MoreAlgorithmOptionsForm::SwissNormsButton, norms);
  swissNorms->setAutoDefault(false);
  for (QWidget* w : {static_cast<QWidget*>(colourInTopGroup), static_cast<QWidget*>(byeToLowestPlaced),
                     static_cast<QWidget*>(swissFirstRound)})
    nl->addWidget(w);
  nl->addWidget(swissNorms, 0, Qt::AlignLeft);
  box->addWidget(norms);
  const std::pair<QCheckBox*, uint16_t> normBoxes[] = {{colourInTopGroup, PairingNorms::ColourInTopGroup},
                                                       {byeToLowestPlaced, PairingNorms::ByeToLowestPlaced},
                                                       {swissFirstRound, PairingNorms::SwissFirstRoundBySlide}};
  for (const auto& [boxOf, bit] : normBoxes) {
    connect(boxOf, &QCheckBox::clicked, this, [this, bit = bit] {
      m_form.toggleNorm(bit);
      display();
    });
  }
  connect(swissNorms, &QPushButton::clicked, this, [this] {
    m_form.swissNorms();
    display();
  });

  // Shown as they are stored; the program offers one strategy of each kind, so the boxes cannot be used.
  const AlgorithmOptions& o = t.algorithmOptions;
  auto strategyGroup = [&](const char* title, const char* first, const char* second, int16_t value) {
    auto* g = new QGroupBox(title, this);
    auto* l = new QVBoxLayout(g);
    for (int k = 1; k <= 2; ++k) {
      auto* c = new QCheckBox(k == 1 ? first : second, g);
      c->setChecked(value == k);
      c->setEnabled(false);
      l->addWidget(c);
    }
    g->setEnabled(false);
    box->addWidget(g);
  };
  strategyGroup("Setting strategy:", "\"Extreme\": 1-down, 2-5, 3-4, 6-up. (Recommended!)", "1-5, 2-6, 3/4-up/down",
                o.settingStrategy);
  strategyGroup("Drawing players up and down:", "Determine player by second criterion (usually SOS). (Recommended!)",
                "Same, but up only if balance <= 0; down only if balance >= 0.", o.drawStrategy);
  box->addWidget(dlg::okOnly(this));

  connect(repeat, &QCheckBox::clicked, this, [this] {
    m_form.toggleRepeat();
    display();
  });
  connect(repeatDiff, &QScrollBar::valueChanged, this, [this](int v) {
    m_form.setRepeatPosition(v);
    display();
  });
  connect(allTopBar, &QCheckBox::clicked, this, [this] {
    m_form.chooseAllTopBar();
    display();
  });
  connect(atLeast, &QCheckBox::clicked, this, [this] {
    m_form.chooseAtLeast();
    display();
  });
  connect(fixedNumber, &QCheckBox::clicked, this, [this] {
    m_form.toggleFixedNumber();
    display();
  });
  connect(players, &QScrollBar::valueChanged, this, [this](int v) {
    m_form.setPlayersPosition(v);
    display();
  });
  // The value labels are as wide as their widest text: the dialog keeps its size while the bars move.
  QStringList differences;
  for (int p = 0; p <= m_form.repeatMaxPosition(); ++p) differences << toQt(scoreText(2 * p));
  dlg::reserveWidth(repeatLabel, differences);
  dlg::reserveWidth(playersLabel, {QString::number(std::max(m_form.playersMax(), m_form.playersPosition()))});
  display();
}

void MoreAlgorithmOptionsDialog::display() {
  repeat->setChecked(m_form.repeatChecked());
  {
    const QSignalBlocker b(repeatDiff);
    repeatDiff->setRange(0, m_form.repeatMaxPosition());
  }
  dlg::setScroll(repeatDiff, m_form.repeatPosition());
  repeatLabel->setText(toQt(m_form.repeatText()));
  allTopBar->setChecked(m_form.allTopBarChecked());
  atLeast->setChecked(m_form.atLeastChecked());
  fixedNumber->setChecked(m_form.fixedNumberChecked());
  dlg::setScroll(players, m_form.playersPosition());
  playersLabel->setText(toQt(m_form.playersText()));
  colourInTopGroup->setChecked(m_form.normChecked(PairingNorms::ColourInTopGroup));
  byeToLowestPlaced->setChecked(m_form.normChecked(PairingNorms::ByeToLowestPlaced));
  swissFirstRound->setChecked(m_form.normChecked(PairingNorms::SwissFirstRoundBySlide));
}

// ---------------------------------------------------------------- Algorithm Options

AlgorithmOptionsDialog::AlgorithmOptionsDialog(Tournament& t, TextInput& input, QWidget* parent)
    : QDialog(parent), m_t(t), m_input(input), m_form(t) {
  setWindowTitle("Algorithm Options");
  auto* box = new QVBoxLayout(this);

  auto* weights = new QGroupBox("Weight Factors:", this);
  auto* wg = new QGridLayout(weights);
  const std::pair<Weight, const char*> weightRows[] = {{Weight::Repeat, "Repeated matching:"},
                                                       {Weight::Group, "Opponent in same group:"},
                                                       {Weight::Power, "Power:"},
                                                       {Weight::OddMan, "Odd-man:"},
                                                       {Weight::Seeding, "Seeding of players:"}};
  int row = 0;
  for (const auto& [w, text] : weightRows) {
    auto* value = new QLabel(weights);
    auto* button = new QPushButton("Change Value", weights);
    button->setObjectName(QStringLiteral("changeValue%1").arg(static_cast<int>(w)));
    // The repeat weight keeps repeated and forbidden pairings out; the power is not edited here.
    button->setEnabled(w != Weight::Repeat && w != Weight::Power);
    weightLabel[w] = value;
    changeValue[w] = button;
    wg->addWidget(new QLabel(text, weights), row, 0);
    wg->addWidget(value, row, 1);
    wg->addWidget(button, row, 2);
    ++row;
    connect(button, &QPushButton::clicked, this, [this, w = w] {
      const std::string old = m_form.weightText(w);
      const auto typed =
          m_input.editText(AlgorithmOptionsForm::WeightPrompt, old, AlgorithmOptionsForm::WeightTextSize);
      m_form.typeWeight(w, typed ? *typed : old);
      display();
    });
  }
  box->addWidget(weights);

  seedTopGroupOnly = new QCheckBox("Use seeding only in the Top-Group (random draw elsewhere)", this);
  box->addWidget(seedTopGroupOnly);
  auto* ratingRow = new QHBoxLayout;
  ratingRow->addWidget(new QLabel("Use rating to seed players in rounds:", this));
  ratingRounds = new QLabel(this);
  ratingRounds->setObjectName("ratingRounds");
  changeRounds = new QPushButton("Change", this);
  ratingRow->addWidget(ratingRounds, 1);
  ratingRow->addWidget(changeRounds);
  box->addLayout(ratingRow);

  auto* sliders = new QGridLayout;
  const std::pair<Slider, const char*> sliderRows[] = {{Slider::Colour, "B/W-Balance:"},
                                                       {Slider::Country, "Same Country:"},
                                                       {Slider::Club, "Same Club:"},
                                                       {Slider::StrengthWeight, "Avoid Strength-Diff.:"},
                                                       {Slider::StrengthDiffFrom, "From Difference:"}};
  row = 0;
  for (const auto& [s, text] : sliderRows) {
    auto* bar = dlg::scrollBar(this, 0, m_form.sliderMax(s), m_form.sliderValue(s));
    auto* value = new QLabel(this);
    slider[s] = bar;
    sliderLabel[s] = value;
    sliders->addWidget(new QLabel(text, this), row, 0);
    sliders->addWidget(bar, row, 1);
    sliders->addWidget(value, row, 2);
    ++row;
    connect(bar, &QScrollBar::valueChanged, this, [this, s = s](int v) {
      m_form.setSlider(s, v);
      display();
    });
  }
  box->addLayout(sliders);

  auto* topRow = new QHBoxLayout;
  topRow->addWidget(new QLabel("Top-Group starts with MMS:", this));
  autoBox = new QCheckBox("Auto", this);
  manualBox = new QCheckBox(this);
  manualBox->setObjectName("manual");
  topGroup = dlg::scrollBar(this, 0, m_form.maxTopGroupPosition(), m_form.topGroupPosition());
  topGroupLabel = new QLabel(this);
  topRow->addWidget(autoBox);
  topRow->addWidget(manualBox);
  topRow->addWidget(topGroup);
  topRow->addWidget(topGroupLabel);
  box->addLayout(topRow);

  auto* weakRow = new QHBoxLayout;
  weakOddMan = new QCheckBox("Use weak odd-man value:", this);
  weakOddManWeight = dlg::scrollBar(this, 0, 100, t.algorithmOptions.weakOddManWeight);
  weakOddManLabel = new QLabel(this);
  weakRow->addWidget(weakOddMan);
  weakRow->addWidget(weakOddManWeight);
  weakRow->addWidget(weakOddManLabel);
  box->addLayout(weakRow);

  auto* buttons = new QHBoxLayout;
  more = new QPushButton("More...", this);
  auto* ok = new QPushButton("OK", this);
  ok->setDefault(true);
  buttons->addWidget(more);
  buttons->addStretch();
  buttons->addWidget(ok);
  box->addLayout(buttons);

  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(seedTopGroupOnly, &QCheckBox::clicked, this, [this] {
    m_form.toggleSeedTopGroupOnly();
    display();
  });
  connect(changeRounds, &QPushButton::clicked, this, [this] {
    RatingRoundsDialog(m_t, this).exec();
    display();
  });
  connect(more, &QPushButton::clicked, this, [this] {
    MoreAlgorithmOptionsDialog(m_t, this).exec();
    display();
  });
  connect(autoBox, &QCheckBox::clicked, this, [this] {
    m_form.setTopGroupAuto(true);
    display();
  });
  connect(manualBox, &QCheckBox::clicked, this, [this] {
    m_form.setTopGroupAuto(false);
    display();
  });
  connect(topGroup, &QScrollBar::valueChanged, this, [this](int v) {
    m_form.setTopGroupPosition(v);
    display();
  });
  connect(weakOddMan, &QCheckBox::clicked, this, [this] {
    m_form.toggleWeakOddMan();
    display();
  });
  connect(weakOddManWeight, &QScrollBar::valueChanged, this, [this](int v) {
    m_form.setWeakOddManPosition(v);
    display();
  });
  // Every value label is as wide as its widest text, so the dialog keeps its size while it is used: a weight
  // takes up to nine digits, the bars show up to 100, the top group every score up to the highest MMS, and the
  // rating rounds at most every round of the tournament.
  for (auto& [w, label] : weightLabel)
    dlg::reserveWidth(label, {QStringLiteral("888888888"), toQt(m_form.weightText(w))});
  for (auto& [s, label] : sliderLabel) dlg::reserveWidth(label, {QStringLiteral("100")});
  dlg::reserveWidth(weakOddManLabel, {QStringLiteral("100")});
  QStringList starts{QStringLiteral("No top-group")};
  for (int p = 0; p <= m_form.maxTopGroupPosition(); ++p) starts << toQt(scoreText(2 * p));
  dlg::reserveWidth(topGroupLabel, starts);
  QStringList rounds;
  for (int r = 1; r <= std::min<int>(t.numberOfRounds, MaxRounds); ++r) rounds << QString::number(r);
  dlg::reserveWidth(ratingRounds, {rounds.join(QStringLiteral(", "))});
  display();
}

void AlgorithmOptionsDialog::display() {
  for (auto& [w, label] : weightLabel) label->setText(toQt(m_form.weightText(w)));
  seedTopGroupOnly->setChecked(m_form.seedTopGroupOnly());
  ratingRounds->setText(toQt(m_form.ratingRoundsText()));
  for (auto& [s, bar] : slider) {
    dlg::setScroll(bar, m_form.sliderValue(s));
    sliderLabel[s]->setText(QString::number(m_form.sliderValue(s)));
  }
  autoBox->setChecked(m_form.topGroupAuto());
  manualBox->setChecked(!m_form.topGroupAuto());
  dlg::setScroll(topGroup, m_form.topGroupPosition());
  topGroupLabel->setText(toQt(m_form.topGroupText()));
  weakOddMan->setChecked(m_form.weakOddManChecked());
  dlg::setScroll(weakOddManWeight, m_t.algorithmOptions.weakOddManWeight);
  weakOddManLabel->setText(QString::number(m_t.algorithmOptions.weakOddManWeight));
}

}  // namespace talvoren
