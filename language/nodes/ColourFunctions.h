#pragma once

#include <string>

#include "foundation/graphics/PColor.h"
#include "language/nodes/AAUnaryOperator.h"

namespace weft {

// rgb(r, g, b): the low eight bits of each integer (256 gives 0, -1 gives 255) as "#rrggbb".
class AARGB : public AAUnaryOperator {
public:
    explicit AARGB(AAValue* arguments) : AAUnaryOperator("rgb", arguments) {}
    std::string Value(Node const* note, MatchList& matches) override;
};

// brightness, saturation and hue of a colour resolved for the context note: with a second
// argument a colour changed in that respect, without it the measure itself. No context note
// gives the empty text.
class AAColourAdjustment : public AAUnaryOperator {
public:
    using AAUnaryOperator::AAUnaryOperator;
    std::string Value(Node const* note, MatchList& matches) override;

    struct HSV {
        double hue;
        double saturation;
        double brightness;
    };
    virtual std::string Measure(HSV const& colour) const = 0;
    virtual PColor Adjust(HSV const& colour, int amount) const = 0;
};

// The amount is a percentage of the present brightness; the measure is rounded.
class AABrightness : public AAColourAdjustment {
public:
    explicit AABrightness(AAValue* arguments) : AAColourAdjustment("brightness", arguments) {}
    std::string Measure(HSV const& colour) const override;
    PColor Adjust(HSV const& colour, int percent) const override;
};

// The amount replaces the saturation.
class AASaturation : public AAColourAdjustment {
public:
    explicit AASaturation(AAValue* arguments) : AAColourAdjustment("saturation", arguments) {}
    std::string Measure(HSV const& colour) const override;
    PColor Adjust(HSV const& colour, int saturation) const override;
};

// The amount replaces the hue, in degrees; black's hue reads as -1.
class AAHue : public AAColourAdjustment {
public:
    explicit AAHue(AAValue* arguments) : AAColourAdjustment("hue", arguments) {}
    std::string Measure(HSV const& colour) const override;
    PColor Adjust(HSV const& colour, int hue) const override;
};

// .red, .green, .blue: a component of the colour as 0 to 255.
class AARed : public AAUnaryOperator {
public:
    explicit AARed(AAValue* argument) : AARed("red", argument) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;

    virtual int DoGet(PColor const& colour) const { return colour.Red() >> 8; }

protected:
    AARed(std::string keyword, AAValue* argument) : AAUnaryOperator(std::move(keyword), argument) {}
};

class AAGreen : public AARed {
public:
    explicit AAGreen(AAValue* argument) : AARed("green", argument) {}
    int DoGet(PColor const& colour) const override { return colour.Green() >> 8; }
};

class AABlue : public AARed {
public:
    explicit AABlue(AAValue* argument) : AARed("blue", argument) {}
    int DoGet(PColor const& colour) const override { return colour.Blue() >> 8; }
};

// .hue, .saturation, .brightness: the measure unrounded (degrees, -1 for black; percent).
class AADotHue : public AAUnaryOperator {
public:
    explicit AADotHue(AAValue* argument) : AADotHue("hue", argument) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;

    virtual double DoGet(PColor const& colour) const;

protected:
    AADotHue(std::string keyword, AAValue* argument) : AAUnaryOperator(std::move(keyword), argument) {}
};

class AADotSaturation : public AADotHue {
public:
    explicit AADotSaturation(AAValue* argument) : AADotHue("saturation", argument) {}
    double DoGet(PColor const& colour) const override { return colour.Saturation(); }
};

class AADotBrightness : public AADotHue {
public:
    explicit AADotBrightness(AAValue* argument) : AADotHue("brightness", argument) {}
    double DoGet(PColor const& colour) const override { return colour.Brightness(); }
};

}  // namespace weft
