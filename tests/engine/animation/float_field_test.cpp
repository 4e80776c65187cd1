/*
 * Exercises the float accessors that registered fields hand out by part name. A test looks a field
 * up in the class info of AnimProbe, asks its floatPart for an accessor, and then sets and gets
 * through that on a probe object. Covered are plain floats, parts of colours and vectors, list
 * elements, a property with a setter, and names that must yield no accessor.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation_fixture.h"
#include "platform/core/registry.h"

namespace pomki::test {
namespace {

// The registry's float access to fields, which animation clips write through.
TEST(FloatFieldTest, FloatPartsOfRegisteredFields) {
    const ClassInfo& info = AnimProbe::StaticClass();
    AnimProbe probe;
    struct Case {
        const char* field;
        const char* part;
        // Points into the probe above, so the accessor can be checked against the real member in
        // both directions.
        float* slot;
    };
    const Case cases[] = {
        {"glow", "", &probe.glow},           {"tint", "r", &probe.tint.r},
        {"tint", "a", &probe.tint.a},        {"offset", "y", &probe.offset.y},
        {"weights", "2", &probe.weights[2]},
    };
    for (const Case& c : cases) {
        const FieldInfo* f = info.FindField(c.field);
        // Asserted because the next line goes through f and calls floatPart.
        ASSERT_TRUE(f && f->floatPart) << c.field;
        FloatAccess access = f->floatPart(c.part);
        ASSERT_TRUE(access) << c.field << "." << c.part;
        // 0.625 and 0.25 are exact in binary, so the checks can compare with plain equality.
        access.set(probe, 0.625f);
        EXPECT_EQ(*c.slot, 0.625f) << c.field << "." << c.part;
        *c.slot = 0.25f;
        EXPECT_EQ(access.get(probe), 0.25f) << c.field << "." << c.part;
    }
    EXPECT_FLOAT_EQ(probe.tint.g, 1);  // neighbours untouched
    EXPECT_FLOAT_EQ(probe.offset.x, 0);
}

TEST(FloatFieldTest, OnlyFloatsAndTheirPartsAreAnimatable) {
    const ClassInfo& info = AnimProbe::StaticClass();
    EXPECT_FALSE(info.FindField("hits")->floatPart);  // an int
    EXPECT_FALSE(info.FindField("response")->floatPart);
    // A bare float answers to the empty part name, while a colour needs a named part.
    EXPECT_FALSE(info.FindField("glow")->floatPart("x"));
    EXPECT_FALSE(info.FindField("tint")->floatPart(""));
    EXPECT_FALSE(info.FindField("offset")->floatPart("z"));  // a Vector2
    EXPECT_FALSE(info.FindField("weights")->floatPart("-1"));

    // An index past the list's current end reads 0 and writes nothing.
    AnimProbe probe;
    // The accessor exists although the list has three elements, as the index is weighed against
    // the object only on use.
    FloatAccess far = info.FindField("weights")->floatPart("7");
    ASSERT_TRUE(far);
    far.set(probe, 3);
    EXPECT_EQ(far.get(probe), 0);
    EXPECT_EQ(probe.weights.size(), 3u);
}

TEST(FloatFieldTest, PropertyIsWrittenThroughItsSetter) {
    AnimProbe probe;
    FloatAccess level = AnimProbe::StaticClass().FindField("level")->floatPart("");
    ASSERT_TRUE(level);
    level.set(probe, 2.5f);
    EXPECT_EQ(probe.level(), 2.5f);
    // The value alone could not tell a call of the setter from a direct write; the count can.
    EXPECT_EQ(probe.levelWrites, 1);
    EXPECT_EQ(level.get(probe), 2.5f);
}

}  // namespace
}  // namespace pomki::test
