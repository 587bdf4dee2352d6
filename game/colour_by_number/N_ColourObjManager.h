#pragma once
// The colour-by-number palette: one row of crayon swatches under a container. At start it
// gives every swatch its picture and colour; once the level is on the board it hides the
// colours the picture does not use, numbers the others from 0 in palette order, gives every
// region the number of its colour and counts each colour's regions. A region coloured with
// its number lowers its swatch's count.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Sprite.h"
#include "game/shell/PaintUtility.h"

namespace eng {
class Animator;
class BoxCollider2D;
class Object;
class PolygonCollider2D;
}  // namespace eng

namespace Paint {

class N_ColourObjManager : public eng::Component {
public:
    static constexpr const char* kPlayedPref = "NumberFill_PlayedInt";
    // Starts before the level controller, which compares the regions with the swatch colours.
    static constexpr int kStartOrder = -20;

    std::vector<eng::SpritePtr> CrayonSprit;
    std::vector<Colour32> _CrayonColors;
    eng::Object* _CrayonsContent = nullptr;
    static N_ColourObjManager* _N_ColourObjManager() { return instance_.Get(); }
    std::vector<eng::PolygonCollider2D*> _Piece;
    eng::Object* Lvl_parent = nullptr;
    std::vector<eng::BoxCollider2D*> _Crayons;
    std::vector<eng::BoxCollider2D*> _UsedCrayons;
    eng::Ref<eng::Animator> _ColorsAnimator;
    bool NumberFill_Played = false;
    eng::Object* HintHand = nullptr;

    int StartOrder() const override { return kStartOrder; }
    void OnCreate() override;
    void OnStart() override;

    void ManagePice_Color();
    void Colored(std::int32_t No);
    // The reverse of Colored, for undo: a region of colour No is uncoloured again.
    void Uncoloured(std::int32_t No);

private:
    std::vector<eng::BoxCollider2D*> SwatchColliders(bool includeInactive) const;

    static inline eng::Ref<N_ColourObjManager> instance_;
};

}  // namespace Paint
