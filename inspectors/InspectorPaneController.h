#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "inspectors/InspectorControls.h"
#include "model/collections/NodeVector.h"
#include "model/nodes/NoteHandle.h"
#include "views/controls/Hypertextable.h"

namespace weft {

namespace platform {
class UndoManager;
}

class Hypertext;
class InspectorController;
class Node;

// The base of the inspector's panes: the document a pane shows, its selection read afresh on
// every call, undoable attribute edits of all selected notes, and writing values into controls
// without overwriting a field the user is typing in. Main thread only.
class InspectorPaneController : public Hypertextable {
public:
    InspectorPaneController();
    ~InspectorPaneController() override = default;
    InspectorPaneController(InspectorPaneController const&) = delete;
    InspectorPaneController& operator=(InspectorPaneController const&) = delete;

    // Hooks the inspector calls.
    virtual void update() {}
    virtual bool hasNameLabel() const { return true; }
    // Asked for each changed note, possibly off the main thread: reads the model only.
    virtual bool isLayoutNeededFor(Node const*, std::uint64_t) { return false; }
    // A change of document replaces even the text being typed.
    virtual void didSetHypertext();

    Hypertext* hypertext() const override { return hypertext_; }
    // None binds the inspector's null document.
    void setHypertext(Hypertext* hypertext);
    void setInspector(InspectorController* inspector) { inspector_ = inspector; }
    InspectorController* inspector() const { return inspector_; }
    // The tab the pane shows; the inspector selects one by index.
    int selectedTab() const { return tab_; }
    void selectTab(int tab) { tab_ = tab; }

    NodeVector selectedCells() const;
    Node* selectedCell() const;
    bool hasHypertext() const;
    std::shared_ptr<platform::UndoManager> undoManager() const;
    // The inspector is no longer meant to be on screen: a field ending its edit as the window
    // closes writes nothing.
    bool isClosing() const;
    // Link types, colours, attribute definitions, stamps, macros and settings are saved with the
    // document but belong to no note: an edit of them is reported on the root as a change of the
    // settings is, which marks the document edited and has every view draw them afresh.
    void documentEdited() const;

    static bool getCheckbox(CheckControl const& box) { return box.state == CheckControl::kOn; }
    static void setCheckbox(CheckControl& box, bool flag) { box.state = flag ? CheckControl::kOn : CheckControl::kOff; }
    bool activeLabel(TextControl const& field) const { return !canDiscardPendingEdits_ && field.editing; }
    // Leaves a field the user is typing in alone.
    void setLabel(TextControl& field, std::string const& text) const;
    // In the user's locale, with its grouping.
    static void setLabelWithInteger(TextControl& field, long value);

    // The user starts and ends typing in a field. What is typed belongs to the notes selected
    // when the typing began, whatever selects others before it is committed.
    void beginEditing(TextControl& field);
    void endEditing(TextControl& field);

    // One undo step over all selected notes (those the pending edit was typed for while one
    // is), then the change in one batch: "normal" removes the notes' own values and "none"
    // stores the empty text.
    void postAttributeAction(std::string const& name, std::string const& value, std::string const& undoName);
    void postAttributeActionIntValue(std::string const& name, long value, std::string const& undoName);
    void postAttributeActionFloatValue(std::string const& name, double value, std::string const& undoName);
    void postAttributeActionBooleanValue(std::string const& name, bool value, std::string const& undoName);

protected:
    // The notes an edit now goes to.
    NodeVector editedCells() const;

private:
    Hypertext* hypertext_;
    InspectorController* inspector_ = nullptr;
    int tab_ = 0;
    bool canDiscardPendingEdits_ = false;
    // The selection when the user began typing, while a field is being edited.
    std::vector<NoteHandle> typedFor_;
    TextControl const* typedIn_ = nullptr;
};

}  // namespace weft
