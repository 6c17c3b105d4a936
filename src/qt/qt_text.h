#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "model/text_conversion.h"

class QWidget;

namespace talvoren {

/// A text of the core (Windows-1252 bytes) for the screen.
QString toQt(std::string_view cp1252);

/// Text typed by the user as Windows-1252 bytes; nullopt when it holds a character Windows-1252 cannot store
/// or a control character.
std::optional<std::string> fromQt(const QString& text);

/// The first character of `text` that Windows-1252 cannot hold, as a quoted string for a message; empty when
/// every character can be stored.
QString firstUnstorableCharacter(const QString& text);

/// Converts typed text for the core. Characters Windows-1252 lacks but has near letters for ("ř" → "r") are
/// offered as those letters (a Yes/No box naming each character); a control character or one without near
/// letters is named in a box over `parent` and the text refused (nullopt), never silently changed.
std::optional<std::string> takeTypedText(QWidget* parent, const QString& text, const QString& fieldName);

/// The sentences of those boxes, for front-ends that show them through a message sink.
QString typedTextProblem(const TypedText& typed, const QString& fieldName);
QString typedTextOffer(const TypedText& typed, const QString& fieldName);

/// A path as the file system names it, for the core (bytes as the platform's file API wants them), and back.
std::string pathToNative(const QString& path);
QString pathFromNative(const std::string& path);

}  // namespace talvoren
