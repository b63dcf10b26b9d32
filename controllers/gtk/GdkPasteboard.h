#pragma once

#include <gdkmm/clipboard.h>

#include <functional>
#include <string>
#include <vector>

#include "controllers/Pasteboard.h"

namespace weft {

// The general pasteboard over a display's clipboard. The program's kinds travel as private
// MIME types; a read reads every offered kind in turn, without waiting, and answers on the
// main loop. Main thread only.
class GdkPasteboard : public Pasteboard {
public:
    explicit GdkPasteboard(Glib::RefPtr<Gdk::Clipboard> clipboard) : clipboard_(std::move(clipboard)) {}
    // The clipboard of the default display.
    static std::shared_ptr<GdkPasteboard> ForDefaultDisplay();

    void clearAndWrite(PasteboardData const& item) override;
    std::vector<std::string> types() const override;
    void read(std::function<void(PasteboardData const& item)> done) override;

private:
    Glib::RefPtr<Gdk::Clipboard> clipboard_;
};

}  // namespace weft
