#pragma once

#include <memory>

#include "language/nodes/TemplateExport.h"
#include "model/expressions/AAValue.h"

namespace weft {

// An inline export template: the markup from a caret to the end of the expression.
class AATemplateValue : public AAValue {
public:
    // The markup is compiled once, by the exporter installed when the node is made.
    explicit AATemplateValue(std::string text);

    // The rendering without its outer quotes; the backslashes before quotes stay.
    std::string Value(Node const* note, MatchList& matches) override;
    // The trimmed rendering for the note, quoted with its quotes escaped; the empty text
    // when it renders as nothing or as "false".
    virtual std::string GetFor(Node const* note) const;
    virtual std::string EscapeQuotes(std::string const& text) const;

private:
    std::unique_ptr<TemplateExport::Element const> element_;
};

}  // namespace weft
