#pragma once
// The "Find:" field of the dialogs' player lists: as one types, every list it serves shows only the rows whose
// text holds what was typed, accents and letter case not counting ("dvo" finds "Dvořák"). Rows are hidden, not
// removed, so a row's number still names the same player for the dialog's form; a list refilled from its form
// is filtered again at once.

#include <QString>
#include <initializer_list>

class QAbstractItemView;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QTreeWidget;
class QWidget;

namespace talvoren {

/// Whether the row text `row` is shown under the filter text `filter` (both as the lists show them).
bool rowMatchesFilter(const QString& row, const QString& filter);

/// The filter field for `lists` (object name "filter"), with its label "Find:" beside it in the returned layout.
QHBoxLayout* filterRow(QWidget* parent, std::initializer_list<QListWidget*> lists, QLineEdit** field = nullptr);
/// The same for a table of rows (every column of a row counts).
QHBoxLayout* filterRow(QWidget* parent, QTreeWidget* tree, QLineEdit** field = nullptr);

}  // namespace talvoren
