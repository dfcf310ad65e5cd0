/*
 * Checks the keys and kinds of parsed content values and turns a mismatch into a ContentError.
 * Every refusal ends in ThrowAt, which puts the context's place before the message; ThrowExpected
 * goes through it and quotes the offending value, shortened by ShownJson. RequiredKey builds on
 * OptionalKey, so a wrong kind reads the same from both.
 */
#include "engine/content/content_reader.h"

#include "engine/content/content_error.h"

namespace Engine {

namespace {
bool IsKind(const Json& j, JsonKind kind) {
    switch (kind) {
        case JsonKind::Text: return j.is_string();
        // 3 passes as Whole but 3.0 does not, since the parser stores it as floating point; Number
        // below takes both.
        case JsonKind::Whole: return j.is_number_integer();
        case JsonKind::Number: return j.is_number();
        case JsonKind::Bool: return j.is_boolean();
        case JsonKind::List: return j.is_array();
        case JsonKind::Object: return j.is_object();
    }
    return false;
}
}  // namespace

namespace {

constexpr std::size_t kShownLength = 60;

/// At most `length` bytes of `text`, never ending inside a UTF-8 sequence (a cut one would be
/// invalid text, which nlohmann refuses to write).
std::string Utf8Prefix(std::string_view text, std::size_t length) {
    // Past this test text[length] exists; a continuation byte there means the cut would split a
    // character.
    if (text.size() <= length) return std::string(text);
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    return std::string(text.substr(0, length));
}

/// Appends `value` to `out` until `out` holds more than kShownLength characters. Each
/// level of nesting adds a character, so the recursion is as shallow as the text is short.
void AppendShown(const Json& value, std::string& out) {
    if (out.size() > kShownLength) return;
    if (value.is_array()) {
        out += '[';
        bool first = true;
        for (const Json& element : value) {
            // The closing bracket may be left out here, since ShownJson cuts off the end of a text
            // past the limit.
            if (out.size() > kShownLength) return;
            if (!first) out += ',';
            first = false;
            AppendShown(element, out);
        }
        out += ']';
    } else if (value.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (out.size() > kShownLength) return;
            if (!first) out += ',';
            first = false;
            AppendShown(Json(Utf8Prefix(it.key(), kShownLength)), out);
            out += ':';
            AppendShown(it.value(), out);
        }
        out += '}';
    } else if (value.is_string()) {
        out += Json(Utf8Prefix(value.get_ref<const std::string&>(), kShownLength)).dump();
    } else {
        out += value.dump();
    }
}

}  // namespace

std::string ShownJson(const Json& value) {
    std::string text;
    AppendShown(value, text);
    // A 75-byte text keeps at most 57 bytes and gains three dots, 60 in all.
    if (text.size() > kShownLength) text = Utf8Prefix(text, kShownLength - 3) + "...";
    return text;
}

void ThrowAt(const ContentPlace& ctx, const std::string& message) { throw ContentError(ctx.Where() + ": " + message); }

void ThrowExpected(const ContentPlace& ctx, const std::string& what, const Json& found) {
    ThrowAt(ctx, "expected " + what + ", found " + ShownJson(found));
}

void ReadDocumentKeys(const Json& doc, const std::string& shape, std::initializer_list<std::string_view> keys,
                      const ContentPlace& ctx) {
    // Must come first: asking for it.key() on a filled list makes nlohmann throw its own error
    // instead of a ContentError.
    if (!doc.is_object()) ThrowAt(ctx, "expected " + shape);
    RefuseUnknownKeys(doc, keys, ctx);
}

void RefuseUnknownKeys(const Json& object, std::initializer_list<std::string_view> keys, const ContentPlace& ctx,
                       std::string_view in) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (std::string_view key : keys) known = known || it.key() == key;
        if (known) continue;
        std::string list;
        for (std::string_view key : keys) list += (list.empty() ? "" : ", ") + std::string(key);
        ThrowAt(ctx, "unknown key '" + it.key() + "'" + std::string(in) + " (expected " + list + ")");
    }
}

const Json* OptionalKey(const Json& object, std::string_view key, JsonKind kind, const std::string& what, ContentPlace& ctx) {
    const auto it = object.find(std::string(key));
    // Only a missing key gives a null pointer; a key holding JSON null matches no kind and is
    // refused below.
    if (it == object.end()) return nullptr;
    if (!IsKind(*it, kind)) {
        // The key is on the path only while the message is built; unwinding pops it again.
        FieldScope field(ctx, std::string(key));
        ThrowExpected(ctx, what, *it);
    }
    // Points into `object`, so it is valid only while that object lives and its keys are not
    // changed.
    return &*it;
}

const Json& RequiredKey(const Json& object, std::string_view key, JsonKind kind, const std::string& what, ContentPlace& ctx) {
    if (const Json* value = OptionalKey(object, key, kind, what, ctx)) return *value;
    FieldScope field(ctx, std::string(key));
    ThrowExpected(ctx, what, Json());
}

}  // namespace Engine
