/*
 * Starts a program with vfork and exec, then feeds its input, reads its output and errors and
 * notices its end in one poll loop, serveUntil, which both waits share. Empty descriptors carry
 * the state: each is closed once its stream or the child has finished, and the waits test just
 * that. The child leads its own process group, so signals sent to the negated id reach its
 * descendants too.
 */
#include "platform/child_process.h"

#include "platform/error.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>

namespace velmora {
namespace {

constexpr Seconds waitAfterKill(2);

struct Channel {
    Descriptor ours;
    Descriptor childs;
};

Channel nullChannel(const Path& program) {
    Descriptor null(::open("/dev/null", O_RDWR | O_CLOEXEC));
    if (!null)
        throwSystemError("start", program);
    return {.childs = std::move(null)};
}

Channel channelFromChild(const Path& program) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throwSystemError("start", program);
    return {Descriptor(ends[0]), Descriptor(ends[1])};
}

/// A socket, because unlike a pipe it can be written to without the risk of SIGPIPE.
Channel channelToChild(const Path& program) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throwSystemError("start", program);
    return {Descriptor(ends[0]), Descriptor(ends[1])};
}

/// Runs in the child while it still shares our memory, so it makes system calls and nothing else.
[[noreturn]] void become(char* const* arguments, const std::array<int, 3>& streams, int failure, pid_t parent) {
    // Handlers would run on the parent's memory, and ignored signals would stay ignored after
    // exec. The mask is lifted only after this loop, so no handler of ours can run in between.
    for (int signal = 1; signal < NSIG; ++signal)
        std::signal(signal, SIG_DFL);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);

    // The parent check catches a parent that died before the death signal was set up. That signal
    // also comes when the thread that forked ends, so that thread has to outlive the child.
    bool ready = ::setpgid(0, 0) == 0 && ::prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && ::getppid() == parent;
    // dup2 onto the same number does nothing and would leave the close-on-exec flag set, so the
    // flag is cleared separately.
    for (int stream = 0; stream < 3 && ready; ++stream)
        ready = ::dup2(streams[stream], stream) >= 0 && ::fcntl(stream, F_SETFD, 0) == 0;
    // Descriptors are marked for closing rather than closed, so that `failure` can still report an
    // exec that did not work.
    if (ready) {
        ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
        ::execv(arguments[0], arguments);
    }
    const int code = errno;
    [[maybe_unused]] const auto written = ::write(failure, &code, sizeof code);
    ::_exit(127);
}

/// `posix_spawn` cannot ask for the child to die with us, and `fork` would copy the page tables of a large process
/// for every clip on a card.
[[gnu::noinline]] pid_t spawn(char* const* arguments, const std::array<int, 3>& streams, int failure) {
    const pid_t parent = ::getpid();
    sigset_t all;
    sigset_t before;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    // Suspends this thread until the child execs or exits, which keeps the arguments and this
    // stack frame intact while the child uses them.
    const pid_t child = ::vfork();
    if (child == 0)
        become(arguments, streams, failure, parent);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return child;
}

void reap(pid_t child) {
    uninterrupted([&] { return ::waitpid(child, nullptr, 0); });
}

// Makes a single read, so it does not block when poll has reported the pipe. End of file and
// errors both close it, which is how waitForStreams learns of the end.
void drain(Descriptor& pipe, const ChildProcess::Reader& reader) {
    std::array<char, 1 << 16> buffer;
    const ssize_t count = uninterrupted([&] { return ::read(pipe.get(), buffer.data(), buffer.size()); });
    if (count > 0)
        reader({buffer.data(), static_cast<size_t>(count)});
    else
        pipe = {};
}

} // namespace

ChildProcess::ChildProcess(const Path& program, const std::vector<std::string>& arguments, Streams streams)
    : program_(program), streams_(std::move(streams)) {
    std::vector<char*> words{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        words.push_back(const_cast<char*>(argument.c_str()));
    words.push_back(nullptr);

    Channel input = streams_.input ? channelToChild(program) : nullChannel(program);
    Channel output = streams_.output ? channelFromChild(program) : nullChannel(program);
    Channel errors = streams_.errors ? channelFromChild(program) : nullChannel(program);
    Channel failure = channelFromChild(program);

    id_ = spawn(words.data(), {input.childs.get(), output.childs.get(), errors.childs.get()}, failure.childs.get());
    if (id_ < 0)
        throwSystemError("start", program);
    // With our copy of the write end still open, the read below would never see the end of the
    // pipe after a successful exec.
    failure.childs = {};
    int code = 0;
    // Nothing to read means that exec closed the pipe and the program runs; otherwise the child
    // has sent its error number.
    if (uninterrupted([&] { return ::read(failure.ours.get(), &code, sizeof code); }) <= 0) {
        exit_ = Descriptor(static_cast<int>(::syscall(SYS_pidfd_open, id_, 0)));
        code = errno;
    }
    // The destructor does not run for a constructor that throws, so the child is killed and reaped
    // here.
    if (!exit_) {
        ::kill(id_, SIGKILL);
        reap(id_);
        throwSystemError("start", program, code);
    }
    input_ = std::move(input.ours);
    output_ = std::move(output.ours);
    errors_ = std::move(errors.ours);
}

ChildProcess::~ChildProcess() {
    // The child is reaped only here, so that until now its number cannot have passed to another process group.
    if (exit_ || output_ || errors_)
        ::kill(-id_, SIGKILL);
    pollfd ended{.fd = exit_.get(), .events = POLLIN};
    const auto limit = static_cast<int>(waitAfterKill.count() * 1000);
    // An empty `exit_` means the end was already noted, so reaping returns at once. Otherwise the
    // wait is bounded, so that the destructor cannot hang on a child that does not die.
    if (!exit_ || uninterrupted([&] { return ::poll(&ended, 1, limit); }) > 0)
        reap(id_);
}

bool ChildProcess::waitForExit(Seconds limit) {
    return serveUntil(limit, [this] { return !exit_; });
}

bool ChildProcess::waitForStreams(Seconds limit) {
    return serveUntil(limit, [this] { return !output_ && !errors_; });
}

// The second signal goes out even if the child ended within `grace`, to reach descendants that
// ignored the first. A stopped child counts as not succeeded, even if it exited with 0.
void ChildProcess::stop(Seconds grace) {
    ::kill(-id_, SIGTERM);
    waitForExit(grace);
    ::kill(-id_, SIGKILL);
    waitForExit(waitAfterKill);
    succeeded_ = false;
}

bool ChildProcess::serveUntil(Seconds limit, const std::function<bool()>& done) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        const Seconds left = limit - (std::chrono::steady_clock::now() - start);
        // Rounded up, so that 0.4 ms left still waits 1 ms instead of ending the loop early. A
        // limit of 90 s takes more than one round, and a limit of 0 polls once without waiting.
        const auto milliseconds = static_cast<int>(std::clamp(std::ceil(left.count() * 1000), 0.0, 60'000.0));
        // Closed descriptors are -1 here, which poll skips, leaving their `revents` at 0.
        std::array<pollfd, 4> watched{
            {{input_.get(), POLLOUT}, {output_.get(), POLLIN}, {errors_.get(), POLLIN}, {exit_.get(), POLLIN}}};
        if (::poll(watched.data(), watched.size(), milliseconds) < 0 && errno != EINTR)
            throwSystemError("wait for", program_);
        if (watched[0].revents)
            feedInput();
        if (watched[1].revents)
            drain(output_, streams_.output);
        if (watched[2].revents)
            drain(errors_, streams_.errors);
        if (watched[3].revents)
            noteExit();
        if (milliseconds == 0)
            return done();
    }
    return true;
}

void ChildProcess::feedInput() {
    const std::string_view rest = std::string_view(*streams_.input).substr(fed_);
    // A blocking send could deadlock: the child may be waiting for us to read its output before it
    // takes more input.
    const ssize_t count = ::send(input_.get(), rest.data(), rest.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (count < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    // Closing tells the child that its input is complete. Empty input gets here too, with 0 bytes
    // sent, and a child that has stopped reading ends the feeding through the error.
    if (count < 0 || (fed_ += count) == streams_.input->size())
        input_ = {};
}

void ChildProcess::noteExit() {
    siginfo_t status{};
    // WNOWAIT leaves the child unreaped, so its number stays reserved for the later group signals.
    const int result = uninterrupted([&] { return ::waitid(P_PID, id_, &status, WEXITED | WNOWAIT); });
    succeeded_ = result == 0 && status.si_code == CLD_EXITED && status.si_status == 0;
    exit_ = {};
}

} // namespace velmora
