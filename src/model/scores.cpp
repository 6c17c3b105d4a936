// Placeholder so the library links while the score rules are being written.
#include "model/scores.h"

namespace talvoren {

int countedRounds(const Tournament& t) { return t.currentRound - 1 + t.takeCurrentRound; }
int16_t mmsAfter(const Tournament&, int, int) { return 0; }
int16_t winsAfter(const Tournament&, int, int) { return 0; }
void recompute(Tournament& t) { t.pendingRecompute = 0; t.saved = 0; }
std::vector<PlayerScores> computeAllScores(const Tournament&) { return {}; }
std::string scoreText(int32_t) { return {}; }

}  // namespace talvoren
