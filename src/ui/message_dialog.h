#pragma once
// The program's own message dialog `MessageDialog` and `showMessage`.
//
// Protocol of `msgResult` (AppFlags): set it to 2 right before showMessage to
// offer Cancel; any other value shows OK only. Afterwards it holds -1 (OK) or
// 1 (Cancel). The dialog opens at the position held in settings lines 7 and 8
// and writes its position back there when it closes.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/app_flags.h"
#include "storage/settings_file.h"

class QLabel;
class QPushButton;

namespace tekora {

// The dialog itself; showMessage creates one per call. Exposed so that tests can
// look at it while it is open.
class MessageDialog : public QDialog {
    Q_OBJECT

  public:
    // Design sizes in twips.
    static constexpr int kWidthTwips = 5340;
    static constexpr int kHeightTwips = 1590;

    MessageDialog(const QString& text, const QString& caption, bool offerCancel,
                  QWidget* parent = nullptr);

    // -1 after OK, 1 after Cancel, 0 while open.
    std::int16_t result16() const { return result_; }

    QLabel* textLabel() const { return label_; }
    QPushButton* okButton() const { return ok_; }          // "OK"
    QPushButton* cancelButton() const { return cancel_; }  // "Cancel"

  protected:
    // Escape and the window system's close: Cancel when it is offered, else OK.
    void reject() override;

  private:
    void finishWith(std::int16_t result);

    QLabel* label_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::int16_t result_ = 0;
};

// What every window uses to show messages: the real dialog, or in tests an
// answering function standing in for the user.
class MessageService {
  public:
    // Given the text, the caption and whether Cancel was offered; returns -1
    // (OK) or 1 (Cancel).
    using Responder =
        std::function<std::int16_t(const QString& text, const QString& caption, bool offerCancel)>;

    // `flags.msgResult` and settings lines 7-8 are read and written; both must
    // outlive the service. `parent` owns the dialogs while they are open.
    MessageService(AppFlags& flags, Settings& settings, QWidget* parent = nullptr);

    // Shows `text` (CR LF pairs break lines) under `caption` modally and returns
    // when a button closed it, leaving the answer in msgResult.
    // Once the program is ending (flags.ending) it shows nothing and answers
    // as the close box would.
    void showMessage(const QString& text, const QString& caption);

    // The program is ending: every open dialog stores its place and closes as
    // if its close box had been pressed, so that its caller goes on at once.
    void closeAll();

    // Test seam: while set, no dialog is shown and the responder answers.
    void setResponder(Responder responder) { responder_ = std::move(responder); }

    AppFlags& flags() { return flags_; }
    Settings& settings() { return settings_; }

  private:
    void storePosition(const MessageDialog& dialog);

    AppFlags& flags_;
    Settings& settings_;
    QWidget* parent_;
    Responder responder_;
    std::vector<QPointer<MessageDialog>> open_;  // innermost last
};

}  // namespace tekora
