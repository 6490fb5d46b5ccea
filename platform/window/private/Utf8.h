#pragma once
// Private to the window layer: text handed to GLib, which reads C strings.

#include <QByteArray>
#include <QString>
#include <string>

// The text in UTF-8; false for text holding a NUL, which a C string would
// cut short.
inline bool ToUtf8(const std::wstring& text, QByteArray& utf8) {
  if (text.find(L'\0') != std::wstring::npos) return false;
  utf8 = QString::fromStdWString(text).toUtf8();
  return true;
}
