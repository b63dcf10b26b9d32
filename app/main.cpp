/*
 * Starts the program: it prepares the process, installs the GTK implementations that other code
 * reaches through hooks, then creates the application with its delegate and menu bar and runs the
 * main loop. Files named on the command line begin to be read before the toolkit starts, and the
 * application gets the same arguments again to open them. The hooks come before run, so that they
 * are in place when the first document opens. Reads left unused when the loop ends are dropped.
 */
#include <gtkmm/application.h>

#include <filesystem>

#include "app/background/gtk/BackgroundServices.h"
#include "app/files/DocumentController.h"
#include "app/launch/ProgramServices.h"
#include "app/launch/gtk/GtkAppDelegate.h"
#include "app/launch/gtk/OpenDocuments.h"
#include "app/menus/gtk/GtkMenuBar.h"
#include "app/urls/KlxURLMaker.h"
#include "app/windows/gtk/GtkDocumentPanels.h"
#include "app/windows/gtk/GtkDocumentWindow.h"
#include "browsers/gtk/KlxAttributeBrowser.h"
#include "controllers/KlxMapCoordinator.h"
#include "formats/keyring/Keyring.h"
#include "app/document/KlxDocument.h"
#include "inspectors/KlxInspectorController.h"
#include "inspectors/gtk/GtkExportPanels.h"
#include "inspectors/gtk/GtkInspectorWindow.h"
#include "inspectors/info/gtk/GtkAttributePicker.h"
#include "inspectors/info/gtk/GtkInfoPopover.h"
#include "platform/MainHeap.h"
#include "platform/MainQueue.h"
#include "platform/SoftwareDrawing.h"
#include "views/chart/ChartPolicies.h"
#include "views/controls/gtk/KlxAttributeNameField.h"
#include "views/map/KlxMap.h"
#include "views/map/gtk/GtkMapShell.h"
#include "views/outline/OutlinePolicies.h"
#include "views/outline/gtk/GtkColumnEditor.h"
#include "views/outline/gtk/GtkColumnField.h"
#include "views/timeline/TimelinePolicies.h"
#include "views/timeline/gtk/GtkTimelineSettings.h"
#include "views/treemap/TreemapPolicies.h"
#include "views/treemap/gtk/GtkTreemapPopover.h"

// One program per session: a second start hands its files to the first and exits.
int main(int argc, char* argv[]) {
    // Before the toolkit's first allocations.
    weft::platform::SetOutMainHeap();
    // Before the toolkit reads the environment, and before any thread could read it too.
    weft::platform::ChooseSoftwareDrawingWithoutGpu();
    weft::platform::AdoptMainThread();
    weft::InstallProgramServices();
    weft::InstallBackgroundServices();
    // A large document takes about as long to read as the toolkit takes to start: both at once.
    for (int i = 1; i < argc; ++i) {
        // The overload with an error code does not throw: a path that cannot be examined just
        // counts as no regular file. Arguments that start with a dash are left to the application
        // as options.
        std::error_code unknown;
        if (argv[i][0] != '-' && std::filesystem::is_regular_file(argv[i], unknown))
            weft::KlxDocument::ReadAhead(argv[i], weft::Keyring::System());
    }
    weft::KlxURLMaker::Install();
    weft::InstallOutlinePolicies();
    weft::GtkColumnField::Install();
    // The name field asks its column editor for completions and holds it by reference, so the
    // editor must outlive the field. The preselected index is not passed on.
    weft::GtkColumnEditor::InstallAttributeFieldMaker([](weft::ColumnEditor& editor) {
        return std::make_unique<weft::KlxAttributeNameField>([&editor](std::string const& text) {
            int preselected = -1;
            return editor.completions(text, preselected);
        });
    });
    weft::InstallChartPolicies();
    weft::InstallTreemapPolicies();
    weft::GtkTreemapPopover::Install();
    weft::InstallTimelinePolicies();
    // A map with no surface, or with one that is not a GTK shell, gives null, since dynamic_cast
    // yields null for both.
    weft::InstallTimelineSettings([](weft::KlxMap& map) -> Gtk::Widget* {
        auto* shell = dynamic_cast<weft::GtkMapShell*>(map.surface());
        return shell != nullptr ? &shell->widget() : nullptr;
    });
    // Here the coordinator may have no map view, so that is checked before its surface is asked
    // for.
    weft::KlxAttributeBrowser::Install([](weft::KlxMapCoordinator& coordinator) -> Gtk::Widget* {
        weft::KlxMap* map = coordinator.mapView();
        auto* shell = map != nullptr ? dynamic_cast<weft::GtkMapShell*>(map->surface()) : nullptr;
        return shell != nullptr ? &shell->widget() : nullptr;
    });
    weft::GtkDocumentPanels::Install();
    weft::GtkInfoPopover::InstallForTextPanes();
    weft::GtkKeyAttributePicker::Install();
    weft::GtkDocumentWindow::InstallTextWindowOpener();
    weft::GtkDocumentWindow::InstallTextWindowReopener();
    // With HANDLES_OPEN, file arguments arrive through the application's open signal; without the
    // flag GApplication refuses them.
    auto application =
        Gtk::Application::create("org.weftwander.Weftwander", Gio::Application::Flags::HANDLES_OPEN);
    weft::GtkInspectorWindow::Install(application);
    weft::KlxDocument::InstallExportPanels(std::make_shared<weft::GtkExportPanels>(application.get()));
    weft::KlxInspectorController::setStatusFinder(&weft::KlxDocument::simplenoteStatusOf);
    weft::GtkAppDelegate delegate(application);
    weft::GtkMenuBar menus(application);
    menus.templatesMenu()->append_section(delegate.templatesMenu());
    menus.setFileCommands(&delegate.documents().files());
    // The handler keeps a reference to menus, so it may be called only while menus lives. It is
    // set before run, so that documents opened at launch reach the menu bar too.
    delegate.documents().setShownHandler(
        [&menus](std::shared_ptr<weft::KlxDocument> const& document) { menus.addDocument(document); });
    int const status = application->run(argc, argv);
    // Handed to the program already running, the files read here were not needed.
    weft::KlxDocument::DropReadsAhead();
    return status;
}
