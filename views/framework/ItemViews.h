#pragma once

#include <memory>
#include <string>

#include "foundation/graphics/SRect.h"

namespace weft {

class KlxMapView;
class LayoutInfo;

// A view that takes part in the keyboard loop of an item: the name field and the outline's
// column cells.
class KeyView {
public:
    virtual ~KeyView() = default;
    virtual void SetNextKeyView(KeyView* next) = 0;
};

// One outline column cell shown for a note (views/outline/ColumnView.h).
class ColumnView;

// The widget that presents one note in a view. Frame and alpha changes made through the
// animator follow the current animation context; made on the view itself they are immediate.
class ItemView {
public:
    virtual ~ItemView() = default;
    virtual SRect Frame() const = 0;
    virtual void SetFrame(SRect const& frame) = 0;
    virtual SRect Bounds() const = 0;
    virtual double Alpha() const = 0;
    virtual void SetAlpha(double alpha) = 0;
    virtual ItemView& Animator() = 0;
    virtual void RemoveFromSuperview() = 0;
    virtual void SetNeedsDisplay() = 0;
    // The note's values changed; the item view redraws what depends on them.
    virtual void ValuesHaveChanged() = 0;
    // Whether it declined the last new values it was given (while another note was dragged).
    virtual bool OwesValues() const { return false; }
    virtual KeyView* NameField() = 0;
    // The record of the note shown; none for a view that shows no note (an overlay).
    virtual LayoutInfo* Info() const { return nullptr; }
    // The view now lies in the host's item views; none when it left them.
    virtual void SetSuperview(std::weak_ptr<KlxMapView> host) {}
};

// The controller of one item: it owns the item view and learns which record it presents.
class ItemController {
public:
    virtual ~ItemController() = default;
    // None while the controller has no view.
    virtual ItemView* View() = 0;
    virtual void SetInfo(LayoutInfo* record) = 0;
    virtual void BeginEditingName() = 0;
    virtual void CancelEditing() = 0;
    virtual void AdjustView() = 0;
    virtual void FinishedEditing() = 0;
    // Gives every selected note the prototype of the menu item's title; "none" removes it.
    virtual void DoPrototypeMenu(std::string const& title) {}
};

}  // namespace weft
