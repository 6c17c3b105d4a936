#include "shell/view_scroller.h"

#include <algorithm>

namespace talvoren {

void ViewScroller::setRange(int textW, int textH, int clientW, int clientH, int ux, int uy) {
  unitX = ux;
  unitY = uy;
  clientHeight = clientH;
  textHeight = textH;
  rangeX = ux > 0 ? std::max(textW - clientW, 0) / ux : 0;
  rangeY = uy > 0 ? std::max(textH - clientH, 0) / uy : 0;
  scrollTo(posX, posY);
}

void ViewScroller::scrollTo(int x, int y) {
  posX = std::clamp(x, 0, std::max(rangeX, 0));
  posY = std::clamp(y, 0, std::max(rangeY, 0));
}

void ViewScroller::navigate(NavKey key) {
  const int page = unitY > 0 ? clientHeight / unitY : 0;
  switch (key) {
    case NavKey::LineDown:
      scrollTo(posX, posY + 1);
      break;
    case NavKey::LineUp:
      scrollTo(posX, posY - 1);
      break;
    case NavKey::PageDown:
      scrollTo(posX, posY + page);
      break;
    case NavKey::PageUp:
      scrollTo(posX, posY - page);
      break;
    case NavKey::Home:
      scrollTo(posX, 0);
      break;
    case NavKey::End:
      scrollTo(posX, unitY > 0 ? textHeight / unitY : 0);
      break;
    case NavKey::Right:
      scrollTo(posX + 1, posY);
      break;
    case NavKey::Left:
      scrollTo(posX - 1, posY);
      break;
  }
}

}  // namespace talvoren
