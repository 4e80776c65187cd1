/*
 * Checks how the runner's command line takes its ad options: scripted answers add up in order, a
 * provider is kept by name, and arguments it cannot use are refused with a message.
 */
#include <gmock/gmock.h>

#include "platform/runner/options.h"

namespace pomki::test {
namespace {

TEST(AdOptions, ScriptedAnswersAreKeptInOrder) {
    std::string error;
    // A show option sits between the two load options to prove that each kind keeps its own list
    // and order.
    auto o = ParseRunnerOptions({"--headless", "--ad-load", "reward=fail,30", "--ad-show",
                                 "reward=close:20", "--ad-load", "banner=5"},
                                error);
    ASSERT_TRUE(o) << error;
    EXPECT_THAT(o->adLoads, ::testing::ElementsAre("reward=fail,30", "banner=5"));
    EXPECT_THAT(o->adShows, ::testing::ElementsAre("reward=close:20"));
    // Scripted answers do not fill in a provider name by themselves.
    EXPECT_TRUE(o->adProvider.empty());
    o = ParseRunnerOptions({"--ads", "none"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->adProvider, "none");
    EXPECT_THAT(RunnerUsage(), ::testing::HasSubstr("--ads house|none|script"));
}

TEST(AdOptions, RefusesWhatItCannotAnswer) {
    const std::vector<std::vector<std::string>> cases = {
        {"--ads", "admob"},
        {"--ads"},
        {"--ad-load", "reward=soon"},
        {"--ad-load", "movie=10"},
        {"--ad-show", "reward=skip"},
        {"--ads", "house", "--ad-load", "reward=10"},  // scripted answers need the script
    };
    for (const auto& args : cases) {
        std::string error;
        EXPECT_FALSE(ParseRunnerOptions(args, error)) << args.front();
        // The message must name the option; "--ad" fits --ads, --ad-load and --ad-show alike.
        EXPECT_THAT(error, ::testing::HasSubstr("--ad")) << error;
    }
}

}  // namespace
}  // namespace pomki::test
