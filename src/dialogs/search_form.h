#pragma once

// "Search for player" without any widget: the three criteria fields, the search that walks the player table from
// the player found last, the five result labels, and "View player". The search changes nothing; only the player
// dialog it opens does.
//
// Entry points (SearchForm): the fields surname/firstName/strength, searchAgain, found, labels, viewPlayer;
// "Cancel" only closes.

#include <cstddef>
#include <string>
#include <string_view>

#include "dialogs/player_dialogs.h"
#include "model/tournament.h"

namespace talvoren {

/// Whether `prefix` is a beginning of `name`, comparing byte by byte with only the letters a–z folded to upper
/// case (so "é" and "É" differ). An empty prefix begins every name.
bool beginsWithIgnoringAsciiCase(std::string_view name, std::string_view prefix);

/// The result labels after "Found this player:".
struct SearchResultLabels {
  std::string surname;
  std::string firstName;
  std::string strength;
  std::string country;
  std::string club;
  bool operator==(const SearchResultLabels&) const = default;
};

/// The state and the actions of "Search for player".
class SearchForm {
 public:
  static constexpr const char* Caption = "Search for player";
  static constexpr const char* SearchButton = "Search (again)!";  // the default button
  static constexpr const char* ViewButton = "View player";
  static constexpr const char* FoundLabel = "Found this player:";
  static constexpr const char* NotFound = "No player found.";
  /// Characters the three edit fields accept.
  static constexpr std::size_t SurnameFieldSize = SurnameSize;
  static constexpr std::size_t FirstNameFieldSize = FirstNameSize;
  static constexpr std::size_t StrengthFieldSize = 9;

  /// Set-up: empty fields, nothing found, criteria "", "", any strength.
  SearchForm(Tournament& t, PlayerDialogs& dialogs) : m_t(t), m_dialogs(dialogs) {}

  /// The edit fields as typed (Windows-1252); read, cut to the field sizes, by searchAgain.
  std::string surname;
  std::string firstName;
  std::string strength;

  /// "Search (again)!": new criteria restart at the first player, the same ones go on after the player found last.
  /// Answers the index of the player found, −1 when no further player matches (the next press starts at the top).
  int searchAgain();
  /// The player found last, −1 when none.
  int found() const { return m_found; }
  /// The five labels: the found player's surname, first name, long strength, country and club; all empty but
  /// "No player found." in the surname label after a search without a match; all empty before the first search.
  const SearchResultLabels& labels() const { return m_labels; }

  /// "View player": opens "View and change player-data" at the player found; answers true when it did, and the
  /// search dialog then closes. With no player found nothing happens.
  bool viewPlayer();

 private:
  Tournament& m_t;
  PlayerDialogs& m_dialogs;
  int m_found = -1;
  std::string m_critSurname;
  std::string m_critFirstName;
  Strength m_critStrength = InvalidStrength;  // InvalidStrength = any strength
  SearchResultLabels m_labels;

  bool matches(const TPlayer& p) const;
};

}  // namespace talvoren
