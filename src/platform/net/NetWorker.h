#pragma once
// The one network worker thread: every socket completion runs on it, never on the main thread.
// It starts with the first socket and stops when the process ends. Socket code hands results
// to the main thread through a queue of its own (the game's ThreadManager).
#include <functional>
#include <thread>

namespace asio {
class io_context;
}

namespace hf {

class NetWorker {
public:
    static NetWorker& Shared();

    asio::io_context& context();
    // Runs `task` on the worker thread and waits until it has run; runs it at once when called
    // from the worker thread itself. Used to close sockets so no handler runs after Close.
    void RunAndWait(const std::function<void()>& task);
    bool OnWorkerThread() const;

    ~NetWorker();
    NetWorker(const NetWorker&) = delete;
    NetWorker& operator=(const NetWorker&) = delete;

private:
    NetWorker();
    struct Impl;
    Impl* impl_;
};

}  // namespace hf
