// The help file's address: whatever bytes the folder's name is made of, the
// address handed to the desktop leads back to the file, as a program that
// opens it (xdg-open and the like) decodes it: percent-escapes to bytes.

#include "ui/help_file.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QUrl>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "model/app_flags.h"
#include "storage/settings_file.h"
#include "storage/temp_dir.h"
#include "ui/message_dialog.h"

namespace tekora {
namespace {

using testing::TempDir;
using testing::writeBytes;

// The file an opener reaches from a "file://" address: the path's bytes with
// every %XX decoded.
std::string pathAnOpenerReaches(const QUrl& url) {
    const QByteArray encoded = url.toEncoded();
    const QByteArray prefix = QByteArrayLiteral("file://");
    if (!encoded.startsWith(prefix)) return {};
    return QByteArray::fromPercentEncoding(encoded.mid(prefix.size())).toStdString();
}

bool sameFile(const std::string& a, const std::filesystem::path& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

TEST(HelpFileAddress, LeadsToTheFileWhateverTheFolderIsCalled) {
    struct Case {
        const char* name;
        std::string folder;
    };
    const std::vector<Case> cases = {
        {"plain", "help"},
        {"blanks", "my help folder"},
        {"Japanese in UTF-8", "ヘルプ"},
        {"a byte that is no UTF-8", "bad\xffutf8"},
        {"Latin-1", "caf\xe9"},
        {"Shift JIS", "\x83\x77\x83\x8b\x83\x76"},
        {"characters of an address", "100% #1 ?x=y&z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::filesystem::path folder = dir.path() / c.folder;
        ASSERT_TRUE(std::filesystem::create_directory(folder));
        writeBytes(folder / kHelpFileName, "help\r\n");

        const Ending ending;
        Settings settings;
        MessageService messages(ending, settings);
        std::vector<QString> told;
        messages.setResponder([&told](const QString& text, const QString&, MessageButtons) {
            told.push_back(text);
            return MessageAnswer::Ok;
        });
        std::vector<QUrl> opened;
        const HelpOutcome outcome = openHelpFile(
            folder,
            [&opened](const QUrl& url) {
                opened.push_back(url);
                return true;
            },
            messages);

        EXPECT_EQ(outcome, HelpOutcome::Opened);
        EXPECT_TRUE(told.empty());
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_TRUE(opened[0].isValid()) << opened[0].errorString().toStdString();
        EXPECT_TRUE(opened[0].isLocalFile());
        const std::string reached = pathAnOpenerReaches(opened[0]);
        EXPECT_TRUE(sameFile(reached, folder / kHelpFileName))
            << opened[0].toEncoded().toStdString();
        EXPECT_EQ(reached, (folder / kHelpFileName).string());
    }
}

// A folder given as a relative name gives an address from the root all the
// same: an opener runs in a folder of its own.
TEST(HelpFileAddress, ARelativeFolderGivesAnAbsoluteAddress) {
    const QUrl url = localFileUrl(std::filesystem::path(".") / kHelpFileName);
    const std::string reached = pathAnOpenerReaches(url);
    ASSERT_FALSE(reached.empty());
    EXPECT_EQ(reached.front(), '/');
    EXPECT_EQ(std::filesystem::path(reached).filename(), kHelpFileName);
}

}  // namespace
}  // namespace tekora
