#pragma once

#include <giomm/listmodel.h>
#include <glibmm/refptr.h>

namespace weft {

// The attribute browser's rows as the table's list: a count of places, each with an object of
// its own made only when the table first asks for it. The table shows a few of many thousand
// rows and knows them by their place alone, so the objects of the rest are never made. Main
// thread only.
class GtkRowList {
public:
    GtkRowList();
    Glib::RefPtr<Gio::ListModel> const& model() const { return model_; }
    guint size() const { return model_->get_n_items(); }
    // Adds or drops places at the end; the places kept keep their objects.
    void resize(guint count);

private:
    Glib::RefPtr<Gio::ListModel> model_;
};

}  // namespace weft
