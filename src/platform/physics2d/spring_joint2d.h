#pragma once

#include "platform/physics2d/joint2d.h"

namespace pomki {

// A spring between the anchors that pulls (and pushes) them towards
// `distance` apart, swinging at `frequency` Hz and settling by `dampingRatio`
// (0 swings on, 1 settles without overshoot). A frequency of 0 makes a rigid
// rod. With autoConfigureDistance the distance is the anchors' distance when
// the joint is connected; setting a distance turns that off. The connected
// anchor is not worked out by default (it would put both anchors at one
// place): it is the connected body's origin, or the world's, unless given.
class SpringJoint2D : public Joint2D {
    POMKI_COMPONENT(SpringJoint2D, Joint2D)
  public:
    SpringJoint2D() : Joint2D(false) {}

    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool automatic);
    float distance() const { return distance_; }
    void SetDistance(float distance);
    float frequency() const { return frequency_; }
    void SetFrequency(float frequency);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

    static void Describe(ClassBuilder<SpringJoint2D>& c);

  protected:
    JointDef MakeDef(const Frame& frame) const override;
    void Settled(const JointDef& def) override;

  private:
    void SetDistanceField(float distance);

    bool autoDistance_ = true;
    float distance_ = 0.005f;
    float frequency_ = 1;
    float dampingRatio_ = 0;
};

}  // namespace pomki
