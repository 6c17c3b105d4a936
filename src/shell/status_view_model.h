#pragma once

#include <string>
#include <vector>

#include "model/tournament.h"

namespace talvoren {

/// One line of the tournament-status view: the label on the left, the value (already preceded by ": ").
struct StatusLine {
  std::string label;
  std::string value;
};

/// The ten lines of the tournament-status view for the open tournament.
std::vector<StatusLine> statusViewLines(const Tournament& t);

/// Caption of the status view.
inline constexpr const char* StatusViewCaption = "Tournament-Status";

}  // namespace talvoren
