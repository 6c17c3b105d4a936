#pragma once
// Small building blocks that the extra command dialogs share: scroll bars that move in the dialogs' steps, button
// rows, and list boxes refilled from a form's rows without echoing signals back to the form.

#include <QDialog>
#include <QDialogButtonBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "qt_text.h"

namespace talvoren::dlg {

/// The keys of a dialog's scroll bar as the dialogs' value bars move: Right and Down one step up, Left and Up
/// one step down, Page Down ten up, Page Up ten down, Home and End to the ends. (Qt's own scroll bars invert
/// the arrow keys, so Right would lower the value.)
class ScrollBarKeys : public QObject {
 public:
  explicit ScrollBarKeys(QScrollBar* bar) : QObject(bar), m_bar(bar) { bar->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    QAbstractSlider::SliderAction action;
    switch (static_cast<QKeyEvent*>(e)->key()) {
      case Qt::Key_Right:
      case Qt::Key_Down:
        action = QAbstractSlider::SliderSingleStepAdd;
        break;
      case Qt::Key_Left:
      case Qt::Key_Up:
        action = QAbstractSlider::SliderSingleStepSub;
        break;
      case Qt::Key_PageDown:
        action = QAbstractSlider::SliderPageStepAdd;
        break;
      case Qt::Key_PageUp:
        action = QAbstractSlider::SliderPageStepSub;
        break;
      case Qt::Key_Home:
        action = QAbstractSlider::SliderToMinimum;
        break;
      case Qt::Key_End:
        action = QAbstractSlider::SliderToMaximum;
        break;
      default:
        return false;
    }
    m_bar->triggerAction(action);
    return true;
  }

 private:
  QScrollBar* m_bar;
};

/// Lets the keyboard reach a dialog's scroll bar: Tab stops on it and the keys of ScrollBarKeys move it.
inline void keyboardScrollBar(QScrollBar* bar) {
  bar->setFocusPolicy(Qt::StrongFocus);
  new ScrollBarKeys(bar);
}

/// A horizontal scroll bar over [lo, hi] at `value`: 1 per arrow, 10 per page, as every dialog scroll bar moves.
inline QScrollBar* scrollBar(QWidget* parent, int lo, int hi, int value) {
  auto* s = new QScrollBar(Qt::Horizontal, parent);
  s->setRange(lo, hi < lo ? lo : hi);
  s->setSingleStep(1);
  s->setPageStep(10);
  s->setValue(value);
  s->setMinimumWidth(160);
  keyboardScrollBar(s);
  return s;
}

/// What the keyboard does on a list whose rows a double click acts on: Enter, Return or Space on the current
/// row does what a double click on it does. The key is taken, so Enter does not also press the default button.
class RowActivation : public QObject {
 public:
  RowActivation(QListWidget* list, std::function<void(int)> act) : QObject(list), m_list(list), m_act(std::move(act)) {
    list->installEventFilter(this);
    QObject::connect(list, &QListWidget::itemDoubleClicked, this,
                     [this](QListWidgetItem* item) { m_act(m_list->row(item)); });
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) return false;
    // Only a row the user selected: the row Qt makes current when the list takes the focus is no choice.
    const QListWidgetItem* current = m_list->currentItem();
    if (!current || !current->isSelected()) return false;
    const int row = m_list->currentRow();
    m_act(row);
    return true;
  }

 private:
  QListWidget* m_list;
  std::function<void(int)> m_act;
};

/// Calls `act` with the row of a double click, or of Enter/Space on the current row.
inline void onRowActivated(QListWidget* list, std::function<void(int)> act) { new RowActivation(list, std::move(act)); }

/// Calls `select` with the selected row (−1: none) whenever the selection changes. Unlike the current row, the
/// selection is only ever made by the user: the row Qt makes current when a list takes the focus is not chosen.
inline void onRowSelected(QListWidget* list, QObject* owner, std::function<void(int)> select) {
  QObject::connect(list, &QListWidget::itemSelectionChanged, owner, [list, select = std::move(select)] {
    const QList<QListWidgetItem*> items = list->selectedItems();
    select(items.isEmpty() ? -1 : list->row(items.front()));
  });
}

/// Moves a scroll bar to the form's value without telling the form again.
inline void setScroll(QScrollBar* s, int value) {
  const QSignalBlocker b(s);
  s->setValue(value);
}

/// Selects `row` (−1: none) without signals and without refilling the list.
inline void selectRow(QListWidget* list, int row) {
  const QSignalBlocker b(list);
  list->setCurrentRow(row);
  if (row < 0) list->clearSelection();
}

/// Refills a list from a form's rows and selects `selected` (−1: none), without signals.
inline void fillList(QListWidget* list, const std::vector<std::string>& rows, int selected) {
  const QSignalBlocker b(list);
  list->clear();
  for (const std::string& r : rows) list->addItem(toQt(r));
  selectRow(list, selected);
}

/// Keeps a label that shows a changing value from resizing its dialog while it is used: the label is given the
/// width of the widest of the texts it can show, so a new value never moves the controls beside it.
inline void reserveWidth(QLabel* label, const QStringList& texts) {
  const QFontMetrics fm(label->font());
  int widest = 0;
  for (const QString& t : texts) widest = std::max(widest, fm.horizontalAdvance(t));
  label->setMinimumWidth(widest + 2 * label->margin() + 2);
}

/// The rows of a list or the cells of a table that are wider than their room: drawn elided in the middle, so the
/// start of a name and the strength or club at its end stay readable, with the whole text as the tooltip.
class WholeTextDelegate : public QStyledItemDelegate {
 public:
  explicit WholeTextDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), m_view(view) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o(option);
    o.rect.setRight(std::min(o.rect.right(), m_view->viewport()->rect().right()));
    QStyledItemDelegate::paint(painter, o, index);
  }

  bool helpEvent(QHelpEvent* e, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (e->type() == QEvent::ToolTip && index.isValid() && !index.data(Qt::ToolTipRole).isValid()) {
      const QString text = index.data(Qt::DisplayRole).toString();
      if (isCut(option, text)) {
        QToolTip::showText(e->globalPos(), text, view->viewport(), option.rect);
        return true;
      }
      QToolTip::hideText();
      return true;
    }
    return QStyledItemDelegate::helpEvent(e, view, option, index);
  }

  /// Whether `text` in a row or cell at `option.rect` does not fit the room the view gives it.
  bool isCut(const QStyleOptionViewItem& option, const QString& text) const {
    const int room = std::min(option.rect.right(), m_view->viewport()->rect().right()) - option.rect.left() + 1;
    return option.fontMetrics.horizontalAdvance(text) + TextMargins > room;
  }

  /// The room the item view style keeps beside a row's text.
  static constexpr int TextMargins = 8;

 private:
  QAbstractItemView* m_view;
};

/// Lists of names: as wide as their widest row when the dialog opens (up to `maxWidth`), and a row still too
/// wide for the list (a longer name arriving later, or beyond `maxWidth`) elided in the middle with the whole
/// row as its tooltip, never hidden behind a horizontal scroll bar. The width is taken over every list given,
/// so that rows moving from one list to the other fit in both.
inline void showWholeRows(std::initializer_list<QListWidget*> lists, int maxWidth = 440) {
  int widest = 0;
  for (QListWidget* list : lists) {
    const QFontMetrics fm(list->font());
    for (int i = 0; i < list->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(list->item(i)->text()));
  }
  for (QListWidget* list : lists) {
    list->setItemDelegate(new WholeTextDelegate(list));
    list->setTextElideMode(Qt::ElideMiddle);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int needed = widest + WholeTextDelegate::TextMargins + 2 * list->frameWidth() +
                       list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) + 4;
    list->setMinimumWidth(std::max(list->minimumWidth(), std::min(needed, maxWidth)));
  }
}

inline QDialogButtonBox* okCancel(QDialog* d) {
  auto* b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
  QObject::connect(b, &QDialogButtonBox::accepted, d, &QDialog::accept);
  QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
  return b;
}

/// "OK" alone: for the dialogs whose every control writes at once.
inline QDialogButtonBox* okOnly(QDialog* d) {
  auto* b = new QDialogButtonBox(QDialogButtonBox::Ok, d);
  QObject::connect(b, &QDialogButtonBox::accepted, d, &QDialog::accept);
  return b;
}

}  // namespace talvoren::dlg
