#pragma once
// Answers a modal dialog from inside its own event loop: the handler runs as
// soon as a modal widget is active and may look at it and press its buttons.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace tekora::testing {

// Calls `handler` with the active modal widget once one is showing. Gives up
// after about two seconds so that a dialog that never opens cannot hang a test.
inline void whenModalShows(std::function<void(QWidget*)> handler) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, handler = std::move(handler), tries] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr && ++*tries < 200) return;
        timer->stop();
        timer->deleteLater();
        if (modal != nullptr) handler(modal);
    });
    timer->start();
}

}  // namespace tekora::testing
