#pragma once

#include <gdkmm/cursor.h>
#include <glibmm/refptr.h>

#include <string>

namespace weft {

// The four diagonal resize cursors over a note's corner handles, made from our own images in
// the bundle with their hot spot at (8, 8) on first use and kept for the life of the program.
class MapItemCursors {
public:
    static Glib::RefPtr<Gdk::Cursor> cursor1();  // top left
    static Glib::RefPtr<Gdk::Cursor> cursor3();  // top right
    static Glib::RefPtr<Gdk::Cursor> cursor5();  // bottom right
    static Glib::RefPtr<Gdk::Cursor> cursor7();  // bottom left

    // A cursor from an image of the bundle; the system's "default" cursor when it is missing.
    static Glib::RefPtr<Gdk::Cursor> cursorFromResourceFile(std::string const& name, int x, int y);
};

}  // namespace weft
