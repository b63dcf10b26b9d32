/*
 * Ties a hint view to a GTK drawing area: resizes go in as bounds, the view's display notices
 * return through changed(), and the redraw queued there ends in draw().
 */
#include "views/hints/gtk/GtkHintOverlay.h"

#include "foundation/graphics/DC.h"
#include "views/hints/KlxHintView.h"

namespace weft {

GtkHintOverlay::GtkHintOverlay() {
    canvas_.set_can_target(false);
    canvas_.set_visible(false);
    canvas_.set_draw_func(sigc::mem_fun(*this, &GtkHintOverlay::draw));
    canvas_.signal_resize().connect([this](int width, int height) {
        if (auto hints = hints_.lock()) hints->SetBounds(SRect(0, 0, width, height));
    });
}

GtkHintOverlay::~GtkHintOverlay() {
    // The handler captures this, and the view may outlive the overlay, so it is cleared here.
    if (auto hints = hints_.lock()) hints->SetNeedsDisplayHandler({});
}

void GtkHintOverlay::attach(std::shared_ptr<KlxHintView> hints) {
    hints_ = hints;
    // Resizes before this call had no view to tell, so the current size is passed on now.
    hints->SetBounds(SRect(0, 0, canvas_.get_width(), canvas_.get_height()));
    hints->SetNeedsDisplayHandler([this] { changed(); });
    changed();
}

void GtkHintOverlay::changed() {
    auto hints = hints_.lock();
    if (hints == nullptr) return;
    canvas_.set_visible(!hints->hidden());
    canvas_.set_opacity(hints->alpha());
    canvas_.queue_draw();
}

void GtkHintOverlay::draw(Cairo::RefPtr<Cairo::Context> const& cr, int, int) {
    auto hints = hints_.lock();
    if (hints == nullptr) return;
    QuartzDC dc(cr->cobj());
    hints->Draw(&dc);
}

}  // namespace weft
