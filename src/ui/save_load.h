#pragma once
// The menu items "保存" and "開く": the cube to and from "C22Jotai.tmp".

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>

#include "model/cube_state.h"
#include "storage/saved_state.h"

class QWidget;

namespace tekora {

class MessageService;

class SaveLoadActions : public QObject {
    Q_OBJECT

  public:
    // Asks the user: true for OK. The default shows the platform's OK/Cancel box.
    using Confirm = std::function<bool(const QString& text, const QString& title)>;
    // Draws the outline and runs paintStickers after a load.
    using Redraw = std::function<void()>;

    // Files are kept in `directory`; the default "." is the working directory
    // at the time of each save or load. `messages` tells the user of failures;
    // it must outlive the actions.
    SaveLoadActions(MessageService& messages, std::filesystem::path directory = ".",
                    QWidget* dialogParent = nullptr);

    // "保存": after OK, writes the cube. True when the file was written;
    // otherwise the user is told, and why when the name is a symbolic link
    // another user put there (nothing is then written through it).
    bool save(const CubeState& cube);
    // "開く": after OK, reads the file into the stickers and corner labels,
    // refreshes the snapshot and calls `redraw`. True when the cube was loaded;
    // without a readable saved state (no file, no regular file, or a file that
    // is not a saved state) the cube stays as it was and the user is told.
    bool load(CubeModel& model, const Redraw& redraw);

    const StateTexts& stateTexts() const { return texts_; }
    const std::filesystem::path& directory() const { return directory_; }

    // Test seam for the question box.
    void setConfirm(Confirm confirm) { confirm_ = std::move(confirm); }

  private:
    bool ask(const QString& text);

    MessageService& messages_;
    std::filesystem::path directory_;
    QWidget* dialogParent_;
    Confirm confirm_;
    StateTexts texts_{};
};

}  // namespace tekora
