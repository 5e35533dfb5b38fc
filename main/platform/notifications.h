#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace velmora {

struct Notification {
    /// Plain text.
    QString title;
    /// Some desktops read markup here, so it must not hold outside text.
    QString body;
    /// The name of the click, for desktops that offer it as a button.
    QString clickLabel;
    QImage icon;
    /// Called from the event loop.
    std::function<void()> onClick;
};

/// The desktop's notifications. Main thread only, and no call waits for the desktop. Without a session bus or a
/// notification daemon nothing is shown and nothing fails.
class NotificationCenter {
public:
    NotificationCenter();
    ~NotificationCenter();

    /// Shows `notification` with a sound, in place of the one that was posted under the same identifier.
    void post(const std::string& identifier, Notification notification);

    void withdraw(const std::string& identifier);

private:
    class Client;
    std::unique_ptr<Client> client_;
};

} // namespace velmora
