#include <giomm/simpleaction.h>
#include <gtest/gtest.h>
#include <gtkmm/application.h>
#include <gtkmm/popover.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/document/KlxDocument.h"
#include "app/menus/KlxDocumentCommands.h"
#include "app/menus/MenuTable.h"
#include "app/menus/gtk/GtkMenuBar.h"
#include "app/windows/KlxWindowController.h"
#include "app/windows/gtk/GtkDocumentWindow.h"
#include "controllers/commands/KeyCommands.h"
#include "controllers/linking/gtk/GtkWebLinkPopover.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/errors/KlxError.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/platform/Waits.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "tests/textpane/TextPaneFixture.h"
#include "textpane/TextPaneController.h"
#include "textpane/TextViewCommands.h"
#include "textpane/gtk/GtkTextPane.h"
#include "views/errors/KlxErrorViewController.h"
#include "views/map/KlxMap.h"
#include "views/map/drawing/MapPolicies.h"

// Last: the X headers define names that clash with the program's.
#include "tests/app/menus/XKeyboard.h"

namespace weft {
namespace {

// Every command the text pane answers, the text view's and its controller's, is an item of the
// menu bar; the one that has none belongs to a menu not built yet.
TEST(TextPaneMenu, EveryCommandThePaneAnswersIsAnItemOfTheMenuBar) {
    std::set<std::string_view> items;
    for (MenuDefinition const& menu : MenuBarMenus())
        for (MenuSection const& section : menu.sections)
            for (MenuEntry const& entry : section) items.insert(entry.selector);
    std::set<std::string_view> const withoutItem = {"applyStamp:"};
    for (auto const* selectors : {&TextViewCommands::Selectors(), &TextPaneController::commandSelectors()})
        for (std::string_view selector : *selectors)
            EXPECT_TRUE(items.count(selector) != 0 || withoutItem.count(selector) != 0) << selector;
}

class TextMenuOverThePane : public test::TextPaneTest {};

// Without a window: each item of the Text menu is answered by the note text with the keys, and
// with a selection in an editable note each is on but the link to a note the text does not name.
TEST_F(TextMenuOverThePane, EveryItemOfTheTextMenuIsTheTextsWhileItHasTheKeys) {
    Select({Note("A", "alpha beta")});
    view->setSelectedRange({0, 5});
    auto const& menus = MenuBarMenus();
    auto const text = std::find_if(menus.begin(), menus.end(),
                                   [](MenuDefinition const& menu) { return menu.title == "Text"; });
    ASSERT_NE(text, menus.end());
    std::string_view red;
    for (MenuSection const& section : text->sections) {
        for (MenuEntry const& entry : section) {
            std::optional<MenuItemState> const state = pane->validateCommand(entry.selector, true);
            ASSERT_TRUE(state.has_value()) << entry.selector;
            EXPECT_EQ(state->enabled, entry.selector != "linkToSelection:") << entry.selector;
            if (entry.title == "Red") red = entry.selector;
        }
    }
    ASSERT_TRUE(pane->tryToPerform(red, true));
    EXPECT_TRUE(view->textStorage().AttributesAt(0).colour == KlxTextView::kBrightRed);
    EXPECT_FALSE(view->textStorage().AttributesAt(6).colour == KlxTextView::kBrightRed);
}

// The menu bar over a real window of a document read from a file.
class TextPaneMenuBar : public test::DisplayTest<> {
protected:
    static void SetUpTestSuite() {
        DisplayTest::SetUpTestSuite();
        if (!DisplayReady()) return;
        application_ =
            Gtk::Application::create("org.weftwander.TextPaneMenuTest", Gio::Application::Flags::NON_UNIQUE);
        application_->register_application();
    }
    static void TearDownTestSuite() { application_.reset(); }

    void SetUp() override {
        DisplayTest::SetUp();
        if (IsSkipped()) return;
        DocumentServices::Install(std::make_shared<DocumentServices>());
        InstallMapPolicies();
        menus.emplace(application_);
        KlxReadError error;
        ASSERT_TRUE(document->readFromURL(test::TestData("documents/three-notes.klx").string(),
                                          kKelpforgeDocument, &error))
            << error.message;
        document->makeWindowControllers(
            [](WindowDocument& owner) { return GtkDocumentWindow::Make(owner, MapServices::Platform()); });
        document->showWindows();
        menus->addDocument(document);
        controller = document->windowControllers()[0].get();
        auto* place = dynamic_cast<Gtk::Box*>(Window().content().paned().get_end_child());
        ASSERT_NE(place, nullptr);
        tabs = dynamic_cast<GtkTextTabs*>(place->get_first_child());
        ASSERT_NE(tabs, nullptr);
        Settle();
    }
    void TearDown() override {
        menus.reset();
        document->closing(nullptr);
        DocumentServices::Install(nullptr);
    }

    GtkDocumentWindow& Window() const { return dynamic_cast<GtkDocumentWindow&>(*controller->window()); }
    Glib::RefPtr<Gio::SimpleAction> Action(char const* name) const {
        return std::dynamic_pointer_cast<Gio::SimpleAction>(Window().lookup_action(name));
    }
    static void Settle() {
        test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(150));
    }

    std::optional<GtkMenuBar> menus;
    std::shared_ptr<KlxDocument> document = KlxDocument::Make(std::make_shared<test::FakeKeyring>());
    KlxWindowController* controller = nullptr;
    GtkTextTabs* tabs = nullptr;

    static inline Glib::RefPtr<Gtk::Application> application_;
};

TEST_F(TextPaneMenuBar, TheTextWithTheKeysTakesTheTextItemsAndTheViewKeepsTheRest) {
    Node* note = document->getHypertext()->Root()->Son();
    ASSERT_NE(note, nullptr);
    NodeText(note).SetText("Alpha");
    GtkMapWindow& content = Window().content();
    GtkTextPane& pane = tabs->textPane();
    content.map().selectTextTab(KlxTextTabs::kText);
    content.map().select(note);
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return pane.textView().get_buffer()->get_text() == "Alpha"; },
                                        test::kPatience));

    // Where the keys are follows the window's focus, which the display may move again a moment
    // later (as the window is made active): each move is waited for.
    auto enabledOnceSettled = [&](char const* action, bool enabled) {
        return test::PumpMainLoopUntil(
            [&] {
                menus->revalidate();
                return Action(action)->get_enabled() == enabled;
            },
            test::kPatience);
    };
    pane.textView().grab_focus();
    KlxTextView& core = pane.textView().core();
    core.setSelectedRange({0, 3});
    EXPECT_TRUE(enabledOnceSettled("strikeThrough", true));
    EXPECT_TRUE(Action("webLink")->get_enabled());
    EXPECT_EQ(menus->titleOf("win.toggleRuler"), "Show Ruler");
    Action("strikeThrough")->activate();
    EXPECT_TRUE(core.textStorage().AttributesAt(0).strikethrough);
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return !NodeText(note).GetRTFD().empty(); }, test::kPatience));
    // The note's text written back leaves the selection and the keys where they were.
    EXPECT_EQ(core.selectionRange().length, 3U);
    EXPECT_TRUE(pane.textView().is_focus());
    Action("webLink")->activate();
    ASSERT_NE(pane.linkPopover(), nullptr);
    EXPECT_TRUE(
        test::PumpMainLoopUntil([&] { return pane.linkPopover()->popover().get_mapped(); }, test::kPatience));
    pane.linkPopover()->popover().popdown();
    ASSERT_TRUE(
        test::PumpMainLoopUntil([&] { return !pane.linkPopover()->popover().get_mapped(); }, test::kPatience));

    // The view takes the keys: the text's own items are off, the view's are its own again and
    // the tabs still show the ruler.
    content.focusMap();
    EXPECT_TRUE(enabledOnceSettled("redText", false));
    EXPECT_TRUE(Action("createNote")->get_enabled());
    EXPECT_TRUE(Action("toggleRuler")->get_enabled());
    Action("toggleRuler")->activate();
    EXPECT_TRUE(pane.rulersVisible());
}

// Every window command of the menus, and every command the view's keys and clicks send, is
// answered, enabled or not, by the text while it has the keys or else by the window's chain: a
// misspelt one would be answered by neither.
TEST_F(TextPaneMenuBar, EveryCommandTheMenusAndTheViewsKeysSendIsAnsweredBySomeHandler) {
    Node* note = document->getHypertext()->Root()->Son();
    ASSERT_NE(note, nullptr);
    GtkTextPane& pane = tabs->textPane();
    Window().content().map().selectTextTab(KlxTextTabs::kText);
    Window().content().map().select(note);
    Settle();
    KlxDocumentCommands const commands(*document, [](KlxWindowController&) {});
    auto unanswered = [&](std::vector<std::string> const& selectors) {
        std::vector<std::string> left;
        for (std::string const& selector : selectors) {
            MenuItem item = MenuItem::Titled("", selector);
            std::optional<bool> answer = Window().validateInTextPane(item);
            if (!answer) answer = commands.validateMenuItem(item, controller);
            if (!answer) left.push_back(selector);
        }
        return left;
    };
    std::vector<std::string> selectors{"undoo:"};
    for (MenuDefinition const& menu : MenuBarMenus())
        for (MenuSection const& section : menu.sections)
            for (MenuEntry const& entry : section)
                if (entry.scope == MenuEntry::Scope::kWindow && entry.kind != MenuEntry::Kind::kTemplates)
                    selectors.emplace_back(entry.selector);
    selectors.insert(selectors.end(), KeyCommands::kAll.begin(), KeyCommands::kAll.end());

    pane.textView().grab_focus();
    Settle();
    std::vector<std::string> const leftByTheText = unanswered(selectors);
    Window().content().focusMap();
    Settle();
    EXPECT_EQ(unanswered(leftByTheText), std::vector<std::string>{"undoo:"});
}

// The window's view reports its error button, the text pane's, as its view state changes.
TEST_F(TextPaneMenuBar, ThePanesErrorButtonShowsTheDocumentsErrorsInTheirPopover) {
    Window().content().map().selectTextTab(KlxTextTabs::kText);
    Window().content().map().select(document->getHypertext()->Root()->Son());
    Settle();
    Gtk::Button& button = tabs->textPane().errorButton();
    EXPECT_FALSE(button.get_sensitive());
    document->errors()->ErrorList().Add(KlxError::TestError());
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return button.get_sensitive(); }, test::kPatience));

    g_signal_emit_by_name(button.gobj(), "clicked");
    Gtk::Popover* popover = nullptr;
    for (Gtk::Widget* child = button.get_first_child(); child != nullptr; child = child->get_next_sibling())
        if (auto* found = dynamic_cast<Gtk::Popover*>(child)) popover = found;
    ASSERT_NE(popover, nullptr) << "the error pop-over hangs from another button";
    EXPECT_TRUE(popover->get_visible());
}

// Real key presses, through the X server: Ctrl+B and Ctrl+I style the selected text, and the
// note keeps it; pressed again they take the style off.
TEST_F(TextPaneMenuBar, CtrlBAndCtrlIMakeTheSelectedTextBoldAndItalic) {
    Node* note = document->getHypertext()->Root()->Son();
    NodeText(note).SetText("Alpha beta");
    GtkMapWindow& content = Window().content();
    GtkTextPane& pane = tabs->textPane();
    content.map().selectTextTab(KlxTextTabs::kText);
    content.map().select(note);
    ASSERT_TRUE(test::PumpMainLoopUntil(
        [&] { return pane.textView().get_buffer()->get_text() == "Alpha beta"; }, test::kPatience));
    test::XKeyboard keyboard(Window());
    if (!keyboard.ready()) GTEST_SKIP() << "no X test extension";
    pane.textView().grab_focus();
    Settle();
    KlxTextView& core = pane.textView().core();
    core.setSelectedRange({0, 5});

    keyboard.press(XK_b, true);
    keyboard.press(XK_i, true);
    EXPECT_TRUE(core.textStorage().AttributesAt(0).bold);
    EXPECT_TRUE(core.textStorage().AttributesAt(0).italic);
    EXPECT_FALSE(core.textStorage().AttributesAt(6).bold);
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return !NodeText(note).GetRTFD().empty(); }, test::kPatience));

    keyboard.press(XK_b, true);
    EXPECT_FALSE(core.textStorage().AttributesAt(0).bold);
    EXPECT_TRUE(core.textStorage().AttributesAt(0).italic);
}

}  // namespace
}  // namespace weft
