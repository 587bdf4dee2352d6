/*
 * Fits an icon into the left end of a text button and re-centres the button's word in the space
 * left over. Sizes come from the button's own rectangle, so a button without one is left
 * untouched, and one without a word gets just the picture.
 */
#include "content/scenes/PictureBesideWord.h"

#include "content/scenes/Ui.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace Content {

void PutPictureBesideWord(eng::Button& button, Art::Icon icon) {
    eng::Object& face = button.Owner();
    const eng::UiRect* rect = face.GetComponent<eng::UiRect>();
    if (!rect) return;
    const float side = rect->height * 0.7f;
    const float margin = rect->height * 0.12f;
    // Positions count from the face's centre: a 300 x 100 face gives a side of 70, a margin of 12
    // and a picture centre at -150 + 12 + 35 = -103.
    const float pictureX = -rect->width / 2 + margin + side / 2;
    Ui::MakeImage(face, face.Name() + " Picture", {pictureX, 2}, {side, side},
                  Ui::SpriteOf(Art::IconPicture(icon)))
        .preserveAspect = true;
    // The word takes the rest of the face.
    if (eng::UiText* word = face.GetComponentInChildren<eng::UiText>()) {
        const float left = pictureX + side / 2;
        const eng::Vec3 at = word->Owner().LocalPosition();
        // On that face the picture ends at -68, so the word moves to (-68 + 150) / 2 = 41.
        word->Owner().SetLocalPosition({(left + rect->width / 2) / 2, at.y, at.z});
    }
}

}  // namespace Content
