#include "app/launch/gtk/KlxWhatsNewController.h"

#include <glibmm/markup.h>

#include <string>

#include "foundation/files/SFile.h"
#include "foundation/richtext/Rtf.h"

namespace weft {

namespace {

// The styled text as Pango markup: each run's weight, slant, size and underline.
Glib::ustring Markup(platform::AttributedString const& text) {
    Glib::ustring markup;
    for (auto const& run : text.Runs()) {
        auto const& look = run.attributes;
        markup += "<span size=\"" + std::to_string(static_cast<int>(look.fontSize * 1024)) + "\"";
        if (look.bold) markup += " weight=\"bold\"";
        if (look.italic) markup += " style=\"italic\"";
        if (look.underline) markup += " underline=\"single\"";
        markup += ">" + Glib::Markup::escape_text(text.Text().substr(run.start, run.length)) + "</span>";
    }
    return markup;
}

}  // namespace

KlxWhatsNewController::KlxWhatsNewController(std::string const& version) {
    set_title("What's New in Weftwander");
    set_default_size(480, 420);
    if (auto changes = platform::ReadRtf(SFile::ResourceFile("WhatsNew.rtf").Read()))
        textField_.set_markup(Markup(changes->WithoutAttachments()));
    textField_.set_wrap(true);
    textField_.set_xalign(0);
    textField_.set_yalign(0);
    // Not selectable: a selectable label takes the window's first focus and shows all its text
    // selected, which reads grey on grey once the window is behind another.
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
