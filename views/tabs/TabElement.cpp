/*
 * Converts a view tab between its ViewState and the list of attribute texts kept in the document.
 * Write turns the state into name and text pairs, passing numbers through NumberText and flags
 * through "1" or "0". FromRequest wraps such an element in Attributes, whose typed readers fall
 * back to empty, 0 or false, and fills a new ViewState from it. The attribute names are spelled
 * out separately in both directions, so a rename or addition has to be made in both or the value
 * is lost on the way back.
 */
#include "views/tabs/TabElement.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>

#include "model/nodes/Node.h"
#include "model/collections/NodeFinder.h"

namespace weft {
namespace {

// Six significant digits without trailing zeros, exponents beyond 1e-5 and 1e6: the stored form
// of every number, independent of the user's locale.
std::string NumberText(double number) {
    std::ostringstream text;
    // A new stream takes the global locale, which might write a decimal comma; Number would then
    // stop at the comma and lose the fraction.
    text.imbue(std::locale::classic());
    // The stream's default precision gives the six digits: 0.5 is stored as "0.5", 1234.567 as
    // "1234.57" and 1234567 as "1.23457e+06".
    text << number;
    return text.str();
}

// The attribute texts of one element, looked up by name; absent names read as empty.
class Attributes {
public:
    explicit Attributes(TabRequest const& element) : element_(element) {}

    // Null tells an absent attribute from an empty one. With duplicate names the first wins, and
    // the pointer is good only as long as the element is.
    std::string const* Find(std::string_view name) const {
        for (auto const& [key, value] : element_.attributes)
            if (key == name) return &value;
        return nullptr;
    }
    std::string Text(std::string_view name) const {
        std::string const* value = Find(name);
        return value != nullptr ? *value : std::string();
    }
    // Decimal after leading white space, read up to the first character that is not part of it;
    // anything unreadable is 0.
    template <typename Integer>
    Integer Whole(std::string_view name) const {
        std::string_view text = Trimmed(name);
        // from_chars takes no plus sign, so one is dropped here and "+12" reads as 12.
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        Integer number = 0;
        // On failure from_chars leaves the number at 0, and this covers overflow too: "5000000000"
        // read as a 32-bit integer gives 0, as does "-1" read as an unsigned one.
        std::from_chars(text.data(), text.data() + text.size(), number);
        return number;
    }
    double Number(std::string_view name) const {
        std::string_view text = Trimmed(name);
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        double number = 0;
        // The decimal mark is a point in every locale, matching NumberText: "1.5e3" reads as 1500,
        // while "1,5" stops at the comma and reads as 1.
        std::from_chars(text.data(), text.data() + text.size(), number);
        return number;
    }
    // The two words count only in exact lower case; other text is true when its leading whole
    // number is not 0. So "2" is true, while "0.9", "TRUE" and an absent value are false.
    bool Boolean(std::string_view name) const {
        std::string const text = Text(name);
        if (text == "true") return true;
        if (text == "false") return false;
        return Whole<std::int64_t>(name) != 0;
    }

private:
    // The view points into the element's own text and copies nothing. The cast to unsigned char is
    // needed because isspace is undefined for negative character values, which bytes beyond ASCII
    // can have.
    std::string_view Trimmed(std::string_view name) const {
        std::string const* value = Find(name);
        std::string_view text = value != nullptr ? std::string_view(*value) : std::string_view();
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
        return text;
    }

    // Held by reference, so the element must outlive this reader.
    TabRequest const& element_;
};

}  // namespace

TabRequest TabElement::Write(ViewState const& state, bool selected) {
    // A state without a container is written with ID 0.
    Node const* container = state.parent();
    SPoint const scroll = state.scrollPos();
    auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    return TabRequest{{
        {"selected", flag(selected)},
        {"viewType", std::to_string(state.viewType())},
        {"usingCheckboxes", flag(state.usingCheckboxes())},
        {"showColumns", flag(state.showColumns())},
        {"columnString", state.columnString()},
        {"scale", NumberText(state.scale())},
        {"ID", std::to_string(container != nullptr ? container->GetID().GetID() : 0u)},
        {"scrollX", NumberText(scroll.x)},
        {"scrollY", NumberText(scroll.y)},
        {"selection", state.selectionString()},
        {"expanded", state.expandedString()},
        {"textTab", std::to_string(static_cast<std::int32_t>(state.textTab()))},
        {"attribute", state.attribute()},
        {"sortAttribute", state.sortAttribute()},
        {"container", state.container()},
        {"query", state.query()},
        {"queryLabel", state.queryLabel()},
        {"action", state.action()},
        {"actionLabel", state.actionLabel()},
        {"summaryAttribute", state.summaryAttribute()},
        {"summaryMethod", state.summaryMethod()},
        {"splitRatio", NumberText(state.splitRatio())},
        {"treemapExpression", state.treemapExpression()},
        {"treemapColorExpression", state.treemapColorExpression()},
        {"treemapBorderColorExpression", state.treemapBorderColorExpression()},
        {"treemapColorStart", state.treemapColorStart().ToRGBAString()},
        {"treemapColorEnd", state.treemapColorEnd().ToRGBAString()},
    }};
}

TabElement::Read TabElement::FromRequest(TabRequest const& element, Hypertext* document) {
    Attributes const in(element);
    auto state = std::make_unique<ViewState>();
    state->setViewType(in.Whole<std::int32_t>("viewType"));
    std::uint32_t const id = in.Whole<std::uint32_t>("ID");
    // Without a document there is nothing to look the ID up in, and the state gets no parent.
    state->setParent(document != nullptr ? NodeFinder(document).Find(id) : nullptr);
    state->setUsingCheckboxes(in.Boolean("usingCheckboxes"));
    state->setShowColumns(in.Boolean("showColumns"));
    state->setColumnString(in.Text("columnString"));
    state->setAttribute(in.Text("attribute"));
    state->setSortAttribute(in.Text("sortAttribute"));
    state->setContainer(in.Text("container"));
    state->setQuery(in.Text("query"));
    state->setQueryLabel(in.Text("queryLabel"));
    state->setAction(in.Text("action"));
    state->setActionLabel(in.Text("actionLabel"));
    state->setSummaryAttribute(in.Text("summaryAttribute"));
    state->setSummaryMethod(in.Text("summaryMethod"));
    state->setTreemapExpression(in.Text("treemapExpression"));
    state->setTreemapColorExpression(in.Text("treemapColorExpression"));
    state->setTreemapBorderColorExpression(in.Text("treemapBorderColorExpression"));
    // The setter runs only after a successful parse, so an unreadable text leaves the default
    // standing. The variable is loaded again before the end colour is read, so the start colour
    // does not carry over.
    PColor colour = state->treemapColorStart();
    if (PColor::FromRGBAString(in.Text("treemapColorStart"), colour)) state->setTreemapColorStart(colour);
    colour = state->treemapColorEnd();
    if (PColor::FromRGBAString(in.Text("treemapColorEnd"), colour)) state->setTreemapColorEnd(colour);
    state->setScale(in.Number("scale"));
    state->setScrollPos(SPoint(in.Number("scrollX"), in.Number("scrollY")));
    state->setTextTab(in.Whole<std::int32_t>("textTab"));
    // Presence is tested rather than the value: a stored "0" stays 0, and only a missing attribute
    // becomes one half.
    state->setSplitRatio(in.Find("splitRatio") != nullptr ? in.Number("splitRatio") : 0.5);
    // The selected mark is not part of the view state, so it is returned beside it.
    bool const selected = in.Boolean("selected");
    state->setSelection(ViewState::nodesFromString(in.Text("selection"), document));
    state->setExpanded(ViewState::nodesFromString(in.Text("expanded"), document));
    return {std::move(state), selected};
}

}  // namespace weft
