/*
 * Checks that HypertextError lists an exported note whose template cannot be found, and passes
 * over a note with the same fault that HTMLDontExport holds back.
 */
#include <gtest/gtest.h>

#include "export/ExportServices.h"
#include "model/errors/HypertextError.h"
#include "tests/model/errors/ErrorsFixture.h"

namespace weft::test {
namespace {

class ExportChecksTest : public ErrorsTest {
protected:
    ExportChecksTest() { InstallExport(); }
};

TEST_F(ExportChecksTest, AnExportedNoteWhoseTemplateIsMissingIsFlagged) {
    Make("Missing")->Set("HTMLExportTemplate", std::string("/Templates/missing"));
    Node* kept = Make("Kept back");
    kept->Set("HTMLExportTemplate", std::string("/Templates/missing"));
    kept->SetBoolean("HTMLDontExport", true);
    HypertextError(document.get()).MissingTemplates();
    // Stops here on a wrong count, because GetNode(0) below needs an entry.
    ASSERT_EQ(errors->Count(), 1);
    EXPECT_EQ(errors->GetNode(0)->Name(), "Missing");
}

}  // namespace
}  // namespace weft::test
