#include "ui/save_load.h"

#include <QMessageBox>

#include "ui/message_dialog.h"

namespace tekora {

SaveLoadActions::SaveLoadActions(MessageService& messages, std::filesystem::path directory,
                                 QWidget* dialogParent)
    : messages_(messages), directory_(std::move(directory)), dialogParent_(dialogParent) {}

bool SaveLoadActions::ask(const QString& text) {
    const QString title = tr("確認");
    if (confirm_) return confirm_(text, title);
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    dialogParent_);
    return box.exec() == QMessageBox::Ok;
}

bool SaveLoadActions::save(const CubeState& cube) {
    if (!ask(tr("現在の状態を保存します。"))) return false;
    if (const WriteResult written = writeSavedStateFile(directory_, cube, texts_); !written) {
        // A link someone else put at the name is the one failure the user
        // could not guess; it is named.
        messages_.tell(written.problem == WriteProblem::UntrustedLink
                           ? tr("状態を保存できませんでした。\r\n"
                                "「C22Jotai.tmp」はほかのユーザーが置いたリンクなので、"
                                "その先には書き込みません。")
                           : tr("状態を保存できませんでした。"),
                       tr("確認"));
        return false;
    }
    return true;
}

bool SaveLoadActions::load(CubeModel& model, const Redraw& redraw) {
    if (!ask(tr("保存された状態を呼び出します。"))) return false;
    // A file that is no saved state (random bytes, another program's file)
    // counts as unreadable: its lines would paint a cube of no colours.
    const SavedStateRead read = readSavedStateFile(directory_);
    if (read.status == ReadStatus::Absent) {
        messages_.tell(tr("保存された状態がありません。"), tr("確認"));
        return false;
    }
    if (read.status != ReadStatus::Ok) {
        messages_.tell(tr("保存された状態を読み込めませんでした。"), tr("確認"));
        return false;
    }
    applySavedStateLines(read.lines, texts_, model.live);
    // The redraw's paintStickers refreshes the snapshot too; doing it here keeps
    // the next move right even without a display.
    model.syncSnapshot();
    if (redraw) redraw();
    return true;
}

}  // namespace tekora
