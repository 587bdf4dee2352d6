#pragma once
// A small pull reader for the XML that picture files are written in: elements, attributes
// (entity references decoded), comments, the XML declaration, processing instructions, a
// DOCTYPE (with an internal subset), CDATA and text, which the picture reader skips.
// No namespaces are resolved: "inkscape:label" is just a name with a colon in it.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

struct XmlEvent {
    enum class Kind { Start, End, Finished, Error };
    Kind kind = Kind::Finished;
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    int line = 1;       // where the tag starts
    std::string error;  // for Kind::Error
};

class XmlReader {
public:
    explicit XmlReader(std::string_view text) : text_(text) {}

    // The next start or end tag (an empty element gives both), the end of the document, or
    // an error. After Finished or Error every further call returns the same.
    XmlEvent Next();

private:
    XmlEvent Fail(std::string message, int line);
    bool SkipPast(std::string_view terminator);
    bool SkipDoctype();
    XmlEvent ReadStartTag();
    XmlEvent ReadEndTag();
    std::string ReadName();
    void SkipSpace();
    char Peek(std::size_t ahead = 0) const;
    void Advance(std::size_t count = 1);

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::vector<std::string> open_;
    bool pendingEnd_ = false;  // the start tag just returned was empty: <x/>
    bool sawRoot_ = false;
    bool done_ = false;
    XmlEvent final_;
};

}  // namespace eng
