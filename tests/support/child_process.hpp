#pragma once

// Runs the real program as a child, on pipes or on a pseudo-terminal, and talks to it as a
// person or a script would: wait for a prompt to show, answer it, and so on. Every wait has
// a deadline, so a program that hangs fails the test instead of stalling it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace planform {

class ChildProcess {
  public:
    enum class Terminal { pipes, pseudo_terminal };

    // A path, if given, is opened as the child's standard input or output instead (output
    // files are created or emptied). The arguments follow the program's name. A file size
    // limit, if given, is set in the child with SIGXFSZ ignored, so that a write beyond it
    // fails with EFBIG instead of killing the program. Standard error is a pipe of its own,
    // or, with errors_with_output, the same terminal or open file as standard output (as
    // `2>&1` makes it), so that out() holds both in the order a person sees them.
    explicit ChildProcess(Terminal terminal, const char* stdin_path = nullptr,
                          const char* stdout_path = nullptr,
                          const std::vector<std::string>& arguments = {}, long file_size_limit = -1,
                          bool errors_with_output = false) {
        signal(SIGPIPE, SIG_IGN);
        int in[2], out[2], err[2];
        if (pipe(err) != 0) abort();
        int child_in = -1, child_out = -1;
        if (terminal == Terminal::pseudo_terminal) {
            const int master = posix_openpt(O_RDWR | O_NOCTTY);
            if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) abort();
            to_child_ = from_child_ = master;
            slave_name_ = ptsname(master);
        } else {
            if (pipe(in) != 0 || pipe(out) != 0) abort();
            to_child_ = in[1];
            from_child_ = out[0];
            child_in = in[0];
            child_out = out[1];
        }
        pid_ = fork();
        if (pid_ == 0) {
            if (terminal == Terminal::pseudo_terminal) {
                setsid();
                const int slave = open(slave_name_.c_str(), O_RDWR);
                child_in = child_out = slave;
            }
            if (stdin_path != nullptr) child_in = open(stdin_path, O_RDONLY);
            if (stdout_path != nullptr) {
                child_out = open(stdout_path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
            }
            dup2(child_in, 0);
            dup2(child_out, 1);
            dup2(errors_with_output ? child_out : err[1], 2);
            for (int fd = 3; fd < 256; ++fd) close(fd);
            if (file_size_limit >= 0) {
                signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{static_cast<rlim_t>(file_size_limit),
                                   static_cast<rlim_t>(file_size_limit)};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            std::vector<char*> argv{const_cast<char*>("planform")};
            for (const auto& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(PLANFORM_BINARY, argv.data());
            _exit(127);
        }
        close(err[1]);
        errors_ = err[0];
        if (terminal == Terminal::pipes) {
            close(child_in);
            close(child_out);
        }
        fcntl(from_child_, F_SETFL, O_NONBLOCK);
        fcntl(errors_, F_SETFL, O_NONBLOCK);
    }

    ~ChildProcess() {
        if (pid_ > 0 && status_ < 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (from_child_ >= 0) close(from_child_);
        if (to_child_ != from_child_ && to_child_ >= 0) close(to_child_);
        close(errors_);
    }

    void send(const std::string& text) {
        if (to_child_ < 0) return;
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t put = ::write(to_child_, text.data() + done, text.size() - done);
            if (put <= 0) return;
            done += static_cast<std::size_t>(put);
        }
    }

    void close_input() {
        if (to_child_ != from_child_) {
            close(to_child_);
            to_child_ = -1;
        }
    }

    // Stops reading the program's output, as a reader that goes away does (pipes only).
    void close_output() {
        close(from_child_);
        from_child_ = -1;
    }

    // Waits until the output (carriage returns dropped) ends with text; false on timeout.
    bool wait_for(const std::string& text, double seconds = 10) {
        const auto deadline = deadline_after(seconds);
        while (!ends_with(out_, text)) {
            if (!read_some(deadline)) return false;
        }
        return true;
    }

    // True if more output arrives within the time: used to see that the program waits.
    bool says_more_within(double seconds) {
        const std::size_t before = out_.size();
        read_some(deadline_after(seconds));
        return out_.size() != before;
    }

    // Waits for the program to end, reading all it writes; -1 if it has not ended in time.
    int finish(double seconds = 20) {
        const auto deadline = deadline_after(seconds);
        while (from_child_ >= 0 && read_some(deadline)) {
        }
        while (clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                drain(errors_, err_);
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return status_;
            }
            usleep(1000);
        }
        return -1;
    }

    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }

  private:
    using clock = std::chrono::steady_clock;

    static clock::time_point deadline_after(double seconds) {
        return clock::now() +
               std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(seconds));
    }

    static bool ends_with(const std::string& text, const std::string& tail) {
        return text.size() >= tail.size() &&
               text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }

    static void drain(int fd, std::string& into) {
        char buffer[65536];
        for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
            into.append(buffer, static_cast<std::size_t>(got));
        }
    }

    // Reads what is there, waiting up to the deadline; false at end of output or timeout.
    bool read_some(clock::time_point deadline) {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
            if (left.count() <= 0) return false;
            pollfd fds[2] = {{from_child_, POLLIN, 0}, {errors_, POLLIN, 0}};
            if (poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
            if (fds[1].revents != 0) drain(errors_, err_);
            if (fds[0].revents == 0) continue;
            char buffer[65536];
            const ssize_t got = ::read(from_child_, buffer, sizeof buffer);
            if (got <= 0) return false;  // end of output (EIO on a terminal once it closes)
            for (ssize_t i = 0; i < got; ++i) {
                if (buffer[i] != '\r') out_.push_back(buffer[i]);
            }
            return true;
        }
    }

    pid_t pid_ = -1;
    int status_ = -1;
    int to_child_ = -1;
    int from_child_ = -1;
    int errors_ = -1;
    std::string slave_name_;
    std::string out_;
    std::string err_;
};

// One whole run through pipes, as a script has it: the input sent and closed, then the
// program waited for.
struct ProgramRun {
    int status;
    std::string out, err;
};

inline ProgramRun run_program(const std::vector<std::string>& arguments, const std::string& input,
                              const char* stdout_path = nullptr, long file_size_limit = -1) {
    ChildProcess child(ChildProcess::Terminal::pipes, nullptr, stdout_path, arguments,
                       file_size_limit);
    child.send(input);
    child.close_input();
    const int status = child.finish();
    return {status, child.out(), child.err()};
}

}  // namespace planform
