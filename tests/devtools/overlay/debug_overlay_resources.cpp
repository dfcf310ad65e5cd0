/*
 * Provokes three failures in loading the overlay's resources and compares the error texts, which
 * must let an author find the bad entry. They are a name absent from the resources, a picture that
 * cannot be read, and a picture too small for its grid.
 */
#include "devtools/overlay/debug_overlay_resources.h"

#include <gtest/gtest.h>

#include "devtools/overlay/debug_overlay.h"
#include "engine/content/content_error.h"
#include "tests/devtools/overlay_fixture.h"

namespace {

std::string ContentErrorOf(auto&& load) {
    try {
        load();
    } catch (const Engine::ContentError& e) {
        return e.what();
    }
    return "no error";
}

TEST(DebugOverlayResources, MissingOrBrokenResourcesNameTheFileAndField) {
    // Built directly, because the fixture's constructor would add the very resource that has to be
    // missing here. Only its type registry is shared.
    Engine::AssetDatabase assets(OverlayFixture::Registry(), QF_SOURCE_DIR "/content");
    DebugOverlay overlay;
    EXPECT_EQ(ContentErrorOf([&] { overlay.Init(120, 36, assets); }),
              "manifest.json: resource \"DebugOverlayResources\" is missing or not of type DebugOverlayResources");

    auto missing = std::make_shared<DebugOverlayResources>();
    missing->glyphAtlas = "assets/devtools/NoSuchAtlas.png";
    assets.Add("assets/devtools/Broken.asset", missing);
    EXPECT_NE(ContentErrorOf([&] { missing->LoadAtlas(assets); })
                  .find("field 'glyphAtlas': cannot read the picture \"assets/devtools/NoSuchAtlas.png\""),
              std::string::npos);

    auto tooSmall = std::make_shared<DebugOverlayResources>();
    tooSmall->glyphAtlas = "assets/devtools/GlyphAtlas.png";
    // At 32 pixels per cell, 20 rows need a height of 640, but the picture has 512, enough for 16.
    tooSmall->charRows = 20;
    EXPECT_NE(ContentErrorOf([&] { tooSmall->LoadAtlas(assets); }).find("is 960 by 512 pixels, smaller than its 30 by 20 cells"),
              std::string::npos);
}

}  // namespace
