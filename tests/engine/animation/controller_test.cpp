/*
 * Checks how controller YAML becomes a state machine and how broken machines are refused. Names in
 * the text turn into indices: transitions, the default state and speed parameters refer to
 * positions in the lists of states and parameters. One test reads a complete machine and follows
 * those indices, and the other runs a table of faulty texts and compares the line and reason of
 * each LoadError.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_fixture.h"
#include "platform/animation/state_hash.h"
#include "platform/content/load_error.h"

namespace pomki::test {
namespace {

// With no content in the context a clip cannot be looked up by name, which the "Walk" case below
// relies on.
AnimatorControllerPtr ParseController(const std::string& yaml) {
    LoadContext ctx("controller.yaml", nullptr);
    return AnimatorController::Parse(YAML::Load(yaml), ctx, "Test");
}

TEST(AnimatorControllerTest, ReadsParametersStatesAndTransitions) {
    auto c = ParseController(
        "parameters: {Speed: 0.5, On: true, Go: trigger}\n"
        "default: B\n"
        "states:\n"
        "  - {name: A, speed: 2, speedParameter: Speed}\n"
        "  - name: B\n"
        "    transitions:\n"
        "      - {to: A, exitTime: 0.75, offset: 0.25, conditions: [{trigger: Go}, {bool: On, "
        "is: false}, {float: Speed, less: 1}]}\n"
        "any:\n"
        "  - {to: B, conditions: [{float: Speed, greater: 3}]}\n");
    // An assertion rather than an expectation, because the lines below index into the list and
    // must not run if it is short.
    ASSERT_EQ(c->parameters.size(), 3u);
    EXPECT_EQ(c->parameters[0].type, ParameterType::Float);
    EXPECT_FLOAT_EQ(c->parameters[0].defaultFloat, 0.5f);
    EXPECT_EQ(c->parameters[1].type, ParameterType::Bool);
    EXPECT_TRUE(c->parameters[1].defaultBool);
    EXPECT_EQ(c->parameters[2].type, ParameterType::Trigger);
    // The file names B, and B is the second state, so the index is 1. Without this check a parser
    // that ignored the key and took the first state would go unnoticed.
    EXPECT_EQ(c->defaultState, 1);
    // States can be found by the hash of the name with its layer in front, not just by the short
    // name.
    EXPECT_EQ(c->FindState(StringToHash("Base Layer.A")), 0);
    EXPECT_FLOAT_EQ(c->states[0].speed, 2);
    // An index into the parameters, where Speed comes first, so 0 here is a real reference and not
    // an empty value.
    EXPECT_EQ(c->states[0].speedParameter, 0);
    EXPECT_FLOAT_EQ(c->states[0].clip->length, 1);  // an empty state lasts a second
    // B refers to A by name and the parser stores A's index, 0. Using at() makes a missing
    // transition throw instead of reading past the end.
    const AnimatorTransition& t = c->states[1].transitions.at(0);
    EXPECT_EQ(t.to, 0);
    EXPECT_TRUE(t.hasExitTime);
    EXPECT_FLOAT_EQ(t.exitTime, 0.75f);
    EXPECT_FLOAT_EQ(t.offset, 0.25f);
    ASSERT_EQ(t.conditions.size(), 3u);
    // The text says "is: false", which turns a bool condition into its negated mode.
    EXPECT_EQ(t.conditions[1].mode, AnimatorCondition::Mode::IfNot);
    EXPECT_EQ(t.conditions[2].mode, AnimatorCondition::Mode::Less);
    EXPECT_EQ(c->anyState.at(0).conditions.at(0).mode, AnimatorCondition::Mode::Greater);
}

TEST(AnimatorControllerTest, RefusesBrokenMachinesAtTheirPosition) {
    struct Bad {
        const char* yaml;
        int line;
        const char* reason;
    };
    const std::vector<Bad> cases = {
        {"states:\n  - name: A\n    transitions: [{to: Z, exitTime: 1}]\n", 3, "no state \"Z\""},
        {"states:\n  - name: A\n    transitions: [{to: A}]\n", 3,
         "needs conditions or an exit time"},
        {"states:\n  - name: A\n    transitions:\n      - {to: A, conditions: [{trigger: Go}]}\n",
         4, "no parameter \"Go\""},
        {"parameters: {Go: trigger}\nstates:\n  - name: A\n    transitions:\n"
         "      - {to: A, conditions: [{float: Go, less: 1}]}\n",
         5, "not a float"},
        {"parameters: {Go: trigger}\nstates:\n  - {name: A, speedParameter: Go}\n", 3,
         "not a float"},
        {"states:\n  - name: A\n  - name: A\n", 3, "twice"},
        {"states: []\n", 1, "needs a list of states"},
        {"parameters: {Speed: fast}\nstates: [{name: A}]\n", 1, "trigger, true, false or a number"},
        {"states:\n  - name: A\n    transitions: [{to: A, exitTime: 1.5}]\n", 3, "never comes"},
        {"states: [{name: A}]\ndefault: B\n", 2, "no state \"B\""},
        {"states:\n  - {name: A, clip: Walk}\n", 2, "no clip \"Walk\""},
        {"parameters: {On: true}\nstates:\n  - name: A\n    transitions:\n"
         "      - {to: A, conditions: [{bool: On, greater: 1}]}\n",
         5, "takes is: only"},
    };
    for (const Bad& b : cases) {
        try {
            ParseController(b.yaml);
            ADD_FAILURE() << "accepted: " << b.yaml;
        } catch (const LoadError& e) {
            EXPECT_EQ(e.line(), b.line) << b.yaml << e.what();
            // Just a part of the reason is compared, so the rest of the wording may change without
            // breaking the case.
            EXPECT_NE(e.reason().find(b.reason), std::string::npos) << b.yaml << e.what();
        }
    }
}

}  // namespace
}  // namespace pomki::test
