/*
 * Decides whether a note is exported and derives its file name, path, section number and paragraph
 * markup from its attributes and its place in the tree. File names come from an explicit attribute
 * or from the note's name, and both routes remove path separators and the special dot names.
 * Spacer feeds each of these steps, so it is confined first. CanBeExported judges the note alone,
 * while WillBeExported also asks its ancestors. Walks up the tree stop before the root, which adds
 * nothing to paths or numbers.
 */
#include "export/NodeExport.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "formats/settings/NodeSettings.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeName.h"
#include "model/nodes/NodeText.h"
#include "model/reading/HTPath.h"

namespace weft {

namespace {

// Bytes from 128 up count as gaps, so an accented letter in UTF-8 becomes part of a gap in a
// default file name. The unsigned parameter also keeps the isspace and ispunct calls within their
// valid range.
bool IsGap(unsigned char c) {
    return c <= 31 || c >= 128 || std::isspace(c) || std::ispunct(c);
}

}  // namespace

// Cuts to at most limit bytes without splitting a character. The byte at end is the first one
// dropped; while it is a continuation byte, the cut moves back. An "a" followed by a two-byte
// letter with limit 2 steps back to 1 and gives "a".
std::string NodeExport::CutUTF8(std::string const& text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// Keeps a name to a single path component: with spacer "_", "a/b" becomes "a_b". The spacer is
// inserted unchecked, so callers must pass one that is already confined. An empty name stays
// empty.
std::string NodeExport::Confined(std::string const& name, std::string const& spacer) {
    std::string out;
    if (name == "." || name == "..") {
        out = spacer;
    } else {
        for (char c : name) {
            unsigned char u = static_cast<unsigned char>(c);
            if (c == '/' || c == '\\' || c == ':' || u < 32 || u == 127)
                out += spacer;
            else
                out += c;
        }
    }
    // The replacements can themselves form a dot name, as "/" with the spacer "." does, so the
    // result is checked again.
    return Whole(out);
}

std::string NodeExport::Whole(std::string name) {
    return name == "." || name == ".." ? std::string(kSafeSpacer) : name;
}

void NodeExport::DoSelf() const {
    if (Valid()) GetNode()->Do(false);
}

bool NodeExport::HasExportableChildren() const {
    Node const* original = GetOriginal();
    if (original == nullptr) return false;
    // Adornments are passed over, so a container holding nothing else counts as having no children
    // to export.
    for (Node* child = original->Son(); child != nullptr; child = child->Brother()) {
        if (!child->IsAdornment()) return true;
    }
    return false;
}

bool NodeExport::IsExportable() const {
    if (Invalid() || IsAdornment()) return false;
    if (!IsSeparator()) return true;
    // A separator earns a page only through a child that is not an adornment, or through text
    // together with a title of its own.
    return HasExportableChildren() || (NodeText(GetNode()).HasText() && !IsUntitled());
}

bool NodeExport::CanBeExported() const {
    return Valid() && !IsRoot() && IsExportable() && !GetBoolean("HTMLDontExport");
}

bool NodeExport::CanExportChildren() const {
    return Valid() && GetBoolean("HTMLExportChildren");
}

bool NodeExport::WillBeExported() const {
    if (!CanBeExported()) return false;
    // One ancestor that does not export its children keeps the note out, however deep it lies. The
    // root's own setting is not consulted.
    for (Node* up = Father(); up != nullptr && !up->IsRoot(); up = up->Father()) {
        if (!up->GetBoolean("HTMLExportChildren")) return false;
    }
    return true;
}

// The spacer goes into every made name, so it is confined like a name itself.
std::string NodeExport::Spacer() const {
    Node const* source = GetOriginal() != nullptr ? GetOriginal() : GetNode();
    // The fixed spacer is used here because calling Spacer for the replacement would recurse
    // without end.
    return Confined(NodeFacade(source).GetString("HTMLExportFileNameSpacer"), kSafeSpacer);
}

std::string NodeExport::GetHTMLExtension() const {
    if (Invalid()) return ".html";
    std::string extension = Confined(GetString("HTMLExportExtension"), Spacer());
    // An empty extension stays empty, so files can go without one; "htm" gains a dot and ".htm" is
    // kept.
    if (extension.empty() || extension[0] == '.') return extension;
    return "." + extension;
}

std::string NodeExport::ExportFileName() const {
    std::string name = GetString("HTMLExportFileName");
    // An explicit name is confined but neither shortened nor lowercased; those rules apply only to
    // names made from the title.
    return name.empty() ? DefaultFileName() : Confined(name, Spacer());
}

// Runs of gap characters collapse into one spacer: with "_" and lower case on, "A & B's Plan"
// becomes "a_b_s_plan".
std::string NodeExport::DefaultFileName() const {
    Node const* source = GetOriginal() != nullptr ? GetOriginal() : GetNode();
    NodeFacade settings(source);
    bool lower = settings.GetBoolean("HTMLFileNameLowerCase");
    std::string spacer = Spacer();
    // The floor of 8 keeps a zero, negative or tiny setting from emptying the name.
    long limit = std::max(GetLong("HTMLFileNameMaxLength"), 8L);
    std::string out;
    bool gap = false;
    for (char c : Name()) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u == 0) break;
        // These two are punctuation to IsGap, so they must be tested first to survive; they also
        // end a gap, and "a - b" gives "a_-_b".
        if (c == '-' || c == '_') {
            out += c;
            gap = false;
        } else if (IsGap(u)) {
            if (!gap) out += spacer;
            gap = true;
        } else {
            out += lower ? static_cast<char>(std::tolower(u)) : c;
            gap = false;
        }
    }
    // The limit counts bytes and leaves out the extension. Only the spacer can bring in multi-byte
    // characters here, and CutUTF8 keeps those intact.
    return Whole(CutUTF8(out, static_cast<std::size_t>(limit)));
}

std::string NodeExport::FileName() const {
    return ExportFileName() + GetHTMLExtension();
}

Node* NodeExport::HTPath(std::string const& path) const {
    // The qualified name is needed because this method hides the class of the same name.
    return Valid() ? weft::HTPath::Get(GetNode(), path) : nullptr;
}

// Builds the path from the notes' plain names, collected upwards and joined in reverse: B inside A
// gives "/A/B/". The root or an invalid node gives "/".
std::string NodeExport::PathName() const {
    std::vector<std::string> names;
    for (Node const* n = GetNode(); Valid() && n != nullptr && !n->IsRoot(); n = n->Father())
        names.push_back(n->Name());
    std::string path = "/";
    for (auto it = names.rbegin(); it != names.rend(); ++it) path += *it + "/";
    return path;
}

std::string NodeExport::ExportPath() const {
    if (Invalid()) return {};
    std::vector<Node const*> chain;
    for (Node const* n = GetNode(); n != nullptr && !n->IsRoot(); n = n->Father()) chain.push_back(n);
    std::string path;
    // Each level uses its own export file name, and only the last gets this note's extension, as
    // in "/a/b.html".
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += "/" + NodeExport(*it).ExportFileName();
    return (path.empty() ? "/" : path) + GetHTMLExtension();
}

std::string NodeExport::NSPathName() const {
    std::string path = PathName();
    // PathName always ends in a slash, so there is a character to remove; the root's "/" becomes
    // empty.
    path.pop_back();
    return path;
}

SFile NodeExport::ExportFolder() const {
    char const* home = std::getenv("HOME");
    std::string const homePath = home != nullptr ? home : "";
    std::string path = NodeSettings(GetNode()).ExportFolder().UnixPath();
    // The shell's tilde means nothing to file calls, so it is replaced by the home folder before
    // the existence check.
    if (!path.empty() && path[0] == '~') path = homePath + path.substr(1);
    SFile folder(path);
    if (!path.empty() && folder.Exists()) return folder;
    // An unset or missing folder falls back to the desktop, so the caller gets a path in either
    // case.
    return SFile(homePath + "/Desktop");
}

bool NodeExport::IsUntitled() const {
    return NodeName(GetNode()).IsUntitled();
}

std::string NodeExport::GetSectionNumber() const {
    if (Invalid() || IsRoot()) return {};
    std::string number;
    for (Node const* n = GetNode(); n != nullptr && !n->IsRoot(); n = n->Father()) {
        std::string level = std::to_string(n->CountElderSiblings() + 1);
        // Numbers are found from the note upwards, so each outer level goes in front: a second
        // child in the third top-level note starts as "2" and becomes "3.2".
        number = number.empty() ? level : level + "." + number;
    }
    return number;
}

std::string NodeExport::OpenParagraphMarkup(int index, char32_t first) const {
    // A leading tab outranks the position, so even the first paragraph takes the indented markup.
    if (first == U'\t') return GetString("HTMLIndentedParagraphStart");
    return GetString(index != 0 ? "HTMLParagraphStart" : "HTMLFirstParagraphStart");
}

// Mirrors OpenParagraphMarkup, so it needs the same index and first character for the closing
// markup to match the opening.
std::string NodeExport::CloseParagraphMarkup(int index, char32_t first) const {
    if (first == U'\t') return GetString("HTMLIndentedParagraphEnd");
    return GetString(index != 0 ? "HTMLParagraphEnd" : "HTMLFirstParagraphEnd");
}

}  // namespace weft
