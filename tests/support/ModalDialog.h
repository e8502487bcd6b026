#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>
#include <memory>

namespace testing_support {

// Calls `act` with the first modal dialog of type Dialog that appears, then stops looking;
// `act` is expected to close it. The watch ends with the returned timer.
template <typename Dialog> std::unique_ptr<QTimer> whenModalShown(std::function<void(Dialog*)> act)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [t = timer.get(), act] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            t->stop();
            act(dialog);
        }
    });
    timer->start();
    return timer;
}

}  // namespace testing_support
