#pragma once
// The rating list of the European Go Database, as it publishes it: an HTML page whose <pre> block holds one
// player per line in fixed columns (PIN, "Surname Given_name", country, club, grade, promotion, GoR, number of
// tournaments, last appearance), in ISO-8859-15 (a UTF-8 copy is read as well). Reading it, finding players in
// it as the director types, and adding them to the tournament.
//
// The list's quirks: "_" joins the words of a name part ("Barbara_van" is "Barbara van"); "(undefined)" and "_"
// stand for an unknown name part; clubs "xxx"/"XXXX" and the country "XX" mean none; surnames may be written in
// capitals ("ABDULA" becomes "Abdula"); professionals are "1p" … "9p" (the strongest grade code, 7 dan, with the
// professional grade kept beside it for the results file).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/tournament.h"
#include "platform/messages.h"

namespace talvoren {

/// One player of the list; texts in Windows-1252.
struct EgdListEntry {
  std::string pin;        // 8 digits
  std::string surname;    // "" when the list has none
  std::string firstName;  // "" when the list has none
  std::string country;    // internet code ("DE", "UK"), "" for none
  std::string club;       // up to 4 characters, "" for none
  std::string grade;      // as written: "20k", "3d", "2p"
  Strength strength = WeakestStrength;
  int16_t rating = 0;     // GoR
  std::string searchKey;  // " surname words given words pin club country" in folded ASCII lower case
};

struct EgdRatingList {
  std::vector<EgdListEntry> entries;  // in the list's order
  std::string date;                   // "29 Nov 2018" when the page says it
  int skippedRows = 0;                // rows with a PIN that could not be read (and rows without any name)
};

/// Reads the page's bytes. nullopt with `problem` when no player row is found at all.
std::optional<EgdRatingList> parseEgdRatingList(std::string_view bytes, std::string& problem);
/// Reads the file; nullopt with `problem` ("cannot be opened" / the parse's reason).
std::optional<EgdRatingList> loadEgdRatingList(const std::string& path, std::string& problem);

/// The text a search compares: ASCII lower case without accents ("Müller" -> "muller").
std::string egdSearchFolded(std::string_view cp1252);

/// Indices of the entries that match `query` (Windows-1252): every word of the query begins a word of the
/// entry's surname, given name, PIN, club or country. An empty query matches nothing.
std::vector<int> searchEgdList(const EgdRatingList& list, std::string_view query);

/// Indices of the entries whose "Surname Given" is `name` (folded: case and accents do not count).
std::vector<int> findEgdName(const EgdRatingList& list, std::string_view name);

/// Adds the entry as a new player: names, grade, country and club (added to the lists when new), GoR as
/// rating, the PIN, the tournament's default registration (rounds not played as for a player entered by hand). A player with the same surname, first name and
/// strength, or with the same PIN, brings the usual question (caption "My Question"); No adds nothing. A full
/// table gives "Sorry, no free space in the player-array.". Answers the new player's index or −1. Does not
/// recompute.
int addEgdPlayer(Tournament& t, const EgdListEntry& e, MessageSink& messages);

}  // namespace talvoren
