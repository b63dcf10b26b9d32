#pragma once

#include "foundation/graphics/DC.h"

namespace Gtk {
class Widget;
}

namespace weft::test {

// What the widget paints, drawn through its own render nodes on an image of the given size;
// a blank image when it paints nothing.
CairoSurfaceOwner Snapshot(Gtk::Widget& widget, int width, int height);
// The same on an image of the widget's size.
CairoSurfaceOwner Snapshot(Gtk::Widget& widget);

}  // namespace weft::test
