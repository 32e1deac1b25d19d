#pragma once
// Where the program works. It reads and writes its files ("TK222.INI",
// "C22Jotai.tmp", the move pictures, the help text) in its working folder.
// Started from the build (./run.sh), that is the folder it was started in.
// An installed copy (bin/tekora222 beside share/tekora222/) works in the
// user's data folder instead, $XDG_DATA_HOME/tekora222 (by default
// ~/.local/share/tekora222): a program started from the desktop's menu has no
// folder of its own to write in.

#include <QString>
#include <optional>

namespace tekora {

// share/tekora222 of an installed copy whose program lies in `programFolder`;
// nothing for a program run from the build.
std::optional<QString> installedDataFolder(const QString& programFolder);

// Creates `userFolder` when it is missing and copies into it each picture and
// the help text of `installed` that it does not hold yet (files the user
// changed stay). Returns false when the folder cannot be made.
bool prepareUserFolder(const QString& installed, const QString& userFolder);

// The installed copy's folder: $XDG_DATA_HOME/tekora222.
QString userDataFolder();

}  // namespace tekora
