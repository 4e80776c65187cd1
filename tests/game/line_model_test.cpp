/*
 * Checks on bare worlds, with no game content, when a line's hit points destroy it and how long
 * the binding behind that lasts.
 */
#include <gtest/gtest.h>

#include "line/line_model.h"
#include "support/world_fixture.h"

namespace pomki::test {
namespace {

class LineModelTest : public WorldTest {};

TEST_F(LineModelTest, ControllerDestroysItsLineOnlyBelowZero) {
    GameObject* line = world_->CreateObject("Line");
    auto* creator = line->AddComponent<LineCreator2>();
    creator->Initialize();
    // The Ref reads false once the object is gone, so it can be tested after the destruction. 5 -
    // 5 leaves 0 and the line stays; 0 - 0.01 is below zero and ends it.
    Ref<GameObject> ref = line;
    creator->_model->SetLineHp(5);
    creator->_model->SubLineHp(5);
    Frames(1);
    EXPECT_TRUE(ref) << "exactly zero is not below zero";
    creator->_model->SubLineHp(0.01f);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(LineModelTest, BindingEndsWithTheCreator) {
    GameObject* holder = world_->CreateObject("Holder");
    auto* model = holder->AddComponent<LineModel>();
    auto* controller = holder->AddComponent<LineController>();
    GameObject* binder = world_->CreateObject("Binder");
    auto* creator = binder->AddComponent<LineCreator2>();
    creator->_model = model;
    creator->_controller = controller;
    creator->Bind();
    // The binder goes before the value drops, so only a leftover binding could destroy Holder.
    GameObject::DestroyImmediate(binder);
    model->SetLineHp(-1);
    Frames(1);
    EXPECT_NE(world_->Find("Holder"), nullptr) << "no binding left to act";
}

}  // namespace
}  // namespace pomki::test
