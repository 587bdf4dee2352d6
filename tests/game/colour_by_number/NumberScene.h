#pragma once
// A colour-by-number scene 2 made of plain objects, for the activity's component tests:
// a palette of swatches in the given colours (each with a world text label for its number),
// pictures whose regions have the given colours (unit squares two units apart along x, each
// with an anchor child, a label template, the glow and the "not this one" cue), a current-tool
// holder, a back panel and a victory panel, a camera and the pointer router, and a cross-scene
// holder carrying the level number.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/TextLabel.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PointerRouter.h"
#include "engine/prefs/Prefs.h"
#include "game/colour_by_number/N_ColourObjManager.h"
#include "game/colour_by_number/N_CurrentPikedColor.h"
#include "game/colour_by_number/N_Get_Colour.h"
#include "game/colour_by_number/N_GiveColourToFill.h"
#include "game/colour_by_number/N_Lvl_Manager.h"
#include "game/colour_by_number/NotThisOneCue.h"
#include "game/colour_by_number/NumberHighlight.h"
#include "game/shell/NeverDestroyData.h"
#include "tests/support/TempFolder.h"

namespace testsupport {

struct NumberScene {
    static constexpr float kDt = 1.0f / 60;
    using Colours = std::vector<eng::ColourF>;

    // The swatch colours, and per picture the colours of its regions.
    std::vector<eng::Colour32> palette;
    std::vector<Colours> pictures;
    int swatches = -1;  // how many swatches the palette has; -1: one per palette colour
    // Regions that start on an inactive object: picture index and region index.
    std::vector<std::pair<int, int>> inactiveRegions;
    // What the holder holds before the first pick; the scene leaves the default when unset.
    bool nothingPickedAtStart = false;
    // Damaged pictures: regions without their anchor child, or without a label template.
    bool withoutAnchors = false;
    bool withoutLabelTemplate = false;
    // Builds the swatches first and the palette controller last, the reverse of the start order.
    bool swatchesFirst = false;
    // The number every region's template gives it before the assignment.
    static constexpr Paint::PaintUtility::Number kTemplateNumber =
        Paint::PaintUtility::Number::seven;

    void Open(int levelNo = 0) {
        for (size_t i = 0; i < pictures.size(); ++i) {
            folder.Write(std::string(Paint::N_Lvl_Manager::kResourcePath) + "/level" +
                             std::to_string(i) + ".svg",
                         "");
        }
        auto resources = std::make_shared<eng::Resources>(folder.Path());
        resources->RegisterImporter(Paint::N_Lvl_Manager::kResourcePath,
                                    [this](const std::filesystem::path& file) {
                                        return PictureTemplate(file.stem().string());
                                    });
        world.SetService(resources);
        eng::PointerRouter::Install(world);
        world.RegisterScene(0, "menu", [](eng::World&) {});
        world.RegisterScene(Paint::N_Lvl_Manager::kScene, "colour by number",
                            [this](eng::World& w) { Build(w); });
        eng::Object& holderObject = world.CreateObject("Holder");
        holder = &holderObject.AddComponent<Paint::NeverDestroyData>();
        world.KeepAcrossLoads(holderObject);
        holder->Lvl_No = levelNo;
        world.LoadSceneNow(Paint::N_Lvl_Manager::kScene);
        world.Frame(kDt);
    }

    // A scene load happens at the end of a frame; the new scene starts in the next one.
    void FinishReload() {
        world.Frame(kDt);
        world.Frame(kDt);
    }
    void RunFor(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kDt) world.Frame(kDt);
    }
    void PressBack() {
        world.GetInput().KeyDown(eng::kKeyBack);
        world.Frame(kDt);
        world.GetInput().KeyUp(eng::kKeyBack);
        world.Frame(kDt);
    }

    static constexpr int kScene() { return Paint::N_Lvl_Manager::kScene; }
    eng::Object& Board() { return *Levels()._GameBoardPanel; }
    Paint::N_Lvl_Manager& Levels() { return *world.FindSingle<Paint::N_Lvl_Manager>(); }
    Paint::N_ColourObjManager& Palette() { return *world.FindSingle<Paint::N_ColourObjManager>(); }
    Paint::N_CurrentPikedColor& Picker() { return *world.FindSingle<Paint::N_CurrentPikedColor>(); }
    eng::Object& Content() { return *Palette()._CrayonsContent; }
    Paint::N_Get_Colour& Swatch(int i) {
        return *Content().Child(i)->GetComponent<Paint::N_Get_Colour>();
    }
    eng::Object& SwatchObject(int i) { return *Content().Child(i); }
    Paint::N_GiveColourToFill& Region(int i) {
        return *Levels().InstanciatedLvl->Child(i)->GetComponent<Paint::N_GiveColourToFill>();
    }
    int RegionCount() { return static_cast<int>(Levels().InstanciatedLvl->Children().size()); }
    std::string LabelOf(Paint::N_GiveColourToFill& region) {
        return region._TextObjTmp ? region._TextObjTmp->text : "(no label)";
    }
    std::string LabelOf(Paint::N_Get_Colour& swatch) {
        return swatch.txt ? swatch.txt->text : "(no label)";
    }

    // The child's finger: released on a swatch, pressed on a region, through the pointer router.
    void PickSwatch(int i) { TapAt(SwatchObject(i).Position()); }
    void PressRegion(int i) { TapAt(Levels().InstanciatedLvl->Child(i)->Position()); }
    void TapAt(eng::Vec3 worldPoint) {
        const eng::Vec2 screen =
            eng::Camera::Main(world)->WorldToScreenPoint({worldPoint.x, worldPoint.y});
        world.GetInput().PointerDown(screen);
        world.Frame(kDt);
        world.GetInput().PointerUp(screen);
        world.Frame(kDt);
    }

    eng::ObjectTemplatePtr LabelTemplate() {
        return std::make_shared<eng::ObjectTemplate>(eng::ObjectTemplate{
            "Label", [](eng::Object& root) { root.AddComponent<eng::TextLabel>(); }});
    }

    eng::ObjectTemplatePtr PictureTemplate(const std::string& name) {
        const int index = std::stoi(name.substr(5));
        const Colours colours = pictures.at(index);
        auto label = withoutLabelTemplate ? nullptr : LabelTemplate();
        const bool anchors = !withoutAnchors;
        std::vector<bool> inactive(colours.size(), false);
        for (auto [picture, region] : inactiveRegions) {
            if (picture == index) inactive.at(region) = true;
        }
        return std::make_shared<eng::ObjectTemplate>(eng::ObjectTemplate{
            name, [colours, label, inactive, anchors](eng::Object& root) {
                root.SetLocalPosition({-6, -4, 0});
                for (size_t k = 0; k < colours.size(); ++k) {
                    eng::Object& region =
                        root.GetWorld().CreateObject("region" + std::to_string(k), &root);
                    region.SetLocalPosition({2.0f * k, 0, 0});
                    auto white =
                        std::make_shared<eng::Texture>(8, 8, eng::Colour32{255, 255, 255, 255});
                    auto& renderer =
                        region.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(white));
                    renderer.sharedMaterial = std::make_shared<eng::Material>("Paint/Region");
                    region.AddComponent<eng::PolygonCollider2D>(std::vector<std::vector<eng::Vec2>>{
                        {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}});
                    auto& fill = region.AddComponent<Paint::N_GiveColourToFill>();
                    fill._Mycolour = colours[k];
                    fill.EmptyObj = label;
                    fill.Colour_No = kTemplateNumber;
                    region.AddComponent<Paint::NumberHighlight>();
                    region.AddComponent<Paint::NotThisOneCue>();
                    if (anchors) {
                        root.GetWorld()
                            .CreateObject("anchor", &region)
                            .SetLocalPosition({0.25f, 0.2f, 0});
                    }
                    if (inactive[k]) region.SetActive(false);
                }
            }});
    }

    void Build(eng::World& w) {
        w.BeginBuild();
        w.CreateObject("Camera").AddComponent<eng::Camera>();
        auto& picker = w.CreateObject("Picker").AddComponent<Paint::N_CurrentPikedColor>();
        picker._CryonColourTex = crayonTexture;
        if (nothingPickedAtStart) picker._Picked_C_No = Paint::N_CurrentPikedColor::kNothingPicked;

        eng::Object& content = w.CreateObject("Content");
        if (swatchesFirst) BuildSwatches(w, content);
        eng::Object& board = w.CreateObject("Board");
        eng::Object& back = w.CreateObject("BackPanel");
        back.SetActive(false);
        eng::Object& victory = w.CreateObject("VictoryPanel");
        victory.SetActive(false);
        auto& levels = w.CreateObject("Levels").AddComponent<Paint::N_Lvl_Manager>();
        levels._GameBoardPanel = &board;
        levels._Back_Panle = &back;
        levels.VictoryPanel = &victory;
        if (!swatchesFirst) BuildSwatches(w, content);
        auto& manager = w.CreateObject("Palette").AddComponent<Paint::N_ColourObjManager>();
        manager._CrayonsContent = &content;
        manager._CrayonColors = palette;
        manager.CrayonSprit.resize(palette.size());
        manager.Lvl_parent = &board;
        manager.HintHand = &w.CreateObject("HintHand");
        w.EndBuild();
    }

    void BuildSwatches(eng::World& w, eng::Object& content) {
        content.SetLocalPosition({7, 3, 0});
        const int count = swatches < 0 ? static_cast<int>(palette.size()) : swatches;
        for (int i = 0; i < count; ++i) {
            eng::Object& swatch = w.CreateObject("swatch" + std::to_string(i), &content);
            swatch.SetLocalPosition({0, -0.8f * i, 0});
            swatch.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.7f, 0.7f});
            swatch.AddComponent<Paint::N_Get_Colour>().color = {255, 255, 255, 255};
            w.CreateObject("number", &swatch).AddComponent<eng::TextLabel>();
        }
    }

    TempFolder folder;
    eng::LogCapture log;
    eng::TexturePtr crayonTexture =
        std::make_shared<eng::Texture>(4, 4, eng::Colour32{1, 2, 3, 255});
    std::shared_ptr<eng::Prefs> prefs = std::make_shared<eng::Prefs>();
    eng::World world{prefs};
    Paint::NeverDestroyData* holder = nullptr;
};

// Eight distinct crayon colours.
inline std::vector<eng::Colour32> EightColours() {
    return {{229, 36, 46, 255}, {255, 136, 20, 255}, {255, 218, 0, 255},   {22, 150, 64, 255},
            {30, 86, 204, 255}, {128, 56, 178, 255}, {255, 118, 182, 255}, {150, 84, 24, 255}};
}

}  // namespace testsupport
