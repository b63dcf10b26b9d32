/*
 * Finds the words of a text that an enchant dictionary rejects. ICU splits the text into words,
 * and each one goes to the dictionary as UTF-8 while its position is kept in UTF-16 units. The
 * broker and dictionary are opened on first use and kept until destruction.
 */
#include "textpane/SpellChecker.h"

#include <enchant.h>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <clocale>
#include <memory>

namespace weft {

namespace {

// The user's language as enchant names it: "de_DE" of "de_DE.UTF-8".
std::string LocaleLanguage() {
    // A null second argument only queries the locale and changes nothing.
    const char* locale = std::setlocale(LC_MESSAGES, nullptr);
    std::string language = locale != nullptr ? locale : "";
    language = language.substr(0, language.find_first_of(".@"));
    return language.empty() || language == "C" || language == "POSIX" ? "en_US" : language;
}

}  // namespace

SpellChecker::SpellChecker(std::string language)
    : language_(language.empty() ? LocaleLanguage() : std::move(language)) {}

::str_enchant_dict* SpellChecker::dictionary() const {
    // Loaded when first asked for: a dictionary takes a good part of a second to load, which
    // a window showing no text to check should not wait for.
    if (opened_) return dictionary_;
    // Set before the attempt, so a missing broker or dictionary is remembered as null and not
    // looked for again.
    opened_ = true;
    broker_ = enchant_broker_init();
    if (broker_ != nullptr && enchant_broker_dict_exists(broker_, language_.c_str()))
        dictionary_ = enchant_broker_request_dict(broker_, language_.c_str());
    return dictionary_;
}

SpellChecker::~SpellChecker() {
    // The dictionary belongs to the broker, so it is released first.
    if (dictionary_ != nullptr) enchant_broker_free_dict(broker_, dictionary_);
    if (broker_ != nullptr) enchant_broker_free(broker_);
}

std::vector<SpellChecker::Word> SpellChecker::misspelled(std::string_view utf8) const {
    std::vector<Word> found;
    if (utf8.empty()) return found;
    ::str_enchant_dict* dictionary = this->dictionary();
    if (dictionary == nullptr) return found;
    const icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> words(
        icu::BreakIterator::createWordInstance(icu::Locale::getDefault(), status));
    if (U_FAILURE(status)) return found;
    words->setText(text);
    int32_t start = words->first();
    for (int32_t end = words->next(); end != icu::BreakIterator::DONE; start = end, end = words->next()) {
        // The status describes the piece that ends at the current boundary. Skipping still runs
        // the loop's step, so start moves on past the piece.
        if (words->getRuleStatus() < UBRK_WORD_LETTER) continue;  // spaces, punctuation, numbers
        std::string word;
        text.tempSubStringBetween(start, end).toUTF8String(word);
        // Zero means the word is known. In "Helo world", with "world" known and "Helo" not, the
        // result is the single entry {0, 4}.
        if (enchant_dict_check(dictionary, word.c_str(), static_cast<ssize_t>(word.size())) != 0)
            found.push_back({static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)});
    }
    return found;
}

}  // namespace weft
