#include "foundation/xml/CPlacard.h"

#include <mutex>

#include "platform/MainQueue.h"

namespace weft {
namespace {

std::mutex gMakerLock;

CPlacard::Maker& TheMaker() {
    static CPlacard::Maker maker;
    return maker;
}

// On the main thread: at once when called there, else as soon as the main loop comes to it.
// Work off the main thread does not wait for its window, which the block holds meanwhile: the
// main thread may be busy for a while yet, starting the program or waiting for that very work.
void OnMain(std::function<void()> block) {
    if (platform::IsMainThread())
        block();
    else
        platform::RunOnMain(std::move(block));
}

}  // namespace

CPlacard::CPlacard(std::string title, std::unique_ptr<Window> window)
    : title_(std::move(title)), controller_(std::move(window)) {
    if (!controller_) return;
    ChangeTitle(title_);
    OnMain([window = controller_] { window->showWindow(); });
}

CPlacard::~CPlacard() {
    if (controller_) Hide();
}

void CPlacard::ChangeTitle(std::string const& title) {
    title_ = title;
    if (controller_) controller_->setTitle(title_);
}

void CPlacard::Subtitle(std::string const& subtitle) {
    subtitle_ = subtitle;
    if (controller_) controller_->setSubtitle(subtitle_);
}

void CPlacard::SetRange(float min, float max) {
    set_min(min);
    set_max(max);
}

void CPlacard::Bump(float amount) {
    set_value(value_ + amount);
}

void CPlacard::Hide() {
    if (hidden_) return;
    if (controller_) OnMain([window = controller_] { window->close(); });
    hidden_ = true;
}

void CPlacard::Update() {
    if (controller_) controller_->displayIfNeeded();
}

void CPlacard::set_min(float min) {
    minimum_ = min;
    if (controller_) controller_->setMinimum(min);
}

void CPlacard::set_max(float max) {
    maximum_ = max;
    if (controller_) controller_->setMaximum(max);
}

void CPlacard::set_value(float value) {
    value_ = value;
    if (controller_) controller_->setValue(value);
}

std::unique_ptr<CPlacard> CPlacard::Create(std::string const& title) {
    Maker maker;
    {
        std::lock_guard lock(gMakerLock);
        maker = TheMaker();
    }
    return maker ? maker(title) : nullptr;
}

void CPlacard::SetMaker(Maker maker) {
    std::lock_guard lock(gMakerLock);
    TheMaker() = std::move(maker);
}

}  // namespace weft
