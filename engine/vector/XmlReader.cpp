/*
 * Scans the text once from front to back and hands out one tag per call. Next jumps from '<' to
 * '<', steps over comments, CDATA, processing instructions and a DOCTYPE, and leaves tags to
 * ReadStartTag and ReadEndTag. The names of open elements sit on a stack, by which end tags are
 * matched, unclosed elements reported and a second root refused. Errors go through Fail, which
 * ends the reading for good. Movement over text that may hold newlines must use Advance, or the
 * reported line numbers drift.
 */
#include "engine/vector/XmlReader.h"

#include <cstdint>

namespace eng {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
// Bytes from 0x80 up count as name characters, so a UTF-8 name passes whole without being decoded.
// The cast matters where char is signed: such bytes would compare as negative.
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ':' || c == '-' || c == '.' || static_cast<unsigned char>(c) >= 0x80;
}

// Expects a code point up to 0x10FFFF, which DecodeEntities ensures. U+20AC takes the three-byte
// branch: 0xE0 | 2, 0x80 | 0x02 and 0x80 | 0x2C give E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes &amp; &lt; &gt; &quot; &apos; and numeric references; false on a malformed one.
bool DecodeEntities(std::string_view raw, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        std::size_t semi = raw.find(';', i);
        // The limit keeps a stray '&' from pairing with a ';' far down the value. It leaves room
        // for 11 characters between the two; "#x10FFFF" needs 8.
        if (semi == std::string_view::npos || semi - i > 12) return false;
        std::string_view name = raw.substr(i + 1, semi - i - 1);
        if (name == "amp")
            out += '&';
        else if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (name.size() >= 2 && name[0] == '#') {
            bool hex = name[1] == 'x' || name[1] == 'X';
            std::uint32_t cp = 0;
            std::string_view digits = name.substr(hex ? 2 : 1);
            if (digits.empty()) return false;
            for (char c : digits) {
                int v = c >= '0' && c <= '9'          ? c - '0'
                        : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                      : -1;
                if (v < 0) return false;
                cp = cp * (hex ? 16 : 10) + v;
                // Tested after each digit, so cp is at most 0x10FFFF before the next
                // multiplication by 16 and cannot overflow, however many digits follow.
                if (cp > 0x10FFFF) return false;
            }
            AppendUtf8(out, cp);
        } else {
            return false;
        }
        // Lands on the ';', and the loop's own increment then steps past it.
        i = semi;
    }
    return true;
}

}  // namespace

// Gives '\0' beyond the end, so callers can look ahead without a bounds check. A NUL byte in the
// text reads the same as the end.
char XmlReader::Peek(std::size_t ahead) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
}

// Stops at the end of the text if count runs past it.
void XmlReader::Advance(std::size_t count) {
    for (std::size_t i = 0; i < count && pos_ < text_.size(); ++i) {
        if (text_[pos_] == '\n') ++line_;
        ++pos_;
    }
}

void XmlReader::SkipSpace() {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) Advance();
}

// On failure the position stays where it was; the callers then give up with the line on which the
// construct began.
bool XmlReader::SkipPast(std::string_view terminator) {
    std::size_t at = text_.find(terminator, pos_);
    if (at == std::string_view::npos) return false;
    Advance(at + terminator.size() - pos_);
    return true;
}

// Keeps the error in final_ and sets done_, so Next repeats it from now on. Whatever had been read
// of the current tag is dropped.
XmlEvent XmlReader::Fail(std::string message, int line) {
    done_ = true;
    final_ = {};
    final_.kind = XmlEvent::Kind::Error;
    final_.error = std::move(message);
    final_.line = line;
    return final_;
}

// Can move pos_ directly because no name character is a newline. The result is empty when the
// reader does not stand on a name, and callers must check for that where a name is required.
std::string XmlReader::ReadName() {
    std::size_t start = pos_;
    while (pos_ < text_.size() && IsNameChar(text_[pos_])) ++pos_;
    return std::string(text_.substr(start, pos_ - start));
}

// <!DOCTYPE svg PUBLIC "..." "..." [ <!ENTITY ...> ]>: skipped whole, quotes and all.
bool XmlReader::SkipDoctype() {
    // Counts open '[' so that the '>' ending a declaration inside the internal subset does not end
    // the DOCTYPE itself.
    int depth = 0;
    while (pos_ < text_.size()) {
        char c = Peek();
        // Quoted strings are jumped in one go, since a '>' or bracket inside them must not count.
        if (c == '"' || c == '\'') {
            Advance();
            std::size_t close = text_.find(c, pos_);
            if (close == std::string_view::npos) return false;
            Advance(close + 1 - pos_);
            continue;
        }
        Advance();
        if (c == '[') ++depth;
        if (c == ']') --depth;
        if (c == '>' && depth <= 0) return true;
    }
    return false;
}

XmlEvent XmlReader::Next() {
    if (done_) return final_;
    // An empty element has no end tag in the text, so its End event is built from the name that
    // ReadStartTag has just pushed.
    if (pendingEnd_) {
        pendingEnd_ = false;
        XmlEvent end;
        end.kind = XmlEvent::Kind::End;
        end.name = open_.back();
        end.line = line_;
        open_.pop_back();
        return end;
    }
    while (true) {
        std::size_t lt = text_.find('<', pos_);
        if (lt == std::string_view::npos) {
            Advance(text_.size() - pos_);
            // An unclosed element is reported before a missing root; text with no tags at all
            // reaches the second error.
            if (!open_.empty())
                return Fail("element <" + open_.back() + "> is never closed", line_);
            if (!sawRoot_) return Fail("no element found", line_);
            done_ = true;
            final_ = {};
            final_.kind = XmlEvent::Kind::Finished;
            final_.line = line_;
            return final_;
        }
        Advance(lt - pos_);
        // Taken before skipping, so an unclosed comment is reported where it opens and not at the
        // end of the text.
        int line = line_;
        std::string_view rest = text_.substr(pos_);
        if (rest.starts_with("<!--")) {
            if (!SkipPast("-->")) return Fail("comment is never closed", line);
        } else if (rest.starts_with("<![CDATA[")) {
            if (!SkipPast("]]>")) return Fail("CDATA section is never closed", line);
        } else if (rest.starts_with("<?")) {
            if (!SkipPast("?>")) return Fail("processing instruction is never closed", line);
        } else if (rest.starts_with("<!DOCTYPE") || rest.starts_with("<!doctype")) {
            if (!SkipDoctype()) return Fail("DOCTYPE is never closed", line);
        } else if (rest.starts_with("</")) {
            return ReadEndTag();
        } else {
            // Anything else lands here too: "<!ELEMENT" outside a DOCTYPE fails because '!' is not
            // a name character.
            return ReadStartTag();
        }
    }
}

XmlEvent XmlReader::ReadEndTag() {
    int line = line_;
    Advance(2);
    std::string name = ReadName();
    SkipSpace();
    if (Peek() != '>') return Fail("end tag </" + name + "> is not closed with '>'", line);
    Advance();
    // Only the innermost element may close: in "<a><b></a>" the top of the stack is "b", so "</a>"
    // is an error.
    if (open_.empty() || open_.back() != name) {
        return Fail(
            "end tag </" + name + "> does not match " +
                (open_.empty() ? std::string("any open element") : "<" + open_.back() + ">"),
            line);
    }
    open_.pop_back();
    XmlEvent end;
    end.kind = XmlEvent::Kind::End;
    end.name = std::move(name);
    end.line = line;
    return end;
}

XmlEvent XmlReader::ReadStartTag() {
    int line = line_;
    Advance();
    XmlEvent start;
    start.kind = XmlEvent::Kind::Start;
    start.line = line;
    start.name = ReadName();
    if (start.name.empty()) return Fail("'<' is not followed by an element name", line);
    // An empty stack after a root has been seen means that the root is already closed.
    if (open_.empty() && sawRoot_) return Fail("more than one root element", line);
    while (true) {
        SkipSpace();
        char c = Peek();
        if (c == '\0') return Fail("tag <" + start.name + "> is never closed", line);
        if (c == '>') {
            Advance();
            break;
        }
        // A '/' without '>' right after it falls through to ReadName, which returns nothing, and
        // so becomes the "unexpected" error.
        if (c == '/' && Peek(1) == '>') {
            Advance(2);
            pendingEnd_ = true;
            break;
        }
        std::string name = ReadName();
        if (name.empty()) {
            return Fail("unexpected '" + std::string(1, c) + "' in tag <" + start.name + ">",
                        line_);
        }
        SkipSpace();
        if (Peek() != '=') return Fail("attribute " + name + " has no value", line_);
        Advance();
        SkipSpace();
        char quote = Peek();
        if (quote != '"' && quote != '\'') {
            return Fail("value of attribute " + name + " is not quoted", line_);
        }
        Advance();
        // Looks for the same quote that opened the value, so the other kind may appear inside it.
        // Decoding comes afterwards, which keeps &quot; from ending the value early.
        std::size_t close = text_.find(quote, pos_);
        if (close == std::string_view::npos) {
            return Fail("value of attribute " + name + " is never closed", line_);
        }
        std::string value;
        if (!DecodeEntities(text_.substr(pos_, close - pos_), value)) {
            return Fail("bad entity reference in attribute " + name, line_);
        }
        Advance(close + 1 - pos_);
        // A repeated attribute name is not refused: both entries stay, in the order of the text.
        start.attributes.emplace_back(std::move(name), std::move(value));
    }
    sawRoot_ = true;
    // Pushed for an empty element as well; the pending End in Next pops it again.
    open_.push_back(start.name);
    return start;
}

}  // namespace eng
