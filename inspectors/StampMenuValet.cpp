/*
 * Fills one process-wide menu on behalf of many valets, one per document. The menu, the document
 * it shows and the rebuild callback are shared state; each valet holds only its own document.
 * update() decides whether the menu is this valet's to change, rebuilds it from the start and
 * calls the callback last, when the items are complete.
 */
#include "inspectors/StampMenuValet.h"

#include <libintl.h>

#include "inspectors/HypertextStampFacade.h"
#include "model/agents/StampList.h"

namespace weft {

namespace {

Menu& TheMenu() {
    static Menu menu;
    return menu;
}

// The document whose stamps the menu shows.
Hypertext* gShown = nullptr;

std::function<void()>& Rebuilt() {
    static std::function<void()> rebuilt;
    return rebuilt;
}

}  // namespace

Menu const& StampMenuValet::stampMenu() {
    return TheMenu();
}

void StampMenuValet::setMenuRebuilt(std::function<void()> rebuilt) {
    Rebuilt() = std::move(rebuilt);
}

void StampMenuValet::update(Hypertext* hypertext) {
    // A document closing behind another's window leaves that one's stamps.
    bool const otherShown = hypertext == nullptr && gShown != hypertext_;
    // Set only after the test above, which needs the previous document, but before the early
    // return, so a closed document is forgotten even when the menu stays.
    hypertext_ = hypertext;
    if (otherShown) return;
    gShown = hypertext;
    Menu& menu = TheMenu();
    menu.Clear();
    menu.Append(MenuItem::Titled(gettext("Inspect stamps\xE2\x80\xA6"), "stampInspector:"));
    menu.Append(MenuItem::Titled(gettext("Quickstamp"), "quickstamp:"));
    menu.Append(MenuItem::Separator());
    addStamps();
    if (Rebuilt()) Rebuilt()();
}

void StampMenuValet::addStamps() {
    if (hypertext_ == nullptr) return;
    StampList const* stamps = HypertextStampFacade(hypertext_).GetStamps();
    if (stamps == nullptr) return;
    stamps->Apply([](Stamp const& stamp) {
        // Each stamp item gets the same action string, so only its title tells it apart.
        if (!stamp.Invalid()) TheMenu().Append(MenuItem::Titled(stamp.GetName(), "applyStamp:"));
    });
}

}  // namespace weft
