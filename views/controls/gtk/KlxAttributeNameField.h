#pragma once

#include <functional>
#include <string>
#include <vector>

#include "views/controls/gtk/KlxAutocompletingTextField.h"

namespace weft {

// A field that takes one attribute name of a document and completes the whole of its text as
// the attribute chooser does: the names that begin with it, whatever their case.
class KlxAttributeNameField : public KlxAutocompletingTextField {
public:
    using Completions = std::function<std::vector<std::string>(std::string const& text)>;

    explicit KlxAttributeNameField(Completions completions);
};

}  // namespace weft
