#pragma once
// The program's modules: parts loaded only when first used (the practice,
// its charts), looked for beside the program and where they are installed.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tekora {

struct ResolvedSymbol {
    QFunctionPointer function = nullptr;  // null: not found or not loadable
    QString problem;                      // why, when null
};

// Looks for `fileName` in `folders`, in order, loads the first found and
// resolves `symbol` in it. A loaded module stays loaded to the end: its code
// runs as long as the windows it made.
ResolvedSymbol resolveInModule(const QString& fileName, const char* symbol,
                               const QStringList& folders);

// Where the program looks: beside itself (the build tree), then the folder
// the modules are installed in.
QStringList moduleFolders();

}  // namespace tekora
