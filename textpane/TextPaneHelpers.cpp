/*
 * Keeps the pane's title field, web links, narrow-pane fading and quote substitution in step with
 * the shown note. The helpers reach the note, the text view and the widgets through the
 * controller, which they do not own. A web link starts as the text selection, travels in a record
 * to the pop-over opener, and comes back as an undoable action; the link under edit is remembered
 * between those two steps so that the second can tell an edit from a new link. The fade runs on
 * after the call that starts it, and a flag holds off further resizes until it ends.
 */
#include "textpane/TextPaneHelpers.h"

#include "actions/links/CreateLinkAction.h"
#include "actions/links/LinkEditAction.h"
#include "actions/undo/UndoableLAction.h"
#include "foundation/graphics/SFont.h"
#include "foundation/text/Parser.h"
#include "model/links/Link.h"
#include "model/links/LinkBundle.h"
#include "model/links/LinkRecord.h"
#include "model/links/NodeLinks.h"
#include "model/links/TextSpan.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeName.h"
#include "textpane/TextPaneMap.h"
#include "textpane/TextPaneWidgets.h"
#include "views/framework/AnimationContext.h"

namespace weft {

namespace {

// Null once the controller has gone, so callers test the result before using it.
std::shared_ptr<TextPaneWidgets> WidgetsOf(KlxTextPaneHelper const& helper) {
    auto owner = helper.controller();
    return owner ? owner->widgets() : nullptr;
}

}  // namespace

// The name goes into the field before the fitting, because adjustTitleToFit measures the text the
// field holds, not the note's name.
void TextPaneTitle::update() {
    auto widgets = WidgetsOf(*this);
    if (!widgets) return;
    Node* note = viewing();
    if (note == nullptr) {
        widgets->setTitleHidden(true);
        widgets->setTitle("");
    } else {
        widgets->setTitleHidden(false);
        widgets->setTitle(NodeName(note).Name());
        adjustTitleToFit();
        // Brightness 90 with saturation 10 falls back to the default colour; brightness 90 with
        // saturation 60 is strong enough to stay.
        PColor colour = NodeFacade(note).GetColor("Color");
        // A pale colour would vanish on the pane's light background.
        if (colour.Brightness() > 75 && colour.Saturation() < 25) colour = PColor();
        widgets->setTitleColor(colour);
    }
    setToolTip();
}

// Steps down through kSizes until the title's height fits the field. In a field 30 high, if 24
// needs 58, 18 needs 44 and 16 needs 20, the loop stops at 16. The last size, 12, is taken without
// being measured.
void TextPaneTitle::adjustTitleToFit() {
    auto widgets = WidgetsOf(*this);
    Node* note = viewing();
    if (!widgets || note == nullptr) return;
    const NodeFacade facade(note);
    const std::string family = facade.GetString("NameFont");
    const bool bold = facade.GetBoolean("NameBold");
    const bool italic = note->IsAlias();
    SRect rect = widgets->titleBounds();
    // The title is measured in the inset width: a field 232 wide leaves 200.
    rect = SRect(rect.Left() + kSideInset, rect.Top(), rect.Right() - kSideInset, rect.Bottom());
    const std::string title = widgets->title();
    const auto needed = [&](double size) {
        SFont font(family, static_cast<float>(size));
        if (bold) font.Bold();
        if (italic) font.Italic();
        return font.NeededHeight(title, rect);
    };
    double size = kSizes[0];
    for (std::size_t i = 1; i < std::size(kSizes) && needed(size) > rect.Height(); ++i) size = kSizes[i];
    widgets->setTitleFont(family, size, bold, italic);
}

void TextPaneTitle::setToolTip() {
    auto widgets = WidgetsOf(*this);
    if (!widgets) return;
    Node* note = viewing();
    if (note == nullptr) {
        widgets->setTitleToolTip("");
        return;
    }
    // An alias shows two lines, its own path and then its original's.
    std::string tip = NodeFacade(note).GetString("Path");
    if (note->IsAlias()) tip += "\n" + NodeFacade(note->GetOriginal()).GetString("Path");
    widgets->setTitleToolTip(tip);
}

// With fromTitleField false the stored name is left alone and just the map's item is refreshed. A
// pane without a map still stores the new name.
void TextPaneTitle::rename(bool fromTitleField) {
    Node* note = viewing();
    if (note == nullptr) return;
    if (fromTitleField) {
        if (auto widgets = WidgetsOf(*this)) NodeFacade(note).Set("Name", Parser::Trim(widgets->title()));
    }
    if (auto map = mapView()) map->edited(note);
}

void TextPaneLinks::webLink() {
    auto view = textView();
    Node* note = viewing();
    if (!view || note == nullptr) return;
    const KlxTextView::Range selection = view->selectionRange();
    const TextSpan span(static_cast<int>(selection.location), static_cast<unsigned>(selection.length), false);
    Link* overlapping = nullptr;
    // The first web link in the list that overlaps the selection is the one edited; later overlaps
    // are ignored.
    for (Link* link : NodeLinks(note).OutboundLinks().ListWebLinksFrom(note, false)) {
        if (TextSpan(link->GetSourceStart(), static_cast<unsigned>(link->GetSourceLength()), false)
                .Overlaps(span)) {
            overlapping = link;
            break;
        }
    }
    // Forgets the link of an earlier pop-over that was dismissed without creating anything;
    // otherwise a new link made now would be taken for an edit of that one.
    editedLink_ = LinkHandle();
    LinkRecord record(note, static_cast<int>(selection.location), static_cast<int>(selection.length),
                      SRect());
    if (overlapping != nullptr) {
        record = LinkRecord(overlapping);
        editedLink_ = LinkHandle(overlapping);
    }
    // The record is local to this call, so an opener that needs it for longer has to copy it.
    if (openPopover_) openPopover_(record, shared_from_this());
}

// A record without a url makes no action and leaves the remembered link as it was.
void TextPaneLinks::createWebLink(LinkRecord const* record) {
    if (record == nullptr || record->url.empty()) return;
    std::unique_ptr<LAction> action;
    if (Link* edited = editedLink()) {
        action = std::make_unique<LinkEditAction>(edited, *record, shared_from_this());
        // Cleared once the action has been built from it, so the next call creates a link unless
        // webLink or setEditedLink names another.
        editedLink_ = LinkHandle();
    } else {
        action = std::make_unique<CreateLinkAction>(*record, shared_from_this());
    }
    UndoableLAction::UndoFor(std::move(action), undoManager(), "Create Link");
}

void TextPaneLinks::toParkingSpace() {
    auto view = textView();
    Node* note = viewing();
    if (!view || note == nullptr) return;
    LinkRecord record(note);
    record.url.clear();
    const KlxTextView::Range selection = view->selectionRange();
    record.sourceStart = static_cast<int>(selection.location);
    record.sourceLength = static_cast<int>(selection.length);
    // The address of a local: it is good just for the length of the call.
    park(&record);
}

void TextPaneLinks::park(LinkRecord const* record) {
    if (record == nullptr) return;
    if (auto owner = controller()) owner->park(record);
}

Link* TextPaneLinks::editedLink() const {
    return editedLink_.Get();
}

void TextPaneLinks::setEditedLink(Link* link) {
    editedLink_ = LinkHandle(link);
}

// Acts only when the width crosses kNarrowest. Going from 210 to 190 fades the text out, 190 to
// 150 changes nothing because isTooSmall_ is already set, and exactly 200 counts as wide enough.
void KlxTextPaneValet::splitViewDidResize() {
    auto widgets = WidgetsOf(*this);
    if (animating_ || !widgets) return;
    const bool tooSmall = widgets->textWidth() < kNarrowest;
    if (tooSmall == isTooSmall_) return;
    isTooSmall_ = tooSmall;
    if (tooSmall)
        hideText();
    else
        revealText();
}

void KlxTextPaneValet::hideText() {
    fade(1, 0, true);
}

void KlxTextPaneValet::revealText() {
    if (auto widgets = WidgetsOf(*this)) {
        // Made transparent before it is unhidden, or the text would show at its old alpha before
        // the fade begins.
        widgets->setTextAlpha(0);
        widgets->setTextHidden(false);
    }
    fade(0, 1, false);
}

// The alpha moves in a straight line between the two ends: hiding runs from 1 to 0, so at fraction
// 0.25 it is 0.75. animating_ stays set until the completion runs, which is what makes
// splitViewDidResize wait.
void KlxTextPaneValet::fade(double from, double to, bool hideAtEnd) {
    animating_ = true;
    std::weak_ptr<TextPaneController> owner = controller();
    StAnimationDuration duration(kFadeSeconds);
    AnimationContext::RunGroup(
        AnimationContext::Timing::kDefault,
        [owner, from, to] {
            AnimationContext::Animate([owner, from, to](double fraction) {
                // Locked anew at each step, since the pane may close in the middle of a fade.
                if (auto pane = owner.lock()) pane->widgets()->setTextAlpha(from + (to - from) * fraction);
            });
        },
        [this, owner, hideAtEnd] {
            // The valet lives exactly as long as its pane.
            auto pane = owner.lock();
            // This test has to come before animating_ is touched: with the pane gone, the valet
            // behind this is gone too. The lock then keeps both alive to the end of the block.
            if (!pane) return;
            // Hidden at the end rather than the start, so that the fade-out can be seen.
            if (hideAtEnd) pane->widgets()->setTextHidden(true);
            animating_ = false;
        });
}

void KlxTextPaneSmartQuotes::update() {
    auto view = textView();
    Node* note = viewing();
    if (!view) return;
    const NodeFacade facade(note);
    // A template keeps plain quotes whatever its setting says. Dashes follow the same answer as
    // quotes, having no setting of their own here.
    const bool on = note != nullptr && facade.GetBoolean("SmartQuotes") && !facade.IsTemplate();
    view->setAutomaticQuoteSubstitution(on);
    view->setAutomaticDashSubstitution(on);
}

void KlxTextPaneSmartQuotes::smartQuotes() {
    Node* note = viewing();
    if (note == nullptr) return;
    NodeFacade(note).ToggleBoolean("SmartQuotes");
    // The toggle changes just the note; the text view goes on with its old behaviour until this
    // applies the new value.
    update();
}

// Any other selector gets the default state, which is disabled. The empty title leaves the menu
// item its own, and the check mark mirrors the note's setting.
MenuItemState KlxTextPaneSmartQuotes::validateMenuItem(std::string_view selector) const {
    if (selector != "smartQuotes:") return {};
    Node* note = viewing();
    return {note != nullptr, {}, note != nullptr && NodeFacade(note).GetBoolean("SmartQuotes")};
}

}  // namespace weft
