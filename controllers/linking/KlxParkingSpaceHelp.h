#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace weft {

class Hypertext;
class KlxParkingSpaceView;
class LinkRecord;
class LinkRequester;
class Node;

// The help pop-over of a parking space: says what the space holds and lets the user finish the
// parked link by typing the destination's path instead of dragging. This is its window-free
// core; the fields hold what the pop-over shows. Main thread only.
class KlxParkingSpaceHelp {
public:
    struct Fields {
        std::string contents;
        std::string help;
        std::string destination;
        bool destinationShown = false;
        bool destinationEnabled = false;
        bool linkButtonShown = false;
        bool linkButtonEnabled = false;
    };
    // What the pop-over does around its core.
    class Shell {
    public:
        virtual ~Shell() = default;
        virtual void close() = 0;
        // Opens the link pop-over on the record for the parking space.
        virtual void launchLinkPopover(LinkRecord const& record,
                                       std::shared_ptr<LinkRequester> requester) = 0;
    };

    explicit KlxParkingSpaceHelp(Shell& shell);
    ~KlxParkingSpaceHelp();
    KlxParkingSpaceHelp(KlxParkingSpaceHelp const&) = delete;
    KlxParkingSpaceHelp& operator=(KlxParkingSpaceHelp const&) = delete;

    // Fills the pop-over for the space.
    void forSpace(std::shared_ptr<KlxParkingSpaceView> space, Hypertext* document);
    // The text pane's space explains itself by what it holds.
    void beTextParkingSpace();
    Fields const& fields() const { return fields_; }

    // The user typed in the destination field: the link button follows whether it names a note.
    void destinationChanged(std::string const& text);
    // Names of ordinary notes holding the partial word, sorted; none preselected.
    std::vector<std::string> completions(std::string const& partial) const;
    // The note the destination field's path names; none when it names none.
    Node* chosenDestination() const;
    // The link button: the parked link goes to the named note through the link pop-over.
    void linkTo();

private:
    bool documentValid() const;

    Shell& shell_;
    Fields fields_;
    std::unique_ptr<LinkRecord> link_;
    Hypertext* hypertext_ = nullptr;
    std::weak_ptr<KlxParkingSpaceView> parkingSpace_;
    bool isTextParkingSpace_ = false;
};

}  // namespace weft
