#include "app/launch/gtk/KlxWhatsNewController.h"

#include "foundation/files/SFile.h"
#include "foundation/richtext/Rtf.h"

namespace weft {

KlxWhatsNewController::KlxWhatsNewController(std::string const& version) {
    set_title("What's New in Weftwander");
    set_default_size(480, 420);
    textField_.set_text(platform::PlainTextOfRtf(SFile::ResourceFile("WhatsNew.rtf").Read()));
    textField_.set_wrap(true);
    textField_.set_xalign(0);
    textField_.set_yalign(0);
    textField_.set_selectable(true);
    scroller_.set_child(textField_);
    scroller_.set_vexpand(true);
    versionField_.set_text(version);
    versionField_.set_xalign(0);
    changesButton_.set_visible(false);
    content_.set_margin(16);
    content_.append(versionField_);
    content_.append(scroller_);
    content_.append(changesButton_);
    set_child(content_);
}

}  // namespace weft
