#pragma once
// The program's own message dialog `MessageDialog`, and `MessageService`,
// through which every window asks its questions and gives its notices. The
// dialog opens at the position held in settings lines 7 and 8 and writes its
// position back there when it closes.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "model/ending.h"
#include "storage/settings_file.h"

class QLabel;
class QPushButton;

namespace tekora {

enum class MessageButtons {
    Ok,        // a notice
    OkCancel,  // a question
};

enum class MessageAnswer { Ok, Cancel };

// The dialog itself; ask() creates one per call. Exposed so that tests can
// look at it while it is open.
class MessageDialog : public QDialog {
    Q_OBJECT

  public:
    // Design sizes in twips.
    static constexpr int kWidthTwips = 5340;
    static constexpr int kHeightTwips = 1590;

    MessageDialog(const QString& text, const QString& caption, MessageButtons buttons,
                  QWidget* parent = nullptr);

    // The button that closed it; none while it is open.
    std::optional<MessageAnswer> answer() const { return answer_; }

    QLabel* textLabel() const { return label_; }
    QPushButton* okButton() const { return ok_; }          // "OK"
    QPushButton* cancelButton() const { return cancel_; }  // "Cancel"

  protected:
    // Escape and the window system's close: Cancel when it is offered, else OK.
    void reject() override;

  private:
    void finishWith(MessageAnswer answer);

    QLabel* label_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::optional<MessageAnswer> answer_;
};

// What every window uses to show messages: the real dialog, or in tests an
// answering function standing in for the user.
class MessageService {
  public:
    // Given what ask() was; answers in the user's stead.
    using Responder = std::function<MessageAnswer(const QString& text, const QString& caption,
                                                  MessageButtons buttons)>;

    // Settings lines 7-8 are read and written; `ending` and `settings` must
    // outlive the service. `parent` owns the dialogs while they are open.
    MessageService(const Ending& ending, Settings& settings, QWidget* parent = nullptr);

    // Shows `text` (CR LF pairs break lines) under `caption` modally with
    // `buttons`, and returns the one that closed it; the close box and Escape
    // answer Cancel when it is offered, else OK. Once the program is ending it
    // shows nothing and answers as the close box would.
    MessageAnswer ask(const QString& text, const QString& caption, MessageButtons buttons);

    // A notice: OK only.
    void tell(const QString& text, const QString& caption) {
        ask(text, caption, MessageButtons::Ok);
    }

    // The program is ending: every open dialog stores its place and closes as
    // if its close box had been pressed, so that its caller goes on at once.
    void closeAll();

    // Test seam: while set, no dialog is shown and the responder answers.
    void setResponder(Responder responder) { responder_ = std::move(responder); }

    Settings& settings() { return settings_; }

  private:
    void storePosition(const MessageDialog& dialog);

    const Ending& ending_;
    Settings& settings_;
    QWidget* parent_;
    Responder responder_;
    std::vector<QPointer<MessageDialog>> open_;  // innermost last
};

}  // namespace tekora
