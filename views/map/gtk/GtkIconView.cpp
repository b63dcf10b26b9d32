/*
 * Draws one note's icon, scaled to the whole widget. The drawing context lives only as long as the
 * draw call, so the policy is given it just before drawing and loses it right after.
 */
#include "views/map/gtk/GtkIconView.h"

#include "foundation/graphics/DC.h"
#include "views/map/drawing/MapDrawingPolicy.h"

namespace weft {

GtkIconView::GtkIconView() : policy_(std::make_unique<MapDrawingPolicy>()) {
    set_draw_func([this](Cairo::RefPtr<Cairo::Context> const& cr, int width, int height) {
        if (node_ == nullptr || !policy_) return;
        QuartzDC dc(cr->cobj());
        dc.SetDrawingToScreen(true);
        policy_->SetDC(&dc);
        policy_->DrawIcon(node_, SRect(0, 0, width, height), false);
        policy_->SetDC(nullptr);
    });
}

GtkIconView::~GtkIconView() = default;

void GtkIconView::setNode(Node* note) {
    node_ = note;
    queue_draw();
}

}  // namespace weft
