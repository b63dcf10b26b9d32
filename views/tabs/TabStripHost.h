#pragma once

#include <memory>

namespace weft {

class Hypertext;
class KlxMapView;
class ViewState;
namespace platform {
class UndoManager;
}

// What the tab strip needs of the window around it: the view that shows the selected tab's
// state and over which a tab's settings editor opens, the document, the window's undo history and the
// document setting that records a collapsed strip.
class TabStripHost {
public:
    virtual ~TabStripHost() = default;
    virtual void RestoreSavedViewState(ViewState const& state) = 0;
    virtual void NewWindowFor(ViewState const& state) = 0;
    // None once the view has gone.
    virtual KlxMapView* GetMapView() const = 0;
    virtual Hypertext* GetHypertext() const = 0;
    virtual std::shared_ptr<platform::UndoManager> GetUndoManager() const = 0;
    virtual void SetHiddenTabBar(bool hidden) = 0;
};

}  // namespace weft
