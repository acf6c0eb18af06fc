/*
 * Starts a child program with its standard output and error tied to two pipes, collects both until
 * they close, then reaps the child and turns anything but exit status 0 into an exception. Both
 * public functions go through run() and differ only in whether the captured output is handed back.
 * The order in run() matters: spawn, close the parent's write ends, drain, wait.
 */
#include "content/core/process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace content {
namespace {

// A file descriptor closed when it goes out of scope.
class Fd {
  public:
    explicit Fd(int descriptor = -1) : fd(descriptor) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    int get() const { return fd; }
    // Closes the descriptor held so far before taking the new one. A negative value means none is
    // held, so a destructor that follows reset() has nothing left to close.
    void reset(int descriptor = -1) {
        if (fd >= 0) ::close(fd);
        fd = descriptor;
    }

  private:
    int fd;
};

struct Pipe {
    Fd read;
    Fd write;
};

// Pipes are close-on-exec so that programs started at the same time by other threads do not
// inherit them; dup2 in the child clears the flag on the copy it keeps.
void openPipe(Pipe& p) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    p.read.reset(fds[0]);
    p.write.reset(fds[1]);
}

std::string describe(const std::vector<std::string>& argv) {
    std::string text;
    for (const auto& a : argv) text += (text.empty() ? "" : " ") + a;
    return text;
}

// Reads both pipes until the child closes them, so that neither can fill up and stall it.
void drain(int outFd, int errFd, std::string& out, std::string& err) {
    std::array<pollfd, 2> fds{pollfd{outFd, POLLIN, 0}, pollfd{errFd, POLLIN, 0}};
    std::array<std::string*, 2> sinks{&out, &err};
    int open = 2;
    char buffer[4096];
    while (open > 0) {
        // The timeout of -1 blocks until a pipe has data or is hung up; a signal that interrupts
        // the wait only starts it again.
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                // End of file or a real read error retires this pipe: poll ignores negative
                // descriptors, and the loop ends once both are retired. Closing the descriptor is
                // left to the Fd in run().
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

std::string run(const std::vector<std::string>& argv) {
    if (argv.empty()) throw std::invalid_argument("runProgram: no program");
    Pipe out, err;
    openPipe(out);
    openPipe(err);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.write.get(), STDERR_FILENO);

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers refer to the strings in argv, which outlive the spawn call; the list has to end
    // with a null pointer.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawnp returns its error number instead of setting errno, so the message is made from
    // that result.
    const int spawned = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(spawned));
    // The parent has to drop its own write ends: while one stays open, read never reports the end
    // of file and drain() would not return.
    out.write.reset();
    err.write.reset();

    std::string output, errors;
    drain(out.read.get(), err.read.get(), output, errors);

    int status = 0;
    // Waiting comes after draining, since a child blocked on a full pipe would never exit.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
    }
    // A child ended by a signal has no exit status, so WIFEXITED is tested first and that case
    // counts as a failure too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(describe(argv) + " failed: " + errors);
    return output;
}

}  // namespace

void runProgram(const std::vector<std::string>& argv) {
    run(argv);
}

std::string runProgramCapturingOutput(const std::vector<std::string>& argv) {
    return run(argv);
}

}  // namespace content
