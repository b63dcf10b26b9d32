#pragma once

#include <cairo.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SPoint.h"

namespace weft {

using CairoContextOwner = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;
using CairoSurfaceOwner = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// The shadow drawing should cast: offset, blur radius and colour (its opacity already
// reduced to a third of what was asked).
struct DCShadow {
    SPoint offset;
    double blur = 0;
    PColor colour;
};

// Every drawing goes through a DC. The base draws nothing; QuartzDC draws with Cairo.
// Cairo has a single source, so a DC keeps separate stroke and fill colours, saved and
// restored with the rest of the drawing state, and sets the source before each stroke
// or fill.
class DC {
public:
    virtual ~DC() = 0;

    virtual bool IsQuartz() const { return false; }
    // Whether the drawing goes to the screen; off for images, printing and export, which
    // leave out what only helps on screen. A widget's drawing turns it on.
    bool IsDrawingToScreen() const { return drawingToScreen_; }
    void SetDrawingToScreen(bool flag) { drawingToScreen_ = flag; }
    // Device pixels per unit of a recording the drawing goes into, as its renderer replays it:
    // 1 unless the widget that records it says otherwise (a high-density screen).
    double ReplayScale() const { return replayScale_; }
    void SetReplayScale(double scale) { replayScale_ = scale; }
    virtual void Save() {}
    virtual void Restore() {}
    virtual void Flush() {}
    // Line width; negative widths become 0.
    virtual void PenSize(double width) {}
    // Records a shadow in the state: the drawing that casts one reads it with GetShadow().
    virtual void Shadow(double dx, double dy, double blur, PColor const& colour, double alpha) {}
    virtual void NoShadow() {}
    virtual std::optional<DCShadow> GetShadow() const { return std::nullopt; }
    // Remembers a font name and size; nothing is selected.
    virtual void SetFont(std::string const& name, double size) {}
    // Selects the font for Cairo's own text drawing.
    virtual void UseFont(std::string const& name, double size) {}
    virtual std::string Font() const { return {}; }
    virtual double TextSize() const { return 0; }
    // The remembered stroke colour; it does not change how anything is drawn.
    virtual void SetStroke(PColor const& colour) {}
    virtual PColor GetStroke() const { return PColor::Black(); }
    // The opacity applied to everything drawn from now on.
    virtual void Opacity(double alpha) {}
    virtual double GetOpacity() const { return 1.0; }
    virtual void Antialias(bool on) {}
    // Dashes of the length, as long gaps between; 0 (or less) draws solid lines.
    virtual void Dash(double length) {}
    // A blend mode by its Core Graphics number (0 normal, 1 multiply, 2 screen ...).
    virtual void BlendMode(int mode) {}
    // Turns the y axis over within the height of YOffset(), for text boxes.
    virtual void ForTextBox() {}
    virtual void Translate(SPoint const& d) {}
    // A copy of what has been drawn so far, for image surfaces; null otherwise.
    virtual CairoSurfaceOwner CreateImage() const { return {nullptr, cairo_surface_destroy}; }
    // The Cairo context; null when there is nothing to draw on.
    virtual cairo_t* GetCG() const { return nullptr; }
    virtual double YOffset() const { return 0; }
    virtual void SetYOffset(double offset) {}

    // The colours strokes and fills use, components 0..1 after division by 65535.
    virtual void SetStrokeColor(PColor const& colour, double alpha) {}
    virtual void SetFillColor(PColor const& colour, double alpha) {}
    // Fill (non-zero winding), stroke or clip to the current path, which is then cleared.
    virtual void FillPath() {}
    virtual void StrokePath() {}
    virtual void ClipPath() {}

protected:
    // Saves not yet restored, over all contexts; only for the unmatched-restore message.
    static std::atomic<int> sSave;

private:
    bool drawingToScreen_ = false;
    double replayScale_ = 1;
};

// The drawing context over a Cairo context.
class QuartzDC : public DC {
public:
    // A context with nothing to draw on.
    QuartzDC() = default;
    // Shares the Cairo context (taking a reference of its own) and gives it the state a
    // fresh drawing starts from: one-unit lines, black stroke and fill.
    explicit QuartzDC(cairo_t* cg);
    // Draws into the surface; YOffset() is the surface's height.
    explicit QuartzDC(cairo_surface_t* surface);
    ~QuartzDC() override;
    QuartzDC(QuartzDC const&) = delete;
    QuartzDC& operator=(QuartzDC const&) = delete;

    bool IsQuartz() const override { return true; }
    void Save() override;
    void Restore() override;
    void Flush() override;
    void PenSize(double width) override;
    void Shadow(double dx, double dy, double blur, PColor const& colour, double alpha) override;
    void NoShadow() override;
    std::optional<DCShadow> GetShadow() const override;
    void SetFont(std::string const& name, double size) override;
    void UseFont(std::string const& name, double size) override;
    std::string Font() const override { return fontName_; }
    double TextSize() const override { return fontSize_; }
    void SetStroke(PColor const& colour) override { stroke_ = colour; }
    PColor GetStroke() const override { return stroke_; }
    void Opacity(double alpha) override;
    double GetOpacity() const override;
    void Antialias(bool on) override;
    void Dash(double length) override;
    void BlendMode(int mode) override;
    void ForTextBox() override;
    void Translate(SPoint const& d) override;
    CairoSurfaceOwner CreateImage() const override;
    cairo_t* GetCG() const override { return cg_.get(); }
    double YOffset() const override { return yOffset_; }
    void SetYOffset(double offset) override { yOffset_ = offset; }

    void SetStrokeColor(PColor const& colour, double alpha) override;
    void SetFillColor(PColor const& colour, double alpha) override;
    void FillPath() override;
    void StrokePath() override;
    void ClipPath() override;

private:
    // What Cairo's own state does not hold, saved and restored along with it.
    struct State {
        PColor strokeColour;
        PColor fillColour;
        double opacity = 1.0;
        std::optional<DCShadow> shadow;
    };

    void UseColour(PColor const& colour);

    CairoContextOwner cg_{nullptr, cairo_destroy};
    std::string fontName_;
    double fontSize_ = 0;
    PColor stroke_;
    double yOffset_ = 0;
    State state_;
    std::vector<State> saved_;
};

}  // namespace weft
