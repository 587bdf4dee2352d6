#include <gtest/gtest.h>

#include "content/art/ContactSheet.h"
#include "engine/gfx/Png.h"

namespace {

// Writes art_contact_sheet.png into the folder the tests run in (the build folder), for a
// person to look over; the test checks that there is a picture and that it was written.
TEST(ArtContactSheet, WritesThePicture) {
    auto sheet = Content::Art::BuildContactSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_GT(sheet->Width(), 1000);
    EXPECT_GT(sheet->Height(), 500);
    EXPECT_TRUE(eng::WritePng("art_contact_sheet.png", *sheet));
}

}  // namespace
