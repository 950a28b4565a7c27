/*
 * Combines filters by logical AND and NOT, keeping an AndFilter's member list flat.
 */
#include "services/app/EventKeyFilter.h"

namespace Lumetta::Analytics {

void AndFilter::Add(const EventKeyFilterPtr& filter) {
    if (!filter) return;
    if (const auto* inner = dynamic_cast<const AndFilter*>(filter.get())) {
        // One level is enough: Add built the inner list the same way, so no member is itself an
        // AndFilter.
        for (const EventKeyFilterPtr& member : inner->members_) members_.push_back(member);
        return;
    }
    members_.push_back(filter);
}

bool AndFilter::IsTargetEventKey(const IEventKey& key) const {
    for (const EventKeyFilterPtr& member : members_)
        if (!member->IsTargetEventKey(key)) return false;
    // Reached with no members too, so an empty AndFilter accepts every key.
    return true;
}

EventKeyFilterPtr And(const EventKeyFilterPtr& f1, const EventKeyFilterPtr& f2) {
    auto combined = std::make_shared<AndFilter>();
    combined->Add(f1);
    combined->Add(f2);
    return combined;
}

EventKeyFilterPtr Not(const EventKeyFilterPtr& f) { return std::make_shared<NotFilter>(f); }

}  // namespace Lumetta::Analytics
