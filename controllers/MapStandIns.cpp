/*
 * Passes calls from a map and its controller on to the objects that do the work: agent pausing to
 * the map's document, marquee drags to a SelectionMarquee, modifier keys to the cursor. A call
 * that finds no map, document or marquee does nothing.
 */
#include "controllers/MapStandIns.h"

#include "model/document/DocumentObject.h"
#include "model/document/Hypertext.h"
#include "views/map/KlxMap.h"

namespace weft {

void DocumentAgents::enable(bool flag) {
    auto map = map_.lock();
    Hypertext* document = map != nullptr ? map->document() : nullptr;
    auto object = document != nullptr ? document->GetDocument() : nullptr;
    if (object == nullptr) return;
    if (flag)
        object->ResumeAgents();
    else
        object->SuspendAgents();
}

void MarqueeSeam::startAt(MouseEvent const& event, KlxMap* map) {
    if (map == nullptr) return;
    // Each start replaces the former marquee; before the first one, the other handlers find null
    // and skip.
    marquee_ = std::make_unique<SelectionMarquee>(map->weak_from_this());
    marquee_->startAt(event.point);
}

void MarqueeSeam::mouseDragged(MouseEvent const& event, KlxMap*) {
    if (marquee_ != nullptr) marquee_->mouseDragged(event.point);
}

void MarqueeSeam::mouseUp(MouseEvent const& event, KlxMap*) {
    // The marquee is kept after release, so active() has to ask it as well as test the pointer.
    if (marquee_ != nullptr) marquee_->mouseUp(event.point, event.held, *this);
}

void MarqueeSeam::draw(DC& dc) {
    if (marquee_ != nullptr) marquee_->draw(dc);
}

KlxMap* MarqueeSeam::marqueeView() const {
    return marquee_ != nullptr ? marquee_->view().get() : nullptr;
}

void CursorSeam::flagsChanged(Modifiers const& held, KlxMap* map) {
    if (map != nullptr) cursor_.flagsChanged(held, *map);
}

}  // namespace weft
