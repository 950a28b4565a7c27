/*
 * Checks that work handed over from other threads runs on the main thread, inside a frame and in
 * the order it was added. Actions go in through static calls, wait in one of three queues, and run
 * when the test turns a frame with Frames or Runtime::Frame. The tests therefore check the state
 * before a frame, turn one, and check again. The container is a scene object that has to be made
 * on the main thread, so several tests call Instance() before they start other threads.
 */
#include "services/app/MainThreadActionContainer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ServicesTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

using Lumetta::MainThreadActionContainer;

class ServicesMainThreadTest : public servicestest::ServicesTest {};

TEST_F(ServicesMainThreadTest, WorkFromSeveralThreadsRunsOnTheMainThreadInOrderOfAdding) {
    MainThreadActionContainer::Instance();
    constexpr int kThreads = 6;
    constexpr int kPerThread = 200;
    // One list per producer, written by the actions and not by the producers. All actions run on
    // the main thread, so the lists need no lock.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offMain{0};
    // Holds the producers back until all six exist, so that their adds overlap instead of running
    // one thread after another.
    std::atomic<bool> go{false};

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i) {
                MainThreadActionContainer::AddAction([&, t, i] {
                    if (!MainThreadActionContainer::IsMainThread()) ++offMain;
                    seen[t].push_back(i);
                });
            }
        });
    }
    go = true;
    for (auto& th : threads) th.join();
    // 6 threads with 200 actions each leave 1200 waiting.
    EXPECT_EQ(MainThreadActionContainer::PendingCount(), size_t{kThreads * kPerThread});
    for (const auto& list : seen) EXPECT_TRUE(list.empty());  // nothing ran off the frame

    Frames(1);
    EXPECT_EQ(offMain.load(), 0);
    EXPECT_EQ(MainThreadActionContainer::PendingCount(), 0u);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), size_t{kPerThread}) << "thread " << t;
        // Order is checked within each thread; how the six threads interleave is left open.
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST_F(ServicesMainThreadTest, ThreadsAddingWhileFramesRunLoseNothing) {
    MainThreadActionContainer::Instance();
    std::atomic<bool> done{false};
    std::atomic<int> added{0};
    // A plain int is enough, because the actions run inside Frames on this thread. The counter
    // added is raised by the producer and so is atomic.
    int ran = 0;
    std::thread producer([&] {
        for (int i = 0; i < 2000; ++i) {
            MainThreadActionContainer::AddAction([&] { ++ran; });
            ++added;
        }
        done = true;
    });
    while (!done.load()) Frames(1);
    producer.join();
    // The loop may see done after a frame that missed the last adds, so one more frame drains the
    // rest.
    Frames(1);
    EXPECT_EQ(ran, added.load());
}

TEST_F(ServicesMainThreadTest, AnActionAddedWhileTheQueueRunsWaitsForTheNextFrame) {
    std::vector<std::string> journal;
    MainThreadActionContainer::AddAction([&] {
        journal.push_back("first");
        MainThreadActionContainer::AddAction([&] { journal.push_back("added while running"); });
    });
    MainThreadActionContainer::AddAction([&] { journal.push_back("second"); });
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "added while running"}));
}

TEST_F(ServicesMainThreadTest, TheThreeQueuesRunAtTheirPointsOfTheFrame) {
    std::vector<std::string> journal;
    MainThreadActionContainer::AddLateUpdateAction([&] { journal.push_back("late"); });
    MainThreadActionContainer::AddAction([&] { journal.push_back("update"); });
    MainThreadActionContainer::AddPhysicsStepAction(
        [&] { journal.push_back(engine::Time::inFixedTimeStep() ? "physics (in step)" : "physics (outside)"); });
    engine::Runtime::Get().Frame(0.05f);  // long enough for a physics step
    EXPECT_EQ(journal, (std::vector<std::string>{"physics (in step)", "update", "late"}));
}

TEST_F(ServicesMainThreadTest, AnotherThreadNeverCreatesTheContainer) {
    const size_t objects = engine::Runtime::Get().objectCount();
    int ran = 0;
    std::thread([&] { MainThreadActionContainer::AddAction([&] { ++ran; }); }).join();
    EXPECT_EQ(MainThreadActionContainer::ExistingInstance(), nullptr);
    // The object count shows that no second container was made under another name either.
    EXPECT_EQ(engine::Runtime::Get().objectCount(), objects);
    Frames(1);
    EXPECT_EQ(ran, 0);

    // The first main-thread use makes it, and the waiting work runs.
    MainThreadActionContainer::AddAction([&] { ++ran; });
    ASSERT_NE(MainThreadActionContainer::ExistingInstance(), nullptr);
    Frames(1);
    // Two runs: the action left waiting by the other thread and the one added just now.
    EXPECT_EQ(ran, 2);
}

TEST_F(ServicesMainThreadTest, TheContainerOutlivesSceneLoadsAndAFailingActionStopsNoOther) {
    MainThreadActionContainer* container = MainThreadActionContainer::Instance();
    EXPECT_EQ(container->gameObject()->scene(), &engine::Runtime::Get().persistentScene());

    int ran = 0;
    engine::LogCapture log;
    MainThreadActionContainer::AddAction([] { throw std::runtime_error("callback broke"); });
    MainThreadActionContainer::AddAction([&] { ++ran; });
    Frames(1);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "callback broke"));
}

}  // namespace
