/*
 * Builds and cuts the type tags of saved records as plain text. A generic name is composed from
 * its arguments' tags and then given its module; cutting undoes only that last step. The cut parts
 * are views into the caller's tag, which must outlive them.
 */
#include "core/save/type_tag.h"

namespace Quillfen {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool StartsWithNamespace(std::string_view name, std::string_view ns) {
    // The dot is required, so "QuillfenX.A" is not in "Quillfen".
    return name.size() > ns.size() && name.substr(0, ns.size()) == ns && name[ns.size()] == '.';
}

}  // namespace

std::string GenericName(std::string_view name, std::span<const std::string> arguments) {
    std::string out(name);
    if (arguments.empty()) return out;
    out += '[';
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i) out += ',';
        out += '[';
        out += arguments[i];
        out += ']';
    }
    out += ']';
    return out;
}

std::string QualifiedTag(std::string_view name) {
    std::string out(name);
    if (StartsWithNamespace(name, "Quillfen")) (out += ", ") += kProgramModule;
    else if (StartsWithNamespace(name, "Engine")) (out += ", ") += kEngineModule;
    return out;
}

TagParts SplitTag(std::string_view tag) {
    int depth = 0;
    for (std::size_t i = 0; i < tag.size(); ++i) {
        char c = tag[i];
        // Depth hides commas within arguments: "A[[int],[B, C]], D" is cut only before D.
        if (c == '[') ++depth;
        else if (c == ']') --depth;
        else if (c == ',' && depth == 0) return {Trim(tag.substr(0, i)), Trim(tag.substr(i + 1))};
    }
    return {Trim(tag), {}};
}

}  // namespace Quillfen
