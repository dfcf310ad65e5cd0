#pragma once
// How much the renderer spends on a frame. The defaults are the game's; the
// full-cost set (every saving off) is the renderer as it drew before those
// savings, kept so a measurement can put the two side by side in one run.
namespace Engine {

/// How the sun's shadow map is filtered where a surface samples it.
enum class ShadowFilter {
    Box5x5,   ///< 25 hardware-compared taps, one texel apart.
    Tent3x3,  ///< A weighted 3 x 3 tent in 4 hardware-compared taps (the hardware's bilinear weights do the rest).
};

struct RendererOptions {
    bool batching = true;         ///< Runs of items sharing mesh and surface state go out as one instanced draw; false: one draw per item.
    bool detailBySize = true;     ///< Round primitives get fewer segments the smaller they are on screen; false: full detail always.
    bool tightShadowCasters = true;  ///< Casters tested against the light's whole box, those under a texel dropped, closed meshes drawn with back faces culled; false: side planes only, every caster, both faces.
    ShadowFilter shadowFilter = ShadowFilter::Tent3x3;  ///< Filter of the shadow lookups.
    int shadowMapSize = 0;        ///< Texels along each side of the shadow map, 0 for sized to the screen (512..2048).
    bool compactHdr = true;       ///< R11G11B10F colour target (falls back to RGBA16F where it cannot be drawn to); false: RGBA16F.
    bool timePasses = false;      ///< Waits for the GPU after each pass and records its wall time; for measurements only, as it stalls the pipeline.

    /// Every saving off: a shadow map of 2048, the box filter, RGBA16F, one draw per item at full detail.
    static RendererOptions FullCost() {
        RendererOptions o;
        o.batching = o.detailBySize = o.tightShadowCasters = o.compactHdr = false;
        o.shadowFilter = ShadowFilter::Box5x5;
        o.shadowMapSize = 2048;
        return o;
    }
};

}  // namespace Engine
