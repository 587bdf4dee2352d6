/*
 * Builds the round button that keeps the child's picture, and the two messages that can answer it.
 * One KeepPicture component sits on the button's own object: a click calls its Keep, and the
 * builder hands it the board, the objects to leave out, the message objects and the two sounds.
 * Names are looked up while building, so the board and the left-out objects must already be in the
 * world.
 */
#include "content/scenes/KeepButton.h"

#include "content/art/GalleryArt.h"
#include "content/scenes/Ui.h"
#include "content/sounds/Sounds.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/shell/KeepPicture.h"

namespace Content {

namespace {

// Over the middle of the board, where the child is looking.
constexpr eng::Vec2 kMessageAt{-200, 0};

// Returns null after logging a warning when the name is not found, so a caller has to allow for
// null.
eng::Object* Named(eng::World& world, const std::string& name) {
    eng::Object* object = world.FindByName(name);
    if (!object) eng::Log::Warning("keep button: the scene has no object '" + name + "'");
    return object;
}

}  // namespace

Paint::KeepPicture& BuildKeepButton(eng::Object& canvas, const std::string& boardName,
                                    const std::vector<std::string>& leftOutNames) {
    eng::World& world = canvas.GetWorld();
    // Not Ui::MakeButton: a keep answers with its own sound, instead of the click.
    eng::Image& face = Ui::MakeImage(canvas, "KeepButton", kKeepButtonAt, kKeepButtonSize,
                                     Ui::SpriteOf(Art::KeepButton()));
    face.preserveAspect = true;
    auto& button = face.Owner().AddComponent<eng::Button>();
    auto& keep = face.Owner().AddComponent<Paint::KeepPicture>();
    button.onClick.push_back([&keep] { keep.Keep(); });
    keep.board = Named(world, boardName);
    // A name that is not found is skipped, so leftOut holds no null entries, whereas board above
    // stays null if its name is missing.
    for (const std::string& name : leftOutNames) {
        if (eng::Object* object = Named(world, name)) keep.leftOut.push_back(object);
    }

    // The children are made from back to front: the sparkle, 380 wide, shows around the 300 wide
    // frame, and the picture lies on top.
    eng::Object& kept = Ui::MakeRect(canvas, "KeptMessage", kMessageAt, {300, 260});
    keep.sparkle =
        &Ui::MakeImage(kept, "KeptSparkle", {0, 0}, {380, 380}, Ui::SpriteOf(Art::Sparkle()))
             .Owner();
    Ui::MakePanel(kept, "KeptFrame", {0, 0}, {300, 250}, {246, 176, 40, 255});
    keep.keptPicture = &Ui::MakeImage(kept, "KeptPicture", {0, 0}, {230, 180}, nullptr);
    keep.keptPicture->preserveAspect = true;
    kept.SetActive(false);
    keep.keptMessage = &kept;

    eng::Image& failed = Ui::MakeImage(canvas, "KeepFailedMessage", kMessageAt, {300, 250},
                                       Ui::SpriteOf(Art::KeepFailed()));
    failed.preserveAspect = true;
    failed.Owner().SetActive(false);
    keep.failedMessage = &failed.Owner();

    keep.keptSound = Sounds::KeptSparkle();
    keep.failedSound = Sounds::NotThisOne();
    return keep;
}

}  // namespace Content
