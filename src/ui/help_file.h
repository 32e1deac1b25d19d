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

// The "file://" URL of a file, made from the bytes of its name as the file
// system holds them, percent-encoded, so that a folder whose name is not
// UTF-8 is still found by whatever opens the URL (a conversion to text would
// put U+FFFD in its place).
QUrl localFileUrl(const std::filesystem::path& file);

enum class HelpOutcome { Opened, Missing, NotOpened };

// Opens the help file of `directory`. When the file is missing, or no program
// opened it, the user is told so in the message dialog.
HelpOutcome openHelpFile(const std::filesystem::path& directory, const DocumentOpener& opener,
                         MessageService& messages);

}  // namespace tekora
