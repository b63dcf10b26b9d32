/*
 * Turns the name and argument text of a caret element into the object that carries it out. Create
 * is the entry point: it checks the parsing depth, handles "if" itself and looks other names up in
 * the table held by Makers. Each entry is a function that builds one element, made by Make for a
 * class or by URLTo for a fixed address. What cannot be built ends as literal text from Unknown,
 * so parsing carries on and the caller gets an element in either case.
 */
#include <cctype>
#include <functional>
#include <map>

#include "export/ExportElementParser.h"
#include "export/MarkupAddresses.h"
#include "export/MarkupCloud.h"
#include "export/MarkupConditions.h"
#include "export/MarkupEncoders.h"
#include "export/MarkupExportElement.h"
#include "export/MarkupGroups.h"
#include "export/MarkupInclusion.h"
#include "export/MarkupLists.h"
#include "export/MarkupSimilar.h"
#include "export/MarkupText.h"
#include "export/MarkupValues.h"

namespace weft {

namespace {

using Maker = std::function<std::unique_ptr<ExportElement>(std::string const&, std::string const&)>;

// Fits classes that can be constructed from a name and an argument text alone. A class that needs
// more, as MarkupIf needs the stream, has to be made in Create.
template <typename Element>
Maker Make() {
    // The name is passed on as written, so a class listed under several names can tell which one
    // was used.
    return [](std::string const& name, std::string const& arguments) {
        return std::make_unique<Element>(name, arguments);
    };
}

// A "url" element whose designator is fixed, whatever argument text is written.
Maker URLTo(char const* designator) {
    // Captures the pointer and not the characters, and the table keeps the function for good, so
    // the designator must be a string literal or live as long. "^parenturl(x)" thus acts as a
    // "url" element with the argument "parent".
    return [designator](std::string const&, std::string const&) {
        return std::make_unique<MarkupURL>("url", designator);
    };
}

// The element families built so far; the others read as unknown names until they are added.
std::map<std::string, Maker> const& Makers() {
    // Built once, on the first call, and only read afterwards; the language makes that first
    // construction thread-safe. Keys must be lower case, because the lookup compares them exactly.
    // Several names may share a class, as "children" and "justchildren" do, but a key listed twice
    // keeps its first entry and drops the later one without a warning.
    static std::map<std::string, Maker> const makers{
        // Encoders and filters, inclusion, addresses, lists and groups.
        {"encode", Make<MarkupEncode>()},
        {"urlencode", Make<MarkupURLEncode>()},
        {"idencode", Make<MarkupIDEncode>()},
        {"backslashencode", Make<MarkupBackslashEncode>()},
        {"opmlencode", Make<MarkupOPMLEncode>()},
        {"lowercase", Make<MarkupFilterLowercase>()},
        {"uppercase", Make<MarkupFilterUppercase>()},
        {"capitalize", Make<MarkupFilterCapitalize>()},
        {"firstword", Make<MarkupFilterFirstWord>()},
        {"lastword", Make<MarkupFilterLastWord>()},
        {"include", Make<MarkupInclude>()},
        {"randomchildof", Make<MarkupRandomChild>()},
        {"descendants", Make<MarkupIncludeChildrenHere>()},
        {"descendents", Make<MarkupIncludeChildrenHere>()},
        {"children", Make<MarkupIncludeJustChildrenHere>()},
        {"justchildren", Make<MarkupIncludeJustChildrenHere>()},
        {"file", Make<MarkupFileName>()},
        {"path", Make<MarkupPath>()},
        {"directory", Make<MarkupDirectory>()},
        {"url", Make<MarkupURL>()},
        {"coverurl", URLTo("cover")},
        {"parenturl", URLTo("parent")},
        {"childurl", URLTo("child")},
        {"previoussibling", URLTo("prevsibling")},
        {"prevsibling", URLTo("prevsibling")},
        {"nextsibling", URLTo("nextsibling")},
        {"firstsibling", URLTo("firstSibling")},
        {"lastsibling", URLTo("lastSibling")},
        {"previousurl", URLTo("previous")},
        {"nexturl", URLTo("next")},
        {"host", Make<MarkupHost>()},
        {"root", Make<MarkupRoot>()},
        {"setroot", Make<MarkupSetRoot>()},
        {"linkto", Make<MarkupLinkTo>()},
        {"ancestors", Make<MarkupAncestors>()},
        {"siblings", Make<MarkupSiblings>()},
        {"childlinks", Make<MarkupChildLinks>()},
        {"basiclinks", Make<MarkupBasicLinks>()},
        {"outboundlinks", Make<MarkupBasicLinks>()},
        {"inboundlinks", Make<MarkupInboundLinks>()},
        {"inboundtextlinks", Make<MarkupInboundTextLinks>()},
        {"outboundtextlinks", Make<MarkupOutboundTextLinks>()},
        {"inboundbasiclinks", Make<MarkupInboundBasicLinks>()},
        {"outboundbasiclinks", Make<MarkupOutboundBasicLinks>()},
        {"outboundweblinks", Make<MarkupWebLinks>()},
        {"every", Make<MarkupEvery>()},
        {"any", Make<MarkupAny>()},
        {"count", Make<MarkupCount>()},
        {"sum", Make<MarkupSum>()},
        {"min", Make<MarkupMin>()},
        {"max", Make<MarkupMax>()},
        {"mean", Make<MarkupMean>()},
        // Conditions, predicates and note values.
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
        // Similar notes and word clouds.
        {"similarto", Make<MarkupSimilar>()},
        {"cloud", Make<MarkupCloud>()},
        {"notecloud", Make<MarkupCloud>()},
        {"sectioncloud", Make<MarkupCloudSection>()},
        {"documentcloud", Make<MarkupCloudDocument>()},
    };
    return makers;
}

// Rebuilds the source text of an element that is not made. Empty parentheses are lost, since empty
// arguments look the same as none.
std::string Unknown(std::string const& name, std::string const& arguments) {
    std::string text = "^";
    // A name that starts with a letter is set off by a space, so "^foo(a)" is written as "^
    // foo(a)", while a name starting with another character directly follows the caret. The empty
    // check must come before name[0] is read.
    if (!name.empty() && std::isalpha(static_cast<unsigned char>(name[0]))) text += ' ';
    text += name;
    if (!arguments.empty()) text += "(" + arguments + ")";
    return text;
}

}  // namespace

std::unique_ptr<ExportElement> MarkupExportElement::Create(std::string const& name,
                                                           std::string const& arguments,
                                                           std::istream& stream) {
    // Has to come before the "if" case, whose constructor takes the stream and may parse further
    // elements from it. Past the limit even a known name becomes text, which ends the recursion.
    if (ExportElementParser::TooDeep()) return std::make_unique<LiteralElement>(Unknown(name, arguments));
    // The only element that receives the stream, from which its clauses are read after the
    // condition. It is therefore not in the table, whose functions take two strings.
    if (name == "if") return std::make_unique<MarkupIf>(name, arguments, stream);
    auto found = Makers().find(name);
    if (found != Makers().end()) return found->second(name, arguments);
    // A misspelt name shows up in the output as text instead of stopping the export.
    return std::make_unique<LiteralElement>(Unknown(name, arguments));
}

}  // namespace weft
