#pragma once

// The rules of the dialog "Enter new player", without any widget: the proposed number, the registration and
// its round participation, the country and club checks with their offer to add a new entry, the strength and
// duplicate checks, and the player-table limit. The Qt dialog and the command-line driver both add players
// through NewPlayerForm::addPlayer.
//
// Entry points: NewPlayerForm, checkCountry, checkClub, countryIndexFor, clubIndexFor, defaultParticipation,
// parseRatingText.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/tournament.h"
#include "platform/messages.h"

namespace talvoren {

/// Characters an edit field of the player dialogs accepts (one less than the stored buffer).
inline constexpr std::size_t StrengthFieldSize = 9;
inline constexpr std::size_t RatingFieldSize = 9;

/// Result of checkCountry / checkClub.
enum class ListCheck { Accepted = 1, Declined = 2 };

/// Which player dialog asks: the country question ends in "countrylist?" in the one and "country list?" in the
/// other.
enum class PlayerDialog { EnterNew, ViewChange };

/// Participation codes of one round slot: 1 plays, 0 does not play, -1 not offered (beyond the rounds, or the
/// round already has an opponent), -2 preliminary registration.
using RoundParticipation = std::array<int8_t, MaxRounds>;

/// The default participation: preliminary gives -2 everywhere; final gives 0 before the current round, 1 from it
/// to the number of rounds and -1 after.
RoundParticipation defaultParticipation(const Tournament& t, bool preliminary);

/// The name that ends the country and the club list in the tournament file; no entry may be called so.
inline constexpr std::string_view ListEndName = "_end";
/// Shows why `name` cannot be a country or club and answers true when it is the list end's name.
bool refuseListEnd(std::string_view name, MessageSink& messages);

/// The country check: an empty text or an exact (case-sensitive) match is accepted at once; otherwise the user
/// is asked (OK/Cancel, "Your error") whether to add the text. On acceptance `fieldText` becomes the name of
/// the selected entry.
ListCheck checkCountry(Tournament& t, std::string& fieldText, PlayerDialog dialog, MessageSink& messages);
/// The same for the club list.
ListCheck checkClub(Tournament& t, std::string& fieldText, MessageSink& messages);

/// Country position of a player after the checks: 1 + the first entry whose name begins with `text` (letters
/// a-z without regard to case), 1 (the placeholder) when none does.
int countryIndexFor(const Tournament& t, std::string_view text);
int clubIndexFor(const Tournament& t, std::string_view text);

/// The rating field read as a decimal integer (leading blanks and a sign allowed, stops at the first other
/// character, no digits gives 0); negative values become 0 and values above 32767 are held at 32767.
int16_t parseRatingText(std::string_view text);

/// The state of "Enter new player" and its add operation. Texts are Windows-1252 bytes, as typed into the
/// fields; they are cut to the fields' capacities when the player is made.
/// The typed fields of the player dialogs, in the order of the dialog; a refusal names the one it is about,
/// so the dialog can put the cursor there.
enum class PlayerField { None = -1, Surname, FirstName, Country, Club, StrengthField, Rating, Info };

class NewPlayerForm {
 public:
  /// Set-up: proposes the next player number and the registration given by the tournament's defaultRegistration.
  explicit NewPlayerForm(const Tournament& t);

  int32_t number = 1;
  std::string surname;
  std::string firstName;
  std::string country;
  std::string club;
  std::string strength;
  std::string rating;
  std::string info;
  /// The field the last refused addPlayer was about (None when it was not about one field).
  PlayerField refusedField = PlayerField::None;
  bool joker = false;
  bool asianName = false;

  bool preliminary() const { return m_preliminary; }
  const RoundParticipation& participation() const { return m_participation; }
  /// "Preliminary": every code becomes -2.
  void choosePreliminary(const Tournament& t);
  /// "Final": the default final participation.
  void chooseFinal(const Tournament& t);
  /// "Playing in rounds...": sets the code of a round (1-based) to 1 (plays) or 0; answers false when the round
  /// is not offered (code -1 or -2), leaving the codes unchanged.
  bool setPlaying(int round, bool plays);

  /// Adds the player as the dialog's "OK" does: strength check, duplicate question (Yes/No, "My Question"),
  /// country and club checks, not-playing rounds, rating, info, recalc marks, the 999 limit. Answers the new
  /// player's index, or -1 when the add was refused (nothing stored but the countries and clubs the user agreed
  /// to add). selectedPlayer becomes the new index.
  int addPlayer(Tournament& t, MessageSink& messages);

  /// "New Player" after a success: the fields are emptied and the set-up is done again.
  void prepareNext(const Tournament& t);

 private:
  bool m_preliminary = false;
  RoundParticipation m_participation{};
};

}  // namespace talvoren
