// Closing the main window while challenge mode waits for the player, or while
// one of its questions is open: the program ends cleanly, the settings file is
// written once, with the level reached and the challenge window's place.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "challenge_fixture.h"
#include "ui/modal_answer.h"

namespace tekora {
namespace {

using testing::inverseOf;
using testing::setUpOf;

std::vector<std::string> settingsLines(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> lines;
    std::string all = text.str();
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = all.find("\r\n", start);
        if (end == std::string::npos) break;
        lines.push_back(all.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

class ChallengeClosingTest : public testing::ChallengeFixture {
  protected:
    QString iniPath() const { return folder_.filePath(QStringLiteral("TK222.INI")); }

    void expectWrittenOnce(const char* level, QPoint puzzlePlace) {
        EXPECT_TRUE(window().flags().ending.started());
        EXPECT_EQ(quits_, 1);
        EXPECT_EQ(window().settingsWrites(), 1);
        const std::vector<std::string> lines = settingsLines(iniPath());
        ASSERT_EQ(lines.size(), 14u);
        EXPECT_EQ(lines[11], level);
        EXPECT_EQ(lines[12], numberText(puzzlePlace.x() * 15));
        EXPECT_EQ(lines[13], numberText(puzzlePlace.y() * 15));
    }
};

TEST_F(ChallengeClosingTest, ClosingDuringTheWaitWritesTheLevelReachedOnce) {
    window().challenge().session().level = 2;
    QPoint place;
    int waitsAtClose = 0;
    runChallenge({[&] {
                      window().runFormula(inverseOf(setUpOf(3)));
                      judge();
                  },
                  [&] {
                      puzzle()->move(120, 70);
                      place = puzzle()->pos();
                      waitsAtClose = waits_;
                      window().close();
                  }});
    EXPECT_EQ(waits_, waitsAtClose) << "no attempt after the close";
    EXPECT_EQ(texts(), std::vector<QString>{correct()});
    expectWrittenOnce(" 3", place);
}

// The wrong-answer question is the real dialog here: the close shuts it and
// the run stops without another attempt.
TEST_F(ChallengeClosingTest, ClosingDuringTheWrongAnswerQuestionEndsTheRun) {
    window().challenge().session().level = 5;
    QPoint place;
    bool dialogSeen = false;
    int waitsAtQuestion = 0;
    runChallenge({[&] {
        place = puzzle()->pos();
        window().messages().setResponder(nullptr);
        waitsAtQuestion = waits_;
        testing::whenModalShows([&](QWidget* modal) {
            dialogSeen = modal->objectName() == QStringLiteral("MessageDialog");
            window().close();
        });
        judge();
    }});
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(waits_, waitsAtQuestion);
    expectWrittenOnce(" 5", place);
    EXPECT_EQ(window().runningMode(), RunningMode::None);
}

}  // namespace
}  // namespace tekora
