/*
 * Runs a private X server with a window manager as child processes, and acts on its windows
 * through xdotool. Each long-lived program is started into one list and then awaited by a sign of
 * its own: a line of output, a file, a window or an answer. The server must come first, since
 * DISPLAY is made from its output and the later programs find it by that variable. Screenshots
 * bypass X and read the file in which the server keeps its screen.
 */
#include "support/x_desktop.h"

#include <QRegularExpression>
#include <QtEndian>

#include <cstdlib>
#include <stdexcept>

namespace velmora::test {
namespace {

/// Empty if the program fails.
std::string outputOf(const Path& program, const std::vector<std::string>& arguments) {
    std::string output;
    ChildProcess child(program, arguments, {.output = [&](std::string_view chunk) { output += chunk; }});
    // Output may still be on its way when the program has exited, so the streams are awaited too
    // before the text is used.
    return child.waitForExit(Seconds(60)) && child.waitForStreams(Seconds(60)) && child.succeeded() ? output : "";
}

std::string xdotool(const std::vector<std::string>& arguments) {
    return outputOf("/usr/bin/xdotool", arguments);
}

// Waiting 20 ms for the exit doubles as the pause between two checks, and a program that dies
// early fails at once instead of after 60 seconds.
void awaitStart(const std::string& name, ChildProcess& program, const std::function<bool()>& ready) {
    const auto deadline = std::chrono::steady_clock::now() + Seconds(60);
    while (!ready())
        if (program.waitForExit(Seconds(0.02)) || std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error(name + " did not start.");
}

} // namespace

XDesktop::XDesktop() {
    // The server picks a free display, and keeps its screen in a file.
    ChildProcess& server = start("/usr/bin/Xvfb",
                                 {"-displayfd", "1", "-screen", "0", "1400x1000x24", "-fbdir", folder_.path(),
                                  "-nocursor", "-noreset", "-nolisten", "tcp"},
                                 {.output = [this](std::string_view chunk) { displayNumber_ += chunk; }});
    // The number may come in pieces, so only the newline proves it whole: "1" could be the start
    // of "12\n". std::stoi then stops at the newline, which gives ":12".
    awaitStart("Xvfb", server, [this] { return displayNumber_.ends_with('\n'); });
    ::setenv("DISPLAY", (":" + std::to_string(std::stoi(displayNumber_))).c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);

    const Path ready = folder_ / "ready";
    // openbox runs the startup command itself, so the file appears only once it is up.
    awaitStart("openbox", start("/usr/bin/openbox", {"--sm-disable", "--startup", "touch '" + ready.native() + "'"}),
               [&] { return std::filesystem::exists(ready); });
}

XDesktop::~XDesktop() {
    // Last started, first stopped: the clients go before the server they are connected to.
    for (; !programs_.empty(); programs_.pop_back())
        programs_.back().stop(Seconds(5));
    ::unsetenv("DISPLAY");
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

void XDesktop::startTray() {
    awaitStart("trayer",
               start("/usr/bin/trayer", {"--edge", "bottom", "--align", "right", "--width", "50", "--height", "28",
                                         "--SetPartialStrut", "true"}),
               [this] { return window("panel").has_value(); });
}

void XDesktop::startNotifications() {
    const Path configuration = writeFile(folder_ / "dunstrc", "[global]\n"
                                                              "origin = top-left\n"
                                                              "mouse_left_click = do_action\n"
                                                              "[urgency_normal]\n"
                                                              "timeout = 0\n");
    // While dunst does not answer yet, dunstctl fails and outputOf gives an empty string.
    awaitStart("dunst", start("/usr/bin/dunst", {"-config", configuration}),
               [] { return !outputOf("/usr/bin/dunstctl", {"count"}).empty(); });
}

std::optional<QRect> XDesktop::window(const std::string& title) const {
    static const QRegularExpression form(R"(X=(-?\d+)\s+Y=(-?\d+)\s+WIDTH=(\d+)\s+HEIGHT=(\d+))");
    // The search takes a pattern and would also find parts of titles; the anchors keep "Save" from
    // matching "Save as". If nothing is found the output has no geometry, and the result is
    // nullopt.
    const auto found = form.match(QString::fromStdString(
        xdotool({"search", "--onlyvisible", "--name", "^" + title + "$", "getwindowgeometry", "--shell"})));
    const auto number = [&](int group) { return found.captured(group).toInt(); };
    return found.hasMatch() ? std::optional(QRect(number(1), number(2), number(3), number(4))) : std::nullopt;
}

bool XDesktop::hasFocus(const std::string& title) const {
    // xdotool ends the name with a newline.
    return xdotool({"getwindowfocus", "getwindowname"}) == title + "\n";
}

QImage XDesktop::screenshot() const {
    // An X window dump: a header of big-endian numbers, a table of colours, and the pixels at the very end.
    const std::string dump = readFile(folder_ / "Xvfb_screen0");
    // The index counts 32-bit numbers, so field 4 starts at byte 16.
    const auto field = [&](std::ptrdiff_t index) { return qFromBigEndian<qint32>(dump.data() + 4 * index); };
    const int width = field(4);
    const int height = field(5);
    const qsizetype bytesPerLine = field(12);
    // Counting back from the end spares working out the sizes of header and colour table. At 5600
    // bytes a line, 1000 lines are the last 5,600,000 bytes.
    const auto* pixels = reinterpret_cast<const uchar*>(dump.data() + dump.size()) - height * bytesPerLine;
    // The first QImage only borrows the bytes of the dump; the conversion makes a copy that
    // outlives it.
    return QImage(pixels, width, height, bytesPerLine, QImage::Format_RGB32).convertToFormat(QImage::Format_RGB888);
}

void XDesktop::click(QPoint point, Qt::MouseButton button) const {
    xdotool({"mousemove", std::to_string(point.x()), std::to_string(point.y()), "click",
             button == Qt::RightButton ? "3" : "1"});
}

void XDesktop::press(const std::string& keys) const {
    xdotool({"key", keys});
}

// The reference stays valid while more programs are added, because a std::list never moves its
// elements.
ChildProcess& XDesktop::start(const Path& program, const std::vector<std::string>& arguments,
                              ChildProcess::Streams streams) {
    return programs_.emplace_back(program, arguments, std::move(streams));
}

} // namespace velmora::test
