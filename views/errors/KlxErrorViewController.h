#pragma once

#include <memory>
#include <string>

#include "model/errors/KlxErrorList.h"

namespace weft {

class ErrorButton;
class ErrorPopover;

// The logic of a document's error popover and error button. It owns the document's error list
// and lives as long as the document. The button is whichever window reported its button last;
// the popover is the window side that shows the rows. Used on the main thread.
class KlxErrorViewController : public ErrorListController,
                               public std::enable_shared_from_this<KlxErrorViewController> {
public:
    // What one row shows: the message, and the path of the note it concerns.
    struct Row {
        std::string message;
        std::string path;
    };

    KlxErrorViewController() : errors_(this) {}
    KlxErrorViewController(KlxErrorViewController const&) = delete;
    KlxErrorViewController& operator=(KlxErrorViewController const&) = delete;

    KlxErrorList& ErrorList() { return errors_; }
    KlxErrorList const& ErrorList() const { return errors_; }
    void SetPopover(std::shared_ptr<ErrorPopover> popover) { popover_ = std::move(popover); }
    bool HasPopover() const { return popover_ != nullptr; }

    // Refreshes the button and the rows later, on the main loop.
    void Update() override;
    // Remembers the button and shows on it whether there are errors.
    void UpdateErrorButton(std::shared_ptr<ErrorButton> const& button);
    // Shows the popover by the button, unless it is shown already.
    void Show();
    // Dismisses the selected row's error; the button follows at the next update.
    void Dismiss();

    int RowCount() const { return errors_.Count(); }
    Row RowAt(int row) const;

private:
    KlxErrorList errors_;
    std::weak_ptr<ErrorButton> button_;
    std::shared_ptr<ErrorPopover> popover_;
};

}  // namespace weft
