/*
 * Gives each test a document with extra attributes, a controller and a table double already wired
 * together. A test makes notes, calls Browse to fill the view state and bind the controller to it,
 * then reads the outcome from the model, the table or Rows.
 */
#include "tests/browsers/BrowsersFixture.h"

#include "browsers/KlxAttributeBrowserDataSource.h"
#include "model/attributes/Props.h"

namespace weft::test {

void FakeBrowserTable::reloadData() {
    ++reloads;
    // The count is taken only here, so numberOfRows() reports the rows as of the last reload, not
    // the model's present state.
    rows = controller_.dataSource().numberOfRows();
}

BrowserTest::BrowserTest() {
    Action::Install(&language);
    using T = AttributeType;
    AttributeInfo const info(document.get());
    info.CreateBasicAttribute("Score", "General", true, T::kNumber);
    info.CreateBasicAttribute("Due", "General", true, T::kDate);
    info.CreateBasicAttribute("Steps", "General", true, T::kList);
    info.CreateBasicAttribute("Status", "General", true, T::kString);
    info.CreateBasicAttribute("NameStrike", "General", true, T::kBoolean);
    info.CreateBasicAttribute("NameBold", "General", true, T::kBoolean);
    info.CreateBasicAttribute("NameFont", "General", true, T::kString);
    info.CreateBasicAttribute("OutlineTextSize", "General", true, T::kNumber);
    controller = std::make_unique<KlxAttributeBrowserController>(&coordinator, [this] { return undo; });
    table = std::make_unique<FakeBrowserTable>(*controller);
    controller->setTable(table.get());
}

BrowserTest::~BrowserTest() {
    // The controller was given a raw pointer to the table, and members are destroyed in reverse
    // order, table first. Resetting here lets the controller go while its table still exists.
    controller.reset();
    Action::Install(nullptr);
}

Node* BrowserTest::Make(std::string const& name, Node* container) {
    Node* parent = container != nullptr ? container : Root();
    return Node::Create(name, parent, parent->YoungestSon(), 0, 0);
}

void BrowserTest::Browse(std::string const& attribute, std::string const& columns) {
    state.setParent(Root());
    state.setAttribute(attribute);
    state.setColumnString(columns);
    controller->forViewState(state);
}

std::vector<std::string> BrowserTest::Rows() const {
    std::vector<std::string> rows;
    // One note "A" whose Status is "open", grouped by Status, gives "open" and then "  A".
    for (long row = 0; row < model().rows(); ++row)
        rows.push_back(model().isGroupRow(row) ? model().textForRow(row) : "  " + model().textForRow(row));
    return rows;
}

}  // namespace weft::test
