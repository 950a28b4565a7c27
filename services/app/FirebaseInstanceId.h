#pragma once
// Desktop stand-in for Firebase Instance ID: a random identifier made once per
// install and kept in the data folder ("RemoteConfig/instance_id"). Nothing
// leaves the device. Main thread only.

#include <functional>
#include <string>

namespace Lumetta::RemoteConfig {

class FirebaseInstanceId {
public:
    enum class TaskStatus { RanToCompletion, Canceled, Faulted };
    struct TokenResult {
        TaskStatus status = TaskStatus::Faulted;
        bool IsCanceled() const { return status == TaskStatus::Canceled; }
        bool IsFaulted() const { return status == TaskStatus::Faulted; }
        bool IsCompleted() const { return status == TaskStatus::RanToCompletion; }
        std::string token;
    };

    // Completes at once on the calling thread.
    static TokenResult GetToken();
    static const char* StatusName(TaskStatus status);
};

}  // namespace Lumetta::RemoteConfig
