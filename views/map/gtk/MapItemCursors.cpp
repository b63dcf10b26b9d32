/*
 * Builds GTK cursors from image files of the bundle. The static in each accessor runs the lookup
 * on the first call alone, so a fallback taken then also stays for the life of the program.
 */
#include "views/map/gtk/MapItemCursors.h"

#include <gdkmm/texture.h>
#include <giomm/file.h>

#include "foundation/files/SFile.h"

namespace weft {

Glib::RefPtr<Gdk::Cursor> MapItemCursors::cursorFromResourceFile(std::string const& name, int x, int y) {
    SFile const file = SFile::ResourceFile(name);
    if (file.Exists()) {
        try {
            // Loading throws a Glib::Error when the image can't be read. The empty handler below
            // lets that case fall through to the same system cursor as a missing file, so callers
            // needn't catch anything.
            auto texture = Gdk::Texture::create_from_file(Gio::File::create_for_path(file.UnixPath()));
            return Gdk::Cursor::create(texture, x, y);
        } catch (Glib::Error const&) {
        }
    }
    return Gdk::Cursor::create("default");
}

Glib::RefPtr<Gdk::Cursor> MapItemCursors::cursor1() {
    static Glib::RefPtr<Gdk::Cursor> const cursor = cursorFromResourceFile("resizecursor1.png", 8, 8);
    return cursor;
}

Glib::RefPtr<Gdk::Cursor> MapItemCursors::cursor3() {
    static Glib::RefPtr<Gdk::Cursor> const cursor = cursorFromResourceFile("resizecursor3.png", 8, 8);
    return cursor;
}

Glib::RefPtr<Gdk::Cursor> MapItemCursors::cursor5() {
    static Glib::RefPtr<Gdk::Cursor> const cursor = cursorFromResourceFile("resizecursor5.png", 8, 8);
    return cursor;
}

Glib::RefPtr<Gdk::Cursor> MapItemCursors::cursor7() {
    static Glib::RefPtr<Gdk::Cursor> const cursor = cursorFromResourceFile("resizecursor7.png", 8, 8);
    return cursor;
}

}  // namespace weft
