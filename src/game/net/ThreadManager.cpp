/*
 * Carries actions from other threads to the main thread. ExecuteOnMainThread appends under the
 * lock and raises the flag; UpdateMain swaps the whole queue out under the lock and runs it after
 * letting go, so an action can queue another without deadlock.
 */
#include "game/net/ThreadManager.h"

#include "platform/core/Log.h"

namespace hf {

std::mutex ThreadManager::lock_;
std::vector<ThreadManager::Action> ThreadManager::executeOnMainThread;
std::vector<ThreadManager::Action> ThreadManager::executeCopiedOnMainThread;
std::atomic<bool> ThreadManager::actionToExecuteOnMainThread{false};

void ThreadManager::ExecuteOnMainThread(Action _action) {
    if (!_action) {
        Log::Info("No action to execute on main thread!");
        return;
    }
    std::lock_guard<std::mutex> hold(lock_);
    executeOnMainThread.push_back(std::move(_action));
    actionToExecuteOnMainThread = true;
}

void ThreadManager::UpdateMain() {
    // A flag raised just after this check is seen by the next call, so the action is late but not
    // lost.
    if (!actionToExecuteOnMainThread) return;
    executeCopiedOnMainThread.clear();
    {
        std::lock_guard<std::mutex> hold(lock_);
        executeCopiedOnMainThread.swap(executeOnMainThread);
        actionToExecuteOnMainThread = false;
    }
    // A moved-out list, so an action that queues another cannot disturb this loop.
    std::vector<Action> run;
    run.swap(executeCopiedOnMainThread);
    for (auto& action : run) action();
}

// Actions that UpdateMain has already swapped out still run.
void ThreadManager::Clear() {
    std::lock_guard<std::mutex> hold(lock_);
    executeOnMainThread.clear();
    actionToExecuteOnMainThread = false;
}

}  // namespace hf
