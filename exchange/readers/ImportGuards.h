#pragma once

#include <string>

namespace weft {

class Hypertext;
class Node;

// How deep the readers of outside outlines descend; deeper parts are not made deeper notes.
inline constexpr int kMaxImportDepth = 1000;

// Whether an attribute name that came with outside data may be set from it. Names of attributes
// the program runs (actions such as Rule or OnAdd, AutoFetchCommand, HTMLExportCommand) are
// refused, so importing a table or an outline never plants code in a document; the first
// refusal of each name is logged.
bool MaySetFromImport(Hypertext const* document, std::string const& name);

// Tells the document of the note being filled, once per read, that its data went deeper than
// kMaxImportDepth.
void ReportTooDeep(Node const* target);

}  // namespace weft
