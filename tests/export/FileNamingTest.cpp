/*
 * Checks how notes become file names, folders and relative addresses. NodeExport makes a name from
 * one note's attributes; ExportFileManager places it in the tree and keeps siblings apart. The
 * last test sends awkward names through the whole path, from name to opened file to written page,
 * and looks at where the files land.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "export/ExportFileManager.h"
#include "export/ExportServices.h"
#include "export/ExportTemplate.h"
#include "export/NodeExport.h"
#include "foundation/files/SFile.h"
#include "language/Language.h"
#include "model/links/CLink.h"
#include "model/nodes/NodeText.h"
#include "tests/export/ExportNotes.h"
#include "tests/export/TestExporter.h"
#include "tests/support/TestSupport.h"

namespace weft::test {
namespace {

class FileNamingTest : public ExportNotes {};

// A run of unusable characters becomes one spacer: the comma and blank in "Hello, World!" give a
// single "_", as do the two bytes of the accented letter. The thirty-letter name is cut to 24.
TEST_F(FileNamingTest, NamesAreMadeFromNoteNames) {
    struct Case {
        char const* name;
        char const* file;
    } const cases[] = {
        {"Hello, World!", "Hello_World_.html"},
        {"Caf\xc3\xa9", "Caf_.html"},
        {"abcdefghijklmnopqrstuvwxyzabcd", "abcdefghijklmnopqrstuvwx.html"},
        {"a-b_c", "a-b_c.html"},
    };
    for (Case const& c : cases) EXPECT_EQ(NodeExport(Make(c.name)).FileName(), c.file) << c.name;
    Node* lower = Make("Index Page");
    lower->SetBoolean("HTMLFileNameLowerCase", true);
    EXPECT_EQ(NodeExport(lower).ExportFileName(), "index_page");
    Node* shortLimit = Make("abcdefghijk");
    // A limit of 3 still leaves eight characters.
    shortLimit->SetLong("HTMLFileNameMaxLength", 3);
    EXPECT_EQ(NodeExport(shortLimit).ExportFileName(), "abcdefgh");
}

TEST_F(FileNamingTest, LocalNamesNeverClimbOrAddALevel) {
    // In a name given by hand, slashes, colons, backslashes and control characters become "_",
    // while dots inside a longer name stay. A name that is only "." or ".." becomes "_" as a
    // whole. The extension gets a dot if it lacks one, and "/x" becomes "._x".
    struct Case {
        char const* fileName;
        char const* extension;
        char const* file;
    } const cases[] = {
        {"../../etc/x", "html", ".._.._etc_x.html"},
        {"..", ".html", "_.html"},
        {".", "/x", "_._x"},
        {"a:b\\c\n", ".css", "a_b_c_.css"},
    };
    for (Case const& c : cases) {
        Node* note = Make("n");
        note->Set("HTMLExportFileName", c.fileName);
        note->Set("HTMLExportExtension", c.extension);
        EXPECT_EQ(NodeExport(note).FileName(), c.file) << c.fileName;
    }
}

TEST_F(FileNamingTest, SiblingsGetVariantsAndCutsKeepCharactersWhole) {
    Make("Chapter");
    Make("Chapter");
    Make("Chapter");
    Node* longName = Make("abcdefghijklmnopqrstuvwxyzabcd");
    Make("abcdefghijklmnopqrstuvwxyzabcd");
    Node* accented = Make("x");
    accented->Set(
        "HTMLExportFileName",
        "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9z");
    ExportFileManager files(document.get());
    std::vector<std::string> names;
    for (Node* n = document->Root()->Son(); n != nullptr; n = n->Brother())
        names.push_back(files.LocalFileName(n));
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(names[0], "/Chapter.html");
    EXPECT_EQ(names[1], "/Chapter_1.html");
    EXPECT_EQ(names[2], "/Chapter_2.html");
    // The number counts towards the limit: 22 letters and "_1" make 24.
    EXPECT_EQ(names[4], "/abcdefghijklmnopqrstuv_1.html");
    EXPECT_EQ(files.Variation(longName, 1), "abcdefghijklmnopqrstuv_1.html");
    // 24 bytes would end inside the twelfth two-byte letter.
    std::string variant = files.Variation(accented, 1);
    EXPECT_EQ(
        variant,
        "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9_1.html");
    // Two bytes would split the accented letter, so the cut moves back to the end of "a".
    EXPECT_EQ(NodeExport::CutUTF8("a\xc3\xa9", 2), "a");
}

// Notes with an extension of their own may share a name and get no number. They do not affect the
// pages either: the first page is still "/style.html", and only the second, which clashes with
// another page, gets "_1".
TEST_F(FileNamingTest, OwnExtensionsKeepTheirExactName) {
    for (int i = 0; i < 2; ++i) {
        Node* style = Make("s");
        style->Set("HTMLExportFileName", "style");
        style->Set("HTMLExportExtension", "css");
    }
    for (int i = 0; i < 2; ++i) Make("page")->Set("HTMLExportFileName", "style");
    ExportFileManager files(document.get());
    Node* n = document->Root()->Son();
    EXPECT_EQ(files.LocalFileName(n), "/style.css");
    EXPECT_EQ(files.LocalFileName(n->Brother()), "/style.css");
    EXPECT_EQ(files.LocalFileName(n->Brother()->Brother()), "/style.html");
    EXPECT_EQ(files.LocalFileName(n->Brother()->Brother()->Brother()), "/style_1.html");
}

TEST_F(FileNamingTest, FoldersAddressesAndSections) {
    Node* first = Make("Note");
    Node* child = Make("Child", first);
    Node* grandchild = Make("Deep", child);
    Node* third = Make("Other");
    Make("x", third);
    Node* second = Make("Second", third);
    Node* separator = Make("");
    separator->SetBoolean("Separator", true);
    ExportFileManager files(document.get());
    EXPECT_EQ(files.LocalFileName(child), "/Note/Child.html");
    EXPECT_EQ(files.FileNameFor(grandchild), "Note/Child/Deep.html");
    EXPECT_EQ(files.LocalFolderPath(first), "Note/");
    EXPECT_EQ(files.NameOfFile(separator), "/" + NodeExport(separator).FileName());
    // The first argument is the target and the second the page holding the link. A page linking to
    // itself gets "#".
    EXPECT_EQ(files.RelativeURL(child, child, ".html"), "#");
    EXPECT_EQ(files.RelativeURL(first, child, ".html"), "../Note.html");
    EXPECT_EQ(files.RelativeURL(child, first, ".html"), "Note/Child.html");
    // Deep.html lies in Note/Child, so the address climbs two levels before going down into Other.
    EXPECT_EQ(files.RelativeURL(second, grandchild, ".html"), "../../Other/Second.html");
    EXPECT_EQ(files.ImageFileName(first, 0), "Note.jpg");
    EXPECT_EQ(files.ImageFileName(first, 1), "Note1.jpg");
    // The same call gives another name each time, as the manager remembers the ones it has handed
    // out. The order of these two lines matters.
    EXPECT_EQ(files.AuxFileName(first), "/Note_1.html");
    EXPECT_EQ(files.AuxFileName(first), "/Note_2.html");
    EXPECT_EQ(NodeExport(child).GetSectionNumber(), "1.1");
    // Second is the second child of the second top note, hence "2.2".
    EXPECT_EQ(NodeExport(second).GetSectionNumber(), "2.2");
    EXPECT_EQ(NodeExport(child).PathName(), "/Note/Child/");
    EXPECT_EQ(NodeExport(child).NSPathName(), "/Note/Child");
    EXPECT_EQ(NodeExport(document->Root()).NSPathName(), "");
    // With no export folder set, the answer ends in the desktop folder; 8 is the length of
    // "/Desktop".
    std::string desktop = NodeExport(child).ExportFolder().UnixPath();
    EXPECT_EQ(desktop.substr(desktop.size() - 8), "/Desktop");
    EXPECT_FALSE(NodeExport(separator).IsExportable());
    EXPECT_FALSE(NodeExport(document->Root()).CanBeExported());
    child->SetBoolean("HTMLDontExport", true);
    EXPECT_FALSE(NodeExport(child).CanBeExported());
    first->SetBoolean("HTMLExportChildren", false);
    // The switch on the top note reaches Deep two levels down, though Deep's own attributes are
    // unchanged.
    EXPECT_FALSE(NodeExport(grandchild).WillBeExported());
    EXPECT_TRUE(NodeExport(third).WillBeExported());
}

// Turns a page's path into the path of the folder for its children, so a slash is added even when
// there is no extension. A name that is only a dot and letters stays as it is.
TEST_F(FileNamingTest, StripExtension) {
    ExportFileManager files(document.get());
    EXPECT_EQ(files.StripExtension("/a/b.html"), "/a/b/");
    EXPECT_EQ(files.StripExtension("/a/b"), "/a/b/");
    EXPECT_EQ(files.StripExtension(".x"), ".x");
    EXPECT_EQ(files.StripExtension(""), "/");
}

// Every page of the document written as an export run writes them, with the text's overlapping
// links listed on a page of their own: nothing may land outside the export folder.
TEST_F(FileNamingTest, AnExportOfNotesWithHostileNamesWritesNothingOutsideItsFolder) {
    InstallLanguage();
    InstallExport();
    struct Case {
        char const* name;
        char const* spacer;
        char const* fileName;
        char const* extension;
    } const cases[] = {
        {"a b", "/../../../../etc/", "", ""},
        {"!x", "../", "", ""},
        {"!", ".", "", ""},
        {"c d", "..", "", ""},
        {"Dots", "_", "...", ""},
        {"Climb", "_", "", "/../../x"},
        {"Plain", "\\..\\", "x/../../y", ".html"},
    };
    for (Case const& c : cases) {
        Node* note = Make(c.name);
        note->Set("HTMLExportFileNameSpacer", c.spacer);
        note->Set("HTMLExportFileName", c.fileName);
        // An empty extension in the table means the attribute is left alone, so the note keeps the
        // default one.
        if (*c.extension != '\0') note->Set("HTMLExportExtension", c.extension);
        Make("child", note);
    }
    // A text whose two links overlap: their list is a page of its own beside the note's.
    Node* linking = Make("a b", document->Root()->Son()->Son());
    linking->Set("HTMLExportFileNameSpacer", "/../../../../etc/");
    NodeText(linking).SetText("0123456789");
    // Each link covers five characters, from 1 and from 3, so they share characters 3 to 5.
    for (auto [to, start] : {std::pair{document->Root()->Son(), 1}, std::pair{linking->Father(), 3}}) {
        auto* link = new CLink(document.get(), "", "", linking, to);  // the document owns it
        link->SetSourceStart(start);
        link->SetSourceLength(5);
    }

    std::filesystem::path const outside = test::TemporaryFolder();
    TestExporter exporter(document.get());
    // Deep enough below the temporary folder that a page climbing out still lands within it.
    exporter.folder_ = outside / "1" / "2" / "3" / "4" / "5" / "site";
    ExportTemplate page("<p>^text</p>", &exporter, nullptr);
    // Starts after the root, which has no page, and walks through the notes at every depth.
    for (Node* note = document->Root()->Next(); note != nullptr; note = note->Next()) {
        SFile file;
        ASSERT_EQ(exporter.OpenFileFor(exporter.NameOfFile(note), file), 0) << note->Name();
        page.Export(file, note);
    }
    int pages = 0;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(outside)) {
        if (!entry.is_regular_file()) continue;
        ++pages;
        // Steps up are resolved before the comparison; otherwise a path that leaves the folder
        // could still begin with its name. The closing slash keeps out a neighbour whose name
        // merely starts the same.
        std::filesystem::path const written = entry.path().lexically_normal();
        EXPECT_TRUE(written.string().starts_with(exporter.folder_.string() + "/")) << written;
    }
    // A page per note and the list of links.
    EXPECT_EQ(pages, 2 * static_cast<int>(std::size(cases)) + 2);
}

}  // namespace
}  // namespace weft::test
