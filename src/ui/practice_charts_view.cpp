#include "ui/practice_charts_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLibrary>
#include <QVBoxLayout>
#include <cstdio>

namespace tekora {

namespace {

PracticeChartsMaker handedMaker = nullptr;

// In place of the charts when their module cannot be loaded.
class MissingCharts : public PracticeChartsView {
  public:
    MissingCharts(const QString& problem, QWidget* parent) : PracticeChartsView(parent) {
        auto* page = new QWidget(this);
        auto* layout = new QVBoxLayout(page);
        auto* label = new QLabel(
            QCoreApplication::translate("tekora::PracticeCharts", "グラフを表示できません（%1）。")
                .arg(problem),
            page);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        addTab(page, QCoreApplication::translate("tekora::PracticeCharts", "推移"));
    }
    void showSession(std::span<const practice::Solve>, const practice::RollingSeries&) override {}
    void showAddedSolve(std::span<const practice::Solve>, const practice::RollingSeries&) override {
    }
};

}  // namespace

void usePracticeChartsMaker(PracticeChartsMaker maker) {
    handedMaker = maker;
}

QStringList practiceChartsFolders() {
    const QDir program(QCoreApplication::applicationDirPath());
    return {program.path(), program.filePath(QStringLiteral(TEKORA_CHARTS_FROM_PROGRAM))};
}

LoadedChartsModule loadPracticeChartsModule(const QStringList& folders) {
    QString problem = QStringLiteral("%1 not found").arg(QStringLiteral(TEKORA_CHARTS_MODULE));
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(QStringLiteral(TEKORA_CHARTS_MODULE));
        if (!QFile::exists(path)) continue;
        // Kept loaded to the end: the charts' code runs as long as the window.
        QLibrary library(path);
        library.setLoadHints(QLibrary::PreventUnloadHint);
        auto maker = reinterpret_cast<PracticeChartsMaker>(library.resolve(kPracticeChartsSymbol));
        if (maker != nullptr) return {maker, {}};
        problem = library.errorString();
    }
    return {nullptr, problem};
}

PracticeChartsView* makePracticeCharts(QWidget* parent) {
    if (handedMaker != nullptr) return handedMaker(parent);
    static const LoadedChartsModule module = loadPracticeChartsModule(practiceChartsFolders());
    if (module.maker != nullptr) return module.maker(parent);
    static const bool told = [] {
        std::fprintf(stderr, "tekora222: the practice charts could not be loaded: %s\n",
                     qPrintable(module.problem));
        return true;
    }();
    (void)told;
    return new MissingCharts(module.problem, parent);
}

}  // namespace tekora
