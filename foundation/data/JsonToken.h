#pragma once

#include <map>
#include <memory>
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
    // A kind other than the eight names above makes an error token.
    JsonToken(const std::string& kind, const std::string& text);
    static JsonToken Error(const std::string& message);
    virtual ~JsonToken();
    JsonToken(const JsonToken& other);
    JsonToken& operator=(const JsonToken& other);
    // Moving hands over the subtree, so building a nested answer never copies what is inside it.
    JsonToken(JsonToken&& other) noexcept;
    JsonToken& operator=(JsonToken&& other) noexcept;

    // The text; for a string, with the escapes the parser left resolved.
    virtual std::string Value() const;
    const std::string& Kind() const;
    double AsNumber() const;
    // An array's element values joined with ";"; empty for anything else.
    std::string AsSet() const;
    std::size_t Length() const { return Items().size(); }
    bool empty() const { return Items().empty(); }

    JsonToken operator[](int i) const;
    JsonToken Get(const std::string& name) const;
    // As Get, except that a missing member answers a string holding the default.
    JsonToken Get(const std::string& name, const std::string& defaultText) const;
    bool Has(const std::string& name) const;

    bool IsArray() const { return kind_ == KindIndex::kArray; }
    bool IsObject() const { return kind_ == KindIndex::kObject; }
    bool IsString() const { return kind_ == KindIndex::kString; }
    bool IsNumber() const { return kind_ == KindIndex::kNumber; }
    bool IsError() const { return kind_ == KindIndex::kError; }

    void Set(std::vector<JsonToken> items);
    void Set(std::map<std::string, JsonToken> members);
    // The elements and the members (in name order); operator[] and Get copy one, these reach all.
    const std::vector<JsonToken>& Items() const;
    const std::map<std::string, JsonToken>& Members() const;

private:
    // In the order of the kind names above.
    enum class KindIndex : unsigned char { kNumber, kString, kObject, kArray, kFalse, kTrue, kNull, kError };
    // Only containers hold one, so a scalar token stays small.
    struct Children;
    Children& OwnChildren();

    std::string text_;
    double number_ = 0;
    std::unique_ptr<Children> children_;
    KindIndex kind_;
};

}  // namespace weft
