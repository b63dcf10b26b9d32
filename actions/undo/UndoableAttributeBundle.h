#pragma once

#include <memory>
#include <string>
#include <vector>

#include "actions/undo/KlxUndoable.h"

namespace weft {

// Copies the values in effect of some attributes of some notes, and whether each was the
// note's own. Restoring writes an own value back as the note's own and takes away the own
// value where the note inherited, so that it inherits again; attributes users cannot edit are
// never written.
class UndoableAttributeBundle : public KlxUndoable {
public:
    UndoableAttributeBundle(NodeVector const& notes, std::weak_ptr<platform::UndoManager> manager,
                            std::vector<std::string> attributes);

    static std::shared_ptr<UndoableAttributeBundle> UndoFor(
        NodeVector const& notes, std::shared_ptr<platform::UndoManager> const& manager,
        std::vector<std::string> const& attributes, std::string const& menuName);

    std::vector<std::string> const& Attributes() const { return attributes_; }
    void Perform() override;

protected:
    std::shared_ptr<KlxUndoable> Fresh() const override;

private:
    struct Copy {
        std::string text;
        bool own;
    };

    std::vector<std::string> attributes_;
    // Per note, parallel to the handles; per attribute, parallel to attributes_.
    std::vector<std::vector<Copy>> values_;
};

// The attribute records of the edits, each a bundle over its own attributes.
struct UndoableAttribute {
    static std::shared_ptr<UndoableAttributeBundle> UndoFor(
        NodeVector const& notes, std::shared_ptr<platform::UndoManager> const& manager,
        std::string const& attribute, std::string const& menuName);
};

// The name font and boldness, then the attribute named.
struct UndoableFontChange {
    static std::shared_ptr<UndoableAttributeBundle> UndoFor(
        NodeVector const& notes, std::shared_ptr<platform::UndoManager> const& manager,
        std::string const& attribute, std::string const& menuName);
};

struct UndoableLeafShape {
    static std::shared_ptr<UndoableAttributeBundle> UndoFor(
        NodeVector const& notes, std::shared_ptr<platform::UndoManager> const& manager,
        std::string const& menuName);
};

struct UndoableSummaryTable {
    static std::shared_ptr<UndoableAttributeBundle> UndoFor(
        NodeVector const& notes, std::shared_ptr<platform::UndoManager> const& manager,
        std::string const& menuName);
};

}  // namespace weft
