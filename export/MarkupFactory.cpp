#include <cctype>
#include <functional>
#include <map>

#include "export/ExportElementParser.h"
#include "export/MarkupConditions.h"
#include "export/MarkupExportElement.h"
#include "export/MarkupText.h"
#include "export/MarkupValues.h"

namespace weft {

namespace {

using Maker = std::function<std::unique_ptr<ExportElement>(std::string const&, std::string const&)>;

template <typename Element>
Maker Make() {
    return [](std::string const& name, std::string const& arguments) {
        return std::make_unique<Element>(name, arguments);
    };
}

// The element families built so far; the others read as unknown names until they are added.
std::map<std::string, Maker> const& Makers() {
    static std::map<std::string, Maker> const makers{
        {"else", Make<MarkupElse>()},
        {"endif", Make<MarkupEndif>()},
        {"not", Make<MarkupNot>()},
        {"equal", Make<MarkupEqual>()},
        {"isinside", Make<MarkupIsInside>()},
        {"isdescendedfrom", Make<MarkupIsDescendedFrom>()},
        {"contains", Make<MarkupContains>()},
        {"beginswith", Make<MarkupBeginsWith>()},
        {"endswith", Make<MarkupEndsWith>()},
        {"days", Make<MarkupDays>()},
        {"exists", Make<MarkupExists>()},
        {"title", Make<MarkupTitle>()},
        {"get", Make<MarkupGetAttribute>()},
        {"getfor", Make<MarkupGetAttributeFrom>()},
        {"value", Make<MarkupValue>()},
        {"action", Make<MarkupAction>()},
        {"do", Make<MarkupDo>()},
        {"comment", Make<MarkupComment>()},
        {"version", Make<MarkupVersion>()},
        {"doctitle", Make<MarkupDocumentTitle>()},
        {"creator", Make<MarkupCreator>()},
        {"sectionnumber", Make<MarkupSectionNumber>()},
        // A note's text, its dates and the indentation of its depth.
        {"text", Make<MarkupText>()},
        {"paragraphs", Make<MarkupFirstParagraphs>()},
        {"randomline", Make<MarkupRandomLine>()},
        {"indent", Make<MarkupIndent>()},
        {"today", Make<MarkupToday>()},
        {"created", Make<MarkupCreated>()},
        {"modified", Make<MarkupModified>()},
        {"lastmodified", Make<MarkupModified>()},
    };
    return makers;
}

std::string Unknown(std::string const& name, std::string const& arguments) {
    std::string text = "^";
    if (!name.empty() && std::isalpha(static_cast<unsigned char>(name[0]))) text += ' ';
    text += name;
    if (!arguments.empty()) text += "(" + arguments + ")";
    return text;
}

}  // namespace

std::unique_ptr<ExportElement> MarkupExportElement::Create(std::string const& name,
                                                           std::string const& arguments,
                                                           std::istream& stream) {
    if (ExportElementParser::TooDeep()) return std::make_unique<LiteralElement>(Unknown(name, arguments));
    if (name == "if") return std::make_unique<MarkupIf>(name, arguments, stream);
    auto found = Makers().find(name);
    if (found != Makers().end()) return found->second(name, arguments);
    return std::make_unique<LiteralElement>(Unknown(name, arguments));
}

}  // namespace weft
