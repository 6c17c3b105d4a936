#pragma once

// Reading and clicking the list widgets of the dialogs as a user does.
#include <QListWidget>
#include <QStringList>
#include <QtTest>

namespace talvoren::test {

/// The texts of a list's rows, top to bottom.
inline QStringList listRows(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

/// A double click as the mouse makes it on row `row`: a press and release first, then the double click on the same
/// spot. A dialog that rebuilds the list under the mouse on the first click loses it, as it would for a user.
inline void mouseDoubleClick(QListWidget* list, int row) {
  QListWidgetItem* item = list->item(row);
  QVERIFY(item != nullptr);
  list->scrollToItem(item);
  const QPoint at = list->visualItemRect(item).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace talvoren::test
