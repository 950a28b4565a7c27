/*
 * Reads and writes the fields of a record as JSON through a pair of visitors with matching
 * overloads. The reader looks a field up by name, checks its JSON type and stores it; an absent
 * field keeps its current value, and a wrong type adds a message with the field's path to a shared
 * error list instead of stopping the read. Lists and nested records are handled by child readers
 * and writers, and an empty name stands for the current JSON value itself, which is how list
 * elements are addressed. The writer uses forms the reader accepts, including text for infinite
 * curve tangents. CheckUnknown relies on the names gathered while reading, so it belongs after the
 * fields have been visited.
 */
#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

bool IsNumber(const Json& j) { return j.is_number(); }

// Fills out from an array of exactly count numbers or from an object with the given member names.
// Callers load out with the current value first, so {"y": 5} read over (1, 2, 3) gives (1, 5, 3).
// After a failure out may be partly written, which is why callers pass a local array and assign
// the field only on success.
bool ReadFloats(const Json& j, float* out, size_t count, const char* const* names) {
    if (j.is_array()) {
        if (j.size() != count) return false;
        for (size_t i = 0; i < count; ++i) {
            if (!IsNumber(j[i])) return false;
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        for (size_t i = 0; i < count; ++i) {
            auto it = j.find(names[i]);
            if (it == j.end()) continue;  // absent members keep their value
            if (!IsNumber(*it)) return false;
            out[i] = it->get<float>();
        }
        return true;
    }
    return false;
}

// Returns -1 for anything that is not a hex digit, so callers test for a negative result; 'b'
// gives 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Several spellings share the Clamp mode, and matching is case-sensitive. An empty result means
// that the text or type was not recognised, and the caller reports it.
std::optional<WrapMode> ParseWrap(const Json& j) {
    if (!j.is_string()) return std::nullopt;
    const std::string s = j.get<std::string>();
    if (s == "Clamp" || s == "Once" || s == "ClampForever" || s == "Default") return WrapMode::Clamp;
    if (s == "Loop") return WrapMode::Loop;
    if (s == "PingPong") return WrapMode::PingPong;
    return std::nullopt;
}

// Writes one spelling per mode, so a curve read with "Once" is written back as "Clamp".
const char* WrapName(WrapMode m) {
    switch (m) {
        case WrapMode::Loop: return "Loop";
        case WrapMode::PingPong: return "PingPong";
        default: return "Clamp";
    }
}

}  // namespace

// ---- reader ---------------------------------------------------------------------

JsonFieldReader::JsonFieldReader(const Json& record, std::string path, std::vector<std::string>& errors,
                                 RefResolver* resolver)
    : current_(&record), path_(std::move(path)), errors_(errors), resolver_(resolver) {}

// Returns null for an absent field, which Read treats as nothing to do rather than as an error.
const Json* JsonFieldReader::Select(std::string_view name) {
    if (name.empty()) return current_;
    if (!current_->is_object()) return nullptr;
    auto it = current_->find(name);
    if (it == current_->end()) return nullptr;
    // Noted before the value's type is checked, so a field of the wrong type is not reported a
    // second time as unknown.
    seen_.emplace(name);
    return &*it;
}

// Builds the path shown in messages: with path_ "items[2]" and the name "color" it gives
// "items[2].color".
std::string JsonFieldReader::PathOf(std::string_view name) const {
    if (name.empty()) return path_;
    if (path_.empty()) return std::string(name);
    return path_ + "." + std::string(name);
}

void JsonFieldReader::Fail(std::string_view name, std::string_view expected) {
    errors_.push_back(PathOf(name) + ": expected " + std::string(expected));
}

// Shared front half of the overloads below: fn runs only if the field is present, and otherwise
// the target is left untouched.
template <class Fn>
void JsonFieldReader::Read(std::string_view name, Fn&& fn) {
    const Json* j = Select(name);
    if (!j) return;
    fn(*j);
}

// Reports the members that no earlier read asked for. Names in reserved are exempt, for keys the
// caller handles itself.
void JsonFieldReader::CheckUnknown(const std::set<std::string, std::less<>>& reserved) {
    if (!current_->is_object()) return;
    for (auto it = current_->begin(); it != current_->end(); ++it) {
        if (seen_.count(it.key()) || reserved.count(it.key())) continue;
        errors_.push_back(PathOf(it.key()) + ": unknown field");
    }
}

void JsonFieldReader::Value(std::string_view name, bool& value) {
    Read(name, [&](const Json& j) {
        if (j.is_boolean()) value = j.get<bool>();
        else Fail(name, "true or false");
    });
}

void JsonFieldReader::Value(std::string_view name, int32_t& value) {
    Read(name, [&](const Json& j) {
        if (j.is_number_integer()) {
            // Read at 64 bits first so that 3000000000 is caught by the range test instead of
            // being cut down to a wrong 32-bit value.
            const int64_t v = j.get<int64_t>();
            if (v < INT32_MIN || v > INT32_MAX) return Fail(name, "a whole number in 32-bit range");
            value = static_cast<int32_t>(v);
        } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
            // Converting a double outside the range is undefined, not just wrong.
            const double d = j.get<double>();
            // A whole number written with a fraction part is accepted: 3.0 becomes 3, while 3.5
            // fails the floor test above and is reported.
            if (d < INT32_MIN || d > INT32_MAX) return Fail(name, "a whole number in 32-bit range");
            value = static_cast<int32_t>(d);
        } else {
            Fail(name, "a whole number");
        }
    });
}

void JsonFieldReader::Value(std::string_view name, int64_t& value) {
    Read(name, [&](const Json& j) {
        // Integers only: unlike the 32-bit overload, this one reports 3.0 as an error.
        if (j.is_number_integer()) value = j.get<int64_t>();
        else Fail(name, "a whole number");
    });
}

void JsonFieldReader::Value(std::string_view name, float& value) {
    Read(name, [&](const Json& j) {
        if (j.is_number()) value = j.get<float>();
        else Fail(name, "a number");
    });
}

void JsonFieldReader::Value(std::string_view name, double& value) {
    Read(name, [&](const Json& j) {
        if (j.is_number()) value = j.get<double>();
        else Fail(name, "a number");
    });
}

void JsonFieldReader::Value(std::string_view name, std::string& value) {
    Read(name, [&](const Json& j) {
        if (j.is_string()) value = j.get<std::string>();
        else Fail(name, "a text");
    });
}

void JsonFieldReader::Value(std::string_view name, Vector2& value) {
    static const char* const names[] = {"x", "y"};
    Read(name, [&](const Json& j) {
        // Starting from the current value lets an object name just the members it changes; the
        // other vector types and Rect work the same way.
        float f[2] = {value.x, value.y};
        if (!ReadFloats(j, f, 2, names)) return Fail(name, "[x, y]");
        value = {f[0], f[1]};
    });
}

void JsonFieldReader::Value(std::string_view name, Vector3& value) {
    static const char* const names[] = {"x", "y", "z"};
    Read(name, [&](const Json& j) {
        float f[3] = {value.x, value.y, value.z};
        if (!ReadFloats(j, f, 3, names)) return Fail(name, "[x, y, z]");
        value = {f[0], f[1], f[2]};
    });
}

void JsonFieldReader::Value(std::string_view name, Vector4& value) {
    static const char* const names[] = {"x", "y", "z", "w"};
    Read(name, [&](const Json& j) {
        float f[4] = {value.x, value.y, value.z, value.w};
        if (!ReadFloats(j, f, 4, names)) return Fail(name, "[x, y, z, w]");
        value = {f[0], f[1], f[2], f[3]};
    });
}

void JsonFieldReader::Value(std::string_view name, Quaternion& value) {
    static const char* const names[] = {"x", "y", "z", "w"};
    Read(name, [&](const Json& j) {
        // Three numbers in an array mean Euler angles. This has to be tested first, because the
        // four-number read below rejects an array of three. An object with only x, y and z is
        // still a quaternion and keeps the current w.
        if (j.is_array() && j.size() == 3) {
            float e[3];
            if (!ReadFloats(j, e, 3, names)) return Fail(name, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
            value = Quaternion::Euler(e[0], e[1], e[2]);
            return;
        }
        float f[4] = {value.x, value.y, value.z, value.w};
        if (!ReadFloats(j, f, 4, names)) return Fail(name, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
        // Input need not have unit length: [0, 0, 0, 2] is stored as (0, 0, 0, 1).
        value = Quaternion(f[0], f[1], f[2], f[3]).normalized();
    });
}

void JsonFieldReader::Value(std::string_view name, Color& value) {
    static const char* const names[] = {"r", "g", "b", "a"};
    Read(name, [&](const Json& j) {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
                // Alpha starts at 1 for the form without it. "#FF8000" runs the loop for i = 0, 2
                // and 4 and gives 255/255 = 1, 128/255, about 0.502, and 0; the nine-character
                // form runs once more and fills alpha.
                float c[4] = {0, 0, 0, 1};
                for (size_t i = 0; i + 1 < s.size(); i += 2) {
                    const int hi = HexDigit(s[i + 1]), lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
                    if (hi < 0 || lo < 0) return Fail(name, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
                    c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
                }
                value = Color(c[0], c[1], c[2], c[3]);
                return;
            }
            return Fail(name, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
        // An array of three makes the colour opaque, whereas an object without "a" keeps the
        // current alpha.
        if (j.is_array() && j.size() == 3) {
            float c[3];
            if (!ReadFloats(j, c, 3, names)) return Fail(name, "a colour [r, g, b(, a)]");
            value = Color(c[0], c[1], c[2], 1.0f);
            return;
        }
        float c[4] = {value.r, value.g, value.b, value.a};
        if (!ReadFloats(j, c, 4, names)) return Fail(name, "a colour [r, g, b(, a)]");
        value = Color(c[0], c[1], c[2], c[3]);
    });
}

void JsonFieldReader::Value(std::string_view name, Rect& value) {
    static const char* const names[] = {"x", "y", "width", "height"};
    Read(name, [&](const Json& j) {
        float f[4] = {value.x, value.y, value.width, value.height};
        if (!ReadFloats(j, f, 4, names)) return Fail(name, "[x, y, width, height]");
        value = Rect(f[0], f[1], f[2], f[3]);
    });
}

void JsonFieldReader::Value(std::string_view name, AnimationCurve& value) {
    Read(name, [&](const Json& j) {
        const char* expected = "a curve: \"linear\", \"easeInOut\" or {\"keys\": [[time, value, inTangent, outTangent], ...]}";
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            if (s == "linear") value = AnimationCurve();
            else if (s == "easeInOut") value = AnimationCurve::EaseInOut(0, 0, 1, 1);
            else Fail(name, expected);
            return;
        }
        // The tests run in this order because indexing a const object requires the key to be
        // there.
        if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array()) return Fail(name, expected);
        std::vector<Keyframe> keys;
        for (const Json& k : j["keys"]) {
            Keyframe key;
            // A key of two numbers gets zero tangents: [0.5, 1] becomes time 0.5, value 1, with
            // both tangents 0.
            if (k.is_array() && (k.size() == 2 || k.size() == 4)) {
                float f[4] = {0, 0, 0, 0};
                for (size_t i = 0; i < k.size(); ++i) {
                    // JSON has no infinity; stepped tangents are spelt "inf" / "-inf".
                    if (k[i].is_number()) f[i] = k[i].get<float>();
                    else if (i >= 2 && k[i] == "inf") f[i] = std::numeric_limits<float>::infinity();
                    else if (i >= 2 && k[i] == "-inf") f[i] = -std::numeric_limits<float>::infinity();
                    else return Fail(name, expected);
                }
                key = Keyframe(f[0], f[1], f[2], f[3]);
            } else if (k.is_object()) {
                static const char* const members[] = {"time", "value", "inTangent", "outTangent"};
                float f[4] = {0, 0, 0, 0};
                // In the object form a missing member counts as 0, and the members present must be
                // plain numbers.
                if (!ReadFloats(k, f, 4, members)) return Fail(name, expected);
                key = Keyframe(f[0], f[1], f[2], f[3]);
            } else {
                return Fail(name, expected);
            }
            keys.push_back(key);
        }
        // The curve is built on the side and moved into value at the very end, so a bad key or
        // wrap mode leaves the field's old curve whole.
        AnimationCurve curve(std::move(keys));
        if (j.contains("preWrapMode")) {
            auto m = ParseWrap(j["preWrapMode"]);
            if (!m) return Fail(std::string(name) + ".preWrapMode", "\"Clamp\", \"Loop\" or \"PingPong\"");
            curve.preWrapMode = *m;
        }
        if (j.contains("postWrapMode")) {
            auto m = ParseWrap(j["postWrapMode"]);
            if (!m) return Fail(std::string(name) + ".postWrapMode", "\"Clamp\", \"Loop\" or \"PingPong\"");
            curve.postWrapMode = *m;
        }
        value = std::move(curve);
    });
}

void JsonFieldReader::Enum(std::string_view name, EnumAccess& value) {
    Read(name, [&](const Json& j) {
        // A number is passed to Set as it stands; only names are looked up in Entries().
        if (j.is_number_integer()) {
            value.Set(j.get<int64_t>());
            return;
        }
        if (j.is_string()) {
            if (auto v = EnumValueFromName(value.Entries(), j.get<std::string>())) {
                value.Set(*v);
                return;
            }
        }
        // Reached for an unknown name or a wrong type. For a type Mode with entries Off and On the
        // message asks for "a Mode (Off, On) or its number"; without entries it asks for "a Mode
        // number".
        std::string names;
        for (const auto& e : value.Entries()) names += (names.empty() ? "" : ", ") + std::string(e.name);
        Fail(name, "a " + value.TypeName() + (names.empty() ? " number" : " (" + names + ") or its number"));
    });
}

void JsonFieldReader::Reference(std::string_view name, RefAccess& value) {
    Read(name, [&](const Json& j) {
        // An explicit null clears the reference and needs no resolver, so it is handled first.
        if (j.is_null()) {
            value.Set(nullptr);
            return;
        }
        std::string error;
        if (!resolver_) {
            errors_.push_back(PathOf(name) + ": references are not read here");
            return;
        }
        // The resolver receives value itself and has to set the target, since nothing is stored
        // here on success.
        if (!resolver_->Resolve(j, value, error)) errors_.push_back(PathOf(name) + ": " + error);
    });
}

void JsonFieldReader::List(std::string_view name, ListAccess& value) {
    Read(name, [&](const Json& j) {
        if (!j.is_array()) return Fail(name, "a list");
        // The list takes the length of the JSON array before the elements are read, so existing
        // elements within that length are read over in place.
        value.Resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // The child reader's root is the element itself, and its path carries the index, as in
            // "items[2]". It shares the error list, so one bad element does not stop the others.
            JsonFieldReader element(j[i], PathOf(name) + "[" + std::to_string(i) + "]", errors_, resolver_);
            value.VisitElement(i, element);
        }
    });
}

void JsonFieldReader::Record(std::string_view name, RecordAccess& value) {
    Read(name, [&](const Json& j) {
        if (!j.is_object()) return Fail(name, "an object of " + value.TypeName());
        // The record is visited in place, so members missing from the JSON keep their values.
        JsonFieldReader inner(j, PathOf(name), errors_, resolver_);
        value.Visit(inner);
    });
}

// ---- writer ---------------------------------------------------------------------

double JsonFieldWriter::ShortestFloat(float value) {
    // Has no shortest decimal form to look for, so it is returned unchanged.
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[32];
    // Widening 0.1f directly would give 0.10000000149011612 in the output. The shortest text that
    // reads back as the same float is "0.1", and parsing that as a double gives a number that
    // prints as 0.1. to_chars adds no terminator, so one is written for strtod; the buffer is
    // longer than the longest result and has room for it.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

// With an empty name the value replaces the whole target, which is how a list element that is a
// plain number ends up as 5 rather than as an object with a member.
void JsonFieldWriter::Put(std::string_view name, OrderedJson value) {
    if (name.empty()) *out_ = std::move(value);
    else (*out_)[std::string(name)] = std::move(value);
}

void JsonFieldWriter::Value(std::string_view name, bool& value) { Put(name, value); }
void JsonFieldWriter::Value(std::string_view name, int32_t& value) { Put(name, value); }
void JsonFieldWriter::Value(std::string_view name, int64_t& value) { Put(name, value); }
void JsonFieldWriter::Value(std::string_view name, float& value) { Put(name, ShortestFloat(value)); }
void JsonFieldWriter::Value(std::string_view name, double& value) { Put(name, value); }
void JsonFieldWriter::Value(std::string_view name, std::string& value) { Put(name, value); }
void JsonFieldWriter::Value(std::string_view name, Vector2& v) {
    Put(name, OrderedJson{{"x", ShortestFloat(v.x)}, {"y", ShortestFloat(v.y)}});
}
void JsonFieldWriter::Value(std::string_view name, Vector3& v) {
    Put(name, OrderedJson{{"x", ShortestFloat(v.x)}, {"y", ShortestFloat(v.y)}, {"z", ShortestFloat(v.z)}});
}
void JsonFieldWriter::Value(std::string_view name, Vector4& v) {
    Put(name, OrderedJson{{"x", ShortestFloat(v.x)}, {"y", ShortestFloat(v.y)}, {"z", ShortestFloat(v.z)},
                          {"w", ShortestFloat(v.w)}});
}
void JsonFieldWriter::Value(std::string_view name, Quaternion& q) {
    Put(name, OrderedJson{{"x", ShortestFloat(q.x)}, {"y", ShortestFloat(q.y)}, {"z", ShortestFloat(q.z)},
                          {"w", ShortestFloat(q.w)}});
}
void JsonFieldWriter::Value(std::string_view name, Color& c) {
    Put(name, OrderedJson{{"r", ShortestFloat(c.r)}, {"g", ShortestFloat(c.g)}, {"b", ShortestFloat(c.b)},
                          {"a", ShortestFloat(c.a)}});
}
void JsonFieldWriter::Value(std::string_view name, Rect& r) {
    Put(name, OrderedJson{{"x", ShortestFloat(r.x)}, {"y", ShortestFloat(r.y)}, {"width", ShortestFloat(r.width)},
                          {"height", ShortestFloat(r.height)}});
}
void JsonFieldWriter::Value(std::string_view name, AnimationCurve& curve) {
    OrderedJson keys = OrderedJson::array();
    // JSON numbers cannot be infinite, so stepped tangents become text. They land in slots 2 and 3
    // of the key, where the reader accepts it.
    auto tangent = [](float t) -> OrderedJson {
        if (std::isinf(t)) return t > 0 ? "inf" : "-inf";
        return ShortestFloat(t);
    };
    for (const Keyframe& k : curve.keys())
        keys.push_back({ShortestFloat(k.time), ShortestFloat(k.value), tangent(k.inTangent), tangent(k.outTangent)});
    Put(name, OrderedJson{{"keys", keys}, {"preWrapMode", WrapName(curve.preWrapMode)},
                          {"postWrapMode", WrapName(curve.postWrapMode)}});
}
// Written as the number, which the reader takes without a name lookup.
void JsonFieldWriter::Enum(std::string_view name, EnumAccess& value) { Put(name, value.Get()); }
void JsonFieldWriter::Reference(std::string_view, RefAccess&) {
    // Plain records hold no references; scene objects are not written as text.
}
void JsonFieldWriter::List(std::string_view name, ListAccess& value) {
    OrderedJson array = OrderedJson::array();
    for (size_t i = 0; i < value.Size(); ++i) {
        // Starts as null and is replaced when the element writes itself. An element that writes
        // nothing, such as a reference, stays null and still takes up its index.
        OrderedJson element;
        JsonFieldWriter w(element);
        value.VisitElement(i, w);
        array.push_back(std::move(element));
    }
    Put(name, std::move(array));
}
void JsonFieldWriter::Record(std::string_view name, RecordAccess& value) {
    // Made an object up front so that a record without fields is written as {} rather than null;
    // the reader's Record accepts only objects.
    OrderedJson record = OrderedJson::object();
    JsonFieldWriter w(record);
    value.Visit(w);
    Put(name, std::move(record));
}

}  // namespace engine
