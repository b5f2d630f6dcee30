#include "app/ui/text_id.h"
#include "common/mui_controller.h"
#include "protos/jabber/text_id.h"
#include "protos/tuk/text_id.h"
#include "tests/support/test.h"

namespace {

struct Translation {
    CRyvString english;
    CRyvString russian;
};

#define TEXT(english, russian) {english, russian},
const Translation kProgram[] = {
#include "langs/ryv_russian.inc"
};
const Translation kTuk[] = {
#include "langs/tuk_russian.inc"
};
const Translation kXmpp[] = {
#include "langs/dov_russian.inc"
};
#undef TEXT

TEST(Russian, EveryIdHasTheTranslationOfItsOwnText)
{
    const struct {
        CRyvString file;
        MUI::TextFunction builtIn;
        std::span<const Translation> table;
    } modules[] = {{u"/Langs/Ryv_Russian.so", GetDefaultUIString, kProgram},
                   {u"/Protos/Tuk/Tuk_Russian.so", tuk::BuiltinStringTable, kTuk},
                   {u"/Protos/Jabber/Dov_Russian.so", jabber::GetEnglishText, kXmpp}};

    for (const auto& [file, builtIn, table] : modules) {
        SCOPED_TRACE(file.ToUtf8());
        CRyvDll library;
        ASSERT_TRUE(library.Load(file, CRyvString::FromUtf8(BuiltProgramDir().native())));
        const auto translated = library.GetProcAddressW<MUI::TextFunction>(u"MUI_GetString");

        int id = 0;
        for (CRyvString english, russian; builtIn(id, english); ++id) {
            ASSERT_TRUE(translated(id, russian)) << english.ToUtf8();
            EXPECT_EQ(english, table[id].english);
            EXPECT_EQ(russian, table[id].russian);
        }
        CRyvString untouched = u"untouched";
        EXPECT_FALSE(translated(id, untouched) || translated(-1, untouched));
        EXPECT_EQ(untouched, u"untouched");
    }
}

} // namespace
