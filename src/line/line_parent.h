#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry_fwd.h"
#include "platform/core/routine.h"
#include "platform/graphics/material.h"
#include "platform/physics2d/collision2d.h"
#include "platform/physics2d/physics_material2d.h"

namespace pomki {

class Camera;
class LineRenderer;
class ParticleSystem;
class PolygonCollider2D;
class Template;

// A drawn line. While the stroke is drawn it is shaped by pieces (a circle
// at every point, a bar between points); on completion they are replaced by
// an outline collider and a rendered polyline. A finished line wears under
// the bodies pressing on it, shifts towards its damage colour and breaks.
class LineParent : public Component {
    POMKI_COMPONENT(LineParent, Component)
  public:
    static constexpr int kContactCapacity = 20;
    static constexpr const char* _matTexture = "_Texture";
    static constexpr const char* _matOverlayColor = "_OverlayColor";
    static constexpr const char* _matLineShader = "Shader Forge/Line";

    std::vector<Ref<GameObject>> childObjects;
    Ref<PolygonCollider2D> _col;
    std::vector<ContactPoint2D> contacts;
    float MaxHP = 4000;
    float HP = 4000;
    float lineWidth = 0.25f;
    float rockDamageRatio = 1;
    float lastDist = 0;
    Ref<LineRenderer> lineRenderer;
    // The stroke as it is drawn: one polyline through the pieces' points, in the piece
    // material, so the stroke looks the same, smooth edge and colour, before and after the
    // release (separate round pieces would show their overlapping rims as scallops).
    Ref<LineRenderer> strokeRenderer;
    Color initialColor{1, 1, 1, 1};
    Color damageColor{1, 0, 0, 1};
    bool complete = false;
    MaterialRef _material;
    MaterialRef _renderMaterial;
    float _correctGravityForce = 9.8f;
    Ref<ParticleSystem> LineEffect;
    Ref<Camera> _camera;
    Ref<GameObject> LineObj;
    Ref<GameObject> Line_Heart_Reciver;
    Ref<GameObject> mainCamObj;
    Ref<GameObject> Last_Child;
    bool Started = false;
    // Given to every piece made for this stroke (the templates stay as authored).
    PhysicsMaterial2DRef piecePhysicsMaterial;

    void Awake() override;
    void OnDestroy() override;

    void CreateChildren(Vector3 mousePos, const Template& childCircle,
                        const Template& childRectangle);
    void MakeEdgeCollider();
    void SetLineRenderer();
    void DeleteChildren();
    static float GetAim(Vector2 p1, Vector2 p2);
    void SetLineWidth(float width);
    void InitHP(float initialMaxHP, float initialHP);
    void SetDamageRatio(float ratio);
    MaterialRef CreateRenderLineMaterial(Color initColor);
    MaterialRef CreateLineMaterial(Color initColor);
    void SetRenderingMaterialColorTex(Color color, const TextureRef& texture);
    void SetLineMaterialColorTex(Color color, const TextureRef& texture);

    void Colliding();
    float SumGravityForce();
    void damagedColorChange();
    void ChangeLineColor(Color lineColor);
    void LineEffect_Emit();
    Routine WaitAndStart(Vector3 mousepos2);
    Routine WaitAndStart2();

    // The outline's point count, for checks from outside.
    int outlinePointCount() const;
    static void Describe(ClassBuilder<LineParent>& c);

  private:
    Vector3 PointerInWorld() const;
    void ApplyPieceLook(GameObject& piece) const;
};

}  // namespace pomki
