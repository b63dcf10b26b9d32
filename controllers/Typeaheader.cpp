/*
 * The typer holds the prefix and its timers, and each call here forwards to it, so no typing state
 * is kept twice.
 */
#include "controllers/Typeaheader.h"

#include "controllers/Tellable.h"
#include "controllers/Typer.h"

namespace weft {

Typeaheader::Typeaheader(Tellable* target, MapServices services)
    : typer_(std::make_unique<Typer>(std::move(services), this)) {
    // By this point typer_ exists, so the target may already call back.
    target->setTypeahead(this);
    typer_->setTellable(target);
}

// Defined here because unique_ptr needs Typer complete to delete it.
Typeaheader::~Typeaheader() = default;

std::string Typeaheader::Get() const {
    return typer_->stringValue();
}

bool Typeaheader::empty() const {
    return typer_->stringValue().empty();
}

void Typeaheader::Clear() {
    typer_->clear();
}

void Typeaheader::Update() {
    typer_->update();
}

bool Typeaheader::Typeahead(char32_t character) {
    return typer_->keyDown(character);
}

}  // namespace weft
