#pragma once
// A 1280 x 720 screen, a camera seeing the usual 16:9 view of half height 5 and a canvas:
// one reference pixel is one screen pixel, and canvas (0, 0) is screen (640, 360).

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/gfx/Compositor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

class UiFixture : public ::testing::Test {
protected:
    UiFixture() : compositor(eng::Compositor::Install(world, 1280, 720)) {
        eng::Object& cam = world.CreateObject("Main Camera");
        cam.SetLocalPosition({0, 0, -10});
        cam.AddComponent<eng::Camera>();
        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<eng::Canvas>();
    }

    // An object under `parent` (the canvas by default) with a rectangle, at a local position
    // in reference pixels. Creation hooks run at the end of the build, after fields are set.
    eng::Object& AddRect(const char* name, eng::Vec2 at, eng::Vec2 size,
                         eng::Object* parent = nullptr) {
        eng::Object& o = world.CreateObject(name, parent ? parent : canvas);
        o.SetLocalPosition({at.x, at.y, 0});
        o.AddComponent<eng::UiRect>(size.x, size.y);
        return o;
    }

    void Frame() { world.Frame(1.0f / 60); }
    eng::Input& In() { return world.GetInput(); }

    eng::World world;
    eng::Compositor& compositor;
    eng::Object* canvas = nullptr;
};
