/*
 * Drives SaveLoadActions against a temporary folder, with the fixture's questions and notices
 * going into vectors instead of dialogs. A test sets `answer` to choose OK or Cancel, then checks
 * the cube model, the redraw count, the saved file's bytes and the texts the actions keep. Moves
 * go through FormulaInterpreter, so the cube changes as a typed formula would change it. One test
 * at the end uses the platform's real question box and presses its buttons.
 */
#include "ui/save_load.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <cstdint>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "model/corner_identification.h"
#include "model/cube_fixture.h"
#include "model/formula_interpreter.h"
#include "storage/temp_dir.h"
#include "ui/message_dialog.h"
#include "ui/modal_answer.h"
#include "ui/qstring_print.h"

namespace tekora {
namespace {

using testing::readBytes;
using testing::stateAfter;
using testing::TempDir;
using testing::writeBytes;

// Members are built in declaration order. So dir, ending and settings must stay above messages,
// and messages above actions, or the constructors would get objects not yet built.
class SaveLoadTest : public ::testing::Test {
  protected:
    SaveLoadTest() {
        // Every notice is logged as "caption|text" and answered OK, so the tests compare `told`
        // against whole "確認|..." strings.
        messages.setResponder([this](const QString& text, const QString& caption, MessageButtons) {
            told.push_back(caption + QLatin1Char('|') + text);
            return MessageAnswer::Ok;
        });
        // The lambda reads `answer` at each question, so a test can set it after construction;
        // CancelLeavesFileAndCubeAlone sets it to false before saving.
        actions.setConfirm([this](const QString& text, const QString& title) {
            asked.push_back(title + QLatin1Char('|') + text);
            return answer;
        });
        resetToSolved(model);
    }

    // Moves through the interpreter, as the user would make them.
    void turn(const char* formula) {
        // Fresh flags, a fresh record and fresh effects on every call, so only the model carries
        // over from one turn to the next.
        AppFlags moveFlags;
        TurnRecord record;
        InterpreterEffects none;
        FormulaInterpreter(model, moveFlags, record, none).runFormula(formula);
    }

    TempDir dir;
    const Ending ending;
    Settings settings;
    MessageService messages{ending, settings};
    SaveLoadActions actions{messages, dir.path()};
    CubeModel model;
    bool answer = true;
    std::vector<QString> asked;
    std::vector<QString> told;
    int redraws = 0;
    // Counts each call, so a test can tell how many loads succeeded and show that a failed or
    // cancelled load never redraws.
    SaveLoadActions::Redraw redraw = [this] { ++redraws; };
};

TEST_F(SaveLoadTest, SaveScrambleLoadGivesBackTheSavedCube) {
    // Three scrambles of growing length; the longer two also hold whole-cube rotations (X, Y, Z).
    for (const char* formula : {"R+U-F2", "L2B-D+R2F-U+X+", "F+R-D2B+L-U2Y-Z2"}) {
        SCOPED_TRACE(formula);
        resetToSolved(model);
        turn(formula);
        // Identified before copying, so the state compared after loading holds the corner names
        // the save wrote.
        identifyCorners(model.live);
        const CubeState saved = model.live;
        ASSERT_TRUE(actions.save(model.live));

        // A different scramble between save and load, so a load that changed nothing would fail
        // the comparison below.
        turn("B+D-L2U+");
        identifyCorners(model.live);
        ASSERT_TRUE(actions.load(model, redraw));
        EXPECT_EQ(model.live, saved);
        // A load also resets the snapshot to the loaded stickers, not only the live cube.
        EXPECT_EQ(model.snapshot, saved.stickers);

        // The next move starts from the loaded colours.
        turn("R-");
        // stateAfter works from a solved cube, so the match shows that the interpreter went on
        // from the stickers that were loaded.
        EXPECT_EQ(model.live.stickers, stateAfter(std::string(formula) + "R-").stickers);
    }
    // One redraw per successful load in each of the three rounds; saves add none.
    EXPECT_EQ(redraws, 3);
    // The first question is the first round's save and the last one is the third round's load.
    EXPECT_EQ(asked.front(), QStringLiteral("確認|現在の状態を保存します。"));
    EXPECT_EQ(asked.back(), QStringLiteral("確認|保存された状態を呼び出します。"));
    EXPECT_TRUE(told.empty());
}

TEST_F(SaveLoadTest, SavingTheSolvedCubeWritesItsLinesAndKeepsTheTexts) {
    ASSERT_TRUE(actions.save(model.live));
    const std::string file = readBytes(savedStatePath(dir.path()));
    // Each line is a space-padded number ending in CRLF; the first four lines are checked as
    // written for the solved cube.
    EXPECT_TRUE(
        file.starts_with(" 16777215\r\n 16777215\r\n 16777215\r\n 16777215\r\n 16711680\r\n"));
    EXPECT_TRUE(file.ends_with("\r\nBOY\r\nOGY\r\nRGY\r\n"));
    // 32 line breaks, so 32 CRLF-terminated lines in all, the last three being the texts checked
    // just above.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 32);
    // The actions keep the saved lines after save returns, in the same space-padded form as the
    // file.
    EXPECT_EQ(actions.stateTexts()[8], " 224");  // first sticker of F
}

TEST_F(SaveLoadTest, CancelLeavesFileAndCubeAlone) {
    // With false, both the save question and the load question are refused.
    answer = false;
    turn("R+");
    const CubeModel before = model;
    EXPECT_FALSE(actions.save(model.live));
    EXPECT_FALSE(std::filesystem::exists(savedStatePath(dir.path())));

    // A file is written first, so the refusal below comes from Cancel and not from a missing file.
    writeBytes(savedStatePath(dir.path()), " 0\r\n");
    EXPECT_FALSE(actions.load(model, redraw));
    EXPECT_EQ(model.live, before.live);
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(readBytes(savedStatePath(dir.path())), " 0\r\n");
    // Both questions were asked, and no notice followed either refusal.
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(told.empty());
}

TEST_F(SaveLoadTest, LoadWithoutAReadableFileTellsTheUserAndChangesNothing) {
    struct Case {
        const char* name;
        bool makeFolder;  // something that is no file stands at the name
        QString message;
    };
    const std::vector<Case> cases = {
        {"no file", false, QStringLiteral("確認|保存された状態がありません。")},
        {"not a file", true, QStringLiteral("確認|保存された状態を読み込めませんでした。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        // A folder per case, so the directory made in one case cannot stand at the name in the
        // other.
        TempDir here;
        SaveLoadActions local(messages, here.path());
        // Every question gets yes, so any refusal comes from the file alone.
        local.setConfirm([](const QString&, const QString&) { return true; });
        if (c.makeFolder) std::filesystem::create_directory(savedStatePath(here.path()));
        resetToSolved(model);
        turn("R+U+");
        // A corner name is set, so a load that cleared the names before failing would show in the
        // comparison.
        model.live.cornerLabels(1) = "old";
        const CubeModel before = model;

        EXPECT_FALSE(local.load(model, redraw));
        EXPECT_EQ(model.live, before.live);
        EXPECT_EQ(model.snapshot, before.snapshot);
        EXPECT_EQ(redraws, 0);
        EXPECT_EQ(told, std::vector<QString>{c.message});
    }
}

TEST_F(SaveLoadTest, SaveThatCannotWriteTellsTheUserAndKeepsThePreviousFile) {
    ASSERT_TRUE(actions.save(model.live));
    const std::string previous = readBytes(savedStatePath(dir.path()));
    // A file the user made read-only stays as it was.
    std::filesystem::permissions(savedStatePath(dir.path()), std::filesystem::perms(0444));

    turn("R+");
    EXPECT_FALSE(actions.save(model.live));
    EXPECT_EQ(readBytes(savedStatePath(dir.path())), previous);
    EXPECT_EQ(told, std::vector<QString>{QStringLiteral("確認|状態を保存できませんでした。")});
}

// "開く" of a file that is no saved state: the same notice as an unreadable
// file, and the cube, its corner names and the texts of the last save stay.
// A "保存" afterwards writes the cube in hand, not the file's lines.
TEST_F(SaveLoadTest, FileThatIsNoSavedStateIsRefusedAndTheCubeStays) {
    turn("R+U-");
    identifyCorners(model.live);
    ASSERT_TRUE(actions.save(model.live));
    const std::string saved = readBytes(savedStatePath(dir.path()));
    std::string randomBytes;
    // A fixed seed makes the 2048 bytes the same on every run; each 32-bit step keeps only its top
    // 8 bits.
    std::uint32_t seed = 99;
    for (int i = 0; i < 2048; ++i) {
        seed = seed * 1664525u + 1013904223u;
        randomBytes += static_cast<char>(seed >> 24);
    }
    // Keeps the saved text before the first "WRB" (or all of it if that is absent), then adds
    // eight lines of 256 bytes of 0x01.
    std::string longNames = saved.substr(0, saved.find("WRB"));
    for (int corner = 0; corner < 8; ++corner) longNames += std::string(256, '\x01') + "\r\n";
    struct Case {
        const char* name;
        std::string content;
    };
    const std::vector<Case> cases = {
        {"random bytes", randomBytes},
        {"the up face only", " 65535\r\n 65535\r\n 65535\r\n 65535\r\n"},
        {"the settings file", "1200\r\n900\r\n0\r\n0\r\n100\r\n-1\r\n"},
        {"corner names of 256 raw bytes", longNames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        writeBytes(savedStatePath(dir.path()), c.content);
        resetToSolved(model);
        turn("F2");
        const CubeModel before = model;
        // Captured before the load, to show that a refused file leaves the texts of the last save
        // in place.
        const StateTexts textsOfTheLastSave = actions.stateTexts();

        EXPECT_FALSE(actions.load(model, redraw));
        EXPECT_EQ(model.live, before.live);
        EXPECT_EQ(model.snapshot, before.snapshot);
        EXPECT_EQ(actions.stateTexts(), textsOfTheLastSave);
        EXPECT_EQ(told, std::vector<QString>{
                            QStringLiteral("確認|保存された状態を読み込めませんでした。")});

        ASSERT_TRUE(actions.save(model.live));
        StateTexts texts;
        CubeState reloaded = solvedCube();
        // The new file is read back with the lower-level readers and applied to a solved cube;
        // matching model.live shows the save wrote the cube in hand.
        const SavedStateRead read = readSavedStateFile(dir.path());
        ASSERT_EQ(read.status, ReadStatus::Ok);
        applySavedStateLines(read.lines, texts, reloaded);
        EXPECT_EQ(reloaded, model.live);
    }
    EXPECT_EQ(redraws, 0);
}

// "保存" where "C22Jotai.tmp" is a link another user put in a folder others
// may write in: nothing is written where it leads, and the notice says why.
TEST_F(SaveLoadTest, SaveThroughAnotherUsersLinkWritesNothingAndSaysWhy) {
    // lchown to a uid other than the caller's needs an effective uid of 0.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a link to another user";
    const auto victim = dir.path() / "victim";
    writeBytes(victim, "precious\n");
    const auto shared = dir.path() / "shared";
    std::filesystem::create_directory(shared);
    std::filesystem::create_symlink(victim, savedStatePath(shared));
    // The link's owner becomes uid 54321, which differs from the test's.
    ASSERT_EQ(::lchown(savedStatePath(shared).c_str(), 54321, 54321), 0);
    // 01777: anyone may write in the folder, and the sticky bit is set.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    SaveLoadActions inShared(messages, shared);
    inShared.setConfirm([](const QString&, const QString&) { return true; });

    EXPECT_FALSE(inShared.save(model.live));
    // The file the link leads to keeps its bytes.
    EXPECT_EQ(readBytes(victim), "precious\n");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("確認|状態を保存できませんでした。\r\n")))
        << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("リンク"))) << told[0].toStdString();
}

// The platform's question box, answered by pressing its buttons.
TEST(SaveLoadQuestionBox, RealBoxAsksAndObeys) {
    TempDir dir;
    const Ending ending;
    Settings settings;
    MessageService messages(ending, settings);
    SaveLoadActions actions(messages, dir.path());
    struct Case {
        const char* name;
        QMessageBox::StandardButton press;
        bool written;
    };
    for (const Case& c :
         std::vector<Case>{{"Cancel", QMessageBox::Cancel, false}, {"OK", QMessageBox::Ok, true}}) {
        SCOPED_TRACE(c.name);
        QString text, title;
        bool hasBoth = false;
        // The callback runs once the modal shows: it records the box's text, title and buttons,
        // then clicks the case's button.
        testing::whenModalShows([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            text = box->text();
            title = box->windowTitle();
            hasBoth = box->button(QMessageBox::Ok) != nullptr &&
                      box->button(QMessageBox::Cancel) != nullptr;
            QTest::mouseClick(box->button(c.press), Qt::LeftButton);
        });
        // save returns true only when OK was pressed, and the file exists only then.
        EXPECT_EQ(actions.save(solvedCube()), c.written);
        EXPECT_EQ(text, QStringLiteral("現在の状態を保存します。"));
        EXPECT_EQ(title, QStringLiteral("確認"));
        EXPECT_TRUE(hasBoth);
        EXPECT_EQ(std::filesystem::exists(savedStatePath(dir.path())), c.written);
    }
}

}  // namespace
}  // namespace tekora
