/*
 * Resolves the folder the program's own files are found in: a non-empty folder given to
 * SetProgramFolder wins, else the executable's folder, and ProgramFile joins a relative path onto
 * it.
 */
#include "editor/program_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace tolvanta {

namespace {
QString& Override()
{
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder()
{
    return Override().isEmpty() ? QCoreApplication::applicationDirPath() : Override();
}

QString ProgramFile(const QString& relativePath)
{
    return QDir(ProgramFolder()).filePath(relativePath);
}

void SetProgramFolder(const QString& folder) { Override() = folder; }

} // namespace tolvanta
