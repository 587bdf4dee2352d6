/*
 * Reads picture text into a flat list of shapes by walking the XML events with a stack of
 * inherited state. Each start event copies its parent's Context, applies the element's own
 * properties to the copy and leaves it on the stack for the children; the matching end event pops
 * it. Shapes are added as they are met, through BuildGeometry and a PathBuilder carrying the
 * accumulated transform. Broken XML, a bad root or a passed limit ends the whole read with an
 * error, while unsupported or unreadable properties only bring a warning. SvgParser wraps this for
 * text in memory and for files.
 */
#include "engine/vector/SvgParser.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/vector/PathBuilder.h"
#include "engine/vector/SvgGeometry.h"
#include "engine/vector/SvgValues.h"
#include "engine/vector/XmlReader.h"

namespace eng {

namespace {

// Containers whose content is never drawn directly; skipped without a word.
bool IsSilentlySkipped(std::string_view element) {
    // A colon marks a name from another namespace, such as an editor's own data.
    static const std::set<std::string_view> kSkipped = {
        "defs",   "title",  "desc",           "metadata",       "clipPath", "mask",
        "symbol", "marker", "linearGradient", "radialGradient", "pattern",  "filter"};
    return kSkipped.contains(element) || element.find(':') != std::string_view::npos;
}

// Properties that only matter to features we do not draw (text, dashes, markers, editor
// state); reading them would change nothing, so they are ignored without a warning.
bool IsIgnoredProperty(std::string_view name) {
    static const std::set<std::string_view> kIgnored = {"class",
                                                        "version",
                                                        "baseProfile",
                                                        "preserveAspectRatio",
                                                        "stroke-miterlimit",
                                                        "stroke-dashoffset",
                                                        "clip-rule",
                                                        "color",
                                                        "font-family",
                                                        "font-size",
                                                        "font-weight",
                                                        "font-style",
                                                        "font-variant",
                                                        "font-stretch",
                                                        "line-height",
                                                        "letter-spacing",
                                                        "word-spacing",
                                                        "text-anchor",
                                                        "writing-mode",
                                                        "overflow",
                                                        "enable-background",
                                                        "paint-order",
                                                        "shape-rendering",
                                                        "vector-effect",
                                                        "marker",
                                                        "color-rendering",
                                                        "color-interpolation",
                                                        "image-rendering",
                                                        "font-variation-settings",
                                                        "-inkscape-stroke",
                                                        "stop-color",
                                                        "stop-opacity",
                                                        "mix-blend-mode",
                                                        "isolation",
                                                        "solid-color",
                                                        "solid-opacity",
                                                        "color-interpolation-filters",
                                                        "xml:space",
                                                        "direction",
                                                        "baseline-shift"};
    return kIgnored.contains(name) || name.starts_with("xmlns") || name.starts_with("-inkscape") ||
           name.find(':') != std::string_view::npos;
}

bool IsGeometryAttribute(std::string_view name) {
    // StartElement sets these aside for AddShape instead of treating them as properties.
    static const std::set<std::string_view> kGeometry = {
        "d", "x",      "y",  "width", "height", "rx", "ry",      "cx",        "cy",
        "r", "points", "x1", "y1",    "x2",     "y2", "viewBox", "pathLength"};
    return kGeometry.contains(name);
}

// Inherited paint properties, as they stand after a group or shape has applied its own.
struct Style {
    // The starting values are an opaque black fill and no stroke, so a shape without any paint
    // attributes is drawn filled.
    Paint32 fill{false, {0, 0, 0, 255}};
    float fillOpacity = 1;
    FillRule fillRule = FillRule::NonZero;
    Paint32 stroke{true, {0, 0, 0, 0}};
    float strokeOpacity = 1;
    float strokeWidth = 1;
    bool visible = true;
    // Group opacity folded into the shapes inside it: exact for a group of one shape,
    // close enough for pictures where regions do not overlap inside a translucent group.
    float opacity = 1;
    // This element's own opacity while its attributes are read; the attribute and the style
    // may both give it, and the later one wins rather than both multiplying in.
    float ownOpacity = 1;
};

// What an open element hands down to its children. It is copied whole at each level, so a change
// made by one element cannot reach its siblings.
struct Context {
    Style style;
    Affine2 transform;
    std::string groupId;
    std::string layerId;
    bool skipping = false;  // inside an element whose content is not drawn
};

// Holds the state of one read. The text is only viewed and the options only referenced, so both
// must outlive the reader; Read moves the document out, so a reader serves a single call.
class SvgReader {
public:
    SvgReader(std::string_view text, std::string_view fileName, const SvgParseOptions& options)
        : text_(text), fileName_(fileName), options_(options) {
        budget_.limit = options.maxPoints;
    }

    std::optional<SvgDocument> Read(std::string& error);

private:
    bool StartElement(const XmlEvent& event);
    bool ReadRoot(const XmlEvent& event);
    void ApplyProperty(const std::string& name, const std::string& value, Context& context,
                       bool& hidden, int line);
    void AddShape(const XmlEvent& event, const Context& context,
                  const std::map<std::string, std::string>& geometry);
    bool Fail(std::string message, int line);
    void WarnOnce(const std::string& kind, const std::string& message, int line);
    void Warn(const std::string& message, int line);
    std::string Where(int line) const;

    std::string_view text_;
    std::string fileName_;
    const SvgParseOptions& options_;
    // Handed to the builder of each shape in turn, so the point limit holds for the picture as a
    // whole and not per shape.
    PointBudget budget_;
    SvgDocument document_;
    // One entry per open element, the root at the bottom; empty until the root has been met.
    std::vector<Context> stack_;
    // Kinds of problem already reported by WarnOnce.
    std::set<std::string> warned_;
    std::size_t elements_ = 0;
    int warnings_ = 0;
    std::string error_;
};

std::string SvgReader::Where(int line) const {
    return fileName_ + ":" + std::to_string(line) + ": ";
}

// Returns false so that callers can write `return Fail(...)`; the message reaches the caller of
// Read when the loop stops.
bool SvgReader::Fail(std::string message, int line) {
    error_ = Where(line) + message;
    return false;
}

void SvgReader::WarnOnce(const std::string& kind, const std::string& message, int line) {
    // Only the first problem of a kind is logged, with its line, and repeats do not count towards
    // the limit in Warn.
    if (warned_.insert(kind).second) Warn(message, line);
}

// A badly damaged file could otherwise bury the log; the first few warnings say enough.
void SvgReader::Warn(const std::string& message, int line) {
    constexpr int kMaxWarnings = 20;
    // The counter goes on rising past the limit, so the closing notice is logged once, at the 21st
    // warning, and the rest are silent.
    if (++warnings_ <= kMaxWarnings) Log::Warning(Where(line) + message);
    if (warnings_ == kMaxWarnings + 1) {
        Log::Warning(fileName_ + ": more problems found; no further warnings for this file");
    }
}

std::optional<SvgDocument> SvgReader::Read(std::string& error) {
    if (text_.size() > options_.maxBytes) {
        error = fileName_ + ": file is larger than " + std::to_string(options_.maxBytes) + " bytes";
        return std::nullopt;
    }
    XmlReader xml(text_);
    bool ok = true;
    while (ok) {
        XmlEvent event = xml.Next();
        if (event.kind == XmlEvent::Kind::Finished) break;
        if (event.kind == XmlEvent::Kind::Error) {
            ok = Fail(event.error, event.line);
        } else if (event.kind == XmlEvent::Kind::Start) {
            ok = StartElement(event);
        } else if (!stack_.empty()) {
            // Undoes the push made in StartElement, bringing the parent's state back to the top
            // for the next sibling.
            stack_.pop_back();
        }
    }
    if (ok && budget_.exceeded) {
        ok = Fail("picture has more than " + std::to_string(options_.maxPoints) +
                      " points after flattening",
                  1);
    }
    if (!ok) {
        error = error_;
        return std::nullopt;
    }
    return std::move(document_);
}

bool SvgReader::StartElement(const XmlEvent& event) {
    // Both limits are checked before anything else, so elements inside skipped content count too.
    // Exactly maxElements elements are accepted.
    if (++elements_ > options_.maxElements) {
        return Fail("more than " + std::to_string(options_.maxElements) + " elements", event.line);
    }
    if (stack_.size() >= static_cast<std::size_t>(options_.maxDepth)) {
        return Fail("elements nested deeper than " + std::to_string(options_.maxDepth), event.line);
    }
    if (stack_.empty()) {
        // ReadRoot writes into the top of the stack, so the entry has to exist before the call.
        stack_.push_back({});
        return ReadRoot(event);
    }
    Context context = stack_.back();
    const std::string& name = event.name;
    // Pushed before any early return, because the end event pops one entry whatever happens here.
    // `context` is the working copy; it replaces this entry only once the element proves to be a
    // visible group or shape.
    stack_.push_back(context);
    // The flag was copied from the parent, so it spreads to the whole subtree below a skipped
    // element.
    if (context.skipping) return true;
    bool isGroup = name == "g";
    if (!isGroup && !IsGeometryElement(name)) {
        if (!IsSilentlySkipped(name)) {
            WarnOnce("element " + name, "element <" + name + "> is not supported; skipped",
                     event.line);
        }
        // Covers elements such as <text>, which are warned about, as well as the silent ones;
        // their children are passed over without further warnings.
        stack_.back().skipping = true;
        return true;
    }

    // Presentation attributes first, then the style attribute, which overrides them.
    bool hidden = false;
    std::map<std::string, std::string> geometry;
    const std::string* style = nullptr;
    for (const auto& [key, value] : event.attributes) {
        if (key == "style") {
            // Only remembered here, since the style attribute may stand before the others in the
            // file and must still be applied after them.
            style = &value;
        } else if (IsGeometryAttribute(key)) {
            geometry[key] = value;
        } else {
            ApplyProperty(key, value, context, hidden, event.line);
        }
    }
    if (style) {
        std::string_view rest = *style;
        while (!rest.empty()) {
            std::size_t semi = rest.find(';');
            std::string_view item = rest.substr(0, semi);
            // Without a ';' the item is the last one, and emptying `rest` ends the loop. Empty
            // items, as in "fill:red;;", are passed over.
            rest = semi == std::string_view::npos ? std::string_view{} : rest.substr(semi + 1);
            std::size_t colon = item.find(':');
            if (Trim(item).empty()) continue;
            if (colon == std::string_view::npos) {
                WarnOnce("style syntax",
                         "style entry \"" + std::string(Trim(item)) + "\" has no ':'; ignored",
                         event.line);
                continue;
            }
            // The split is at the first colon, so a value may hold colons of its own.
            ApplyProperty(std::string(Trim(item.substr(0, colon))),
                          std::string(Trim(item.substr(colon + 1))), context, hidden, event.line);
        }
    }
    // Folded in once, after both sources have been read: an opacity of 0.5 inside a group of 0.5
    // gives 0.25. The reset to 1 keeps the children from applying this element's opacity a second
    // time.
    context.style.opacity *= context.style.ownOpacity;
    context.style.ownOpacity = 1;
    if (hidden) {
        stack_.back().skipping = true;
        return true;
    }
    if (isGroup) {
        auto id = std::find_if(event.attributes.begin(), event.attributes.end(),
                               [](const auto& a) { return a.first == "id"; });
        if (id != event.attributes.end() && !id->second.empty()) {
            // The nearest id replaces groupId, while layerId keeps the first one met on the way
            // down: inside group "b" within group "a", shapes get groupId "b" and layerId "a". A
            // group without an id passes on its parent's values.
            context.groupId = id->second;
            if (context.layerId.empty()) context.layerId = id->second;
        }
        stack_.back() = context;
        return true;
    }
    stack_.back() = context;
    AddShape(event, context, geometry);
    // Stops the read at the shape that passed the point limit, before later shapes add more work.
    return !budget_.exceeded || Fail("picture has more than " + std::to_string(options_.maxPoints) +
                                         " points after flattening",
                                     event.line);
}

// Settles the document's size, then the properties every shape inherits. Without a usable size the
// read fails, since nothing could be placed.
bool SvgReader::ReadRoot(const XmlEvent& event) {
    if (event.name != "svg") {
        return Fail("root element is <" + event.name + ">, not <svg>", event.line);
    }
    std::optional<double> width, height;
    const std::string* viewBox = nullptr;
    for (const auto& [key, value] : event.attributes) {
        if (key == "viewBox") viewBox = &value;
        if (key == "width" || key == "height") {
            std::optional<double> length = ParseLength(value);
            // An unreadable width or height fails the file even when a viewBox is present.
            if (!length) return Fail("bad " + key + " \"" + value + "\"", event.line);
            (key == "width" ? width : height) = length;
        }
    }
    auto sizeOk = [&](double v) {
        return std::isfinite(v) && v > 0 && v <= options_.maxDocumentSize;
    };
    if (viewBox) {
        NumberScanner scan(*viewBox);
        double v[4] = {};
        for (double& value : v) {
            if (!scan.Number(value)) return Fail("bad viewBox \"" + *viewBox + "\"", event.line);
        }
        if (!scan.AtEnd()) return Fail("bad viewBox \"" + *viewBox + "\"", event.line);
        // The origin may be negative and is limited only in magnitude; the size must be above
        // zero. Exactly four numbers are accepted.
        if (!sizeOk(v[2]) || !sizeOk(v[3]) || std::fabs(v[0]) > options_.maxDocumentSize ||
            std::fabs(v[1]) > options_.maxDocumentSize) {
            return Fail("viewBox \"" + *viewBox + "\" is empty or too large", event.line);
        }
        document_.viewX = float(v[0]);
        document_.viewY = float(v[1]);
        document_.viewWidth = float(v[2]);
        document_.viewHeight = float(v[3]);
    } else if (width && height) {
        document_.viewWidth = float(*width);
        document_.viewHeight = float(*height);
    } else {
        return Fail("<svg> needs a viewBox or both width and height", event.line);
    }
    if ((width && !sizeOk(*width)) || (height && !sizeOk(*height))) {
        return Fail("width or height is empty or too large", event.line);
    }
    // Checked again after the conversion to float, where a tiny positive size such as 1e-60
    // becomes 0.
    if (!sizeOk(document_.viewWidth) || !sizeOk(document_.viewHeight)) {
        return Fail("document size is empty or too large", event.line);
    }
    // The two sizes may differ: width="400" with a viewBox 200 wide gives width 400 and viewWidth
    // 200.
    document_.width = width ? float(*width) : document_.viewWidth;
    document_.height = height ? float(*height) : document_.viewHeight;

    // The root may carry presentation attributes and a style for everything inside.
    bool hidden = false;
    // A reference into the stack, not a copy, so what is applied here is what the children
    // inherit.
    Context& root = stack_.back();
    for (const auto& [key, value] : event.attributes) {
        if (key == "viewBox" || key == "width" || key == "height" || key == "x" || key == "y")
            continue;
        ApplyProperty(key, value, root, hidden, event.line);
    }
    root.style.opacity = root.style.ownOpacity;
    root.style.ownOpacity = 1;
    // A hidden root gives a valid document with no shapes, not an error.
    root.skipping = hidden;
    return true;
}

// Reads a number or a percentage and limits it to 0 to 1: "50%" gives 0.5 and "1.5" gives 1.
// Trailing text clears `ok`, and callers then ignore the returned 1.
float Opacity(const std::string& value, bool& ok) {
    std::string_view text = Trim(value);
    bool percent = !text.empty() && text.back() == '%';
    if (percent) text.remove_suffix(1);
    NumberScanner scan(text);
    double v = 0;
    ok = scan.Number(v) && scan.AtEnd();
    if (percent) v /= 100;
    return ok ? static_cast<float>(std::clamp(v, 0.0, 1.0)) : 1.0f;
}

// Applies one property to `context`, whether it came from an attribute or a style entry. A value
// that cannot be read leaves the inherited one standing, with one warning per property name in a
// file.
void SvgReader::ApplyProperty(const std::string& name, const std::string& value, Context& context,
                              bool& hidden, int line) {
    Style& style = context.style;
    std::string_view v = Trim(value);
    if (v == "inherit") return;  // the parent's value is already in place
    auto bad = [&] {
        WarnOnce("value " + name, "bad value \"" + value + "\" for " + name + "; ignored", line);
    };
    auto paint = [&](Paint32& target) {
        std::optional<Paint32> parsed = ParseColour(v);
        if (!parsed && v.starts_with("url(")) {
            // A gradient or pattern: use its fallback colour if there is one.
            std::size_t close = v.find(')');
            // In "url(#a) red" the text after the bracket is tried as a colour. If that fails, the
            // inherited paint stays.
            if (close != std::string_view::npos) parsed = ParseColour(v.substr(close + 1));
            if (!parsed) {
                WarnOnce("paint server",
                         "gradients and patterns are not supported (\"" + value + "\"); ignored",
                         line);
                return;
            }
        }
        if (parsed)
            target = *parsed;
        else
            bad();
    };
    bool ok = true;
    // Taken so that no warning is given; ids are read in StartElement for groups and in AddShape
    // for shapes.
    if (name == "id") {
    } else if (name == "fill") {
        paint(style.fill);
    } else if (name == "stroke") {
        paint(style.stroke);
    } else if (name == "fill-opacity") {
        float o = Opacity(value, ok);
        if (ok) style.fillOpacity = o;
    } else if (name == "stroke-opacity") {
        float o = Opacity(value, ok);
        if (ok) style.strokeOpacity = o;
    } else if (name == "opacity") {
        float o = Opacity(value, ok);
        if (ok) style.ownOpacity = o;
    } else if (name == "fill-rule") {
        if (v == "nonzero")
            style.fillRule = FillRule::NonZero;
        else if (v == "evenodd")
            style.fillRule = FillRule::EvenOdd;
        else
            ok = false;
    } else if (name == "stroke-width") {
        std::optional<double> w = ParseLength(v);
        // Zero is a valid width here; AddShape later marks such a shape as not stroked.
        if (w && *w >= 0 && *w <= options_.maxDocumentSize)
            style.strokeWidth = float(*w);
        else
            ok = false;
    } else if (name == "stroke-linejoin" || name == "stroke-linecap") {
        // Outlines are drawn with round joins and caps whatever is asked for.
    } else if (name == "stroke-dasharray") {
        if (v != "none") {
            WarnOnce("dashes", "dashed strokes are not supported; drawn solid", line);
        }
    } else if (name == "display") {
        if (v == "none") hidden = true;
    } else if (name == "visibility") {
        // Unlike display, this does not skip the subtree: a child of a hidden group can set itself
        // visible again.
        style.visible = !(v == "hidden" || v == "collapse");
    } else if (name == "transform") {
        std::optional<Affine2> t = ParseTransform(v);
        if (t)
            context.transform = context.transform * *t;
        else
            ok = false;
    } else if (IsIgnoredProperty(name) || IsGeometryAttribute(name)) {
    } else {
        WarnOnce("attribute " + name, "attribute " + name + " is not supported; ignored", line);
    }
    if (!ok) bad();
}

void SvgReader::AddShape(const XmlEvent& event, const Context& context,
                         const std::map<std::string, std::string>& geometry) {
    const Style& style = context.style;
    // Leaves before any geometry is built, so an invisible shape uses none of the point budget.
    if (!style.visible) return;
    PathBuilder builder(context.transform, options_.tolerance, budget_);
    std::string error;
    // Gives pointers into `geometry`, which stay good for the whole build because the map is not
    // changed meanwhile.
    AttributeLookup lookup = [&](std::string_view key) -> const std::string* {
        auto it = geometry.find(std::string(key));
        return it == geometry.end() ? nullptr : &it->second;
    };
    GeometryResult result = BuildGeometry(event.name, lookup, builder, error);
    if (result != GeometryResult::Drawn) {
        Warn("<" + event.name + ">: " + error +
                 (result == GeometryResult::Partial ? "; drawn up to there" : "; skipped"),
             event.line);
        // A Partial result goes on with the points read so far; only Invalid drops the shape.
        if (result == GeometryResult::Invalid) return;
    }
    SvgShape shape;
    shape.subpaths = builder.Finish();
    // An element with no area or no data leaves no subpaths and adds no shape.
    if (shape.subpaths.empty()) return;
    for (const auto& [key, value] : event.attributes) {
        if (key == "id") shape.id = value;
    }
    shape.groupId = context.groupId;
    shape.layerId = context.layerId;
    shape.element = event.name;
    shape.filled = !style.fill.none;
    shape.fill = style.fill.colour;
    // The colour's own alpha, fill-opacity and the folded opacity multiply: an opaque fill with
    // 0.5 and 0.5 ends at a quarter.
    shape.fill.a = ChannelToByte(style.fill.colour.a / 255.0f * style.fillOpacity * style.opacity);
    shape.fillRule = style.fillRule;
    // A scale of 2 by 8 has determinant 16, so widths grow by 4. The absolute value is needed
    // because a mirroring transform has a negative determinant, which would make the root NaN.
    float scale = std::sqrt(std::fabs(context.transform.Determinant()));
    shape.strokeWidth = style.strokeWidth * scale;
    shape.stroked = !style.stroke.none && shape.strokeWidth > 0;
    shape.stroke = style.stroke.colour;
    shape.stroke.a =
        ChannelToByte(style.stroke.colour.a / 255.0f * style.strokeOpacity * style.opacity);
    // Appending in reading order keeps the drawing order. A shape with neither fill nor stroke is
    // kept too, marked as such.
    document_.shapes.push_back(std::move(shape));
}

}  // namespace

std::optional<SvgDocument> SvgParser::Parse(std::string_view text, std::string_view fileName) {
    // Cleared first, so after a successful parse no message from an earlier failure remains.
    error_.clear();
    SvgReader reader(text, fileName, options_);
    std::optional<SvgDocument> document = reader.Read(error_);
    if (!document && options_.logErrors) Log::Error(error_);
    return document;
}

std::optional<SvgDocument> SvgParser::Load(const std::filesystem::path& path) {
    std::string why;
    // The byte limit applies while reading the file; Read checks it again for text that is passed
    // straight to Parse.
    const std::optional<std::string> text = ReadFileLimited(path, options_.maxBytes, &why);
    if (!text) {
        error_ = path.string() + ": cannot read picture file: " + why;
        if (options_.logErrors) Log::Error(error_);
        return std::nullopt;
    }
    // The path serves as the file name in messages, in the form path:line: message.
    return Parse(*text, path.string());
}

}  // namespace eng
