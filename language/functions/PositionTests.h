#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "language/nodes/AAUnaryOperator.h"
#include "model/nodes/NoteHandle.h"

namespace weft {

// A test whose path is resolved once per context note: the lookup is remembered, by identity,
// for as long as the same path is asked for from the same note and the note found is neither
// hidden nor gone.
class AAUnaryWithTarget : public AAUnaryOperator {
public:
    using AAUnaryOperator::AAUnaryOperator;
    Node* TargetNode(std::string const& path, Node const* note) const override;

private:
    mutable std::mutex lock_;
    mutable std::string path_;
    mutable NoteHandle context_;
    mutable NoteHandle found_;
};

// first(path [, N]): whether one of the first N children of the note the path names has the
// same original as the note. N starts at 1 and keeps the last count given.
class AAFirst : public AAUnaryWithTarget {
public:
    explicit AAFirst(AAValue* arguments) : AAFirst("first", arguments) {}
    std::string Value(Node const* note, MatchList& matches) override;
    virtual bool Test(Node const* context, Node const* container, int count) const;

protected:
    AAFirst(std::string keyword, AAValue* arguments) : AAUnaryWithTarget(std::move(keyword), arguments) {}

private:
    std::atomic<std::int32_t> count_{1};
};

// last(path [, N]): the same over the last N children.
class AALast : public AAFirst {
public:
    explicit AALast(AAValue* arguments) : AAFirst("last", arguments) {}
    bool Test(Node const* context, Node const* container, int count) const override;
};

// similarTo(path [, N]): whether the note is among the N notes the word index finds most like
// the note the path names.
class AASimilar : public AAFirst {
public:
    explicit AASimilar(AAValue* arguments) : AAFirst("similarTo", arguments) {}
    bool Test(Node const* context, Node const* container, int count) const override;
};

// indented(N [, path]): whether the note lies exactly N levels below the note the path names
// (the top level of the document without one).
class AAIndented : public AAUnaryOperator {
public:
    explicit AAIndented(AAValue* arguments) : AAUnaryOperator("indented", arguments) {}
    std::string Value(Node const* note, MatchList& matches) override;
};

// descendedFrom(path): whether the note, or an alias of it, lies anywhere below the note the
// path names. Never for a note at the top level.
class AADescendedFrom : public AAUnaryWithTarget {
public:
    explicit AADescendedFrom(AAValue* path) : AAUnaryWithTarget("descendedFrom", path) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
    virtual bool CheckDescent(Node const* context, Node const* ancestor) const;
};

// contains(path): whether a direct child of the note has the same original as the note the
// path names.
class AAContains : public AAUnaryWithTarget {
public:
    explicit AAContains(AAValue* path) : AAUnaryWithTarget("contains", path) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

// inside(path): whether the note (or its original) lies on the adornment the path names, or
// is a child of the note it names.
class AAInside : public AAUnaryWithTarget {
public:
    explicit AAInside(AAValue* path) : AAUnaryWithTarget("inside", path) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
    // Same parent, the note no adornment, and their map rectangles overlap.
    virtual bool OnAdornment(Node const* note, Node const* adornment) const;
};

// word(w): whether the word index of the note's original holds the word.
class AAWord : public AAUnaryOperator {
public:
    explicit AAWord(AAValue* word) : AAUnaryOperator("word", word) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

}  // namespace weft
