#include "content/pictures/PictureContactSheet.h"

#include <gtest/gtest.h>

#include "engine/gfx/Png.h"

// Writes picture_contact_sheet.png into the folder the tests run in (the build folder), for
// looking the pictures over.
TEST(PictureContactSheet, ShowsEveryPictureFinished) {
    const eng::TexturePtr sheet = Content::BuildPictureContactSheet();
    ASSERT_TRUE(sheet);
    // The top-left cell is a picture, not the sheet's grey: its centre is some picture colour.
    EXPECT_NE(sheet->GetPixel(16 + 200, sheet->Height() - 16 - 200),
              (eng::Colour32{200, 196, 190, 255}));
    EXPECT_TRUE(eng::WritePng("picture_contact_sheet.png", *sheet));
}
