/*
 * Tables of plain values tried against ChooseDisplayPath, which turns a forced name and the
 * presence of a render node into a path and two flags, and against IsSoftwareRasteriser, which
 * sorts renderer strings. No display is opened here.
 */
#include "platform/DisplayPath.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(DisplayPath, TheVariableForcesAPathElseAMachineWithoutARenderDeviceUsesTheSurface)
{
    struct Case {
        const char* Forced;
        bool RenderNode;
        DisplayPathChoice Want;
    };
    // A name counts only when spelt exactly: "GPU" gives the same result as an unset variable,
    // with Forced false and the path taken from RenderNode. CheckRenderer is wanted true only
    // where Gpu was picked without being forced, so "gpu" asks for no check.
    for (const Case& c : {
             Case{nullptr, false, {DisplayPath::Software, false, false}},
             Case{nullptr, true, {DisplayPath::Gpu, false, true}},
             Case{"software", true, {DisplayPath::Software, true, false}},
             Case{"gpu", false, {DisplayPath::Gpu, true, false}},
             Case{"GPU", true, {DisplayPath::Gpu, false, true}},
             Case{"", false, {DisplayPath::Software, false, false}},
         }) {
        SCOPED_TRACE(std::string(c.Forced != nullptr ? c.Forced : "unset") + (c.RenderNode ? ", GPU" : ", no GPU"));
        const DisplayPathChoice got = ChooseDisplayPath(c.Forced, c.RenderNode);
        EXPECT_EQ(got.Path, c.Want.Path);
        EXPECT_EQ(got.Forced, c.Want.Forced);
        EXPECT_EQ(got.CheckRenderer, c.Want.CheckRenderer);
    }
}

TEST(DisplayPath, SoftwareRasterisersAreKnownByTheirRendererString)
{
    for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer",
                             "Mesa X11 swrast", "GDI Generic", "Apple Software Renderer"}) {
        EXPECT_TRUE(IsSoftwareRasteriser(name)) << name;
    }
    for (const char* name : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600 (radeonsi, navi23)",
                             "NVIDIA GeForce GTX 1060/PCIe/SSE2", ""}) {
        EXPECT_FALSE(IsSoftwareRasteriser(name)) << name;
    }
}

} // namespace
} // namespace corvane
