#include "views/errors/gtk/GtkErrorButton.h"

namespace weft {

void GtkErrorButton::ShowImage(bool shown) {
    if (shown)
        button_.set_icon_name("dialog-warning-symbolic");
    else
        button_.unset_child();
}

}  // namespace weft
