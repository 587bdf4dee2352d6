#pragma once
// The one object that outlives a scene change. It carries the chosen level number and the
// two volumes from the menu into the activities and back, in memory only.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Paint {

class NeverDestroyData : public eng::Component {
public:
    // The instance recorded as the single one; none once it has been destroyed.
    static NeverDestroyData* _NeverDestroy() { return neverDestroy_.Get(); }

    std::int32_t Lvl_No = 0;
    float _SoundValue = 0;
    float _Sfx_Volume = 0;

    void Scene_And_Lvl(int LvlNo) { Lvl_No = LvlNo; }

    void OnCreate() override;
    void OnStart() override;

private:
    static inline eng::Ref<NeverDestroyData> neverDestroy_;
};

}  // namespace Paint
