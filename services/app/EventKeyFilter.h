/*
 * Answers yes or no for an event key through one virtual test, so the caller need not know which
 * kind of filter it holds. Apart from AllFilter, the simple filters look at the key's parameter
 * count, its name or its address. NotFilter and AndFilter pass the question on to the filters they
 * hold.
 */
#pragma once
// Which events an analytics adapter wants. Filters are shared and immutable
// once built; And() and Not() combine them.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "services/app/EventKey.h"

namespace Lumetta::Analytics {

class EventKeyFilter {
public:
    virtual ~EventKeyFilter() = default;
    virtual bool IsTargetEventKey(const IEventKey& key) const = 0;
};

using EventKeyFilterPtr = std::shared_ptr<const EventKeyFilter>;

class AllFilter final : public EventKeyFilter {
public:
    bool IsTargetEventKey(const IEventKey&) const override { return true; }
};

class ZeroArgFilter final : public EventKeyFilter {
public:
    // Counts the declared parameters, not the values sent with an event.
    bool IsTargetEventKey(const IEventKey& key) const override { return key.ParameterCount() == 0; }
};

class OneArgFilter final : public EventKeyFilter {
public:
    bool IsTargetEventKey(const IEventKey& key) const override { return key.ParameterCount() == 1; }
};

class EventNameFilter final : public EventKeyFilter {
public:
    // Names must be given in corrected form: a key declared as "stage-start" holds "stage_start",
    // so only the latter matches here.
    explicit EventNameFilter(std::set<std::string, std::less<>> names) : names_(std::move(names)) {}
    bool IsTargetEventKey(const IEventKey& key) const override { return names_.contains(key.EventName()); }

private:
    std::set<std::string, std::less<>> names_;
};

// By identity: the very key objects given.
class EventKeyListFilter final : public EventKeyFilter {
public:
    explicit EventKeyListFilter(std::set<const IEventKey*> keys) : keys_(std::move(keys)) {}
    bool IsTargetEventKey(const IEventKey& key) const override { return keys_.contains(&key); }

private:
    // Not owned and only compared by address, so a second key with the same name does not match.
    std::set<const IEventKey*> keys_;
};

class NotFilter final : public EventKeyFilter {
public:
    explicit NotFilter(EventKeyFilterPtr inner) : inner_(std::move(inner)) {}
    // A null inner filter makes this accept every key.
    bool IsTargetEventKey(const IEventKey& key) const override { return !inner_ || !inner_->IsTargetEventKey(key); }

private:
    EventKeyFilterPtr inner_;
};

class AndFilter final : public EventKeyFilter {
public:
    AndFilter() = default;
    // An AndFilter given here adds its members rather than itself.
    void Add(const EventKeyFilterPtr& filter);
    const std::vector<EventKeyFilterPtr>& Members() const { return members_; }
    bool IsTargetEventKey(const IEventKey& key) const override;

private:
    std::vector<EventKeyFilterPtr> members_;
};

// Null arguments are skipped: one null leaves the other filter to decide alone, two nulls accept
// every key.
EventKeyFilterPtr And(const EventKeyFilterPtr& f1, const EventKeyFilterPtr& f2);
EventKeyFilterPtr Not(const EventKeyFilterPtr& f);

}  // namespace Lumetta::Analytics
