#pragma once

#include <string>

#include "export/TemplateMaker.h"

namespace weft {

class Hypertext;

// Makes the standard template notes in the document's "/Templates" container from the
// application's template files, or a template note from a file of the user's template
// folder, and makes the first of them the document's default template. A note that exists
// already is kept as the user left it. Made on the stack for one call.
class BuiltInTemplates : public TemplateMaker {
public:
    explicit BuiltInTemplates(Hypertext* document) : document_(document) {}

    // "HTML page" with its child "HTML item"; the default template when none is set.
    Node* ForPage() override;
    Node* ForScrivener() override;
    Node* ForScrivenerInternal();
    Node* ForOPML() override;
    Node* ForOPMLInternal();
    Node* ForOutline();
    Node* ImportTemplate(std::string const& name) override;
    // Found, else made at the top with its settings; none when the document may not change.
    virtual Node* Container();
    virtual Node* HasContainer() const;
    virtual Node* For(std::string const& name, std::string const& fileName);
    virtual Node* For(std::string const& name, std::string const& fileName, Node* parent);
    virtual Node* ForUserTemplate(std::string const& name, std::string const& fileName);
    // Made when missing; its text is refreshed from the file each time.
    virtual Node* ForUserTemplate(std::string const& name, std::string const& fileName, Node* parent);
    virtual bool CanEdit() const;
    virtual Node* Root() const;
    // The note becomes the document's default template unless one is set.
    virtual void MakeDefaultTemplateIfNecessary(Node* note);

private:
    // The note with its child, both from built-in files of their names.
    Node* WithItem(std::string const& name, std::string const& item);
    Node* Default(Node* note);

    Hypertext* document_;
};

}  // namespace weft
