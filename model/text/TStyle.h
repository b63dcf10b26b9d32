#pragma once

#include <memory>
#include <vector>

#include "foundation/graphics/PColor.h"
#include "model/text/StyleElement.h"

namespace weft {

// The style runs of a note's text, in order.
class TStyle {
public:
    TStyle() = default;
    explicit TStyle(std::vector<StyleElement> runs) : runs_(std::move(runs)) {}
    virtual ~TStyle() = default;

    virtual std::unique_ptr<TStyle> Clone() const { return std::make_unique<TStyle>(runs_); }
    // Replaces the runs by those of a native scrap, without runs that repeat the one before.
    virtual void FromHandle(unsigned char* const* handle);
    // Sizes times the factor, rounded to whole points.
    virtual void ScaleBy(double factor);
    // Runs of the first colour get the second.
    virtual void TranslateColor(PColor const& from, PColor const& to);
    virtual bool HasStyle() const { return !runs_.empty(); }
    virtual int GetCount() const { return static_cast<int>(runs_.size()); }
    // Needs 0 <= i < GetCount().
    virtual StyleElement GetStyleElement(int i) const { return runs_.at(i); }
    // 0 outside the list.
    virtual int GetStyleFont(int i) const;
    // Replaces run i, or appends at i == GetCount(); any other index changes nothing.
    virtual void SetStyleElement(int i, StyleElement const& run);

    // Keeps the first run and each later one that looks different from the last kept.
    static std::vector<StyleElement> RemoveExtraStyles(std::vector<StyleElement> const& runs);

private:
    std::vector<StyleElement> runs_;
};

}  // namespace weft
