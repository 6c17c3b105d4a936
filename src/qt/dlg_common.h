#pragma once
// Small building blocks that the extra command dialogs share: scroll bars that move in the dialogs' steps, button
// rows, and list boxes refilled from a form's rows without echoing signals back to the form.

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <string>
#include <vector>

#include "qt_text.h"

namespace talvoren::dlg {

/// A horizontal scroll bar over [lo, hi] at `value`: 1 per arrow, 10 per page, as every dialog scroll bar moves.
inline QScrollBar* scrollBar(QWidget* parent, int lo, int hi, int value) {
  auto* s = new QScrollBar(Qt::Horizontal, parent);
  s->setRange(lo, hi < lo ? lo : hi);
  s->setSingleStep(1);
  s->setPageStep(10);
  s->setValue(value);
  s->setMinimumWidth(160);
  return s;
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
