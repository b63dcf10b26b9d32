#pragma once

#include <string>

#include "foundation/graphics/PColor.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

// The facet that turns a note's appearance attributes into the colours, shapes and sizes the
// views draw with, so that every view derives them alike. It holds no state.
class NodeLook : public NodeFacade {
public:
    explicit NodeLook(Node const* note) : NodeFacade(note) {}
    // A facet on the note's original.
    static NodeLook FromOriginal(Node const* note);

    // Bevel kinds.
    static constexpr int kNoBevel = 0;
    static constexpr int kRaisedBevel = 2;
    static constexpr int kPlainBevel = 3;
    // Title alignments.
    static constexpr int kAlignLeft = -2;
    static constexpr int kAlignRight = -1;
    static constexpr int kAlignNatural = 0;
    static constexpr int kAlignCenter = 1;

    virtual PColor TrackingColor() const { return PColor::BrightRed(); }
    virtual PColor GuideColor() const { return PColor(0, 65535, 65535); }
    virtual PColor TextColor() const { return GetColor("TextColor"); }
    // "automatic" follows the note's colour, mixed a quarter towards black or white for a
    // plain bevel so that the border stands out.
    virtual PColor GetBorderColor() const;
    virtual PColor GetOutlineBackgroundColor() const;
    virtual PColor MapBackgroundColor() const;
    virtual bool CanHaveSummaryTable() const;
    virtual std::string GetShape() const;
    virtual bool IsTransparent(std::string const& name) const { return GetString(name) == "transparent"; }
    virtual bool IsTransparent() const { return IsTransparent("Color"); }
    virtual double Opacity() const { return GetLong("Opacity") / 100.0; }
    virtual int GetNameAlignment() const;
    // "HelveticaNeue" when the note names none.
    virtual std::string NameFont() const;
    virtual std::string KeyAttributeFont() const;
    // Extra leading as a fraction of the size: 100 gives 0.
    virtual double LineSpacing() const { return GetDouble("LineSpacing") / 100 - 1; }
    virtual double MapBodyFontSize(double scale) const;
    virtual double MapTextSize(double base) const;
    virtual double OutlineTextSize(double base) const;
    // Reading "inherited" removes the note's own value, so the inherited one shows.
    virtual int BevelType() const;
    virtual std::string GetFormattedString(std::string const& name, std::string const& format) const;
    virtual PColor GridColor() const;
};

}  // namespace weft
