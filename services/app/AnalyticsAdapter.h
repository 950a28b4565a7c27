#pragma once
// One destination of analytics events. SendEvent takes a declared key and one
// value per declared parameter, in order, converted to the declared types;
// SendEventCore receives the values as a list.

#include <string>
#include <utility>
#include <vector>

#include "services/app/AnalyticsValue.h"
#include "services/app/EventKey.h"

namespace Lumetta::Analytics {

class AnalyticsAdapter {
public:
    virtual ~AnalyticsAdapter() = default;

    template <class... T, class... A>
    void SendEvent(const EventKey<T...>& key, A&&... values) {
        static_assert(sizeof...(T) == sizeof...(A), "one value per parameter of the key");
        std::vector<AnalyticsValue> parameters;
        parameters.reserve(sizeof...(T));
        (parameters.emplace_back(std::in_place_type<T>, std::forward<A>(values)), ...);
        SendEventCore(key, parameters);
    }

    // `parameters` holds one value per parameter of the key, in order.
    virtual void SendEventCore(const IEventKey& key, const std::vector<AnalyticsValue>& parameters) = 0;

    // When consent lets the back ends start (see AnalyticsManager::Activate).
    virtual void OnActivate(bool /*active*/) {}

    // The adapter's name in log lines.
    virtual std::string ToString() const = 0;
};

}  // namespace Lumetta::Analytics
