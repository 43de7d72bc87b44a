/*
 * Finds the settings file and reads or writes single INI keys, opening a fresh QSettings for each
 * call, so nothing is kept between calls but the path tests may set. A key is stored as
 * "section/key", which the INI format writes as key under [section]. The display format joins
 * three integer keys of "OutFormat" with the separators of the current locale.
 */
#include "ui/settings.h"

#include "model/number_format.h"
#include "ui/qt_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>

namespace tolvanta {

namespace {

QString& PathOverride()
{
    // Empty means no override is set.
    static QString path;
    return path;
}

QString Key(const QString& section, const QString& key)
{
    return section + '/' + key;
}

// The locale's decimal separator; one that is not a single ASCII character becomes a plain
// space, as the number texts of the core expect one byte.
char DecimalSeparator(const QString& separator)
{
    const std::string bytes = ToUtf8(separator);
    // A comma gives ','; a separator that takes more than one byte in UTF-8 gives ' '.
    return bytes.size() == 1 ? bytes[0] : ' ';
}

} // namespace

QString IniPathForExecutable(const QString& executablePath)
{
    const QFileInfo info(executablePath);
    // "dir/X.exe" gives "dir/X.INI".
    return QDir(info.path()).filePath(info.completeBaseName() + ".INI");
}

QString SettingsFilePath()
{
    if (!PathOverride().isEmpty())
        return PathOverride();
    const QString besideProgram = IniPathForExecutable(QCoreApplication::applicationFilePath());
    const QFileInfo file(besideProgram);
    // Only an existing file selects the program's folder.
    if (file.exists())
        return besideProgram;
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // The user's folder gets the same file name as the one beside the program.
    return QDir(userFolder).filePath(file.fileName());
}

void SetSettingsFilePath(const QString& path)
{
    PathOverride() = path;
}

QString ReadSetting(const QString& section, const QString& key, const QString& defaultValue)
{
    const QSettings settings(SettingsFilePath(), QSettings::IniFormat);
    return settings.value(Key(section, key), defaultValue).toString();
}

int ReadIntSetting(const QString& section, const QString& key, int defaultValue)
{
    bool ok = false;
    // A missing key reads as an empty text, which toInt rejects, so the default wins; trimming
    // lets " 12 " read as 12.
    const int value = ReadSetting(section, key, QString()).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

void WriteSetting(const QString& section, const QString& key, const QString& value)
{
    const QString path = SettingsFilePath();
    QDir().mkpath(QFileInfo(path).path()); // the user's folder is made at the first change
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(Key(section, key), value);
    // Syncing at once lets the next read, through a new QSettings, see the change.
    settings.sync();
}

void RemoveSetting(const QString& section, const QString& key)
{
    QSettings settings(SettingsFilePath(), QSettings::IniFormat);
    settings.remove(Key(section, key));
    settings.sync();
}

void WriteIntSetting(const QString& section, const QString& key, int value)
{
    WriteSetting(section, key, QString::number(value));
}

NumberFormat CurrentOutFormat()
{
    const NumberFormat defaults;
    const QLocale locale;
    NumberFormat format;
    format.Format = ReadIntSetting("OutFormat", "Format", defaults.Format);
    format.Precision = ReadIntSetting("OutFormat", "Precision", defaults.Precision);
    format.Digits = ReadIntSetting("OutFormat", "Digits", defaults.Digits);
    format.DecimalSeparator = DecimalSeparator(locale.decimalPoint());
    // The thousands separator stays a full UTF-8 text, unlike the decimal one.
    format.ThousandSeparator = ToUtf8(locale.groupSeparator());
    return format;
}

QString FormatValue(double x)
{
    return FromUtf8(FormatValue(x, CurrentOutFormat()));
}

} // namespace tolvanta
