/*
 * Runs a tool as a child process and turns its outcome into either its output or an error.
 * Callbacks feed both streams into a bounded transcript while a polling loop watches for exit,
 * cancellation and the time limit. Once the process has ended or been stopped, the streams get a
 * moment to drain, and only then is the transcript read.
 */
#include "proxies/proxy_process.h"

#include "platform/child_process.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace velmora {
namespace {

constexpr Seconds pollInterval(0.1);
constexpr Seconds grace(1);
constexpr Seconds waitForOutput(2);

constexpr size_t captureLimit = 4 << 20;
constexpr size_t pendingLineLimit = 64 << 10;
constexpr size_t errorTailLimit = 16 << 10;
constexpr qsizetype detailLines = 3;
constexpr int detailCharacters = 700;

/// What is kept of a tool's two streams. It stays small however much the tool prints.
class Transcript {
public:
    explicit Transcript(const LineReader& outputLine) : outputLine_(outputLine) {}

    void addOutput(std::string_view chunk) {
        // The size is tested before the chunk is added, so the last chunk is kept whole and the
        // total can pass 4 MiB by less than one chunk. Lines are still passed on after that.
        if (output_.size() < captureLimit)
            output_ += chunk;
        if (outputLine_)
            passOnLines(chunk);
    }

    void addErrors(std::string_view chunk) {
        errorTail_ += chunk;
        // Drops the oldest bytes, because the failure message is built from the last lines.
        if (errorTail_.size() > errorTailLimit)
            errorTail_.erase(0, errorTail_.size() - errorTailLimit);
    }

    std::string takeOutput() { return std::move(output_); }
    const std::string& errorTail() const { return errorTail_; }

private:
    void passOnLines(std::string_view chunk) {
        // Chunks need not end where lines do: "ab\ncd" hands over "ab" and leaves "cd" to be
        // joined with the next chunk.
        for (size_t end = 0; (end = chunk.find('\n')) != std::string_view::npos; chunk.remove_prefix(end + 1)) {
            pendingLine_ += chunk.substr(0, end);
            outputLine_(pendingLine_);
            pendingLine_.clear();
        }
        pendingLine_ += chunk;
        if (pendingLine_.size() > pendingLineLimit)
            pendingLine_.clear();
    }

    // Refers to the caller's reader, which must outlive this object.
    const LineReader& outputLine_;
    std::string output_;
    std::string pendingLine_;
    std::string errorTail_;
};

/// Counts characters as a reader does, so that the cut never falls inside one.
QString firstCharacters(const QString& text, int count) {
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    while (count-- > 0 && characters.position() < text.size())
        characters.toNextBoundary();
    return text.left(characters.position());
}

QString failureDetail(const std::string& errorTail) {
    const QStringList lines = QString::fromStdString(errorTail).split('\n', Qt::SkipEmptyParts);
    // The list may hold fewer than three lines, and last() must not be asked for more than there
    // are.
    return firstCharacters(lines.last(std::min(lines.size(), detailLines)).join(' '), detailCharacters);
}

bool endsByItself(ChildProcess& child, const Cancellation& cancel, Seconds timeout) {
    const auto start = std::chrono::steady_clock::now();
    // Exit is looked at before the other conditions, so a tool that finishes within a step counts
    // as ended even if the limit passed meanwhile.
    while (!child.waitForExit(pollInterval))
        if (cancel.cancelled() || std::chrono::steady_clock::now() - start > timeout)
            return false;
    return true;
}

} // namespace

std::string proxyProcess(const Path& tool, const std::vector<std::string>& arguments, const Cancellation& cancel,
                         Seconds timeout, const LineReader& outputLine) {
    cancel.check();
    // Declared before the child, whose callbacks refer to it, so that it is destroyed after the
    // child.
    Transcript transcript(outputLine);
    ChildProcess child(tool, arguments,
                       {.output = [&](std::string_view chunk) { transcript.addOutput(chunk); },
                        .errors = [&](std::string_view chunk) { transcript.addErrors(chunk); }});
    const bool ended = endsByItself(child, cancel, timeout);
    if (!ended)
        child.stop(grace);
    child.waitForStreams(waitForOutput);

    // Asked before the time limit, since a cancelled run also leaves `ended` false and would be
    // reported as too slow.
    if (cancel.cancelled())
        throw fail("Proxy creation stopped. Verified footage and completed proxies are kept; run the import again to "
                   "continue.");
    if (!ended)
        throw fail("The proxy helper took too long. Verified footage is safe; retry proxies later.");
    if (!child.succeeded())
        throw fail("Proxy helper failed. Verified footage is safe. " + failureDetail(transcript.errorTail()));
    return transcript.takeOutput();
}

} // namespace velmora
