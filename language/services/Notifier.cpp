/*
 * Delivers a title and a text as a desktop notification through the default GApplication or, when
 * there is none, as a message to the notification center with the delay passed along as data. The
 * desktop path copies both texts, moves to the main thread and sends at once or from a timer.
 */
#include "language/services/Notifier.h"

#include <gio/gio.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/MainQueue.h"
#include "platform/Notifications.h"

namespace weft {

namespace {

struct Shown {
    std::string title;
    std::string text;
};

// Runs on the main thread, where the application lives.
void Send(Shown const& shown) {
    // Looked up again here, since the application may be gone by the time a timer fires.
    GApplication* application = g_application_get_default();
    if (application == nullptr) return;
    GNotification* notification = g_notification_new(shown.title.c_str());
    if (!shown.text.empty()) g_notification_set_body(notification, shown.text.c_str());
    g_application_send_notification(application, nullptr, notification);
    g_object_unref(notification);
}

gboolean SendLater(gpointer data) {
    Send(*static_cast<Shown const*>(data));
    // Removing the source makes the timer fire once.
    return G_SOURCE_REMOVE;
}

void DeleteShown(gpointer data) {
    delete static_cast<Shown*>(data);
}

}  // namespace

std::string Notifier::NotificationName() {
    return std::string(platform::kIdentifierPrefix) + ".UserNotification";
}

void Notifier::Post(std::string const& title, std::string const& text, std::chrono::seconds delay) {
    // A negative delay counts as none.
    long long const seconds = std::max<long long>(delay.count(), 0);
    if (g_application_get_default() == nullptr) {
        platform::NotificationCenter::Default().Post(
            {NotificationName(), {{"title", title}, {"text", text}, {"delay", std::int64_t{seconds}}}});
        return;
    }
    // Desktop notifications cannot be scheduled, so a later one waits on a main-loop timer.
    platform::RunOnMain([shown = Shown{title, text}, seconds] {
        if (seconds == 0) {
            Send(shown);
        } else {
            // GLib takes the seconds as a guint, so a longer delay is capped instead of wrapping
            // to a short one.
            guint const wait = static_cast<guint>(std::min<long long>(seconds, G_MAXUINT));
            auto later = std::make_unique<Shown>(shown);  // the timer's own, freed by DeleteShown
            // GLib calls DeleteShown when the source is removed, so the copy is freed even if the
            // timer never fires.
            g_timeout_add_seconds_full(G_PRIORITY_DEFAULT, wait, SendLater, later.release(), DeleteShown);
        }
    });
}

}  // namespace weft
