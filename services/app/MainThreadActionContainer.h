#pragma once
// Hands work from other threads (SDK callbacks, task continuations) to the
// main thread. Actions are queued from any thread and run on the main thread,
// in the order they were added, at the next frame update, late update or
// physics step. An action added while its queue runs waits for the next pass.
//
// The queues belong to the process, not to the scene object that drains them,
// so nothing queued is lost to a scene reload and a foreign thread never
// creates or touches a scene object: adding from another thread only queues.
// The container is made on the main thread (by the services start-up or by
// the first add made there) and is kept across scene loads.

#include <cstddef>
#include <functional>

#include "services/app/SingletonComponent.h"

namespace Lumetta {

class MainThreadActionContainer final : public SingletonComponent<MainThreadActionContainer> {
public:
    using Action = std::function<void()>;

    // Any thread. Empty actions are ignored.
    static void AddAction(Action action);
    static void AddLateUpdateAction(Action action);
    static void AddPhysicsStepAction(Action action);

    static bool IsMainThread();

    // Actions waiting in all three queues (any thread).
    static size_t PendingCount();
    // Drops everything queued; for tests that start a fresh world.
    static void DiscardPending();

    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

protected:
    void AwakeValidly() override;
};

}  // namespace Lumetta
