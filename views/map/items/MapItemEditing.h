#pragma once

#include "views/map/items/MapItemHelper.h"

namespace weft {

// Which of the item's fields is being edited, and what ending an edit does: an empty new
// outline entry goes away, a new agent opens its Get Info pop-over.
class MapItemEditing : public MapItemHelper {
public:
    using MapItemHelper::MapItemHelper;

    bool editingName() const { return editingName_; }
    void setEditingName(bool flag) { editingName_ = flag; }
    bool editingSubtitle() const { return editingSubtitle_; }
    void setEditingSubtitle(bool flag) { editingSubtitle_ = flag; }
    bool editingCaption() const { return editingCaption_; }
    void setEditingCaption(bool flag) { editingCaption_ = flag; }
    bool editingColumn() const { return editingColumn_; }
    void setEditingColumn(bool flag) { editingColumn_ = flag; }
    bool isEditing() const { return editingName_ || editingSubtitle_ || editingCaption_ || editingColumn_; }

    // Clears the flags and closes the name field's editor, keeping what was typed.
    void closeEditor();
    void willBeRecycled() { clearFlags(); }
    // Ends an edit.
    void edited();
    bool shouldBeAutoDeleted() const;
    void autodelete();
    void editAgent();

private:
    void clearFlags();

    bool editingName_ = false;
    bool editingSubtitle_ = false;
    bool editingCaption_ = false;
    bool editingColumn_ = false;
};

}  // namespace weft
