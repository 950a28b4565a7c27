#pragma once
// A declared analytics event: its name and its parameters' names and types.
// EventKey<> has no parameters; EventKey<std::string, bool> has two, and so
// on up to ten. The names are corrected by EventKeyValidator when the key is
// made, so every back end receives the same valid names.
//
//   static const EventKey<std::string> StartStage("stage_start", "level_name");
//   AnalyticsManager::Instance().SendEvent(StartStage, std::string("Normal:000001"));

#include <string>
#include <string_view>
#include <vector>

#include "services/app/AnalyticsValue.h"

namespace Lumetta::Analytics {

class IEventKey {
public:
    virtual ~IEventKey() = default;

    const std::string& EventName() const { return eventName_; }
    int ParameterCount() const { return static_cast<int>(parameterTypes_.size()); }
    const std::vector<std::string>& ParameterNames() const { return parameterNames_; }
    const std::vector<ParameterType>& ParameterTypes() const { return parameterTypes_; }
    // Which parameter carries the event's main value (0 unless set).
    int MainParamIndex() const { return mainParamIndex_; }
    void SetMainParamIndex(int index) { mainParamIndex_ = index; }

    // "stage_end(level_name:string, success:bool)".
    std::string ToString() const;

protected:
    IEventKey(std::string_view eventName, std::vector<std::string> parameterNames,
              std::vector<ParameterType> parameterTypes);

private:
    std::string eventName_;
    std::vector<std::string> parameterNames_;
    std::vector<ParameterType> parameterTypes_;
    int mainParamIndex_ = 0;
};

template <class>
using ParameterNameFor = std::string;

template <class... T>
class EventKey final : public IEventKey {
    static_assert(sizeof...(T) <= 10, "an event carries at most ten parameters");

public:
    explicit EventKey(std::string_view eventName, ParameterNameFor<T>... parameterNames)
        : IEventKey(eventName, {std::move(parameterNames)...}, {ParameterTypeOf<T>()...}) {}
};

}  // namespace Lumetta::Analytics
