#pragma once
// Plays its object's sound source once, at the effects volume of the scene's sound controller,
// as soon as the object first shows (a panel made inactive and shown later).

#include "engine/core/Component.h"

namespace eng {
class AudioSource;
}

namespace Content {

class EffectsJingle : public eng::Component {
public:
    eng::AudioSource* source = nullptr;

    void OnCreate() override;
};

}  // namespace Content
