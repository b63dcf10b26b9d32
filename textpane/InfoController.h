#pragma once

#include <functional>
#include <memory>

namespace weft {

class Node;
class TextPaneWidgets;

// The Get Info pop-over of a note, which the inspectors supply: the program installs the maker
// once; without one, Get Info opens nothing. Main thread only.
class InfoController {
public:
    using Maker = std::function<std::shared_ptr<InfoController>()>;
    static void Install(Maker maker);
    // A new pop-over controller; none while no maker is installed.
    static std::shared_ptr<InfoController> Make();

    virtual ~InfoController() = default;
    // Opens the pop-over for the note beside the pane's title field.
    virtual void forIn(Node* note, TextPaneWidgets& pane) = 0;
};

}  // namespace weft
