#include "views/tabs/gtk/GdkTextClipboard.h"

#include <gdkmm/clipboard.h>

namespace weft {

void GdkTextClipboard::SetText(std::string const& text) {
    widget_.get_clipboard()->set_text(text);
}

}  // namespace weft
