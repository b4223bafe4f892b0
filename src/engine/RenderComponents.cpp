/*
 * Registers the camera, drawing, text and interface components under the names content files use,
 * tying each field name to a member or a reader. Registration has to come before content using
 * these types is read. Names are matched exactly, so changing one here breaks content that still
 * has the old one.
 */
#include "engine/Backends.h"
#include "engine/Registry.h"
#include "engine/Render.h"
#include "engine/UIPointerShield.h"

namespace engine {
namespace {

// A new anchor value needs an entry here before content can name it. Each call builds a fresh
// table, which EnumField copies into its reader.
EnumCodec<TextAnchor> AnchorNames() {
    return {{{"UpperLeft", TextAnchor::UpperLeft},
             {"UpperCenter", TextAnchor::UpperCenter},
             {"UpperRight", TextAnchor::UpperRight},
             {"MiddleLeft", TextAnchor::MiddleLeft},
             {"MiddleCenter", TextAnchor::MiddleCenter},
             {"MiddleRight", TextAnchor::MiddleRight},
             {"LowerLeft", TextAnchor::LowerLeft},
             {"LowerCenter", TextAnchor::LowerCenter},
             {"LowerRight", TextAnchor::LowerRight}}};
}

EnumCodec<TextAlignment> AlignmentNames() {
    return {{{"Left", TextAlignment::Left},
             {"Center", TextAlignment::Center},
             {"Right", TextAlignment::Right}}};
}

// The component's enabled switch, which is not a plain member.
void ReadEnabled(Component& c, const nlohmann::json& j, LoadContext& context) {
    // Read into a local first, because the switch can only be changed through SetEnabled.
    bool enabled = true;
    FieldCodec<bool>::Read(j, enabled, context);
    c.SetEnabled(enabled);
}

}  // namespace

// Can run again on the same registry: Add empties a known type's tables and these calls refill
// them.
void RegisterRenderComponents(Registry& registry) {
    // No enabled field is offered here, so ReadField returns false for one on a camera. Both
    // orthographicSize and fitAspect must be read before Awake, which derives the fit from them.
    registry.Add<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("fitAspect", &Camera::fitAspect);
    registry.Add<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("size", &SpriteRenderer::size)
        .Field("flipX", &SpriteRenderer::flipX)
        .FieldWith("enabled", ReadEnabled);
    // Anchor and alignment are given as names and go through EnumField; the other members use the
    // codec of their own type.
    registry.Add<TextMesh>("TextMesh")
        .Field("text", &TextMesh::text)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("color", &TextMesh::color)
        .EnumField("anchor", &TextMesh::anchor, AnchorNames())
        .EnumField("alignment", &TextMesh::alignment, AlignmentNames())
        .Field("sortingOrder", &TextMesh::sortingOrder)
        .Field("wrapWidth", &TextMesh::wrapWidth)
        .Field("bold", &TextMesh::bold)
        .FieldWith("enabled", ReadEnabled);
    // The content name is material while the member is sharedMaterial: renderers share what is
    // loaded until material() makes a copy.
    registry.Add<MeshRenderer>("MeshRenderer")
        .Field("material", &MeshRenderer::sharedMaterial)
        .Field("size", &MeshRenderer::size)
        .Field("sortingOrder", &MeshRenderer::sortingOrder)
        .FieldWith("enabled", ReadEnabled);
    registry.Add<UIImage>("UIImage")
        .Field("sprite", &UIImage::sprite)
        .Field("color", &UIImage::color)
        .Field("size", &UIImage::size)
        .Field("sortingOrder", &UIImage::sortingOrder)
        .FieldWith("enabled", ReadEnabled);
    // Uses the same anchor and alignment names as TextMesh, but the text height is fontSize here,
    // not characterSize.
    registry.Add<UIText>("UIText")
        .Field("text", &UIText::text)
        .Field("fontSize", &UIText::fontSize)
        .Field("color", &UIText::color)
        .EnumField("anchor", &UIText::anchor, AnchorNames())
        .EnumField("alignment", &UIText::alignment, AlignmentNames())
        .Field("sortingOrder", &UIText::sortingOrder)
        .Field("wrapWidth", &UIText::wrapWidth)
        .FieldWith("enabled", ReadEnabled);
    // Being a Field, target gets a remapper, so RemapReferences can handle it in a copied button.
    // The component and method stay plain strings, which aren't checked until Click.
    registry.Add<UIButton>("UIButton")
        .Field("interactable", &UIButton::interactable)
        .Field("size", &UIButton::size)
        .Field("target", &UIButton::target)
        .Field("component", &UIButton::component)
        .Field("method", &UIButton::method)
        .Field("disabledTint", &UIButton::disabledTint)
        .FieldWith("enabled", ReadEnabled);
    // A size left at zero covers the whole screen. holdsKeys ignores size and position: an
    // enabled, active shield with it set holds the keys wherever the pointer is.
    registry.Add<UIPointerShield>("UIPointerShield")
        .Field("size", &UIPointerShield::size)
        .Field("sortingOrder", &UIPointerShield::sortingOrder)
        .Field("holdsKeys", &UIPointerShield::holdsKeys)
        .FieldWith("enabled", ReadEnabled);
}

}  // namespace engine
