/*
 * Registers the line components and ties a line's durability to its removal. Initialize adds the
 * model and the controller to its own object, then Bind subscribes to the model's change stream.
 * Each later SetLineHp or SubLineHp can then reach OnHpIsZero, which destroys the object.
 */
#include "line/line_model.h"

#include "platform/core/registry.h"

namespace pomki {

POMKI_REGISTER(LineModel);
POMKI_REGISTER(LineController);
POMKI_REGISTER(LineCreator2);
POMKI_REGISTER(LineData);
POMKI_REGISTER(Line);
POMKI_REGISTER(LineChild);

void LineModel::Describe(ClassBuilder<LineModel>& c) {
    c.Method("SetLineHp", &LineModel::SetLineHp).Method("SubLineHp", &LineModel::SubLineHp);
}

void LineController::Describe(ClassBuilder<LineController>& c) {
    c.Field("CollisionStayObjects", &LineController::CollisionStayObjects)
        .Method("OnHpIsZero", &LineController::OnHpIsZero)
        .Method("OnStayCollideObject", &LineController::OnStayCollideObject);
}

void LineCreator2::Describe(ClassBuilder<LineCreator2>& c) {
    c.Method("Initialize", &LineCreator2::Initialize);
}

void LineData::Describe(ClassBuilder<LineData>& c) {
    c.Field("initialLineColor", &LineData::initialLineColor)
        .Field("lineColor", &LineData::lineColor)
        .Field("usedPower", &LineData::usedPower)
        .Field("lineWidth", &LineData::lineWidth)
        .Field("initialHP", &LineData::initialHP)
        .Field("layerNames", &LineData::layerNames);
}

void LineCreator2::Initialize() {
    _model = gameObject()->AddComponent<LineModel>();
    _controller = gameObject()->AddComponent<LineController>();
    Bind();
}

void LineCreator2::Bind() {
    // The stream pointer is set in LineModel::Awake, so Awake must have run by now; otherwise Bind
    // returns and nothing is subscribed.
    if (!_model || !_model->lineHpStream) return;
    Ref<LineController> controller = _controller;
    // Tied to this component: the subscription ends when it is destroyed.
    _model->lineHpStream->Add(this, [controller](const float& hp) {
        // Strictly below zero: with 10 left, a damage of 10 leaves 0 and the line stays, and 1
        // more breaks it.
        if (hp < 0 && controller) controller->OnHpIsZero();
    });
}

}  // namespace pomki
