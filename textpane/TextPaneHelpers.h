#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "actions/links/WebLinkCreator.h"
#include "model/links/LinkHandle.h"
#include "textpane/KlxTextPaneHelper.h"
#include "textpane/TextPaneController.h"

namespace weft {

class Link;
class LinkRecord;

// The pane's title field: the shown note's name in its name font, sized to fit.
class TextPaneTitle : public KlxTextPaneHelper {
public:
    // The sizes the title tries, largest first; the last stands even when the title won't fit.
    static constexpr double kSizes[] = {24, 18, 16, 14, 12};
    // Each side of the field the title keeps clear of.
    static constexpr double kSideInset = 16;

    using KlxTextPaneHelper::KlxTextPaneHelper;
    void update();
    void adjustTitleToFit();
    void setToolTip();
    // The field's action: its text, trimmed, names the note; the note's item then refreshes.
    void rename(bool fromTitleField);
};

// Web links made from the text, and the text's parking space.
class TextPaneLinks : public KlxTextPaneHelper,
                      public WebLinkCreator,
                      public std::enable_shared_from_this<TextPaneLinks> {
public:
    // Opens the link pop-over over the record; the pane's shell supplies it.
    using PopoverOpener =
        std::function<void(LinkRecord const& record, std::shared_ptr<TextPaneLinks> creator)>;

    using KlxTextPaneHelper::KlxTextPaneHelper;
    void setPopoverOpener(PopoverOpener opener) { openPopover_ = std::move(opener); }
    void webLink();
    void createWebLink(LinkRecord const* record);
    void toParkingSpace();
    void park(LinkRecord const* record);
    Link* editedLink() const;
    void setEditedLink(Link* link);
    // After every redo and undo of the link made: the pane reloads its text.
    void UpdateText() override { updateText(); }

private:
    LinkHandle editedLink_;
    PopoverOpener openPopover_;
};

// Hides the text when the pane grows too narrow to write in.
class KlxTextPaneValet : public KlxTextPaneHelper {
public:
    // Narrower than this, the text fades out.
    static constexpr double kNarrowest = 200;
    static constexpr double kFadeSeconds = 0.5;

    using KlxTextPaneHelper::KlxTextPaneHelper;
    void splitViewDidResize();
    void hideText();
    void revealText();
    bool isTooSmall() const { return isTooSmall_; }
    bool animating() const { return animating_; }

private:
    void fade(double from, double to, bool hideAtEnd);

    bool isTooSmall_ = false;
    bool animating_ = false;
};

// The shown note's smart-quotes setting.
class KlxTextPaneSmartQuotes : public KlxTextPaneHelper {
public:
    using KlxTextPaneHelper::KlxTextPaneHelper;
    void update();
    void smartQuotes();
    MenuItemState validateMenuItem(std::string_view selector) const;
};

}  // namespace weft
