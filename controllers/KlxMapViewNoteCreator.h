#pragma once

#include <memory>

#include "foundation/graphics/SPoint.h"

namespace weft {

namespace platform {
class UndoManager;
}

class KlxActor;
class Node;
class NodeCreateAction;
struct Modifiers;

// Decides where a new note goes (its container, the child it follows and its map position)
// from the view type, the selection, the shown container and the modifier keys, and builds
// the creation of a note named "untitled" there. Made for one creation; changes nothing
// itself: the caller registers and performs the action. Main thread only.
class KlxMapViewNoteCreator {
public:
    static constexpr char kUntitled[] = "untitled";

    // Shift makes a child, Option with Shift the first child, Control an elder sibling.
    void forEvent(Modifiers const& held);
    // Fills container, elder and (mostly) pos by the rules of the view type and keys.
    void prepare();
    // None when the container cannot take children.
    std::unique_ptr<NodeCreateAction> action();
    // At exactly the map point; (0, 0) places the note by the selection, as action does.
    std::unique_ptr<NodeCreateAction> actionForPoint(SPoint const& point);

    // Registers the creation as "Create note" and performs it while the document ignores
    // change reports (the actor brings the issuing view up to date); then reports the new note
    // and its container, so that the document's other views show it. Nothing for none.
    static void registerCreation(std::unique_ptr<NodeCreateAction> action, Node const* ignoring,
                                 std::shared_ptr<platform::UndoManager> const& undo);

    // The rules prepare chooses among.
    void createNoteInMap();
    void createNoteWithSelection();
    void createNoteWithoutSelection();
    void createSiblingNote();
    void createElderSiblingNote();
    void createChildNote();
    void createFirstChildNote();

    bool isMap() const { return isMap_; }
    void setIsMap(bool flag) { isMap_ = flag; }
    bool shift() const { return shift_; }
    void setShift(bool flag) { shift_ = flag; }
    bool option() const { return option_; }
    void setOption(bool flag) { option_ = flag; }
    bool control() const { return control_; }
    void setControl(bool flag) { control_ = flag; }
    Node* selected() const { return selected_; }
    void setSelected(Node* note) { selected_ = note; }
    Node* viewParent() const { return viewParent_; }
    void setViewParent(Node* note) { viewParent_ = note; }
    Node* container() const { return container_; }
    void setContainer(Node* note) { container_ = note; }
    Node* elder() const { return elder_; }
    std::shared_ptr<KlxActor> const& actor() const { return actor_; }
    void setActor(std::shared_ptr<KlxActor> actor) { actor_ = std::move(actor); }
    SPoint pos() const { return pos_; }
    void setPos(SPoint const& point) { pos_ = point; }

private:
    // The width a new note gets: the document's default.
    double defaultWidth() const;
    std::unique_ptr<NodeCreateAction> make(SPoint const& point) const;

    bool isMap_ = false;
    bool shift_ = false;
    bool option_ = false;
    bool control_ = false;
    Node* selected_ = nullptr;
    Node* viewParent_ = nullptr;
    Node* container_ = nullptr;
    Node* elder_ = nullptr;
    std::shared_ptr<KlxActor> actor_;
    SPoint pos_;
};

}  // namespace weft
