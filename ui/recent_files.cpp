/*
 * Keeps the list in keys File1 to File10 of section RecentFiles; every change reads the whole
 * list, edits it in memory and writes every key back, so the settings file holds the only copy.
 */
#include "ui/recent_files.h"

#include "ui/settings.h"

#include <QFileInfo>

namespace tolvanta {

namespace {

const char* const kSection = "RecentFiles";

QString Key(int index)
{
    // Keys count from one: index 0 is "File1".
    return QString("File%1").arg(index + 1);
}

void WriteRecentFiles(const QStringList& files)
{
    // Keys past the list's end are removed, so a shortened list leaves no stale entry behind.
    for (int i = 0; i < kRecentFileCount; ++i) {
        if (i < files.size())
            WriteSetting(kSection, Key(i), files[i]);
        else
            RemoveSetting(kSection, Key(i));
    }
}

// The same file reached by another spelling of its path takes one place in the list.
QString Absolute(const QString& fileName)
{
    return QFileInfo(fileName).absoluteFilePath();
}

} // namespace

QStringList RecentFiles()
{
    QStringList files;
    for (int i = 0; i < kRecentFileCount; ++i) {
        const QString file = ReadSetting(kSection, Key(i), QString());
        // A hand-edited file may hold gaps or repeats; both are skipped.
        if (!file.isEmpty() && !files.contains(file))
            files << file;
    }
    return files;
}

void RememberRecentFile(const QString& fileName)
{
    QStringList files = RecentFiles();
    const QString file = Absolute(fileName);
    // Removing before prepending moves a reopened file instead of repeating it; with ten files and
    // a new one, the list holds eleven and mid keeps the first ten, dropping the oldest.
    files.removeAll(file);
    files.prepend(file);
    WriteRecentFiles(files.mid(0, kRecentFileCount));
}

void ForgetRecentFile(const QString& fileName)
{
    QStringList files = RecentFiles();
    files.removeAll(Absolute(fileName));
    WriteRecentFiles(files);
}

} // namespace tolvanta
