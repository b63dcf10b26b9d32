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

namespace weft {

class KlLink;
namespace platform {
class OperationQueue;
}

// Writes the text view's edits back into the note they were typed into. After each change a
// write-back waits on the pane's queue (one at a time; a newer change cancels the waiting one);
// it takes a snapshot of the text on the main thread and stores it into the note as RTFD and
// plain text under one change batch, moves text-link anchors to where their text now stands,
// and has the links whose anchor text is gone deleted, the map view told before and after.
// The text is stored on the queue's thread; links are moved and deleted on the main thread,
// where views read them.
//
// A snapshot carries the note it was taken of and the edit it includes; only a snapshot of the
// operation's own note, newer than what was stored, is stored. Edits not yet taken into a
// snapshot are owed: `willUpdate` stores them on the main thread before the pane shows another
// note or closes, so a later operation finds nothing to do. The edit counts and the owed note
// live on the main thread; inscriptions are ordered by their own lock.
class TextPaneListener : public KlxTextPaneHelper,
                         public KlxTextView::Observer,
                         public std::enable_shared_from_this<TextPaneListener> {
public:
    // Seconds a write-back waits for its snapshot, and for the document's changed mark.
    static constexpr double kSnapshotTimeout = 1.0;
    static constexpr double kChangedMarkTimeout = 0.1;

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
    // Stores edits still owed into the note they were typed into, on the calling (main) thread.
    void willUpdate(Node* note);
    // True while typed edits wait for a snapshot. Main thread.
    bool needsToInscribe() const { return editCount_ > snapshotCount_; }
    void inscribe(Snapshot const& snapshot);
    void updateParkingSpace();

    // Holds the write-back queue, and lets it go: no write-back starts meanwhile.
    void suspendWriteBacks();
    void resumeWriteBacks();

private:
    // On the queue's thread.
    void writeBack(NoteHandle note);
    // On the main thread: the view's text when it still shows the note and holds edits not yet
    // taken; none otherwise.
    std::optional<Snapshot> takeSnapshot(NoteHandle const& note);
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

    std::unique_ptr<platform::OperationQueue> textWork_;
    // Main thread only: the note the pane's edits belong to, how many edits were made, and how
    // many of them a snapshot has taken.
    NoteHandle editedNote_;
    std::uint64_t editCount_ = 0;
    std::uint64_t snapshotCount_ = 0;
    // Orders inscriptions: one stores at a time, and never an older edit over a newer one.
    std::mutex inscribing_;
    std::uint64_t inscribedCount_ = 0;
};

}  // namespace weft
