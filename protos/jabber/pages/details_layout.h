#pragma once

#include "protos/jabber/details/details.h"
#include "protos/jabber/text_id.h"

#include <span>
#include <vector>

namespace jabber {

enum class FieldKind {
    Line,
    Lines,
    // Never editable.
    AccountName,
    // A contact's nickname is shown in its place, or its full name where it has none: that is where a client that
    // sets only the full name, this one included, keeps the name that its user chose.
    DisplayName,
    Gender,
    // Shown for contacts only.
    Age,
    Birthday,
    // Editable for contacts too.
    Note,
};

struct DetailsField {
    int id;
    TextId label;
    detail::Key key;
    FieldKind kind = FieldKind::Line;
};

// One tab of the details, which is the same for the account and for a contact.
struct DetailsLayout {
    TextId caption;
    int ownDialog;
    int contactDialog;
    std::vector<DetailsField> fields;
};

// In tab order.
std::span<const DetailsLayout> DetailsLayouts();

} // namespace jabber
