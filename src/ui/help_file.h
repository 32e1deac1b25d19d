#pragma once
// "TEKORAについて": the help text "TEKORA22 help.txt" of the working directory,
// opened with the desktop's default program for text files.

#include <QUrl>
#include <filesystem>
#include <functional>

namespace tekora {

class MessageService;

inline constexpr const char* kHelpFileName = "TEKORA22 help.txt";

// Opens a document with the desktop's program for it; false when none could.
// The program uses QDesktopServices::openUrl; tests put a recorder here.
using DocumentOpener = std::function<bool(const QUrl& document)>;
DocumentOpener desktopOpener();

enum class HelpOutcome { Opened, Missing, NotOpened };

// Opens the help file of `directory`. When the file is missing, or no program
// opened it, the user is told so in the message dialog.
HelpOutcome openHelpFile(const std::filesystem::path& directory, const DocumentOpener& opener,
                         MessageService& messages);

}  // namespace tekora
