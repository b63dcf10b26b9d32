/*
 * Reads a project's label, status and keyword settings into maps keyed by number, so that later
 * lookups need only the identifier. The FromXML methods walk a settings element and store what
 * they find; a null element leaves the object as it was. Get never fails: an unlisted number gets
 * an entry of its own, so a lookup can raise GetCount.
 */
#include "exchange/readers/ScrivLabels.h"

#include <cstdlib>
#include <sstream>

#include "exchange/readers/ImportGuards.h"
#include "foundation/xml/XMLItem.h"

namespace weft {

namespace {

// Three fractions between blanks: red, green and blue; a number that does not read is 0.
PColor ReadColor(std::string_view text) {
    // Each word is taken whole and then converted, so one bad word costs only its own part: "1 x
    // 0.5" gives 65535, 0 and 32767. Reading doubles straight from the stream would stop at the
    // bad word.
    std::istringstream in{std::string(text)};
    double parts[3] = {0, 0, 0};
    for (double& part : parts) {
        std::string word;
        if (!(in >> word)) break;
        part = std::strtod(word.c_str(), nullptr);
    }
    // Scales a fraction to 16 bits and cuts off the remainder. The clamp comes before the cast
    // because converting a double outside the target's range is undefined.
    auto component = [](double fraction) {
        double const scaled = fraction * 65535;
        return static_cast<std::uint16_t>(scaled < 0 ? 0 : scaled > 65535 ? 65535 : scaled);
    };
    return PColor(component(parts[0]), component(parts[1]), component(parts[2]));
}

}  // namespace

void ScrivLabels::FromXML(XMLItem const* settings) {
    if (settings == nullptr) return;
    // The element names are members, which lets the status list share this loop. Title and default
    // are overwritten when repeated, while repeated lists add up.
    for (XMLItem* child : settings->Children()) {
        if (child->Is("Title"))
            title_ = std::string(child->Text());
        else if (child->Is(defaultName_))
            defaultIDText_ = std::string(child->Text());
        else if (child->Is(listName_))
            ImportLabels(child);
    }
}

void ScrivLabels::ImportLabels(XMLItem const* list) {
    for (XMLItem* child : list->Children()) ImportLabel(child);
}

void ScrivLabels::ImportLabel(XMLItem const* element) {
    ScrivLabel label;
    label.id = element->GetLong("ID");
    label.color = ReadColor(element->Get("Color"));
    label.title = std::string(element->Text());
    // A repeated identifier replaces the earlier label.
    labels_[label.id] = label;
}

int ScrivLabels::DefaultLabelID() const {
    return XMLItem::ReadLong(defaultIDText_);
}

ScrivLabel const& ScrivLabels::Get(int id) {
    // One call both searches and inserts; a new entry still has identifier 0 until the next line
    // sets it. The returned reference stays good while other labels are added, as map nodes do not
    // move.
    auto [found, added] = labels_.try_emplace(id);
    if (added) found->second.id = id;
    return found->second;
}

void ScrivKeyword::FromXML(XMLItem const* element, ScrivKeywords* keywords) {
    FromXML(element, keywords, 0);
}

void ScrivKeyword::FromXML(XMLItem const* element, ScrivKeywords* keywords, int depth) {
    id = element->GetLong("ID");
    if (XMLItem const* titled = element->First("Title")) title = std::string(titled->Text());
    // A tree deeper than any project makes is not followed further.
    if (XMLItem const* list = element->First("Children"); list != nullptr && depth < kMaxImportDepth)
        for (XMLItem* child : list->Children()) {
            ScrivKeyword keyword;
            keyword.FromXML(child, keywords, depth + 1);
            children.push_back(std::move(keyword));
        }
    // Add copies the keyword, so it must come after the children are complete. If a child shares
    // its parent's identifier, the parent is the one kept.
    if (keywords != nullptr) keywords->Add(this);
}

void ScrivKeywords::FromXML(XMLItem const* settings) {
    if (settings == nullptr) return;
    // The temporary keyword may go at once, since the map holds its own copies.
    for (XMLItem* child : settings->Children())
        if (child->Is("Keyword")) ScrivKeyword().FromXML(child, this);
}

void ScrivKeywords::Add(ScrivKeyword const* keyword) {
    keywords_[keyword->id] = *keyword;
}

ScrivKeyword const& ScrivKeywords::Get(int id) {
    auto [found, added] = keywords_.try_emplace(id);
    if (added) found->second.id = id;
    return found->second;
}

}  // namespace weft
