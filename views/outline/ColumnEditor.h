#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace weft {

class ColumnEditor;
class Hypertext;

// Told when a column editor closes without Escape.
class ColumnEditorDelegate {
public:
    virtual ~ColumnEditorDelegate() = default;
    virtual void columnEditor(ColumnEditor& editor) = 0;
};

// The pop-over that edits one outline column: its attribute (completed from the document's
// attribute names), width and format. Closing reports the fields to the delegate; Escape
// closes without reporting; the delete button, or an emptied attribute, asks to delete the
// column. This is the window-free core: the pop-over shell fills its fields from it and
// hands their texts back when it closes. Main thread only.
class ColumnEditor {
public:
    ColumnEditor(ColumnEditorDelegate* delegate, Hypertext* hypertext, std::int64_t which,
                 std::string attribute, std::int64_t width, std::string format);

    // The label of the format field: dates take a date format, numbers a count of decimals.
    std::string FormatLabel() const { return isDate ? "Format" : "Decimals"; }
    // The pop-over is closing with these field texts: they are kept, and reported unless
    // Escape closed it. A width that is no number reads as 0.
    void popoverWillClose(std::string const& attributeText, std::string const& widthText,
                          std::string const& formatText);
    // Escape: nothing will be reported.
    void cancel() { isCancelled = true; }
    // The delete button: the report asks to delete the column.
    void deleteColumn() { askToDelete = true; }
    // The document's visible attribute names that begin with the whole field text, and the
    // one to preselect (-1: none): only a single match is preselected.
    std::vector<std::string> completions(std::string const& text, int& preselected) const;

    bool isDate = false;
    bool isCancelled = false;
    bool askToDelete = false;
    std::int64_t which;
    std::string attribute;
    std::int64_t width;
    std::string format;

private:
    ColumnEditorDelegate* delegate_;
    Hypertext* hypertext_;
};

}  // namespace weft
