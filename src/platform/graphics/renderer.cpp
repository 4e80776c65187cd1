/*
 * Ties a drawing component's enabled state to its world's render system and tracks whether its
 * material is shared or its own. A handle given to SetMaterial stays shared until material() first
 * copies it; setting another clears the ownership flag, so the next material() call copies again.
 */
#include "platform/graphics/renderer.h"

#include "platform/core/registry.h"

#include "platform/core/world.h"
#include "platform/graphics/render_system.h"

namespace pomki {

POMKI_REGISTER(Renderer);

void Renderer::Describe(ClassBuilder<Renderer>& c) {
    c.Field("sortingLayerName", &Renderer::sortingLayerName)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Property("material", &Renderer::sharedMaterial, &Renderer::SetMaterial);
}

void Renderer::OnEnable() {
    if (RenderSystem* system = RenderSystem::Of(gameObject()->world())) system->Register(this);
}

void Renderer::OnDisable() {
    if (RenderSystem* system = RenderSystem::Of(gameObject()->world())) system->Unregister(this);
}

Material* Renderer::material() {
    if (!ownsMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_)
                              : Material::Create(Shader::Find("Sprites/Default"));
        ownsMaterial_ = true;
    }
    // The pointer is held through material_, which SetMaterial replaces, so fetch it again after
    // that call.
    return material_.get();
}

void Renderer::SetMaterial(MaterialRef m) {
    material_ = std::move(m);
    ownsMaterial_ = false;
}

Color Renderer::MaterialTint() const {
    return material_ ? material_->tint() : Color{};
}

TextureRef Renderer::MaterialPicture() const {
    return material_ ? material_->picture() : nullptr;
}

}  // namespace pomki
