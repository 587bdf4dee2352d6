/*
 * Keeps the recorded instance's object alive across scene loads; while it lives, another instance
 * destroys its own object on creation.
 */
#include "game/shell/NeverDestroyData.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Paint {

void NeverDestroyData::OnCreate() {
    GetWorld().KeepAcrossLoads(Owner());
    NeverDestroyData* recorded = _NeverDestroy();
    if (recorded && recorded != this) {
        GetWorld().Destroy(Owner());
        return;
    }
    neverDestroy_ = this;
}

void NeverDestroyData::OnStart() {
    neverDestroy_ = this;
}

}  // namespace Paint
