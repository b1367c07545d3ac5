#include "platform/net/NetWorker.h"

#include <asio.hpp>
#include <future>

#include "platform/core/Log.h"

namespace hf {

struct NetWorker::Impl {
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    std::thread thread;
};

NetWorker& NetWorker::Shared() {
    static NetWorker worker;
    return worker;
}

NetWorker::NetWorker() : impl_(new Impl) {
    impl_->thread = std::thread([this] {
        // A handler that throws must not take the game down with it; the loop goes on.
        for (;;) {
            try {
                impl_->io.run();
                return;
            } catch (const std::exception& e) {
                Log::Error(std::string("Network worker: ") + e.what());
            }
        }
    });
}

NetWorker::~NetWorker() {
    impl_->work.reset();
    impl_->io.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    delete impl_;
}

asio::io_context& NetWorker::context() { return impl_->io; }

bool NetWorker::OnWorkerThread() const { return std::this_thread::get_id() == impl_->thread.get_id(); }

void NetWorker::RunAndWait(const std::function<void()>& task) {
    // On the worker itself, or once the worker has stopped at exit, nothing else can run it.
    if (OnWorkerThread() || impl_->io.stopped()) {
        task();
        return;
    }
    std::promise<void> done;
    asio::post(impl_->io, [&] {
        task();
        done.set_value();
    });
    done.get_future().wait();
}

}  // namespace hf
