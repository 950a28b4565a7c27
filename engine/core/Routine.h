#pragma once
// Timed routines: C++20 coroutines started on a behaviour. A routine's first
// step runs inside the call that starts it; after that it resumes once per
// frame after Update when what it awaits is due. Routines stop when stopped,
// when their behaviour is destroyed, or when its object goes inactive.
//
//   Routine Fader::Run(float duration) {
//       for (float t = 0; t < duration; t += Time::deltaTime()) { ...; co_await NextFrame{}; }
//   }
//   handle_ = StartRoutine(Run(0.2f));
//
// Routine functions take their arguments by value and capture nothing by
// reference: the frame that started them is gone when they resume.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Behaviour;
class RoutineScheduler;

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine waits for.
enum class RoutineWait { None, NextFrame, Seconds, RealSeconds, EndOfFrame, FixedStep, Until, Routine };

struct Seconds { float seconds; };      // game time, follows timeScale
struct RealSeconds { float seconds; };  // unscaled
struct NextFrame {};
struct EndOfFrame {};
struct FixedStep {};                    // after the next physics step
struct Until { std::function<bool()> predicate; };
struct While { std::function<bool()> predicate; };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double until = 0.0;
        int frame = 0;
        std::function<bool()> predicate;
        bool invert = false;
        uint64_t awaited = 0;  // id of a routine this one waits for
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Awaiter {
            promise_type* promise;
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(Handle) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(Seconds s);
        Awaiter await_transform(RealSeconds s);
        Awaiter await_transform(NextFrame);
        Awaiter await_transform(EndOfFrame);
        Awaiter await_transform(FixedStep);
        Awaiter await_transform(Until u);
        Awaiter await_transform(While w);
        // Runs the child on the same behaviour and waits until it ends.
        Awaiter await_transform(Routine child);
        Awaiter await_transform(RoutineHandle running);

        Behaviour* owner = nullptr;
        uint64_t id = 0;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// The per-process list of running routines; the frame loop drives it.
class RoutineScheduler {
public:
    static RoutineHandle Start(Behaviour* owner, Routine routine);
    static void Stop(RoutineHandle handle);
    static void StopAll(Behaviour* owner);
    static bool IsRunning(RoutineHandle handle);
    static size_t RunningCount();

    // Frame-loop phases.
    static void ResumeFrame();      // after Update
    static void ResumeEndOfFrame(); // after rendering
    static void ResumeFixedStep();  // after each physics step
    static void Clear();            // drop every routine (runtime reset)

    static void NoteStarted(Behaviour* owner);
    // The routine `waiter` goes on as soon as `awaited` ends.
    static void NoteAwaited(uint64_t awaited, uint64_t waiter);
    static void NoteFinished(Behaviour* owner);
};

}  // namespace engine
