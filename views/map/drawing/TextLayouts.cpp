/*
 * Lays styled text out with Pango and keeps the results for reuse. A lookup packs width, styles
 * and text into one byte string; a hit moves its layout to the front of the list, and a miss lays
 * the text out and, when the list is full, drops the one at the back. The map finds list entries
 * by views of the key strings that the list owns, so an entry must outlive its place in the map.
 */
#include "views/map/drawing/TextLayouts.h"

#include <cstdint>

#include "foundation/richtext/AttributedString.h"

namespace weft {

namespace {

void Append(std::string& key, void const* bytes, std::size_t size) {
    key.append(static_cast<char const*>(bytes), size);
}

// Copies the value's raw bytes, so it suits plain values only; strings are added by their
// characters.
template <class T>
void Append(std::string& key, T const& value) {
    Append(key, &value, sizeof value);
}

// Everything the layout is made of: the width, each run's place and the styles it is drawn
// in, then the text.
std::string KeyOf(platform::AttributedString const& text, int width) {
    std::string key;
    Append(key, width);
    for (platform::AttributedString::Run const& run : text.Runs()) {
        platform::TextAttributes const& a = run.attributes;
        Append(key, run.start);
        Append(key, run.length);
        // The length goes before the name, so the name can't run into the values after it and make
        // two different styles look alike.
        Append(key, a.fontFamily.size());
        key += a.fontFamily;
        Append(key, a.fontSize);
        // One bit per property: bold and underlined gives 5. The bit worth 16 tells that six bytes
        // of colour follow.
        key += char(a.bold | a.italic << 1 | a.underline << 2 | a.strikethrough << 3 |
                    a.colour.has_value() << 4);
        if (a.colour) {
            std::uint16_t const rgb[] = {a.colour->Red(), a.colour->Green(), a.colour->Blue()};
            Append(key, rgb, sizeof rgb);
        }
    }
    key += text.Text();
    return key;
}

PangoLayoutPtr LaidOut(platform::AttributedString const& text, int width) {
    PangoLayoutPtr layout = NewTextLayout();
    pango_layout_set_text(layout.get(), text.Text().data(), static_cast<int>(text.Length()));
    pango_layout_set_width(layout.get(), width);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    PangoAttrListPtr attributes(pango_attr_list_new());
    for (platform::AttributedString::Run const& run : text.Runs()) {
        // Pango counts these indexes in bytes, as the runs do here, and the list takes ownership
        // of the attribute.
        auto add = [&](PangoAttribute* attribute) {
            attribute->start_index = static_cast<guint>(run.start);
            attribute->end_index = static_cast<guint>(run.start + run.length);
            pango_attr_list_insert(attributes.get(), attribute);
        };
        platform::TextAttributes const& a = run.attributes;
        add(pango_attr_family_new(a.fontFamily.c_str()));
        // Pango takes sizes in 1024ths of a point, so 12 becomes 12288.
        add(pango_attr_size_new(static_cast<int>(a.fontSize * PANGO_SCALE)));
        if (a.bold) add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
        if (a.italic) add(pango_attr_style_new(PANGO_STYLE_ITALIC));
        if (a.underline) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (a.strikethrough) add(pango_attr_strikethrough_new(true));
        if (a.colour) add(pango_attr_foreground_new(a.colour->Red(), a.colour->Green(), a.colour->Blue()));
    }
    pango_layout_set_attributes(layout.get(), attributes.get());
    return layout;
}

}  // namespace

TextLayouts& TextLayouts::OnThisThread() {
    thread_local TextLayouts layouts;
    return layouts;
}

PangoLayout* TextLayouts::For(platform::AttributedString const& text, double width) {
    int const wrap = static_cast<int>(width * PANGO_SCALE);
    std::string key = KeyOf(text, wrap);
    if (auto const found = byKey_.find(key); found != byKey_.end()) {
        // Splicing moves the entry without invalidating iterators, so the map needs no change.
        kept_.splice(kept_.begin(), kept_, found->second);
        return found->second->second.get();
    }
    if (kept_.size() == kKept) {
        // The map goes first: its key is a view of the string that pop_back destroys.
        byKey_.erase(kept_.back().first);
        kept_.pop_back();
    }
    kept_.emplace_front(std::move(key), LaidOut(text, wrap));
    // The view must be of the string in the list, as the local key has been moved from and ends
    // with this call.
    byKey_.emplace(kept_.front().first, kept_.begin());
    return kept_.front().second.get();
}

}  // namespace weft
