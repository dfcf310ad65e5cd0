#pragma once
// Type tags of saved records: the namespace-qualified name, generic arguments
// each in double square brackets with their own tags, then a comma, a blank
// and the identity of the module that defines the type:
//   "Quillfen.StorableCollection[[int]], Quillfen, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"
// Standard value types ("int", "float", "bool", "string") carry no module.
#include <span>
#include <string>
#include <string_view>

namespace Quillfen {

inline constexpr std::string_view kProgramModule = "Quillfen, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kEngineModule = "Engine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

/// "Name[[arg]]" for one argument, "Name[[a],[b]]" for several; `arguments` are full tags.
std::string GenericName(std::string_view name, std::span<const std::string> arguments);

/// `name` followed by the identity of its module: "Quillfen..." names the program,
/// "Engine..." the engine; any other name is a standard type and stays bare.
std::string QualifiedTag(std::string_view name);

/// A tag cut at its first comma outside brackets: the type name and the module
/// identity (empty when the tag has none), both without surrounding blanks.
struct TagParts {
    std::string_view name;    ///< Namespace-qualified name with its generic arguments.
    std::string_view module;  ///< Module identity, "" when absent.
};
TagParts SplitTag(std::string_view tag);

}  // namespace Quillfen
