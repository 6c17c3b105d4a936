#include "dialogs/player_entry_form.h"

#include <cstdlib>
#include <memory>

#include "dialogs/search_form.h"
#include "model/edits.h"
#include "model/text.h"

namespace talvoren {

namespace {

int firstEntryBeginningWith(const std::vector<std::string>& list, std::string_view text) {
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (beginsWithIgnoringAsciiCase(list[k], text)) return static_cast<int>(k) + 1;
  }
  return 1;
}

int exactEntry(const std::vector<std::string>& list, std::string_view text) {
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (list[k] == text) return static_cast<int>(k) + 1;
  }
  return 0;
}

}  // namespace

RoundParticipation defaultParticipation(const Tournament& t, bool preliminary) {
  RoundParticipation codes{};
  for (int r = 1; r <= MaxRounds; ++r) {
    int8_t code;
    if (preliminary) {
      code = -2;
    } else if (r > t.numberOfRounds) {
      code = -1;
    } else {
      code = r < t.currentRound ? 0 : 1;
    }
    codes[static_cast<std::size_t>(r - 1)] = code;
  }
  return codes;
}

bool refuseListEnd(std::string_view name, MessageSink& messages) {
  if (name != ListEndName) return false;
  messages.show("\"_end\" cannot be the name of a country or a club: the tournament file ends its lists with it.",
                "Your Error", Buttons::Ok);
  return true;
}

ListCheck checkCountry(Tournament& t, std::string& fieldText, PlayerDialog dialog, MessageSink& messages) {
  fieldText = capped(fieldText, CountryNameSize);
  if (refuseListEnd(fieldText, messages)) return ListCheck::Declined;
  if (fieldText.empty()) {
    fieldText = t.countryName(1);
    return ListCheck::Accepted;
  }
  if (exactEntry(t.countries, fieldText) != 0) return ListCheck::Accepted;
  std::string question = "Can't find a match for country " + fieldText + ".\nDo you want to add " + fieldText +
                         (dialog == PlayerDialog::EnterNew ? " to the countrylist?" : " to the country list?");
  if (messages.ask(Question::NoCountryMatch, question, "Your error", Buttons::OkCancel) != Answer::Ok)
    return ListCheck::Declined;
  int k = std::abs(t.addCountry(fieldText));
  fieldText = t.countryName(k);
  return ListCheck::Accepted;
}

ListCheck checkClub(Tournament& t, std::string& fieldText, MessageSink& messages) {
  fieldText = capped(fieldText, ClubNameSize);
  if (refuseListEnd(fieldText, messages)) return ListCheck::Declined;
  if (fieldText.empty()) {
    fieldText = t.clubName(1);
    return ListCheck::Accepted;
  }
  if (exactEntry(t.clubs, fieldText) != 0) return ListCheck::Accepted;
  std::string question =
      "Can't find a match for club " + fieldText + ".\nDo you want to add " + fieldText + " to the club list?";
  if (messages.ask(Question::NoClubMatch, question, "Your error", Buttons::OkCancel) != Answer::Ok)
    return ListCheck::Declined;
  int k = std::abs(t.addClub(fieldText));
  fieldText = t.clubName(k);
  return ListCheck::Accepted;
}

int countryIndexFor(const Tournament& t, std::string_view text) { return firstEntryBeginningWith(t.countries, text); }

int clubIndexFor(const Tournament& t, std::string_view text) { return firstEntryBeginningWith(t.clubs, text); }

int16_t parseRatingText(std::string_view text) {
  std::size_t k = 0;
  while (k < text.size() && (text[k] == ' ' || text[k] == '\t')) ++k;
  bool negative = false;
  if (k < text.size() && (text[k] == '+' || text[k] == '-')) {
    negative = text[k] == '-';
    ++k;
  }
  long value = 0;
  for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) {
    value = value * 10 + (text[k] - '0');
    if (value > 32767) value = 32767;  // held at the field's largest value instead of wrapping
  }
  if (negative) return 0;
  return static_cast<int16_t>(value);
}

NewPlayerForm::NewPlayerForm(const Tournament& t) { prepareNext(t); }

void NewPlayerForm::prepareNext(const Tournament& t) {
  number = t.nextPlayerNumber();
  surname.clear();
  firstName.clear();
  country.clear();
  club.clear();
  strength.clear();
  rating.clear();
  info.clear();
  joker = false;
  asianName = false;
  if ((t.defaultRegistration & PlayerFlags::Preliminary) != 0) {
    choosePreliminary(t);
  } else {
    chooseFinal(t);
  }
}

void NewPlayerForm::choosePreliminary(const Tournament& t) {
  m_preliminary = true;
  m_participation = defaultParticipation(t, true);
}

void NewPlayerForm::chooseFinal(const Tournament& t) {
  m_preliminary = false;
  m_participation = defaultParticipation(t, false);
}

bool NewPlayerForm::setPlaying(int round, bool plays) {
  if (round < 1 || round > MaxRounds) return false;
  int8_t& code = m_participation[static_cast<std::size_t>(round - 1)];
  if (code != 0 && code != 1) return false;
  code = plays ? 1 : 0;
  return true;
}

int NewPlayerForm::addPlayer(Tournament& t, MessageSink& messages) {
  refusedField = PlayerField::None;
  auto p = std::make_unique<TPlayer>();
  p->number = number;
  p->setSurname(surname);
  p->setFirstName(firstName);

  Strength s = parseStrength(capped(strength, StrengthFieldSize));
  if (s == InvalidStrength) {
    messages.show("Strength is not valid. Please check.", "Your Error", Buttons::Ok);
    refusedField = PlayerField::StrengthField;
    return -1;
  }
  p->strength = s;

  if (t.findDuplicate(*p, 0x7) >= 0) {
    Answer a = messages.ask(
        Question::DuplicatePlayer,
        "A player with this surname, first name and strength is allready in your player-data. Insert anyway?",
        "My Question", Buttons::YesNo);
    if (a != Answer::Yes) return -1;
  }

  p->flags = m_preliminary ? PlayerFlags::Preliminary : PlayerFlags::Final;
  if (joker) p->flags |= PlayerFlags::Joker;
  if (asianName) p->flags |= PlayerFlags::AsianName;

  if (checkCountry(t, country, PlayerDialog::EnterNew, messages) != ListCheck::Accepted) {
    refusedField = PlayerField::Country;
    return -1;
  }
  if (checkClub(t, club, messages) != ListCheck::Accepted) {
    refusedField = PlayerField::Club;
    return -1;
  }
  p->country = static_cast<int16_t>(countryIndexFor(t, country));
  p->club = static_cast<int16_t>(clubIndexFor(t, club));

  for (int r = 1; r <= t.numberOfRounds; ++r) {
    int8_t code = m_participation[static_cast<std::size_t>(r - 1)];
    if (code == 0 || code == -2) p->games[static_cast<std::size_t>(r - 1)].flags |= GameFlags::NotPlaying;
  }
  p->rating = parseRatingText(capped(rating, RatingFieldSize));
  p->setInfo(info);
  markNewPlayer(t, *p);

  if (t.addPlayer(p) < 0) {
    messages.show("Sorry, no free space in the player-array.", "My Error", Buttons::Ok);
    return -1;
  }
  int index = t.playerCount() - 1;
  t.selectedPlayer = static_cast<int16_t>(index);
  return index;
}

}  // namespace talvoren
