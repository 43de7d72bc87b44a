#pragma once
// The files the user opened or saved last, newest first, kept in the settings so that the
// file menu offers them again at the next start.

#include <QStringList>

namespace tolvanta {

constexpr int kRecentFileCount = 10;

QStringList RecentFiles();
// The file moves to the front of the list; the oldest falls off when the list is full.
void RememberRecentFile(const QString& fileName);
// A file that no longer opens leaves the list.
void ForgetRecentFile(const QString& fileName);

} // namespace tolvanta
