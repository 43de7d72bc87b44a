#pragma once
// The folder of the program's executable, where the program finds the files delivered
// with it: translations, example documents, texts and the report template.

#include <QString>

namespace tolvanta {

QString ProgramFolder();

// A file or folder beside the executable, given relative to it.
QString ProgramFile(const QString& relativePath);

// Tests run from another folder and point the program at the built one.
void SetProgramFolder(const QString& folder);

} // namespace tolvanta
