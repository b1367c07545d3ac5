#pragma once
// Hands work from the network worker thread to the main thread: the worker queues actions,
// the main thread runs them in queue order in the next frame's Update.
//
// The queue is the only structure the two threads share; it is guarded by one lock, and the
// flag is read without it as a cheap "anything to do?" check.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/core/Component.h"

namespace hf {

class ThreadManager : public Component {
public:
    using Action = std::function<void()>;

    // Any thread. An empty action is refused with a log line.
    static void ExecuteOnMainThread(Action _action);
    // Main thread: runs what was queued before this call (actions queued while it runs wait
    // for the next call).
    static void UpdateMain();
    // Drops everything queued (a scene that closes its connection).
    static void Clear();

    void Update() override { UpdateMain(); }

private:
    static std::mutex lock_;
    static std::vector<Action> executeOnMainThread;
    static std::vector<Action> executeCopiedOnMainThread;
    static std::atomic<bool> actionToExecuteOnMainThread;
};

}  // namespace hf
