/*
 * Carries out an assignment once its target note is known. DoAssign first lets a right side that
 * is Assignable do its own writing; otherwise it tries a whole date, a facet, a set attribute, a
 * bound variable and last a plain value, and the first that fits ends the search. SetFacet reads
 * the present date or colour from the target, changes one part and stores the result.
 */
#include "language/statements/Assignment.h"

#include <algorithm>
#include <cstdint>

#include "foundation/graphics/PColor.h"
#include "foundation/time/STime.h"
#include "language/statements/AttributeToken.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/AttributeType.h"
#include "model/expressions/MatchList.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeLook.h"

namespace weft {

namespace {

// Keep these names in step with WithDatePart, which takes whatever it does not test for as
// "second".
bool IsDatePart(std::string const& facet) {
    return facet == "year" || facet == "month" || facet == "day" || facet == "hour" || facet == "minute" ||
           facet == "second";
}

STime WithDatePart(STime const& date, std::string const& facet, long number) {
    if (facet == "year") return date.ForYear(number);
    if (facet == "month") return date.ForMonth(number);
    if (facet == "day") return date.ForDay(number);
    if (facet == "hour") return date.ForHour(number);
    if (facet == "minute") return date.ForMinute(number);
    return date.ForSecond(number);
}

// A channel of 0 to 255 spread over the full 16-bit range; beyond it, the nearest end.
std::uint16_t Channel(long number) {
    // Multiplying by 257 maps 255 exactly to 65535; 128 gives 32896, while 300 gives 77100 and is
    // cut to 65535.
    return static_cast<std::uint16_t>(std::clamp(number * 257L, 0L, 65535L));
}

// False means the facet is no colour part and the colour is unchanged, which is how SetFacet knows
// to store nothing.
bool SetColorPart(PColor& color, std::string const& facet, long number) {
    if (facet == "red" || facet == "green" || facet == "blue") {
        // The conditional below yields one of these variables itself, not a copy, so the
        // assignment replaces one channel and the other two keep their values.
        std::uint16_t red = color.Red();
        std::uint16_t green = color.Green();
        std::uint16_t blue = color.Blue();
        (facet == "red" ? red : facet == "green" ? green : blue) = Channel(number);
        color = PColor(red, green, blue, color.Alpha());
        return true;
    }
    if (facet == "hue" || facet == "saturation" || facet == "brightness") {
        // Unlike the channels above, these take the number as it is, without scaling.
        double hue = 0;
        double saturation = 0;
        double brightness = 0;
        color.ToHSV(hue, saturation, brightness);
        (facet == "hue"          ? hue
         : facet == "saturation" ? saturation
                                 : brightness) = static_cast<double>(number);
        color = PColor::HSV(hue, saturation, brightness);
        return true;
    }
    return false;
}

}  // namespace

std::string DoAssign(AAValue& value, Node* target, Node const* context, AttributeToken const& attribute,
                     MatchList& matches) {
    // Comes before the null test and before the value is evaluated, so an Assignable may be handed
    // a null target.
    if (auto* assignable = dynamic_cast<Assignable*>(&value))
        return assignable->DoAssign(target, context, attribute, matches);
    if (target == nullptr) return std::string();
    std::string const& name = attribute.Name();
    // A date's text has a two-digit year and no seconds, so a date attribute takes the date whole.
    if (attribute.Facet().empty() && !matches.HasBinding(name) &&
        AttributeInfo(target).GetAttributeType(name) == AttributeType::kDate &&
        value.ResultType(context, matches) == AttributeType::kDate) {
        // A variable bound to the same name rules this branch out, so it is rebound further down
        // and the date attribute stays as it was.
        target->SetTime(name, value.GetDate(context, matches));
        return target->GetString(name);
    }
    std::string const text = value.Value(context, matches);
    // Facets are settled before bindings are looked at, so a facet is written to the target even
    // when a variable has that name.
    if (!attribute.Facet().empty()) return SetFacet(value, target, attribute, text);
    // A set attribute wins over a variable of the same name.
    if (AttributeInfo(target).IsSetAttribute(name)) {
        target->SetSet(name, text);
        return target->GetString(name);
    }
    if (matches.HasBinding(name)) {
        // Only the bindings change here; the target is not written.
        matches.Bind(name, text, AAValue::kAnyType);
        return text;
    }
    target->Set(name, text);
    return text;
}

std::string SetFacet(AAValue const& value, Node* target, AttributeToken const& attribute,
                     std::string const& text) {
    if (target == nullptr) return std::string();
    std::string const& name = attribute.Name();
    std::string const& facet = attribute.Facet();
    long const number = value.NumberFor(text);
    if (IsDatePart(facet)) {
        target->SetTime(name, WithDatePart(target->GetDate(name), facet, number));
        return target->GetString(name);
    }
    // Any facet that is no date part gets this far, unknown ones included; the target is written
    // only after SetColorPart accepts the name.
    PColor color = NodeLook(target).TranslateColor(target->GetString(name));
    if (SetColorPart(color, facet, number)) {
        target->Set(name, color.AsString());
        return target->GetString(name);
    }
    return std::string();
}

}  // namespace weft
