/*
 * Turns a run's attributes into a font description. A family that exists is used under its full
 * name; otherwise FontOf cuts a known face suffix off the name and turns it into bold and italic
 * before asking for the font.
 */
#include "foundation/richtext/RichTextFonts.h"

#include <string>
#include <string_view>

#include "foundation/graphics/FontFaces.h"

namespace weft::platform {

namespace {

// PostScript names such as "Helvetica-BoldOblique" carry the face in a suffix.
struct FaceSuffix {
    std::string_view suffix;
    bool bold;
    bool italic;
};
// Their order does not matter: with its hyphen, "-Oblique" does not match the end of
// "-BoldOblique".
constexpr FaceSuffix kFaceSuffixes[] = {
    {"-BoldOblique", true, true}, {"-BoldItalic", true, true}, {"-Bold", true, false},
    {"-Oblique", false, true},    {"-Italic", false, true},    {"-Regular", false, false},
    {"-Roman", false, false},     {"-Light", false, false},    {"-Medium", false, false}};

}  // namespace

PangoFontDescriptionPtr FontOf(const TextAttributes& attributes) {
    std::string family = attributes.fontFamily;
    bool bold = attributes.bold;
    bool italic = attributes.italic;
    // Tested first, so that an existing family whose own name ends in such a suffix is not cut.
    if (!FamilyExists(family)) {
        for (const FaceSuffix& face : kFaceSuffixes) {
            // The name has to be longer than the suffix, so the family never becomes empty.
            if (family.size() > face.suffix.size() && family.ends_with(face.suffix)) {
                family.resize(family.size() - face.suffix.size());
                // A suffix only adds to the run's faces: "Helvetica-Bold" in an italic run gives
                // Helvetica, bold and italic.
                bold = bold || face.bold;
                italic = italic || face.italic;
                break;
            }
        }
    }
    return DescribeFont(family, attributes.fontSize, bold, italic);
}

}  // namespace weft::platform
