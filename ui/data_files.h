#pragma once
// The one place that knows where the program's data files are: hint and start-screen texts,
// translations, examples, the report template.

#include <QString>

namespace tolvanta {

// The full path of a data file or folder given relative to the program's folder ("/" as
// separator). A built program keeps its data beside the executable, an installed one in its
// share folder; the first place that holds the name wins. When neither does, the path beside
// the executable, so that a message names the place where the file was expected.
QString DataFilePath(const QString& name);

// Tests run from another folder and point the program at a folder of data files of their
// own, which then takes the place of the executable's folder; an empty folder undoes it.
// With the delivered hint files in that folder, the main window's hints come up as modal
// windows: a test that does not answer them switches them off (HintsOn).
void SetDataFolder(const QString& folder);

} // namespace tolvanta
