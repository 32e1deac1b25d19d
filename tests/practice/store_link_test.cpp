// A practice store whose name is a symbolic link: followed only where no one
// else could have put it there, as for the settings file. The tests run as
// root, who may write every file: a planted link followed wrongly turns any
// file of the user's into a database, or writes the store's tables and log
// into another program's database.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "practice/practice_store.h"
#include "practice/store_test_support.h"
#include "storage/temp_dir.h"

namespace tekora::practice {
namespace {

using testing::namesIn;
using testing::outcomeName;
using testing::RawDatabase;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

constexpr uid_t kOtherUser = 54321;

// Another program's SQLite file, as it made it (rollback journal, its own
// table, version 0).
void makeOtherDatabase(const std::filesystem::path& file) {
    writeBytes(file, "");
    RawDatabase raw(file, true);
    ASSERT_EQ(raw.exec("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine');"),
              SQLITE_OK);
}

class LinkedStore : public ::testing::Test {
  protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a link to another user";
        std::filesystem::create_directory(shared);
        std::filesystem::create_directory(victimFolder);
    }

    static void makeLink(const std::filesystem::path& to, const std::filesystem::path& link,
                         uid_t owner) {
        std::filesystem::create_symlink(to, link);
        ASSERT_EQ(::lchown(link.c_str(), owner, owner), 0);
    }

    static void setFolder(const std::filesystem::path& folder, uid_t owner, mode_t mode) {
        ASSERT_EQ(::chown(folder.c_str(), owner, owner), 0);
        ASSERT_EQ(::chmod(folder.c_str(), mode), 0);
    }

    TempDir dir;
    const std::filesystem::path shared = dir.path() / "shared";
    const std::filesystem::path victimFolder = dir.path() / "victim";
    const std::filesystem::path store = shared / kPracticeStoreFileName;
};

// Both ways of opening (the window's, which writes, and the command line's
// reading) on both kinds of victim: an empty text file and another program's
// database. Where the link is another user's in a shared folder, nothing
// anywhere changes and the result says why.
TEST_F(LinkedStore, FollowedOnlyWhereNoOneElseCouldHavePutTheLink) {
    const uid_t me = ::geteuid();
    struct Case {
        const char* name;
        uid_t folderOwner;
        mode_t folderMode;
        uid_t linkOwner;
        bool followed;
    };
    const Case cases[] = {
        {"own link in a shared sticky folder", me, 01777, me, true},
        {"another's link in a shared sticky folder", me, 01777, kOtherUser, false},
        {"another's link in a folder anyone may write", me, 0777, kOtherUser, false},
        {"another's link in the other user's own folder", kOtherUser, 0755, kOtherUser, false},
        {"another's link in a folder only I may write", me, 0755, kOtherUser, true},
    };
    const struct {
        const char* name;
        void (*make)(const std::filesystem::path&);
    } victims[] = {
        {"an empty text file", [](const std::filesystem::path& f) { writeBytes(f, ""); }},
        {"another program's database", makeOtherDatabase},
    };
    for (const auto& victim : victims) {
        for (const Case& c : cases) {
            for (const bool reading : {false, true}) {
                SCOPED_TRACE(std::string(victim.name) + ", " + c.name +
                             (reading ? ", reading" : ", writing"));
                setFolder(shared, me, 0755);
                std::filesystem::remove_all(shared);
                std::filesystem::remove_all(victimFolder);
                std::filesystem::create_directory(shared);
                std::filesystem::create_directory(victimFolder);
                const std::filesystem::path target = victimFolder / "mine";
                victim.make(target);
                const std::string before = readBytes(target);
                const std::vector<std::string> beside = namesIn(victimFolder);
                makeLink(target, store, c.linkOwner);
                setFolder(shared, c.folderOwner, c.folderMode);

                OpenedStore opened =
                    reading ? openPracticeStoreForReading(store) : openPracticeStore(store);
                if (!c.followed) {
                    const auto* refused = std::get_if<open_result::UntrustedLink>(&opened.result);
                    ASSERT_NE(refused, nullptr) << outcomeName(opened.result);
                    EXPECT_NE(refused->reason.find("another user"), std::string::npos)
                        << refused->reason;
                    EXPECT_FALSE(opened.store.savesToFile());
                    EXPECT_TRUE(opened.store.sessions().value.empty());
                    opened = {};
                    EXPECT_EQ(readBytes(target), before);
                    EXPECT_EQ(namesIn(victimFolder), beside);
                    EXPECT_EQ(namesIn(shared), std::vector<std::string>{kPracticeStoreFileName});
                    continue;
                }
                // Followed: the user's own file is the store; another program's
                // database is still refused, but for what it is.
                if (victim.make == makeOtherDatabase) {
                    EXPECT_TRUE(std::holds_alternative<open_result::NotAStore>(opened.result))
                        << outcomeName(opened.result);
                    opened = {};
                    EXPECT_EQ(readBytes(target), before);
                } else if (reading) {
                    EXPECT_TRUE(std::holds_alternative<open_result::Opened>(opened.result))
                        << outcomeName(opened.result);
                    opened = {};
                    EXPECT_EQ(readBytes(target), before);
                } else {
                    EXPECT_TRUE(std::holds_alternative<open_result::Opened>(opened.result))
                        << outcomeName(opened.result);
                    EXPECT_TRUE(opened.store.savesToFile());
                    opened = {};
                    EXPECT_TRUE(std::filesystem::is_symlink(store));
                    EXPECT_EQ(RawDatabase(target).value("PRAGMA integrity_check"), "ok");
                }
            }
        }
    }
}

// SQLite follows a link at the name of the store's log: a log planted by
// another user beside a store of one's own is judged like the store's name.
TEST_F(LinkedStore, APlantedLogIsNotWrittenThrough) {
    const std::filesystem::path target = victimFolder / "precious";
    writeBytes(target, "precious\n");
    setFolder(shared, ::geteuid(), 01777);
    makeLink(target, shared / "practice.sqlite3-wal", kOtherUser);
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists ? "the store exists" : "no store yet");
        if (exists) writeBytes(store, "");
        OpenedStore opened = openPracticeStore(store);
        EXPECT_TRUE(std::holds_alternative<open_result::UntrustedLink>(opened.result))
            << outcomeName(opened.result);
        opened = {};
        EXPECT_EQ(readBytes(target), "precious\n");
    }
}

}  // namespace
}  // namespace tekora::practice
