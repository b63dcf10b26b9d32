#pragma once

#include <gtkmm/native.h>
#include <gtkmm/window.h>

#include <chrono>
#include <string_view>

#include "tests/platform/Waits.h"

// Include this header last: the X headers define names that clash with the program's.
#include <X11/keysym.h>
#include <dlfcn.h>
#include <gdk/x11/gdkx.h>

namespace weft::test {

// Presses keys on the window's X display through the X test extension, when the display has it.
class XKeyboard {
public:
    explicit XKeyboard(Gtk::Window& window) {
        GdkDisplay* display = window.get_display()->gobj();
        if (!GDK_IS_X11_DISPLAY(display)) return;
        library_ = dlopen("libXtst.so.6", RTLD_NOW);
        if (library_ == nullptr) return;
        fake_ = reinterpret_cast<FakeKey>(dlsym(library_, "XTestFakeKeyEvent"));
        move_ = reinterpret_cast<FakeMotion>(dlsym(library_, "XTestFakeMotionEvent"));
        x_ = gdk_x11_display_get_xdisplay(display);
        // No window manager gives the window the keyboard.
        XSetInputFocus(x_, gdk_x11_surface_get_xid(window.get_surface()->gobj()), RevertToParent,
                       CurrentTime);
        XSync(x_, False);
    }
    ~XKeyboard() {
        if (library_ != nullptr) dlclose(library_);
    }
    XKeyboard(XKeyboard const&) = delete;
    XKeyboard& operator=(XKeyboard const&) = delete;

    bool ready() const { return fake_ != nullptr && move_ != nullptr; }

    // Moves the pointer over the middle of the widget, as a hand on the mouse does.
    void pointAt(Gtk::Widget& widget) {
        Gtk::Native* native = widget.get_native();
        double x = 0;
        double y = 0;
        widget.translate_coordinates(dynamic_cast<Gtk::Widget&>(*native), widget.get_width() / 2.0, widget.get_height() / 2.0, x, y);
        double shadowX = 0;
        double shadowY = 0;
        gtk_native_get_surface_transform(native->gobj(), &shadowX, &shadowY);
        ::Window child = 0;
        int rootX = 0;
        int rootY = 0;
        XTranslateCoordinates(x_, gdk_x11_surface_get_xid(native->get_surface()->gobj()), DefaultRootWindow(x_),
                              static_cast<int>(x + shadowX), static_cast<int>(y + shadowY), &rootX, &rootY, &child);
        move_(x_, -1, rootX, rootY, 0);
        XSync(x_, False);
        test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(100));
    }

    void press(KeySym key, bool control) {
        unsigned const code = XKeysymToKeycode(x_, key);
        unsigned const ctrl = XKeysymToKeycode(x_, XK_Control_L);
        if (control) fake_(x_, ctrl, True, 0);
        fake_(x_, code, True, 0);
        fake_(x_, code, False, 0);
        if (control) fake_(x_, ctrl, False, 0);
        XSync(x_, False);
        test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(100));
    }

    // Lower-case letters, digits and blanks, whose key symbols are their characters.
    void type(std::string_view text) {
        for (char c : text) press(static_cast<KeySym>(c), false);
    }

private:
    using FakeKey = int (*)(Display*, unsigned, int, unsigned long);
    using FakeMotion = int (*)(Display*, int, int, int, unsigned long);
    void* library_ = nullptr;
    FakeKey fake_ = nullptr;
    FakeMotion move_ = nullptr;
    Display* x_ = nullptr;
};

}  // namespace weft::test
