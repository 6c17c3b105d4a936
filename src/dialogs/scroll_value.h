#pragma once

#include <algorithm>

namespace talvoren {

/// A dialog scroll bar's value: moves by 1 per arrow step and by 10 per page step, always within [min, max].
struct ScrollValue {
  int min = 0;
  int max = 0;
  int pos = 0;

  void set(int v) { pos = std::clamp(v, min, std::max(min, max)); }
  void lineUp() { set(pos - 1); }
  void lineDown() { set(pos + 1); }
  void pageUp() { set(pos - 10); }
  void pageDown() { set(pos + 10); }
  /// Changes the range and keeps the position inside it.
  void setRange(int lo, int hi) {
    min = lo;
    max = hi;
    set(pos);
  }
};

}  // namespace talvoren
