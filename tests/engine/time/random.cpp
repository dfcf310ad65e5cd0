// Seeded, uniform, float ranges inclusive and integer ranges exclusive at the top.
#include "engine/time/random.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

TEST(EngineCoreRandom, RangesKeepTheirEndsAndTheSeedRepeatsTheSequence) {
    Random a(42), b(42);
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
        const int n = a.Range(2, 5);
        ASSERT_GE(n, 2);
        ASSERT_LT(n, 5);
        EXPECT_EQ(n, b.Range(2, 5));
        if (n < 5) ++counts[n - 2 < 3 ? n - 2 : 0];
        const float f = a.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        EXPECT_EQ(f, b.Range(-1.0f, 1.0f));
    }
    for (int c : counts) EXPECT_GT(c, 800);  // all three values come up about equally
    EXPECT_EQ(a.Range(7, 7), 7);
    EXPECT_EQ(a.Range(7, 3), 7);
    EXPECT_EQ(a.Range(2.5f, 2.5f), 2.5f);
    a.Seed(1);
    b.Seed(1);
    EXPECT_EQ(a.value(), b.value());
}

}  // namespace
