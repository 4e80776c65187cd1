/*
 * Builds JSON values in memory and compares their printed text exactly, covering number forms,
 * string escapes and the pretty layout.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/content/json.h"

namespace pomki {
namespace {

TEST(Json, NumbersPrintInShortestRoundTripForm) {
    struct Case {
        Json value;
        const char* text;
    };
    // A float is printed with the digits a float needs: widened to double first, 0.1f would come
    // out as 0.10000000149011612. Negative zero loses its sign, and NaN and infinity become null
    // because JSON has no form for them.
    for (const Case& c :
         {Case{Json::Float(0.1f), "0.1"}, Case{Json::Float(1.0f / 3.0f), "0.33333334"},
          Case{Json::Float(-0.0f), "0"}, Case{Json::Float(1e-7f), "1e-07"},
          Case{Json::Double(0.1), "0.1"}, Case{Json::Int(-2147483648LL), "-2147483648"},
          Case{Json::Float(std::numeric_limits<float>::quiet_NaN()), "null"},
          Case{Json::Double(std::numeric_limits<double>::infinity()), "null"}}) {
        EXPECT_EQ(c.value.ToString(), c.text);
    }
}

TEST(Json, TextsAreEscapedAndUtf8PassesThrough) {
    Json o = Json::Object();
    o.Set("msg", Json::String("ならく\"へ\"\n\\\x01"));
    EXPECT_EQ(o.ToString(), "{\"msg\":\"ならく\\\"へ\\\"\\n\\\\\\u0001\"}");
}

TEST(Json, PrettyOutputKeepsShortValueListsOnOneLine) {
    Json o = Json::Object();
    Json v = Json::Array();
    v.Push(Json::Int(1));
    v.Push(Json::Int(2));
    o.Set("v", std::move(v));
    o.Set("empty", Json::Object());
    EXPECT_EQ(o.ToString(true), "{\n  \"v\": [1,2],\n  \"empty\": {}\n}");
}

}  // namespace
}  // namespace pomki
