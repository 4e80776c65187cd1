/*
 * Builds a line out of circle and bar pieces while it is drawn, turns them into one collider
 * outline and one polyline, then wears the finished line down under its contacts. childObjects
 * carries the stroke between these stages in circle, bar, circle order. MakeEdgeCollider and
 * SetLineRenderer read the pieces' positions, so both must run before DeleteChildren. Wear starts
 * once complete is set from outside, and the heart object trails the drawing through delayed
 * routines.
 */
#include "line/line_parent.h"

#include "platform/core/registry.h"

#include <cmath>

#include "core/tags.h"
#include "line/stroke_simplifier.h"
#include "platform/camera/camera.h"
#include "platform/content/template.h"
#include "platform/core/content_limits.h"
#include "platform/graphics/line_renderer.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/shader.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/input/input.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/polygon_collider2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

POMKI_REGISTER(LineParent);

void LineParent::Describe(ClassBuilder<LineParent>& c) {
    c.Field("MaxHP", &LineParent::MaxHP)
        .Field("HP", &LineParent::HP)
        .Field("lineWidth", &LineParent::lineWidth)
        .Range(0, kMaxWorldWidth)
        .Field("rockDamageRatio", &LineParent::rockDamageRatio)
        .Field("lastDist", &LineParent::lastDist)
        .Field("initialColor", &LineParent::initialColor)
        .Field("damageColor", &LineParent::damageColor)
        .Field("complete", &LineParent::complete)
        .Field("_correctGravityForce", &LineParent::_correctGravityForce)
        .Field("Last_Child", &LineParent::Last_Child)
        .Field("strokeRenderer", &LineParent::strokeRenderer)
        .Field("Started", &LineParent::Started)
        .ReadOnly("outlinePointCount", &LineParent::outlinePointCount)
        .Method("Colliding", &LineParent::Colliding)
        .Method("MakeEdgeCollider", &LineParent::MakeEdgeCollider)
        .Method("SetLineRenderer", &LineParent::SetLineRenderer)
        .Method("DeleteChildren", &LineParent::DeleteChildren)
        .Method("SetLineWidth", &LineParent::SetLineWidth)
        .Method("SetDamageRatio", &LineParent::SetDamageRatio)
        .Method("damagedColorChange", &LineParent::damagedColorChange)
        .Method("LineEffect_Emit", &LineParent::LineEffect_Emit);
}

// The effect, heart and camera are looked up by name and any of them may be absent, so later uses
// test the handle first.
void LineParent::Awake() {
    _col = GetComponent<PolygonCollider2D>();
    lineRenderer = GetComponent<LineRenderer>();
    childObjects.clear();
    if (GameObject* effect = GameObject::Find("LineEffect")) {
        LineObj = effect;
        LineEffect = effect->GetComponent<ParticleSystem>();
    }
    Line_Heart_Reciver = GameObject::Find("Heart_Reciver");
    if (GameObject* cam = GameObject::Find("Main Camera")) {
        mainCamObj = cam;
        _camera = cam->GetComponent<Camera>();
    }
    // Without a camera PointerInWorld returns raw screen coordinates, so the heart is then left
    // where it is.
    if (GameObject* heart = Line_Heart_Reciver.get(); heart && _camera)
        heart->transform().SetPosition(PointerInWorld());
}

void LineParent::OnDestroy() {
    _material.reset();
}

Vector3 LineParent::PointerInWorld() const {
    // 10 units in front of the camera: on the play plane.
    Vector3 screen = Input::mousePosition();
    screen.z = 10;
    return _camera ? _camera->ScreenToWorldPoint(screen) : screen;
}

float LineParent::GetAim(Vector2 p1, Vector2 p2) {
    // The factor is 180 / pi, giving degrees from -180 to 180: (0, 0) to (1, 1) gives 45. Equal
    // points give 0.
    return std::atan2(p2.y - p1.y, p2.x - p1.x) * 57.29578f;
}

// Works on the instantiated piece. A material or physics material that is not set leaves the piece
// with what its template gave it, so both must be set before the first CreateChildren.
void LineParent::ApplyPieceLook(GameObject& piece) const {
    if (_material) {
        if (auto* sprite = piece.GetComponent<SpriteRenderer>()) sprite->SetMaterial(_material);
    }
    if (piecePhysicsMaterial) {
        if (auto* col = piece.GetComponent<Collider2D>())
            col->SetSharedMaterial(piecePhysicsMaterial);
    }
}

// Adds one stroke point: a circle at mousePos and, from the second point on, a bar joining it to
// the previous circle.
void LineParent::CreateChildren(Vector3 mousePos, const Template& childCircle,
                                const Template& childRectangle) {
    GameObject* circle = GameObject::Instantiate(childCircle, mousePos, 0);
    if (!circle) return;
    ApplyPieceLook(*circle);
    if (!childObjects.empty()) {
        // Must run before the new pieces are pushed: it moves Last_Child to the back of the list,
        // which is still the previous circle here.
        LineEffect_Emit();
        GameObject* last = childObjects.back().get();
        // If the previous piece is gone, the new point stands in for it and the bar gets no
        // length.
        Vector3 p = last ? last->transform().position() : mousePos;
        Vector3 c = circle->transform().position();
        lastDist = Vector2::Distance(p.xy(), c.xy());
        Vector3 mid = (c + p) / 2;
        // From p (0, 0) to c (3, 4) lastDist is 5, the middle is (1.5, 2) and the bar is scaled to
        // 5 by lineWidth. The angle runs from the new point back to the old one, about -127
        // degrees, a half turn from the forward 53.
        GameObject* bar = GameObject::Instantiate(childRectangle, mid, GetAim(c.xy(), p.xy()));
        if (bar) {
            ApplyPieceLook(*bar);
            // The bar goes in ahead of its circle, which puts circles at the even indices where
            // OutlinePieces looks for them.
            childObjects.push_back(bar);
            bar->SetParent(gameObject(), true);
            bar->transform().SetLocalScale({lastDist, lineWidth, 0});
        }
    }
    childObjects.push_back(circle);
    circle->SetParent(gameObject(), true);
    circle->transform().SetLocalScale({lineWidth, lineWidth, 0});
    if (LineRenderer* stroke = strokeRenderer.get()) {
        // The old count is also the new point's index, so the count must grow first: with 2 points
        // it becomes 3 and index 2 is written. Positions are in the line's local space.
        const int n = stroke->positionCount();
        stroke->SetPositionCount(n + 1);
        stroke->SetPosition(n, transform().InverseTransformPoint(circle->transform().position()));
    }
}

namespace {

// Half the width to the left of the direction from a to b; none for a bar of no length.
Vector2 Offset(Vector2 a, Vector2 b, float width) {
    Vector2 d = b - a;
    if (d.magnitude() <= 0.00001f) return {};
    // A quarter turn to the left: for a (0, 0), b (4, 0) and width 0.25, left is (0, 4) and the
    // result (0, 0.125).
    Vector2 left{-d.y, d.x};
    return left.normalized() * (width / 2);
}

// The stroke's pieces as the outline takes them: its circles simplified within a tolerance the
// eye cannot tell (stroke_simplifier.h), with a bar at the middle of each segment between
// them, so a stroke keeps the circle, bar, circle order of its pieces. Mass and power follow
// the drawn length, not these points.
std::vector<Vector2> OutlinePieces(const std::vector<Vector2>& pieces) {
    if (pieces.size() < 3) return pieces;
    std::vector<Vector2> circles;
    // Takes every second piece, starting with the first circle; the bars between are dropped and
    // remade below.
    for (size_t i = 0; i < pieces.size(); i += 2) circles.push_back(pieces[i]);
    std::vector<Vector2> kept = SimplifyStroke(circles);
    std::vector<Vector2> q;
    for (size_t i = 0; i < kept.size(); ++i) {
        // The middles are computed afresh because a segment between kept circles may span several
        // drawn bars. With k circles kept, 2k - 1 points come out, so 64 circles give 127.
        if (i > 0) q.push_back((kept[i - 1] + kept[i]) / 2);
        q.push_back(kept[i]);
    }
    return q;
}

}  // namespace

// Builds the collider path from the pieces still alive, in local space, and starts the delay after
// which Started is set.
void LineParent::MakeEdgeCollider() {
    StartRoutine(WaitAndStart2());
    std::vector<Vector2> drawn;
    for (const Ref<GameObject>& piece : childObjects) {
        if (GameObject* o = piece.get())
            drawn.push_back(transform().InverseTransformPoint(o->transform().position()).xy());
    }
    const std::vector<Vector2> q = OutlinePieces(drawn);
    size_t n = q.size();
    std::vector<Vector2> outline;
    // Goes out along the left side of the stroke. Each segment adds both its ends, since
    // neighbouring segments can have different offsets where the stroke bends.
    for (size_t i = 1; i < n; ++i) {
        Vector2 o = Offset(q[i - 1], q[i], lineWidth);
        outline.push_back(q[i - 1] + o);
        outline.push_back(q[i] + o);
    }
    // Comes back from the last point to the first. Left of the reversed direction is the stroke's
    // right side, so both runs form one loop: (0, 0), (1, 0), (2, 0) at width 0.25 give 4 points
    // at y 0.125 and 4 at y -0.125. Writing k + 1 < n keeps the unsigned count from wrapping when
    // there are no pieces.
    for (size_t k = 0; k + 1 < n; ++k) {
        Vector2 a = q[n - 1 - k], b = q[n - 2 - k];
        Vector2 o = Offset(a, b, lineWidth);
        outline.push_back(a + o);
        outline.push_back(b + o);
    }
    if (PolygonCollider2D* col = _col.get()) {
        col->SetPathCount(1);
        col->SetPath(0, outline);
    }
}

int LineParent::outlinePointCount() const {
    const PolygonCollider2D* col = _col.get();
    // Gives 0 without a collider or a path; otherwise the path holds 4 points for each segment of
    // the simplified stroke.
    return col && col->pathCount() > 0 ? static_cast<int>(col->GetPath(0).size()) : 0;
}

// Uses the pieces unsimplified, so the visible line follows the stroke as drawn while the collider
// has fewer points. The bar middles lie on the straight between two circles and add no bend.
void LineParent::SetLineRenderer() {
    std::vector<Vector3> points;
    for (const Ref<GameObject>& piece : childObjects) {
        if (GameObject* o = piece.get())
            points.push_back(transform().InverseTransformPoint(o->transform().position()));
    }
    if (LineRenderer* lr = lineRenderer.get()) {
        lr->SetPositionCount(static_cast<int>(points.size()));
        lr->SetPositions(points);
    }
}

void LineParent::DeleteChildren() {
    // The list itself is not cleared, so code that walks childObjects afterwards must test each
    // handle.
    for (const Ref<GameObject>& piece : childObjects) GameObject::Destroy(piece.get());
    // The finished polyline takes over from the stroke's.
    if (LineRenderer* stroke = strokeRenderer.get()) stroke->SetPositionCount(0);
}

// Pieces already made keep their scale and a finished collider keeps its outline, so the width has
// to be set before drawing starts.
void LineParent::SetLineWidth(float width) {
    lineWidth = width;
    if (LineRenderer* lr = lineRenderer.get()) lr->SetWidth(width);
    if (LineRenderer* stroke = strokeRenderer.get()) stroke->SetWidth(width);
}

void LineParent::InitHP(float initialMaxHP, float initialHP) {
    // damagedColorChange divides by MaxHP, so it must be above zero.
    MaxHP = initialMaxHP;
    HP = initialHP;
}

void LineParent::SetDamageRatio(float ratio) {
    rockDamageRatio = ratio;
}

static MaterialRef MakeLineMaterial(Color initColor) {
    MaterialRef m = Material::Create(Shader::Find(LineParent::_matLineShader));
    m->SetColor(LineParent::_matOverlayColor, initColor);
    m->SetTexture(LineParent::_matTexture, nullptr);
    return m;
}

MaterialRef LineParent::CreateRenderLineMaterial(Color initColor) {
    // Only stores and returns the material; the caller has to put it on a renderer.
    // CreateLineMaterial, by contrast, hands its material to the stroke renderer itself.
    return _renderMaterial = MakeLineMaterial(initColor);
}

MaterialRef LineParent::CreateLineMaterial(Color initColor) {
    _material = MakeLineMaterial(initColor);
    if (LineRenderer* stroke = strokeRenderer.get()) stroke->SetMaterial(_material);
    return _material;
}

void LineParent::SetRenderingMaterialColorTex(Color color, const TextureRef& texture) {
    if (!_renderMaterial) return;
    _renderMaterial->SetColor(_matOverlayColor, color);
    // A null texture means keep the current one, which lets damagedColorChange alter the colour
    // alone.
    if (texture) _renderMaterial->SetTexture(_matTexture, texture);
}

void LineParent::SetLineMaterialColorTex(Color color, const TextureRef& texture) {
    if (!_material) return;
    _material->SetColor(_matOverlayColor, color);
    if (texture) _material->SetTexture(_matTexture, texture);
}

// Adds up how squarely gravity presses each contact into the line. Mass plays no part: a body
// touching at two points counts twice, however light it is.
float LineParent::SumGravityForce() {
    contacts.assign(kContactCapacity, ContactPoint2D{});
    int count = _col ? _col->GetContacts(contacts) : 0;
    Vector2 g = Physics2D::gravity();
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        const ContactPoint2D& cp = contacts[i];
        Rigidbody2D* other = cp.rigidbody.get();
        // Contacts without a rigidbody and contacts with other lines cause no wear.
        if (!other || other->gameObject()->CompareTag(TagName::LINE)) continue;
        // The normal points from the other body towards the line: a body on top presses down.
        float press = Vector2::Dot(g, cp.normal);
        // With gravity (0, -9.8), a body on top has normal (0, -1) and gives 9.8; one underneath
        // has (0, 1), gives -9.8 and is skipped. It must not reduce the sum.
        if (press <= 0) continue;
        sum += other->gameObject()->CompareTag(TagName::ROCK) ? press * rockDamageRatio : press;
    }
    return sum;
}

void LineParent::Colliding() {
    if (!complete) return;
    // With gravity at 9.8 and the default divisor, one contact from straight above costs 1 HP per
    // call. Elapsed time is not used, so the rate of calls sets the speed of wear.
    HP -= SumGravityForce() / _correctGravityForce;
    if (HP < 0) GameObject::Destroy(gameObject());
    damagedColorChange();
}

void LineParent::damagedColorChange() {
    // The damage share, from 0 at full HP to 1 at zero; the clamp holds it there when HP has gone
    // negative. At 3000 of 4000 it is 0.25, which turns the default white into (1, 0.75, 0.75).
    float t = mathf::Clamp01(1 - HP / MaxHP);
    Color c{initialColor.r + (damageColor.r - initialColor.r) * t,
            initialColor.g + (damageColor.g - initialColor.g) * t,
            initialColor.b + (damageColor.b - initialColor.b) * t,
            initialColor.a + (damageColor.a - initialColor.a) * t};
    SetRenderingMaterialColorTex(c, nullptr);
}

// Tints the sprites of the remaining pieces only; the polylines take their colour from their
// materials.
void LineParent::ChangeLineColor(Color lineColor) {
    for (const Ref<GameObject>& piece : childObjects) {
        if (GameObject* o = piece.get()) {
            if (auto* sprite = o->GetComponent<SpriteRenderer>()) sprite->color = lineColor;
        }
    }
}

void LineParent::LineEffect_Emit() {
    GameObject* last = childObjects.empty() ? nullptr : childObjects.back().get();
    if (Last_Child && last) Last_Child->transform().SetPosition(last->transform().position());
    Vector3 p = PointerInWorld();
    if (GameObject* effect = LineObj.get()) effect->transform().SetPosition(p);
    if (ParticleSystem* ps = LineEffect.get()) ps->Emit(1);
    // The pointer position is taken now and used a second later, so the heart follows the drawing
    // with a delay.
    StartRoutine(WaitAndStart(p));
}

// The position is passed by value because the routine outlives the call; a reference would dangle
// after the wait.
Routine LineParent::WaitAndStart(Vector3 mousepos2) {
    co_await WaitForSeconds(1);
    GameObject* heart = Line_Heart_Reciver.get();
    if (!heart) co_return;
    // Started is read after the wait. An emit 0.1 s before MakeEdgeCollider wakes 0.9 s after it,
    // past the 0.8 s delay, and goes to Last_Child; one 0.5 s before still goes to its pointer
    // position.
    if (Started && Last_Child) {
        heart->transform().SetPosition(Last_Child->transform().position() + Vector3{0, 0, -40});
    } else {
        heart->transform().SetPosition(mousepos2);
    }
}

Routine LineParent::WaitAndStart2() {
    co_await WaitForSeconds(0.8f);
    Started = true;
}

}  // namespace pomki
