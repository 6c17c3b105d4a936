/*
 * Shortens a player's name to the width of a list cell, giving up letters of the first name before
 * anything else. firstNameSpan() yields the position that lists store under FirstNameSpanRole;
 * NameCellDelegate reads it back when a cell is drawn and lets fitName() cut the text.
 */
#include "name_cells.h"

#include "model/player.h"
#include "qt_text.h"

namespace talvoren {

QPoint firstNameSpan(const TPlayer& p) {
  const int first = static_cast<int>(toQt(p.firstName).size());
  if (first == 0) return {0, 0};
  // The 1 is the blank after the surname: "Kim Minsu" gives start 4, length 5.
  if (p.hasFlag(PlayerFlags::AsianName)) return {static_cast<int>(toQt(p.surname).size()) + 1, first};
  return {0, first};
}

QString fitName(const QString& text, QPoint span, const QFontMetrics& fm, int width) {
  if (fm.horizontalAdvance(text) <= width) return text;
  const int start = span.x(), length = span.y();
  if (length > 1 && start >= 0 && start + length <= text.size()) {
    const QString before = text.left(start), first = text.mid(start, length), after = text.mid(start + length);
    // Letters of the first name go one by one, the last one kept with a full stop.
    for (int keep = length - 1; keep >= 1; --keep) {
      const QString shorter = before + first.left(keep) + QLatin1Char('.') + after;
      if (fm.horizontalAdvance(shorter) <= width || keep == 1) {
        if (fm.horizontalAdvance(shorter) <= width) return shorter;
        return fm.elidedText(shorter, Qt::ElideMiddle, width);
      }
    }
  }
  return fm.elidedText(text, Qt::ElideMiddle, width);
}

void NameCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  WholeTextDelegate::initStyleOption(option, index);
  const QVariant span = index.data(FirstNameSpanRole);
  if (!span.isValid()) return;
  const int room = option->rect.width() - TextMargins;
  if (room > 0) option->text = fitName(option->text, span.toPoint(), option->fontMetrics, room);
}

}  // namespace talvoren
