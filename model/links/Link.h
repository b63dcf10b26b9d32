#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"
#include "model/links/LinkStyle.h"
#include "model/links/LinkType.h"
#include "model/links/TextSpan.h"

namespace weft {

class LinkHolder;
class LinkRecord;
class LinkTypes;
class Node;
class XMLWriter;

// A link between two notes, its ends, with a text range at each end, a path name (its link
// type), a guard, and for a web link a URL, title and target. The kinds differ in where they
// keep style and colour. A link belongs to its holder, the document, which destroys it.
// Readers on other threads reach links only under a shared hold of the document's structure
// lock (or through a LinkHandle looked up under one), so a deleted link leaves the document at
// once but is freed only once no such hold older than its deletion remains. Its ends are set
// before it joins its holder; its texts, ranges, style and colour, which the main thread edits
// while such readers read them, are read and written under its own lock.
class Link {
public:
    // Maps a note's identity to the one it is written under (fresh identities in clippings).
    using IdentityMap = std::function<std::uint32_t(std::uint32_t)>;

    static constexpr char kPrototypeName[] = "prototype";
    // The number of links alive.
    static std::atomic<int> sCount;

    virtual ~Link();
    Link(Link const&) = delete;
    Link& operator=(Link const&) = delete;

    // The recursive lock that guards the link's texts, ranges, style and colour, one of a pool
    // the links share. No other lock is taken while it is held; an edit of several of them
    // holds it throughout, so that a reader sees the edit whole.
    std::recursive_mutex& Lock() const;

    // A copy of this link starting at the note.
    virtual Link* Clone(Node* note) const = 0;
    // Leaves its holder while still whole (readers on other threads may be listing it, and the
    // holder asks what kind of link it is), then has the holder free it once no reader can
    // reach it. Only the first call counts, from whichever thread.
    virtual void Delete();
    // The "link" element; identities pass through the map.
    virtual void ToXML(XMLWriter& writer, IdentityMap const& updateLinkID = {}) const;

    // Ends. A hidden link neither starts nor ends anywhere.
    virtual bool StartsAt(Node const* end) const;
    virtual bool EndsAt(Node const* end) const;
    virtual bool SourceOrDestinationAreChildrenOf(Node const* note) const;
    virtual Node* Source() const { return source_; }
    virtual Node* SourceNode() const { return source_; }
    // Changing an end of a link the document holds refreshes the document's link indexes.
    virtual void SetSource(Node* end);
    virtual Node* Dest() const { return dest_; }
    virtual Node* DestNode() const { return dest_; }
    virtual void SetDest(Node* end);
    LinkHolder* GetLinkHolder() const { return holder_.load(); }

    // Kinds. A text link is anchored in its source's text; a plain one spans none of it.
    virtual bool IsTextLink() const { return GetSourceStart() >= 0; }
    // Both ends of the source range count.
    virtual bool IsTextLinkFor(int position) const;
    virtual bool IsGraphicLink() const = 0;
    virtual bool IsGraphicLinkFor(int position) const;
    virtual bool IsPlainLink() const { return GetSourceLength() == 0; }
    virtual bool IsHidden() const;
    virtual bool IsWebLink() const;
    virtual bool IsPrototype() const;
    virtual bool GuardSatisfied(std::string const& readerState) const { return true; }

    // Texts.
    virtual std::string Name() const;
    // The name, or "---" for an untitled link.
    virtual std::string FullName() const;
    virtual std::string Label() const { return Name(); }
    virtual std::string Guard() const;
    virtual std::string URL() const;
    virtual void SetURL(std::string const& url);
    virtual std::string Target() const;
    virtual void SetTarget(std::string const& target);
    virtual std::string Title() const;
    virtual void SetTitle(std::string const& title);
    virtual void SetName(std::string const& name);
    virtual void SetGuard(std::string const& guard);
    // The source note's text the link is anchored in; "(web)" when the range lies outside it.
    virtual std::string AnchorText() const;

    // Look, from the link itself or its link type.
    virtual PColor GetColor() const { return PColor(0, 0, 0); }
    virtual std::string GetColorString() const { return "normal"; }
    // The link's own colour text, empty when it shows its type's colour.
    virtual std::string GetColorImmediate() const { return std::string(); }
    virtual LinkStyle GetStyle() const { return LinkStyle(0); }
    virtual LinkStyle GetStyleImmediate() const { return LinkStyle(0); }
    virtual void SetStyle(LinkStyle const& style) {}
    virtual void SetColor(std::string const& colour) {}
    virtual LinkType GetType() const { return LinkType(); }
    virtual void SetBold(bool on) {}
    virtual void SetDashed(bool on) {}
    virtual void SetDotted(bool on) {}
    virtual void SetLinear(bool on) {}
    virtual bool Visible() const { return true; }
    virtual bool ShowLabel() const { return true; }
    virtual std::string GetCSSClass() const { return std::string(); }
    virtual void SetCSSClass(std::string const& name) {}

    // Text ranges, in UTF-16 units of the notes' texts.
    virtual int GetSourceStart() const;
    virtual int GetSourceLength() const;
    virtual int GetSourceEnd() const;
    virtual int GetDestStart() const;
    virtual int GetDestLength() const;
    virtual int GetDestEnd() const;
    virtual void BeTextLink(int sourceStart, int sourceLength, int destStart, int destLength);
    virtual void BeGraphicLink(int sourceStart, int sourceLength, int destStart, int destLength,
                               SRect const& rect);
    virtual void SetSourceStart(int start);
    virtual void SetSourceLength(int length);
    virtual void SetSourceEnd(int end);
    virtual void SetDestStart(int start);
    virtual void SetDestEnd(int end);
    virtual void SetDestLength(int length);
    virtual SRect GetGraphicRect() const = 0;
    virtual void SetGraphicRect(SRect const& rect) = 0;

    // Drawn by the map alone, on the main thread.
    virtual int AnimationState() const { return animationState_; }
    virtual void AnimationState(int state) { animationState_ = state; }
    virtual int ArrowType() const;
    virtual void ArrowType(int type);

protected:
    Link();
    Link(LinkHolder* holder, std::string const& name, std::string const& guard);
    Link(LinkHolder* holder, std::string const& name, std::string const& guard, Node* source, Node* dest);
    // The record's holder, name, guard, ends and text ranges; a negative length is empty.
    explicit Link(LinkRecord const& record);
    // Copies holder, texts, ends and arrow type.
    explicit Link(Link const* other);

    // The link types of the holder; none when it has no types at all.
    std::shared_ptr<LinkTypes> Types() const;

private:
    void EndMoved();
    void Detach();

    std::atomic<LinkHolder*> holder_{nullptr};
    std::atomic<bool> deleted_{false};
    std::string name_;
    std::string guard_;
    std::string url_;
    std::string title_;
    std::string target_;
    int animationState_ = 0;
    int arrowType_ = 0;
    Node* source_ = nullptr;
    Node* dest_ = nullptr;
    TextSpan sourceSpan_;
    TextSpan destSpan_;
};

// Destroys a link; nothing for none.
template <class T>
struct Deleter {
    void operator()(T* object) const {
        if (object != nullptr) object->Delete();
    }
};

}  // namespace weft
