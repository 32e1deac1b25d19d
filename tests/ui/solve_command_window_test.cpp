// tekora222-solve against the main window: the cube is scrambled in the
// window and saved with "保存"; the command reads that file, and the window
// solves the same cube with "自動解法" and "最短手順を表示". The formulas the
// command prints are exactly the lines the window's interpreter hands to the
// history window.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "cli/run_program.h"
#include "ui/main_window.h"
#include "ui/message_dialog.h"
#include "ui/save_load.h"

namespace tekora {
namespace {

// A main window that keeps every history line its interpreter lists.
class HistoryWatchingWindow : public MainWindow {
  public:
    using MainWindow::MainWindow;

    void listHistory(const std::string& line) override {
        MainWindow::listHistory(line);
        std::string formula = line;
        std::erase(formula, ' ');
        listed.push_back(formula);
    }

    std::vector<std::string> listed;
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

class SolveCommandAgainstWindow : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        window_ = std::make_unique<HistoryWatchingWindow>(folder_.path().toStdString());
        window_->setQuitFunction([] {});
        window_->flags().animEnabled = false;
        window_->flags().animDelayMs = 0;
        window_->messages().setResponder(
            [](const QString&, const QString&, MessageButtons) { return MessageAnswer::Ok; });
        window_->saveLoad().setConfirm([](const QString&, const QString&) { return true; });
        window_->show();

        window_->runFormula(std::string(GetParam()));
        window_->saveAction()->trigger();
        file_ = folder_.filePath(QStringLiteral("C22Jotai.tmp")).toStdString();
    }

    std::vector<std::string> command(const std::string& method) {
        const testing::ProgramRun run = testing::runProgram(
            TEKORA_SOLVE_COMMAND, {"--method", method, file_}, folder_.path().toStdString());
        EXPECT_EQ(run.status, 0) << run.err;
        return linesOf(run.out);
    }

    // "開く", then what the window lists while `act` runs.
    std::vector<std::string> listedBy(const std::function<void()>& act) {
        window_->loadAction()->trigger();
        window_->listed.clear();
        act();
        return window_->listed;
    }

    QTemporaryDir folder_;
    std::unique_ptr<HistoryWatchingWindow> window_;
    std::string file_;
};

TEST_P(SolveCommandAgainstWindow, MethodsPrintWhatTheWindowTurns) {
    for (int method : {0, 1}) {
        SCOPED_TRACE(method + 1);
        const std::vector<std::string> listed = listedBy([&] {
            window_->methodOption(method)->setChecked(true);
            QTest::mouseClick(window_->autoSolveButton(), Qt::LeftButton);
        });
        EXPECT_FALSE(listed.empty());
        EXPECT_EQ(command(std::to_string(method + 1)), listed);
    }
}

TEST_P(SolveCommandAgainstWindow, ShortestIsWhatTheMenuItemTurns) {
    const std::vector<std::string> listed =
        listedBy([&] { window_->shortestSolutionAction()->trigger(); });
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(command("shortest"), listed);
}

INSTANTIATE_TEST_SUITE_P(Scrambles, SolveCommandAgainstWindow,
                         ::testing::Values("R+U-F2D+L-B2R+U2F-", "X+R-F2U+Z-D+B-Y2L2",
                                           "U+R+U-R-Y+F2D-L+B+"));

}  // namespace
}  // namespace tekora
