#pragma once

#include <memory>
#include <string>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/SFont.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

class DC;
class NodeText;
class SRect;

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

    // A colour name or value read through the document's named colours.
    virtual PColor TranslateColor(std::string const& text) const;
    virtual PColor TrackingColor() const { return PColor::BrightRed(); }
    virtual PColor GuideColor() const { return PColor(0, 65535, 65535); }
    virtual PColor TextLinkColor() const;
    virtual PColor TextColor() const { return GetColor("TextColor"); }
    // "automatic" follows the note's colour, mixed a quarter towards black or white for a
    // plain bevel so that the border stands out.
    virtual PColor GetBorderColor() const;
    // The note's colour, halved when the document darkens outline colours.
    virtual PColor GetOutlineColor() const;
    virtual PColor GetOutlineBackgroundColor() const;
    virtual PColor GetOutlineTextColor() const;
    virtual PColor MapBackgroundColor() const;
    virtual bool CanHaveSummaryTable() const;
    virtual std::string GetShape() const;
    virtual bool IsTransparent(std::string const& name) const { return GetString(name) == "transparent"; }
    virtual bool IsTransparent() const { return IsTransparent("Color"); }
    virtual double Opacity() const { return GetLong("Opacity") / 100.0; }
    // Without a document the guides stay on.
    virtual bool UsingGuides() const;
    virtual int GetNameAlignment() const;
    // "HelveticaNeue" when the note names none.
    virtual std::string NameFont() const;
    virtual SFont GetNameFont() const { return GetNameFont(13); }
    virtual SFont GetNameFont(double size) const;
    virtual std::string KeyAttributeFont() const;
    // Extra leading as a fraction of the size: 100 gives 0.
    virtual double LineSpacing() const { return GetDouble("LineSpacing") / 100 - 1; }
    virtual double MapBodyFontSize(double scale) const;
    virtual double MapTextSize(double base) const;
    // At the document's map label size.
    virtual double MapTextSize() const;
    // Reading "inherited" removes the note's own value, so the inherited one shows.
    virtual int BevelType() const;
    virtual std::string GetFormattedString(std::string const& name, std::string const& format) const;
    virtual double OutlineTextSize(double base) const;
    // Title styles: bold and strike-through as the note asks, italic for an alias.
    virtual std::unique_ptr<PStyle> CreateOutlineStyle(double size, double leading) const;
    virtual std::unique_ptr<PStyle> CreateOutlineStyle(std::string const& font, double size,
                                                       PColor const& colour, int alignment,
                                                       double leading) const;
    virtual std::unique_ptr<PStyle> CreateBodyTextStyle(NodeText const& text, double size,
                                                        PColor const& colour) const;
    // Centred along the rectangle's bottom; too small to read at this scale, it is left out.
    virtual void DrawGridLabel(DC* dc, SRect const& rect, std::string const& text, double scale) const;
    virtual PColor GridColor() const;
};

}  // namespace weft
