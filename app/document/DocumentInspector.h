#pragma once

#include <memory>

namespace weft {

// The program's one inspector, shared by every document, as the documents speak to it. None
// is installed while the program has no inspector. Main thread only.
class DocumentInspector {
public:
    virtual ~DocumentInspector() = default;

    // The program's last open document is closing a window: the inspector hides its window.
    virtual void prepareToQuit() = 0;

    // None when no inspector is installed.
    static std::shared_ptr<DocumentInspector> Shared();
    // None removes it.
    static void Install(std::shared_ptr<DocumentInspector> inspector);
};

}  // namespace weft
