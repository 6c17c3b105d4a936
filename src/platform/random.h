#pragma once

#include <cstdint>

namespace talvoren {

/// Pseudo-random numbers 0 … 32767, as the pairing's vertex shuffle consumes them.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  /// The next number of the sequence, 0 … 32767.
  virtual int next() = 0;
};

/// The classic linear congruential generator (multiplier 1103515245, increment 12345, bits 16…30):
/// the same seed gives the same sequence on every machine, so a pairing can be repeated.
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(uint32_t seed) : m_state(seed) {}
  /// Seeded from the clock, for interactive use.
  static SeededRandom fromClock();
  int next() override;

 private:
  uint32_t m_state;
};

}  // namespace talvoren
