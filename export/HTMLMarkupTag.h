#pragma once

#include <cstdint>
#include <deque>
#include <ostream>
#include <string>

namespace weft {

// One piece of markup placed at a text position.
class HTMLMarkupTag {
public:
    HTMLMarkupTag(std::string text, int32_t position, bool open)
        : text_(std::move(text)), position_(position), open_(open) {}
    virtual ~HTMLMarkupTag() = default;
    HTMLMarkupTag(HTMLMarkupTag const&) = default;
    HTMLMarkupTag& operator=(HTMLMarkupTag const&) = default;

    virtual std::string const& AsString() const { return text_; }
    virtual int32_t GetPosition() const { return position_; }
    virtual void SetPosition(int32_t position) { position_ = position; }
    virtual bool IsOpenTag() const { return open_; }
    // How many text characters to leave out right after this tag.
    virtual int32_t Skip() const { return skip_; }
    virtual void Skip(int32_t count) { skip_ = count; }

private:
    std::string text_;
    int32_t position_;
    bool open_;
    int32_t skip_ = 0;
};

class TagList : public std::deque<HTMLMarkupTag> {
public:
    // Writes every tag front to back; the larger of skip and the tags' skip counts.
    int32_t Write(std::ostream& stream, int32_t skip) const;
};

}  // namespace weft
