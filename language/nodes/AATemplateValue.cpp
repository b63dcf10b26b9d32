/*
 * Compiles the markup once and renders it for each note asked about. Value strips the outer quotes
 * that GetFor adds, and a failure at either stage ends as the empty text.
 */
#include "language/nodes/AATemplateValue.h"

#include "foundation/text/Parser.h"

namespace weft {

AATemplateValue::AATemplateValue(std::string text) : AAValue(std::move(text)) {
    try {
        element_ = TemplateExport::Installed().Compile(Token());
    } catch (std::exception const&) {
        // GetFor takes a null element as nothing to render.
        element_.reset();
    }
}

std::string AATemplateValue::Value(Node const* note, MatchList&) {
    return Parser::TrimQuotes(GetFor(note));
}

std::string AATemplateValue::GetFor(Node const* note) const {
    if (!element_ || note == nullptr) return {};
    std::string rendered;
    try {
        rendered = Parser::Trim(element_->ExportValue(note));
    } catch (std::exception const&) {
        return {};
    }
    // Tested before quoting, since quotes would hide an empty or "false" rendering.
    if (rendered.empty() || rendered == "false") return {};
    return '"' + EscapeQuotes(rendered) + '"';
}

std::string AATemplateValue::EscapeQuotes(std::string const& text) const {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        if (c == '"' || c == '\'') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

}  // namespace weft
