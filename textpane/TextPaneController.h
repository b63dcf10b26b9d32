#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/collections/NodeVector.h"
#include "textpane/KlxTextView.h"

namespace weft {

class ErrorButton;
class KlxParkingSpaceView;
class KeyAttributesView;
class KlxTextPaneKeyAttributes;
class KlxTextPaneSmartQuotes;
class KlxTextPaneValet;
class LinkRecord;
class Node;
class TextPaneLinks;
class TextPaneListener;
class TextPaneMap;
class TextPaneShader;
class TextPaneTitle;
class TextPaneWidgets;
namespace platform {
class UndoManager;
}

// What a menu item shows for a command.
struct MenuItemState {
    MenuItemState() = default;
    MenuItemState(bool enabled, std::string title = {},
                  bool checked = false)  // NOLINT: a bare answer reads as one
        : enabled(enabled), title(std::move(title)), checked(checked) {}

    bool enabled = false;
    std::string title;  // empty: the item keeps its own
    bool checked = false;
};

// The controller of one text pane: shows the single selected note's title and rich text,
// prepares the text view from the note, decides when the text is reloaded and when the user's
// edits and selection are kept, and hands the pane's commands to its helpers and the map.
// The same class serves the reading pane. Main thread only.
class TextPaneController : public std::enable_shared_from_this<TextPaneController> {
public:
    // The parts the pane's layout supplies.
    struct Parts {
        std::weak_ptr<TextPaneMap> map;  // none in a text window reopened with its document
        std::shared_ptr<KlxTextView> textView;
        std::shared_ptr<TextPaneShader> helpView;
        std::shared_ptr<TextPaneWidgets> widgets;
        std::shared_ptr<KlxParkingSpaceView> parkingSpace;
        std::shared_ptr<ErrorButton> errorButton;
        std::shared_ptr<platform::UndoManager> undoManager;
        std::shared_ptr<KeyAttributesView> keyAttributesView;  // none: the pane shows no table
    };

    // Made with its parts; once it is shared, `finishMaking` makes the helpers that hold it weakly.
    static std::shared_ptr<TextPaneController> Make(Parts parts);
    explicit TextPaneController(Parts parts);
    virtual ~TextPaneController();
    TextPaneController(TextPaneController const&) = delete;
    TextPaneController& operator=(TextPaneController const&) = delete;

    // Loading and focus.
    void updateFor(NodeVector const& notes);
    void updateText(Node* note);
    void updateText();
    Node* selectedNote() const;
    void nothingToSee();
    void clear();
    void updateShader();
    void willChangeSelection();
    // Stores the edits typed into the pane and not yet written back into their note before it
    // returns: a save or a close question that follows sees them.
    void storeOwedEdits();
    // Stores what is owed; the pane is going.
    void willClose();
    void willActivate();
    void didActivate();
    bool isTextWindow() const { return map_.expired(); }
    void switchToTextPane();
    void switchToKeyAttributesTable();
    void switchToMapPane();
    void moveUp();
    void moveDown();
    void splitViewDidResize();
    void attributesHaveChanged();
    void smartQuotesHaveChanged();
    void highlightText(std::string const& text) { textView_->highlightText(text); }
    double standardTextSize() const;
    std::string standardFont() const;
    bool rulerIsVisible() const;
    void toggleRuler();
    bool canApplyStamp() const;
    void ignoreMouseDuringPopover();
    // Forgets the shown note, so that the next update reloads.
    void forgetNote() { viewing_ = nullptr; }

    // Commands.
    void linkToSelection();
    bool canLinkToSelection() const { return true; }
    void webLink();
    void toParkingSpace();
    void createWebLink(LinkRecord const* record);
    void rename(bool fromTitleField);
    void smartQuotes();
    void showErrors();
    void park(LinkRecord const* record);
    // Opens a new Get Info pop-over for the shown note beside the title field.
    void getInfo();
    // The commands the map's command object performs for the map's selection.
    void forward(std::string_view selector);
    MenuItemState validateMenuItem(std::string_view selector) const;

    // The menu's commands while the pane has the keys: the text view answers first when the
    // keys are its, then this controller. False, or none, when nothing in the pane answers the
    // command, which then goes on to the window.
    bool tryToPerform(std::string_view selector, bool textHasKeys);
    std::optional<MenuItemState> validateCommand(std::string_view selector, bool textHasKeys) const;
    // The selectors this controller answers itself.
    static std::vector<std::string_view> const& commandSelectors();

    // Parts and helpers.
    Node* viewing() const { return viewing_; }
    std::shared_ptr<KlxTextView> textView() const { return textView_; }
    std::shared_ptr<TextPaneMap> mapView() const { return map_.lock(); }
    std::shared_ptr<TextPaneShader> helpView() const { return helpView_; }
    std::shared_ptr<TextPaneWidgets> widgets() const { return widgets_; }
    std::shared_ptr<KlxParkingSpaceView> parkingSpace() const { return parkingSpace_.lock(); }
    std::shared_ptr<ErrorButton> errorButton() const { return errorButton_.lock(); }
    std::shared_ptr<platform::UndoManager> undoManager() const { return undoManager_; }
    std::shared_ptr<TextPaneListener> listener() const { return listener_; }
    TextPaneTitle* title() const { return textPaneTitle_.get(); }
    KlxTextPaneValet* valet() const { return valet_.get(); }
    KlxTextPaneSmartQuotes* smartQuotesHelper() const { return smartQuotes_.get(); }
    TextPaneLinks* links() const { return links_.get(); }
    KlxTextPaneKeyAttributes* keyAttributes() const { return keyAttributes_.get(); }

protected:
    virtual void finishMaking();

private:
    // The selection names a note of the shown note's document; none otherwise.
    Node* noteNamedBySelection() const;
    void willUpdateText();
    void restoreSavedSelection();

    std::weak_ptr<TextPaneMap> map_;
    std::shared_ptr<KlxTextView> textView_;
    std::shared_ptr<TextPaneShader> helpView_;
    std::shared_ptr<TextPaneWidgets> widgets_;
    std::weak_ptr<KlxParkingSpaceView> parkingSpace_;
    // The pane's widget owns the button.
    std::weak_ptr<ErrorButton> errorButton_;
    std::shared_ptr<platform::UndoManager> undoManager_;
    std::shared_ptr<KeyAttributesView> keyAttributesView_;
    Node* viewing_ = nullptr;
    std::shared_ptr<TextPaneListener> listener_;
    std::shared_ptr<TextPaneLinks> links_;
    std::unique_ptr<TextPaneTitle> textPaneTitle_;
    std::unique_ptr<KlxTextPaneKeyAttributes> keyAttributes_;
    std::unique_ptr<KlxTextPaneSmartQuotes> smartQuotes_;
    std::unique_ptr<KlxTextPaneValet> valet_;
    KlxTextView::Range savedSelectedRange_;
    bool hasSavedSelectedRange_ = false;
};

// The reading pane's controller: the same controller over another layout.
class WeftwanderPaneController : public TextPaneController {
public:
    using TextPaneController::TextPaneController;
    static std::shared_ptr<WeftwanderPaneController> Make(Parts parts);
};

}  // namespace weft
