#include "qt_text.h"

#include <QFile>
#include <QMessageBox>

#include "model/text.h"

namespace talvoren {

QString toQt(std::string_view cp1252) { return QString::fromStdString(cp1252ToUtf8(cp1252)); }

std::optional<std::string> fromQt(const QString& text) { return utf8ToCp1252(text.toStdString()); }

QString firstUnstorableCharacter(const QString& text) {
  for (int i = 0; i < text.size();) {
    const int len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString one = text.mid(i, len);
    if (!utf8ToCp1252(one.toStdString())) {
      const uint code = one.toUcs4().value(0);
      return QStringLiteral("\"%1\" (U+%2)").arg(one, QString::number(code, 16).toUpper().rightJustified(4, u'0'));
    }
    i += len;
  }
  return {};
}

std::optional<std::string> takeTypedText(QWidget* parent, const QString& text, const QString& fieldName) {
  if (auto bytes = fromQt(text)) return bytes;
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Your Error"),
                  QStringLiteral("The character %1 in \"%2\" cannot be stored (the tournament file holds only "
                                 "Windows-1252 characters). Please replace it.")
                      .arg(firstUnstorableCharacter(text), fieldName),
                  QMessageBox::Ok, parent);
  box.exec();
  return std::nullopt;
}

std::string pathToNative(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString pathFromNative(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace talvoren
