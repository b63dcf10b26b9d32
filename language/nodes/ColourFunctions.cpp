/*
 * Evaluates colour functions by resolving the first argument to a colour for the note, then
 * measuring or changing it. The adjusting classes share one Value, which picks Measure or Adjust
 * by whether a second argument exists. The component readers share a Value too and differ in
 * DoGet. Building a colour from numbers is the exception, as it resolves nothing.
 */
#include "language/nodes/ColourFunctions.h"

#include <cmath>

#include "model/attributes/AttributeType.h"
#include "model/nodes/NodeLook.h"
#include "model/values/NumberText.h"

namespace weft {

namespace {

// Named colours, colour expressions and the document's colour table, as the note sees them.
PColor Resolved(AAValue* argument, Node const* note, MatchList& matches) {
    // A missing argument counts as black, so callers need no null check of their own.
    if (argument == nullptr) return PColor::Black();
    return NodeLook(note).TranslateColor(argument->Value(note, matches));
}

std::string Number(double value) {
    return NumberText::Format(value, 6);
}

}  // namespace

std::string AARGB::Value(Node const* note, MatchList& matches) {
    unsigned components[3] = {0, 0, 0};
    AAValue* argument = GetArgument();
    for (unsigned& component : components) {
        // Components without an argument stay 0, so rgb(255) is pure red.
        if (argument == nullptr) break;
        component = static_cast<unsigned>(argument->GetNum(note, matches)) & 0xFF;
        argument = argument->GetNextArgument();
    }
    // PColor components are 16 bits wide, so a byte moves to the high half: 0x80 becomes 0x8000,
    // which the readers' shift by 8 turns back into 0x80.
    auto const wide = [](unsigned byte) { return static_cast<uint16_t>(byte << 8); };
    return PColor(wide(components[0]), wide(components[1]), wide(components[2])).AsString();
}

std::string AAColourAdjustment::Value(Node const* note, MatchList& matches) {
    if (note == nullptr) return kFalse;
    AAValue* colourArgument = GetArgument();
    HSV hsv{};
    Resolved(colourArgument, note, matches).ToHSV(hsv.hue, hsv.saturation, hsv.brightness);
    AAValue* amount = colourArgument != nullptr ? colourArgument->GetNextArgument() : nullptr;
    // The argument count decides the kind of answer: a number without an amount, a colour with
    // one.
    if (amount == nullptr) return Measure(hsv);
    return Adjust(hsv, amount->GetNum(note, matches)).AsString();
}

std::string AABrightness::Measure(HSV const& colour) const {
    return Number(std::round(colour.brightness));
}

PColor AABrightness::Adjust(HSV const& colour, int percent) const {
    // Dividing by 100.0 keeps the fraction: 50 percent of brightness 80 gives 40, and 100 leaves
    // it unchanged. Integer division would turn every percentage below 100 into 0.
    return PColor::HSV(colour.hue, colour.saturation, percent / 100.0 * colour.brightness);
}

std::string AASaturation::Measure(HSV const& colour) const {
    return Number(colour.saturation);
}

PColor AASaturation::Adjust(HSV const& colour, int saturation) const {
    return PColor::HSV(colour.hue, saturation, colour.brightness);
}

std::string AAHue::Measure(HSV const& colour) const {
    return Number(colour.hue);
}

PColor AAHue::Adjust(HSV const& colour, int hue) const {
    return PColor::HSV(hue, colour.saturation, colour.brightness);
}

std::string AARed::Value(Node const* note, MatchList& matches) {
    // DoGet is virtual, so green and blue reuse this with their own component.
    return std::to_string(DoGet(Resolved(GetArgument(), note, matches)));
}

int AARed::ResultType(Node const*, MatchList&) const {
    return AttributeType::kNumber;
}

std::string AADotHue::Value(Node const* note, MatchList& matches) {
    return Number(DoGet(Resolved(GetArgument(), note, matches)));
}

int AADotHue::ResultType(Node const*, MatchList&) const {
    return AttributeType::kNumber;
}

double AADotHue::DoGet(PColor const& colour) const {
    double hue = 0;
    double saturation = 0;
    double brightness = 0;
    colour.ToHSV(hue, saturation, brightness);
    return hue;
}

}  // namespace weft
