#pragma once

#include <string>

#include "language/nodes/AAUnaryOperator.h"

namespace weft {

class Link;
class LinkBundle;

// linkedTo(path [, type]): whether a visible outbound link of the note, of that type (any for
// "*" or without one), ends at the note the path names or at an alias of it; with the path
// "*", whether any such link exists.
class AALinkedTo : public AAUnaryOperator {
public:
    explicit AALinkedTo(AAValue* arguments) : AAUnaryOperator("linkedTo", arguments) {}
    std::string Value(Node const* note, MatchList& matches) override;

    virtual bool Test(Node const* note, Node const* target, std::string const& type) const;
    virtual bool OnPath(Node const* note, std::string const& type) const;

protected:
    AALinkedTo(std::string keyword, AAValue* arguments) : AAUnaryOperator(std::move(keyword), arguments) {}
    // The links looked at and the end of each that counts.
    virtual LinkBundle Links(Node const* note) const;
    virtual Node const* FarEnd(Link const* link) const;
};

// linkedFrom(path [, type]): the same over the note's visible inbound links and their sources.
class AALinkedFrom : public AALinkedTo {
public:
    explicit AALinkedFrom(AAValue* arguments) : AALinkedTo("linkedFrom", arguments) {}

protected:
    LinkBundle Links(Node const* note) const override;
    Node const* FarEnd(Link const* link) const override;
};

// linkTo(group [, type]): links the note to every note of the group that may be linked, unless
// a link of a matching type (the type as a regular expression; every link without a type)
// already joins them. Links made without a type are named "*untitled". Always "true".
class AALinkTo : public AAUnaryOperator {
public:
    static constexpr char kUntitled[] = "*untitled";

    explicit AALinkTo(AAValue* arguments) : AALinkTo("linkTo", arguments) {}
    std::string Value(Node const* note, MatchList& matches) override;

protected:
    // The two notes one member of the group gives.
    struct Pair {
        Node* source = nullptr;
        Node* destination = nullptr;
    };

    AALinkTo(std::string keyword, AAValue* arguments) : AAUnaryOperator(std::move(keyword), arguments) {}

    bool AlreadyLinked(Pair const& pair, std::string const& type) const {
        return AlreadyLinked(pair.source, pair.destination, type) != nullptr;
    }
    // The first link from one note to the other whose type matches, or null.
    Link* AlreadyLinked(Node const* from, Node const* to, std::string const& type) const;
    virtual void DoIt(Pair const& pair, std::string const& type) const;
    virtual Pair Prepare(Node* context, Node* member) const { return {context, member}; }
    // Never the note itself, nor a hidden note, an adornment or a separator.
    virtual bool CanLink(Node const* context, Node const* member) const;

    void Create(Pair const& pair, std::string const& type) const;
    void Remove(Pair const& pair, std::string const& type) const;
};

// linkToOriginal(group [, type]): linkTo between the originals of the notes.
class AALinkToOriginal : public AALinkTo {
public:
    explicit AALinkToOriginal(AAValue* arguments) : AALinkTo("linkToOriginal", arguments) {}

protected:
    void DoIt(Pair const& pair, std::string const& type) const override;
};

// unlinkTo(group [, type]): deletes the first matching link from the note to each member.
class AAUnlinkTo : public AALinkTo {
public:
    explicit AAUnlinkTo(AAValue* arguments) : AALinkTo("unlinkTo", arguments) {}

protected:
    void DoIt(Pair const& pair, std::string const& type) const override { Remove(pair, type); }
};

// linkFrom(group [, type]): links every member to the note.
class AALinkFrom : public AALinkTo {
public:
    explicit AALinkFrom(AAValue* arguments) : AALinkFrom("linkFrom", arguments) {}

protected:
    AALinkFrom(std::string keyword, AAValue* arguments) : AALinkTo(std::move(keyword), arguments) {}
    Pair Prepare(Node* context, Node* member) const override { return {member, context}; }
};

// linkFromOriginal(group [, type]): links the original of every member to the note's original.
class AALinkFromOriginal : public AALinkFrom {
public:
    explicit AALinkFromOriginal(AAValue* arguments) : AALinkFrom("linkFromOriginal", arguments) {}

protected:
    Pair Prepare(Node* context, Node* member) const override;
};

// unlinkFrom(group [, type]): deletes the first matching link from each member to the note.
class AAUnlinkFrom : public AALinkFrom {
public:
    explicit AAUnlinkFrom(AAValue* arguments) : AALinkFrom("unlinkFrom", arguments) {}

protected:
    void DoIt(Pair const& pair, std::string const& type) const override { Remove(pair, type); }
};

}  // namespace weft
