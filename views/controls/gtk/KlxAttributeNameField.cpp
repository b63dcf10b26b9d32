/*
 * Answers each completion request from the field's whole text, ignoring the partial word passed
 * in.
 */
#include "views/controls/gtk/KlxAttributeNameField.h"

namespace weft {

KlxAttributeNameField::KlxAttributeNameField(Completions completions) {
    completer().setDelegate([this, completions = std::move(completions)](std::string const&) {
        return completions(get_text().raw());
    });
}

}  // namespace weft
