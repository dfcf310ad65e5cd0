#pragma once
// Finding the line an error of a content file is about. Parse errors say their
// line ("line 4, column 7"); the others name an object or component by id
// ("object 'Hero' (id 1), component ... (id 10)") and a field ("field 'Speed'"),
// which are looked up in the file's text.
#include <string_view>

namespace ContentTool {

/// The 1-based line of `text` the error `message` points at: its "line N"; else the line of the
/// named field's key (after the last "(id N)" it names, when it names one), else the line holding
/// `"id": N`; 0 when none is found.
int ErrorLine(std::string_view message, std::string_view text);

}  // namespace ContentTool
