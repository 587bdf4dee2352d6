/*
 * Turns picture files into level templates for the three activities and registers the importers
 * with a world. Import only reads the parsed source; the template's builder later fetches the
 * full-size art from PictureCache and hands it to Build. Build makes one child object per region,
 * dressed according to the activity, and the outline last. Placement does every conversion from
 * picture pixels to world units, so sprites, colliders and number anchors line up as long as they
 * all use the same one.
 */
#include "content/pictures/LevelImporters.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "content/art/PaletteColours.h"
#include "content/pictures/Layers.h"
#include "content/pictures/PictureCache.h"
#include "content/pictures/PictureRegion.h"
#include "content/shaders/PaintMaterials.h"
#include "content/sounds/Sounds.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/TextLabel.h"
#include "engine/physics/Collider2D.h"
#include "game/brush_painting/Fill_SetAsTarget.h"
#include "game/colour_by_number/N_GiveColourToFill.h"
#include "game/colour_by_number/NotThisOneCue.h"
#include "game/colour_by_number/NumberHighlight.h"
#include "game/tap_colouring/GiveColourToFill.h"

namespace Content {

namespace {

constexpr eng::ColourF kLabelColour{0.2f, 0.18f, 0.22f, 1};
constexpr float kLabelFontSize = 3.5f;

// Maps picture pixels (top-left origin, y down) to a template's local space (centred, y up).
struct Placement {
    float unitsPerPixel;
    // The x difference keeps its sign and the y difference is flipped, because picture y runs down
    // and world y runs up. At 9 units for 1024 pixels, a point 100 pixels right of and 100 above
    // the origin gives about (0.88, 0.88).
    eng::Vec2 Local(eng::Vec2 pixel, eng::Vec2 origin) const {
        return {(pixel.x - origin.x) * unitsPerPixel, (origin.y - pixel.y) * unitsPerPixel};
    }
    // Measures from the picture's middle, pixel (512, 512), so the picture is centred on its root.
    // In a 9-unit picture the top-left pixel corner (0, 0) lands at (-4.5, 4.5).
    eng::Vec3 Position(eng::Vec2 pixel) const {
        const float half = PictureArt::kPixels / 2.0f;
        const eng::Vec2 p = Local(pixel, {half, half});
        return {p.x, p.y, 0};
    }
    // The inverse scale, as sprites want it: 1024 / 10.24 gives 100 for brush pictures, and 1024 /
    // 9 about 113.8 for the others.
    float PixelsPerUnit() const { return 1 / unitsPerPixel; }
};

Placement For(float worldHeight) {
    return {worldHeight / PictureArt::kPixels};
}

// The region's object: placed at the centre of its mask, with its collider in local space.
eng::Object& MakeRegionObject(eng::Object& root, const RegionArt& region, const Placement& at) {
    eng::Object& o = root.GetWorld().CreateObject(region.id, &root);
    o.SetLocalPosition(at.Position(region.Centre()));
    std::vector<std::vector<eng::Vec2>> paths;
    paths.reserve(region.polygons.size());
    for (const auto& polygon : region.polygons) {
        std::vector<eng::Vec2> local;
        local.reserve(polygon.size());
        // Points are taken relative to the mask's centre, where the object itself stands.
        // AddRegionLook pivots the sprite on that same centre, so the collider covers the visible
        // shape; changing one origin means changing the other.
        for (eng::Vec2 p : polygon) local.push_back(at.Local(p, region.Centre()));
        paths.push_back(std::move(local));
    }
    o.AddComponent<eng::PolygonCollider2D>(std::move(paths));
    return o;
}

void AddRegionLook(eng::Object& o, const RegionArt& region, const Placement& at,
                   const eng::MaterialPtr& material) {
    auto& r = o.AddComponent<eng::SpriteRenderer>(
        eng::Sprite::Create(region.MakeMaskTexture(), {0.5f, 0.5f}, at.PixelsPerUnit()));
    r.sortingOrder = kRegionSortingOrder;
    r.sharedMaterial = material;
}

void AddOutline(eng::Object& root, const PictureArt& art, const Placement& at, int order) {
    eng::Object& o = root.GetWorld().CreateObject("Outline", &root);
    // Uses the art's own outline texture rather than making a new one, unlike the region masks.
    // The texture spans the whole picture, so a centre pivot needs no offset.
    auto& r = o.AddComponent<eng::SpriteRenderer>(
        eng::Sprite::Create(art.outline, {0.5f, 0.5f}, at.PixelsPerUnit()));
    r.sortingOrder = order;
}

enum class Activity { Tap, Brush, Number };

// Only an exact match counts: a region colour one step off in a single channel has no crayon.
bool IsCrayonColour(eng::Colour32 colour) {
    for (const Art::NamedColour& crayon : Art::CrayonPalette()) {
        if (crayon.colour == colour) return true;
    }
    return false;
}

// A region whose colour no crayon has can never be coloured, so its picture can never be
// finished; each such region is named once per run.
void WarnAboutColoursWithoutCrayon(const PictureArt& art) {
    // The set outlives each build, so rebuilding a level does not repeat its warnings; the lock
    // covers both the lookup and the insertion.
    static std::mutex guard;
    static std::set<std::string> named;
    const std::lock_guard<std::mutex> lock(guard);
    for (const RegionArt& region : art.regions) {
        if (IsCrayonColour(region.colour)) continue;
        // The file is part of the key, so equal region ids in two pictures are still reported
        // separately.
        const std::string key = art.file.string() + "#" + region.id;
        if (!named.insert(key).second) continue;
        eng::Log::Warning("the colour-by-number picture " + art.file.filename().string() +
                          " has region " + region.id +
                          " in a colour no crayon has; that picture cannot be finished");
    }
}

void AddNumberedRegion(eng::Object& o, const RegionArt& region, const Placement& at,
                       const eng::MaterialPtr& material) {
    AddRegionLook(o, region, at, material);
    auto& info = o.AddComponent<PictureRegion>();
    info.id = region.id;
    info.finishedColour = eng::ToColourF(region.colour);
    auto& numbered = o.AddComponent<Paint::N_GiveColourToFill>();
    // Copied from the PictureRegion just filled in, so the colour to check against and the
    // finished colour cannot differ; finishedColour must be set first.
    numbered._Mycolour = info.finishedColour;
    numbered.EmptyObj = NumberLabelTemplate();
    o.AddComponent<Paint::NumberHighlight>();
    o.AddComponent<Paint::NotThisOneCue>().sound = Sounds::NotThisOne();
    eng::Object& anchor = o.GetWorld().CreateObject("NumberAnchor", &o);
    // The anchor is a child of the region's object, so the label point is measured from the mask's
    // centre and not from the picture's. A label point exactly on that centre gives (0, 0).
    const eng::Vec2 p = at.Local(region.labelPoint, region.Centre());
    anchor.SetLocalPosition({p.x, p.y, 0});
}

void Build(eng::Object& root, const PictureArt& art, Activity activity) {
    root.SetLocalPosition({0, 0, 0});
    const Placement at =
        For(activity == Activity::Brush ? kBrushPictureHeight : kRegionPictureHeight);
    // One material is made per build and shared by all its regions. Brush pieces get no sprite
    // here, so they need none.
    const eng::MaterialPtr material = activity == Activity::Brush ? nullptr : MakeRegionMaterial();
    for (const RegionArt& region : art.regions) {
        eng::Object& o = MakeRegionObject(root, region, at);
        switch (activity) {
            case Activity::Tap:
                AddRegionLook(o, region, at, material);
                o.AddComponent<Paint::GiveColourToFill>();
                break;
            case Activity::Brush:
                // Brush pieces carry only a collider and the targeting component; they are found
                // by layer, not drawn.
                o.SetLayer(kDrawingLayer);
                AddPieceComponents(o);
                break;
            case Activity::Number:
                AddNumberedRegion(o, region, at, material);
                break;
        }
    }
    // The brush outline must sort above the canvas (50 over 10). In the other activities it sits
    // between the regions at 1 and the labels at 30.
    AddOutline(root, art, at,
               activity == Activity::Brush ? kBrushOutlineSortingOrder : kOutlineSortingOrder);
}

// A level is only read when its template is made; its picture is rasterised when the level
// is built (at once if it was prepared while the loading page showed).
eng::ObjectTemplatePtr Import(const std::filesystem::path& levelFile, Activity activity) {
    // An unreadable picture is refused here, before a template exists. A picture that reads well
    // but fails to rasterise is only noticed in the builder, which then leaves the root without
    // children.
    if (!PictureCache::SourceForLevelFile(levelFile)) return nullptr;
    // The path and activity are captured by value because the builder runs after this function has
    // returned.
    return std::make_shared<eng::ObjectTemplate>(eng::ObjectTemplate{
        levelFile.stem().string(), [levelFile, activity](eng::Object& root) {
            const PictureArtPtr art = PictureCache::ForLevelFile(levelFile);
            if (!art) return;  // named in an error when it was rasterised
            if (activity == Activity::Number) WarnAboutColoursWithoutCrayon(*art);
            Build(root, *art, activity);
        }});
}

}  // namespace

eng::ObjectTemplatePtr ImportTapLevel(const std::filesystem::path& levelFile) {
    return Import(levelFile, Activity::Tap);
}

eng::ObjectTemplatePtr ImportBrushLevel(const std::filesystem::path& levelFile) {
    return Import(levelFile, Activity::Brush);
}

eng::ObjectTemplatePtr ImportNumberLevel(const std::filesystem::path& levelFile) {
    return Import(levelFile, Activity::Number);
}

void AddPieceComponents(eng::Object& piece) {
    piece.AddComponent<Paint::Fill_SetAsTarget>();
}

eng::ObjectTemplatePtr NumberLabelTemplate() {
    // Built once and shared by every numbered region. The label's text is not set here, only its
    // look and its sorting order above the outline.
    static const eng::ObjectTemplatePtr label = std::make_shared<eng::ObjectTemplate>(
        eng::ObjectTemplate{"NumberLabel", [](eng::Object& root) {
                                auto& text = root.AddComponent<eng::TextLabel>();
                                text.fontSize = kLabelFontSize;
                                text.color = kLabelColour;
                                text.sortingOrder = kLabelSortingOrder;
                            }});
    return label;
}

void InstallResources(eng::World& world) {
    auto resources = std::make_shared<eng::Resources>(eng::ContentPath("resources"));
    resources->RegisterImporter(kTapLevelsPath, ImportTapLevel);
    resources->RegisterImporter(kBrushLevelsPath, ImportBrushLevel);
    resources->RegisterImporter(kNumberLevelsPath, ImportNumberLevel);
    // The loader becomes the world's service only after its importers are registered, so whoever
    // fetches it from the world finds all three in place.
    world.SetService(resources);
}

}  // namespace Content
