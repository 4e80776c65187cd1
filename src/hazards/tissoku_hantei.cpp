#include "hazards/tissoku_hantei.h"

#include "platform/core/registry.h"

#include <string>

#include "platform/log/log.h"
#include "platform/physics2d/collider2d.h"

namespace pomki {

POMKI_REGISTER(tissoku_hantei);

void tissoku_hantei::OnTriggerEnter2D(Collider2D& other) {
    // The collider as the log shows one: its object's name and its type.
    Log::Info(other.name() + " (" + std::string(other.typeName()) + ")");
    GameObject::Destroy(other.gameObject());
}

}  // namespace pomki
