#pragma once

#include <memory>
#include <string>
#include <vector>

namespace weft {

class HTMLViewController;
class Node;
namespace platform {
class UndoManager;
}

// The veil over the HTML source: why no HTML shows, and for a note without an export
// template a pop-up of the document's templates. Main thread only.
class HTMLViewShader {
public:
    HTMLViewShader(std::weak_ptr<HTMLViewController> controller, std::shared_ptr<platform::UndoManager> undo);

    void hide();
    // Several notes or none.
    void shade(std::size_t count);
    // One note without a usable template; the document's template names fill the pop-up.
    void needsTemplate(Node* note, std::vector<std::string> const& templateNames);
    // The pop-up's choice; "none" empties the note's template.
    void changeTemplate(std::string const& title);

    bool isShown() const { return shown_; }
    std::string const& message() const { return message_; }
    bool templateButtonShown() const { return templateButtonShown_; }
    // The pop-up's items: the prompt, "none", then the templates.
    std::vector<std::string> const& templateItems() const { return templateItems_; }
    Node* chosenNode() const { return chosenNode_; }
    // The message's font size in a veil of this width; 0 when too narrow for any text.
    static double MessageFontSize(double width);

private:
    std::weak_ptr<HTMLViewController> controller_;
    std::shared_ptr<platform::UndoManager> undo_;
    bool shown_ = false;
    std::string message_;
    bool templateButtonShown_ = false;
    std::vector<std::string> templateItems_;
    Node* chosenNode_ = nullptr;
};

}  // namespace weft
