#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace talvoren {

/// A text of the core (Windows-1252 bytes) for the screen.
QString toQt(std::string_view cp1252);

/// Text typed by the user as Windows-1252 bytes; nullopt when it holds a character Windows-1252 cannot store.
std::optional<std::string> fromQt(const QString& text);

/// The first character of `text` that Windows-1252 cannot hold, as a quoted string for a message; empty when
/// every character can be stored.
QString firstUnstorableCharacter(const QString& text);

/// Converts typed text for the core; when a character cannot be stored, tells the user which one (a modal box
/// over `parent`) and answers nullopt, so the text is refused rather than silently changed.
std::optional<std::string> takeTypedText(QWidget* parent, const QString& text, const QString& fieldName);

/// A path as the file system names it, for the core (bytes as the platform's file API wants them), and back.
std::string pathToNative(const QString& path);
QString pathFromNative(const std::string& path);

}  // namespace talvoren
