#pragma once

#include <map>
#include <string>
#include <vector>

namespace weft {

// One JSON value as the web-service clients read it. Queries never throw: asking a value for
// something it does not hold answers a token of the kind "error" whose Value() says why.
class JsonToken {
public:
    inline static const std::string kNumber{"number"};
    inline static const std::string kString{"string"};
    inline static const std::string kObject{"object"};
    inline static const std::string kArray{"array"};
    inline static const std::string kFalse{"false"};
    inline static const std::string kTrue{"true"};
    inline static const std::string kNull{"null"};
    inline static const std::string kError{"error"};

    JsonToken();  // an error with an empty text
    // A number token reads its number from the text: the longest leading decimal number, else 0.
    JsonToken(const std::string& kind, const std::string& text);
    static JsonToken Error(const std::string& message);
    virtual ~JsonToken() = default;
    JsonToken(const JsonToken&) = default;
    JsonToken& operator=(const JsonToken&) = default;

    // The text; for a string, with the escapes the parser left resolved.
    virtual std::string Value() const;
    const std::string& Kind() const { return kind_; }
    double AsNumber() const;
    // An array's element values joined with ";"; empty for anything else.
    std::string AsSet() const;
    std::size_t Length() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

    JsonToken operator[](int i) const;
    JsonToken Get(const std::string& name) const;
    // As Get, except that a missing member answers a string holding the default.
    JsonToken Get(const std::string& name, const std::string& defaultText) const;
    bool Has(const std::string& name) const;

    bool IsArray() const { return kind_ == kArray; }
    bool IsObject() const { return kind_ == kObject; }
    bool IsString() const { return kind_ == kString; }
    bool IsNumber() const { return kind_ == kNumber; }
    bool IsError() const { return kind_ == kError; }

    void Set(std::vector<JsonToken> items) { items_ = std::move(items); }
    void Set(std::map<std::string, JsonToken> members) { members_ = std::move(members); }
    // The members in name order; Get and Has reach one member, this reaches them all.
    const std::map<std::string, JsonToken>& Members() const { return members_; }

private:
    std::string kind_;
    std::string text_;
    std::vector<JsonToken> items_;
    double number_ = 0;
    std::map<std::string, JsonToken> members_;
};

}  // namespace weft
