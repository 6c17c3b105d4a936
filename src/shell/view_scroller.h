#pragma once

#include "shell/shell_interfaces.h"

namespace talvoren {

/// A view's scroll state: position and range counted in scroll units (a column of unitX pixels, a line of
/// unitY pixels). Every move is limited to 0 … range.
struct ViewScroller {
  int unitX = 0;
  int unitY = 0;
  int rangeX = 0;
  int rangeY = 0;
  int posX = 0;
  int posY = 0;
  int clientHeight = 0;  // of the last range computation, for Page Up/Down
  int textHeight = 0;    // of the last range computation, for End

  /// Sets the units and the range from the content's text size and the client size; a unit of 0 gives range 0.
  void setRange(int textW, int textH, int clientW, int clientH, int ux, int uy);
  /// One navigation key: a line, a page of clientHeight / unitY lines, top, end (textHeight / unitY), a column.
  void navigate(NavKey key);
  void scrollTo(int x, int y);
};

}  // namespace talvoren
