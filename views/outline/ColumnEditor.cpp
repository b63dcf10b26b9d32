/*
 * Keeps a column's fields while its pop-over is open and takes the edited texts when it closes.
 * The delegate is called last, so it reads the new values from the editor, along with any request
 * to delete.
 */
#include "views/outline/ColumnEditor.h"

#include <cerrno>
#include <cstdlib>

#include "views/controls/KlxAttributePicker.h"

namespace weft {

ColumnEditor::ColumnEditor(ColumnEditorDelegate* delegate, Hypertext* hypertext, std::int64_t which,
                           std::string attribute, std::int64_t width, std::string format)
    : which(which),
      attribute(std::move(attribute)),
      width(width),
      format(std::move(format)),
      delegate_(delegate),
      hypertext_(hypertext) {}

void ColumnEditor::popoverWillClose(std::string const& attributeText, std::string const& widthText,
                                    std::string const& formatText) {
    attribute = attributeText;
    char const* start = widthText.c_str();
    char* end = nullptr;
    // Cleared first because strtoll sets errno only on failure. "12px" reads as 12, while text
    // without leading digits or a number out of range gives 0.
    errno = 0;
    long long const value = std::strtoll(start, &end, 10);
    width = end == start || errno == ERANGE ? 0 : value;
    format = formatText;
    if (!isCancelled && delegate_ != nullptr) delegate_->columnEditor(*this);
}

std::vector<std::string> ColumnEditor::completions(std::string const& text, int& preselected) const {
    return KlxAttributePicker::completionsFor(hypertext_, text, preselected);
}

}  // namespace weft
