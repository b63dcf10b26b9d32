#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/collections/NodeVector.h"
#include "platform/OperationQueue.h"
#include "textpane/KlxTextTabs.h"
#include "textpane/PageExporter.h"

namespace weft {

// The web view the preview loads into.
class HTMLPreviewView {
public:
    virtual ~HTMLPreviewView() = default;
    virtual bool isFirstResponder() const = 0;
    // In a visible window, and neither it nor an ancestor hidden.
    virtual bool isShowing() const = 0;
    // Loads the page; relative addresses resolve against the base (none when empty).
    virtual void loadHTML(std::string const& html, std::string const& baseURI) = 0;
};

// The text area's preview of the first selected note's exported page. Each export runs on
// the pane's own queue of one; its page reaches the view on the main thread, and nothing does
// once the pane is closing.
class HTMLPreviewController : public TextTabPane, public std::enable_shared_from_this<HTMLPreviewController> {
public:
    HTMLPreviewController(std::shared_ptr<HTMLPreviewView> view, PageExporterMaker makeExporter);
    ~HTMLPreviewController() override;

    void updateFor(NodeVector const& notes) override;
    // Waits for the running export; the waiting ones are dropped.
    void willClose() override;
    // The preview's context menu: the view's items, then "Print".
    static std::vector<std::string> contextMenuItems(std::vector<std::string> defaults);
    // The preview never navigates: only the load the pane started goes ahead; a clicked web
    // address opens in the browser instead, and anything else is refused.
    enum class Navigation { kAllow, kOpenInBrowser, kRefuse };
    static Navigation decideNavigation(bool startedByPane, bool clickedLink, std::string const& uri);
    // The file address of a path, a leading tilde taken as the home folder.
    static std::string FileURI(std::string const& path);

private:
    std::shared_ptr<HTMLPreviewView> view_;
    PageExporterMaker makeExporter_;
    std::shared_ptr<std::atomic<bool>> closing_ = std::make_shared<std::atomic<bool>>(false);
    platform::OperationQueue queue_{1, "org.weftwander.htmlPreview"};
};

}  // namespace weft
