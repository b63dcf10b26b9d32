// Parses arbitrary text as an expression and as an action and evaluates it on a note of a
// small document: nothing may crash, hang or throw. The first byte picks the case flag. The
// document is not trusted, so no command a text names is ever run.
#include <cstdint>
#include <string>

#include "fuzz/SmallDocument.h"
#include "model/expressions/Action.h"
#include "model/expressions/MatchList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static weft::fuzz::SmallDocument document;
    if (size == 0) return 0;
    bool caseSensitive = (data[0] & 1) != 0;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (std::unique_ptr<weft::AAValue> tree = weft::Action::Parse(text, caseSensitive)) {
        weft::MatchList matches;
        (void)tree->Value(document.note, matches);
        (void)tree->Value(nullptr, matches);
        (void)tree->IsValid(document.note);
        (void)tree->Error();
    }
    (void)weft::Action::Evaluate(document.note, text);
    std::shared_ptr<weft::Action> action = weft::Action::Create(text);
    weft::MatchList matches;
    if (action->IsValid(document.note)) action->Apply(document.note, matches);
    return 0;
}
