#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace weft {

class KlxInternet;

// A request address made of a base and query parameters, sent as a GET or a POST through a
// KlxInternet that keeps the response and error for the caller.
class URL {
public:
    // With a network object of its own.
    explicit URL(std::string base);
    // Through the given network object, whose response and error the caller reads afterwards.
    URL(std::string base, std::shared_ptr<KlxInternet> internet);
    virtual ~URL();
    URL(URL const&) = delete;
    URL& operator=(URL const&) = delete;

    virtual void Add(std::string const& name, std::string const& text);
    virtual void Add(std::string const& name, std::int32_t number);
    // The body of the answer, whatever its status; empty when none came.
    virtual std::string Post(std::string const& body, double timeoutSeconds);
    virtual std::string Get(double timeoutSeconds);
    // The text between double quotes, a backslash before each double quote inside it.
    virtual std::string Quoted(std::string const& text) const;
    // The base, then "?name=value" pairs joined by "&" in the order added. Characters that
    // would end or change a pair (& = + % # space, control and non-ASCII bytes) are
    // percent-encoded; everything else goes as given.
    virtual std::string URLWithQuery() const;

    // The text with the bytes that would break a query or form value percent-encoded.
    static std::string Escaped(std::string const& text);

private:
    std::string base_;
    std::vector<std::string> names_;
    std::vector<std::string> values_;
    std::shared_ptr<KlxInternet> internet_;
};

}  // namespace weft
