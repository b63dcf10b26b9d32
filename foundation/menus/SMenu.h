#pragma once

#include <memory>
#include <string>

#include "foundation/menus/Menu.h"
#include "foundation/menus/PopupButton.h"

namespace weft {

// The one interface through which model code fills a pop-up button or a menu, by item index
// (from 0, separators included) and by UTF-8 title. This class wraps a pop-up button; copies
// share it. ContextualMenu wraps a plain menu instead.
class SMenu {
public:
    SMenu();  // a pop-up button of its own
    explicit SMenu(std::shared_ptr<PopupButton> popup);
    virtual ~SMenu() = default;
    SMenu(const SMenu&) = default;
    SMenu& operator=(const SMenu&) = default;

    virtual void Clear();
    virtual void Add(const std::string& title);  // removes an item of the same title first
    virtual void AddAllowingDuplicates(const std::string& title);
    virtual void Select(const std::string& title);
    virtual int GetCount() const;
    virtual int GetCurrentItem() const;  // -1 when none
    virtual std::string Current() const;
    virtual std::string GetString(int index) const;
    virtual int IndexOf(const std::string& title) const;  // -1 when none
    virtual void Insert(const std::string& title, int index);
    virtual void Remove(int index);
    virtual void AddSeparator();
    virtual void SetIcon(int index, cairo_surface_t* image);  // takes its own reference
    virtual void SetCurrentItem(int index);
    virtual void Add(const std::string& title, long tag);       // does nothing
    virtual void SetText(int index, const std::string& title);  // does nothing
    virtual bool Has(const std::string& title) const;
    virtual void Enable(int index, bool flag);
    virtual bool IsEnabled(int index) const;
    virtual void Disable(int index);
    virtual void Click();
    virtual void Italic(int index);
    virtual void SetSelector(const std::string& selector);  // does nothing for a pop-up button
    virtual void AutoenableItems(bool flag);
    virtual std::shared_ptr<Menu> GetMenu() const;  // none for a pop-up button
    virtual std::shared_ptr<PopupButton> GetPopup() const;

protected:
    explicit SMenu(std::nullptr_t);  // no pop-up button, for subclasses that wrap something else

private:
    // The items the shared operations (titles, enabling, icons, italics) work on.
    virtual Menu& Items() const;

    std::shared_ptr<PopupButton> popup_;
};

}  // namespace weft
