#pragma once
// The after-render hook of a camera's object. A component that also is a RenderImageHook and
// sits on the main camera's object is handed, every frame the camera renders, the camera's
// picture of the world (`source`, the screen's size) and the image shown in its place
// (`destination`, the same size). Whatever the hook leaves in `destination` is composed where
// the camera's picture would be, and the user interface is drawn above it. `destination`
// keeps what the hook left in it until the hook writes it again. Several hooks on one object
// run in component order, each one's destination the next one's source.
//
// A first hook that never looks at the camera's picture says so (ReadsSource), and the world
// is then not drawn for it: its `source` is a blank target. A whole copy of another target of
// the screen's size into `destination` shares that target's pixels (RenderTarget's
// SetSharesCopies), so `destination` then shows that target as it stands.
//
//   class Darken : public eng::Component, public eng::RenderImageHook {
//       void OnRenderImage(eng::RenderTarget& source, eng::RenderTarget& destination) override {
//           eng::RenderTarget::Blit(source, destination);
//       }
//   };

namespace eng {

class RenderTarget;

class RenderImageHook {
public:
    virtual ~RenderImageHook() = default;
    virtual void OnRenderImage(RenderTarget& source, RenderTarget& destination) = 0;
    virtual bool ReadsSource() const { return true; }
};

}  // namespace eng
