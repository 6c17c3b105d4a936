#include "model/tournament.h"

#include <algorithm>

#include "model/placement.h"
#include "model/scores.h"
#include "model/text.h"
#include "model/version.h"

namespace talvoren {

std::string WinnerGroup::text() const { return strengthLongText(strongest) + " to " + strengthLongText(weakest); }

void AlgorithmOptions::setDefaults() {
  int16_t keep = lastHighestMms;
  *this = AlgorithmOptions{};
  lastHighestMms = keep;
}

Tournament::Tournament() { reset(); }

Tournament::~Tournament() = default;

void Tournament::reset() {
  m_players.clear();
  unwanted.clear();
  winnerGroups.clear();
  pairings.clear();
  freePlayers.clear();
  notPlayingPlayers.clear();
  countries.assign(1, "?");
  clubs.assign(1, "?");

  filePath.clear();
  ratingFileNameParts = {};
  fileVersion = 0;
  loadStatus = 0;
  saved = 0;
  title.clear();
  description.clear();
  createdWith = ProgramNameAndVersion;
  lastSavedWith = "not saved";
  system = 0;
  numberOfRounds = 5;
  currentRound = 1;
  resultsWindowOptions = 13;
  tiedWithPrevious.fill(0);
  newRoundFlags = 0;
  forcedPairingFlags = 0x0081;
  autoColor = 1;
  defaultRegistration = PlayerFlags::Final;
  placementCriteria.fill(0);
  extraCriteria.fill(0);
  roundDownNotPlaying = 0;
  lowerBar = WeakestStrength;
  upperBar = StrongestStrength;
  takeCurrentRound = 0;
  handicapGroupStrategy.fill(1);
  handicapFlags = 138;
  handicapStrengthLimit = 0;
  handicapRounding = 4;
  handicapInTieBreaks = 1;
  handicapLimitOn = 0;
  handicapMax = 18;
  smmsFollowsStrength = 1;
  handicapSwitch = 1;
  algorithmOptions.setDefaults();
  markWithoutFight = 0;
  checkcardForNewPlayers = 0;
  printInfoInControlList = 0;
  selectedPlayer = -2;
  winnersPlaces = -1;
  winnersMinWins = -1;
  winnersNoNamesTwice = 1;
  checkPairingLimit = 6;
  walllistShowsCountry = 0;
  pairingPrintOption = 0;
  showProgressWindow = 0;
  exportWithTabs = 1;
  printMargins.fill(0.0f);
  pendingRecompute = 0;
  criteriaMask = 0;
}

void Tournament::startNew(int16_t system_, std::string_view title_, std::string_view description_, int16_t rounds) {
  reset();
  system = system_;
  setTitle(title_);
  setDescription(description_);
  numberOfRounds = std::clamp<int16_t>(rounds, 1, MaxRounds);
  placementCriteria.fill(0);
  if (system == 1) {
    placementCriteria[0] = CritWins;
    upperBar = lowerBar;
  } else {
    placementCriteria[0] = CritMms;
  }
  placementCriteria[1] = CritSos;
  placementCriteria[2] = CritSosos;
  criteriaMask = 104;
  extraCriteria = {ExtraStrength, ExtraNames, 0};
}

void Tournament::setTitle(std::string_view t) { title = capped(t, TitleSize); }
void Tournament::setDescription(std::string_view d) { description = capped(d, DescriptionSize); }

int Tournament::addPlayer(std::unique_ptr<TPlayer>& p) {
  if (playerCount() >= MaxPlayers) return -1;
  m_players.push_back(std::move(p));
  return 1;
}

int32_t Tournament::highestNumber() const {
  int32_t h = 0;
  for (const auto& p : m_players) h = std::max(h, p->number);
  return h;
}

}  // namespace talvoren
