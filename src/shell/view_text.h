#pragma once

#include <string_view>

namespace talvoren {

/// Measures text in the view's font (pixels). The Qt views measure with QFontMetrics; tests use a fixed pitch.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  /// Width of a Windows-1252 text.
  virtual int width(std::string_view text) const = 0;
  /// Height of a drawn line of text.
  virtual int height() const = 0;
};

/// Every character `charWidth` pixels wide, lines `lineHeight` high.
class FixedPitchMeasure : public TextMeasure {
 public:
  FixedPitchMeasure(int charWidth, int lineHeight) : m_w(charWidth), m_h(lineHeight) {}
  int width(std::string_view text) const override { return static_cast<int>(text.size()) * m_w; }
  int height() const override { return m_h; }

 private:
  int m_w;
  int m_h;
};

}  // namespace talvoren
