/*
 * Parses runner command lines with the option that scripts dialog answers, checking that repeats
 * are kept in order and that bad values are refused.
 */
#include <gmock/gmock.h>

#include "platform/runner/options.h"

namespace pomki::test {
namespace {

TEST(DialogAnswerOption, RepeatsInOrder) {
    std::string error;
    auto o = ParseRunnerOptions({"--dialog-answer", "no", "--headless", "--dialog-answer", "yes"},
                                error);
    ASSERT_TRUE(o) << error;
    EXPECT_THAT(o->dialogAnswers, ::testing::ElementsAre(false, true));
    EXPECT_THAT(RunnerUsage(), ::testing::HasSubstr("--dialog-answer yes|no"));
}

TEST(DialogAnswerOption, RefusesOtherAnswers) {
    // The match is case-sensitive, so "Yes" is refused like any unknown word, and so is an option
    // with no value after it. The error has to name the option.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--dialog-answer", "Yes"},
                                                 {"--dialog-answer", "maybe"},
                                                 {"--dialog-answer"}}) {
        std::string error;
        EXPECT_FALSE(ParseRunnerOptions(args, error));
        EXPECT_THAT(error, ::testing::HasSubstr("--dialog-answer")) << error;
    }
}

}  // namespace
}  // namespace pomki::test
