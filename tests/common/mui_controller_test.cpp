#include "common/mui_controller.h"
#include "tests/support/test.h"

namespace {

bool English(int id, CRyvString& out)
{
    if (id == 0 || id == 1)
        out = id == 0 ? u"Hello" : u"Bye";
    return id == 0 || id == 1;
}

struct LanguageController : testing::Test {
    MUI::CRyvWMMUI_Controller texts{CRyvString::FromUtf8(RYV_LANGUAGE_FILES), u"Test_", u"English", English};
};

TEST_F(LanguageController, FallsBackToTheBuiltInTable)
{
    texts.ChangeLang(u"Pirate");
    EXPECT_EQ(texts.GetString(0), u"Ahoy");
    EXPECT_EQ(texts.GetString(1), u"Bye");
    EXPECT_EQ(texts.GetString(2), u"");

    texts.ChangeLang(u"English");
    EXPECT_EQ(texts.GetString(0), u"Hello");
}

TEST_F(LanguageController, KeepsItsLanguageWhenAFileIsUnusable)
{
    texts.ChangeLang(u"Pirate");
    for (const char16_t* language : {u"Missing", u"Mute", u"english"}) {
        texts.ChangeLang(language);
        EXPECT_EQ(texts.GetCurLang(), u"Pirate");
        EXPECT_EQ(texts.GetString(0), u"Ahoy");
    }
}

TEST_F(LanguageController, CanBeSwitchedWhileItIsRead)
{
    const std::jthread switcher([this] {
        for (int i = 0; i < 100; ++i)
            texts.ChangeLang(i % 2 ? u"English" : u"Pirate");
    });
    for (int i = 0; i < 2000; ++i) {
        const CRyvString text = texts.GetString(0);
        ASSERT_TRUE(text == u"Hello" || text == u"Ahoy");
    }
}

} // namespace
