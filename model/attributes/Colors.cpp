/*
 * Turns colour text into colours and keeps the named entries behind a shared lock. TranslateColor
 * tries the whole text as a name, then splits it into modifier words and a base colour, and
 * applies the modifiers through the hue, saturation and value helpers at the end. The menu and XML
 * writers walk a copy from Entries, so they hold no lock while they draw, write or look names up
 * again.
 */
#include "model/attributes/Colors.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <vector>

#include "foundation/graphics/SRect.h"
#include "foundation/menus/SMenu.h"
#include "foundation/xml/XMLItem.h"
#include "foundation/xml/XMLWriter.h"

namespace weft {

namespace {

// Runs of white space count as one gap, so each word has at least one character; TranslateColor
// relies on this when it looks at a word's front.
std::vector<std::string> Words(std::string const& text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        std::size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// The words from the first one on, joined by single blanks.
std::string Join(std::vector<std::string> const& words, std::size_t first) {
    std::string text = words[first];
    for (std::size_t i = first + 1; i < words.size(); ++i) text += " " + words[i];
    return text;
}

// Hue in degrees, saturation and value from 0 to 100.
struct HSV {
    double h, s, v;
};

HSV ToHSV(PColor const& colour) {
    HSV hsv;
    colour.ToHSV(hsv.h, hsv.s, hsv.v);
    return hsv;
}

PColor ApplyModifier(std::string const& word, PColor const& base) {
    if (word == "dark") return Colors::Darker(base, 1);
    if (word == "darker") return Colors::Darker(base, 2);
    if (word == "darkest") return Colors::Darker(base, 3);
    if (word == "light") return Colors::Lighter(base, 1);
    if (word == "lighter") return Colors::Lighter(base, 2);
    if (word == "lightest") return Colors::Lighter(base, 3);
    if (word == "muted") return Colors::Desaturate(base);
    if (word == "warmer") return Colors::Warmer(base);
    if (word == "cooler") return Colors::Cooler(base);
    if (word == "pale") return Colors::Pale(base);
    // An unknown word changes nothing: "foo red" gives plain red.
    return base;
}

}  // namespace

PColor Colors::TranslateColor(std::string const& text) const {
    // The whole text goes first, so an entry called "dark red" wins over darkening "red".
    if (std::optional<RGBColor> named = Lookup(text)) return PColor(*named);
    if (!text.empty() && text.front() == '#') return PColor(text);
    std::vector<std::string> words = Words(text);
    if (words.size() < 2) return PColor(text);
    // Each leading word modifies the colour of the words after it. Document text may hold any
    // number of them, so they are peeled off in a loop, and the words after one are joined for
    // a lookup only when they could be as short as the table's longest name.
    std::vector<std::size_t> length(words.size() + 1, 0);
    // Filled from the end, length[i] is the size of words i and after once joined: "pale warm
    // gray" gives 14, 9, 4 and a closing 0.
    for (std::size_t i = words.size(); i-- > 0;)
        length[i] = words[i].size() + (length[i + 1] ? length[i + 1] + 1 : 0);
    // Word 0 is taken as a modifier from the start, because the whole text has already failed as a
    // name.
    std::size_t base = 1;
    PColor colour;
    for (;; ++base) {
        std::optional<RGBColor> named;
        if (length[base] <= LongestName()) named = Lookup(Join(words, base));
        if (named) {
            colour = *named;
            break;
        }
        // A "#" word or the last word ends the search, so the loop stops even when no name
        // matches.
        if (words[base].front() == '#' || base + 1 == words.size()) {
            colour = PColor(Join(words, base));
            break;
        }
    }
    while (base-- > 0) colour = ApplyModifier(words[base], colour);
    // The modifiers were applied from the one nearest the base outwards, so "pale darker red"
    // darkens first and pales after.
    return colour;
}

std::optional<RGBColor> Colors::Lookup(std::string const& name) const {
    std::shared_lock guard(lock_);
    auto found = table_.find(name);
    if (found == table_.end()) return std::nullopt;
    return found->second;
}

std::size_t Colors::LongestName() const {
    std::shared_lock guard(lock_);
    return longestName_;
}

void Colors::Add(XMLItem const* element) {
    if (element == nullptr) return;
    Add(std::string(element->Get("name")), element->GetColor("color"));
}

void Colors::Add(std::string const& name, PColor const& colour) {
    std::unique_lock guard(lock_);
    table_[name] = colour;
    longestName_ = std::max(longestName_, name.size());
}

bool Colors::Has(std::string const& name) const {
    std::shared_lock guard(lock_);
    return table_.contains(name);
}

bool Colors::Delete(std::string const& name) {
    std::unique_lock guard(lock_);
    // longestName_ is not lowered here. It may then exceed the longest name left, which costs some
    // extra lookups but misses no entry.
    return table_.erase(name) > 0;
}

Colors::Table Colors::Entries() const {
    std::shared_lock guard(lock_);
    return table_;
}

void Colors::BuildMenu(SMenu& menu) const {
    menu.Clear();
    menu.Add("normal");
    menu.Add("custom");
    menu.AddSeparator();
    BuildMenuOnlyColors(menu);
}

void Colors::BuildMenuOnlyColors(SMenu& menu) const {
    // ColorSwatch takes the table's lock again through Get, which is why the loop runs over a copy
    // and not under the lock.
    for (auto const& [name, colour] : Entries()) {
        if (name == "normal") continue;
        menu.Add(name);
        CairoSurfaceOwner swatch = ColorSwatch(name);
        menu.SetIcon(menu.IndexOf(name), swatch.get());
    }
}

std::string Colors::GetColorModifier(std::string const& text) {
    return PColor::GetColorModifier(text);
}

CairoSurfaceOwner Colors::ColorSwatch(std::string const& name) const {
    CairoSurfaceOwner image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16), cairo_surface_destroy);
    QuartzDC dc(image.get());
    SRect dot(0, 0, 16, 16);
    dot.Inset(3, 3);
    if (name != "transparent") {
        Get(name).Fill(&dc);
        dot.PaintOval(&dc);
    }
    dot.FrameOval(&dc);
    dc.Flush();
    return image;
}

void Colors::ToXML(XMLWriter& writer) const {
    writer.Open("colors");
    writer.EndTag(false);
    for (auto const& [name, colour] : Entries()) {
        writer.Open("color");
        writer.Put("name", name);
        writer.Put("color", colour);
        writer.Close();
    }
    writer.Close("colors");
}

PColor Colors::Darker(PColor const& colour, int steps) {
    HSV c = ToHSV(colour);
    // The divisors are 1.5, 2.5 and 3.5 for steps 1 to 3, so a value of 60 becomes 40, 24 or about
    // 17.
    return PColor::HSV(c.h, c.s, c.v / (steps + 0.5));
}

PColor Colors::Lighter(PColor const& colour, int steps) {
    HSV c = ToHSV(colour);
    // One step halves the saturation and the distance to full value: a value of 40 becomes 70, and
    // with three steps 85.
    return PColor::HSV(c.h, c.s / (steps + 1), 100 - (100 - c.v) / (steps + 1));
}

PColor Colors::Desaturate(PColor const& colour) {
    HSV c = ToHSV(colour);
    return PColor::HSV(c.h, c.s * 0.25, c.v);
}

PColor Colors::Warmer(PColor const& colour) {
    HSV c = ToHSV(colour);
    double hue = c.h - 10;
    // A hue of 5 would become -5 and is wrapped to 355.
    if (hue < 0) hue += 360;
    return PColor::HSV(hue, c.s, c.v);
}

PColor Colors::Cooler(PColor const& colour) {
    HSV c = ToHSV(colour);
    return PColor::HSV(c.h + 10, c.s, c.v);
}

PColor Colors::Pale(PColor const& colour) {
    HSV c = ToHSV(colour);
    // Saturation is cut to at most 10. A value below 90 is raised to 90, and one from 90 up moves
    // halfway to 100, so 96 gives 98.
    return PColor::HSV(c.h, std::min(c.s, 10.0), c.v < 90 ? 90 : (c.v + 100) / 2);
}

Colors& Colors::NoColors() {
    // The type is qualified because inside this function the bare name means the function itself.
    static weft::NoColors nullObject;
    return nullObject;
}

}  // namespace weft
