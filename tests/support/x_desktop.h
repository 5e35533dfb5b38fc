#pragma once

#include "platform/child_process.h"
#include "support/sandbox.h"

#include <QImage>

#include <list>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

/// A real X server without a screen, with the window manager openbox. While it lives it is the display of this process
/// and of the programs it starts. Needs no event loop; whatever waits in vain throws.
class XDesktop {
public:
    XDesktop();
    ~XDesktop();

    /// trayer, 28 points high, in the right half of the bottom edge.
    void startTray();
    /// dunst, at the top left. It needs the session bus. Its notifications stay until they are withdrawn, even when
    /// they are clicked.
    void startNotifications();

    /// The shown window with exactly that title.
    std::optional<QRect> window(const std::string& title) const;
    bool hasFocus(const std::string& title) const;
    QImage screenshot() const;

    void click(QPoint point, Qt::MouseButton button = Qt::LeftButton) const;
    /// Key names such as "Return" or "ctrl+q".
    void press(const std::string& keys) const;

private:
    ChildProcess& start(const Path& program, const std::vector<std::string>& arguments,
                        ChildProcess::Streams streams = {});

    const TempFolder folder_;
    std::string displayNumber_;
    /// The server is the first.
    std::list<ChildProcess> programs_;
};

} // namespace velmora::test
