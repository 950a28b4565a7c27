/*
 * Three process-wide queues carry closures from any thread to the component, whose Update,
 * LateUpdate and FixedUpdate each drain one of them. An add appends under the queue's lock and
 * raises an atomic flag; a drain tests that flag, takes the whole list under the lock and runs it
 * with the lock released. An add made on the main thread also asks for the component instance, so
 * that something is there to drain the queue.
 */
#include "services/app/MainThreadActionContainer.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Lumetta {
namespace {

// Static initialisation runs on the thread that runs main().
const std::thread::id g_mainThread = std::this_thread::get_id();

class ActionQueue {
public:
    void Add(MainThreadActionContainer::Action action) {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(std::move(action));
        hasActions_.store(true, std::memory_order_release);
    }

    // Main thread only. The two lists trade places, so a steady flow of
    // actions reuses their storage.
    void Run(const engine::Object* owner, const char* hook) {
        // An idle frame costs one atomic load and no lock. An add that lands just after this test
        // keeps its flag set and is found at the next pass.
        if (!hasActions_.load(std::memory_order_acquire)) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            running_.swap(pending_);
            // Lowered under the same lock as the swap. Done outside it, an add could slip in
            // between and have its flag wiped while its action stayed in pending_, unseen until
            // another add.
            hasActions_.store(false, std::memory_order_relaxed);
        }
        // With the lock released, an action may add to its own queue without deadlock, and since
        // that goes to pending_, the list walked here does not change.
        for (auto& action : running_) engine::Runtime::Guarded(owner, hook, action);
        running_.clear();
    }

    size_t Count() {
        std::lock_guard<std::mutex> lock(mutex_);
        return pending_.size();
    }

    void Clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.clear();
        hasActions_.store(false, std::memory_order_relaxed);
    }

private:
    std::mutex mutex_;
    std::vector<MainThreadActionContainer::Action> pending_;
    std::vector<MainThreadActionContainer::Action> running_;  // touched by the main thread only
    std::atomic<bool> hasActions_{false};
};

struct Queues {
    ActionQueue update;
    ActionQueue lateUpdate;
    ActionQueue physicsStep;
};

// Never freed: other threads may still add while the process exits.
Queues& Q() {
    static Queues* queues = new Queues;
    return *queues;
}

void Add(ActionQueue& queue, MainThreadActionContainer::Action action) {
    if (!action) return;
    queue.Add(std::move(action));
    if (MainThreadActionContainer::IsMainThread()) MainThreadActionContainer::Instance();
}

}  // namespace

void MainThreadActionContainer::AddAction(Action action) { Add(Q().update, std::move(action)); }
void MainThreadActionContainer::AddLateUpdateAction(Action action) { Add(Q().lateUpdate, std::move(action)); }
void MainThreadActionContainer::AddPhysicsStepAction(Action action) { Add(Q().physicsStep, std::move(action)); }

bool MainThreadActionContainer::IsMainThread() { return std::this_thread::get_id() == g_mainThread; }

// The queues are locked one after another, so the sum is no single snapshot while other threads
// add. Actions already taken by a running pass are not counted.
size_t MainThreadActionContainer::PendingCount() {
    return Q().update.Count() + Q().lateUpdate.Count() + Q().physicsStep.Count();
}

void MainThreadActionContainer::DiscardPending() {
    Q().update.Clear();
    Q().lateUpdate.Clear();
    Q().physicsStep.Clear();
}

void MainThreadActionContainer::AwakeValidly() { DontDestroyOnLoad(); }

void MainThreadActionContainer::Update() { Q().update.Run(this, "Update"); }
void MainThreadActionContainer::LateUpdate() { Q().lateUpdate.Run(this, "LateUpdate"); }
void MainThreadActionContainer::FixedUpdate() { Q().physicsStep.Run(this, "FixedUpdate"); }

}  // namespace Lumetta
