/*
 * Checks how shaders are found, how materials hold their values, and how scene files describe
 * both. The first tests work on Shader and Material directly. The later ones load small scenes,
 * inspect the materials that reach the renderers, and check the message given when a scene is
 * refused.
 */
#include <gtest/gtest.h>

#include "engine/graphics/render_fixture.h"
#include "platform/content/content.h"
#include "platform/graphics/line_renderer.h"
#include "platform/graphics/material.h"
#include "platform/graphics/sorting_layers.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/log/log.h"

namespace pomki::test {
namespace {

class MaterialTest : public RenderTest {};

TEST_F(MaterialTest, ShadersAreFoundByNameWithTheirProperties) {
    auto line = Shader::Find("Shader Forge/Line");
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->HasColor("_OverlayColor"));
    EXPECT_TRUE(line->HasTexture("_Texture"));
    EXPECT_FALSE(line->HasProperty("_Color"));
    EXPECT_EQ(line->tintProperty(), "_OverlayColor");
    // Compares pointers, not contents: a second lookup must return the same shader object.
    EXPECT_EQ(Shader::Find("Shader Forge/Line"), line);  // read once, shared
}

TEST_F(MaterialTest, AnUnknownShaderIsNullWithALogLine) {
    // Has to exist before the lookup, since it is what the expected log line is read from.
    LogCapture log;
    EXPECT_EQ(Shader::Find("Shader Forge/Nope"), nullptr);
    EXPECT_TRUE(log.Contains("Shader \"Shader Forge/Nope\" not found"));
}

TEST_F(MaterialTest, TheGamesProjectHasTheShadersAndSortingLayersItsContentNames) {
    // Looks in the game's own content instead of the test folder, so renaming a shader, property
    // or sorting layer there fails here.
    Content game(POMKI_CONTENT_DIR);
    for (const char* name : {"Shader Forge/Line", "Sprites/Default", "Standard"}) {
        EXPECT_TRUE(Shader::Find(&game, name)) << name;
    }
    auto line = Shader::Find(&game, "Shader Forge/Line");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->tintProperty(), "_OverlayColor");
    EXPECT_EQ(line->textureProperty(), "_Texture");
    auto layers = SortingLayers::Of(&game);
    for (const char* name : {"Default", "Partcle", "hantoumei", "New Layer"}) {
        EXPECT_TRUE(layers->Contains(name)) << name;
    }
}

TEST_F(MaterialTest, AMaterialStartsFromItsShadersDefaultsAndCopiesApart) {
    Material m(Shader::Find("Sprites/Default"));
    EXPECT_EQ(m.GetColor("_Color"), (Color{1, 1, 1, 1}));
    // Asking for a property the shader lacks is no error; it yields transparent black, which
    // differs from the white default of "_Color".
    EXPECT_EQ(m.GetColor("_Missing"), (Color{0, 0, 0, 0}));
    m.SetColor("_Color", {1, 0, 0, 1});
    Material copy = m;
    // Changing the copy must leave the original red. With shared values, both would turn green.
    copy.SetColor("_Color", {0, 1, 0, 1});
    EXPECT_EQ(m.color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(copy.color(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(m.tint(), (Color{1, 0, 0, 1}));
}

TEST_F(MaterialTest, ScenesGiveMaterialsByShaderNameOrWithValues) {
    ASSERT_TRUE(world_->LoadSceneNow("Materials"));
    auto* line = world_->Find("Line")->GetComponent<LineRenderer>();
    ASSERT_TRUE(line->sharedMaterial());
    EXPECT_EQ(line->sharedMaterial()->shader()->name(), "Shader Forge/Line");
    EXPECT_EQ(line->sharedMaterial()->GetColor("_OverlayColor"), (Color{1, 1, 1, 1}));

    auto* sprite = world_->Find("Ball")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(sprite->sharedMaterial());
    EXPECT_EQ(sprite->sharedMaterial()->color(), (Color{1, 0, 0, 1}));
    EXPECT_TRUE(sprite->sharedMaterial()->GetTexture("_MainTex"));
    // Dumps the field through the class description, the reverse of loading it. The text is
    // compared whole, so the order of the keys and the texture being written by name both matter.
    const std::string dumped = sprite->classInfo().FindField("material")->dump(*sprite).ToString();
    EXPECT_EQ(dumped,
              "{\"shader\":\"Sprites/Default\",\"_Color\":[1,0,0,1],\"_MainTex\":\"quad\"}");

    // Each field has its own material.
    auto* other = world_->Find("Ball2")->GetComponent<SpriteRenderer>();
    // Pointer comparison again: a shared material would let a change to one sprite show on the
    // other.
    EXPECT_NE(other->sharedMaterial(), sprite->sharedMaterial());
}

TEST_F(MaterialTest, ScenesWithUnknownShadersOrPropertiesAreRefused) {
    struct Case {
        const char* scene;
        const char* says;
    };
    // The expected text starts with file, line and column, so editing these scene files, even
    // their spacing, can break the match.
    for (const Case& c : {Case{"BadShader", "BadShader.yaml:5:19: no shader \"Shader Forge/Lime\""},
                          Case{"BadProperty",
                               "BadProperty.yaml:5:49: shader \"Shader Forge/Line\" "
                               "has no property \"_Color\""}}) {
        std::string why;
        EXPECT_FALSE(world_->LoadSceneNow(c.scene, &why));
        // Matches a part of the message, so text may be added around it.
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace pomki::test
