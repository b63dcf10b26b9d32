#include "foundation/xml/XMLReader.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "foundation/files/SFile.h"
#include "foundation/xml/PackedLength.h"

namespace weft {
namespace {

constexpr int kBlockSize = 32768;
constexpr int kPlacardThreshold = 65536;
// The most bytes handed to expat in one call, whose lengths are ints.
constexpr std::size_t kMostAtOnce = INT_MAX / 2;

}  // namespace

void XMLReader::ParserFree::operator()(XML_ParserStruct* parser) const {
    XML_ParserFree(parser);
}

XMLReader::~XMLReader() {
    Dispose();
}

void XMLReader::Initialize() {
    if (!parser_) {
        parser_.reset(XML_ParserCreateNS(nullptr, '*'));
        current_ = nullptr;
        stopped_ = false;
        if (parser_) {
            XML_SetElementHandler(parser_.get(), OnStartElement, OnEndElement);
            XML_SetCharacterDataHandler(parser_.get(), OnCharData);
            XML_SetUserData(parser_.get(), this);
        }
    }
    inputSize_ = 0;
}

void XMLReader::Dispose() {
    parser_.reset();
    DeletePlacard();
    open_.clear();
    pending_.clear();
    ownedRoot_.reset();
    root_ = nullptr;
    current_ = nullptr;
}

void XMLReader::Reset() {
    Dispose();
    Initialize();
}

std::unique_ptr<XMLItem> XMLReader::Release() {
    return std::move(ownedRoot_);
}

// expat copies what it is handed into a buffer of its own: bytes held in memory are handed over a
// block at a time, as a file's are, so that the buffer is a block's size and used again rather than
// as big as all of them, each of its pages new; a token still open is handed whole once it comes to
// half of what is handed, so that it is scanned again only a few times.
bool XMLReader::Feed(char const* bytes, std::size_t length, bool final) {
    if (!parser_) return false;
    std::int64_t handed = 0;
    do {
        std::size_t piece = std::min(
            length, std::clamp<std::size_t>(2 * Unscanned(handed), kBlockSize, kMostAtOnce));
        bool last = piece == length;
        if (XML_Parse(parser_.get(), bytes, static_cast<int>(piece), final && last) != XML_STATUS_OK)
            return false;
        bytes += piece;
        length -= piece;
        handed += static_cast<std::int64_t>(piece);
    } while (length > 0);
    return true;
}

bool XMLReader::Parse(SFile& file) {
    try {
        std::ifstream in(file.NSPath(), std::ios::binary);
        return Parse(in, static_cast<int>(std::min<std::int64_t>(file.GetLength(), INT_MAX)));
    } catch (...) {
        return false;
    }
}

// A read that fails part-way, like a callback that throws, fails the whole parse: a tree cut
// short must never be finished as if it were the document.
// expat scans a token that is still open again from its start each time it is handed more bytes,
// so blocks are read straight into its buffer and handed over only once they come to twice what it
// holds unscanned: a token that spans many blocks then costs time in proportion to its length,
// not to its square, while every other block is still handed over as soon as it is read.
bool XMLReader::Parse(std::istream& in, int size) {
    Initialize();
    inputSize_ = size > 0 ? static_cast<std::size_t>(size) : 0;
    if (size > kPlacardThreshold && !ShowsOwnProgress()) {
        placard_ = CPlacard::Create("Reading XML...");
        if (placard_) placard_->SetRange(0, static_cast<float>(size / kBlockSize));
    }
    std::size_t block = size >= 1 && size <= kBlockSize ? static_cast<std::size_t>(size) : kBlockSize;
    std::size_t mostBlocks = kMostAtOnce / block;
    std::int64_t handed = 0;
    bool accepted = true;
    bool readFailed = false;
    bool ended = false;
    while (accepted && !readFailed && !ended) {
        std::size_t blocks =
            std::clamp<std::size_t>((2 * Unscanned(handed) + block - 1) / block, 1, mostBlocks);
        auto* room = parser_
                         ? static_cast<char*>(XML_GetBuffer(parser_.get(), static_cast<int>(blocks * block)))
                         : nullptr;
        if (!room) {
            accepted = false;
            break;
        }
        std::size_t got = 0;
        for (std::size_t i = 0; i < blocks && !readFailed && !ended; ++i) {
            try {
                in.read(room + got, static_cast<std::streamsize>(block));
            } catch (...) {
                // A stream that throws on its state: the state bits below tell what happened.
            }
            if (placard_) placard_->Bump(1);
            readFailed = in.bad() || (in.fail() && !in.eof());
            got += static_cast<std::size_t>(in.gcount());
            ended = in.eof();
        }
        if (readFailed) break;
        accepted = XML_ParseBuffer(parser_.get(), static_cast<int>(got), ended) == XML_STATUS_OK;
        handed += static_cast<std::int64_t>(got);
    }
    DeletePlacard();
    EndTree();
    if (!accepted || readFailed) {
        HandleErrors(true);
        return false;
    }
    return root_ ? Finish() : false;
}

// After a parse that was not final, expat's current position is where its open token starts.
std::size_t XMLReader::Unscanned(std::int64_t handed) const {
    XML_Index at = parser_ ? XML_GetCurrentByteIndex(parser_.get()) : -1;
    return static_cast<std::size_t>(at < 0 ? handed : handed - at);
}

bool XMLReader::Parse(std::string const& text) {
    return Parse(text.data(), text.size());
}

bool XMLReader::Parse(char const* bytes, std::size_t length) {
    Initialize();
    inputSize_ = length;
    bool accepted = Feed(bytes, length, true);
    EndTree();
    if (!accepted) {
        HandleErrors(false);
        return false;
    }
    return Finish();
}

std::string XMLReader::ProbeXML(SFile& file) {
    Initialize();
    std::ifstream in(file.NSPath(), std::ios::binary);
    char bytes[255];
    in.read(bytes, sizeof bytes);
    bool accepted = Feed(bytes, static_cast<std::size_t>(in.gcount()), false);
    EndTree();
    parser_.reset();
    return accepted && root_ ? std::string(root_->Kind()) : std::string();
}

bool XMLReader::CouldBeXML(SFile& file) {
    XMLReader reader;
    return !reader.ProbeXML(file).empty();
}

void XMLReader::HandleErrors(bool) {
    XML_Error code = parser_ ? XML_GetErrorCode(parser_.get()) : XML_ERROR_NO_MEMORY;
    char const* text = code == XML_ERROR_NONE ? nullptr : XML_ErrorString(code);
    unsigned long line = parser_ ? XML_GetCurrentLineNumber(parser_.get()) : 0;
    errorMessage_ = "XML error:" + std::string(text ? text : "the input could not be read") +
                    " at line:" + std::to_string(line);
}

bool XMLReader::Finish(XMLClient& client) {
    client.Read(root_);
    return true;
}

long XMLReader::GetPos() const {
    return parser_ ? XML_GetCurrentByteIndex(parser_.get()) : 0;
}

std::string XMLReader::Zap(std::string const& text) const {
    std::string zapped = text;
    for (char& c : zapped)
        if (static_cast<unsigned char>(c) >= 128) c = '_';
    return zapped;
}

// expat reports "namespace*local"; a name without a namespace has no "*".
std::pair<std::string_view, std::string_view> XMLReader::SplitName(char const* name) {
    std::string_view full(name);
    size_t star = full.find('*');
    if (star == std::string_view::npos) return {std::string_view(), full};
    return {full.substr(0, star), full.substr(star + 1)};
}

void XMLReader::PackAttributes(char const** attributes, std::string& packed) {
    std::size_t start = packed.size();
    try {
        attributes_.clear();
        for (; attributes && attributes[0] && attributes[0][0] && attributes[1]; attributes += 2)
            attributes_.emplace_back(attributes[0], attributes[1]);
        XMLAttributes::Pack(attributes_, packed);
        if (packed.size() - start > packed::kMost) throw std::length_error("XML attributes too long");
    } catch (...) {
        packed.resize(start);
        throw;
    }
}

void XMLReader::StartElement(char const* name, char const** attributes) {
    auto [namespaceName, kind] = SplitName(name);
    XMLItem* item;
    XMLArena::Position added;
    if (current_) {
        added = root_->Now();
        item = root_->Add(current_, namespaceName, kind);
    } else {
        open_.clear();
        pending_.clear();
        ownedRoot_ = std::make_unique<XMLTree>(namespaceName, kind);
        item = root_ = ownedRoot_.get();
    }
    current_ = item;
    std::size_t start = pending_.size();
    PackAttributes(attributes, pending_);
    try {
        open_.push_back({item, start, pending_.size() - start, added});
    } catch (...) {
        pending_.resize(start);
        throw;
    }
    ElementStarted(item, XMLAttributes::Viewing(std::string_view(pending_).substr(start)));
}

void XMLReader::EndElement(char const*) {
    if (!current_) return;
    XMLItem* ended = current_;
    current_ = current_->Parent();
    if (open_.empty() || open_.back().item != ended) return;
    XMLArena::Position added = open_.back().added;
    Store();
    if (!ElementEnded(ended) && ended != root_) root_->Forget(ended, added);
}

// Text for an element whose gathering already ended, when parsing goes on after a stop, goes
// straight to the item.
void XMLReader::CharData(char const* text, int length) {
    if (!current_ || length <= 0) return;
    if (open_.empty() || open_.back().item != current_)
        return current_->AddText(text, static_cast<unsigned>(length));
    OpenElement const& open = open_.back();
    if (pending_.size() - open.start - open.attributesSize + static_cast<std::size_t>(length) > packed::kMost)
        throw std::length_error("XML text too long");
    pending_.append(text, static_cast<std::size_t>(length));
}

void XMLReader::Store() {
    OpenElement const& open = open_.back();
    std::string_view gathered = std::string_view(pending_).substr(open.start);
    if (!gathered.empty())
        root_->SetContent(open.item, gathered.substr(0, open.attributesSize),
                          gathered.substr(open.attributesSize));
    pending_.resize(open.start);
    open_.pop_back();
}

// Without room to store them, the open elements of a parse that already stopped stay empty.
void XMLReader::EndTree() noexcept {
    try {
        while (!open_.empty()) Store();
    } catch (...) {
        open_.clear();
        pending_.clear();
    }
    if (ownedRoot_) ownedRoot_->Complete();
}

template <typename Callback>
void XMLReader::Guard(void* data, Callback callback) {
    auto* reader = static_cast<XMLReader*>(data);
    if (!reader || reader->stopped_) return;
    try {
        callback(*reader);
    } catch (...) {
        reader->stopped_ = true;
        XML_StopParser(reader->parser_.get(), XML_FALSE);
    }
}

void XMLReader::OnStartElement(void* data, char const* name, char const** attributes) {
    Guard(data, [&](XMLReader& reader) { reader.StartElement(name, attributes); });
}

void XMLReader::OnEndElement(void* data, char const* name) {
    Guard(data, [&](XMLReader& reader) { reader.EndElement(name); });
}

void XMLReader::OnCharData(void* data, char const* text, int length) {
    Guard(data, [&](XMLReader& reader) { reader.CharData(text, length); });
}

}  // namespace weft
