/*
 * Builds one evaluator from the converted guard text and puts each queried word through the same
 * conversion before asking it.
 */
#include "model/reading/WFWGuardField.h"

#include "foundation/text/UnicodeString.h"
#include "model/reading/GuardField.h"

namespace weft {

WFWGuardField::WFWGuardField(std::string const& text, Hypertext* document)
    : guardfield_(std::make_unique<GuardField>(UnicodeString(text).MacRoman(), document, false)) {}

// Defined here, where GuardField is complete, because unique_ptr needs the full type to delete it.
WFWGuardField::~WFWGuardField() = default;

bool WFWGuardField::isSatisfiedWith(std::string const& word) const {
    return guardfield_->Satisfied(UnicodeString(word).MacRoman().c_str());
}

}  // namespace weft
