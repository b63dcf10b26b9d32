#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/text/UnicodeString.h"

namespace weft {

// A file or folder named by its POSIX path, and the one place that knows where the user's
// support files, the bundle's resources, the preferences and temporary files live.
// A path may begin with "~"; every file-system operation expands it to the home folder first.
class SFile {
public:
    SFile() = default;
    explicit SFile(std::string path);
    // From platform text holding a path or a file URL ("file://localhost/tmp/My%20Notes.klx"):
    // the URL prefix is removed, a relative path is made absolute against the current folder,
    // and percent escapes are decoded as UTF-8. Escapes that do not decode give an invalid file.
    explicit SFile(std::u16string_view platformText);
    SFile(SFile const&) = default;
    SFile& operator=(SFile const&) = default;
    virtual ~SFile() = default;

    virtual bool operator==(SFile const& other) const;
    virtual std::string NSPath() const;
    virtual std::string Extension() const;
    virtual std::string NameWithoutExtension() const;
    virtual int Error() const { return 0; }
    virtual bool IsValid() const { return valid_; }
    virtual std::string UnixPath() const { return path_; }
    virtual std::string URL() const;
    virtual std::string Read() const;
    virtual std::optional<std::string> ReadData() const;
    virtual bool Exists() const;
    virtual bool IsDirectory() const;
    virtual std::int64_t FileSize() const;
    virtual std::int64_t GetLength() const;
    virtual std::string NSDisplayName() const;
    virtual std::string DisplayName() const;
    virtual std::string Name() const;
    virtual UnicodeString UnicodeName() const { return UnicodeString(Name()); }
    virtual bool ReadOnly() const;
    virtual bool Create(std::string const& text) const;
    virtual bool CreateDirectory() const;
    virtual bool Delete() const;
    virtual SFile Parent() const;
    virtual bool IsMyDocument() const;

    static SFile NoFile();

    static std::string ApplicationSupportPath();
    static std::string ApplicationName();
    static SFile BackupFolder();
    static SFile UserFolder(std::string const& name);
    static SFile UserBadgeFolder();
    static SFile UserColorSchemeFolder();
    static SFile UserTemplateFolder();
    static SFile UserFillFolder();
    static SFile FavoriteFilesFolder();
    static SFile UserTemplateFile(std::string const& name);
    static SFile FavoriteFile(std::string const& name);
    static SFile BadgeFolder();
    static SFile BadgeFolder(std::string const& name);
    static SFile ColorSchemeFolder();
    static SFile ColorSchemeFolder(std::string const& name);
    static SFile FillFolder();
    static SFile HelpFolder(std::string const& name);
    static SFile ResourceFile(std::string const& name);
    static SFile BuiltInTemplateFile(std::string const& name);
    static SFile StandardHTMLTemplateFile(std::string const& name);
    static SFile StandardTextTemplateFile(std::string const& name);
    static SFile BuiltInConfigFile(std::string const& name);
    static SFile ConfigFile(std::string const& name);
    static SFile DocFile(std::string const& name);
    static SFile TempFile(std::string const& name);
    static SFile PreferenceFile(std::string const& name);
    static SFile Fill(std::string const& name);
    static SFile PNGBadge(std::string const& name);

protected:
    SFile(std::string path, bool valid) : path_(std::move(path)), valid_(valid) {}

    std::string path_;
    bool valid_ = false;
};

// The null file: nothing exists there and it refuses to create anything.
class NotAFile : public SFile {
public:
    NotAFile() = default;
    explicit NotAFile(std::string path) : SFile(std::move(path), false) {}
    NotAFile(NotAFile const&) = default;

    bool IsValid() const override { return false; }
    std::string UnixPath() const override { return path_; }
    bool Exists() const override { return false; }
    bool IsDirectory() const override { return false; }
    std::int64_t GetLength() const override { return 0; }
    std::string Name() const override { return path_; }
    bool Create(std::string const& text) const override;
    bool CreateDirectory() const override;
    bool Delete() const override { return false; }
    SFile Parent() const override { return SFile(*this); }  // a plain copy, still not valid

    virtual std::string FullPath() const { return path_; }
    // The null file stays the null file.
    virtual NotAFile& operator=(SFile const&) { return *this; }
};

}  // namespace weft
