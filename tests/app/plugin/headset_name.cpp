/*
 * Runs a table of device names through NameSuggestsHeadset, showing that a telling word counts in
 * upper or lower case and anywhere within a longer name.
 */
#include "app/plugin/headset_name.h"

#include <gtest/gtest.h>

namespace {

TEST(NameSuggestsHeadset, KnowsTheWordsForDevicesWornOnTheHead) {
    // "Built-in Audio Analog Stereo" appears with and without "(HEADSET)", so that word alone
    // makes the difference.
    const std::pair<const char*, bool> cases[] = {
        {"Headphones", true},
        {"Built-in Audio Analog Stereo (HEADSET)", true},
        {"WH-1000XM4 Hands-Free AG Audio", true},
        {"Galaxy Buds handsfree", true},
        {"USB Earphone", true},
        {"Pixel Earbuds", true},
        {"Built-in Audio Analog Stereo", false},
        {"HDMI / DisplayPort 2 Output", false},
        {"Dummy Output", false},
        {"", false},
    };
    for (const auto& [name, headset] : cases) EXPECT_EQ(Quillfen::Platform::NameSuggestsHeadset(name), headset) << name;
}

}  // namespace
