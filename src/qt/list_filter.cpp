#include "list_filter.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "model/text.h"

namespace talvoren {

namespace {

void filterList(QListWidget* list, const QString& filter) {
  const std::string f = filter.toStdString();
  bool hidSelected = false;
  for (int i = 0; i < list->count(); ++i) {
    QListWidgetItem* item = list->item(i);
    const bool hide = !matchesFilter(item->text().toStdString(), f);
    item->setHidden(hide);
    hidSelected = hidSelected || (hide && item->isSelected());
  }
  // What is not shown is not chosen: a button acting on the selection never acts on a hidden row.
  if (hidSelected) list->clearSelection();
}

/// Down or Enter in the filter field goes to the first row shown (`toFirstShown`, false when none is shown).
class FilterKeys : public QObject {
 public:
  FilterKeys(QLineEdit* edit, std::function<bool()> toFirstShown) : QObject(edit), m_toFirst(std::move(toFirstShown)) {
    edit->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Down && key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // Enter with nothing shown still presses the dialog's default button.
    return m_toFirst() || key == Qt::Key_Down;
  }

 private:
  std::function<bool()> m_toFirst;
};

void filterTree(QTreeWidget* tree, const QString& filter) {
  const std::string f = filter.toStdString();
  bool hidCurrent = false;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = tree->topLevelItem(i);
    QStringList cells;
    for (int c = 0; c < tree->columnCount(); ++c) cells << item->text(c);
    const bool hide = !matchesFilter(cells.join(QLatin1Char(' ')).toStdString(), f);
    if (item->isHidden() != hide) item->setHidden(hide);
    hidCurrent = hidCurrent || (hide && item->isSelected());
  }
  if (hidCurrent) tree->setCurrentItem(nullptr);
}

/// Puts `edit` just before `next` in the Tab order, as it stands just above it in the dialog.
void firstInTabOrder(QWidget* edit, QWidget* next) {
  QWidget* before = next->previousInFocusChain();
  if (before && before != edit && before->window() == next->window()) QWidget::setTabOrder(before, edit);
  QWidget::setTabOrder(edit, next);
}

QHBoxLayout* makeRow(QWidget* parent, QLineEdit*& edit) {
  auto* row = new QHBoxLayout;
  edit = new QLineEdit(parent);
  edit->setObjectName("filter");
  edit->setClearButtonEnabled(true);
  edit->setPlaceholderText(QStringLiteral("part of a name, accents need not be typed"));
  auto* label = new QLabel(QStringLiteral("&Find:"), parent);
  label->setBuddy(edit);
  row->addWidget(label);
  row->addWidget(edit, 1);
  return row;
}

/// Filters at once when the filter text changes, and again whenever the view's rows change (a refill, a row
/// moved in or out, a row's text): once, after the burst of changes a refill makes.
void refilterOnChange(QAbstractItemModel* model, QLineEdit* edit, const std::function<void()>& apply) {
  auto* later = new QTimer(edit);
  later->setSingleShot(true);
  later->setInterval(0);
  QObject::connect(later, &QTimer::timeout, edit, apply);
  const auto due = [later] { later->start(); };
  QObject::connect(model, &QAbstractItemModel::rowsInserted, edit, due);
  QObject::connect(model, &QAbstractItemModel::modelReset, edit, due);
  QObject::connect(model, &QAbstractItemModel::dataChanged, edit, due);
  QObject::connect(edit, &QLineEdit::textChanged, edit, [later, apply] {
    later->stop();
    apply();
  });
}

}  // namespace

bool rowMatchesFilter(const QString& row, const QString& filter) {
  return matchesFilter(row.toStdString(), filter.toStdString());
}

QHBoxLayout* filterRow(QWidget* parent, std::initializer_list<QListWidget*> lists, QLineEdit** field) {
  QLineEdit* edit = nullptr;
  QHBoxLayout* row = makeRow(parent, edit);
  std::vector<QPointer<QListWidget>> shown;
  for (QListWidget* list : lists) shown.emplace_back(list);
  new FilterKeys(edit, [shown] {
    for (const QPointer<QListWidget>& list : shown) {
      if (!list) continue;
      for (int i = 0; i < list->count(); ++i)
        if (!list->item(i)->isHidden()) {
          list->setFocus(Qt::TabFocusReason);
          list->setCurrentRow(i);
          return true;
        }
    }
    return false;
  });
  if (lists.size() > 0) firstInTabOrder(edit, *lists.begin());
  for (QListWidget* list : lists) {
    const QPointer<QListWidget> l(list);
    refilterOnChange(list->model(), edit, [l, edit] {
      if (l) filterList(l, edit->text());
    });
  }
  if (field) *field = edit;
  return row;
}

QHBoxLayout* filterRow(QWidget* parent, QTreeWidget* tree, QLineEdit** field) {
  QLineEdit* edit = nullptr;
  QHBoxLayout* row = makeRow(parent, edit);
  firstInTabOrder(edit, tree);
  const QPointer<QTreeWidget> t(tree);
  new FilterKeys(edit, [t] {
    if (!t) return false;
    for (int i = 0; i < t->topLevelItemCount(); ++i)
      if (!t->topLevelItem(i)->isHidden()) {
        t->setFocus(Qt::TabFocusReason);
        t->setCurrentItem(t->topLevelItem(i));
        return true;
      }
    return false;
  });
  refilterOnChange(tree->model(), edit, [t, edit] {
    if (t) filterTree(t, edit->text());
  });
  if (field) *field = edit;
  return row;
}

}  // namespace talvoren
