#pragma once
// A named object with a box collider, for collider and pointer tests.

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"

namespace testsupport {

inline eng::Object& AddBox(eng::World& world, const char* name, eng::Vec3 position,
                           eng::Object* parent = nullptr, eng::Vec2 size = {2, 2}) {
    eng::Object& o = world.CreateObject(name, parent);
    o.SetLocalPosition(position);
    o.AddComponent<eng::BoxCollider2D>(size);
    return o;
}

}  // namespace testsupport
