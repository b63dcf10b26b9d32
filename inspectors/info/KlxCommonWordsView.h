#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/graphics/SRect.h"
#include "model/reading/Lynx.h"

namespace weft {

class DC;

// One word placed in the cloud.
struct CommonWord {
    std::string word;
    std::int64_t count = 0;
    double fontSize = 0;
    SRect rect;
};

// The word cloud: words in their order, each sized by the square root of its count, packed left
// to right into bands, the largest size shrunk until the cloud fits. y grows downwards.
class KlxCommonWordsView {
public:
    static constexpr double kLargest = 48;
    static constexpr double kSmallest = 18;
    static constexpr char kFont[] = "HelveticaNeue";
    // The width of a word at a font size.
    using Measure = std::function<double(std::string const& word, double size)>;

    KlxCommonWordsView();
    explicit KlxCommonWordsView(Measure measure) : measure_(std::move(measure)) {}

    void setBounds(SRect const& bounds) { bounds_ = bounds; }
    SRect bounds() const { return bounds_; }
    void setWords(std::vector<WordRecord> words);
    void resized(SRect const& bounds);
    std::vector<CommonWord> const& data() const { return data_; }
    double maxSize() const { return maxSize_; }
    bool overflow() const { return overflow_; }

    void draw(DC* dc) const;
    // The cloud as a one-page PDF of the bounds' size.
    std::string pdf() const;

private:
    void prepare();
    void tryLayout();
    bool createCommonWord(WordRecord const& record, CommonWord& made) const;
    void place(CommonWord& word);

    Measure measure_;
    SRect bounds_;
    std::vector<WordRecord> words_;
    std::vector<CommonWord> data_;
    double maxCount_ = 0;
    double maxSize_ = kLargest;
    double left_ = 0;
    double top_ = 0;
    double height_ = 0;
    CommonWord const* previous_ = nullptr;
    bool overflow_ = false;
};

}  // namespace weft
