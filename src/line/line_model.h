#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/event_list.h"
#include "platform/core/reactive.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// A line's durability as an observable value. No stage uses this model; the
// drawn lines keep their durability on the line body itself.
class LineModel : public Component {
    POMKI_COMPONENT(LineModel, Component)
  public:
    ReactiveProperty<float> lineHp{0};
    // The stream the binding reads: the change stream of lineHp.
    Event<const float&>* lineHpStream = nullptr;

    void Awake() override { lineHpStream = &lineHp.changes(); }
    void SetLineHp(float hp) { lineHp.SetValue(hp); }
    void SubLineHp(float damagePoint) { lineHp.SetValue(lineHp.value() - damagePoint); }
    static void Describe(ClassBuilder<LineModel>& c);
};

class LineController : public Component {
    POMKI_COMPONENT(LineController, Component)
  public:
    EventList CollisionStayObjects;
    void OnHpIsZero() { GameObject::Destroy(gameObject()); }
    void OnStayCollideObject() {}
    static void Describe(ClassBuilder<LineController>& c);
};

// Wires a model to a controller: the controller's line goes once the
// durability drops below zero.
class LineCreator2 : public Component {
    POMKI_COMPONENT(LineCreator2, Component)
  public:
    Ref<LineModel> _model;
    Ref<LineController> _controller;

    // The model and controller go on this component's own object, so the
    // controller has a line to destroy.
    void Initialize();
    void Bind();
    void InitializeParams() {}
    void SetEvent() {}
    void OnLineCollideObject() {}
    static void Describe(ClassBuilder<LineCreator2>& c);
};

// Parameters of the alternative line model; no behaviour.
class LineData : public Component {
    POMKI_COMPONENT(LineData, Component)
  public:
    Color initialLineColor{1, 1, 1, 1};
    Color lineColor{1, 1, 1, 1};
    float usedPower = 1;
    float lineWidth = 0.25f;
    float initialHP = 10;
    std::vector<std::string> layerNames;
    static void Describe(ClassBuilder<LineData>& c);
};

// Markers without fields or behaviour.
class Line : public Component {
    POMKI_COMPONENT(Line, Component)
};
class LineChild : public Component {
    POMKI_COMPONENT(LineChild, Component)
};

}  // namespace pomki
