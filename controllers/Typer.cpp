/*
 * Keeps the prefix, a changed flag and two timer tokens in step. A key restarts both timers before
 * it edits the prefix; an edit shows the prefix at once and raises the flag, and the later update
 * asks for a match only while the flag is up. Clearing drops all of this state together.
 */
#include "controllers/Typer.h"

#include <unicode/utf8.h>

#include "controllers/Tellable.h"

namespace weft {

namespace {

bool IsCharacter(char32_t character) {
    // Surrogates, D800 to DFFF, are code points with no valid UTF-8 form.
    return character <= 0x10FFFF && !U_IS_SURROGATE(character);
}

void AppendUTF8(std::string& text, char32_t character) {
    std::uint8_t bytes[U8_MAX_LENGTH];
    std::int32_t length = 0;
    // Writes one to four bytes and advances length; U+00E9 becomes C3 A9, length 2.
    U8_APPEND_UNSAFE(bytes, length, static_cast<UChar32>(character));
    text.append(reinterpret_cast<char const*>(bytes), static_cast<std::size_t>(length));
}

// The prefix is always whole characters, so the unchecked step back is safe.
void RemoveLastCharacter(std::string& text) {
    auto const* bytes = reinterpret_cast<std::uint8_t const*>(text.data());
    std::int32_t end = static_cast<std::int32_t>(text.size());
    // Steps back over trail bytes to the lead byte, so "a" followed by U+00E9 goes from 3 bytes to
    // 1. The text must not be empty.
    U8_BACK_1_UNSAFE(bytes, end);
    text.resize(static_cast<std::size_t>(end));
}

}  // namespace

Typer::Typer(MapServices services) : services_(std::move(services)) {}

Typer::Typer(MapServices services, Typeaheader* owner) : services_(std::move(services)), typer_(owner) {}

bool Typer::keyDown(char32_t character) {
    startTimers();
    switch (character) {
        case kEnter:
        case kReturn:
            return false;
        case kEscape:
            clear();
            return true;
        case kDelete:
            if (tellable_ != nullptr) tellable_->handleBackspace();
            // The target hears of the backspace even when the prefix is empty, and the key is
            // answered as not taken even when a character was removed.
            if (!stringValue_.empty()) RemoveLastCharacter(stringValue_);
            changed();
            return false;
        default:
            // A space cannot begin a prefix, but it joins one already started.
            if (character == kSpace && stringValue_.empty()) return false;
            // A value that is no character would make the prefix invalid text.
            if (!IsCharacter(character)) return false;
            AppendUTF8(stringValue_, character);
            changed();
            return true;
    }
}

void Typer::changed() {
    if (tellable_ != nullptr) tellable_->showTypeahead();
    needsUpdate_ = true;
}

void Typer::update() {
    // Drops the token that just fired, or cancels the pending one when update is called directly.
    updateTimer_.reset();
    if (stringValue_.empty() || !needsUpdate_) return;
    if (tellable_ != nullptr) tellable_->doTypeahead();
    needsUpdate_ = false;
}

void Typer::reset() {
    clear();
}

void Typer::clear() {
    stringValue_.clear();
    needsUpdate_ = false;
    resetTimers();
    if (tellable_ != nullptr) tellable_->showTypeahead();
}

void Typer::startTimers() {
    // Keys at 0 s and 0.5 s give one match at 1.25 s and a clear at 3.5 s, as the first key's
    // tokens are dropped here.
    resetTimers();
    resetTimer_ = schedule(kResetDelay, &Typer::reset);
    updateTimer_ = schedule(kUpdateDelay, &Typer::update);
}

void Typer::resetTimers() {
    updateTimer_.reset();
    resetTimer_.reset();
}

std::shared_ptr<int> Typer::schedule(double seconds, void (Typer::*step)()) {
    auto token = std::make_shared<int>(0);
    // Without a clock no step ever runs by itself, though a token is still returned.
    if (services_.clock)
        services_.clock->schedule(seconds, [this, step, weak = std::weak_ptr<int>(token)] {
            // The typer holds the only lasting reference to the token, so destroying the typer
            // also expires it and the step never runs on a dead object.
            if (weak.lock() != nullptr) (this->*step)();
        });
    return token;
}

}  // namespace weft
