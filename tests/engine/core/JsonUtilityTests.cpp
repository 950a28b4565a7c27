/*
 * Turns plain structs into JSON text and back through their Fields methods, then checks the exact
 * text, the values that return and what bad input does. The order of the calls in Fields sets the
 * order of the members in the text. Enum names are tested apart from this, because JSON stores
 * enums as numbers. The last test covers curves, whose tangents may be infinite.
 */
#include <gtest/gtest.h>

#include "engine/core/AnimationCurve.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/Vector3.h"

#include <limits>

using namespace engine;

namespace {

enum class Group { Skin = 0, Pin = 1, Skin2 = 2 };

struct SkinData {
    Group groupType = Group::Skin;
    int32_t skinId = 0;
    int32_t colorId = 0;
    void Fields(FieldVisitor& v) {
        v("groupType", groupType);
        v("skinId", skinId);
        v("colorId", colorId);
    }
};

struct Record {
    int64_t coins = 0;
    // 0.1 has no exact binary form; the expected text shows that it is written in its short float
    // form, not with the digits it would gain as a double.
    float ratio = 0.1f;
    std::string name = "x";
    std::vector<bool> unlockList;
    std::vector<SkinData> skins;
    Vector3 at{1, 2, 3};
    void Fields(FieldVisitor& v) {
        v("coins", coins);
        v("ratio", ratio);
        v("name", name);
        v("unlockList", unlockList);
        v("skins", skins);
        v("at", at);
    }
};

}  // namespace

TEST(JsonUtility, WritesCompactInDeclarationOrderWithNumbersForEnums) {
    SkinData d{Group::Skin2, 7, 3};
    EXPECT_EQ(JsonUtility::ToJson(d), R"({"groupType":2,"skinId":7,"colorId":3})");
    Record r;
    // Passing through a double would turn the last digit into 2, so 64-bit integers have to be
    // written as integers.
    r.coins = 9007199254740993;  // not representable as a double
    r.unlockList = {true, false};
    r.skins = {d};
    // Whole floats keep a ".0" while integers have none, and there are no spaces. Any change to
    // this format breaks the exact comparison.
    EXPECT_EQ(JsonUtility::ToJson(r),
              R"({"coins":9007199254740993,"ratio":0.1,"name":"x","unlockList":[true,false],)"
              R"("skins":[{"groupType":2,"skinId":7,"colorId":3}],"at":{"x":1.0,"y":2.0,"z":3.0}})");
}

TEST(JsonUtility, RoundTripsAndOverwriteKeepsAbsentMembers) {
    Record r;
    r.coins = 123456789012345;
    r.unlockList = {false, true, true};
    r.skins = {{Group::Pin, 4, 1}};
    const Record back = JsonUtility::FromJson<Record>(JsonUtility::ToJson(r));
    EXPECT_EQ(back.coins, r.coins);
    EXPECT_EQ(back.unlockList, r.unlockList);
    EXPECT_EQ(back.skins[0].groupType, Group::Pin);

    // The text names only coins, so name has to keep the value it had before the call.
    Record target;
    target.name = "kept";
    target.coins = 5;
    JsonUtility::FromJsonOverwrite(R"({"coins": 42})", target);
    EXPECT_EQ(target.coins, 42);
    EXPECT_EQ(target.name, "kept");
}

TEST(JsonUtility, BadTextThrowsAndLeavesTheRecordAlone) {
    // In the last text coins is fine and only skins is wrong. coins must still be 5 afterwards, so
    // nothing may be stored until the whole text has been accepted.
    const char* bad[] = {"{", "[]", R"({"coins": "many"})", R"({"coins": 1, "skins": 3})"};
    for (const char* text : bad) {
        Record target;
        target.coins = 5;
        EXPECT_THROW(JsonUtility::FromJsonOverwrite(text, target), JsonError) << text;
        EXPECT_EQ(target.coins, 5) << text;
    }
}

ENGINE_ENUM_NAMES(Group, {"Skin", 0}, {"Pin", 1}, {"Skin2", 2})

TEST(EnumNames, NamesAndUndefinedValues) {
    EXPECT_EQ(EnumName(Group::Pin), "Pin");
    EXPECT_EQ(EnumName(static_cast<Group>(9)), "9") << "an undefined value prints as its number";
    EXPECT_EQ(EnumParse<Group>("Skin2"), Group::Skin2);
    // An unknown name gives an empty optional instead of an exception or a default value.
    EXPECT_FALSE(EnumParse<Group>("Nope").has_value());
}

namespace {
struct CurveHolder {
    AnimationCurve curve;
    void Fields(FieldVisitor& v) { v("curve", curve); }
};
}  // namespace

TEST(JsonUtility, CurvesRoundTripIncludingSteppedTangents) {
    CurveHolder h;
    // An infinite outgoing tangent on the first key makes the curve hold its value until the next
    // key.
    h.curve = AnimationCurve({Keyframe(0, 0, 0, std::numeric_limits<float>::infinity()), Keyframe(1, 1)});
    h.curve.postWrapMode = WrapMode::PingPong;
    const std::string text = JsonUtility::ToJson(h);
    // JSON has no number for infinity, so it is written as a string.
    EXPECT_NE(text.find("\"inf\""), std::string::npos) << text;
    const CurveHolder back = JsonUtility::FromJson<CurveHolder>(text);
    EXPECT_EQ(back.curve.keys(), h.curve.keys());
    EXPECT_EQ(back.curve.postWrapMode, WrapMode::PingPong);
    // Halfway between the keys an ordinary curve would have begun to rise towards 1; a result of
    // exactly 0 shows that the step survived the text.
    EXPECT_EQ(back.curve.Evaluate(0.5f), 0.0f) << "a step holds the left value";
}
