#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "foundation/richtext/AttributedString.h"
#include "model/links/LinkHandle.h"
#include "model/nodes/NoteHandle.h"
#include "textpane/KlxTextPaneHelper.h"
#include "textpane/KlxTextView.h"
#include "platform/MainClock.h"

namespace weft {

class KlLink;
namespace platform {
class OperationQueue;
}

// Writes the text view's edits back into the note they were typed into. Edits gather for a
// short while; then one write-back takes a snapshot of the text on the main thread and has the
// pane's queue store it into the note as RTFD and plain text under one change batch (a newer
// snapshot cancels a waiting one). The queue moves text-link anchors to where their text now
// stands and has the links whose anchor text is gone deleted on the main thread, where views
// read them, the map view told before and after.
//
// A snapshot carries the note it was taken of and the edit it includes; only a snapshot newer
// than what was stored is stored. Edits not yet stored are owed: `storeOwedEdits` stores them
// on the main thread before the pane shows another note, closes, or its document is saved.
// The edit counts and the owed note live on the main thread; inscriptions are ordered by
// their own lock.
class TextPaneListener : public KlxTextPaneHelper,
                         public KlxTextView::Observer,
                         public std::enable_shared_from_this<TextPaneListener> {
public:
    // Seconds edits gather before they are written back.
    static constexpr double kWriteBackDelay = 0.25;

    struct Snapshot {
        NoteHandle note;
        std::uint64_t edit = 0;
        platform::AttributedString text;
    };

    explicit TextPaneListener(std::weak_ptr<TextPaneController> controller);
    // Waits for a running write-back; waiting ones are dropped.
    ~TextPaneListener() override;

    // The text view's notices.
    void textDidChange() override;
    void selectionDidChange() override { updateParkingSpace(); }

    // Schedules a write-back of the note's text; nothing without a note.
    void textDidChange(Node* note);
    // Stores every edit typed and not yet stored into the note it was typed into before it
    // returns, also those the write-back timer holds and one the queue is storing. Main
    // thread; the view still holds the text typed into that note.
    void storeOwedEdits();
    // True while typed edits wait for a snapshot. Main thread.
    bool needsToInscribe() const { return editCount_ > snapshotCount_; }
    void inscribe(Snapshot const& snapshot);
    void updateParkingSpace();

    // The clock write-backs wait on; the main loop's timeouts until another is set.
    void setClock(std::shared_ptr<platform::MainClock> clock) { clock_ = std::move(clock); }
    // Holds the write-back queue, and lets it go: no write-back starts meanwhile.
    void suspendWriteBacks();
    void resumeWriteBacks();

private:
    // On the main thread, when the timer fires: the snapshot goes to the queue.
    void writeBack();
    // On the main thread: the view's text when it still shows the edited note and holds edits
    // not yet taken; none otherwise.
    std::optional<Snapshot> takeSnapshot();
    // Where the snapshot's link runs stand; any thread.
    struct LinkSpan {
        std::shared_ptr<KlLink const> link;
        int start = 0;
        int length = 0;
    };
    static std::vector<LinkSpan> linkSpansOf(platform::AttributedString const& text);
    // On the main thread, where views read links: re-anchors the note's text links to the
    // spans and deletes those whose anchor text is gone.
    void updateTextLinks(Node* note, std::vector<LinkSpan> const& spans);
    void removeDeletedLinks(std::vector<LinkHandle> const& links);

    std::shared_ptr<platform::MainClock> clock_;
    std::unique_ptr<platform::OperationQueue> textWork_;
    // Main thread only: the note the pane's edits belong to, how many edits were made, how
    // many of them a snapshot has taken, and whether the timer will write back.
    NoteHandle editedNote_;
    std::uint64_t editCount_ = 0;
    std::uint64_t snapshotCount_ = 0;
    bool writeBackDue_ = false;
    // Orders inscriptions: one stores at a time, and never an older edit over a newer one.
    std::mutex inscribing_;
    std::uint64_t inscribedCount_ = 0;
};

}  // namespace weft
