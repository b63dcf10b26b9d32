#pragma once

#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/document/VeskaRequests.h"
#include "foundation/xml/XMLWriter.h"

namespace weft {

class Attribute;
class FileReplacement;
class Hypertext;
class Link;
class Node;
class NodeVector;
class StructureLock;

// Writes a document as XML text: attribute definitions, colours, stamps, link types, the notes,
// links, macros, settings, and the windows, tabs and searches the caller hands in. A clip is
// the same format cut down to some notes and their links, numbered afresh. Made on the stack
// for one save or one copy.
class VeskaWriter : public XMLWriter {
public:
    explicit VeskaWriter(Hypertext* document, VeskaRequests requests = {});

    // How many threads beside the calling one make the notes' text of a document of more than
    // one piece. By default a few, as the machine has cores, and only for a large document.
    void SetHelpers(unsigned count) { helpers_ = count; }

    // Makes now, on the calling thread, every section but the notes and the links, for a later
    // Write or Save to use as they were then. The main thread edits the attribute definitions,
    // the stamps and the settings without a lock, so a writer that writes elsewhere is made on
    // the main thread and takes them there; the notes and links it reads under the structure
    // lock, as every reader off the main thread does. Such a writer leaves the agents running
    // and the views' notices flowing, and holds the lock in short rounds: when the tree changed
    // while it let go, it starts again, a few times at most, then holds the lock to the end.
    void TakeSectionsAroundNotes();

    // The whole document, while the tree holds still.
    virtual void Write(std::ostringstream& stream);
    // Writes the whole document to the file through a file beside it that replaces it only once
    // it is complete on disk; false, and the old file untouched, when that fails.
    virtual bool Save(std::string const& path);
    // One note (an alias stands for its original) numbered from a freshly taken identity.
    virtual void ToClip(std::ostringstream& stream, Node const* note);
    // Several notes, each subtree once, numbered from the current identity counter.
    virtual void ToClip(std::ostringstream& stream, NodeVector const& notes);
    // The number written for an identity: its substitute in a clip, otherwise itself.
    virtual std::uint32_t UpdateLinkID(std::uint32_t id) const;

    virtual void Begin(std::ostringstream& stream);
    virtual void End();
    // The note and its descendants. A counter of 0 writes the notes' own identities; otherwise
    // each note written takes the counter's number, which then grows by one.
    virtual void WriteNode(Node const* note, std::uint32_t& counter);
    virtual void WriteAttributes();
    virtual void WriteAttribute(Attribute const* attribute);
    virtual void WriteColorTable();
    virtual void WriteStamps();
    virtual void WriteLinkTypes();
    virtual void WritePreferences();
    virtual void WriteWindows();
    virtual void WriteUtilityWindows();
    virtual void WriteLinks();
    // Links that start at the note or below it.
    virtual void WriteLinks(Node const* note);
    // Links that start at one of the notes or below one.
    virtual void WriteLinks(NodeVector const& notes);
    virtual void WriteLink(Link const* link);
    virtual void WriteMacros();
    virtual void WriteTabs();
    virtual void WriteSearches();

private:
    // The sections before the notes, and those after the links.
    void WriteBeforeNotes();
    void WriteAfterLinks();
    // What the writer's own stream holds, leaving it empty.
    std::string TakeOwnText();
    // The whole document once; false when it was given up as the tree changed meanwhile.
    bool WriteOnce(std::ostringstream& stream, bool mayLetGo);
    // WriteNode, letting the caller's hold of the structure lock go between rounds when given
    // one; false when the tree may have changed meanwhile.
    bool WriteWalk(Node const* top, std::uint32_t& counter, std::shared_lock<StructureLock>* letGo);
    // Appends the note's tag, values and texts, leaving its element open for its children.
    void OpenNode(Node const* note, std::uint32_t& counter, std::string& text);
    // The note's text elements appended to the note's text.
    void AppendNoteText(std::string& out, Node const* note);
    // An adornment's picture as it was read.
    void AppendPicture(std::string& out, Node const* note);
    // How many threads beside the calling one make the notes' text of this walk.
    unsigned HelpersForNotes(std::uint32_t counter) const;
    // Hands a piece of the notes' text to the stream.
    void PassText(std::string const& text);
    void WriteTabElements(std::vector<TabRequest> const& tabs);
    bool Drain(FileReplacement& file);

    Hypertext* document_;
    VeskaRequests requests_;
    std::unordered_map<std::uint32_t, std::uint32_t> identities_;
    // Taken by TakeSectionsAroundNotes.
    std::optional<std::string> beforeNotes_;
    std::optional<std::string> afterLinks_;
    FileReplacement* file_ = nullptr;  // while saving
    // Threads that make the notes' text beside the caller, whatever the document's size;
    // unset, as the document's size and the machine's cores say.
    std::optional<unsigned> helpers_;
};

}  // namespace weft
