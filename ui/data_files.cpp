/*
 * Resolves data file names against the folder set by SetDataFolder; otherwise beside the
 * executable, then in the share folder reached by kDataDirFromBin.
 */
#include "ui/data_files.h"

#include "ui/build_info.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tolvanta {

namespace {
QString DataFolder;
}

QString DataFilePath(const QString& name)
{
    if (!DataFolder.isEmpty())
        return QDir(DataFolder).filePath(name);
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString beside = programDir.filePath(name);
    if (QFileInfo::exists(beside))
        return beside;
    // cleanPath removes the ".." steps of the relative hop.
    const QString shared =
        QDir::cleanPath(programDir.filePath(QString::fromUtf8(kDataDirFromBin) + '/' + name));
    return QFileInfo::exists(shared) ? shared : beside;
}

void SetDataFolder(const QString& folder)
{
    DataFolder = folder;
}

} // namespace tolvanta
