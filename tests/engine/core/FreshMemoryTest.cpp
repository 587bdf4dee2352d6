// Memory touched ahead of a scene's build is held until released, then freed all at once.

#include "engine/core/FreshMemory.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(FreshMemory, TouchedMemoryIsHeldUntilReleased) {
    ReleaseTouchedMemory();
    EXPECT_EQ(TouchedMemory(), 0u);
    TouchFreshMemory(0);
    EXPECT_EQ(TouchedMemory(), 0u) << "nothing to touch";
    TouchFreshMemory(1 << 20);
    TouchFreshMemory(4097);  // not a whole number of pages
    EXPECT_EQ(TouchedMemory(), (1u << 20) + 4097u);
    ReleaseTouchedMemory();
    EXPECT_EQ(TouchedMemory(), 0u);
    ReleaseTouchedMemory();
    EXPECT_EQ(TouchedMemory(), 0u) << "releasing twice is harmless";
    MakeRoomFor(1 << 20);
    MakeRoomFor(0);
    EXPECT_EQ(TouchedMemory(), 0u) << "room made is handed back at once";
}

}  // namespace
}  // namespace eng
