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

template <typename T>
void Unary(int code) {
    F::RegisterUnary(code, [](Owned operand) { return std::make_unique<T>(operand.release()); });
}

template <typename T>
void Binary(int code) {
    F::RegisterBinary(
        code, [](Owned left, Owned right) { return std::make_unique<T>(left.release(), right.release()); });
}

}  // namespace

void RegisterTextNodes() {
    Unary<AAURLEncode>(op::URLEncode);
    Unary<AAAttributeEncode>(op::AttributeEncode);
    Unary<AAJSONEncode>(op::JSONEncode);
    Unary<AAEscapeHTML>(op::EscapeHTML);
    Unary<AALocale>(op::Locale);
    Unary<AAUTF8>(op::UTF8);
    Unary<AAIDEncode>(op::IDEncode);
    Unary<AALastWord>(op::LastWord);
    Unary<AAFirstWord>(op::FirstWord);
    Unary<AAUppercase>(op::Uppercase);
    Unary<AALowercase>(op::Lowercase);
    Unary<AACapitalize>(op::Capitalize);
    Unary<AASubstring>(op::Substring);
    Unary<AASize>(op::Size);
    Unary<AAEmpty>(op::Empty);
    Unary<AAToNumber>(op::ToNumber);
    Binary<AADotFormat>(op::DotFormat);
    Binary<AADotSubstring>(op::DotSubstring);
    Binary<AAPrecision>(op::Precision);
    Binary<AAParagraphs>(op::Paragraphs);
    Binary<AAWords>(op::Words);
    Binary<AASplit>(op::Split);
    Binary<AATr>(op::Tr);
    Binary<AAReplace>(op::Replace);
    F::RegisterFlagged(op::DotContains, [](Owned left, Owned right, bool caseSensitive) {
        return std::make_unique<AADotContains>(left.release(), right.release(), caseSensitive);
    });
    // Both compare bytes exactly, whatever the parse's case flag.
    F::RegisterFlagged(op::DotBeginsWith, [](Owned left, Owned right, bool) {
        return std::make_unique<AADotBeginsWith>(left.release(), right.release());
    });
    F::RegisterFlagged(op::DotEndsWith, [](Owned left, Owned right, bool) {
        return std::make_unique<AADotEndsWith>(left.release(), right.release());
    });
}

}  // namespace weft
