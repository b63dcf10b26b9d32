#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/xml/CPlacard.h"
#include "foundation/xml/XMLItem.h"
#include "foundation/xml/XMLTree.h"

struct XML_ParserStruct;

namespace weft {

class SFile;

// Whoever takes a parsed tree from a reader through Finish(client).
class XMLClient {
public:
    virtual ~XMLClient() = default;
    virtual void Read(XMLItem* root) = 0;
};

// The base of every XML reader: parses with expat into a tree of XMLItems, then hands the tree
// to the virtual Finish(), where a derived reader walks it. A failed parse answers false and
// leaves its message in ErrorMessage(): "XML error:" expat's text " at line:" the line.
// An element's attributes and text are gathered while it is open and stored with it when it
// ends, or when parsing stops, so that each is stored once, at its final size.
// A derived reader may take each element as it starts and ends, and let an element it is done
// with go from the tree, so that a big document is never held whole.
class XMLReader {
public:
    XMLReader() = default;
    XMLReader(XMLReader const&) = delete;
    XMLReader& operator=(XMLReader const&) = delete;
    virtual ~XMLReader();

    virtual bool Parse(SFile& file);
    // Reads the stream in blocks; size is the expected length, for the block size and the placard.
    virtual bool Parse(std::istream& in, int size);
    virtual bool Parse(std::string const& text);
    virtual bool Parse(char const* bytes, std::size_t length);
    // The local name of the file's root element from its first bytes, or the empty text.
    virtual std::string ProbeXML(SFile& file);
    virtual void HandleErrors(bool whileStreaming);
    // Hands the tree to the caller, who owns it from now on; GetRoot() still shows it.
    virtual std::unique_ptr<XMLItem> Release();
    virtual std::string const& ErrorMessage() const { return errorMessage_; }
    virtual void Initialize();
    virtual void Dispose();
    virtual void Reset();
    virtual void StartElement(char const* name, char const** attributes);
    virtual void EndElement(char const* name);
    virtual void CharData(char const* text, int length);
    virtual bool Finish() { return true; }
    virtual bool Finish(XMLClient& client);
    virtual long GetPos() const;
    // Every byte of 128 or more replaced by "_".
    virtual std::string Zap(std::string const& text) const;
    virtual void DeletePlacard() { placard_.reset(); }

    XMLItem* GetRoot() const { return root_; }
    static bool CouldBeXML(SFile& file);

protected:
    // An element just added to the tree, whose attributes are not stored with it yet.
    virtual void ElementStarted(XMLItem*, XMLAttributes const&) {}
    // An element that ended, complete with what it holds; answers whether the tree keeps it.
    // One that is not kept, and what it holds, are taken out and their room used again; the
    // root is always kept.
    virtual bool ElementEnded(XMLItem*) { return true; }
    // A reader that shows how far it has come on a placard of its own shows no "Reading XML..."
    // placard beside it.
    virtual bool ShowsOwnProgress() const { return false; }
    // The length of the input being parsed, as far as it is known; 0 when it is not.
    std::size_t InputSize() const { return inputSize_; }
    // The namespace and the local name of an element's name as expat reports it.
    static std::pair<std::string_view, std::string_view> SplitName(char const* name);
    // An element's local name as the tree keeps it, once the root element has started.
    std::string_view KeptKind(std::string_view namespaceName, std::string_view kind) {
        return root_->KeptKind(namespaceName, kind);
    }
    // Appends the attributes expat reports to packed as one element's run (XMLAttributes::Pack).
    void PackAttributes(char const** attributes, std::string& packed);

private:
    struct ParserFree {
        void operator()(XML_ParserStruct* parser) const;
    };
    static void OnStartElement(void* reader, char const* name, char const** attributes);
    static void OnEndElement(void* reader, char const* name);
    static void OnCharData(void* reader, char const* text, int length);
    // Runs a callback; an exception stops the parser, which then reports the input rejected.
    template <typename Callback>
    static void Guard(void* reader, Callback callback);
    // Hands bytes to expat in pieces it can take; false when it rejects them.
    bool Feed(char const* bytes, std::size_t length, bool final);
    // How many of the bytes handed so far expat holds without having scanned them to the end.
    std::size_t Unscanned(std::int64_t handed) const;
    // Stores what the innermost open element gathered with it.
    void Store();
    // Once parsing has stopped, stores what every element still open gathered and lets the tree
    // give back what it did not use.
    void EndTree() noexcept;

    // An element still open, whose packed attributes and then text are pending_ from start on;
    // added is where the tree stood before it.
    struct OpenElement {
        XMLItem* item;
        std::size_t start;
        std::size_t attributesSize;
        XMLArena::Position added;
    };

    std::unique_ptr<XML_ParserStruct, ParserFree> parser_;
    XMLItem* current_ = nullptr;
    XMLTree* root_ = nullptr;
    std::unique_ptr<XMLTree> ownedRoot_;
    std::unique_ptr<CPlacard> placard_;
    std::string errorMessage_;
    bool stopped_ = false;
    std::size_t inputSize_ = 0;
    std::vector<OpenElement> open_;
    std::string pending_;
    std::vector<XMLAttributes::Entry> attributes_;
};

}  // namespace weft
