#include "qt_text.h"

#include <QFile>
#include <QMessageBox>

#include "model/text.h"
#include "model/text_conversion.h"

namespace talvoren {

QString toQt(std::string_view cp1252) { return QString::fromStdString(cp1252ToUtf8(cp1252)); }

std::optional<std::string> fromQt(const QString& text) {
  std::optional<std::string> bytes = utf8ToCp1252(text.toStdString());
  if (bytes && hasControlCharacter(*bytes)) return std::nullopt;  // never part of a text
  return bytes;
}

QString firstUnstorableCharacter(const QString& text) {
  for (int i = 0; i < text.size();) {
    const int len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString one = text.mid(i, len);
    if (!fromQt(one)) {
      const uint code = one.toUcs4().value(0);
      return QStringLiteral("\"%1\" (U+%2)").arg(one, QString::number(code, 16).toUpper().rightJustified(4, u'0'));
    }
    i += len;
  }
  return {};
}

QString typedTextProblem(const TypedText& typed, const QString& fieldName) {
  if (typed.control) {
    return QStringLiteral("The control character %1 in \"%2\" cannot be part of a text (line breaks, tabs and "
                          "escape codes are refused). Please remove it.")
        .arg(QString::fromStdString(describeCharacter(typed.character)), fieldName);
  }
  if (typed.character == 0) return QStringLiteral("The text in \"%1\" is not valid. Please type it again.").arg(fieldName);
  return QStringLiteral("The character %1 in \"%2\" cannot be stored (the tournament file holds only "
                        "Windows-1252 characters). Please replace it.")
      .arg(QString::fromStdString(describeCharacter(typed.character)), fieldName);
}

QString typedTextOffer(const TypedText& typed, const QString& fieldName) {
  return QStringLiteral("The tournament file cannot hold every character of \"%1\": %2. Store it so?")
      .arg(fieldName, QString::fromStdString(typed.note));
}

std::optional<std::string> takeTypedText(QWidget* parent, const QString& text, const QString& fieldName) {
  const TypedText typed = convertTypedText(text.toStdString());
  if (typed.ok() && typed.note.empty()) return typed.text;
  if (typed.ok()) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Nearest letters"), typedTextOffer(typed, fieldName),
                    QMessageBox::Yes | QMessageBox::No, parent);
    if (box.exec() == QMessageBox::Yes) return typed.text;
    return std::nullopt;
  }
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Your Error"), typedTextProblem(typed, fieldName),
                  QMessageBox::Ok, parent);
  box.exec();
  return std::nullopt;
}

std::string pathToNative(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString pathFromNative(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace talvoren
