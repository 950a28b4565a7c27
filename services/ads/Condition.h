#pragma once
// Whether an ad may appear at a placement: a small tree of conditions that
// the ad manager reads at each request. Leaves measure one quantity at that
// moment and compare it with a threshold; nothing is cached. Trees are shared
// (one object may serve several placement keys), so evaluation never changes
// a condition. Main thread only.

#include <functional>
#include <memory>
#include <string>

namespace Lumetta::Conditions {

class Condition {
public:
    virtual ~Condition() = default;
    // The class name unless a condition says more about itself.
    virtual std::string ToString() const;
    virtual bool IsSatisfied() const = 0;

protected:
    Condition() = default;
};

using ConditionPtr = std::shared_ptr<const Condition>;

class SatisfiedCondition final : public Condition {
public:
    std::string ToString() const override { return "SatisfiedCondition"; }
    bool IsSatisfied() const override { return true; }
};

class NonSatisfiedCondition final : public Condition {
public:
    std::string ToString() const override { return "NonSatisfiedCondition"; }
    bool IsSatisfied() const override { return false; }
};

// The answer of a function; an empty function is never satisfied.
class WrappedCondition final : public Condition {
public:
    explicit WrappedCondition(std::function<bool()> function) : function_(std::move(function)) {}
    std::string ToString() const override { return "WrappedCondition"; }
    bool IsSatisfied() const override { return function_ && function_(); }

private:
    std::function<bool()> function_;
};

}  // namespace Lumetta::Conditions
