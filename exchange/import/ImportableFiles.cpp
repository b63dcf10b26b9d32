/*
 * Each import here reads one kind of file and puts what it finds into the target note, or into the
 * document's colours for a scheme. The outcome is reported through two flags: valid when the
 * import took, and dontCreate when no note should be made. A method that returns early leaves both
 * flags as they were. Where the file names the note, that step comes after the readers that may
 * set a name of their own.
 */
#include "exchange/import/ImportableFiles.h"

#include <exception>
#include <filesystem>

#include "exchange/import/ImportLimits.h"
#include "exchange/import/ImportablePasteItems.h"
#include "exchange/import/ImportableText.h"
#include "exchange/import/PropertyListRecord.h"
#include "exchange/import/pdf/PdfText.h"
#include "exchange/readers/ImportedText.h"
#include "exchange/readers/OPMLReader.h"
#include "foundation/richtext/HtmlReader.h"
#include "foundation/richtext/Rtf.h"
#include "model/attributes/VeskaColorReader.h"
#include "model/changes/ChangeBits.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"
#include "platform/Folders.h"
#include "platform/OptionalLibrary.h"

namespace weft {
namespace {

using platform::AttributedString;

// An attachment's file inside the folder: a plain name, neither a path nor "..".
std::optional<std::string> FileInFolder(SFile const& folder, std::string const& name) {
    // The name comes from inside the imported document. "../a.png" is turned down for its slash
    // and gives no data, while "pic.png" is looked up in the folder.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return {};
    SFile const file(folder.UnixPath() + "/" + name);
    // The size is checked before the read, so that an attachment over the limit is not loaded into
    // memory.
    if (!file.Exists() || file.IsDirectory() || file.FileSize() > ImportLimits::Current().bytes) return {};
    return file.ReadData();
}

// The PDF reader is looked up at run time, so the program does not need the library to start.
// Callers must be ready for Get to return null.
struct PdfModule {
    WEFT_LIBRARY_FUNCTION(weft_pdf_text)
    void Find(platform::SharedLibrary& library) { WEFT_FIND_LIBRARY_FUNCTION(weft_pdf_text) }

    static PdfModule const* Get() {
        // As a static local the library object is built once, on the first call, and shared by
        // later imports.
        static platform::OptionalLibrary<PdfModule> const module(
            (platform::ModulesFolder() / "weftwander-pdf.so").string(), "PDF text cannot be read");
        return module.Get();
    }
};

}  // namespace

// Goes through the same control character filter as pasted rich text, but no outline is looked for
// in its characters.
void ImportableRTFFile::ImportSelf(ImportManager*) {
    NodeText(Target()).SetRTF(ImportableRTF::Storable(GetFile()->Read()));
    NameAfterFile();
    SetValid(true);
}

// When TXT.rtf is missing, over the size limit or not readable as RTF, the target is left
// untouched and the import not valid.
void ImportableRTFDFile::ImportSelf(ImportManager*) {
    SFile const& folder = *GetFile();
    std::optional<std::string> const rtf = FileInFolder(folder, "TXT.rtf");
    std::optional<AttributedString> text = rtf ? platform::ReadRtf(*rtf) : std::nullopt;
    if (!text) return;
    text->ChangeAttributes(0, text->Length(), [&](platform::TextAttributes& attributes) {
        // Runs without an attachment, and attachments that already carry their bytes, stay as they
        // are.
        if (attributes.attachment == nullptr || !attributes.attachment->contents.empty()) return;
        // A filled copy takes the attachment's place instead of a change to the original, which
        // other holders of the pointer may share.
        auto filled = std::make_shared<platform::Attachment>(*attributes.attachment);
        // A file that is missing or refused leaves the contents empty, but the attachment keeps
        // its place in the text.
        filled->contents = FileInFolder(folder, filled->fileName).value_or(std::string());
        attributes.attachment = std::move(filled);
    });
    NodeText(Target()).SetRTFD(*text);
    NameAfterFile();
    SetValid(true);
}

void ImportableColorSchemeFile::ImportSelf(ImportManager*) {
    if (!ImportColorScheme()) return;
    // The change is announced only after the whole scheme was applied; a failed read leaves above
    // without a notice.
    NodeFacade(Target()).Changed(ChangedPrefs);
    SetValid(true);
    SetDontCreate(true);
}

bool ImportableColorSchemeFile::ImportColorScheme() {
    try {
        // The reader applies the scheme only once the whole file has parsed.
        VeskaColorReader reader(Target()->GetHypertext());
        return reader.Parse(GetFile()->Read());
    } catch (std::exception const&) {
        // An exception from the reader counts as an ordinary failure, so it does not reach the
        // code running the import.
        return false;
    }
}

void ImportableOPMLFile::ImportSelf(ImportManager*) {
    OPMLReader reader(Target());
    // Parsing can succeed without producing a root, so both are tested. On failure the note shows
    // the reader's message and the import stays not valid, yet the note is still named after the
    // file.
    if (reader.Parse(GetFile()->Read()) && reader.GetRoot() != nullptr)
        SetValid(true);
    else
        NodeText(Target()).SetText(
            "Kelpforge was unable to parse this OPML file. Is it valid? If so, please contact Kelpforge "
            "Support.\n\n" +
            reader.ErrorMessage());
    NameAfterFile();
}

void ImportableGlassboardFile::ImportSelf(ImportManager*) {
    AttributedString const text = platform::ReadHTML(GetFile()->Read());
    if (!text.Empty()) {
        NodeText(Target()).SetRTFD(text);
        SetValid(true);
    } else {
        // HTML that yields no text makes no note.
        SetDontCreate(true);
    }
    NameAfterFile();
}

void ImportableWebArchiveFile::ImportSelf(ImportManager*) {
    std::optional<std::string> const bytes = GetFile()->ReadData();
    // Each step passes on an empty optional, so an unreadable file, a broken property list and a
    // missing main page all end in the same branch below.
    std::optional<PropertyListRecord> const archive = bytes ? PropertyListRecord::Read(*bytes) : std::nullopt;
    std::optional<PropertyListRecord> const page =
        archive ? archive->Dictionary("WebMainResource") : std::nullopt;
    if (page) {
        // Missing entries become empty strings, not failures: a page with an address but no data
        // still makes a valid note with its URL.
        std::string const html = ImportedText::DecodeDeclared(
            page->Data("WebResourceData").value_or(""),
            page->String("WebResourceTextEncodingName").value_or(""), ImportedText::Encoding::kUTF8);
        AttributedString const text = platform::ReadHTML(html);
        Target()->Set("URL", page->String("WebResourceURL").value_or(""));
        NodeText const facet(Target());
        facet.SetText(ImportedText::Decode(text.Text(), ImportedText::Encoding::kUTF8));
        facet.SetRTFD(text);
        Target()->Set("KeyAttributes", "URL");
        SetValid(true);
    } else {
        SetDontCreate(true);
    }
    NameAfterFile();
}

void ImportablePDFFile::ImportSelf(ImportManager*) {
    NameAfterFile();
    std::string text;
    if (PdfModule const* module = PdfModule::Get())
        module->weft_pdf_text(GetFile()->UnixPath().c_str(), &text);
    // Pages may end in form feeds and other controls a document cannot hold.
    NodeText(Target()).SetText(ImportedText::Decode(text));
    // Set whatever the module gave: without the library the note has the file's name and an empty
    // text.
    SetValid(true);
}

void ImportableTextFile::ImportSelf(ImportManager* manager) {
    // The text importer gets its own copy of the file, because it looks at the extension before
    // trying OPML.
    ImportableText text(GetFile()->Read(), std::make_unique<SFile>(*GetFile()));
    text.Import(Target(), Container(), manager);
    // Has to follow the import, whose readers set names such as "imported outline".
    NameAfterFile();
    SetValid(text.IsValid());
}

}  // namespace weft
