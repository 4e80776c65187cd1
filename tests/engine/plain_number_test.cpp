// The plain-number reader gives yaml-cpp's value for every text it takes, and leaves every other
// text to yaml-cpp.
#include "platform/core/plain_number.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace pomki {
namespace {

template <class T>
void ExpectSameAsYaml(const std::string& text) {
    T plain{};
    ASSERT_TRUE(ReadPlainNumber(text, plain)) << text;
    T yaml{};
    ASSERT_TRUE(YAML::convert<T>::decode(YAML::Node(text), yaml)) << text;
    // Bit for bit: -0 stays -0, and the last digit of a float rounds the same way.
    EXPECT_EQ(0, std::memcmp(&plain, &yaml, sizeof(T))) << text << ": " << plain << " vs " << yaml;
}

TEST(PlainNumber, TakesPlainDecimalsWithYamlsValue) {
    for (const char* text : {"0", "-0", "7", "-12", "360", "2147483647", "-2147483648"}) {
        ExpectSameAsYaml<int>(text);
        ExpectSameAsYaml<float>(text);
        ExpectSameAsYaml<double>(text);
    }
    ExpectSameAsYaml<long long>("-9223372036854775808");  // NOLINT(google-runtime-int)
    ExpectSameAsYaml<long>("9223372036854775807");        // NOLINT(google-runtime-int)
    for (const char* text :
         {"0.5", "-0.0", "1.5e3", "2E-2", "1e+2", "0.1", "3.4028234e38", "16.666666666666668",
          "0.30000000000000004", "123456789.123456789", "1.17549435e-38", "-4.2"}) {
        ExpectSameAsYaml<float>(text);
        ExpectSameAsYaml<double>(text);
    }
}

TEST(PlainNumber, AgreesWithYamlOnManyDecimals) {
    std::mt19937 random(20260101);  // fixed: the same texts every run
    std::uniform_int_distribution<int> digit(0, 9), length(1, 12), exponent(-40, 40), coin(0, 3);
    for (int i = 0; i < 4000; ++i) {
        std::string text = coin(random) == 0 ? "-" : "";
        text += std::to_string(1 + digit(random) % 9);
        for (int n = length(random); n > 1; --n) text += static_cast<char>('0' + digit(random));
        if (coin(random) != 0) {
            text += '.';
            for (int n = length(random); n > 0; --n) text += static_cast<char>('0' + digit(random));
        }
        if (coin(random) == 0) text += "e" + std::to_string(exponent(random) % 30);
        ExpectSameAsYaml<double>(text);
        float f = 0;
        if (ReadPlainNumber(text, f)) ExpectSameAsYaml<float>(text);
    }
}

TEST(PlainNumber, LeavesEveryOtherTextToYaml) {
    // Signs, spaces, bases, leading zeros (octal to yaml-cpp), bare points, names and values out
    // of range: yaml-cpp decides these, and words the refusal.
    for (const char* text : {"", "-", "+1", " 1", "1 ", "0x10", "010", "-07", "1.0", "1e3",
                             "2147483648", "-2147483649", "one", ".inf", "1_000"}) {
        int v = 0;
        EXPECT_FALSE(ReadPlainNumber(text, v)) << text;
    }
    for (const char* text : {"", "-", "+1.5", " 1", "1 ", ".5", "5.", "1e", "1e+", "0x1p3", ".inf",
                             "-.inf", ".nan", "nan", "inf", "1,5", "1.5f", "1e39"}) {
        float v = 0;
        EXPECT_FALSE(ReadPlainNumber(text, v)) << text;
    }
    double d = 0;
    EXPECT_FALSE(ReadPlainNumber("1e309", d));
    EXPECT_TRUE(ReadPlainNumber("1e308", d));
}

}  // namespace
}  // namespace pomki
