#pragma once

#include <memory>

namespace weft {

class KlxTextWindowController;

// Where a document keeps its open text windows alive (the document's window valet).
class TextWindowRegistry {
public:
    virtual ~TextWindowRegistry() = default;
    virtual void AddTextWindow(std::shared_ptr<KlxTextWindowController> controller) = 0;
    virtual void RemoveTextWindow(KlxTextWindowController* controller) = 0;
};

}  // namespace weft
