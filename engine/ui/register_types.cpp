/*
 * Enters the interface's enums, records, font asset and components into a TypeRegistry under fixed
 * text names, and gives the AssetDatabase a way to turn font files into assets. The two functions
 * share no state and work on different objects.
 */
#include "engine/ui/register_types.h"

#include "engine/asset/asset_database.h"
#include "engine/reflect/describe.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_box.h"
#include "engine/ui/text.h"

namespace Engine {

void RegisterUITypes(TypeRegistry& r) {
    using namespace Engine::UI;
    // Just the pairs listed are passed on: an enumerator added to CanvasScaleMode gets no text
    // name until it has a pair here too.
    RegisterEnum<CanvasScaleMode>(r, "Engine.UI.CanvasScaleMode",
                                  {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                   {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    RegisterEnum<ImageType>(r, "Engine.UI.ImageType", {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    RegisterEnum<FillMethod>(r, "Engine.UI.FillMethod",
                             {{"Horizontal", FillMethod::Horizontal},
                              {"Vertical", FillMethod::Vertical},
                              {"Radial360", FillMethod::Radial360}});
    RegisterEnum<FillOrigin>(r, "Engine.UI.FillOrigin",
                             {{"Bottom", FillOrigin::Bottom},
                              {"Right", FillOrigin::Right},
                              {"Top", FillOrigin::Top},
                              {"Left", FillOrigin::Left}});
    RegisterEnum<HorizontalAlignment>(r, "Engine.UI.HorizontalAlignment",
                                      {{"Left", HorizontalAlignment::Left},
                                       {"Center", HorizontalAlignment::Center},
                                       {"Right", HorizontalAlignment::Right}});
    RegisterEnum<VerticalAlignment>(r, "Engine.UI.VerticalAlignment",
                                    {{"Top", VerticalAlignment::Top},
                                     {"Middle", VerticalAlignment::Middle},
                                     {"Bottom", VerticalAlignment::Bottom}});
    Register<Font>(r, "Engine.UI.Font");
    Register<ColorBlock>(r, "Engine.UI.ColorBlock");
    Register<LayoutBox>(r, "Engine.UI.LayoutBox");
    Register<Canvas>(r, "Engine.UI.Canvas");
    Register<CanvasGroup>(r, "Engine.UI.CanvasGroup");
    Register<Graphic>(r, "Engine.UI.Graphic");
    Register<Image>(r, "Engine.UI.Image");
    // Text::Describe names Graphic as its base and has fields of type Font, HorizontalAlignment
    // and VerticalAlignment; all four are registered ahead of Text.
    Register<Text>(r, "Engine.UI.Text");
    Register<Button>(r, "Engine.UI.Button");
}

void RegisterUILoaders(AssetDatabase& assets) {
    // The callback captures nothing, so it keeps no reference to `assets`, and it ignores the
    // database it is handed because the path alone is enough. The declared return type converts
    // LoadFile's result to the general Asset pointer.
    assets.RegisterLoader(".ttf", [](const std::filesystem::path& file, AssetDatabase&) -> std::shared_ptr<Asset> {
        return UI::Font::LoadFile(file);
    });
}

}  // namespace Engine
