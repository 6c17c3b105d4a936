#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/tournament.h"
#include "shell/view_text.h"

namespace talvoren {

/// Number of lines the pairing view can map to pairings (lines 0 … 513).
inline constexpr int PairingViewLineMapSize = 514;

/// One text of the pairing view at document x (pixels) on a line.
struct PlacedText {
  int x = 0;
  int line = 0;
  std::string text;  // Windows-1252
};

/// Everything one paint of the pairing/results view draws, and what a click needs afterwards.
struct PairingViewLayout {
  std::string caption;  // "Pairing/Results of round <n>"
  int lineHeight = 16;  // h
  std::vector<PlacedText> texts;
  std::array<int, PairingViewLineMapSize> lineMap{};  // pairing index per line, −1 for other lines
  int resultLeft = 0;                                 // the result column, document pixels
  int resultRight = 0;
  int textWidth = 0;   // largest right edge + 40
  int textHeight = 0;  // y after the last line + h
  int lineCount = 0;
};

/// Lays out the view for the current round: board, Black, "-", White, result and handicap columns (computer
/// pairings, then the forced ones in their own section when resultsWindowOptions has 0x0002), then the free
/// players (0x0008) and the players who do not play (0x0004).
PairingViewLayout layoutPairingView(const Tournament& t, const TextMeasure& measure);

/// Where a click landed.
enum class PairingHitZone { None, Result, LeftOfResult };
struct PairingHit {
  int pairing = -1;
  PairingHitZone zone = PairingHitZone::None;
};

/// The pairing and zone of a click at document x on `line`: the result column (strictly inside) or left of
/// it (x > 0); lines without a pairing hit nothing.
PairingHit hitTestPairingView(const PairingViewLayout& layout, int docX, int line);

/// A click on a result: steps the result of pairing `k` forward (left button) or backward (right button),
/// marks both real players for re-derivation of their current-round record and recomputes.
void stepPairingResult(Tournament& t, int k, bool forward);

}  // namespace talvoren
