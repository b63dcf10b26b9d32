/*
 * Checks how XML text becomes a tree of items, read from a string, a stream or a file. Helper
 * classes stand around the reader: PlacardLog records the progress display, RecordingBuffer
 * records the size of each read and can fail on demand, and two subclasses of the reader watch or
 * disturb its callbacks. The tests then compare the tree, the error message with its line, the
 * reads and the progress lines. Failure tests often run the same text whole and streamed, because
 * both ways must give the same result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/files/SFile.h"
#include "foundation/xml/XMLReader.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

// Records what the reader does with progress placards while alive.
class PlacardLog {
public:
    PlacardLog() {
        // The maker captures this log and stays installed for the whole program until the
        // destructor removes it, so only one log can be in effect at a time.
        CPlacard::SetMaker([this](std::string const& title) {
            lines.push_back("create " + title);
            return std::make_unique<Recording>(this);
        });
    }
    ~PlacardLog() { CPlacard::SetMaker(nullptr); }
    std::vector<std::string> lines;

private:
    struct Recording : CPlacard {
        explicit Recording(PlacardLog* log) : log_(log) {}
        // Logs "hide" when the placard is destroyed, so that line also proves the reader let go of
        // it.
        ~Recording() override { log_->lines.push_back("hide"); }
        void SetRange(float min, float max) override {
            log_->lines.push_back("range " + std::to_string(int(min)) + " " + std::to_string(int(max)));
        }
        void Bump(float amount) override { log_->lines.push_back("bump " + std::to_string(int(amount))); }
        PlacardLog* log_;
    };
};

// A stream buffer over a text that records each block asked for and what it gave,
// and can fail once a number of bytes has been read.
class RecordingBuffer : public std::streambuf {
public:
    explicit RecordingBuffer(std::string text, size_t failAfter = std::string::npos)
        : text_(std::move(text)), failAfter_(failAfter) {}
    // The two run in parallel: entry n of given is what the request in entry n of asked received.
    std::vector<std::streamsize> asked, given;

protected:
    std::streamsize xsgetn(char* out, std::streamsize count) override {
        // The limit is checked only at the start of a block. With a limit of 32768 the first block
        // of that size still succeeds and the second throws, without being recorded.
        if (at_ >= failAfter_) throw std::runtime_error("the disk went away");
        asked.push_back(count);
        // The last block comes up short, and once the text is used up the answer is 0.
        std::streamsize n = std::min<std::streamsize>(count, text_.size() - at_);
        std::memcpy(out, text_.data() + at_, n);
        at_ += n;
        given.push_back(n);
        return n;
    }
    // Lets a stream look at the next byte without moving on, so peeking does not disturb the
    // recorded blocks.
    int_type underflow() override {
        return at_ < text_.size() ? traits_type::to_int_type(text_[at_]) : traits_type::eof();
    }

private:
    std::string text_;
    size_t failAfter_;
    size_t at_ = 0;
};

// A document of exactly the given size.
std::string DocumentOfSize(size_t size) {
    // Head and tail take 12 and 15 bytes, so the size must be at least 27; a smaller one would
    // wrap around in the unsigned subtraction.
    std::string head = "<doc>\n<item>", tail = "</item>\n</doc>\n";
    return head + std::string(size - head.size() - tail.size(), 'x') + tail;
}

// A reader that notes whether it was finished and can be made to throw from a callback.
class NotingReader : public XMLReader {
public:
    bool finished = false;
    std::string throwAt;
    bool Finish() override {
        finished = true;
        return true;
    }
    void StartElement(char const* name, char const** attributes) override {
        // Throws before the base class sees the element, so the refused one is not added to the
        // tree.
        if (!throwAt.empty() && throwAt == name) throw std::runtime_error("refused");
        XMLReader::StartElement(name, attributes);
    }
};

TEST(XMLReader, BuildsTheTree) {
    XMLReader reader;
    ASSERT_TRUE(
        reader.Parse(std::string("<?xml version=\"1.0\"?>\n<!-- a comment -->\n"
                                 "<root a=\"1\" b=\"x &amp; y\"><?pi data?>x<empty/>y<!-- gone "
                                 "--><t>&lt;&#233;&gt;<![CDATA[<raw>]]></t></root>")));
    XMLItem* root = reader.GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Kind(), "root");
    EXPECT_EQ(root->Namespace(), "");
    // The comment between x and y leaves no trace, and the pieces of text around the child
    // elements are joined.
    EXPECT_EQ(root->Text(), "xy");
    EXPECT_EQ(root->Get("b"), "x & y");
    EXPECT_EQ(root->ChildCount(), 2);
    EXPECT_EQ(root->First("empty")->Text(), "");
    // Character references, predefined entities and a CDATA section end up in one text, where the
    // brackets of <raw> are plain characters.
    EXPECT_EQ(root->First("t")->Text(), "<\u00e9><raw>");
    EXPECT_EQ(reader.ErrorMessage(), "");
}

// The default namespace covers a and b but not the unprefixed attribute plain, and the empty xmlns
// on d switches it off there. Prefixes do not show up in the kinds.
TEST(XMLReader, Namespaces) {
    XMLReader reader;
    ASSERT_TRUE(reader.Parse(std::string(
        "<a xmlns=\"urn:u\" xmlns:l=\"urn:l\"><b/><l:c l:href=\"h\" plain=\"p\"/><d xmlns=\"\"/></a>")));
    XMLItem* a = reader.GetRoot();
    EXPECT_EQ(a->Kind(), "a");
    EXPECT_EQ(a->Namespace(), "urn:u");
    ASSERT_EQ(a->ChildCount(), 3);
    EXPECT_EQ(a->Son()->Kind(), "b");
    EXPECT_EQ(a->Son()->Namespace(), "urn:u");
    XMLItem* c = a->First("c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Namespace(), "urn:l");
    EXPECT_EQ(c->Get("urn:l*href"), "h");  // attribute names stay as expat reports them
    EXPECT_EQ(c->Get("plain"), "p");
    EXPECT_EQ(a->LastChild()->Namespace(), "");
}

TEST(XMLReader, LargeStreamIsReadInBlocksUnderAPlacard) {
    PlacardLog placards;
    std::string document = DocumentOfSize(70000);
    RecordingBuffer buffer(document);
    std::istream in(&buffer);
    NotingReader reader;
    ASSERT_TRUE(reader.Parse(in, 70000)) << reader.ErrorMessage();
    EXPECT_TRUE(reader.finished);
    // The text splits into 32768 + 32768 + 4464 bytes. The short third block already tells the
    // reader that the end has come, so it does not ask a fourth time.
    EXPECT_EQ(buffer.asked, (std::vector<std::streamsize>{32768, 32768, 32768}));
    EXPECT_EQ(buffer.given, (std::vector<std::streamsize>{32768, 32768, 4464}));
    // The upper end of the range is 70000 / 32768 = 2, rounded down, yet there is one bump per
    // block, three in all.
    EXPECT_EQ(placards.lines, (std::vector<std::string>{"create Reading XML...", "range 0 2", "bump 1",
                                                        "bump 1", "bump 1", "hide"}));
    EXPECT_EQ(reader.GetRoot()->First("item")->Text().size(), 70000u - 27);
}

TEST(XMLReader, BlockSizeFollowsTheSizeHint) {
    struct Case {
        size_t length;
        int hint;
        std::vector<std::streamsize> asked;
    } cases[] = {
        {1000, 1000, {1000, 1000}},  // the second read finds the end
        {1000, 0, {32768}},         {1000, -5, {32768}},
        {1000, 65536, {32768}},     {40000, 100, {100}},  // the hint only sets the block size
    };
    for (auto const& c : cases) {
        PlacardLog placards;
        RecordingBuffer buffer(DocumentOfSize(c.length));
        std::istream in(&buffer);
        XMLReader reader;
        EXPECT_TRUE(reader.Parse(in, c.hint)) << c.hint;
        // Compares only the leading reads a case lists; the 40000-byte document takes some 400
        // blocks of 100. Taking the smaller count means that too few reads still show as a
        // difference.
        buffer.asked.resize(std::min(buffer.asked.size(), c.asked.size()));
        EXPECT_EQ(buffer.asked, c.asked) << c.hint;
        // Even a hint of 65536 brings up no placard, while the 70000 of the test above does.
        EXPECT_TRUE(placards.lines.empty()) << c.hint;
    }
}

TEST(XMLReader, MalformedInputFailsWithExpatsMessageAndLine) {
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"<doc>\n<a>text</a>\n", "XML error:no element found at line:3"},
        {"<doc>\n<a></b>\n</doc>", "XML error:mismatched tag at line:2"},
        {"", "XML error:no element found at line:1"},
        {"<a/><b/>", "XML error:junk after document element at line:1"},
        {"<a>&undefined;</a>", "XML error:undefined entity at line:1"},
    };
    for (auto const& c : cases) {
        NotingReader whole;
        EXPECT_FALSE(whole.Parse(c.text));
        EXPECT_EQ(whole.ErrorMessage(), c.message);
        EXPECT_FALSE(whole.finished);

        NotingReader streamed;
        std::istringstream in(c.text);
        EXPECT_FALSE(streamed.Parse(in, static_cast<int>(c.text.size())));
        EXPECT_EQ(streamed.ErrorMessage(), c.message);
        EXPECT_FALSE(streamed.finished);
    }
}

// Callers keep as much of a document as reads: elements still open when the parse failed keep
// the attributes and text read so far.
TEST(XMLReader, AFailedParseKeepsWhatOpenElementsGathered) {
    // Neither b nor a is closed. The closed c sits between two pieces of b's text, which must come
    // out joined as "uv".
    std::string text = "<a x=\"1\">t<b y=\"2\">u<c z=\"3\">w</c>v";
    XMLReader whole;
    EXPECT_FALSE(whole.Parse(text));
    XMLReader streamed;
    std::istringstream in(text);
    // Blocks of three bytes cut through tags and attribute values, so the reader has to carry
    // unfinished tokens from block to block.
    EXPECT_FALSE(streamed.Parse(in, 3));
    for (XMLReader* reader : {&whole, &streamed}) {
        XMLItem* a = reader->GetRoot();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->Get("x"), "1");
        EXPECT_EQ(a->Text(), "t");
        XMLItem* b = a->Son();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Get("y"), "2");
        EXPECT_EQ(b->Text(), "uv");
        ASSERT_NE(b->Son(), nullptr);
        EXPECT_EQ(b->Son()->Get("z"), "3");
        EXPECT_EQ(b->Son()->Text(), "w");
    }
}

TEST(XMLReader, AReadErrorFailsTheParse) {
    PlacardLog placards;
    RecordingBuffer buffer(DocumentOfSize(70000), 32768);
    std::istream in(&buffer);
    NotingReader reader;
    EXPECT_FALSE(reader.Parse(in, 70000));
    EXPECT_FALSE(reader.finished);
    EXPECT_EQ(reader.ErrorMessage(), "XML error:the input could not be read at line:2");
    // The placard must go away on failure as well, or it would stay on the screen.
    EXPECT_EQ(placards.lines.back(), "hide");

    // A read that fails while blocks are gathered for a long token still open.
    RecordingBuffer insideAToken("<doc>\n<picture data=\"" + std::string(200000, 'Q') + "\"/></doc>", 100000);
    // Blocks end at 32768, 65536, 98304 and 131072, so four succeed and the fifth throws with the
    // attribute value still open.
    std::istream token(&insideAToken);
    NotingReader cutShort;
    EXPECT_FALSE(cutShort.Parse(token, 200000));
    EXPECT_FALSE(cutShort.finished);
    EXPECT_EQ(cutShort.ErrorMessage(), "XML error:the input could not be read at line:2");

    RecordingBuffer failsAtOnce("<doc/>", 0);
    std::istream first(&failsAtOnce);
    NotingReader nothingRead;
    EXPECT_FALSE(nothingRead.Parse(first, 6));
    EXPECT_EQ(nothingRead.ErrorMessage(), "XML error:the input could not be read at line:1");
}

TEST(XMLReader, StreamsThatThrowOnTheirState) {
    std::istringstream good("<doc>text</doc>");
    // A stream set up like this throws when a read comes up short, and that is how the end of a
    // document normally looks. The reader must still take it as the end and not as an error.
    good.exceptions(std::ios::failbit | std::ios::badbit | std::ios::eofbit);
    XMLReader reader;
    EXPECT_TRUE(reader.Parse(good, 0)) << reader.ErrorMessage();

    RecordingBuffer buffer(DocumentOfSize(70000), 32768);
    std::istream failing(&buffer);
    // With badbit in the mask the stream passes on what its buffer threw instead of only setting
    // the bit. The outcome has to match that of an ordinary stream.
    failing.exceptions(std::ios::badbit);
    NotingReader noting;
    EXPECT_FALSE(noting.Parse(failing, 70000));
    EXPECT_FALSE(noting.finished);
    EXPECT_EQ(noting.ErrorMessage(), "XML error:the input could not be read at line:2");
}

TEST(XMLReader, AnExceptionInACallbackFailsTheParse) {
    std::string text = "<doc>\n<ok/>\n<bad/>\n<ok/>\n</doc>";
    NotingReader whole;
    whole.throwAt = "bad";
    // Nothing here catches, so the exception must not leave Parse but turn into a failed parse
    // that names the line of the bad element.
    EXPECT_FALSE(whole.Parse(text));
    EXPECT_EQ(whole.ErrorMessage(), "XML error:parsing aborted at line:3");
    EXPECT_FALSE(whole.finished);

    NotingReader streamed;
    streamed.throwAt = "bad";
    std::istringstream in(text);
    EXPECT_FALSE(streamed.Parse(in, 0));
    EXPECT_EQ(streamed.ErrorMessage(), "XML error:parsing aborted at line:3");
    EXPECT_FALSE(streamed.finished);
}

// Takes each element as it is parsed and lets go of the kinds it is told to, when they end.
class TakingReader : public XMLReader {
public:
    std::vector<std::string> events;
    std::vector<std::string> letGo;

protected:
    void ElementStarted(XMLItem* element, XMLAttributes const& attributes) override {
        std::string event = "<" + std::string(element->Kind());
        // Gives lines such as "<keep a=1", and just "<value" for an element without attributes.
        for (auto [name, value] : attributes) event += " " + std::string(name) + "=" + std::string(value);
        events.push_back(event);
    }
    bool ElementEnded(XMLItem* element) override {
        std::string_view text = element->Text();
        // Eight characters are enough to tell the texts apart and keep lines readable when a text
        // is 700000 long.
        events.push_back("/" + std::string(element->Kind()) + " " + std::string(text.substr(0, 8)));
        // Answering true keeps the element in the tree, and false lets it go once it has ended.
        return std::find(letGo.begin(), letGo.end(), element->Kind()) == letGo.end();
    }
};

// The notes let go hold texts big enough to take blocks of their own, whose room the later
// notes reuse; what is kept, before and after them, must stay whole.
TEST(XMLReader, ElementsComeAsParsedAndThoseLetGoLeaveTheTree) {
    std::string const big(300000, 'b');
    std::string const huge(700000, 'h');
    // The first note holds a value and another note, both let go before it ends, so room is given
    // back from the inside out while the outer element is still open.
    std::string text = "<doc v=\"1\"><keep a=\"1\">one</keep><note id=\"1\"><value>" + big +
                       "</value><note id=\"2\">" + huge +
                       "</note></note><keep a=\"2\">two<inner b=\"3\"/></keep>";
    // Adds 37 more notes between the second and the third keep, giving the room many chances to be
    // reused over something still needed.
    for (int i = 3; i < 40; ++i) text += "<note id=\"" + std::to_string(i) + "\">" + big + "</note>";
    text += "<keep a=\"3\">three</keep></doc>";
    TakingReader reader;
    reader.letGo = {"note", "value"};
    ASSERT_TRUE(reader.Parse(text));

    std::vector<std::string> const first = {
        "<doc v=1",       "<keep a=1", "/keep one", "<note id=1", "<value",  "/value bbbbbbbb", "<note id=2",
        "/note hhhhhhhh", "/note ",    "<keep a=2", "<inner b=3", "/inner ", "/keep two",       "<note id=3",
    };
    ASSERT_GE(reader.events.size(), first.size());
    // Only the opening events are spelled out, up to the start of note 3; the rest repeat the same
    // pattern.
    EXPECT_EQ(std::vector<std::string>(reader.events.begin(), reader.events.begin() + first.size()), first);
    EXPECT_EQ(reader.events.back(), "/doc ");

    XMLItem const* root = reader.GetRoot();
    EXPECT_EQ(root->Get("v"), "1");
    ASSERT_EQ(root->ChildCount(), 3);
    std::vector<std::string> kept;
    for (XMLItem const* child : root->Children())
        kept.push_back(std::string(child->Get("a")) + ":" + std::string(child->Text()));
    EXPECT_EQ(kept, (std::vector<std::string>{"1:one", "2:two", "3:three"}));
    // The second keep must directly follow the first, with nothing left of the notes that stood
    // between them.
    XMLItem const* inner = root->Son()->Brother()->Son();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Get("b"), "3");
    EXPECT_EQ(inner->Brother(), nullptr);
}

TEST(XMLReader, Files) {
    std::filesystem::path folder = test::TemporaryFolder();
    SFile large((folder / "large.xml").string());
    ASSERT_TRUE(large.Create(DocumentOfSize(70000)));
    {
        PlacardLog placards;
        XMLReader reader;
        EXPECT_TRUE(reader.Parse(large));
        // One line for creating, one for the range, three bumps and one for hiding.
        EXPECT_EQ(placards.lines.size(), 6u);  // the file's length is the size hint
    }
    SFile missing((folder / "missing.xml").string());
    XMLReader reader;
    EXPECT_FALSE(reader.Parse(missing));
    // Only the prefix is compared here, not the reason or the line after it.
    EXPECT_EQ(reader.ErrorMessage().rfind("XML error:", 0), 0u);
    EXPECT_EQ(reader.ProbeXML(missing), "");
    EXPECT_FALSE(XMLReader::CouldBeXML(missing));
}

// Long encoded pictures make single tokens that span many blocks; each is read whole, from a file
// or from memory, and the file's placard still advances once per block read.
TEST(XMLReader, TokensSpanningManyBlocksReadFromAFileOrFromMemory) {
    std::filesystem::path folder = test::TemporaryFolder();
    std::string run(300000, 'Q');
    // The marks make a misplaced block visible. Since 32768 leaves 1 when divided by 7, losing or
    // repeating a block would shift them, which a run of equal letters would hide.
    for (size_t i = 0; i < run.size(); i += 7) run[i] = 'z';
    using Read = std::string (*)(XMLItem const* root);
    // Each case places the long run in a different kind of token and supplies the function that
    // fetches the part of the tree where it belongs. The comment case expects only the two line
    // breaks around it.
    struct Case {
        std::string document;
        Read read;
        std::string expected;
    } cases[] = {
        {"<doc>\n<picture data=\"" + run + "\"/><after/>\n</doc>",
         [](XMLItem const* root) { return std::string(root->Son()->Get("data")); }, run},
        {"<doc>\n<p" + run + "/><after/>\n</doc>",
         [](XMLItem const* root) { return std::string(root->Son()->Kind()); }, "p" + run},
        {"<doc>\n<!--" + run + "--><after/>\n</doc>",
         [](XMLItem const* root) { return std::string(root->Text()); }, "\n\n"},
        {"<doc>\n<![CDATA[" + run + "]]><after/>\n</doc>",
         [](XMLItem const* root) { return std::string(root->Text()); }, "\n" + run + "\n"},
    };
    for (auto const& c : cases) {
        // Names the failing case by its first 20 characters, as the whole document would flood the
        // output.
        SCOPED_TRACE(c.document.substr(0, 20));
        SFile file((folder / "long.xml").string());
        ASSERT_TRUE(file.Create(c.document));
        PlacardLog placards;
        XMLReader reader;
        ASSERT_TRUE(reader.Parse(file)) << reader.ErrorMessage();
        EXPECT_EQ(c.read(reader.GetRoot()), c.expected);
        EXPECT_EQ(reader.GetRoot()->LastChild()->Kind(), "after");

        // The picture document has 300039 bytes, which gives nine full blocks and a short tenth:
        // range 0 to 9 and ten bumps. With an exact multiple the extra read would come back empty
        // and still count.
        size_t blocks = c.document.size() / 32768 + 1;  // the last read finds the end
        std::vector<std::string> expected{"create Reading XML...",
                                          "range 0 " + std::to_string(c.document.size() / 32768)};
        expected.insert(expected.end(), blocks, "bump 1");
        expected.push_back("hide");
        EXPECT_EQ(placards.lines, expected);

        XMLReader fromMemory;
        ASSERT_TRUE(fromMemory.Parse(c.document)) << fromMemory.ErrorMessage();
        EXPECT_EQ(c.read(fromMemory.GetRoot()), c.expected);
        EXPECT_EQ(fromMemory.GetRoot()->LastChild()->Kind(), "after");
    }
}

TEST(XMLReader, ProbeLooksAtTheFirstBytesOnly) {
    std::filesystem::path folder = test::TemporaryFolder();
    struct Case {
        std::string content;
        std::string root;
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n<kelpforge xmlns=\"urn:k\" version=\"2\">" + std::string(50, ' '),
         "kelpforge"},
        {"<veska " + std::string(300, ' ') + "a=\"1\"><note/></veska>", ""},  // start tag ends after byte 255
        {"<doc><unfinished", "doc"},
        {"plain text", ""},
        {"", ""},
    };
    // The probe needs just a complete first start tag within its window. So "<doc><unfinished"
    // gives doc although it would not parse, and a tag padded beyond the window gives nothing.
    for (auto const& c : cases) {
        SFile file((folder / "probe.xml").string());
        ASSERT_TRUE(file.Create(c.content));
        XMLReader reader;
        EXPECT_EQ(reader.ProbeXML(file), c.root) << c.content;
        // Both answers must agree: a file could be XML exactly when the probe finds a root name.
        EXPECT_EQ(XMLReader::CouldBeXML(file), !c.root.empty()) << c.content;
    }
    SFile fixture(test::TestData("xml/probe-100.xml").string());
    // Confirms the stored sample still has its expected length before the probe's answer is
    // judged.
    EXPECT_EQ(fixture.GetLength(), 100);
    XMLReader reader;
    EXPECT_EQ(reader.ProbeXML(fixture), "kelpforge");
}

TEST(XMLReader, OwnershipOfTheTree) {
    std::unique_ptr<XMLItem> kept;
    {
        XMLReader reader;
        ASSERT_TRUE(reader.Parse(std::string("<a><b/></a>")));
        kept = reader.Release();
        // After the release the reader still points to the tree but no longer owns it, so this
        // pointer is good only while kept lives.
        EXPECT_EQ(reader.GetRoot(), kept.get());
    }
    // The reader is gone by now, so a released tree must not depend on anything the reader held.
    EXPECT_EQ(kept->Son()->Kind(), "b");

    XMLReader reader;
    ASSERT_TRUE(reader.Parse(std::string("<first/>")));
    // Drops the first tree, after which the same reader can parse another document from the start.
    reader.Reset();
    EXPECT_EQ(reader.GetRoot(), nullptr);
    ASSERT_TRUE(reader.Parse(std::string("<second/>")));
    EXPECT_EQ(reader.GetRoot()->Kind(), "second");

    struct Client : XMLClient {
        // Copies the name into a string of its own, so the client does not depend on the tree
        // afterwards.
        void Read(XMLItem* root) override { kind = root->Kind(); }
        std::string kind;
    } client;
    EXPECT_TRUE(reader.Finish(client));
    EXPECT_EQ(client.kind, "second");
}

TEST(XMLReader, Zap) {
    XMLReader reader;
    // Works on bytes: the accented letter has two in UTF-8 and the check mark three, and each
    // becomes one underscore, while ASCII, blanks and the exclamation mark included, stays.
    EXPECT_EQ(reader.Zap("caf\u00e9 \u2713!"), "caf__ ___!");
    EXPECT_EQ(reader.Zap("plain"), "plain");
}

}  // namespace
}  // namespace weft
