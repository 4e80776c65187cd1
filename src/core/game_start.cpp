/*
 * Takes gravity off a body while its scene waits for the first stroke and gives it back when the
 * stage controller announces the start.
 */
#include "core/game_start.h"

#include "platform/core/registry.h"

#include "core/game_manager.h"
#include "core/tags.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

POMKI_REGISTER(GameStart);

void GameStart::Describe(ClassBuilder<GameStart>& c) {
    c.Field("gameStartEvent", &GameStart::gameStartEvent)
        .Method("_GameStart", &GameStart::_GameStart);
}

void GameStart::Awake() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->gameState != GameState::WaitLinePaint) return;
    rb = GetComponent<Rigidbody2D>();
    auto start = [this] { _GameStart(); };
    // A body tagged POMKI starts first, since pomkiStartMethod fires before gameStartMethod.
    if (rb && CompareTag(TagName::POMKI)) {
        gm->pomkiStartMethod.Add(this, start);
    } else {
        gm->gameStartMethod.Add(this, start);
    }
    if (rb) {
        _storeGravityScale = rb->gravityScale();
        rb->SetGravityScale(0);
    }
}

void GameStart::_GameStart() {
    if (Rigidbody2D* body = rb.get()) body->SetGravityScale(_storeGravityScale);
    // An inactive object gets its gravity back but fires no start list.
    if (gameObject()->activeSelf()) gameStartEvent.Invoke();
}

}  // namespace pomki
