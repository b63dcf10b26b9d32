/*
 * Builds the settings window for a document, or for the global preferences when the document is
 * null, and keeps one per document in a map. The constructor gives the panes their settings,
 * builds a view for each, lets install fill the panes, and then copies their state into the
 * widgets. After that a widget's handler passes the user's choice to its pane, and where the
 * pane's state has to be shown again, a refresh method copies it back. Closing tells the current
 * pane, takes the window out of the map and leaves its deletion for later.
 */
#include "app/settings/gtk/KlxSettingsWindowController.h"

#include <gtkmm/adjustment.h>
#include <gtkmm/dropdown.h>
#include <gtkmm/fontchooserdialog.h>
#include <gtkmm/scale.h>
#include <gtkmm/stringlist.h>
#include <gtkmm/togglebutton.h>
#include <pangomm/fontdescription.h>

#include <map>
#include <vector>

#include "formats/settings/Prefs.h"
#include "foundation/graphics/DC.h"
#include "platform/LetGoLater.h"

namespace weft {

namespace {

// Null is a valid key and stands for the window of the global preferences. An entry owns its
// window until the close callback set in Show moves it out.
std::map<Hypertext*, std::unique_ptr<KlxSettingsWindowController>>& Windows() {
    static std::map<Hypertext*, std::unique_ptr<KlxSettingsWindowController>> windows;
    return windows;
}

// The box is managed, so the container it is added to takes ownership; each view method returns
// its box for install to put in the stack.
Gtk::Box& Column() {
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 6);
    box->set_margin(12);
    return *box;
}

// A pop-up of the choices, showing the chosen one (the first for a value none stands for);
// choosing an item stores its index.
void Choices(Gtk::Box& into, char const* label, Gtk::DropDown& popup, std::vector<Glib::ustring> const& items,
             int chosen, std::function<void(int)> set) {
    into.append(*Gtk::make_managed<Gtk::Label>(label));
    popup.set_model(Gtk::StringList::create(items));
    // The selection is set before the handler is connected, so showing a stored value never calls
    // set. With three items, 2 selects the last one, while 3 fails the test and stores nothing.
    if (chosen >= 0 && chosen < static_cast<int>(items.size()))
        popup.set_selected(static_cast<guint>(chosen));
    // The handler holds popup by reference, so the pop-up has to outlive the connection; callers
    // pass members of the window.
    popup.property_selected().signal_changed().connect([&popup, set = std::move(set)] {
        // An empty selection is reported as GTK_INVALID_LIST_POSITION, which would reach set as -1
        // after the cast.
        if (popup.get_selected() != GTK_INVALID_LIST_POSITION) set(static_cast<int>(popup.get_selected()));
    });
    into.append(popup);
}

// A field of whole numbers from low to high, showing the stored value.
void Number(Gtk::Box& into, char const* label, Gtk::SpinButton& field, double low, double high, double shown,
            std::function<void(double)> set) {
    into.append(*Gtk::make_managed<Gtk::Label>(label));
    // Value and limits arrive together, with a step of 1, and before signal_value_changed is
    // connected, so filling the field does not write the setting back.
    field.set_adjustment(Gtk::Adjustment::create(shown, low, high, 1));
    field.set_digits(0);
    field.set_numeric(true);
    field.signal_value_changed().connect([&field, set = std::move(set)] { set(field.get_value()); });
    into.append(field);
}

Gtk::CheckButton& Check(Gtk::Box& into, char const* label, bool on, std::function<void(bool)> set) {
    auto* check = Gtk::make_managed<Gtk::CheckButton>(label);
    check->set_active(on);
    // Connected after set_active, so building the view does not store the value it has just read.
    check->signal_toggled().connect([check, set = std::move(set)] { set(check->get_active()); });
    into.append(*check);
    return *check;
}

}  // namespace

// Each binding reports its own ColorSender, which tells the pane which of the three controls the
// user touched. The lambdas copy changed, because the function it refers to need not outlive the
// constructor call.
KlxSettingsWindowController::ColorRow::ColorRow(ColorControls& controls,
                                                std::function<void(ColorSender)> const& changed)
    : colours(controls.colours, [changed] { changed(ColorSender::kColorPopup); }),
      modifiers(controls.modifiers, [changed] { changed(ColorSender::kModifierPopup); }),
      well(controls.well, [changed] { changed(ColorSender::kWell); }) {
    box.set_spacing(6);
    box.append(modifiers.widget());
    box.append(colours.widget());
    box.append(well.widget());
}

void KlxSettingsWindowController::addColorRow(Gtk::Box& into, char const* label, ColorControls& controls,
                                              std::function<void(ColorSender)> changed) {
    into.append(*Gtk::make_managed<Gtk::Label>(label));
    // The pane's handler runs first and the rows are read again afterwards, so the widgets show
    // what the handler left in the controls.
    auto row = std::make_unique<ColorRow>(controls, [this, changed = std::move(changed)](ColorSender sender) {
        changed(sender);
        refreshColors();
    });
    into.append(row->box);
    // Rows live on the heap, so their boxes and bindings stay at one address while the vector
    // grows.
    colorRows_.push_back(std::move(row));
}

// Goes over the rows of all panes, not just the one touched, so a caller need not know which
// controls a change has reached.
void KlxSettingsWindowController::refreshColors() {
    for (auto const& row : colorRows_) {
        row->colours.refresh();
        row->modifiers.refresh();
        row->well.refresh();
    }
}

KlxSettingsWindowController::KlxSettingsWindowController(Hypertext* hypertext)
    : KlxToolWindowController(hypertext),
      generalPrefs(std::make_unique<KlxSettingsGeneralViewController>()),
      textPrefs(std::make_unique<KlxSettingsTextController>()),
      mapPrefs(std::make_unique<KlxSettingsMapController>()),
      outlinePrefs(std::make_unique<KlxSettingsOutlineController>()),
      accountPrefs(std::make_unique<KlxSettingsAccountsController>()),
      colorPrefs(std::make_unique<KlxSettingsColorSchemeController>()) {
    set_title("Settings");
    // The views read the settings as they are built, before install hands them over again.
    Prefs* settings = hypertext != nullptr ? Prefs::Of(hypertext) : nullptr;
    for (KlxSettingsViewController* pane : std::initializer_list<KlxSettingsViewController*>{
             generalPrefs.get(), textPrefs.get(), mapPrefs.get(), outlinePrefs.get(), accountPrefs.get(),
             colorPrefs.get()}) {
        // When Prefs::Of gives null for a document, the global preferences stand in, just as they
        // do for a null document.
        pane->setPreferences(settings != nullptr ? settings : &Prefs::Get());
        pane->setHypertext(hypertext);
    }
    // The view is an argument, so it is fully built before install runs and calls the pane's
    // update. That lets mapView add its sizes to linkLabelPopup ahead of the update.
    install(*generalPrefs, generalView(), "general", "General");
    install(*textPrefs, textView(), "text", "Text");
    install(*mapPrefs, mapView(), "map", "Map");
    install(*outlinePrefs, outlineView(), "outline", "Outline");
    install(*accountPrefs, accountsView(), "accounts", "Accounts");
    install(*colorPrefs, colorSchemeView(), "colorScheme", "Colour scheme");
    // The panes' controls show what their first update filled in.
    creatorField.set_text(generalPrefs->creator());
    emailField.set_text(accountPrefs->simplenoteEmail());
    refreshText();
    refreshColors();
    for (auto const& popup : popups_) popup->refresh();
    interiorScaleLabel_.set_text(mapPrefs->interiorScaleValue.text);
    // Each install makes its pane the current one, so Colour scheme is current by now and show
    // does not return early. This call selects General's button and view.
    show(*generalPrefs);
}

KlxSettingsWindowController::~KlxSettingsWindowController() = default;

KlxSettingsWindowController& KlxSettingsWindowController::Show(Hypertext* hypertext) {
    // The subscript adds an empty entry for a new document, which the null test below then fills.
    // Map entries do not move, so the reference stays good while the window is being constructed.
    auto& window = Windows()[hypertext];
    if (window == nullptr) {
        window = std::make_unique<KlxSettingsWindowController>(hypertext);
        window->setOnClosed([hypertext] {
            // Deleted once the close has finished with it.
            std::shared_ptr<KlxSettingsWindowController> held = std::move(Windows()[hypertext]);
            // With the entry gone at once, Of returns null and the next Show makes a new window,
            // even while the old one is still waiting to be deleted.
            Windows().erase(hypertext);
            // This callback runs inside the window's own close signal and is itself stored in the
            // window, so deleting the window here would destroy both while they are in use.
            platform::LetGoLater(std::move(held));
        });
    }
    window->present();
    return *window;
}

KlxSettingsWindowController* KlxSettingsWindowController::Of(Hypertext* hypertext) {
    // Uses find instead of the subscript, so that asking about a document does not add an empty
    // entry for it.
    auto found = Windows().find(hypertext);
    return found != Windows().end() ? found->second.get() : nullptr;
}

void KlxSettingsWindowController::windowWillClose() {
    // The pane has to be told first, because the base method sets the current pane to null.
    if (currentPane() != nullptr) currentPane()->willClose();
    KlxToolWindowController::windowWillClose();
}

Gtk::Widget& KlxSettingsWindowController::generalView() {
    Gtk::Box& box = Column();
    box.append(*Gtk::make_managed<Gtk::Label>("Creator"));
    box.append(creatorField);
    // Stores the name on every edit, with no separate commit.
    creatorField.signal_changed().connect([this] { generalPrefs->setCreator(creatorField.get_text()); });
    Check(box, "Check spelling while typing", generalPrefs->checkSpelling(),
          [this](bool on) { generalPrefs->setCheckSpelling(on); });
    // Only 0 and 1 select the first two items. Another stored value, say 7, shows as item 2, "Does
    // nothing", and stays stored until the user picks an item.
    Choices(box, "The Enter key", enterKeyPopup,
            {"Edits the selected note's name", "Opens the inspector's action pane", "Does nothing"},
            generalPrefs->enterKeyAction() == 0 || generalPrefs->enterKeyAction() == 1
                ? generalPrefs->enterKeyAction()
                : 2,
            [this](int item) { generalPrefs->setEnterKeyAction(item); });
    return box;
}

Gtk::Widget& KlxSettingsWindowController::textView() {
    Gtk::Box& box = Column();
    box.append(textFontButton);
    textFontButton.signal_clicked().connect([this] { chooseFont(false); });
    auto& row = *Gtk::make_managed<Gtk::Box>();
    row.add_css_class("linked");
    using A = KlxSettingsTextController::Alignment;
    Gtk::ToggleButton* first = nullptr;
    for (auto [label, alignment] :
         {std::pair{"Left", A::kLeft}, {"Centre", A::kCenter}, {"Right", A::kRight}}) {
        auto* button = Gtk::make_managed<Gtk::ToggleButton>(label);
        // The first button heads the group, so pressing one button releases the others.
        if (first != nullptr) button->set_group(*first);
        if (first == nullptr) first = button;
        // Going from Left to Centre sends toggled twice, once from the button released and once
        // from the one pressed; the test lets only the pressed one store its alignment.
        button->signal_toggled().connect([this, button, alignment] {
            if (button->get_active()) textPrefs->setAlignment(alignment);
        });
        row.append(*button);
    }
    box.append(row);
    Number(box, "Paragraph spacing", paragraphSpacingField, 0, 48, textPrefs->paragraphSpacing(),
           [this](double spacing) { textPrefs->setParagraphSpacing(static_cast<int>(spacing)); });
    addColorRow(box, "Text colour", textPrefs->text,
                [this](ColorSender sender) { textPrefs->changeTextColor(sender); });
    addColorRow(box, "Background", textPrefs->background,
                [this](ColorSender sender) { textPrefs->changeBackgroundColor(sender); });
    addColorRow(box, "Link colour", textPrefs->link,
                [this](ColorSender sender) { textPrefs->changeLinkColor(sender); });
    // The binding is kept in popups_ so that the constructor can refresh it after install has
    // updated the pane.
    popups_.push_back(std::make_unique<GtkPopupBinding>(textPrefs->dateFormatButton, [this] {
        textPrefs->setDateFormat(textPrefs->dateFormatButton->SelectedIndex());
    }));
    box.append(popups_.back()->widget());
    Check(box, "Show wiki-style links", textPrefs->wikiLinks(),
          [this](bool on) { textPrefs->setWikiLinks(on); });
    Check(box, "Frame text links", textPrefs->textLinkFrames(),
          [this](bool on) { textPrefs->setTextLinkFrames(on); });
    Check(box, "Always show text links in colour", textPrefs->coloredTextLinks(),
          [this](bool on) { textPrefs->setColoredTextLinks(on); });
    Check(box, "Smart quotes", textPrefs->smartQuotes(), [this](bool on) { textPrefs->setSmartQuotes(on); });
    box.append(
        *Gtk::make_managed<Gtk::Label>("Text replacements: a shortcut, a tab, its phrase, one a line"));
    // The Tab key must type a tab here instead of moving the focus, since a tab separates a
    // shortcut from its phrase.
    textReplacementsField.set_accepts_tab(true);
    textReplacementsField.set_size_request(-1, 80);
    // The replacements go through static functions, so they do not depend on this pane object. The
    // text is set before the handler is connected, so loading it stores nothing.
    textReplacementsField.get_buffer()->set_text(KlxSettingsTextController::textReplacements());
    // Every edit stores the whole text, half-typed lines included.
    textReplacementsField.get_buffer()->signal_changed().connect([this] {
        KlxSettingsTextController::setTextReplacements(textReplacementsField.get_buffer()->get_text());
    });
    box.append(textReplacementsField);
    return box;
}

Gtk::Widget& KlxSettingsWindowController::mapView() {
    Gtk::Box& box = Column();
    box.append(mapFontButton);
    mapFontButton.signal_clicked().connect([this] { chooseFont(true); });
    auto titles = Gtk::StringList::create({"normal", "-", "plain", "lines", "gradient", "radial gradient",
                                           "diagonal gradient", "cylinder gradient"});
    auto* patterns = Gtk::make_managed<Gtk::DropDown>(titles);
    // The handler passes the item's position, and the "-" item counts: "plain" is 2 and "lines" is
    // 3. Reordering the titles would change the number passed for each.
    patterns->property_selected().signal_changed().connect(
        [this, patterns] { mapPrefs->setBackgroundPattern(static_cast<int>(patterns->get_selected())); });
    box.append(*patterns);
    for (char const* size : {"9 pt", "10 pt", "11 pt", "12 pt", "14 pt", "18 pt"})
        mapPrefs->linkLabelPopup->AddItem(size);
    popups_.push_back(std::make_unique<GtkPopupBinding>(mapPrefs->linkLabelPopup,
                                                        [this] { mapPrefs->changeLinkLabelSize(); }));
    box.append(popups_.back()->widget());
    auto* scale =
        Gtk::make_managed<Gtk::Scale>(Gtk::Adjustment::create(mapPrefs->interiorScale(), 10, 30, 1));
    scale->set_digits(0);
    // The setter runs first, so that the label is read from interiorScaleValue as it stands after
    // the change.
    scale->signal_value_changed().connect([this, scale] {
        mapPrefs->setInteriorScale(scale->get_value());
        interiorScaleLabel_.set_text(mapPrefs->interiorScaleValue.text);
    });
    box.append(*scale);
    box.append(interiorScaleLabel_);
    addColorRow(box, "Background colour", mapPrefs->color,
                [this](ColorSender sender) { mapPrefs->changeColor(sender); });
    addColorRow(box, "Second background colour", mapPrefs->color2,
                [this](ColorSender sender) { mapPrefs->changeColor2(sender); });
    Check(box, "Opaque adornments", mapPrefs->opaqueAdornments(),
          [this](bool on) { mapPrefs->setOpaqueAdornments(on); });
    // The item's index is the mode itself: "Widen it" passes 1 and "Shrink it to fit" passes 4.
    // The order of the strings therefore has to match the stored values.
    Choices(box, "After renaming a note", expandModePopup,
            {"Leave its size", "Widen it", "Make it taller", "Grow it in proportion", "Shrink it to fit"},
            mapPrefs->expandMode(), [this](int item) { mapPrefs->setExpandMode(item); });
    Choices(box, "After making a link", afterLinkingPopup,
            {"Keep the source selected", "Select the destination"}, mapPrefs->afterLinkingSelect(),
            [this](int item) { mapPrefs->setAfterLinkingSelect(item); });
    return box;
}

// Each handler here passes the new value straight to one setter; only the colour row is read back
// afterwards.
Gtk::Widget& KlxSettingsWindowController::outlineView() {
    Gtk::Box& box = Column();
    addColorRow(box, "Prototype highlight", outlinePrefs->protoColor,
                [this](ColorSender sender) { outlinePrefs->changePrototypeHighlightColor(sender); });
    Check(box, "Darken outline colours", outlinePrefs->darkOutlineColors(),
          [this](bool on) { outlinePrefs->setDarkOutlineColors(on); });
    Check(box, "Black outline text", outlinePrefs->blackOutlineText(),
          [this](bool on) { outlinePrefs->setBlackOutlineText(on); });
    Check(box, "Underline the names of aliases", outlinePrefs->shouldUnderlineAliases(),
          [this](bool on) { outlinePrefs->setShouldUnderlineAliases(on); });
    Number(box, "Outline leading", outlineLeadingField, 0, 24, outlinePrefs->outlineLeading(),
           [this](double leading) { outlinePrefs->setOutlineLeading(leading); });
    return box;
}

Gtk::Widget& KlxSettingsWindowController::accountsView() {
    Gtk::Box& box = Column();
    box.append(*Gtk::make_managed<Gtk::Label>("E-mail"));
    box.append(emailField);
    box.append(*Gtk::make_managed<Gtk::Label>("Password"));
    passwordField.set_visibility(false);
    box.append(passwordField);
    // Typing only marks the field; Enter, or closing the window, commits it.
    emailField.signal_changed().connect([this] { accountPrefs->emailField = {emailField.get_text(), true}; });
    emailField.signal_activate().connect([this] { accountPrefs->setSimplenoteEmail(emailField.get_text()); });
    // Two things are called passwordField: the window's entry and the pane's own record, a text
    // with a flag. Each edit copies the entry into the record, so the pane has the latest text
    // without touching the widget.
    passwordField.signal_changed().connect([this] {
        accountPrefs->passwordField = {passwordField.get_text(), true};
    });
    passwordField.signal_activate().connect(
        [this] { accountPrefs->setSimplenotePassword(std::string(passwordField.get_text())); });
    return box;
}

Gtk::Widget& KlxSettingsWindowController::colorSchemeView() {
    Gtk::Box& box = Column();
    // Rows are appended in the order of schemes(), so a row's index is also the index of its
    // scheme, which selectRow relies on.
    for (auto const& scheme : colorPrefs->schemes()) schemeList.append(schemeRow(scheme));
    schemeList.signal_row_selected().connect([this](Gtk::ListBoxRow* row) {
        // The row is null when the selection is cleared, and the pane is then given -1.
        colorPrefs->selectRow(row != nullptr ? row->get_index() : -1);
        refreshSchemes();
    });
    schemeSample.set_content_width(200);
    schemeSample.set_content_height(160);
    // Draws whatever the pane's sample holds at that moment, at the size GTK gives the area. The
    // QuartzDC wraps the Cairo context GTK lends for this one draw, so it must not be kept.
    schemeSample.set_draw_func([this](Cairo::RefPtr<Cairo::Context> const& cg, int width, int height) {
        QuartzDC dc(cg->cobj());
        colorPrefs->sample.draw(&dc, SRect(0, 0, width, height));
    });
    // The outcome shows only in the pane's fields, so they have to be copied to the widgets again
    // after applying.
    applyButton.signal_clicked().connect([this] {
        colorPrefs->applyColorScheme();
        refreshSchemes();
    });
    schemeDescription.set_wrap(true);
    schemeStatus.set_wrap(true);
    box.append(schemeList);
    box.append(schemeDescription);
    box.append(schemeSample);
    box.append(applyButton);
    box.append(schemeStatus);
    // No row has been selected yet, so the labels, the sample and the Apply button get their first
    // state here.
    refreshSchemes();
    return box;
}

// A scheme's row: its thumbnail, when it has one, beside its name.
Gtk::Widget& KlxSettingsWindowController::schemeRow(std::shared_ptr<KlxColorScheme> const& scheme) {
    auto& row = *Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    if (scheme->thumbnail() != nullptr) {
        auto* picture = Gtk::make_managed<Gtk::DrawingArea>();
        picture->set_content_width(kThumbnailWidth);
        picture->set_content_height(kThumbnailHeight);
        // The drawing function holds its own shared_ptr to the scheme, which keeps it alive for as
        // long as the picture may be drawn.
        picture->set_draw_func([scheme](Cairo::RefPtr<Cairo::Context> const& cg, int width, int height) {
            QuartzDC dc(cg->cobj());
            scheme->drawThumbnail(&dc, SRect(0, 0, width, height));
        });
        row.append(*picture);
    }
    row.append(*Gtk::make_managed<Gtk::Label>(scheme->name()));
    return row;
}

void KlxSettingsWindowController::refreshSchemes() {
    schemeDescription.set_text(colorPrefs->descriptionField);
    schemeStatus.set_text(colorPrefs->status);
    applyButton.set_sensitive(colorPrefs->applyEnabled);
    // GTK cannot tell that the pane's sample has changed, so the redraw has to be asked for.
    schemeSample.queue_draw();
}

// Sets both font buttons from their panes, so chooseFont need not say which of the two changed.
void KlxSettingsWindowController::refreshText() {
    textFontButton.set_label(textPrefs->fontButton.title);
    mapFontButton.set_label(mapPrefs->fontButton.title);
}

// One dialog serves both panes, and forMap picks the one that gets the font. The method returns as
// soon as the dialog is shown; the choice arrives later in the response handler.
void KlxSettingsWindowController::chooseFont(bool forMap) {
    auto* dialog = new Gtk::FontChooserDialog("Font", *this);
    dialog->set_modal(true);
    dialog->signal_response().connect([this, dialog, forMap](int response) {
        // Cancelling or closing the dialog leaves the font alone but still goes on to hide and
        // release the dialog.
        if (response == Gtk::ResponseType::OK) {
            Pango::FontDescription const font = dialog->get_font_desc();
            // Pango counts 1024 units (PANGO_SCALE) to the point, so 12288 gives 12. Dividing as
            // double keeps half sizes: 10752 gives 10.5, where whole-number division would give
            // 10.
            double const points = font.get_size() / static_cast<double>(PANGO_SCALE);
            if (forMap)
                mapPrefs->changeFont(font.get_family(), points);
            else
                textPrefs->changeFont(font.get_family(), points);
            refreshText();
        }
        dialog->hide();
        // No smart pointer owns the dialog until here. It is still sending its response signal, so
        // ownership is handed over for a later deletion instead of deleting it on the spot.
        platform::LetGoLater(std::shared_ptr<Gtk::FontChooserDialog>(dialog));
    });
    dialog->show();
}

}  // namespace weft
