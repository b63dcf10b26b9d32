#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "browsers/AttributeBrowserTable.h"
#include "browsers/KlxAttributeBrowserController.h"
#include "browsers/KlxAttributeBrowserModel.h"
#include "model/attributes/AttributeInfo.h"
#include "model/expressions/Action.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "platform/UndoManager.h"
#include "tests/controllers/commands/RecordingCoordinator.h"
#include "tests/model/nodes/FakeLanguage.h"
#include "tests/model/nodes/NodesFixture.h"
#include "views/framework/ViewState.h"

namespace weft::test {

// A table that keeps its selection and columns and counts its reloads.
class FakeBrowserTable : public AttributeBrowserTable {
public:
    explicit FakeBrowserTable(KlxAttributeBrowserController& controller, std::int64_t id = 1)
        : controller_(controller), id_(id) {}
    std::int64_t tableID() const override { return id_; }
    long selectedRow() const override { return selected; }
    void selectRow(long row) override { selected = row; }
    void clearSelection() override { selected = -1; }
    void reloadData() override;
    long numberOfRows() const override { return rows; }
    std::vector<BrowserColumn> columns() const override { return shown; }
    void setColumns(std::vector<BrowserColumn> const& columns) override { shown = columns; }
    void editCell(long row, long column) override { edited.emplace_back(row, column); }
    void revealLinkWidget(long row) override { revealed = row; }

    long selected = -1;
    long rows = 0;
    int reloads = 0;
    long revealed = -1;
    std::vector<BrowserColumn> shown;
    std::vector<std::pair<long, long>> edited;

private:
    KlxAttributeBrowserController& controller_;
    std::int64_t id_;
};

// A document with a number, a set and a date attribute, and a browser bound to its root.
class BrowserTest : public DocumentTest {
protected:
    BrowserTest();
    ~BrowserTest() override;

    Node* Root() const { return document->Root(); }
    Node* Make(std::string const& name, Node* container = nullptr);
    // Binds the browser to the root, grouped by the attribute.
    void Browse(std::string const& attribute, std::string const& columns = "Name");
    KlxAttributeBrowserModel& model() const { return controller->model(); }
    // Header names, with each note's name after its header as "  name".
    std::vector<std::string> Rows() const;

    FakeLanguage language;
    std::shared_ptr<platform::UndoManager> undo = platform::UndoManager::Make();
    RecordingCoordinator coordinator;
    std::unique_ptr<KlxAttributeBrowserController> controller;
    std::unique_ptr<FakeBrowserTable> table;
    ViewState state;
};

}  // namespace weft::test
