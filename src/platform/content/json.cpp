/*
 * Builds a tree of JSON values and prints it, compact or indented. Scalars are turned into text
 * when created, so Write only copies them, and escapes strings on the way out. Arrays and objects
 * share one list of key and value pairs, with the kind deciding whether keys are printed. Write
 * calls itself for each child, passing the depth down.
 */
#include "platform/content/json.h"

#include <charconv>
#include <cmath>

namespace pomki {

Json Json::Bool(bool b) {
    Json j;
    j.kind_ = Kind::Bool;
    j.text_ = b ? "true" : "false";
    return j;
}

Json Json::Int(int64_t v) {
    Json j;
    j.kind_ = Kind::Number;
    j.text_ = std::to_string(v);
    return j;
}

// Shortest text that reads back as the same value; JSON has no NaN or infinity.
template <class F>
Json Json::Shortest(F v) {
    Json j;
    // NaN and infinity come out as the default value, which prints as null.
    if (!std::isfinite(v)) return j;
    char buf[64];
    // F must stay the caller's own type: 0.1f gives "0.1", but widened to double it would give
    // "0.10000000149011612". The longest shortest form of a double has 24 characters, so the
    // buffer cannot run out.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    j.kind_ = Kind::Number;
    j.text_.assign(buf, res.ptr);
    // Both zeros print alike, so the sign of a zero never shows as a difference.
    if (j.text_ == "-0") j.text_ = "0";
    return j;
}

Json Json::Float(float v) {
    return Shortest(v);
}

Json Json::Double(double v) {
    return Shortest(v);
}

Json Json::String(std::string_view s) {
    Json j;
    j.kind_ = Kind::String;
    j.text_ = s;
    return j;
}

Json Json::Array() {
    Json j;
    j.kind_ = Kind::Array;
    return j;
}

Json Json::Object() {
    Json j;
    j.kind_ = Kind::Object;
    return j;
}

// Does not change the kind, so start from Array(); a value of another kind would not print its
// items. The returned reference lets a caller fill the child in place, but the next Push or Set
// may move the items and invalidate it.
Json& Json::Push(Json value) {
    items_.emplace_back(std::string(), std::move(value));
    return items_.back().second;
}

Json& Json::Set(std::string_view key, Json value) {
    items_.emplace_back(std::string(key), std::move(value));
    return items_.back().second;
}

void AppendJsonString(std::string& out, std::string_view s) {
    out += '"';
    // Unsigned matters: where char is signed, UTF-8 bytes from 0x80 up would be negative and fall
    // into the control character branch.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    static const char* hex = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);  // UTF-8 passes through
                }
        }
    }
    out += '"';
}

static void NewLine(std::string& out, bool pretty, int indent) {
    if (!pretty) return;
    out += '\n';
    out.append(static_cast<size_t>(indent) * 2, ' ');
}

// Appends to out. The opening bracket gets no indent, since the caller has already placed the
// cursor; indent is the depth of the closing one.
void Json::Write(std::string& out, bool pretty, int indent) const {
    switch (kind_) {
        case Kind::Null:
            out += "null";
            return;
        case Kind::Bool:
        case Kind::Number:
            out += text_;
            return;
        case Kind::String:
            AppendJsonString(out, text_);
            return;
        case Kind::Array:
        case Kind::Object:
            break;
    }
    bool object = kind_ == Kind::Object;
    // Short lists of plain values (vectors, colours) stay on one line.
    if (!object && pretty) {
        bool flat = items_.size() <= 8;
        for (const auto& item : items_) {
            Kind k = item.second.kind_;
            flat = flat && k != Kind::Array && k != Kind::Object;
        }
        if (flat) {
            // Passing false prints the list as [1,2,3] and keeps the call from entering this
            // branch again. A ninth item or a nested container puts each item on its own line.
            Write(out, false, indent);
            return;
        }
    }
    out += object ? '{' : '[';
    bool first = true;
    for (const auto& [key, value] : items_) {
        if (!first) out += ',';
        first = false;
        NewLine(out, pretty, indent + 1);
        if (object) {
            AppendJsonString(out, key);
            out += pretty ? ": " : ":";
        }
        value.Write(out, pretty, indent + 1);
    }
    // Skipped when empty, so an empty object prints as {} even when pretty.
    if (!items_.empty()) NewLine(out, pretty, indent);
    out += object ? '}' : ']';
}

std::string Json::ToString(bool pretty) const {
    std::string out;
    Write(out, pretty);
    return out;
}

}  // namespace pomki
