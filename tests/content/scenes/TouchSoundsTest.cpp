// Every kind of touch in the game as it is built: one sound, the right one, on the effects
// source at the effects volume, and never two from one touch.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/GameSetup.h"
#include "content/scenes/Scenes.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"
#include "game/brush_painting/Fill_ColourObjManager.h"
#include "game/brush_painting/Fill_SetAsTarget.h"
#include "game/colour_by_number/N_ColourObjManager.h"
#include "game/colour_by_number/N_CurrentPikedColor.h"
#include "game/colour_by_number/N_Get_Colour.h"
#include "game/colour_by_number/N_GiveColourToFill.h"
#include "game/free_painting/F_ColourObjManager.h"
#include "game/free_painting/F_Drawable.h"
#include "game/shell/AudioManager.h"
#include "game/shell/NeverDestroyData.h"
#include "game/tap_colouring/ColourObjManager.h"
#include "game/tap_colouring/GiveColourToFill.h"

namespace Paint {
namespace {

constexpr float kDt = 1.0f / 60;
// Different from the full volume of 1, so a sound that ignored the effects slider would be caught.
constexpr float kEffects = 0.4f;

class TouchSounds : public ::testing::Test {
protected:
    void Open(int scene) {
        Content::SetUpGame(world, {});
        world.LoadSceneNow(scene);
        for (int i = 0; i < 30; ++i) world.Frame(kDt);  // panels have slid in
        // Set through the slider instead of on the source, so the tests also cover the way from
        // one to the other. It comes after the scene is loaded, because the slider is reached
        // through the manager found in the world at that moment.
        Audio().Sfx_Slider->SetValue(kEffects);
    }
    // Looked up on each call, so no test holds on to a manager from before a scene was loaded.
    AudioManager& Audio() { return *AudioManager::Of(world); }
    eng::Vec2 ScreenOf(const eng::Object& o) {
        const eng::Vec3 p = o.Position();
        return eng::Camera::Main(world)->WorldToScreenPoint({p.x, p.y});
    }
    // A screen point over a picture part that has the component T.
    template <class T>
    eng::Vec2 PointOn(const std::function<bool(const T&)>& wanted = nullptr) {
        // Tries points 8 pixels apart, row by row from y = 100, and returns the first hit. A part
        // smaller than that spacing can be missed.
        const eng::Camera& camera = *eng::Camera::Main(world);
        for (float y = 100; y < 640; y += 8) {
            for (float x = 100; x < 1000; x += 8) {
                const eng::Vec3 w = camera.ScreenToWorldPoint({x, y});
                // Asks for the collider that a touch at this point would meet. A part lying under
                // another collider is therefore passed over, even if it has the component.
                const eng::Collider2D* hit = eng::Physics2D::OverlapPoint(world, {w.x, w.y});
                const T* part = hit ? hit->Owner().GetComponent<T>() : nullptr;
                // An empty function accepts the first part found.
                if (part && (!wanted || wanted(*part))) return {x, y};
            }
        }
        // ADD_FAILURE marks the test as failed but lets it run on, since gtest's fatal assertions
        // cannot be used in a function that returns a value.
        ADD_FAILURE() << "no part to touch";
        return {};
    }
    // Presses and lifts, counting the touch sounds it made, also those of what follows from
    // it over the next half second (a panel sliding in, its default pick).
    int Tap(eng::Vec2 at) {
        // The counter runs on for the whole test, so only its growth over this tap is returned.
        const int before = Audio().TouchSoundCount();
        world.GetInput().PointerDown(at);
        world.Frame(kDt);
        world.GetInput().PointerUp(at);
        world.Frame(kDt);
        // Kept before the half second below. ExpectSounded compares it with the source's clip
        // afterwards, so a later sound that replaced this one shows up.
        clipAfterTap = Audio().Sfx_AudioSource->Clip();
        for (int i = 0; i < 30; ++i) world.Frame(kDt);
        return Audio().TouchSoundCount() - before;
    }
    // The last tap's sound, on the effects source at the effects volume.
    void ExpectSounded(const eng::AudioClipPtr& clip) {
        const eng::AudioSource& sfx = *Audio().Sfx_AudioSource;
        // Compares the clip objects, not their contents, so the Sounds functions have to return
        // the same shared clip on each call. The name is asked for only when there is a clip.
        EXPECT_EQ(clipAfterTap, clip) << (clipAfterTap ? clipAfterTap->Name() : "no clip");
        EXPECT_EQ(sfx.Clip(), clip) << "and nothing after it";
        EXPECT_FLOAT_EQ(sfx.Volume(), kEffects);
    }

    // Declared before the world, so it is there before the world is made and is destroyed after
    // it.
    eng::LogCapture log;
    eng::World world;
    eng::AudioClipPtr clipAfterTap;
};

TEST_F(TouchSounds, AButtonClicks) {
    Open(Content::kMenuScene);
    EXPECT_EQ(Tap(ScreenOf(*world.FindByName("SoundButton"))), 1);
    ExpectSounded(Content::Sounds::ButtonClick());
}

TEST_F(TouchSounds, TapColouringClicksForACategoryAndPopsForASwatchAndAFill) {
    Open(Content::kTapColouringScene);
    auto& palette = *world.FindSingle<ColourObjManager>();
    // The category picks a swatch by itself once it opens. Tap goes on counting for half a second
    // so that a sound from that pick would make this 2.
    EXPECT_EQ(Tap(ScreenOf(palette._Pencile_Button->Owner())), 1)
        << "the category's own pick of a swatch makes no second sound";
    ExpectSounded(Content::Sounds::ButtonClick());

    // Guards the index 2 used next; a fatal failure stops the test before it reads past the end.
    ASSERT_GE(palette._PencileToFill.size(), 3u);
    EXPECT_EQ(Tap(ScreenOf(*palette._PencileToFill[2])), 1);
    ExpectSounded(Content::Sounds::TouchPop());

    EXPECT_EQ(Tap(PointOn<GiveColourToFill>()), 1);
    ExpectSounded(Content::Sounds::TouchPop());
}

TEST_F(TouchSounds, BrushPaintingSwishesOnceAsAStrokeBegins) {
    Open(Content::kBrushPaintingScene);
    // The search only asks the physics and sends no touch, so it cannot add to the count read on
    // the next line.
    const eng::Vec2 start = PointOn<Fill_SetAsTarget>();
    const int before = Audio().TouchSoundCount();
    world.GetInput().PointerDown(start);
    world.Frame(kDt);
    // Checked while the finger is still down, which Tap cannot do because it also lifts. The sound
    // has to come from the press and not wait for the release.
    EXPECT_EQ(Audio().TouchSoundCount() - before, 1);
    EXPECT_EQ(Audio().Sfx_AudioSource->Clip(), Content::Sounds::StrokeStart());
    EXPECT_TRUE(Audio().Sfx_AudioSource->IsPlaying());
    EXPECT_FLOAT_EQ(Audio().Sfx_AudioSource->Volume(), kEffects);
    for (int step = 1; step <= 8; ++step) {
        // Eight moves of 2 pixels end at 16, where the finger is lifted below.
        world.GetInput().PointerMove({start.x + step * 2.0f, start.y});
        world.Frame(kDt);
    }
    world.GetInput().PointerUp({start.x + 16, start.y});
    world.Frame(kDt);
    EXPECT_EQ(Audio().TouchSoundCount() - before, 1) << "moving and lifting make no more";
}

TEST_F(TouchSounds, ColourByNumberPopsForASwatchAndARightPartAndSaysUhUhOnlyForAWrongOne) {
    Open(Content::kColourByNumberScene);
    auto& palette = *world.FindSingle<N_ColourObjManager>();
    ASSERT_GE(palette._UsedCrayons.size(), 2u);
    // The crayon and its number component sit on the same object, so the swatch is reached through
    // the crayon's owner.
    N_Get_Colour& swatch = *palette._UsedCrayons[0]->Owner().GetComponent<N_Get_Colour>();
    EXPECT_EQ(Tap(ScreenOf(swatch.Owner())), 1);
    ExpectSounded(Content::Sounds::TouchPop());
    // The two searches below call a part right or wrong by this swatch's number. That only makes
    // sense if the tap really made it the picked number, so the test stops here otherwise.
    ASSERT_EQ(world.FindSingle<N_CurrentPikedColor>()->_Picked_C_No, swatch.My_Number);
    for (int i = 0; i < 10; ++i) world.Frame(kDt);

    // Any part whose number differs from the picked one. It is tapped while the same swatch stays
    // picked, so the next tap, on a matching part, needs no new pick.
    const auto other = [&](const N_GiveColourToFill& r) { return r.Colour_No != swatch.My_Number; };
    EXPECT_EQ(Tap(PointOn<N_GiveColourToFill>(other)), 1);
    ExpectSounded(Content::Sounds::NotThisOne());

    const auto same = [&](const N_GiveColourToFill& r) { return r.Colour_No == swatch.My_Number; };
    EXPECT_EQ(Tap(PointOn<N_GiveColourToFill>(same)), 1);
    ExpectSounded(Content::Sounds::TouchPop());
}

TEST_F(TouchSounds, FreePaintingClicksPopsAndSwishesOnceAsAStrokeBegins) {
    Open(Content::kFreePaintingScene);
    auto& palette = *world.FindSingle<F_ColourObjManager>();
    EXPECT_EQ(Tap(ScreenOf(palette._Pencile_Button->Owner())), 1);
    ExpectSounded(Content::Sounds::ButtonClick());
    ASSERT_GE(palette._PencileToFill.size(), 3u);
    EXPECT_EQ(Tap(ScreenOf(*palette._PencileToFill[2])), 1);
    ExpectSounded(Content::Sounds::TouchPop());

    // The middle of the drawing area serves as the start, so no search for a part is needed.
    const eng::Vec2 start = ScreenOf(world.FindSingle<F_Drawable>()->Owner());
    const int before = Audio().TouchSoundCount();
    world.GetInput().PointerDown(start);
    world.Frame(kDt);
    EXPECT_EQ(Audio().TouchSoundCount() - before, 1);
    EXPECT_EQ(Audio().Sfx_AudioSource->Clip(), Content::Sounds::StrokeStart());
    for (int step = 1; step <= 8; ++step) {
        // Eight moves of 6 pixels end at 48, the point where the finger lifts.
        world.GetInput().PointerMove({start.x + step * 6.0f, start.y});
        world.Frame(kDt);
    }
    world.GetInput().PointerUp({start.x + 48, start.y});
    world.Frame(kDt);
    EXPECT_EQ(Audio().TouchSoundCount() - before, 1) << "moving and lifting make no more";
}

// A pick the game makes by itself, with no finger on the screen, stays silent.
TEST_F(TouchSounds, NothingSoundsWithoutATouch) {
    Open(Content::kTapColouringScene);
    // By now the scene has made its own pick and Open has moved the effects slider, and neither
    // may count as a touch.
    EXPECT_EQ(Audio().TouchSoundCount(), 0);
    // Even a direct request is refused, with false as the answer, because no finger is down.
    EXPECT_FALSE(Audio().PlayTouch(TouchKind::Button));
}

}  // namespace
}  // namespace Paint
