#pragma once

// Shared fixtures of the tournament-file tests: a document that uses every field, and a writer built
// independently from the file's layout table that can write any older version (it leaves out what a
// version lacks) and tells where each item landed, so tests can damage exactly one item.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/tournament.h"
#include "platform/fonts.h"

namespace talvoren::test {

/// Six players, four rounds (two played, the third current), countries, clubs, winner groups, unwanted
/// pairings and every setting away from both the new-tournament and the old-file defaults. Recomputed,
/// so that its player table is in placement order.
std::unique_ptr<Tournament> sampleTournament();

/// Fonts that differ from the defaults in every field.
FontPair sampleFonts();

struct LegacyOptions {
  int version = 22;
  std::string versionText;  // empty: the release name or the number of `version`
  int gamesWritten = 18;    // game records per player before the end word (above 18: extra empty records)
  std::vector<std::vector<int16_t>> winnerCriteria;  // per group, criteria words to write instead (if given)
};

struct LegacyFile {
  std::string bytes;
  std::map<std::string, std::size_t> at;  // item name -> offset of its first byte
};

/// Writes `t` (and, from version 15, `fonts`) as a file of `o.version`. Texts are written as they are,
/// without capping, so that over-long fields can be fed to the reader.
LegacyFile writeLegacy(const Tournament& t, const FontPair& fonts, const LegacyOptions& o = {});

/// The text a file of version v carries.
std::string legacyVersionText(int v);

/// Overwrites the word at `offset`.
void patchWord(std::string& bytes, std::size_t offset, int16_t value);

/// Whether every persistent field of `got` equals that of `want` (players compared in table order);
/// failures are reported through GoogleTest with the field's name.
void expectSameDocument(const Tournament& got, const Tournament& want);

/// Checks the invariants a read document must keep (counts, rounds, indices); reports through GoogleTest.
void expectConsistent(const Tournament& t);

/// Index of the player with this surname, −1 if none.
int playerBySurname(const Tournament& t, const std::string& surname);

}  // namespace talvoren::test
