/*
 * Stores macro texts by name, expands them with arguments, and reads and writes them as XML. Each
 * access to the map takes the lock, and Expand and ToXML work on copies, so neither evaluates nor
 * writes while holding it.
 */
#include "model/document/MacroList.h"

#include <algorithm>

#include "foundation/text/Parser.h"
#include "foundation/xml/XMLItem.h"
#include "foundation/xml/XMLWriter.h"
#include "model/expressions/ArgList.h"
#include "model/expressions/Macro.h"

namespace weft {

std::string MacroList::Get(std::string const& name) const {
    // Spaces go first so that the quotes are outermost when trimmed. Only lookups do this; Add and
    // erase use the name exactly as given.
    std::string const key = Parser::TrimQuotes(Parser::Trim(name));
    std::lock_guard guard(lock_);
    auto found = macros_.find(key);
    return found == macros_.end() ? std::string() : found->second;
}

void MacroList::Add(std::string const& name, std::string const& text) {
    std::lock_guard guard(lock_);
    macros_[name] = text;
}

void MacroList::erase(std::string const& name) {
    std::lock_guard guard(lock_);
    macros_.erase(name);
}

std::vector<std::string> MacroList::Names() const {
    std::lock_guard guard(lock_);
    std::vector<std::string> names;
    names.reserve(macros_.size());
    for (auto const& [name, text] : macros_) names.push_back(name);
    return names;
}

std::map<std::string, std::string> MacroList::All() const {
    std::lock_guard guard(lock_);
    return macros_;
}

std::string MacroList::Expand(std::vector<std::string> const& texts) const {
    if (texts.empty()) return {};
    ArgList arguments;
    // The name goes in as well, ahead of the real arguments: for "greet" and "Ann" the list
    // receives both, in that order.
    for (auto const& text : texts) arguments.Add(text, ';');
    return Macro(Get(texts.front())).Do(arguments);
}

void MacroList::Add(XMLItem const* element) {
    if (!element) return;
    for (XMLItem const* child : element->Children()) {
        std::string text(child->Text());
        // Line breaks are kept as carriage returns in memory. Entries merge into the present
        // macros, and a repeated name takes the last text.
        std::replace(text.begin(), text.end(), '\n', '\r');
        Add(std::string(child->Get("name")), text);
    }
}

void MacroList::ToXML(XMLWriter& writer) const {
    auto macros = All();
    writer.Open("macros");
    writer.EndTag(false);
    for (auto const& [name, text] : macros) {
        writer.Open("macro");
        writer.Put("name", name);
        writer.EndTag(true);
        writer.OutputStream() << XMLWriter::ToXML(text, false);
        writer.Close("macro");
    }
    writer.Close("macros");
}

}  // namespace weft
