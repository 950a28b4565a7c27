#pragma once
// The Enter / Stay / Exit bookkeeping of a physics world and the delivery of
// its messages, shared by the 3D and the 2D world.
//
// A world gathers raw contacts during its step: one entry per touching
// collider pair and sub-step (3D) or fixture pair (2D), `a` being the
// collider with the lower instance id. Update() sorts them by pair, compares
// the pairs with those of the last step and makes one event per pair, in
// the order of the colliders' instance ids, so equal inputs give equal
// message orders whatever the addresses.
//
// Contact must have `uint64_t key`, `Collider* a, * b` and `bool trigger`.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {

class Behaviour;

template <class Collider, class Contact>
class ContactTracker {
public:
    enum class Phase : uint8_t { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        bool trigger;
        Ref<Collider> a, b;
        // The pair's raw entries in gathering order (none for Exit):
        // sorted()[begin, end); Enter reads the first, Stay the last.
        size_t begin, end;
    };

    static uint64_t Key(const Collider* a, const Collider* b) {
        return (uint64_t{static_cast<uint32_t>(a->GetInstanceID())} << 32) | static_cast<uint32_t>(b->GetInstanceID());
    }

    // This step's raw entries; the world fills them, Update() reads them.
    std::vector<Contact>& contacts() { return raw_; }
    const std::vector<Contact>& contacts() const { return raw_; }
    // Indices into contacts(), sorted by pair and, within a pair, by gathering order.
    std::span<const uint32_t> sorted() const { return order_; }
    const std::vector<Event>& events() const { return events_; }
    const Contact& First(const Event& e) const { return raw_[order_[e.begin]]; }
    const Contact& Last(const Event& e) const { return raw_[order_[e.end - 1]]; }

    // A collider that left or changed its kind: it starts afresh with Enter.
    void Forget(const Collider* c) {
        std::erase_if(previous_, [c](const Pair& p) { return p.a == c || p.b == c; });
    }
    // A new world: nothing touches any more, and no Exit is owed.
    void ForgetAll() { previous_.clear(); }

    void Update() {
        order_.resize(raw_.size());
        for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
        std::sort(order_.begin(), order_.end(), [this](uint32_t x, uint32_t y) {
            return raw_[x].key != raw_[y].key ? raw_[x].key < raw_[y].key : x < y;
        });
        current_.clear();
        events_.clear();
        size_t p = 0;
        auto exitUpTo = [&](uint64_t key) {
            while (p < previous_.size() && previous_[p].key < key) {
                const Pair& old = previous_[p++];
                events_.push_back({Phase::Exit, old.trigger, old.a, old.b, 0, 0});
            }
        };
        for (size_t s = 0; s < order_.size();) {
            const uint64_t key = raw_[order_[s]].key;
            size_t e = s;
            while (e < order_.size() && raw_[order_[e]].key == key) ++e;
            const Contact& first = raw_[order_[s]];
            const Contact& last = raw_[order_[e - 1]];
            exitUpTo(key);
            bool was = false;
            if (p < previous_.size() && previous_[p].key == key) {
                // A pair that turned from trigger to solid (or back) starts again.
                was = previous_[p].trigger == last.trigger;
                ++p;
            }
            events_.push_back({was ? Phase::Stay : Phase::Enter, last.trigger, first.a, first.b, s, e});
            current_.push_back({key, first.a, first.b, last.trigger});
            s = e;
        }
        exitUpTo(~uint64_t{0});
        previous_.swap(current_);
    }

    // Sends each event: trigger events as trigger(behaviour, phase, other)
    // to both sides here, collision events to collide(event, a, b), which
    // sends them with SendToSides. Events whose colliders are gone are
    // skipped, and the second side only hears while both sides live.
    template <class Trigger, class Collide>
    void Deliver(const char* const (&triggerHooks)[3], Trigger&& trigger, Collide&& collide) {
        for (const Event& e : events_) {
            Collider* a = e.a.get();
            Collider* b = e.b.get();
            if (!a || !b) continue;
            if (e.trigger) {
                auto send = [&](Collider* self, Collider* other) {
                    Ref<Collider> otherAlive(other);
                    SendToSides(self, triggerHooks[static_cast<int>(e.phase)], [&](Behaviour& bh) {
                        if (otherAlive) trigger(bh, e.phase, *other);
                    });
                };
                send(a, b);
                if (e.a && e.b) send(b, a);
                continue;
            }
            collide(e, a, b);
        }
        events_.clear();
    }

    // Each behaviour of the object, taken before the first call so that what
    // a callback destroys or adds (even at once) is neither skipped nor
    // reached through a dangling pointer.
    template <class Fn>
    void SendTo(GameObject* go, const char* hook, Fn&& fn) {
        if (!go || !go->activeInHierarchy()) return;
        const size_t begin = scratch_.size();
        go->ForEachBehaviour([&](Behaviour& b) { scratch_.emplace_back(&b); });
        for (size_t i = begin; i < scratch_.size(); ++i) {
            Behaviour* b = scratch_[i].get();
            if (b) Runtime::Guarded(b, hook, [&] { fn(*b); });
        }
        scratch_.resize(begin);
    }

    // The collider's object, then its body's object when that is another one.
    template <class Fn>
    void SendToSides(Collider* c, const char* hook, Fn&& fn) {
        auto* body = c->attachedRigidbody();
        Ref<GameObject> own(c->gameObject());
        Ref<GameObject> bodyObject(body ? body->gameObject() : nullptr);
        SendTo(own.get(), hook, fn);
        if (bodyObject && bodyObject != own) SendTo(bodyObject.get(), hook, fn);
    }

private:
    struct Pair {
        uint64_t key;
        Collider* a;
        Collider* b;
        bool trigger;
    };
    std::vector<Contact> raw_;
    std::vector<uint32_t> order_;
    std::vector<Pair> previous_, current_;
    std::vector<Event> events_;
    std::vector<Ref<Behaviour>> scratch_;
};

}  // namespace engine
