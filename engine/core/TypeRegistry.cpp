/*
 * Stores one entry per registered class and finds it by dotted name, short name or type. Add fills
 * the three indexes and hands ownership to the entries list; the Find overloads only read them.
 * Registration happens during static initialization, ahead of ordinary lookups.
 */
#include "engine/core/TypeRegistry.h"

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
struct Table {
    // Held by pointer, so the addresses in the indexes stay valid when the vector grows.
    std::vector<std::unique_ptr<TypeRegistry::Entry>> entries;
    std::map<std::string, const TypeRegistry::Entry*, std::less<>> byName;
    std::map<std::string, std::vector<const TypeRegistry::Entry*>, std::less<>> byShortName;
    std::map<std::type_index, const TypeRegistry::Entry*> byType;
};
// Built on first use, because registrations in other source files may run before this file's
// globals are set up.
Table& T() {
    static Table table;
    return table;
}
}  // namespace

std::string TypeRegistry::DottedName(std::string qualified) {
    std::string out;
    out.reserve(qualified.size());
    for (size_t i = 0; i < qualified.size(); ++i) {
        // "A::B" becomes "A.B"; a single colon is kept.
        if (qualified[i] == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
            out.push_back('.');
            ++i;
        } else {
            out.push_back(qualified[i]);
        }
    }
    return out;
}

void TypeRegistry::Add(Entry entry) {
    Table& t = T();
    // A second registration of the same type is ignored.
    if (t.byType.count(std::type_index(*entry.type))) return;
    auto owned = std::make_unique<Entry>(std::move(entry));
    const Entry* e = owned.get();
    t.byName[e->name] = e;
    t.byShortName[e->shortName].push_back(e);
    t.byType[std::type_index(*e->type)] = e;
    t.entries.push_back(std::move(owned));
}

const TypeRegistry::Entry* TypeRegistry::Find(std::string_view name) {
    Table& t = T();
    if (auto it = t.byName.find(name); it != t.byName.end()) return it->second;
    // A short name shared by two classes finds nothing rather than an arbitrary one.
    if (auto it = t.byShortName.find(name); it != t.byShortName.end() && it->second.size() == 1)
        return it->second.front();
    return nullptr;
}

const TypeRegistry::Entry* TypeRegistry::Find(const std::type_info& type) {
    Table& t = T();
    auto it = t.byType.find(std::type_index(type));
    return it == t.byType.end() ? nullptr : it->second;
}

std::vector<const TypeRegistry::Entry*> TypeRegistry::All() {
    std::vector<const Entry*> out;
    for (auto& e : T().entries) out.push_back(e.get());
    return out;
}

}  // namespace engine
