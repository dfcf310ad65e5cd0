/*
 * Checks that changes made to variable assets at run time never reach their files. Each pass of
 * the loop stands for one run: it loads three assets through a new database, compares their values
 * with the authored ones and then overwrites them.
 */
#include "core/data/float_variable.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/data/int_variable.h"
#include "core/data/string_variable.h"
#include "engine/asset/asset_database.h"
#include "tests/core/core_test.h"

namespace {

using namespace Quillfen::Data;

// Each run loads the asset afresh from its file; what the last run changed is gone.
TEST(CoreFloatVariable, EveryRunStartsFromTheAuthoredValues) {
    CoreTest::CoreWorld w;
    // The files give only InitialValue, while the checks read Value, so loading has to carry the
    // one over to the other.
    std::filesystem::create_directories(w.content.path() / "assets");
    std::ofstream(w.content.path() / "assets/Health.asset")
        << R"({"type": "Quillfen.Data.FloatVariable", "fields": {"InitialValue": 1}})";
    std::ofstream(w.content.path() / "assets/Steps.asset")
        << R"({"type": "Quillfen.Data.IntVariable", "fields": {"InitialValue": -3}})";
    std::ofstream(w.content.path() / "assets/Trait.asset")
        << R"({"type": "Quillfen.Data.StringVariable", "fields": {"InitialValue": "playful"}})";
    for (int run = 0; run < 2; ++run) {
        // A new database for each run, since one database hands out the same instance again, with
        // its changes. If the writes below lasted, run 1 would see 0.25, 7 and "aggressive".
        Engine::AssetDatabase assets(w.registry, w.content.path());
        auto health = assets.Load<FloatVariable>("assets/Health.asset");
        auto steps = assets.Load<IntVariable>("assets/Steps.asset");
        auto trait = assets.Load<StringVariable>("assets/Trait.asset");
        EXPECT_EQ(health->Value, 1.0f) << "run " << run;
        EXPECT_EQ(steps->Value, -3) << "run " << run;
        EXPECT_EQ(trait->Value, "playful") << "run " << run;
        health->Value = 0.25f;
        steps->Value = 7;
        trait->Value = "aggressive";
        EXPECT_EQ(assets.Load<FloatVariable>("assets/Health.asset").Get(), health.Get()) << "one shared instance";
    }
}

}  // namespace
