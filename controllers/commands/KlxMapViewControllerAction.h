#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "controllers/commands/Actionable.h"
#include "controllers/commands/Selector.h"
#include "views/framework/MapViews.h"

namespace weft {

class DrawingPolicy;
class KlxMapViewControllerAction;
class LayoutPolicy;
struct MenuItem;
class ViewState;

// A command class as the registry keeps it: its selector and how to make one for a runner.
struct CommandClass {
    std::string_view selector;
    std::unique_ptr<KlxMapViewControllerAction> (*make)(Actionable* controller);
};
using ClassList = std::vector<CommandClass>;

// One command of a view: the selector it answers, whether its menu item is enabled, and what
// it does. It never owns its runner, which owns it.
class KlxMapViewControllerAction : public LayoutHolder {
public:
    // Intermediate bases answer no selector and so never register.
    static constexpr std::string_view kSelector = "";

    explicit KlxMapViewControllerAction(Actionable* controller) : controller_(controller) {}
    ~KlxMapViewControllerAction() override { controller_ = nullptr; }

    // Every command class the program has, in the order they registered.
    static ClassList const& classes();
    // Appends the class to the list unless it answers no selector.
    template <class Command>
    static void registerClass(ClassList& list) {
        registerClass(list, {Command::kSelector, &make<Command>});
    }
    static void registerClass(ClassList& list, CommandClass const& entry);

    virtual std::string_view selectorString() const { return kSelector; }
    Selector selector() const { return Selector::Named(selectorString()); }

    // Whether the item is enabled; a command may also retitle or check it.
    virtual bool validateMenuItem(MenuItem& item) { return true; }
    // Carries the command out; the sender is the menu item or control, or none.
    virtual void doCommand(CommandSender const* sender) {}

    Actionable* controller() const { return controller_; }
    void setController(Actionable* controller) { controller_ = controller; }

    // The runner's answers; with no runner, nothing.
    Node* selectedNote() const;
    NodeVector selectedNotes() const;
    KlxMap* mapView() const;
    MapCoordinator* coordinator() const;
    Hypertext* hypertext() const;
    std::shared_ptr<platform::UndoManager> undoManager() const;
    bool ignoreMouseDuringPopover() const;
    bool hasSelection() const { return !selectedNotes().empty(); }
    bool hasMultipleSelection() const { return selectedNotes().size() > 1; }
    // The holder of a change batch.
    Hypertext* changeable() const { return hypertext(); }

    // The map view's; with no view, nothing.
    ViewState* viewState() const;
    DrawingPolicy* drawingPolicy() const;
    LayoutPolicy* layoutPolicy() const;
    Node* parent() const;
    double scale() const;
    // An undoable change of the view's scale.
    void setScale(double scale);

    // Layout records come from the runner.
    LayoutInfo* InfoFor(Node const* note) override;
    LayoutInfo* InfoFor(Node const* note, bool canCreate) override;
    LayoutMap& GetLayout() override;

private:
    template <class Command>
    static std::unique_ptr<KlxMapViewControllerAction> make(Actionable* controller) {
        return std::make_unique<Command>(controller);
    }

    Actionable* controller_;
};

// A selector's name as a template argument.
template <std::size_t N>
struct SelectorName {
    // Implicit, so that a literal stands for its name.
    constexpr SelectorName(char const (&name)[N]) { std::copy_n(name, N, chars); }
    constexpr std::string_view view() const { return {chars, N - 1}; }
    char chars[N];
};

// A command class of the base's kind that answers the selector, and registers by it.
template <class Base, SelectorName Name>
class Answering : public Base {
public:
    static constexpr std::string_view kSelector = Name.view();
    using Base::Base;
    std::string_view selectorString() const override { return kSelector; }
};

}  // namespace weft
