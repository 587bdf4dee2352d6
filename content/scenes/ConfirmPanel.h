#pragma once
// Asks before a picture is thrown away, in pictures only: a cover with a big green tick
// (yes, go on) and a big red cross (no, keep colouring). Retry, Next and Leave are guarded
// by it, so one stray tap never wipes a picture; an empty picture is not asked about.

#include <functional>

#include "engine/core/Component.h"

namespace eng {
class Button;
class Object;
}  // namespace eng

namespace Content {

class ConfirmPanel : public eng::Component {
public:
    // Shows the panel; the tick carries out `action`, the cross only closes the panel.
    void Ask(std::function<void()> action);
    void Confirm();
    void Cancel();
    bool IsAsking() const;

    // From now on a click on `button` carries out its handlers at once while
    // `pictureIsEmpty` says so, and asks first otherwise.
    void Guard(eng::Button& button, std::function<bool()> pictureIsEmpty);

private:
    std::function<void()> pending_;
};

// The panel, hidden, over everything built before it.
ConfirmPanel& BuildConfirmPanel(eng::Object& canvas);

}  // namespace Content
