/*
 * Runs a command as a child process and copies what it writes into a stream. The public calls
 * first turn away a missing document or one whose IsTrusted is false, then hand an argument list
 * to Spawn. Spawn makes two pipes, starts the child, closes its own copies of the child's ends,
 * moves input and output in one poll loop, and then collects the exit status. One deadline covers
 * both the loop and the wait for the exit.
 */
#include "language/shell/Shell.h"

#include <fcntl.h>
#include <glib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <thread>

#include "foundation/text/Parser.h"
#include "language/shell/RefusedCommands.h"
#include "model/document/Hypertext.h"
#include "platform/Log.h"

extern char** environ;

namespace weft {

namespace {

using Clock = std::chrono::steady_clock;

// Closes a descriptor once.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(Descriptor const&) = delete;
    Descriptor& operator=(Descriptor const&) = delete;

    int Get() const { return fd_; }
    void Reset(int fd) {
        Close();
        fd_ = fd;
    }
    bool IsOpen() const { return fd_ >= 0; }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

struct Pipe {
    Descriptor read;
    Descriptor write;
};

// Close-on-exec keeps these ends out of other programs started meanwhile; a stray copy of a write
// end would hold back end of file. The copies that dup2 makes for the child lack the flag and stay
// open.
bool MakePipe(Pipe& pipe) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    pipe.read.Reset(fds[0]);
    pipe.write.Reset(fds[1]);
    return true;
}

std::string Directory(std::string const& directory) {
    if (directory.empty() || directory[0] != '~') return directory;
    // "~/notes" becomes the home folder followed by "/notes", and "~" alone becomes the home
    // folder.
    return g_get_home_dir() + directory.substr(1);
}

// A write into a pipe whose reader is gone fails with EPIPE instead of raising SIGPIPE, which
// would end the program: the signal is blocked on this thread and a pending one taken back.
class StNoPipeSignal {
public:
    StNoPipeSignal() {
        sigemptyset(&pipeSignal_);
        sigaddset(&pipeSignal_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal_, &previous_);
    }
    ~StNoPipeSignal() {
        // A zero time-out takes what is pending without waiting. This must come before the mask is
        // restored, or the pending signal could be delivered then.
        timespec const now{0, 0};
        while (sigtimedwait(&pipeSignal_, nullptr, &now) > 0) {
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    StNoPipeSignal(StNoPipeSignal const&) = delete;
    StNoPipeSignal& operator=(StNoPipeSignal const&) = delete;

private:
    sigset_t pipeSignal_;
    sigset_t previous_;
};

std::string Describe(std::vector<std::string> const& arguments) {
    std::string text;
    for (auto const& argument : arguments) text += (text.empty() ? "" : " ") + argument;
    return text;
}

}  // namespace

void Shell::Run(Hypertext const* document, std::string const& command, std::ostream& out) {
    Run(document, command, "", "~", out);
}

bool Shell::Run(Hypertext const* document, std::string const& command, std::string const& input,
                std::string const& directory, std::ostream& out) {
    if (document == nullptr || !document->IsTrusted()) {
        RefusedCommands::Tell(document, command);
        return false;
    }
    // The command line goes in as an argument rather than ahead of the input: a shell reading
    // its script from a pipe may read ahead and take the input for more script.
    std::string const line = Parser::Trim(command);
    // The "--" ends the shell's options, so a line that starts with a dash is still taken as the
    // command.
    return Spawn({"/bin/sh", "-c", "--", line}, input, directory, line, out);
}

void Shell::RunProgram(Hypertext const* document, std::vector<std::string> const& arguments,
                       std::string const& input, std::string const& directory, std::ostream& out) {
    if (document == nullptr || !document->IsTrusted())
        return RefusedCommands::Tell(document, Describe(arguments));
    if (arguments.empty()) return;
    Spawn(arguments, input, directory, Describe(arguments), out);
}

bool Shell::Spawn(std::vector<std::string> const& arguments, std::string const& input,
                  std::string const& directory, std::string const& what, std::ostream& out) const {
    Pipe in, output;
    if (!MakePipe(in) || !MakePipe(output)) {
        platform::Log(platform::LogLevel::Error,
                      std::string("Cannot make pipes for a command: ") + std::strerror(errno));
        return false;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.read.Get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.write.Get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.write.Get(), STDERR_FILENO);
    std::string const folder = Directory(directory);
    // An empty folder leaves the child in this program's current directory.
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

    // Its own process group, so a time-out ends whatever the command started; default signal
    // handling whatever this program has set up.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv;
    for (auto const& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so the message below is made from failed and
    // not from errno.
    int const failed = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // While this process held the output's write end, reading would never reach end of file; while
    // it held the input's read end, writing to an ended command would not fail.
    in.read.Close();
    output.write.Close();
    if (failed != 0) {
        platform::Log(platform::LogLevel::Warning,
                      "Cannot start " + what + " in " + folder + ": " + std::strerror(failed));
        return false;
    }

    StNoPipeSignal noPipeSignal;
    ::fcntl(in.write.Get(), F_SETFL, O_NONBLOCK);
    Clock::time_point const deadline = Clock::now() + timeout_;
    std::size_t written = 0;
    // With nothing to send, closing at once gives a command that reads its input end of file
    // instead of a wait.
    if (input.empty()) in.write.Close();
    bool timedOut = false;
    char buffer[65536];

    // Feed the input while the output drains, so neither side waits on the other.
    while (output.read.IsOpen()) {
        auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd fds[2] = {{output.read.Get(), POLLIN, 0}, {in.write.Get(), POLLOUT, 0}};
        nfds_t const count = in.write.IsOpen() ? 2 : 1;
        // One wait lasts at most a second: with 250 ms left it waits 250, with 60,000 left it
        // waits 1,000 and goes round again.
        int const ready = ::poll(fds, count, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        // Hang-up and error count too, since they can come without data; the read then returns 0
        // or fails, which closes the pipe and ends the loop.
        if (fds[0].revents != 0) {
            ssize_t const got = ::read(output.read.Get(), buffer, sizeof buffer);
            if (got > 0)
                out.write(buffer, got);
            else if (got == 0 || errno != EINTR)
                output.read.Close();
        }
        if (count == 2 && fds[1].revents != 0) {
            // The pipe does not block, so a write may take only part: after 65,536 of 100,000
            // bytes the next one starts there with 34,464 left.
            ssize_t const sent = ::write(in.write.Get(), input.data() + written, input.size() - written);
            if (sent > 0) written += static_cast<std::size_t>(sent);
            // A command that stops reading (or has ended) gets no more input.
            if (written == input.size() || (sent < 0 && errno != EAGAIN && errno != EINTR)) in.write.Close();
        }
    }
    in.write.Close();

    // The output is closed; the command may still be running without it.
    int status = 0;
    // A zero return means the child still runs, so this asks again every 5 ms until the same
    // deadline.
    while (!timedOut && ::waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() >= deadline)
            timedOut = true;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The child leads its own group, so its negated pid addresses the whole group. The wait after
    // the kill reaps the child, which would otherwise stay a zombie.
    if (timedOut) {
        ::kill(-pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        platform::Log(platform::LogLevel::Warning,
                      "Command stopped after " + std::to_string(timeout_.count()) + " ms: " + what);
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace weft
