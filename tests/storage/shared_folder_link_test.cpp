// A settings file that is a symbolic link: followed where no one else could
// have put it, and otherwise not written through at all. The tests run as
// root, who may write every file on the machine, so a link followed wrongly
// would let another user make the program replace any file.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "storage/settings_file.h"
#include "storage/temp_dir.h"
#include "storage/text_file.h"

namespace tekora {
namespace {

using testing::namesIn;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// A user other than the one running the tests; no account needs to exist.
constexpr uid_t kOtherUser = 54321;

// A folder "shared" holding the link TK222.INI, which leads to a file of
// another folder, beside which lie names the clean-up of a save would remove
// (a dead save's temporary) or must never remove (the user's backup).
class LinkedSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a link to another user";
        std::filesystem::create_directory(shared);
        std::filesystem::create_directory(victimFolder);
        writeBytes(victim, "precious\n");
        writeBytes(victimFolder / "precious.new-4194304-aaaaaaaa", "looks like a dead save's");
        writeBytes(victimFolder / "precious.new-backup", "backup");
        before = namesIn(victimFolder);
    }

    // Makes `link` lead to `to`, owned by `owner`.
    static void makeLink(const std::filesystem::path& to, const std::filesystem::path& link,
                         uid_t owner) {
        std::filesystem::create_symlink(to, link);
        ASSERT_EQ(::lchown(link.c_str(), owner, owner), 0);
    }

    static void setFolder(const std::filesystem::path& folder, uid_t owner, mode_t mode) {
        ASSERT_EQ(::chown(folder.c_str(), owner, owner), 0);
        ASSERT_EQ(::chmod(folder.c_str(), mode), 0);
    }

    void expectVictimUntouched() {
        EXPECT_EQ(readBytes(victim), "precious\n");
        EXPECT_EQ(namesIn(victimFolder), before);
        EXPECT_EQ(readBytes(victimFolder / "precious.new-backup"), "backup");
    }

    TempDir dir;
    const std::filesystem::path shared = dir.path() / "shared";
    const std::filesystem::path victimFolder = dir.path() / "victim";
    const std::filesystem::path victim = victimFolder / "precious";
    std::vector<std::string> before;
    Settings settings = [] {
        Settings s;
        s.setNumber(settings_line::kAnimDelayMs, 100);
        return s;
    }();
};

TEST_F(LinkedSettings, FollowedOnlyWhereNoOneElseCouldHavePutTheLink) {
    const uid_t me = ::geteuid();
    struct Case {
        const char* name;
        uid_t folderOwner;
        mode_t folderMode;
        uid_t linkOwner;
        bool followed;
    };
    const std::vector<Case> cases = {
        {"own link in a shared sticky folder", me, 01777, me, true},
        {"another's link in a shared sticky folder", me, 01777, kOtherUser, false},
        {"another's link in a sticky folder of theirs", kOtherUser, 01777, kOtherUser, false},
        {"another's link in a folder anyone may write", me, 0777, kOtherUser, false},
        {"another's link in a folder a group may write", me, 0775, kOtherUser, false},
        {"another's link in the other user's own folder", kOtherUser, 0755, kOtherUser, false},
        {"another's link in a folder only I may write", me, 0755, kOtherUser, true},
        {"own link in another user's folder", kOtherUser, 0755, me, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(shared / "TK222.INI");
        writeBytes(victim, "precious\n");
        writeBytes(victimFolder / "precious.new-4194304-aaaaaaaa", "looks like a dead save's");
        setFolder(shared, me, 0755);
        makeLink(victim, shared / "TK222.INI", c.linkOwner);
        setFolder(shared, c.folderOwner, c.folderMode);

        const WriteResult result = writeSettingsFile(shared, settings);
        EXPECT_TRUE(std::filesystem::is_symlink(shared / "TK222.INI"));
        EXPECT_EQ(namesIn(shared), std::vector<std::string>{"TK222.INI"});
        if (c.followed) {
            EXPECT_TRUE(result) << writeProblemText(result);
            EXPECT_EQ(readBytes(victim), settings.serialize());
            EXPECT_EQ(readBytes(victimFolder / "precious.new-backup"), "backup");
        } else {
            EXPECT_EQ(result.problem, WriteProblem::UntrustedLink);
            expectVictimUntouched();
        }
    }
}

// A link of my own may lead to a link someone else planted: each link of the
// way is judged in its own folder.
TEST_F(LinkedSettings, EveryLinkOfAChainIsJudged) {
    const auto mine = dir.path() / "mine";
    std::filesystem::create_directory(mine);
    makeLink(victim, shared / "planted", kOtherUser);
    setFolder(shared, ::geteuid(), 01777);
    makeLink(shared / "planted", mine / "TK222.INI", ::geteuid());

    EXPECT_EQ(writeSettingsFile(mine, settings).problem, WriteProblem::UntrustedLink);
    expectVictimUntouched();
    EXPECT_EQ(namesIn(mine), std::vector<std::string>{"TK222.INI"});
}

// The rule for a user who is not root, who may not give links away.
TEST(LinkRule, ALinkIsFollowedWhenItsOwnerOrItsFolderIsTrusted) {
    constexpr uid_t kUser = 1000;
    constexpr uid_t kOther = 2000;
    struct Case {
        const char* name;
        uid_t linkOwner;
        uid_t folderOwner;
        mode_t folderMode;
        bool followed;
    };
    const std::vector<Case> cases = {
        {"own link anywhere", kUser, 0, 01777, true},
        {"root's link in a shared folder", 0, 0, 01777, true},
        {"another's link in a shared folder", kOther, 0, 01777, false},
        {"another's link in my private folder", kOther, kUser, 0700, true},
        {"another's link in my folder a group may write", kOther, kUser, 0770, false},
        {"another's link in a folder of root's only root may write", kOther, 0, 0755, true},
        {"another's link in the other's folder", kOther, kOther, 0755, false},
        {"another's link in a third user's folder", kOther, 3000, 0700, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mayFollowLink(c.linkOwner, c.folderOwner, c.folderMode, kUser), c.followed);
    }
}

}  // namespace
}  // namespace tekora
