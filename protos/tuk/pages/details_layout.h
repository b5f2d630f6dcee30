#pragma once

// The nine details pages as a table: which control shows which key, and how a change of it is sent.

#include "platform/ui/dialog_template.h"
#include "protos/tuk/directory/details.h"
#include "protos/tuk/directory/list_files.h"
#include "protos/tuk/text_id.h"

namespace tuk {

enum class FieldKind {
    Shown, // cannot be edited
    Line,
    Email,
    Zip,
    Lines,
    Note, // stays on this machine, and can be edited for a contact too
    Code,
    Birthday, // its key is the year's; month and day have their own
    Language,
    Languages, // all three in one line
    Interest,
    Keywords, // of the interest before it, and in its row
};

struct DetailField {
    int control;
    DialogText label;
    FieldKind kind;
    DetailKey key;
    uint16_t tlv = 0;
    // For a code.
    std::optional<CodeList> list;
};

struct DetailsLayout {
    TextId caption;
    int dialog;
    std::vector<DetailField> fields;
};

enum class DetailsOwner { Account, Contact };

std::vector<DetailsLayout> DetailsLayouts(DetailsOwner owner);
DialogTemplate DetailsTemplate(const DetailsLayout& layout, DetailsOwner owner);

} // namespace tuk
