#pragma once
// Where the program works. It reads and writes its files ("TK222.INI",
// "C22Jotai.tmp", the move pictures, the help text) in its working folder.
// Started from the build (./run.sh), that is the folder it was started in.
// An installed copy (bin/tekora222 beside share/tekora222/) works in the
// user's data folder instead, $XDG_DATA_HOME/tekora222 (by default
// ~/.local/share/tekora222): a program started from the desktop's menu has no
// folder of its own to write in, and the folder it happens to be started in
// (the root folder, the home folder) is never one to fill with its files.

#include <QString>
#include <QStringList>
#include <optional>

namespace tekora {

// share/tekora222 of an installed copy whose program lies in `programFolder`;
// nothing for a program run from the build.
std::optional<QString> installedDataFolder(const QString& programFolder);

// Creates `userFolder` when it is missing and copies into it each picture and
// the help text of `installed` that it does not hold yet (files the user
// changed stay). Returns false when there is no folder there the program may
// write in, made or found.
bool prepareUserFolder(const QString& installed, const QString& userFolder);

// The folders an installed copy may work in, in the order tried, as the XDG
// base directory rules place the user's data:
//   - $XDG_DATA_HOME/tekora222, when XDG_DATA_HOME is an absolute path (the
//     rules ignore a relative one);
//   - $HOME/.local/share/tekora222, the rules' default, when HOME is an
//     absolute path;
//   - the same under the home folder of the user's account, for a program
//     started without HOME.
// An empty string stands for a variable that is not set. No folder appears
// twice.
QStringList userDataFolderCandidates(const QString& xdgDataHome, const QString& home,
                                     const QString& accountHome);
// The candidates of this process: its environment and its account.
QStringList userDataFolderCandidates();

// The first of `candidates` that prepareUserFolder makes ready (one that
// names a file, or that cannot be made, is passed over); nothing when none
// can be made: the program must then not start, rather than write its files
// wherever it was started.
std::optional<QString> prepareWorkingFolder(const QString& installed,
                                            const QStringList& candidates);

}  // namespace tekora
