/*
 * Ties the operator codes of the text functions and text dot operators to the node classes that
 * carry them out. Unary and binary entries name only the class as a template argument, while
 * flagged entries supply a lambda that builds the node from two operands and the parse's case
 * flag. Nothing is evaluated here; the calls only fill the factory.
 */
#include "language/text/TextNodes.h"

#include "language/parser/AAValueFactory.h"
#include "language/parser/OperatorCode.h"
#include "language/text/AADotFormat.h"
#include "language/text/AATr.h"
#include "language/text/PatternOperators.h"
#include "language/text/TextDotOperators.h"
#include "language/text/TextFunctions.h"

namespace weft {

namespace {

using F = AAValueFactory;
using Owned = AAValueFactory::Node;

}  // namespace

void RegisterTextNodes() {
    F::RegisterUnary<AAURLEncode>(op::URLEncode);
    F::RegisterUnary<AAAttributeEncode>(op::AttributeEncode);
    F::RegisterUnary<AAJSONEncode>(op::JSONEncode);
    F::RegisterUnary<AAEscapeHTML>(op::EscapeHTML);
    F::RegisterUnary<AALocale>(op::Locale);
    F::RegisterUnary<AAUTF8>(op::UTF8);
    F::RegisterUnary<AAIDEncode>(op::IDEncode);
    F::RegisterUnary<AALastWord>(op::LastWord);
    F::RegisterUnary<AAFirstWord>(op::FirstWord);
    F::RegisterUnary<AAUppercase>(op::Uppercase);
    F::RegisterUnary<AALowercase>(op::Lowercase);
    F::RegisterUnary<AACapitalize>(op::Capitalize);
    F::RegisterUnary<AASubstring>(op::Substring);
    F::RegisterUnary<AASize>(op::Size);
    F::RegisterUnary<AAEmpty>(op::Empty);
    F::RegisterUnary<AAToNumber>(op::ToNumber);
    // These two are dot operators as well, but they take no case flag, so the plain binary form is
    // enough for them.
    F::RegisterBinary<AADotFormat>(op::DotFormat);
    F::RegisterBinary<AADotSubstring>(op::DotSubstring);
    F::RegisterBinary<AAPrecision>(op::Precision);
    F::RegisterBinary<AAParagraphs>(op::Paragraphs);
    F::RegisterBinary<AAWords>(op::Words);
    F::RegisterBinary<AASplit>(op::Split);
    F::RegisterBinary<AATr>(op::Tr);
    F::RegisterBinary<AAReplace>(op::Replace);
    F::RegisterFlagged(op::DotContains, [](Owned left, Owned right, bool caseSensitive) {
        return std::make_unique<AADotContains>(left.release(), right.release(), caseSensitive);
    });
    // Both compare bytes exactly, whatever the parse's case flag.
    F::RegisterFlagged(op::DotBeginsWith, [](Owned left, Owned right, bool) {
        // The flag stays unnamed and is dropped here, because a flagged entry's lambda takes three
        // arguments while this node is built from two.
        return std::make_unique<AADotBeginsWith>(left.release(), right.release());
    });
    F::RegisterFlagged(op::DotEndsWith, [](Owned left, Owned right, bool) {
        // After release() the parameters no longer own the operands, so the raw pointers passed on
        // are the only hold on them from here.
        return std::make_unique<AADotEndsWith>(left.release(), right.release());
    });
}

}  // namespace weft
