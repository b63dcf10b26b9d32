/*
 * Checks the menus and completions from which a user picks a value: fills and badges read from
 * picture folders, prototypes and attributes read from a document, and words completed in a code
 * field. The picture tests point the built-in folder at a temporary one and fill it with empty
 * files. The others use a document, which the fixture itself hands to the picker as its model.
 * Menus are built into an SMenu, and the tests read the result back from the popup button or
 * contextual menu behind it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/SFile.h"
#include "foundation/menus/ContextualMenu.h"
#include "foundation/menus/PopupButton.h"
#include "foundation/menus/SMenu.h"
#include "model/attributes/AttributeInfo.h"
#include "tests/support/TestSupport.h"
#include "tests/views/map/drawing/DrawingNotes.h"
#include "views/controls/BadgeMenu.h"
#include "views/controls/CodeCompletion.h"
#include "views/controls/FillMenu.h"
#include "views/controls/Hypertextable.h"
#include "views/controls/KlxAttributePicker.h"
#include "views/controls/PrototypeMenu.h"

namespace weft::test {
namespace {

namespace fs = std::filesystem;

// User and built-in picture folders of their own, emptied after each case.
class PictureMenus : public ::testing::Test {
protected:
    PictureMenus() {
        char const* bundle = std::getenv("WEFTWANDER_BUNDLE_FOLDER");
        bundle_ = bundle != nullptr ? bundle : "";
        // Environment variables belong to the whole process, so the old value is kept and the
        // destructor puts it back for later tests.
        setenv("WEFTWANDER_BUNDLE_FOLDER", builtIn_.c_str(), 1);
    }
    ~PictureMenus() override {
        setenv("WEFTWANDER_BUNDLE_FOLDER", bundle_.c_str(), 1);
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code error;
        fs::remove_all(builtIn_, error);
        // The user's folders are emptied as well, since a picture left there would turn up in the
        // next case's menu.
        for (SFile const& folder : {SFile::UserFillFolder(), SFile::UserBadgeFolder()})
            fs::remove_all(folder.UnixPath(), error);
    }

    // The file is empty. That is enough for the menus, which list pictures by file name.
    static void Touch(fs::path const& folder, std::string const& name) {
        fs::create_directories(folder);
        std::ofstream(folder / name) << "";
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        // A separator is written as "-", so one list shows both the titles and where the sections
        // divide.
        for (MenuItem const& item : popup->GetMenu().Items()) titles.push_back(item.separator ? "-" : item.title);
        return titles;
    }

    fs::path builtIn_ = fs::path(TemporaryFolder()) / "bundle";
    std::shared_ptr<PopupButton> popup = std::make_shared<PopupButton>();
    SMenu menu{popup};

private:
    std::string bundle_;
};

TEST_F(PictureMenus, AUserFillHidesTheBuiltInOneOfTheSameName) {
    Touch(SFile::UserFillFolder().UnixPath(), "wood.jpg");
    Touch(builtIn_ / "fill", "wood.png");
    Touch(builtIn_ / "fill", "stone.jpg");
    FillMenu fills(&menu);
    fills.Build();
    fills.Build();  // once only
    // Two files are called wood, with different extensions, but the name is listed once.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"none", "normal", "-", "-", "stone", "wood"}));
}

TEST_F(PictureMenus, WithoutUserFillsOnlyTheBuiltInOnesFollow) {
    Touch(builtIn_ / "fill", "stone.jpg");
    FillMenu(&menu).Build();
    // Here no user folder is made, and a single separator stands before the fills.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"none", "normal", "-", "stone"}));
}

TEST_F(PictureMenus, UserBadgesArePNGFilesWhateverTheCaseOfTheExtension) {
    Touch(SFile::UserBadgeFolder().UnixPath(), "X.PNG");
    Touch(SFile::UserBadgeFolder().UnixPath(), "notes.txt");
    Touch(builtIn_ / "badges", "star.png");
    BadgeMenu badges(&menu);
    badges.Build();
    // The extension is matched in any case and left out of the title, and the text file is passed
    // over. The user's badges come first, then a separator and the built-in ones. Separators count
    // as items, so "X" is item 3.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"none", "normal", "-", "X", "-", "star"}));
    // An empty file is no image: no thumbnail.
    EXPECT_EQ(popup->GetMenu().Item(3)->icon, nullptr);
}

// The fixture is itself a Hypertextable, so a test can pass "this" wherever a control needs
// something that leads to the document.
class ValueMenus : public DrawingNotes, public Hypertextable {
protected:
    Hypertext* hypertext() const override { return document.get(); }
};

TEST_F(ValueMenus, PrototypesAreListedInOrderWithTheCurrentSelectedAndLoopsDisabled) {
    Node* note = Make("note");
    Node* first = Make("First");
    Node* looping = Make("Looping");
    Node* hidden = Make("Hidden");
    for (Node* prototype : {first, looping, hidden}) prototype->SetBoolean("IsPrototype", true);
    hidden->SetBoolean("Private", true);
    // Looping already takes the note as its prototype. Were the note to take Looping in turn, each
    // would inherit from the other, so that item is listed but disabled.
    looping->SetPrototype(note);
    note->SetPrototype(first);

    std::shared_ptr<PopupButton> popup = std::make_shared<PopupButton>();
    SMenu menu(popup);
    PrototypeMenu prototypes(&menu, document.get(), first, note);
    prototypes.Build();
    std::vector<std::string> titles;
    for (MenuItem const& item : popup->GetMenu().Items()) titles.push_back(item.separator ? "-" : item.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"none", "-", "First", "Looping"}));
    EXPECT_EQ(popup->SelectedTitle(), "First");
    EXPECT_TRUE(popup->GetMenu().Item(2)->enabled);
    EXPECT_FALSE(popup->GetMenu().Item(3)->enabled);
    // The list holds prototypes alone, without "none" or the separator. The private one is left
    // out here and makes three below.
    EXPECT_EQ(prototypes.GetPrototypeList().size(), 2);

    PrototypeMenu none(&menu, document.get(), nullptr, nullptr);
    // Comes before Build(), which gathers the prototypes.
    none.IncludePrivateNotes(true);
    none.Build();
    EXPECT_EQ(popup->SelectedTitle(), "none");
    EXPECT_EQ(none.GetPrototypeList().size(), 3);
}

TEST_F(ValueMenus, AContextualMenuChecksTheCurrentPrototypeAndSendsTheChoice) {
    Node* note = Make("note");
    Node* prototype = Make("P");
    prototype->SetBoolean("IsPrototype", true);
    ContextualMenu menu;
    PrototypeMenu(&menu, document.get(), prototype, note).Build();
    std::shared_ptr<Menu> items = menu.GetMenu();
    ASSERT_EQ(items->Count(), 3);
    // A contextual menu has no selected title to show, so the current prototype gets a check mark
    // instead. It is item 2, after "none" and the separator.
    EXPECT_TRUE(items->Item(2)->checked);
    EXPECT_EQ(items->Item(2)->action, "doPrototypeMenu:");
}

TEST_F(ValueMenus, ThePickerFindsAnAttributeByTheStartOfItsNameInAnyCase) {
    auto categories = std::make_shared<PopupButton>();
    auto attributes = std::make_shared<PopupButton>();
    KlxAttributePicker picker;
    picker.setCategoryButton(categories);
    picker.setAttributeButton(attributes);
    picker.setModel(this);
    picker.updateCategoryButton();
    picker.updateAttributeButton();
    EXPECT_EQ(categories->SelectedTitle(), "General");
    EXPECT_EQ(picker.attribute(), attributes->SelectedTitle());

    // The expected name is asked of the document, so the test does not depend on which attributes
    // it has or on their order.
    std::string const first = AttributeInfo(document.get()).AttributesStartingWith("na").front();
    for (char const* typed : {"na", "NA"}) {
        // The picker is put back to a known start each time. Otherwise the second spelling could
        // pass on what the first one had left.
        picker.setCategory("General");
        picker.setAttribute("");
        picker.updateAttributeButton();
        picker.findAttributeNamed(typed);
        EXPECT_EQ(picker.attribute(), first);
        EXPECT_EQ(attributes->SelectedTitle(), first);
        EXPECT_EQ(categories->SelectedTitle(), AttributeInfo(document.get()).CategoryForAttribute(first));
    }
    picker.findAttributeNamed("zzzz");
    // A name that matches nothing leaves the earlier choice as it was.
    EXPECT_EQ(picker.attribute(), first);

    // Starts at 7, which is neither expected answer, so the checks show that the call wrote to it:
    // -1 with several completions for "Name", and 0, the index of the only one, for "zebra".
    int preselected = 7;
    EXPECT_GT(picker.completions("Name", preselected).size(), 1u);
    EXPECT_EQ(preselected, -1);
    AttributeInfo(document.get()).CreateBasicAttribute("Zebrafish", "User", true, AttributeType::kString);
    EXPECT_EQ(picker.completions("zebra", preselected), std::vector<std::string>{"Zebrafish"});
    EXPECT_EQ(preselected, 0);
}

TEST_F(ValueMenus, TheDefaultCategoryIsUserOnceTheDocumentHasUserAttributes) {
    KlxAttributePicker picker;
    auto categories = std::make_shared<PopupButton>();
    picker.setCategoryButton(categories);
    picker.setModel(this);
    picker.updateCategoryButton();
    EXPECT_EQ(categories->SelectedTitle(), "General");
    AttributeInfo(document.get()).CreateBasicAttribute("Mood", "User", true, AttributeType::kString);
    // Clearing the category makes the next update choose a default again. By then the document has
    // a user attribute, so the choice moves from General to User.
    picker.setCategory("");
    picker.updateCategoryButton();
    EXPECT_EQ(categories->SelectedTitle(), "User");
}

TEST_F(ValueMenus, ACodeFieldCompletesByWhatStandsBeforeTheWord) {
    std::vector<std::string> const attributes = AttributeInfo(document.get()).AttributesStartingWith("Na");
    ASSERT_FALSE(attributes.empty());
    // The numbers are the start and length of the word being completed, here "Na" after the dollar
    // sign. That sign limits the completions to attributes.
    EXPECT_EQ(CodeCompletions(document.get(), "$Na", 1, 2), attributes);
    // Without a document the dollar sign makes no difference: the result is that of the bare word.
    EXPECT_EQ(CodeCompletions(nullptr, "$Na", 1, 2), CodeCompletions(document.get(), "Na", 0, 2));
    EXPECT_TRUE(CodeCompletions(document.get(), "\"Na", 1, 2).empty());
    EXPECT_TRUE(CodeCompletions(document.get(), "'Na", 1, 2).empty());
    // The nine characters from 1 are "Name.fo(x". The bracket inside them means that there is
    // nothing to complete.
    EXPECT_TRUE(CodeCompletions(document.get(), "$Name.fo(x", 1, 9).empty());
    for (std::string const& name : CodeCompletions(document.get(), "$Name.form", 1, 9))
        EXPECT_EQ(name.rfind("Name.", 0), 0u) << name;
    // The loop above would also pass on an empty list, so this makes sure that there was something
    // to check.
    EXPECT_FALSE(CodeCompletions(document.get(), "$Name.form", 1, 9).empty());
    // A plain word may stand anywhere in a completion, not just at its start.
    for (std::string const& name : CodeCompletions(document.get(), "x+si", 2, 2))
        EXPECT_NE(name.find("si"), std::string::npos) << name;
}

}  // namespace
}  // namespace weft::test
