#include "foundation/xml/CPlacard.h"

#include <chrono>
#include <mutex>

#include "platform/Log.h"
#include "platform/MainQueue.h"

namespace weft {
namespace {

// How long work off the main thread waits for its placard to show or close: a main thread
// busy waiting for that work must not hold it up for long.
constexpr std::chrono::milliseconds kMainWait{1000};

std::mutex gMakerLock;

CPlacard::Maker& TheMaker() {
    static CPlacard::Maker maker;
    return maker;
}

void OnMain(std::function<void()> block) {
    if (!platform::RunOnMainWithTimeout(kMainWait, std::move(block)))
        platform::Log(platform::LogLevel::Warning,
                      "The progress placard waited for the main thread in vain.");
}

}  // namespace

CPlacard::CPlacard(std::string title, std::unique_ptr<Window> window)
    : title_(std::move(title)), controller_(std::move(window)) {
    if (!controller_) return;
    ChangeTitle(title_);
    OnMain([this] { controller_->showWindow(); });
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
    if (controller_) OnMain([this] { controller_->close(); });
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
