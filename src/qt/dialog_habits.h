#pragma once
// What every dialog of the program does without each dialog asking for it, installed once on the application:
// - a pre-filled text or number field selects its content when it takes the keyboard focus, so that what is
//   typed replaces it ("1" copies, typing 2 gives 2, not 12);
// - a dialog is wide enough for its whole caption;
// - once the program keeps settings (rememberDialogPlaces), every dialog opens where it was last closed, and a
//   resizable one with the size it had.

#include <QString>

class QWidget;

namespace talvoren {

/// Installs the dialogs' common habits on the running application; a second call does nothing.
void installDialogHabits();

/// Keeps each dialog's place (and a resizable one's size) between openings in the settings file `file` (INI
/// format); an empty name keeps nothing. The program calls it at start; the tests only where they look at it.
void rememberDialogPlaces(const QString& file);

/// Whether `w` is a field whose content the focus selects: a text field (also the one of an editable combo box)
/// or a number field, inside a dialog, that can be typed into.
bool selectsOnFocus(const QWidget* w);

/// The width a dialog needs for its whole caption in the title bar (caption, icon and buttons around it).
int captionWidth(const QWidget* dialog);

}  // namespace talvoren
