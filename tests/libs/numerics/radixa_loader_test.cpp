// radixa.so as the programs meet it: loaded by its Windows name from the
// program folder, its three routines found by name and called through the
// pointer types of radixa.h; the internal routines stay hidden.
#include "libs/numerics/radixa.h"
#include "platform/dynlib.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

float Cubic(float x) { return x * x * x - 2.0f * x - 5.0f; }

TEST(RadixaLibrary, LoadsByNameAndExportsTheThreeRoutines) {
    std::string error;
    auto lib = zk::DynamicLibrary::Load("Radixa.DLL", {ZELKOR_BIN_DIR}, &error);
    ASSERT_NE(lib, nullptr) << error;

    auto zeroIn = lib->Function<ZeroInProc>("ZeroIn");
    auto pni = lib->Function<PNIProc>("PNI");
    auto spline = lib->Function<cbsplProc>("cbspl");
    ASSERT_NE(zeroIn, nullptr);
    ASSERT_NE(pni, nullptr);
    ASSERT_NE(spline, nullptr);

    for (const char* internal : {"InvErf", "IntMachConst", "FltMachConst"}) {
        std::string why;
        EXPECT_EQ(lib->Symbol(internal, &why), nullptr) << internal;
        EXPECT_FALSE(why.empty());
    }

    EXPECT_NEAR(zeroIn(Cubic, 2.0f, 3.0f, 1e-5f, 1e-6f), 2.0945514815423265, 1.2e-5);

    float w = 0;
    int ierr = -1;
    pni(0.975f, 0.025f, 0.475f, &w, &ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(w, 1.959964f, 5e-6f);
    pni(0.6f, 0.5f, 0.1f, &w, &ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(w, 0.0f);

    // The parabola through (0, 1), (1, 3), (3, 2): slopes 17/6, 7/6, -13/6.
    const float x[] = {0.0f, 1.0f, 3.0f}, y[] = {1.0f, 3.0f, 2.0f};
    float b[3], c[3], d[3];
    spline(x, y, b, c, d, 3, 0, 0, 0.0f, 0.0f);
    EXPECT_NEAR(b[0], 17.0 / 6, 2e-6);
    EXPECT_NEAR(b[1], 7.0 / 6, 2e-6);
    EXPECT_NEAR(b[2], -13.0 / 6, 2e-6);
    EXPECT_NEAR(c[0], -5.0 / 6, 2e-6);
    EXPECT_NEAR(d[0], 0.0, 2e-6);
}

}  // namespace
