#pragma once
// The settings file: an INI file of sections and keys, in the user's configuration folder.
// Every key is read when it is needed and written at once, so a change made by one window
// applies to the next read anywhere.

#include "model/number_format.h"

#include <QString>

namespace tolvanta {

// "X.exe" and "X" give "X.INI" in the same folder.
QString IniPathForExecutable(const QString& executablePath);

// A file of that name already beside the executable, which makes a copy of the program
// carried from machine to machine keep its settings with it; otherwise the same name in the
// user's configuration folder. A settings file is never started beside the executable: the
// program's folder may be shared by every user of the machine.
QString SettingsFilePath();

// Tests keep their settings in a file of their own.
void SetSettingsFilePath(const QString& path);

// A missing file or key reads as the default; so does a value that is no integer.
QString ReadSetting(const QString& section, const QString& key, const QString& defaultValue);
int ReadIntSetting(const QString& section, const QString& key, int defaultValue);

void WriteSetting(const QString& section, const QString& key, const QString& value);
void WriteIntSetting(const QString& section, const QString& key, int value);
void RemoveSetting(const QString& section, const QString& key);

// The display format of section "OutFormat" as it stands now, with the decimal and
// thousands separators of the user's locale.
NumberFormat CurrentOutFormat();

// A number for display in that format.
QString FormatValue(double x);

} // namespace tolvanta
