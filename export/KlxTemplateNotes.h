#pragma once

#include <string>

#include "model/collections/NodeVector.h"
#include "model/document/HypertextFacade.h"

namespace weft {

// The template notes of a document, as the template menus and checks list them.
class KlxTemplateNotes : public HypertextFacade {
public:
    using HypertextFacade::HypertextFacade;

    // In document order: templates that are neither prototypes, hidden notes nor aliases.
    virtual NodeVector Get() const;
    // Whether the path, resolved from the root, names a template note.
    virtual bool TemplateNoteExists(std::string const& path) const;
};

}  // namespace weft
