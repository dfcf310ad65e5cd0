/*
 * Turns the player's place inside a box into four sound parameters by looking up a pixel of a map.
 * OnBegin finds the player and measures the box once, so later moves of the box are not followed.
 * Each frame PixelAt converts the world position to a pixel counted from the bottom, and OnFrame
 * flips the row before reading it.
 */
#include "audio/reactive/enviromental_ambiance.h"

#include <cmath>

#include "engine/audio/sound_engine.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"
#include "engine/render/texture2d.h"

namespace Quillfen::Audio {

void EnviromentalAmbiance::Describe(Engine::TypeBuilder<EnviromentalAmbiance>& t) {
    t.Base<Engine::Component>();
    t.Field("BlendZones", &EnviromentalAmbiance::BlendZones);
    t.Field("RedChannel", &EnviromentalAmbiance::RedChannel);
    t.Field("GreenChannel", &EnviromentalAmbiance::GreenChannel);
    t.Field("BlueChannel", &EnviromentalAmbiance::BlueChannel);
    t.Field("AlphaChannel", &EnviromentalAmbiance::AlphaChannel);
}

void EnviromentalAmbiance::OnBegin() {
    Engine::GameObject* player = world().FindFirstWithTag("Player");
    if (!player) Engine::Log::Error("No scene object tagged \"Player\" to read the ambience's blend zones under", this);
    target = Engine::Ref<Engine::GameObject>(player);
    if (!BlendZones.Get()) Engine::Log::Error("EnviromentalAmbiance: field 'BlendZones' is not set; the zones stay as they are", this);
    max = placement().localScale;
    // The position is the box's centre, so half the size leads back to its lower corner.
    min = placement().position() - 0.5f * max;
}

// For a box 100 wide centred on 0 and a map 256 wide, x = 25 gives 0.75 × 256 = column 192. The
// result is not limited to the map: z on the far edge of a map 256 high gives row 256, which
// OnFrame flips to -1 and Pixel clamps to 0.
BlendZonePixel EnviromentalAmbiance::PixelAt(float x, float z) const {
    const Engine::Texture2D* map = BlendZones.Get();
    const float width = map ? static_cast<float>(map->width()) : 0.0f;
    const float height = map ? static_cast<float>(map->height()) : 0.0f;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return {static_cast<int>(std::nearbyint((x - min.x) / max.x * width)),
            static_cast<int>(std::nearbyint((z - min.z) / max.z * height))};
}

void EnviromentalAmbiance::OnFrame() {
    auto* sound = world().GetSystem<Engine::Audio::SoundEngine>();
    const Engine::Texture2D* map = BlendZones.Get();
    const Engine::GameObject* player = target.Get();
    if (!sound || !map || !player || map->width() == 0 || map->height() == 0) return;
    const Engine::Vector3 p = player->placement().position();
    const BlendZonePixel pixel = PixelAt(p.x, p.z);
    // The picture's rows run from the top; Pixel clamps to its edges.
    const std::uint8_t* rgba = map->Pixel(pixel.x, map->height() - 1 - pixel.y);
    // Same order as the pixel's four bytes, since one index walks both.
    const std::string* channels[] = {&RedChannel, &GreenChannel, &BlueChannel, &AlphaChannel};
    for (int c = 0; c < 4; ++c) (void)sound->SetGameParameter(*channels[c], rgba[c] / 255.0f);
}

}  // namespace Quillfen::Audio
