#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace weft {

namespace platform {
class UndoManager;
}

class Clipboard;
class LinkRecord;
class LinkRequester;
class LinkTypes;

// Completes a link before it is made: its type, and for a web link its URL, target, title,
// class and guard. It never makes the link: the finished record goes back to the requester,
// which makes it or parks it. This is the pop-over's window-free core; the fields hold what the
// pop-over shows and the user typed. Main thread only.
class WebLinkController {
public:
    // What the pop-over shows.
    struct Fields {
        std::string source;
        std::string dest;
        bool destVisible = false;
        std::string url;
        std::string target;
        std::string title;
        std::string cssClass;
        std::string guard;
        // The link type names, in name order, and the chosen one.
        std::vector<std::string> types;
        std::string typeTitle;
        std::string typeField;
        bool parkingEnabled = true;
    };

    explicit WebLinkController(std::shared_ptr<Clipboard> clipboard);
    ~WebLinkController();
    WebLinkController(WebLinkController const&) = delete;
    WebLinkController& operator=(WebLinkController const&) = delete;

    // Only the text pane's web-link command allows a URL.
    void setAllowWebLink(bool flag) { allowWebLink_ = flag; }
    bool allowWebLink() const { return allowWebLink_; }

    // Fills the fields from a copy of the record. Without a URL of its own, a web link takes
    // one from the clipboard when the clipboard's text arrives, unless the user typed one first.
    void launch(std::shared_ptr<LinkRequester> requester, LinkRecord const& record,
                std::weak_ptr<platform::UndoManager> undo);
    Fields const& fields() const { return fields_; }
    Fields& edit() { return fields_; }
    // The user edited the URL field: the park button follows whether it is empty.
    void urlChanged(std::string const& text);
    // The user chose a type from the pop-up.
    void changedLinkType(std::string const& title);
    // OK: the requester makes the link.
    void done();
    // Park: the requester parks the link's source.
    void parkLink();
    bool isOpen() const { return link_ != nullptr; }
    // Told when the fields change by themselves (the clipboard's text arrived).
    void setRefresh(std::function<void()> refresh) { refresh_ = std::move(refresh); }

    // The clipboard's text when it names an address somewhere in it, else empty.
    static std::string urlFrom(std::string const& text);
    // The type typed or chosen; a name no type has yet becomes a new type.
    std::string chosenLinkType(LinkTypes& types);

private:
    void buildLinkTypeMenu(std::string const& path);
    void readURLFromClipboard();
    // Takes the fields' texts and the chosen type into the record.
    void takeFields();
    void close();

    std::shared_ptr<Clipboard> clipboard_;
    bool allowWebLink_ = false;
    bool urlTyped_ = false;
    Fields fields_;
    std::shared_ptr<LinkRequester> linkPane_;
    std::unique_ptr<LinkRecord> link_;
    std::weak_ptr<platform::UndoManager> undoer_;
    std::function<void()> refresh_;
    // Lives as long as the controller, for the clipboard's late answer.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace weft
