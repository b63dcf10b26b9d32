#pragma once

#include <memory>

#include "exchange/import/Importable.h"

namespace weft {

// Files of the kinds a drop accepts by extension. Each names the note after the file.

// An RTF file: the note's rich text.
class ImportableRTFFile : public Importable {
public:
    using Importable::Importable;

protected:
    void ImportSelf(ImportManager* manager) override;
};

// An RTFD folder: its TXT.rtf with the files it names that lie in the folder.
class ImportableRTFDFile : public Importable {
public:
    using Importable::Importable;

protected:
    void ImportSelf(ImportManager* manager) override;
};

// A colour scheme: read into the document's colours and settings; it makes no note.
class ImportableColorSchemeFile : public Importable {
public:
    using Importable::Importable;

protected:
    void ImportSelf(ImportManager* manager) override;
    // True when the whole scheme was read and applied.
    virtual bool ImportColorScheme();
};

// An OPML file: its outline as notes under the note, or the reader's complaint as its text.
class ImportableOPMLFile : public Importable {
public:
    using Importable::Importable;

protected:
    void ImportSelf(ImportManager* manager) override;
};

// A Glassboard file: HTML read as the note's rich text.
class ImportableGlassboardFile : public Importable {
public:
    using Importable::Importable;

protected:
    void ImportSelf(ImportManager* manager) override;
};

// A web archive: its main page's address and text, without scripts or other files.
class ImportableWebArchiveFile : public Importable {
public:
    using Importable::Importable;

protected:
    void ImportSelf(ImportManager* manager) override;
};

// A PDF file: the text of its pages.
class ImportablePDFFile : public Importable {
public:
    using Importable::Importable;

protected:
    void ImportSelf(ImportManager* manager) override;
};

// A text file: its text through the readers of pasted text, under the file's name.
class ImportableTextFile : public Importable {
public:
    using Importable::Importable;

protected:
    void ImportSelf(ImportManager* manager) override;
};

}  // namespace weft
