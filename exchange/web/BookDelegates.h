#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace weft {

class Hypertext;

// The book panel as its requests see it; told on the main thread.
class BookReceiver {
public:
    virtual ~BookReceiver() = default;
    virtual void showISBNInfo(std::string const& reply) = 0;
    virtual void showBookCover(std::string const& data) = 0;
};

// Fetches one address for the book panel on the document's network queue and hands a
// successful answer to the panel on the main thread, unless the panel has closed meanwhile.
// A failed request hands over nothing. Made, started and closed on the main thread.
class BookDelegate : public std::enable_shared_from_this<BookDelegate> {
public:
    static constexpr double kTimeout = 15;

    BookDelegate(BookReceiver* controller, std::size_t limit) : controller_(controller), limit_(limit) {}
    virtual ~BookDelegate() = default;
    BookDelegate(BookDelegate const&) = delete;
    BookDelegate& operator=(BookDelegate const&) = delete;

    void start(Hypertext& document, std::string const& url);
    // The panel goes: an answer arriving later goes nowhere.
    void controllerIsClosing() { controller_ = nullptr; }

protected:
    virtual void deliver(BookReceiver& controller, std::string const& data) const = 0;

private:
    BookReceiver* controller_;
    std::size_t limit_;
};

// The book-data service's answer, as text.
class ISBNDBDelegate : public BookDelegate {
public:
    static constexpr std::size_t kLimit = 1024 * 1024;
    explicit ISBNDBDelegate(BookReceiver* controller) : BookDelegate(controller, kLimit) {}

protected:
    void deliver(BookReceiver& controller, std::string const& data) const override {
        controller.showISBNInfo(data);
    }
};

// A cover image's bytes.
class BookCoverDelegate : public BookDelegate {
public:
    static constexpr std::size_t kLimit = 5 * 1024 * 1024;
    explicit BookCoverDelegate(BookReceiver* controller) : BookDelegate(controller, kLimit) {}

protected:
    void deliver(BookReceiver& controller, std::string const& data) const override {
        controller.showBookCover(data);
    }
};

}  // namespace weft
