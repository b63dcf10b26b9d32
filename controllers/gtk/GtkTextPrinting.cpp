/*
 * Prints the text of a text view through GTK's print operation, one Pango layout serving all
 * pages. The begin handler lays the text out for the page size, walks its lines and records the
 * index of the line that opens each page. The draw handler later walks the same lines and paints
 * those of the page asked for. Both handlers share one PrintedText, which stays alive as long as
 * either of them does.
 */
#include "controllers/gtk/GtkTextPrinting.h"

#include <pango/pangocairo.h>

#include <memory>
#include <vector>

namespace weft {

namespace {

using LineWalk = std::unique_ptr<PangoLayoutIter, decltype(&pango_layout_iter_free)>;

// The laid-out text and the first line of each page, made once the page size is known.
struct PrintedText {
    Glib::RefPtr<Pango::Layout> layout;
    std::vector<int> pageStarts;
};

// Pango hands over an iterator the caller must free, so it is wrapped with its own deleter.
LineWalk Lines(Pango::Layout& layout) {
    return LineWalk(pango_layout_get_iter(layout.gobj()), pango_layout_iter_free);
}

// The line's logical extents in points.
struct LineExtents {
    double left = 0;
    double top = 0;
    double bottom = 0;
    double baseline = 0;
};

// Pango counts in units of 1/PANGO_SCALE, so every value is divided once here. Top and baseline
// are measured from the top of the whole layout, not of a page.
LineExtents ExtentsAt(PangoLayoutIter* at) {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(at, nullptr, &logical);
    double const scale = PANGO_SCALE;
    return {logical.x / scale, logical.y / scale, (logical.y + logical.height) / scale,
            pango_layout_iter_get_baseline(at) / scale};
}

}  // namespace

Glib::RefPtr<Gtk::PrintOperation> PrintOperationForText(Gtk::TextView& view) {
    auto operation = Gtk::PrintOperation::create();
    auto printed = std::make_shared<PrintedText>();
    // Text and font are copied into the begin handler, so the view is not touched again once this
    // function returns.
    Glib::ustring const text = view.get_buffer()->get_text();
    Pango::FontDescription const font = view.get_pango_context()->get_font_description();
    // The handler holds a plain pointer to the operation: a counted reference stored in the
    // operation's own signal would keep it alive for good.
    operation->signal_begin_print().connect(
        [operation = operation.get(), printed, text, font](Glib::RefPtr<Gtk::PrintContext> const& context) {
            printed->layout = context->create_pango_layout();
            printed->layout->set_font_description(font);
            printed->layout->set_width(static_cast<int>(context->get_width() * PANGO_SCALE));
            printed->layout->set_wrap(Pango::WrapMode::WORD_CHAR);
            printed->layout->set_text(text);
            printed->pageStarts = {0};
            double pageTop = 0;
            LineWalk at = Lines(*printed->layout);
            int line = 0;
            do {
                LineExtents const extents = ExtentsAt(at.get());
                // A line taller than a page still gets a page of its own.
                if (extents.bottom - pageTop > context->get_height() && line > printed->pageStarts.back()) {
                    printed->pageStarts.push_back(line);
                    pageTop = extents.top;
                }
                ++line;
            } while (pango_layout_iter_next_line(at.get()));
            operation->set_n_pages(static_cast<int>(printed->pageStarts.size()));
        });
    operation->signal_draw_page().connect(
        [printed](Glib::RefPtr<Gtk::PrintContext> const& context, int page) {
            auto const pages = static_cast<int>(printed->pageStarts.size());
            if (!printed->layout || page < 0 || page >= pages) return;
            int const first = printed->pageStarts[static_cast<std::size_t>(page)];
            // A page ends where the next begins; the last one runs to the end of the layout.
            int const end = page + 1 < pages ? printed->pageStarts[static_cast<std::size_t>(page) + 1]
                                             : printed->layout->get_line_count();
            cairo_t* cr = context->get_cairo_context()->cobj();
            LineWalk at = Lines(*printed->layout);
            double pageTop = 0;
            for (int line = 0; line < end; ++line) {
                if (line >= first) {
                    LineExtents const extents = ExtentsAt(at.get());
                    if (line == first) pageTop = extents.top;
                    // Cairo draws a layout line from its baseline; taking off pageTop moves the
                    // page's first line to the top of the paper.
                    cairo_move_to(cr, extents.left, extents.baseline - pageTop);
                    pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(at.get()));
                }
                if (!pango_layout_iter_next_line(at.get())) break;
            }
        });
    return operation;
}

}  // namespace weft
