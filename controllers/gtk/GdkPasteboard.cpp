/*
 * Carries PasteboardData to and from a GDK clipboard, one MIME type per kind. Writing offers all
 * kinds at once through a union of content providers. Reading is a chain of asynchronous steps:
 * ReadNext takes one type, splices its stream into memory, stores the text and calls itself for
 * the next, until Finish hands over the item. The callbacks share one Reading, and their captured
 * pointers keep it alive between steps, so the GdkPasteboard itself is not needed once a read has
 * begun.
 */
#include "controllers/gtk/GdkPasteboard.h"

#include <gdkmm/contentformats.h>
#include <gdkmm/contentprovider.h>
#include <gdkmm/display.h>
#include <giomm/memoryoutputstream.h>

#include <memory>
#include <utility>

#include "platform/Log.h"

namespace weft {

namespace {

// One read in progress: the kinds still to read and what was read so far.
struct Reading {
    Glib::RefPtr<Gdk::Clipboard> clipboard;
    std::vector<std::string> mimeTypes;
    // Index of the next type to read; ReadNext advances it before the read starts, so a type that
    // fails is not tried again.
    std::size_t next = 0;
    PasteboardData item;
    std::function<void(PasteboardData const&)> done;
};

void Finish(std::shared_ptr<Reading> const& reading) {
    // The callback may run from the main loop, where an exception has no caller to handle it. A
    // standard exception is logged here, which also covers an empty function.
    try {
        reading->done(reading->item);
    } catch (std::exception const& error) {
        platform::Log(platform::LogLevel::Warning, std::string("pasteboard reader: ") + error.what());
    }
}

void ReadNext(std::shared_ptr<Reading> reading);

// Keeps the kind offered without its text when it cannot be read.
void Skip(std::shared_ptr<Reading> const& reading, std::string const& kind, Glib::Error const& error) {
    platform::Log(platform::LogLevel::Warning, "pasteboard kind " + kind + " not read: " + error.what());
    reading->item.Offer(kind);
    // One failed kind does not end the read: the chain goes on with the next type.
    ReadNext(reading);
}

void ReadNext(std::shared_ptr<Reading> reading) {
    if (reading->next >= reading->mimeTypes.size()) {
        Finish(reading);
        return;
    }
    std::string const mimeType = reading->mimeTypes[reading->next++];
    std::string const kind = Pasteboard::KindFor(mimeType);
    reading->clipboard->read_async(
        {mimeType}, G_PRIORITY_DEFAULT, [reading, kind](Glib::RefPtr<Gio::AsyncResult>& result) {
            Glib::RefPtr<Gio::InputStream> input;
            try {
                Glib::ustring chosen;
                input = reading->clipboard->read_finish(result, chosen);
            } catch (Glib::Error const& error) {
                Skip(reading, kind, error);
                return;
            }
            // The stream's length is not known beforehand, so a growing memory stream collects it.
            auto output = Gio::MemoryOutputStream::create();
            output->splice_async(
                input,
                [reading, kind, output](Glib::RefPtr<Gio::AsyncResult>& spliced) {
                    try {
                        output->splice_finish(spliced);
                    } catch (Glib::Error const& error) {
                        Skip(reading, kind, error);
                        return;
                    }
                    // The bytes can be stolen only from a closed stream, which is why the splice
                    // is given CLOSE_TARGET.
                    auto bytes = output->steal_as_bytes();
                    gsize size = 0;
                    auto const* data = static_cast<char const*>(bytes->get_data(size));
                    // The data pointer may be null for an empty kind, and the size is passed on so
                    // that text with zero bytes in it stays whole.
                    reading->item.Put(kind, std::string(data != nullptr ? data : "", size));
                    ReadNext(reading);
                },
                Gio::OutputStream::SpliceFlags::CLOSE_SOURCE | Gio::OutputStream::SpliceFlags::CLOSE_TARGET);
        });
}

}  // namespace

std::shared_ptr<GdkPasteboard> GdkPasteboard::ForDefaultDisplay() {
    return std::make_shared<GdkPasteboard>(Gdk::Display::get_default()->get_clipboard());
}

void GdkPasteboard::clearAndWrite(PasteboardData const& item) {
    std::vector<Glib::RefPtr<Gdk::ContentProvider>> providers;
    for (std::string const& kind : item.Types()) {
        // A kind without text is still offered, with empty content.
        std::string const text = item.StringForType(kind).value_or(std::string());
        providers.push_back(Gdk::ContentProvider::create(Pasteboard::MimeTypeFor(kind),
                                                         Glib::Bytes::create(text.data(), text.size())));
    }
    clipboard_->set_content(Gdk::ContentProvider::create(providers));
}

std::vector<std::string> GdkPasteboard::types() const {
    std::vector<std::string> kinds;
    for (auto const& mimeType : clipboard_->get_formats()->get_mime_types())
        kinds.push_back(Pasteboard::KindFor(mimeType));
    // Kinds keep the clipboard's order and are not merged: two MIME types with the same kind give
    // two entries.
    return kinds;
}

void GdkPasteboard::read(std::function<void(PasteboardData const&)> done) {
    auto reading = std::make_shared<Reading>();
    reading->clipboard = clipboard_;
    // The list is taken once, at the start. If it is empty, ReadNext finishes at once and done
    // runs before read() returns.
    for (auto const& mimeType : clipboard_->get_formats()->get_mime_types())
        reading->mimeTypes.push_back(mimeType);
    reading->done = std::move(done);
    ReadNext(std::move(reading));
}

}  // namespace weft
