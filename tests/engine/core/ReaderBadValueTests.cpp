// Values in object files that once crashed the reader (out-of-range numbers,
// curve keys of the wrong kind, a second transform) are refused with the
// field named, and their well-formed neighbours still read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/ObjectReader.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;
using coretest::CoreTest;

namespace {

// A component with one integer and one curve, the two kinds of field whose bad values are tried
// below.
class ReaderProbe : public Behaviour {
public:
    int32_t count = 0;
    AnimationCurve curve;
    void Fields(FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("count", count);
        v("curve", curve);
    }
};

// Two empty subclasses are enough to ask for two transforms on one object, either of different
// types or of the same type twice.
class ReaderWideTransform : public Transform {};
class ReaderTallTransform : public Transform {};

}  // namespace

ENGINE_REGISTER_TYPE(ReaderProbe)
ENGINE_REGISTER_TYPE(ReaderWideTransform)
ENGINE_REGISTER_TYPE(ReaderTallTransform)

namespace {

class ReaderBadValues : public CoreTest {
protected:
    GameObject* Read(const std::string& text, std::vector<std::string>& errors) {
        return ObjectReader::ReadTemplate(Json::parse(text), "Probe.json", errors);
    }
    // Wraps field text in a one-component object. The fixed part ends in a comma, so fields must
    // hold at least one member.
    static std::string Probe(const std::string& fields) {
        return R"({"components": [{"type": "ReaderProbe", )" + fields + "}]}";
    }
};

TEST_F(ReaderBadValues, AreRefusedWithTheFieldNamed) {
    struct Case {
        std::string text;
        const char* error;
    };
    // Each error is a fragment of the full message. 1e300 and -3e9 both lie outside the 32-bit
    // range, whose lowest value is -2147483648, and the curve cases put text or an array where a
    // key needs a number.
    const Case cases[] = {
        {Probe(R"("count": 1e300)"), "count: expected a whole number in 32-bit range"},
        {Probe(R"("count": -3e9)"), "count: expected a whole number in 32-bit range"},
        {Probe(R"("curve": {"keys": [{"time": "soon", "value": 1}]})"), "curve: expected a curve"},
        {Probe(R"("curve": {"keys": [{"time": 0, "inTangent": [1]}]})"), "curve: expected a curve"},
        {R"({"components": [{"type": "ReaderTallTransform"}, {"type": "ReaderWideTransform"}]})", "one transform"},
        {R"({"components": [{"type": "ReaderWideTransform"}, {"type": "ReaderWideTransform"}]})", "one transform"},
    };
    for (const Case& c : cases) {
        // A new list per case, so the count of exactly one error belongs to that case.
        std::vector<std::string> errors;
        EXPECT_EQ(Read(c.text, errors), nullptr) << c.text;
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("Probe.json: root.components["), std::string::npos) << errors[0];
    }
}

TEST_F(ReaderBadValues, WellFormedNeighboursStillRead) {
    std::vector<std::string> errors;
    // The count is the lowest allowed value, written with a decimal point, and the keys use both
    // accepted forms, an object and a plain array.
    GameObject* go = Read(Probe(R"("count": -2147483648.0, "curve": {"keys": [{"time": 1, "value": 2}, [3, 4]]})"),
                          errors);
    ASSERT_NE(go, nullptr) << (errors.empty() ? "" : errors[0]);
    auto* probe = go->GetComponent<ReaderProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, INT32_MIN);
    ASSERT_EQ(probe->curve.keys().size(), 2u);
    EXPECT_EQ(probe->curve.keys()[0].time, 1.0f);
    EXPECT_EQ(probe->curve.keys()[0].value, 2.0f);
    EXPECT_EQ(probe->curve.keys()[0].inTangent, 0.0f);

    // One transform of a derived class replaces the plain one, as before.
    GameObject* wide = Read(R"({"position": [1, 2, 3], "components": [{"type": "ReaderWideTransform"}]})", errors);
    ASSERT_NE(wide, nullptr) << (errors.empty() ? "" : errors[0]);
    // The cast proves that the object's own transform is of the derived class; the check after it
    // shows that the position given at object level has reached it.
    EXPECT_NE(dynamic_cast<ReaderWideTransform*>(wide->transform()), nullptr);
    EXPECT_EQ(wide->transform()->localPosition().z, 3.0f);
}

}  // namespace
