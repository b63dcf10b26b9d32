/*
 * Settles a local page name for exportable notes and answers file paths, folders and relative
 * addresses from those names. The constructor walks the outline once, filling used_ with the names
 * taken and names_ with the name each note got. Lookups go through LocalFileName, from which the
 * path, folder, short and image names are derived. Names depend on the order of the walk, since an
 * earlier note keeps the plain name and a later one gets a number. AuxFileName adds to used_
 * afterwards, so its answers also depend on the calls before it.
 */
#include "export/ExportFileManager.h"

#include <algorithm>
#include <vector>

#include "export/NodeExport.h"
#include "formats/settings/NodeSettings.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"

namespace weft {

ExportFileManager::ExportFileManager(Hypertext* document) : document_(document) {
    // During construction a virtual call reaches this class's own version, so an override of
    // Initialize or AddName in a derived class does not run here.
    Initialize();
}

void ExportFileManager::Initialize() {
    if (document_ == nullptr || document_->Root() == nullptr) return;
    for (Node* top = document_->Root()->Son(); top != nullptr; top = top->Brother()) AddName(top, "");
}

void ExportFileManager::AddName(Node* top, std::string const& topPrefix) {
    // An explicit stack: outline depth is data.
    std::vector<std::pair<Node*, std::string>> pending{{top, topPrefix}};
    while (!pending.empty()) {
        auto [note, prefix] = pending.back();
        pending.pop_back();
        NodeExport facet(note);
        // A note that is not exportable is dropped before its children are pushed, so its whole
        // branch goes unnamed.
        if (note == nullptr || !facet.IsExportable()) continue;
        // The prefix is the parent's page name and a slash: "/Notes.html/" becomes the folder
        // "/Notes/", and the empty prefix of a top note becomes "/".
        std::string folder = StripExtension(prefix);
        std::string name = UniqueFileNameFor(note, folder);
        // A note with no page, no exported children and no pictures reserves nothing, but its
        // children are still visited.
        if (facet.CanBeExported() || facet.CanExportChildren() || NodeText(note).PictureCount() > 0) {
            used_.insert(folder + name);
            names_[note] = folder + name;
        }
        std::vector<Node*> children;
        for (Node* child = note->Son(); child != nullptr; child = child->Brother()) children.push_back(child);
        // Pushed last to first, so that the first child is popped first and names are given out in
        // outline order.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.emplace_back(*it, folder + name + "/");
    }
}

std::string ExportFileManager::StripExtension(std::string const& text) const {
    std::size_t dot = text.rfind('.');
    if (dot == std::string::npos) return text + "/";
    if (dot == 0) return text;
    // A page named "..." without an extension would otherwise put its children in "..".
    std::string folder = text.substr(0, dot);
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is taken as the
    // level.
    std::size_t const level = folder.rfind('/') + 1;
    return folder.substr(0, level) + NodeExport::Whole(folder.substr(level)) + "/";
}

std::string ExportFileManager::MakeFileNameFor(Node const* note) const {
    return NodeExport(note).FileName();
}

// Names are compared with their folder in front, so the same name may stand in two folders. Each
// try starts again from the note's plain name: "Page.html", "Page_1.html", "Page_2.html", not
// "Page_1_2.html".
std::string ExportFileManager::UniqueFileNameFor(Node const* note, std::string const& folder) const {
    std::string name = MakeFileNameFor(note);
    NodeExport facet(note);
    for (int number = 1; used_.count(folder + name) != 0; ++number) {
        if (facet.Valid() &&
            facet.GetString("HTMLExportExtension") != NodeSettings(document_).GetHTMLExtension())
            break;
        name = Variation(note, number);
    }
    return name;
}

std::string ExportFileManager::Variation(Node const* note, int number) const {
    std::string suffix = "_" + std::to_string(number);
    std::string base = MakeFileNameFor(note);
    std::string ending;
    std::size_t dot = base.rfind('.');
    if (dot != std::string::npos) {
        ending = base.substr(dot);
        base.erase(dot);
    }
    // The limit covers the name and its number but not the extension, and is at least 8 to leave
    // room for both. With a limit of 10, a base of 12 bytes and "_2", the base is cut to 8 bytes.
    std::size_t limit =
        static_cast<std::size_t>(std::max(NodeExport(note).GetLong("HTMLFileNameMaxLength"), 8L));
    if (base.size() + suffix.size() > limit)
        base = NodeExport::CutUTF8(base, limit > suffix.size() ? limit - suffix.size() : 0);
    return base + suffix + ending;
}

// A note that got no name during the walk falls back to its own export path, which has not been
// checked against used_.
std::string ExportFileManager::LocalFileName(Node const* note) const {
    if (note == nullptr) return {};
    auto found = names_.find(note);
    if (found != names_.end()) return found->second;
    return NodeExport(note).ExportPath();
}

// Each level was made safe when it was named; a level that still reads "." or ".." is made
// safe here, so no path given out climbs out of the export folder.
std::string ExportFileManager::UnixPath(std::string const& text) {
    std::string path = text;
    std::replace(path.begin(), path.end(), fileDelimiter, '/');
    if (!path.empty() && path[0] == '/') path.erase(0, 1);
    std::string confined;
    confined.reserve(path.size());
    // Running while start equals the size handles the empty level after a final slash, so "/a/b/"
    // gives "a/b/" and keeps that slash.
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = std::min(path.find('/', start), path.size());
        std::string level = path.substr(start, end - start);
        confined += level.empty() ? level : NodeExport::Whole(level);
        if (end < path.size()) confined += '/';
        start = end + 1;
    }
    return confined;
}

std::string ExportFileManager::FileNameFor(Node const* note) const {
    return note == nullptr ? std::string() : UnixPath(LocalFileName(note));
}

std::string ExportFileManager::NameOfFile(Node const* note) const {
    return note == nullptr ? std::string() : LocalFileName(note);
}

std::string ExportFileManager::LocalFolderName(Node const* note) const {
    return StripExtension(LocalFileName(note));
}

std::string ExportFileManager::LocalFolderPath(Node const* note) const {
    return UnixPath(LocalFolderName(note));
}

// Takes the last level up to its first dot: "a/Page.html" gives "Page".
std::string ExportFileManager::ShortNameFor(Node const* note) const {
    std::string name = FileNameFor(note);
    std::size_t slash = name.rfind('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    std::size_t dot = name.find('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

std::string ExportFileManager::GetHTMLExtension(Node const* note) const {
    return note == nullptr ? ".html" : NodeExport(note).GetHTMLExtension();
}

// Climbs from the page until the father of s also contains the target, adding "../" for each level
// left, then descends to the target. From A/P to its sibling A/Q this gives "Q", to its own child
// C "P/C", to its father "../A" and to B/Q "../B/Q", each followed by the ending. A page's link to
// itself is "#".
std::string ExportFileManager::RelativeURL(Node const* target, Node const* page,
                                           std::string const& ending) const {
    if (target == nullptr || page == nullptr) return {};
    if (target == page) return "#";
    std::string climb;
    Node const* s = page;
    while (!s->IsRoot()) {
        Node const* f = s->Father();
        if (f == nullptr) break;
        if (target->IsDescendedFrom(f) && f != target) break;
        climb += "../";
        s = f;
    }
    std::string path = ShortNameFor(target);
    for (Node const* t = target; t != s;) {
        if (t->IsRoot()) break;
        t = t->Father();
        // The father of s holds the folder where the climb ended, so its name must not appear in
        // the path again.
        if (t == nullptr || t == s->Father() || t->IsRoot()) break;
        path = ShortNameFor(t) + "/" + path;
    }
    return climb + path + ending;
}

// The name goes into used_ but not names_, so LocalFileName still answers the note's own page.
std::string ExportFileManager::AuxFileName(Node const* note) {
    if (note == nullptr) return {};
    std::string local = LocalFileName(note);
    std::string folder = local.substr(0, local.rfind('/') + 1);
    std::string name = folder + UniqueFileNameFor(note, folder);
    used_.insert(name);
    return name;
}

std::string ExportFileManager::ImageFileName(Node const* note, int index) const {
    // Index 0 adds no number: "Page" for 0, "Page2" for 2, each before the image extension.
    std::string name = ShortNameFor(note);
    if (index > 0) name += std::to_string(index);
    return name + NodeExport::Confined(NodeSettings(document_).GetImageExtension(), NodeExport::kSafeSpacer);
}

std::string ExportFileManager::ImageLocalFileName(Node const* note, int index) const {
    std::string local = LocalFileName(note);
    return local.substr(0, local.rfind('/') + 1) + ImageFileName(note, index);
}

}  // namespace weft
