/*
 * Polls a condition between rounds of the Qt event loop, until it holds or the deadline passes.
 */
#include "support/waiting.h"

#include <QCoreApplication>
#include <QTimer>

namespace velmora::test {

bool waitUntil(const std::function<bool()>& condition, Seconds limit) {
    QTimer pulse; // for conditions that change without an event
    pulse.start(5);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // This blocks until an event comes; the pulse bounds that to about 5 ms, so the deadline
        // is still checked.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // processEvents leaves out deferred deletions, so objects given to deleteLater would
        // otherwise live on through the wait.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

} // namespace velmora::test
