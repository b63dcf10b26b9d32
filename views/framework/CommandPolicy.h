#pragma once

#include <memory>

namespace weft {

// Which editing commands a view type offers.
class CommandPolicy {
public:
    virtual ~CommandPolicy() = default;
    virtual std::unique_ptr<CommandPolicy> Clone() const = 0;
    // Notes are indented as outline levels.
    virtual bool CanIndent() const { return false; }
    // Alignment guides may show while notes are dragged.
    virtual bool HasGuides() const { return false; }
};

// Maps and treemaps.
class MapCommandPolicy : public CommandPolicy {
public:
    std::unique_ptr<CommandPolicy> Clone() const override { return std::make_unique<MapCommandPolicy>(); }
    bool HasGuides() const override { return true; }
};

// Outlines, charts, the attribute browser and timelines.
class OutlineCommandPolicy : public CommandPolicy {
public:
    std::unique_ptr<CommandPolicy> Clone() const override { return std::make_unique<OutlineCommandPolicy>(); }
    bool CanIndent() const override { return true; }
};

}  // namespace weft
