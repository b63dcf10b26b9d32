/*
 * Checks the colour menus against a document's colour table, and the GTK text fields for their
 * caret colour and completions. A colour test builds a ColorMenus over the fixture's two popup
 * buttons and its well, changes it by text or by allowing and forbidding special entries, and then
 * reads the outcome back from those shared widgets. The field tests run on a display and act on
 * the widgets directly: text goes in, the completer asks its delegate, and the offered completions
 * are read from the completer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/menus/PopupButton.h"
#include "model/attributes/Colors.h"
#include "tests/model/nodes/NodesFixture.h"
#include "tests/platform/Waits.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "views/controls/ColorMenus.h"
#include "views/controls/gtk/KlxAutocompletingSearchField.h"
#include "views/controls/gtk/KlxAutocompletingTextField.h"
#include "views/controls/gtk/KlxTextField.h"

namespace weft::test {
namespace {

class ColorMenusTest : public DocumentTest {
protected:
    // The colours go into the table in the fixture's constructor, so they are there before a test
    // builds its ColorMenus from the document.
    ColorMenusTest() {
        document->GetColorTable()->Add("transparent", PColor::White());
        document->GetColorTable()->Add("red", PColor::FromRGB(0xffff, 0, 0));
    }

    std::shared_ptr<PopupButton> colours = std::make_shared<PopupButton>();
    std::shared_ptr<PopupButton> modifiers = std::make_shared<PopupButton>();
    ColorWell well;
};

TEST_F(ColorMenusTest, SetAndGetRoundTripAModifiedNamedColour) {
    ColorMenus menus(document.get(), colours, modifiers, &well);
    // One text drives both buttons: "darker red" splits into the modifier "darker" and the colour
    // "red", and Get joins them again. Setting plain "red" afterwards must also drop the modifier,
    // or Get would still answer "darker red".
    menus.Set("darker red");
    EXPECT_EQ(colours->SelectedTitle(), "red");
    EXPECT_EQ(modifiers->SelectedTitle(), "darker");
    EXPECT_EQ(menus.Get(), "darker red");
    menus.Set("red");
    EXPECT_EQ(menus.Get(), "red");
}

TEST_F(ColorMenusTest, NormalAndTransparentCanBeRemovedOnce) {
    ColorMenus menus(document.get(), colours, modifiers, &well);
    // Counted before anything is removed. Four calls follow, but each entry can go only once, so
    // the count drops by two.
    int const count = colours->GetMenu().Count();
    menus.CannotBeNormal();
    menus.CannotBeNormal();  // the first item is no longer "normal"
    menus.CannotBeTransparent();
    menus.CannotBeTransparent();
    EXPECT_EQ(colours->GetMenu().Count(), count - 2);
    EXPECT_EQ(colours->GetMenu().IndexOf("normal"), -1);
    EXPECT_EQ(colours->GetMenu().IndexOf("transparent"), -1);
    EXPECT_NE(colours->GetMenu().IndexOf("red"), -1);
}

// The cases run on one ColorMenus in sequence, so each also proves that nothing is left over from
// the one before. The modifier button, for instance, goes off for "#ff0000" and "normal" and must
// come on again for "red".
TEST_F(ColorMenusTest, SpecialTextsSelectTheirEntriesAndColourTheWell) {
    ColorMenus menus(document.get(), colours, modifiers, &well);
    menus.CanBeAutomatic();
    struct Case {
        char const* text;
        char const* colour;
        char const* modifier;
        bool modifiable;
        PColor shown;
    };
    PColor const red = PColor::FromRGB(0xffff, 0, 0);
    // A text that is no menu entry, such as "#ff0000", selects "custom". Its 8-bit ff has to widen
    // to the full 16-bit 0xffff to match the expected red.
    for (Case const& c : {Case{"auto", "automatic", "", false, PColor::White()},
                          Case{"darker red", "red", "darker", true, document->TranslateColor("darker red")},
                          Case{"#ff0000", "custom", "", false, red},
                          Case{"normal", "normal", "", false, PColor(0xC000, 0xC000, 0xC000)},
                          Case{"red", "red", "", true, red}}) {
        SCOPED_TRACE(c.text);
        menus.Set(c.text);
        EXPECT_EQ(colours->SelectedTitle(), c.colour);
        EXPECT_EQ(modifiers->SelectedTitle(), c.modifier);
        EXPECT_EQ(modifiers->IsEnabled(), c.modifiable);
        EXPECT_EQ(well.colour.AsString(), c.shown.AsString());
        EXPECT_EQ(well.tooltip, c.text);
    }
    menus.Set("transparent");
    // The well shows transparent as almost clear, with an alpha of 0.01 instead of 0.
    EXPECT_DOUBLE_EQ(well.colour.Alpha(), 0.01);
}

TEST_F(ColorMenusTest, SpecialEntriesAreAddedOnceAndRemovedWhereverTheyStand) {
    ColorMenus menus(document.get(), colours, modifiers, &well);
    menus.CannotBeTransparent();
    // A copy of the entries taken while "transparent" is out, so that adding and removing both
    // special entries can be checked to restore exactly this list.
    std::vector<MenuItem> const before = colours->GetMenu().Items();
    menus.CanBeTransparent();
    menus.CanBeTransparent();
    // The entry goes in at a fixed place, and the second call finds it there already, so the menu
    // is only one longer than before.
    EXPECT_EQ(colours->GetMenu().IndexOf("transparent"), 3);
    EXPECT_EQ(colours->GetMenu().Count(), static_cast<int>(before.size()) + 1);
    menus.CannotBeTransparent();
    menus.CanBeAutomatic();
    menus.CanBeAutomatic();
    EXPECT_EQ(colours->GetMenu().IndexOf("automatic"), 2);
    menus.CannotBeAutomatic();
    // This has to stop the test on a mismatch, because the loop below indexes the menu by the
    // length of the old list.
    ASSERT_EQ(colours->GetMenu().Count(), static_cast<int>(before.size()));
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(colours->GetMenu().Items()[i].title, before[i].title);
}

using TextFields = DisplayTest<>;

// The caret takes the text colour only while the field is being edited and returns to black when
// editing ends. The second field shows that the white caret does not carry over from one field to
// the next.
TEST_F(TextFields, AWhiteFieldEditsWithAWhiteCaretAndAPlainOneAfterwardsWithBlack) {
    KlxTextField white;
    KlxTextField plain;
    white.setTextColor(PColor::White());
    white.becomeFirstResponder();
    EXPECT_EQ(white.caretColor(), PColor::White());
    white.resignFirstResponder();
    EXPECT_EQ(white.caretColor(), PColor::Black());
    plain.becomeFirstResponder();
    EXPECT_EQ(plain.caretColor(), PColor::Black());
}

// A field that counts its completion requests.
class CountingField : public KlxAutocompletingTextField {
public:
    int requests = 0;

protected:
    void willComplete() override { ++requests; }
};

TEST_F(TextFields, TypingAsksForCompletionsAndInsertingOneAsksNoMore) {
    CountingField field;
    std::vector<std::string> asked;
    // An empty partial word gets no completions, and any other gets the same two, whatever its
    // letters. The lambda writes to a local vector, so the vector is declared after the field but
    // must last through every edit below.
    field.completer().setDelegate([&asked](std::string const& partial) {
        asked.push_back(partial);
        return partial.empty() ? std::vector<std::string>{} : std::vector<std::string>{"$Name", "$NameAlias"};
    });
    int end = 0;
    // A length of -1 inserts the whole string, and GTK moves end past the inserted text, here from
    // 0 to 7. Placing the cursor there makes "$Na" the word being completed.
    field.insert_text("x + $Na", -1, end);
    field.set_position(end);
    ASSERT_FALSE(asked.empty());
    // Only the last request is checked, since inserting the text and moving the cursor may each
    // cause one.
    EXPECT_EQ(asked.back(), "$Na");
    EXPECT_EQ(field.completer().offered().size(), 2u);

    // Insertion replaces the partial "$Na" and leaves "x + " alone. It changes the text as typing
    // does, so the unchanged count shows that it does not start another round of completion.
    int const before = field.requests;
    field.completer().insert("$NameAlias");
    EXPECT_EQ(field.get_text(), "x + $NameAlias");
    EXPECT_EQ(field.requests, before);
}

TEST_F(TextFields, WithoutADelegateFieldsStayPlain) {
    KlxAutocompletingTextField text;
    KlxAutocompletingSearchField search;
    text.set_text("abc");
    search.set_text("abc");
    EXPECT_TRUE(text.completer().offered().empty());
    EXPECT_TRUE(search.completer().offered().empty());
    EXPECT_FALSE(text.isCompleting());
}

}  // namespace
}  // namespace weft::test
