/*
 * Turns a mouse drag into a physical line. A press makes InitializeLineParams spawn a LineParent
 * with its physics off, each held frame adds pieces to it and pays for them from the power gauge,
 * and the release has CompleteLineDraw turn it into a finished body and starts the game.
 * `_lineParent` is the stroke in progress and is empty between strokes and after a cancelled one;
 * `isMouseDown` follows the button separately. Update handles press, release and drawing in that
 * order, so a new stroke can get its first piece in the frame of the press.
 */
#include "line/line_creator.h"

#include "platform/core/registry.h"

#include "core/game_manager.h"
#include "core/layers.h"
#include "line/line_parent.h"
#include "line/ui_power_ctrl.h"
#include "platform/camera/camera.h"
#include "platform/engine_audio/audio_source.h"
#include "platform/graphics/line_renderer.h"
#include "platform/input/input.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "save/save_data_manager.h"
#include "sound/audio_mixer_manager.h"
#include "sound/audio_source_extention.h"
#include "sound/sound_manager.h"

namespace pomki {

POMKI_REGISTER(LineCreator);

void LineCreator::Describe(ClassBuilder<LineCreator>& c) {
    c.Field("parentTemplate", &LineCreator::parentTemplate)
        .Field("childCircle", &LineCreator::childCircle)
        .Field("childRectangle", &LineCreator::childRectangle)
        .Field("initialLineColor", &LineCreator::initialLineColor)
        .Field("lineColor", &LineCreator::lineColor)
        .Field("damagedColor", &LineCreator::damagedColor)
        .Field("usedPower", &LineCreator::usedPower)
        .Field("physMat", &LineCreator::physMat)
        .Field("lineWidth", &LineCreator::lineWidth)
        .Field("MaxHP", &LineCreator::MaxHP)
        .Field("rockDamageRatio", &LineCreator::rockDamageRatio)
        .Field("lineSFX", &LineCreator::lineSFX)
        .Field("lineMass", &LineCreator::lineMass)
        .Field("lineMassRatio", &LineCreator::lineMassRatio)
        .Field("_lineLength", &LineCreator::_lineLength)
        .Field("isMouseDown", &LineCreator::isMouseDown)
        .Field("mousePos", &LineCreator::mousePos);
}

void LineCreator::Awake() {
    stageSettings = StageSettings::LoadOrLog();
    _powCtrl = World::Get().FindObjectOfType<UIPowerCtrl>();
    // The piece templates stay as authored; every piece made for a stroke
    // gets the material when it is made (LineParent::piecePhysicsMaterial).
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    // The drawing sound loops for as long as the stroke goes on, so something has to stop it:
    // Update does so through StopDrawingSound.
    source->SetLoop(true);
    source->playOnAwake = false;
    if (SoundManager* sound = SoundManager::Instance(); sound && sound->AudioMixerMgr()) {
        source->SetOutputAudioMixerGroup(sound->AudioMixerMgr()->GetSfxAMG());
    }
    _audioSrcLineDraw = source;
}

// Counts the UI hits under a screen position, not a world one. `raycastResults` is a member reused
// as a buffer, so the count is taken before it is cleared. Without an event system nothing counts
// as UI.
bool LineCreator::IsPointerOverUIObject(Vector2 screenPosition) {
    EventSystem* events = EventSystem::current();
    if (!events) return false;
    events->RaycastAll(screenPosition, raycastResults);
    size_t count = raycastResults.size();
    raycastResults.clear();
    return count > 0;
}

// Tests the straight segment between two points as a rotated box, `width` across and as long as
// the segment. From (0,0) to (2,0) the box is centred on (1,0) with length 2. The length lies on
// the box's own y axis, hence the 90 degrees added to the aim. Any overlap with
// kStrokeBlockingMask counts as crossed.
bool LineCreator::CrossedProhibitArea(Vector3 originPos, Vector3 secondPos, float width) {
    float length = (secondPos - originPos).magnitude();
    Vector2 center = ((originPos + secondPos) / 2).xy();
    float angle = LineParent::GetAim(originPos.xy(), secondPos.xy()) + 90;
    return !Physics2D::OverlapBoxAll(center, {width, length}, angle, kStrokeBlockingMask).empty();
}

void LineCreator::StopDrawingSound() {
    if (engine::AudioSource* s = _audioSrcLineDraw.get()) s->Stop();
}

void LineCreator::Update() {
    Vector3 screen = Input::mousePosition();
    if (const Camera* cam = Camera::main()) {
        mousePos = cam->ScreenToWorldPoint(screen);
        mousePos.z = 0;
    }

    if (Input::GetMouseButtonDown(0)) {
        // Only the start of a press is tested against the UI; a stroke already under way may pass
        // over buttons. Returning here leaves `isMouseDown` false, so holding the button
        // afterwards draws nothing either.
        if (!isMouseDown && IsPointerOverUIObject(screen.xy()))
            return;  // a press on a button draws nothing
        if (GameObject* movie = GameObject::Find("Movie")) GameObject::Destroy(movie);
        isMouseDown = true;
        if (_powCtrl) _powCtrl->autoRecovery = false;
        InitializeLineParams(mousePos);
    }
    if (Input::GetMouseButtonUp(0)) {
        // The release of a cancelled stroke clears the press as well, so the
        // next press is tested against the buttons again.
        isMouseDown = false;
        if (_powCtrl) _powCtrl->autoRecovery = true;
        // Empty after a cancelled stroke or a press on a button, and then the release must not
        // start the game.
        if (!_lineParent) return;
        CompleteLineDraw();
        if (GameManager* gm = GameManager::Instance()) gm->GameStart();
    }
    // At 0.1 power or less the line stops growing, but the stroke stays open and is still
    // completed on release.
    if (!isMouseDown || !_powCtrl || !(_powCtrl->value > 0.1f)) {
        StopDrawingSound();
        return;
    }
    LineParent* line = _lineParent.get();
    if (!line) return;

    std::vector<Ref<GameObject>>& pieces = line->childObjects;
    Vector3 linePos = line->transform().position();
    // With a single piece there is no line worth keeping yet, so running into a blocked area
    // cancels the whole stroke. `isMouseDown` stays true, and the empty `_lineParent` makes later
    // frames return early until the button is released.
    if (pieces.size() == 1) {
        GameObject* only = pieces[0].get();
        if (only && CrossedProhibitArea(only->transform().position(), mousePos, lineWidth)) {
            GameObject::Destroy(parentObject.get());
            _lineParent = nullptr;
            return;
        }
    }
    if (!pieces.empty()) {
        GameObject* last = pieces.back().get();
        // From the second piece on, a blocked segment only pauses the stroke: no piece is added
        // and no power is spent, and drawing resumes once the pointer can be reached from the last
        // piece.
        if (last && CrossedProhibitArea(last->transform().position(), mousePos, lineWidth)) {
            if (LineRenderer* lr = line->lineRenderer.get(); lr && lr->positionCount() >= 2) {
                // The two points are relative to the line's own position. With the line at (2,1),
                // the last piece at (5,1) and the pointer at (6,3), they become (3,0) and (4,2).
                lr->SetPosition(0, last->transform().position() - linePos);
                lr->SetPosition(1, mousePos - linePos);
            }
            return;
        }
    }
    if (LineRenderer* lr = line->lineRenderer.get(); lr && lr->positionCount() >= 2) {
        // Folds the segment shown for a blocked pointer back to zero length now that the way is
        // free.
        lr->SetPosition(0, {});
        lr->SetPosition(1, {});
    }
    // Started only when silent; calling Play every frame would keep restarting the loop.
    if (engine::AudioSource* s = _audioSrcLineDraw.get(); s && !s->isPlaying()) {
        AudioSourceExtention::Play(*s, lineSFX, 1, false, 1);
    }
    if (childCircle && childRectangle)
        line->CreateChildren(mousePos, *childCircle, *childRectangle);
    // Comes after CreateChildren so that the cost is taken from the line's `lastDist` as it stands
    // after this frame's step.
    ReducePoewr();
}

void LineCreator::InitializeLineParams(Vector3 pointer) {
    // Has to run first: the stage's hit points and rock damage ratio are copied into the new line
    // below.
    LoadSetting();
    if (!parentTemplate) return;
    GameObject* o = GameObject::Instantiate(*parentTemplate, pointer, 0);
    if (!o) return;
    parentObject = o;
    LineParent* line = o->GetComponent<LineParent>();
    _lineParent = line;
    if (!line) return;
    line->MaxHP = MaxHP;
    line->HP = MaxHP;
    line->initialColor = lineColor;
    line->damageColor = damagedColor;
    line->SetLineWidth(lineWidth);
    line->rockDamageRatio = rockDamageRatio;
    MaterialRef render = line->CreateRenderLineMaterial(initialLineColor);
    if (LineRenderer* lr = line->lineRenderer.get()) lr->SetMaterial(render);
    line->SetRenderingMaterialColorTex(initialLineColor, nullptr);
    line->CreateLineMaterial(lineColor);
    line->piecePhysicsMaterial = physMat;
    // Keeps the unfinished line out of the simulation, so it neither falls nor pushes anything
    // until CompleteLineDraw switches it back on.
    if (Rigidbody2D* body = o->GetComponent<Rigidbody2D>()) body->SetSimulated(false);
    // Invoked last, so listeners find the line fully set up.
    if (GameManager* gm = GameManager::Instance()) gm->InitializeLineEvent.Invoke();
}

void LineCreator::ReducePoewr() {
    LineParent* line = _lineParent.get();
    if (!line || !_powCtrl) return;
    float d = line->lastDist;
    _lineLength += d;
    // With a `lastDist` of 2 and a `usedPower` of 0.5, the gauge drops by 1 while `_lineLength`
    // grows by 2.
    _powCtrl->SetValue(_powCtrl->value - d * usedPower);
}

// Turns the drawn pieces into the final line. The collider and the renderer are set up before
// DeleteChildren is called, and the body gets its mass at the very end. The local `line` pointer
// stays usable after `_lineParent` is cleared, which only detaches the line from further drawing.
void LineCreator::CompleteLineDraw() {
    LineParent* line = _lineParent.get();
    if (!line) return;
    Rigidbody2D* body = line->GetComponent<Rigidbody2D>();
    if (body) body->SetSimulated(true);
    line->MakeEdgeCollider();
    line->SetLineRenderer();
    line->DeleteChildren();
    line->SetRenderingMaterialColorTex(lineColor, nullptr);
    line->complete = true;
    _lineParent = nullptr;
    if (body) body->SetMass(calcLineMass());
}

// Replaces the authored values with the current stage's row. The stage number is a zero-based
// index: with 10 rows, 0 to 9 are accepted, while -1, 10 or a missing table leave the fields as
// they are.
void LineCreator::LoadSetting() {
    int stage = SaveDataManager::GetCurrentStage();
    if (stage < 0 || !stageSettings || stage >= static_cast<int>(stageSettings->param.size()))
        return;
    const StageSettings::Param& row = stageSettings->param[stage];
    usedPower = row.usedPower;
    MaxHP = row.MaxHP;
    rockDamageRatio = row.rockDamageRatio;
}

}  // namespace pomki
