#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "model/collections/NodeVector.h"

namespace weft {

class ImportSource;
class Node;

// What a paste or a drop asks of an import: whether the source can be pasted, then the notes
// made of it. The import manager answers it; the application installs the manager's maker, so
// that the handlers above can be tried with a simpler import.
class Importer {
public:
    // Makes the import of the source into the target under the parent; both none only to ask
    // whether the source can be pasted.
    using Maker = std::function<std::unique_ptr<Importer>(ImportSource& source, Node* target, Node* parent)>;

    virtual ~Importer() = default;
    // Whether the source holds anything importable.
    virtual bool CanPaste() const = 0;
    virtual void AllowAdornments(bool flag) = 0;
    // Makes or fills notes; true when something was imported.
    virtual bool Import() = 0;
    // The notes made or filled.
    virtual NodeVector Targets() const = 0;
    // True when the import decided that no note should be made.
    virtual bool DontCreate() const = 0;

    // The installed maker; until one is installed, nothing can be imported. Main thread only.
    static Maker const& Installed() { return maker(); }
    // None removes it.
    static void Install(Maker installed) { maker() = std::move(installed); }

private:
    static Maker& maker() {
        static Maker installed;
        return installed;
    }
};

}  // namespace weft
