#include "platform/random.h"

#include <chrono>

namespace talvoren {

SeededRandom SeededRandom::fromClock() {
  auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  return SeededRandom(static_cast<uint32_t>(ticks ^ (ticks >> 32)));
}

int SeededRandom::next() {
  m_state = m_state * 1103515245u + 12345u;
  return static_cast<int>((m_state >> 16) & 0x7FFF);
}

}  // namespace talvoren
