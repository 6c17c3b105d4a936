// Placeholder so the library links while the placement rules are being written.
#include "model/placement.h"

namespace talvoren {

int placementCompare(const Tournament&, int, int, bool) { return 0; }
void sortPlayers(Tournament&) {}
int placeOf(const Tournament&, int i) { return i + 1; }
std::string criterionName(int) { return {}; }

}  // namespace talvoren
