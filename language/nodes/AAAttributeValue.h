#pragma once

#include <string>

#include "language/nodes/ResolvedAttribute.h"
#include "model/expressions/AAValue.h"

namespace weft {

// A reference to an attribute, $Name or $Name(path): the value of the context note or of the
// note the path names from it.
class AAAttributeValue : public AAValue {
public:
    // The token as written ("$Name") and the text inside the parentheses, if any.
    AAAttributeValue(std::string token, std::string path);

    // A date is written in the short form; an unknown attribute gives the reference as written.
    std::string Value(Node const* note, MatchList& matches) override;
    // False for an unknown attribute, keeping "No attribute named $Name" as the error.
    bool IsValid(Node const* note) const override;
    STime GetDate(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
    // A reference without a path reads the context note's own definition.
    bool SettlesType() const override { return path_.empty(); }

    // The definition whose value's text, read of the note itself, is the reference's value:
    // none for a path, a name read from an alias's original, a date written in its short form
    // or an unknown name.
    Attribute const* TextDefinition(Node const* note) const;

    std::string const& Name() const { return name_; }
    std::string const& Path() const { return path_; }

private:
    // The note the reference reads: the context, or the note the path names; null for none.
    Node const* Target(Node const* note, MatchList const& matches) const;

    std::string const path_;
    std::string const name_;
    // A name is read from the original of an alias; told once, not at every read.
    bool const readsOriginal_ = name_ == "Name";
    // The name resolved once, not at every note read.
    ResolvedAttribute const attribute_{name_};
};

}  // namespace weft
