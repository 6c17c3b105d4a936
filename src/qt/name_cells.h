#pragma once
// Names in cells too narrow for them: the surname is what tells players apart, so the first name is shortened
// first ("Given416 Player416 (6 Dan)" → "Giv. Player416 (6 Dan)" → "G. Player416 (6 Dan)"), and only a name
// still too wide after that is elided in the middle. The whole text stays the tooltip.

#include <QFontMetrics>
#include <QString>

#include "dlg_common.h"

class QTreeWidgetItem;

namespace talvoren {

class TPlayer;

/// The item data role holding where the first name lies in a cell's text: a QPoint(start, length).
constexpr int FirstNameSpanRole = Qt::UserRole + 41;

/// Where `p`'s first name lies in the text the lists show for him (display name first: the first name leads,
/// or with an Asian name follows the surname). Length 0 when he has none.
QPoint firstNameSpan(const TPlayer& p);

/// `text` made to fit `width` pixels: the first name at `span` shortened to fewer letters and a full stop, down to
/// its initial; then, if still too wide, elided in the middle.
QString fitName(const QString& text, QPoint span, const QFontMetrics& fm, int width);

/// The cell delegate of lists whose cells hold names: fitName for a cell with a FirstNameSpanRole, the middle
/// elision of WholeTextDelegate otherwise; the whole text as the tooltip of a shortened cell.
class NameCellDelegate : public dlg::WholeTextDelegate {
 public:
  using WholeTextDelegate::WholeTextDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace talvoren
