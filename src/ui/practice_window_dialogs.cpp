// The practice window's questions and messages, and what it tells the user
// when a write to the store changed nothing.

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "ui/practice_window.h"

namespace tekora {

// Returns true only when Yes was clicked: No is both the default and the escape button, so Enter,
// Escape or closing the box all count as No.
bool PracticeWindow::askYesNo(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, this);
    QPushButton* yes = box.addButton(tr("はい"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(tr("いいえ"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

// Returns nothing when the dialog is cancelled or closed, and otherwise the text exactly as typed.
// An accepted empty box gives an empty string, not nothing, and callers trim the text themselves.
std::optional<QString> PracticeWindow::askText(const QString& title, const QString& label,
                                               const QString& initial) {
    QInputDialog dialog(this);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(initial);
    dialog.setOkButtonText(tr("OK"));
    dialog.setCancelButtonText(tr("キャンセル"));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

// Modal: the call returns only once OK is pressed or the box is closed.
void PracticeWindow::warn(const QString& text) {
    QMessageBox box(QMessageBox::Warning, tr("練習"), text, QMessageBox::NoButton, this);
    box.addButton(tr("OK"), QMessageBox::AcceptRole);
    box.exec();
}

// Same modal box as warn, with the information icon.
void PracticeWindow::inform(const QString& text) {
    QMessageBox box(QMessageBox::Information, tr("練習"), text, QMessageBox::NoButton, this);
    box.addButton(tr("OK"), QMessageBox::AcceptRole);
    box.exec();
}

// Returns true for Saved and NotSaved, so callers go on and update the window. Every other status
// shows a warning and returns false, and the caller then leaves the window as it was. The name is
// used only by NameTaken and Invalid.
bool PracticeWindow::reportWrite(practice::WriteStatus status, const std::string& error,
                                 const std::optional<QString>& name) {
    using practice::WriteStatus;
    switch (status) {
        case WriteStatus::Saved:
        case WriteStatus::NotSaved:
            return true;
        case WriteStatus::NameTaken:
            warn(tr("「%1」という名前のセッションはもうあります。別の名前にしてください。")
                     .arg(name.value_or(QString())));
            break;
        case WriteStatus::NotFound: {
            warn(
                tr("そのセッションか記録はもうありません。"
                   "別に開いているプログラムが消したのかもしれません。"));
            // Show what the store holds now.
            const std::int64_t before = sessionId_;
            // fillSessionBox may move sessionId_ to another session when the current one is gone,
            // so the id is compared before and after, and listeners hear of it only on a real
            // change.
            fillSessionBox();
            reloadSession();
            if (sessionId_ != before) emit sessionChanged(sessionId_);
            break;
        }
        case WriteStatus::Invalid:
            // A name that was given and is empty gets the empty-name message. No name at all, or a
            // non-empty one, gets the general message.
            warn(name && name->isEmpty() ? tr("名前が空です。名前を入れてください。")
                                         : tr("その値は記録できません。"));
            break;
        case WriteStatus::Busy:
            warn(
                tr("ほかのプログラムが練習の記録を使っています。何も変えていません。"
                   "しばらくしてからやり直してください。"));
            break;
        case WriteStatus::Failed:
            warn(tr("練習の記録に書き込めませんでした。何も変えていません。\n%1")
                     .arg(QString::fromStdString(error)));
            break;
    }
    return false;
}

}  // namespace tekora
