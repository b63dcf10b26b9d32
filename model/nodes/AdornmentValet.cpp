#include "model/nodes/AdornmentValet.h"

#include <algorithm>

#include "model/nodes/Node.h"

namespace weft {

namespace {

// Map units per text point.
constexpr double kUnitsPerPoint = 0.03125;
// Inset of the rows from the adornment's sides.
constexpr double kInset = 0.5;
// Offset between notes piled in the corner when they do not fit.
constexpr double kPileStep = 0.1;

}  // namespace

AdornmentValet::AdornmentValet(Node* adornment, NodeVector const& notes) : adornment_(adornment) {
    for (Node* note : notes)
        if (note != nullptr && !note->IsAdornment()) notes_.push_back(note);
}

void AdornmentValet::Do() {
    origin_ = {adornment_->GetDouble("Xpos"), adornment_->GetDouble("Ypos")};
    width_ = adornment_->GetDouble("Width");
    height_ = adornment_->GetDouble("Height");
    Sort();
    std::vector<SPoint> targets(notes_.size(), origin_);

    // Room for the title, and the subtitle when there is one.
    double const textSize = adornment_->GetDouble("MapTextSize");
    double margin = textSize * 1.2 + 18;
    if (!adornment_->GetString("Subtitle").empty()) margin += textSize;

    double const left = origin_.x + kInset;
    double const right = origin_.x + width_ - kInset;
    double const bottom = origin_.y + height_;
    double x = left;
    double y = origin_.y + margin * kUnitsPerPoint;
    double nextRow = y;
    double overflow = 0;
    for (std::size_t i = 0; i < notes_.size(); ++i) {
        Node const* note = notes_[i];
        if (!note->IsValid()) continue;
        double const w = note->GetDouble("Width");
        if (x != left && x + w > right) {
            x = left;
            y = nextRow;
        }
        targets[i] = {x, y};
        nextRow = std::max(nextRow, y + note->GetDouble("Height"));
        // Notes in a row touch, without a gap.
        if (x + w < right) {
            x += w;
        } else {
            x = left;
            y = nextRow;
        }
        if (y >= bottom) {
            targets[i] = {origin_.x + kInset + overflow, origin_.y + 1.0 + overflow};
            overflow += kPileStep;
        }
    }
    for (std::size_t i = 0; i < notes_.size(); ++i) Place(notes_[i], targets[i].x, targets[i].y);
}

void AdornmentValet::Place(Node* note, double x, double y) {
    if (note == nullptr || !note->IsValid()) return;
    note->SetDouble("Xpos", x);
    note->SetDouble("Ypos", y);
}

// The adornment's own sort order waits for the actions facet; until then the notes keep the
// order they were gathered in.
void AdornmentValet::Sort() {}

}  // namespace weft
