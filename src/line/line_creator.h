#pragma once

#include <memory>
#include <vector>

#include "core/stage_settings.h"
#include "platform/content/template.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry_fwd.h"
#include "platform/engine_audio/audio_clip_field.h"
#include "platform/physics2d/physics_material2d.h"
#include "platform/ui/event_system.h"

namespace pomki {

class LineParent;
class UIPowerCtrl;
namespace engine {
class AudioSource;
}

// Turns the player's strokes into lines: while the pointer is held it grows
// the stroke by one point a frame, spends power for the length added and
// refuses segments through blocked layers; on release the stroke becomes a
// solid line and play starts.
class LineCreator : public Component {
    POMKI_COMPONENT(LineCreator, Component)
  public:
    TemplateRef parentTemplate;
    TemplateRef childCircle;
    TemplateRef childRectangle;
    Color initialLineColor{1, 0.3f, 0.3f, 1};
    Color lineColor{0.25f, 0.25f, 0.3f, 1};
    Color damagedColor{0.9f, 0.2f, 0.2f, 1};
    float usedPower = 1;
    PhysicsMaterial2DRef physMat;
    float lineWidth = 0.25f;
    float MaxHP = 4000;
    float rockDamageRatio = 1;
    ClipPtr lineSFX;
    Ref<engine::AudioSource> _audioSrcLineDraw;
    float lineMass = 2;
    float lineMassRatio = 1.2f;
    Ref<UIPowerCtrl> _powCtrl;
    Ref<LineParent> _lineParent;
    float _lineLength = 0;
    bool isMouseDown = false;
    Ref<GameObject> parentObject;
    Vector3 mousePos;
    std::shared_ptr<const StageSettings> stageSettings;  // the table, loaded at creation
    std::vector<RaycastResult> raycastResults;

    void Awake() override;
    void Update() override;

    bool IsPointerOverUIObject(Vector2 screenPosition);
    bool CrossedProhibitArea(Vector3 originPos, Vector3 secondPos, float width);
    void InitializeLineParams(Vector3 pointer);
    void CompleteLineDraw();
    void ReducePoewr();
    void LoadSetting();
    float calcLineMass() const { return lineMass + _lineLength * lineMassRatio; }
    static void Describe(ClassBuilder<LineCreator>& c);

  private:
    void StopDrawingSound();
};

}  // namespace pomki
