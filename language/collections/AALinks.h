#pragma once

#include <memory>
#include <string>

#include "model/expressions/AAValue.h"
#include "model/links/LinkBundle.h"

namespace weft {

// links(path).direction.type.Attribute: the attribute of the notes at the other end of the
// links of every note the path names, in each note's sorted link order; duplicates stay. The
// argument is the path, and its next argument the dotted chain.
class AALinks : public AAValue {
public:
    explicit AALinks(AAValue* arguments) : AAValue("links"), arguments_(arguments) {}

    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;

    // The visible links of the note that go the direction ("inbound", "outbound" or "web"),
    // prototype links left out, of the link type when one is given, sorted.
    virtual LinkBundle ChooseLinks(Node const* context, Node const* note, std::string const& direction,
                                   std::string const& type) const;

private:
    std::unique_ptr<AAValue> arguments_;
};

}  // namespace weft
