#pragma once
// Field visitors over JSON: the reader fills fields from a JSON object (scene
// files, templates, assets, saved records), the writer makes JSON of them.
//
// Value forms the reader accepts:
//   numbers, booleans and strings as themselves; enums by name or number;
//   vectors [x, y(, z(, w))] or {"x": .., ...}; rotations as Euler degrees
//   [x, y, z] or a quaternion [x, y, z, w]; colours [r, g, b(, a)] or
//   "#RRGGBB(AA)"; rects [x, y, width, height]; curves "linear",
//   "easeInOut", or {"keys": [[time, value, inTangent, outTangent], ...],
//   "preWrapMode": "Clamp", "postWrapMode": "Loop"}; lists as arrays;
//   records as objects; references as the resolver reads them.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

class RefResolver {
public:
    virtual ~RefResolver() = default;
    // Sets ref from value; false with an error text when it cannot.
    virtual bool Resolve(const Json& value, RefAccess& ref, std::string& error) = 0;
};

class JsonFieldReader final : public FieldVisitor {
public:
    // path names the record in error texts ("scenes/Game.json: objects[2].components[0]").
    JsonFieldReader(const Json& record, std::string path, std::vector<std::string>& errors,
                    RefResolver* resolver = nullptr);

    // Members of the record that no field took are errors (a misspelt field
    // in a designer file), except those named here.
    void CheckUnknown(const std::set<std::string, std::less<>>& reserved);

    bool IsWriting() const override { return true; }
    void Value(std::string_view name, bool& value) override;
    void Value(std::string_view name, int32_t& value) override;
    void Value(std::string_view name, int64_t& value) override;
    void Value(std::string_view name, float& value) override;
    void Value(std::string_view name, double& value) override;
    void Value(std::string_view name, std::string& value) override;
    void Value(std::string_view name, Vector2& value) override;
    void Value(std::string_view name, Vector3& value) override;
    void Value(std::string_view name, Vector4& value) override;
    void Value(std::string_view name, Quaternion& value) override;
    void Value(std::string_view name, Color& value) override;
    void Value(std::string_view name, Rect& value) override;
    void Value(std::string_view name, AnimationCurve& value) override;
    void Enum(std::string_view name, EnumAccess& value) override;
    void Reference(std::string_view name, RefAccess& value) override;
    void List(std::string_view name, ListAccess& value) override;
    void Record(std::string_view name, RecordAccess& value) override;

private:
    const Json* Select(std::string_view name);
    std::string PathOf(std::string_view name) const;
    void Fail(std::string_view name, std::string_view expected);
    template <class Fn>
    void Read(std::string_view name, Fn&& fn);

    const Json* current_;
    std::string path_;
    std::vector<std::string>& errors_;
    RefResolver* resolver_;
    std::set<std::string, std::less<>> seen_;
};

class JsonFieldWriter final : public FieldVisitor {
public:
    explicit JsonFieldWriter(OrderedJson& out) : out_(&out) {}

    bool IsWriting() const override { return false; }
    void Value(std::string_view name, bool& value) override;
    void Value(std::string_view name, int32_t& value) override;
    void Value(std::string_view name, int64_t& value) override;
    void Value(std::string_view name, float& value) override;
    void Value(std::string_view name, double& value) override;
    void Value(std::string_view name, std::string& value) override;
    void Value(std::string_view name, Vector2& value) override;
    void Value(std::string_view name, Vector3& value) override;
    void Value(std::string_view name, Vector4& value) override;
    void Value(std::string_view name, Quaternion& value) override;
    void Value(std::string_view name, Color& value) override;
    void Value(std::string_view name, Rect& value) override;
    void Value(std::string_view name, AnimationCurve& value) override;
    void Enum(std::string_view name, EnumAccess& value) override;
    void Reference(std::string_view name, RefAccess& value) override;
    void List(std::string_view name, ListAccess& value) override;
    void Record(std::string_view name, RecordAccess& value) override;

    // Single precision written with the fewest digits that read back the
    // same value ("0.1", not "0.10000000149011612").
    static double ShortestFloat(float value);

private:
    void Put(std::string_view name, OrderedJson value);
    OrderedJson* out_;
};

}  // namespace engine
