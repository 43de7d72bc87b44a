/*
 * Finds a data file next to the executable first, then at kDataDirFromBin relative to the
 * executable's directory. When neither exists, it returns the path beside the executable.
 */
#include "output/data_files.h"

#include "output/build_info.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tolvanta {

QString DataFilePath(const QString& name)
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString beside = programDir.filePath(name);
    if (QFileInfo::exists(beside))
        return beside;
    const QString shared =
        QDir::cleanPath(programDir.filePath(QString::fromUtf8(kDataDirFromBin) + '/' + name));
    return QFileInfo::exists(shared) ? shared : beside;
}

} // namespace tolvanta
