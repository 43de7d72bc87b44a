#pragma once
// Text crossing between the data model (CP1251 bytes in std::string) and Qt (QString).

#include "model/codec.h"

#include <QString>

#include <string>

namespace tolvanta {

inline QString FromCp1251(const std::string& cp1251)
{
    return QString::fromStdString(Cp1251ToUtf8(cp1251));
}

// Characters the code page lacks become "?".
inline std::string ToCp1251(const QString& text)
{
    return Utf8ToCp1251(text.toStdString());
}

// A message of the core (UTF-8) or a Msg pair, ready for a message box.
inline QString FromUtf8(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace tolvanta
