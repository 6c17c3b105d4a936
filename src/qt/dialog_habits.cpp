#include "dialog_habits.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QStyle>
#include <QTimer>

namespace talvoren {

namespace {

QString& placesFile() {
  static QString file;
  return file;
}

/// The program's own dialogs (message boxes, Qt's file and font choosers and the small input box keep Qt's ways).
bool isOwnDialog(const QObject* o) {
  return qobject_cast<const QDialog*>(o) && QByteArray(o->metaObject()->className()).startsWith("talvoren::");
}

bool isResizable(const QWidget* d) {
  if (d->layout() && d->layout()->sizeConstraint() == QLayout::SetFixedSize) return false;
  return d->minimumSize() != d->maximumSize();
}

QString settingsKey(const QObject* d) {
  return QStringLiteral("dialogs/") +
         QString::fromLatin1(d->metaObject()->className()).replace(QLatin1String("::"), "-");
}

class DialogHabits : public QObject {
 public:
  explicit DialogHabits(QObject* parent) : QObject(parent) { setObjectName("talvorenDialogHabits"); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::FocusIn:
        if (watched->isWidgetType()) focusIn(static_cast<QWidget*>(watched), e);
        break;
      case QEvent::Show:
        if (isOwnDialog(watched)) shown(static_cast<QWidget*>(watched));
        break;
      case QEvent::Hide:
        if (isOwnDialog(watched)) hidden(static_cast<QWidget*>(watched));
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static constexpr const char* SeenProperty = "talvorenFocusSeen";
  static constexpr const char* PlacedProperty = "talvorenPlaced";

  /// Selects a field's content after the field has handled its own focus-in (which places the cursor).
  static void focusIn(QWidget* w, QEvent* e) {
    if (!selectsOnFocus(w)) return;
    // An editable combo box takes the focus for its text field.
    if (auto* combo = qobject_cast<QComboBox*>(w)) w = combo->lineEdit();
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
    // A click puts the cursor where it was clicked, and the focus that comes back from a completer's popup
    // keeps what the completion selected. The focus that comes back with the window (after a message box, or
    // from another program) finds the field as it was left, once the field has had the focus before.
    if (reason == Qt::MouseFocusReason || reason == Qt::PopupFocusReason) return;
    const bool seen = w->property(SeenProperty).toBool();
    w->setProperty(SeenProperty, true);
    if (reason == Qt::ActiveWindowFocusReason && seen) return;
    QTimer::singleShot(0, w, [field = QPointer<QWidget>(w)] {
      if (!field || !(field->hasFocus() || (field->focusProxy() && field->focusProxy()->hasFocus()))) return;
      if (auto* edit = qobject_cast<QLineEdit*>(field.data()))
        edit->selectAll();
      else if (auto* spin = qobject_cast<QAbstractSpinBox*>(field.data()))
        spin->selectAll();
    });
  }

  static void shown(QWidget* d) {
    if (d->property(PlacedProperty).toBool()) return;
    d->setProperty(PlacedProperty, true);
    // The whole caption: a dialog narrower than its title would show it cut in the title bar.
    const int needed = captionWidth(d);
    if (d->width() < needed && (!d->layout() || d->maximumWidth() >= needed)) {
      if (d->layout() && d->layout()->sizeConstraint() == QLayout::SetFixedSize)
        d->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
      d->setMinimumWidth(needed);
      d->resize(needed, d->height());
    }
    if (placesFile().isEmpty()) return;
    const QSettings settings(placesFile(), QSettings::IniFormat);
    const QByteArray geometry = settings.value(settingsKey(d)).toByteArray();
    if (geometry.isEmpty()) return;
    const QSize size = d->size();
    d->restoreGeometry(geometry);
    if (!isResizable(d)) d->resize(size);  // a dialog of one size keeps it; only its place comes back
  }

  static void hidden(QWidget* d) {
    if (placesFile().isEmpty() || !d->property(PlacedProperty).toBool()) return;
    QSettings settings(placesFile(), QSettings::IniFormat);
    settings.setValue(settingsKey(d), d->saveGeometry());
  }
};

}  // namespace

bool selectsOnFocus(const QWidget* w) {
  if (!w || !w->isEnabled() || !qobject_cast<const QDialog*>(w->window())) return false;
  if (const auto* edit = qobject_cast<const QLineEdit*>(w)) return !edit->isReadOnly();
  if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->isEditable() && combo->lineEdit();
  if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return !spin->isReadOnly();
  return false;
}

int captionWidth(const QWidget* dialog) {
  // The title bar's font is the window manager's; the application's title-bar font is the nearest guess, and
  // the icon and the close and help buttons take about five title-bar heights beside it.
  const QFont font = QApplication::font("QMdiSubWindowTitleBar");
  const QFontMetrics fm(font);
  return fm.horizontalAdvance(dialog->windowTitle()) + 5 * (fm.height() + 8);
}

void installDialogHabits() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || app->findChild<QObject*>("talvorenDialogHabits", Qt::FindDirectChildrenOnly)) return;
  app->installEventFilter(new DialogHabits(app));
}

void rememberDialogPlaces(const QString& file) { placesFile() = file; }

}  // namespace talvoren
