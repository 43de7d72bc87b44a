#pragma once
// Text crossing between the core (UTF-8 in std::string) and Qt (QString).

#include <QString>

#include <string>

namespace tolvanta {

inline QString FromUtf8(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// A message of the core or a Msg pair, ready for a message box.
inline QString FromUtf8(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

inline std::string ToUtf8(const QString& text)
{
    return text.toStdString();
}

} // namespace tolvanta
