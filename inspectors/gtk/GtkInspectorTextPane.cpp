/*
 * Lays out the five tabs that edit a note's title, subtitle, caption, hover and text settings, and
 * binds each widget to a control of the controller. An edit calls the matching change method and
 * then refreshes the whole pane, so that controls affected by the edit follow it. The controller
 * thus holds the state, and the widgets are brought into line with it by refresh, whether the call
 * comes from a handler here or from the window.
 */
#include "inspectors/gtk/GtkInspectorTextPane.h"

namespace weft {

// The controller's change methods serve several controls, told apart by an enumerator: changeColor
// by Colour, changeSize by Size and changeAlignment by Alignment. A wrong enumerator would still
// compile but change another text's setting. The sliders take their range first: 0 to 100 for the
// opacities, 1 to 400 for the sizes.
GtkInspectorTextPane::GtkInspectorTextPane(NameInspectorController& pane)
    : GtkPaneView(pane),
      pane_(pane),
      c_(pane.controls()),
      nameColour_(c_.name, [this](bool well) { pane_.changeColor(Colour::kName, well); refresh(); }),
      subtitleColour_(c_.subtitle, [this](bool well) { pane_.changeColor(Colour::kSubtitle, well); refresh(); }),
      captionColour_(c_.caption, [this](bool well) { pane_.changeColor(Colour::kCaption, well); refresh(); }),
      textColour_(c_.text, [this](bool well) { pane_.changeColor(Colour::kText, well); refresh(); }),
      alignment_(c_.alignmentButton, [this] { pane_.changeAlignment(Alignment::kName); refresh(); }),
      size_(c_.sizeButton, [this] { pane_.changeSize(Size::kMap); refresh(); }),
      outlineSize_(c_.outlineSizeButton, [this] { pane_.changeOutlineSize(); refresh(); }),
      captionAlignment_(c_.captionAlignmentButton, [this] { pane_.changeAlignment(Alignment::kCaption); refresh(); }),
      lineSpacing_(c_.lineSpacingButton, [this] { pane_.changeLineSpacing(); refresh(); }),
      paragraphSpacing_(c_.paragraphSpacingButton, [this] { pane_.changeParagraphSpacing(); refresh(); }),
      bold_("Bold", c_.boldButton, [this] { pane_.changeBold(); refresh(); }),
      strike_("Strike through", c_.strikeButton, [this] { pane_.changeStrike(); refresh(); }),
      displayEnabled_("Use the display expression", c_.displayExpressionEnabled,
                      [this] { pane_.changeEnableDisplayExpression(); refresh(); }),
      noSpelling_("No spelling check", c_.noSpellingButton, [this] { pane_.changeNoSpelling(); refresh(); }),
      smartQuotes_("Smart quotes", c_.smartQuotesButton, [this] { pane_.smartQuotes(); refresh(); }),
      displayBinding_(display_, c_.displayField, pane, [this] { pane_.changeDisplayExpression(); refresh(); }),
      hoverBinding_(hover_, c_.hoverField, pane, [this] { pane_.changeHover(); refresh(); }),
      subtitleBinding_(subtitle_, c_.subtitleField, pane, [this] { pane_.changeSubtitle(); refresh(); }),
      captionBinding_(caption_, c_.captionField, pane, [this] { pane_.changeCaption(); refresh(); }),
      subtitleOpacity_(0, 100, c_.subtitleOpacityButton, [this] { pane_.changeSubtitleOpacity(); refresh(); }),
      subtitleSize_(1, 400, c_.subtitleSizeButton, [this] { pane_.changeSize(Size::kSubtitle); refresh(); }),
      captionOpacity_(0, 100, c_.captionOpacityButton, [this] { pane_.changeCaptionOpacity(); refresh(); }),
      captionSize_(1, 400, c_.captionSizeButton, [this] { pane_.changeSize(Size::kCaption); refresh(); }) {
    // A colour binding places its own widgets, so it is given the tab's grid and a row number from
    // nextRow instead of going through row. Where the call stands among the others decides where
    // the colour appears.
    nameColour_.attachTo(titleTab_.grid(), titleTab_.nextRow(), "Colour");
    titleTab_.row("Alignment", alignment_.widget());
    titleTab_.row("Map size", size_.widget());
    titleTab_.row("Outline size", outlineSize_.widget());
    titleTab_.row(bold_.widget());
    titleTab_.row(strike_.widget());
    titleTab_.row("Display", display_);
    // The expression and its switch report separately, through changeDisplayExpression and
    // changeEnableDisplayExpression.
    titleTab_.row(displayEnabled_.widget());
    addTab(titleTab_, "Title");

    subtitleTab_.row("Subtitle", subtitle_);
    subtitleColour_.attachTo(subtitleTab_.grid(), subtitleTab_.nextRow(), "Colour");
    subtitleTab_.row("Opacity", subtitleOpacity_.widget());
    // Ends in changeSize like the map size popup, but with kSubtitle where that one passes kMap.
    subtitleTab_.row("Size", subtitleSize_.widget());
    addTab(subtitleTab_, "Subtitle");

    captionTab_.row("Caption", caption_);
    captionColour_.attachTo(captionTab_.grid(), captionTab_.nextRow(), "Colour");
    captionTab_.row("Opacity", captionOpacity_.widget());
    captionTab_.row("Size", captionSize_.widget());
    // Ends in changeAlignment with kCaption, while the title's popup passes kName.
    captionTab_.row("Alignment", captionAlignment_.widget());
    addTab(captionTab_, "Caption");

    hoverTab_.row("Hover", hover_);
    addTab(hoverTab_, "Hover");

    textColour_.attachTo(textTab_.grid(), textTab_.nextRow(), "Colour");
    textTab_.row("Line spacing", lineSpacing_.widget());
    textTab_.row("Paragraph spacing", paragraphSpacing_.widget());
    textTab_.row(noSpelling_.widget());
    textTab_.row(smartQuotes_.widget());
    addTab(textTab_, "Text");
}

// Goes over the bindings type by type. A control added to the pane must join the list of its type
// below, or it will go on showing its earlier state after the document or selection changes.
void GtkInspectorTextPane::refresh() {
    GtkPaneView::refresh();
    // The code fields complete the attributes of the document the pane shows.
    display_.setHypertext(pane_.hypertext());
    // The hypertext is handed over on each refresh because the pane outlives any one document it
    // shows.
    hover_.setHypertext(pane_.hypertext());
    for (GtkColorBinding* colour : {&nameColour_, &subtitleColour_, &captionColour_, &textColour_}) colour->refresh();
    for (GtkPopupBinding* popup :
         {&alignment_, &size_, &outlineSize_, &captionAlignment_, &lineSpacing_, &paragraphSpacing_})
        popup->refresh();
    for (GtkCheckBinding* box : {&bold_, &strike_, &displayEnabled_, &noSpelling_, &smartQuotes_}) box->refresh();
    for (GtkTextBinding* field : {&displayBinding_, &hoverBinding_, &subtitleBinding_, &captionBinding_})
        field->refresh();
    for (GtkSliderBinding* slider : {&subtitleOpacity_, &subtitleSize_, &captionOpacity_, &captionSize_})
        slider->refresh();
}

}  // namespace weft
