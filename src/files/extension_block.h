#pragma once

// The extension block: data this program keeps in a tournament file beyond the classic layout, written
// after the printer font, where a reader of the classic layout stops. A file without it reads as before.
//
//   signature   the 12 bytes "TALVOREN-EXT"
//   word        format version of the writer (1); readers skip records they do not know, so a later
//               version stays readable
//   records     word tag (> 0), long length, `length` bytes of payload
//   end         word 0, long 0; nothing may follow
//
// Records of version 1 (payloads in the object stream's primitives):
//   1  EGD header    ten strings: class, event, place country, place city, first date, last date,
//                    handicap rule, komi, time system, comment (a longer payload: later fields, skipped)
//   2  EGD PINs      word N = the player count, then N strings (empty or 8 digits), in the table order of
//                    the tournament record before it, so that a re-sort cannot give a PIN to another player
//   3  pro grades    the same shape: N strings, empty or a professional grade "1p" … "9p"
//  40  run thresholds  18 words: the top-group threshold (quarter points) of each round's last pairing run,
//                    −32768 for a round no run paired
//  41  pairing norms  one word: the bits of the pairing norms (colour in the top group, BYE to the lowest placed,
//                    round 1 of a Swiss event top half against bottom half); written when any is on
//   24 scoring       long: the rounds paired on old scores (bit k − 1 for round k); word: 1 when a round not
//                    played scores 0 (a longer payload: later fields, skipped)
//   25 withdrawals   word N = the player count, then N words: the round each player withdrew from (0: none)
//
// The block is all or nothing: a cut or damaged block (wrong signature, bad length, a record that does not
// fit the tournament) leaves the document without any of it, and the caller says so.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/tournament.h"

namespace talvoren {

/// The signature that opens the block.
inline constexpr std::string_view ExtensionSignature = "TALVOREN-EXT";
/// The format version this program writes.
inline constexpr int16_t ExtensionVersion = 1;

/// Record tags.
enum class ExtensionTag : int16_t {
  End = 0,
  EgdHeader = 1,
  EgdPins = 2,
  EgdProGrades = 3,
  Scoring = 24,
  Withdrawals = 25,
  RunThresholds = 40,
  PairingNorms = 41
};

/// The block for `t`; empty when `t` has nothing to keep there (no EGD header, no PIN, no pro grade, the
/// scoring settings at their defaults, no withdrawal).
std::string writeExtensionBlock(const Tournament& t);

/// What reading the bytes after the fonts gave.
enum class ExtensionRead {
  Absent,   // no bytes at all
  Read,     // a whole, sound block; its data is in the document
  Damaged,  // bytes that are not a sound block; the document is as if there were none
};

/// Reads the block from `bytes` (everything after the printer font) into `t`, whose player table must be the
/// one the file's tournament record gave, in file order.
ExtensionRead readExtensionBlock(std::string_view bytes, Tournament& t);

}  // namespace talvoren
