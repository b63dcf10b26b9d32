/*
 * Writes text to the clipboard of the widget's display and reads it back asynchronously, handing
 * the reader the text or none.
 */
#include "views/tabs/gtk/GdkTextClipboard.h"

#include <gdkmm/clipboard.h>

#include "platform/Log.h"

namespace weft {

void GdkTextClipboard::SetText(std::string const& text) {
    widget_.get_clipboard()->set_text(text);
}

void GdkTextClipboard::ReadText(std::function<void(std::optional<std::string> const&)> done) {
    auto clipboard = widget_.get_clipboard();
    // The lambda holds the clipboard until the answer arrives and does not capture this object,
    // which may therefore go first.
    clipboard->read_text_async([clipboard, done = std::move(done)](Glib::RefPtr<Gio::AsyncResult>& result) {
        std::optional<std::string> text;
        try {
            text = std::string(clipboard->read_text_finish(result));
        } catch (Glib::Error const&) {
            // No text on the clipboard: answered as none.
        }
        // A throwing reader is logged, not passed on to the toolkit's callback.
        try {
            done(text);
        } catch (std::exception const& error) {
            platform::Log(platform::LogLevel::Warning, std::string("clipboard reader: ") + error.what());
        }
    });
}

}  // namespace weft
