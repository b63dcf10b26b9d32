#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace weft {

class Hypertext;
class KlxWindowController;
class ViewState;
class WindowDocument;

// The document's settings window, as the view manager keeps it.
class SettingsWindow {
public:
    virtual ~SettingsWindow() = default;
    virtual void forHypertext(Hypertext* hypertext) = 0;
    // Makes the window key and orders it front.
    virtual void present() = 0;
    virtual bool isVisible() const = 0;
    // Closes it as its close button would.
    virtual void performClose() = 0;
};

// Makes a document's windows and keeps its settings window. It never shows a document window:
// it hands the new controller back and the caller shows the window. Main thread only.
class KlxViewManager {
public:
    using WindowMaker = std::function<std::shared_ptr<KlxWindowController>(WindowDocument& document)>;
    using SettingsMaker = std::function<std::shared_ptr<SettingsWindow>()>;

    KlxViewManager(WindowDocument& document, WindowMaker windows, SettingsMaker settings);

    // A new window controller for the document, added to the view manager's own document.
    std::shared_ptr<KlxWindowController> newWindowForDocument(WindowDocument& document);
    // A new window showing the view state, else the root's children.
    std::shared_ptr<KlxWindowController> newWindowFor(ViewState* state);

    void editSettings();
    // The settings window's maker, for a view manager made before the settings window's code
    // was at hand.
    void setSettingsMaker(SettingsMaker settings) { settings_ = std::move(settings); }
    // A window going away; only the settings window is forgotten.
    void closing(SettingsWindow const* window);
    void closeSettings();
    SettingsWindow* settingsWindow() const { return settingsWindow_.get(); }

private:
    WindowDocument& document_;
    WindowMaker windows_;
    SettingsMaker settings_;
    std::shared_ptr<SettingsWindow> settingsWindow_;
};

}  // namespace weft
