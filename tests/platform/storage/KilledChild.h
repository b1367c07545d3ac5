#pragma once
// Runs `work` in a forked child and kills it with SIGKILL at a random moment: after it has
// reported `acksBeforeKill` steps done, plus a random pause. The child reports a finished step
// by calling the `ack` it is given (the step number; a negative number reports a failure).
// Returns every step number the child reported before it died, in order.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace hf::testing {

using Ack = std::function<void(int32_t)>;

inline std::vector<int32_t> RunAndKill(const std::function<void(const Ack&)>& work, int acksBeforeKill,
                                       int pauseMicroseconds) {
    int fds[2];
    if (::pipe(fds) != 0) return {-1};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const int out = fds[1];
        work([out](int32_t step) {
            const char* p = reinterpret_cast<const char*>(&step);
            size_t left = sizeof step;
            while (left > 0) {
                const ssize_t n = ::write(out, p, left);
                if (n <= 0) ::_exit(3);
                p += n;
                left -= static_cast<size_t>(n);
            }
        });
        ::_exit(0);  // never run the test framework's exit path in the child
    }
    ::close(fds[1]);
    std::vector<int32_t> acks;
    std::vector<char> pending;
    auto readSome = [&]() {
        char buf[4096];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) return false;
        pending.insert(pending.end(), buf, buf + n);
        while (pending.size() >= sizeof(int32_t)) {
            int32_t step;
            std::copy_n(pending.begin(), sizeof step, reinterpret_cast<char*>(&step));
            pending.erase(pending.begin(), pending.begin() + sizeof step);
            acks.push_back(step);
        }
        return true;
    };
    while (static_cast<int>(acks.size()) < acksBeforeKill && readSome()) {
    }
    std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    while (readSome()) {  // what the child reported before it died is still in the pipe
    }
    ::close(fds[0]);
    return acks;
}

}  // namespace hf::testing
