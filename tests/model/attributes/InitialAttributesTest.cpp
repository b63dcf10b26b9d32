/*
 * Checks what a new document holds once its services have filled it: the tree of built-in
 * attributes, the colour table and the link types. The services are installed globally and take
 * effect when a Hypertext is constructed, so every test installs them first, builds the document
 * next and puts the earlier services back at the end. The configuration tests also point two
 * environment variables at temporary folders and write files there before the document is made.
 * Link types are recorded by a test double, so that their names can be compared in the order of
 * loading.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/xml/XMLItem.h"
#include "model/attributes/BasicAttribute.h"
#include "model/attributes/CachedAttribute.h"
#include "model/attributes/Colors.h"
#include "model/attributes/InitialAttributesForVeska.h"
#include "model/attributes/InitialAttributesHelp.h"
#include "model/attributes/NoteBoundAttributes.h"
#include "model/attributes/Props.h"
#include "model/links/LinkTypes.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"
#include "model/values/ColorValue.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

namespace fs = std::filesystem;
using T = AttributeType;

// The names of the link types a document was given.
class RecordingLinkTypes : public LinkTypes {
public:
    // Records the name whatever the element's tag is, so the lists compared below show which
    // elements the loader passed on and in what order.
    void Add(XMLItem const* element) override { names.push_back(std::string(element->Get("name"))); }
    std::vector<std::string> names;
};

// Supplies the real attribute construction together with the recording link types. It has to be
// installed before a document is constructed, because LinkTypeNames relies on the document holding
// the recording class.
class BuiltInServices : public DocumentServices {
public:
    std::shared_ptr<HypertextConstructionHelp> MakeConstructionHelp(Hypertext* document) const override {
        return std::make_shared<InitialAttributesHelp>(document);
    }
    std::shared_ptr<LinkTypes> MakeLinkTypes() const override {
        return std::make_shared<RecordingLinkTypes>();
    }
};

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(char const* name, std::string const& value) : name_(name) {
        // The old value is copied into a string because the setenv call that follows may
        // invalidate the pointer getenv returned. The flag tells a variable that was unset from
        // one that was set to empty text.
        if (char const* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value.c_str(), 1);
    }
    // Restores the exact earlier state: a variable that did not exist is removed again, not left
    // behind as an empty one.
    ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive this object. The users below pass string
    // literals, which do.
    char const* name_;
    std::string old_;
    bool had_ = false;
};

class BuiltIn : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so found_ already holds the earlier services
    // when the new ones replace them. Reading them inside the body after Install would save the
    // test's own services instead.
    BuiltIn() { DocumentServices::Install(std::make_shared<BuiltInServices>()); }
    ~BuiltIn() override { DocumentServices::Install(found_); }

    std::shared_ptr<DocumentServices const> found_ = DocumentServices::Installed();

    std::vector<std::string> LinkTypeNames(Hypertext const& document) const {
        // The cast is unchecked. It holds only for a document constructed while BuiltInServices
        // was installed, since that is what makes its link types a RecordingLinkTypes.
        return static_cast<RecordingLinkTypes&>(*document.GetLinkTypes()).names;
    }
};

TEST(ProgramServices, GiveADocumentTheBuiltInAttributes) {
    auto found = DocumentServices::Installed();
    // Uses the plain DocumentServices, not the test's subclass, to show that the base class alone
    // already gives a document its attributes. The inner block ends the document's life before the
    // earlier services return.
    DocumentServices::Install(std::make_shared<DocumentServices>());
    {
        Hypertext document;
        Attribute* xpos = document.AttributeStorage()->Get("Xpos");
        EXPECT_TRUE(xpos != nullptr && xpos->GetType() == AttributeType::kNumber);
    }
    DocumentServices::Install(found);
}

TEST_F(BuiltIn, MakesTheCategoriesAndTheirAttributes) {
    Hypertext document;
    Props& props = *document.AttributeStorage();
    std::vector<std::string> top;
    // Son gives the first child and Brother the next one, with null at the end of the row. The
    // loop thus collects the top level in its stored order, in which the placeholder
    // "NoSuchAttribute" comes last.
    for (Attribute* a = props.Root()->Son(); a != nullptr; a = a->Brother()) top.push_back(a->Name());
    EXPECT_EQ(top, (std::vector<std::string>{"System", "User", "NoSuchAttribute"}));

    std::vector<std::string> groups;
    int attributes = 0;
    for (Attribute* group = props.Get("System")->Son(); group != nullptr; group = group->Brother()) {
        groups.push_back(group->Name());
        EXPECT_FALSE(group->IsEditable()) << group->Name();
        // Groups are attributes themselves and so have a type. "Agent" is the one group of boolean
        // type; the other twenty are strings.
        EXPECT_EQ(group->GetType(), group->Name() == "Agent" ? T::kBoolean : T::kString) << group->Name();
        EXPECT_EQ(group->VisibleInEditor(), group->Name() != "Internal");
        // Starts empty for each group, so the first name passes the comparison below. As that
        // comparison is strict, it rules out a repeated name within a group as well as a wrong
        // order.
        std::string previous;
        for (Attribute* a = group->Son(); a != nullptr; a = a->Brother(), ++attributes) {
            EXPECT_FALSE(a->HasChildren()) << a->Name();
            EXPECT_LT(previous, a->Name());  // sorted
            previous = a->Name();
        }
    }
    EXPECT_EQ(groups, (std::vector<std::string>{
                          "Agent",      "Appearance", "Events",    "General",    "Grid",    "HTML",
                          "Internal",   "Iris",       "Map",       "Net",        "Outline", "People",
                          "References", "Sandbox",    "Scrivener", "Simplenote", "Sorting", "TextFormat",
                          "Textual",    "Weblog",     "Weftwander"}));
    EXPECT_EQ(attributes, 329);
    // A new registry counts 1 before anything is added. "System" and "User" add 2, then come 21
    // groups and their 329 attributes, 353 in all. "NoSuchAttribute" is in the tree but not in
    // this sum.
    EXPECT_EQ(props.GetCount(), 1 + 2 + 21 + 329);
    EXPECT_FALSE(props.Get("User")->HasChildren());
    EXPECT_FALSE(props.Get("User")->IsEditable());
}

// One attribute of each group, against the built-in table.
TEST_F(BuiltIn, EachGroupMatchesTheTable) {
    struct Case {
        char const* name;
        char const* category;
        int type;
        char const* initial;  // the default as text
        bool editable, inherits, visible;
        // The expected result of GetChangeFacets, compared as a whole, so an extra bit fails the
        // row just as a lacking one does.
        std::uint64_t bits;
    } const cases[] = {
        {"Alias", "Internal", T::kUnsigned, "0", false, true, false, 0},
        {"AgentPriority", "Agent", T::kNumber, "1", true, false, true, 0x1},
        {"Name", "General", T::kString, "untitled", true, false, true, 0x1001},
        {"Wordcount", "Textual", T::kNumber, "0", false, true, false, 0},
        {"Border", "Appearance", T::kNumber, "2", true, true, true, 0x1},
        {"IrisRadius", "Iris", T::kNumber, "1", true, true, true, 0x1},
        {"Shape", "Appearance", T::kString, "", true, true, true, 0x1001},
        {"OutlineTextSize", "Outline", T::kNumber, "100", true, true, true, 0x1201},
        {"LastFetched", "Net", T::kDate, "never", false, false, true, 0},
        {"TextPaneWidth", "TextFormat", T::kNumber, "-1", true, true, true, 0},
        {"SortTransform", "Sorting", T::kString, "case-sensitive", true, true, true, 0x1001},
        {"HTMLCloud3Start", "HTML", T::kString, "<span style=\"font-size: 1.4em\" >", true, true, true, 0},
        {"TimelineGridColor", "Events", T::kColor, "#009090", true, true, true, 0},
        {"GeocodedAddress", "Internal", T::kString, "", true, true, true, 0},
        {"ReferenceURL", "References", T::kURL, "", true, true, true, 0},
        {"MyInterval", "Sandbox", T::kInterval, "00:00", true, true, true, 0},
        {"ScrivenerIndexCardFileExension", "Scrivener", T::kString, "", true, true, false, 0},
        {"SimplenoteModified", "Simplenote", T::kDate, "never", true, true, true, 0},
        {"Requirements", "Weftwander", T::kAction, "", true, true, true, 0},
        {"mt_allow_pings", "Weblog", T::kNumber, "1", true, true, true, 0},
        {"GridColor", "Grid", T::kColor, "#ffffff", true, true, true, 0x1001},
    };
    Hypertext document;
    for (auto const& c : cases) {
        Attribute* a = document.AttributeStorage()->Get(c.name);
        // An assertion, not an expectation: without a valid definition the comparisons that follow
        // would say nothing about this row, so the test stops and prints the name.
        ASSERT_TRUE(a->IsValid()) << c.name;
        EXPECT_EQ(a->Father()->Name(), c.category) << c.name;
        EXPECT_EQ(a->GetType(), c.type) << c.name;
        EXPECT_EQ(a->GetDefaultValueAsString(), c.initial) << c.name;
        EXPECT_EQ(a->IsEditable(), c.editable) << c.name;
        EXPECT_EQ(a->CanInherit(), c.inherits) << c.name;
        EXPECT_EQ(a->VisibleInEditor(), c.visible) << c.name;
        EXPECT_EQ(a->GetChangeFacets(), c.bits) << c.name;
    }
}

TEST_F(BuiltIn, KindsAndDefaultsThatNeedAClosePeek) {
    Hypertext document;
    Props& props = *document.AttributeStorage();
    Attribute* place = props.Get("WindowPlace");
    EXPECT_TRUE(place->IsPreferenceAttribute());
    // A preference attribute is told apart by its kind, as its type is kNoType, for which
    // NameOfType gives empty text.
    EXPECT_EQ(place->GetKind(), PreferenceAttribute::kWindowPlace);
    EXPECT_EQ(place->GetType(), T::kNoType);
    EXPECT_EQ(Attribute::NameOfType(place->GetType()), "");
    EXPECT_EQ(props.Get("MapBackgroundColor2")->GetKind(), PreferenceAttribute::kMapBackgroundColor2);
    EXPECT_EQ(props.Get("Prototype")->GetChangeFacets(), 0x1205u);
    // The casts check the concrete class behind a name. A plain attribute of the right type would
    // pass the table test above and still lack the behaviour of these classes.
    EXPECT_NE(dynamic_cast<PrototypeAttribute*>(props.Get("Prototype")), nullptr);
    EXPECT_NE(dynamic_cast<ShadowAttribute*>(props.Get("Shadow")), nullptr);
    EXPECT_NE(dynamic_cast<TimelineScaleColor2Attribute*>(props.Get("TimelineScaleColor2")), nullptr);
    EXPECT_NE(dynamic_cast<ChildCountAttribute*>(props.Get("ChildCount")), nullptr);

    // A colour default read as a colour, beside colour attributes whose defaults are plain text.
    EXPECT_NE(dynamic_cast<ColorValue const*>(props.Get("Color")->GetTheDefaultValue().get()), nullptr);
    // "CaptionColor" keeps its default as the plain text "blue", not as a ColorValue, so code that
    // reads defaults can't assume the value class from the kind of attribute.
    EXPECT_EQ(dynamic_cast<ColorValue const*>(props.Get("CaptionColor")->GetTheDefaultValue().get()),
              nullptr);
    EXPECT_EQ(props.Get("CaptionColor")->GetDefaultValueAsString(), "blue");
    EXPECT_EQ(props.Get("Height")->GetTheDefaultValue()->AsDouble(), 1.86);

    // The old names read the values of the attributes that replaced them.
    Node* note = Node::Create("note", document.Root());
    // The value is written under one name and read under the other. A "LeafTip" with storage of
    // its own would miss the 0.25.
    note->Set("Tip", "0.25");
    EXPECT_EQ(note->Get("LeafTip")->AsDouble(), 0.25);
    EXPECT_EQ(props.Get("LeafBend")->GetTheDefaultValue()->AsDouble(), 0.0);
    EXPECT_EQ(note->GetString("Name"), "note");
}

TEST_F(BuiltIn, TheTextAndItsCountsComeFromTheNotesText) {
    Hypertext document;
    Node* note = Node::Create("note", document.Root());
    // The apostrophe stays inside a word while hyphens divide: "don't", "a", "x", "y" and "z" make
    // 5 words. The length counts every character, 5 + 1 + 1 + 1 + 5 = 13, spaces and punctuation
    // included.
    note->Set("Text", "don't a x-y-z");
    EXPECT_EQ(NodeText(note).GetText(), "don't a x-y-z");
    EXPECT_EQ(note->GetLong("WordCount"), 5);
    EXPECT_EQ(note->GetLong("TextLength"), 13);
    EXPECT_EQ(note->GetLong("ImageCount"), 0);
    // Now the text is changed through NodeText and read through the attribute, the reverse of the
    // first step. The word count must follow, so a count remembered from the earlier text would
    // fail here.
    NodeText(note).SetText("one two");
    EXPECT_EQ(note->GetString("Text"), "one two");
    EXPECT_EQ(note->GetLong("WordCount"), 2);
    // Removing the attribute empties the note's text too, which shows that "Text" has no separate
    // copy on the note.
    note->Remove("Text");
    EXPECT_EQ(NodeText(note).GetText(), "");
}

TEST_F(BuiltIn, NamedColoursComeFromTheBundlesScheme) {
    Hypertext document;
    Colors& colours = *document.GetColorTable();
    EXPECT_TRUE(colours.Has("warm gray dark"));
    EXPECT_EQ(document.TranslateColor("red"), PColor(0xffff, 0, 0));
    // The default colour of a note names an entry of the bundle's table.
    EXPECT_NE(document.TranslateColor(document.AttributeStorage()->Get("Color")->GetDefaultValueAsString()),
              PColor::BadColor());
}

// A bundle and a support folder of the test's own, each with the files given.
class ConfigFiles : public BuiltIn {
protected:
    static void Write(fs::path const& file, std::string const& text) {
        fs::create_directories(file.parent_path());
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file. A document made on the next line can therefore read the complete
        // text.
        std::ofstream(file) << text;
    }
    static std::string ColoursFile(std::string const& name) {
        return "<colors><color name=\"" + name + "\" color=\"#102030\" /></colors>";
    }
    static std::string LinkTypesFile(std::string const& name) {
        // Writes two entries, the second under a tag of another name. For "user" the loader must
        // deliver "user" and "user too", so it may not select elements by their tag.
        return "<linkTypes><linkType name=\"" + name + "\" /><anything name=\"" + name +
               " too\" /></linkTypes>";
    }

    // The order of these members matters. They are initialised as declared, and the two
    // environment objects take their values from the folders, so the folders must come first. All
    // four exist before a test body constructs its document.
    fs::path bundle_ = test::TemporaryFolder();
    fs::path support_ = test::TemporaryFolder();
    ScopedEnv bundleEnv_{"WEFTWANDER_BUNDLE_FOLDER", bundle_.string()};
    ScopedEnv supportEnv_{"WEFTWANDER_SUPPORT_FOLDER", support_.string()};
};

TEST_F(ConfigFiles, ASchemeInTheBundleMeansColorsXmlIsNotRead) {
    // The scheme mixes a colour with elements that set attribute defaults, one by its own tag and
    // one through a "default" element naming the attribute. Both texts have blanks or a line break
    // around them, which must be trimmed: " paper " becomes "paper".
    Write(bundle_ / "color schemes/Weftwander/Weftwander.klc",
          "<scheme><color name=\"scheme\" color=\"#ff0000\" /><mapbackgroundfill> paper </mapbackgroundfill>"
          "<default attribute=\"Badge\">\n star </default><mapfont>Ignored</mapfont></scheme>");
    Write(bundle_ / "config/colors.xml", ColoursFile("bundle"));
    Write(support_ / "config/colors.xml", ColoursFile("user"));
    Hypertext document;
    // Exactly one entry proves that neither colors.xml was merged in, although both the bundle and
    // the support folder have one.
    EXPECT_EQ(document.GetColorTable()->Entries().size(), 1u);
    EXPECT_TRUE(document.GetColorTable()->Has("scheme"));
    EXPECT_EQ(document.AttributeStorage()->Get("MapBackgroundFill")->GetDefaultValueAsString(), "paper");
    EXPECT_EQ(document.AttributeStorage()->Get("Badge")->GetDefaultValueAsString(), "star");
}

TEST_F(ConfigFiles, TheUsersFilesWinOverTheBundles) {
    Write(bundle_ / "config/colors.xml", ColoursFile("bundle"));
    Write(bundle_ / "config/linkTypes.xml", LinkTypesFile("bundle"));
    {
        // With no file in the support folder yet, the bundle's files are used. The block ends this
        // document before the user's files are written, and the second document has to read the
        // folders afresh.
        Hypertext document;
        EXPECT_TRUE(document.GetColorTable()->Has("bundle"));
        EXPECT_EQ(LinkTypeNames(document), (std::vector<std::string>{"bundle", "bundle too"}));
    }
    Write(support_ / "config/colors.xml", ColoursFile("user"));
    Write(support_ / "config/linkTypes.xml", LinkTypesFile("user"));
    Hypertext document;
    // The user's file replaces the bundle's as a whole. Merging the two would leave "bundle" in
    // the table and fail here.
    EXPECT_FALSE(document.GetColorTable()->Has("bundle"));
    EXPECT_TRUE(document.GetColorTable()->Has("user"));
    EXPECT_EQ(LinkTypeNames(document), (std::vector<std::string>{"user", "user too"}));
}

TEST_F(ConfigFiles, UnreadableColoursStillLetTheLinkTypesLoad) {
    // The closing tag is left out on purpose, so the file is not well-formed XML. A failure while
    // reading colours must not stop the steps that load link types and attributes.
    Write(bundle_ / "config/colors.xml", "<colors><color name=\"half\" color=\"#ffffff\" />");
    Write(bundle_ / "config/linkTypes.xml", LinkTypesFile("kept"));
    Hypertext document;
    EXPECT_EQ(LinkTypeNames(document), (std::vector<std::string>{"kept", "kept too"}));
    EXPECT_EQ(document.AttributeStorage()->GetCount(), 1 + 2 + 21 + 329);
}

TEST_F(ConfigFiles, MissingFilesLeaveTheTablesEmpty) {
    // Both folders exist but are empty. Construction still has to succeed, and the attributes are
    // present because they don't depend on these files.
    Hypertext document;
    EXPECT_TRUE(document.GetColorTable()->Entries().empty());
    EXPECT_TRUE(LinkTypeNames(document).empty());
    EXPECT_TRUE(document.AttributeStorage()->Get("Color")->IsValid());
}

}  // namespace
}  // namespace weft
