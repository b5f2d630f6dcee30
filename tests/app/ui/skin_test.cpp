#include "app/ui/image_button.h"
#include "app/ui/resources_service.h"
#include "tests/support/app_ui.h"

namespace {

using Skin = test::AppUiTest;

bool SamePicture(const Bitmap& a, const Bitmap& b)
{
    return a && a.Native() == b.Native();
}

TEST_F(Skin, ShippedSkinHasEveryPicture)
{
    for (int image = 0; image < SkinImage::NamedCount; ++image)
        EXPECT_TRUE(SkinImages().Get(image)) << image;
    EXPECT_FALSE(SkinImages().Get(SkinImage::None));
    EXPECT_FALSE(SkinImages().Get(SkinImage::NamedCount));
}

TEST_F(Skin, PluginPicturesAreSharedCountedAndSurviveAChangeOfSkin)
{
    const Bytes png = folder.Read("Skins/RYV PDA skin/ryv_misc_info.png");
    folder.Write("Protos/P/icons/a.png", png);
    CSkinImages& images = SkinImages();
    const int image = images.AddExtraImage(u"P", u"icons\\a.png");
    EXPECT_EQ(image, SkinImage::NamedCount);
    EXPECT_EQ(images.AddExtraImage(u"P", u"icons/a.png"), image);
    const Bitmap loaded = images.Get(image);

    ASSERT_TRUE(images.Get(SkinImage::Online));
    GlobalSettings().SkinName.Set(u"Missing");
    resources->OnSettingsChanged(SettingsChange::Skin);
    EXPECT_FALSE(images.Get(SkinImage::Online));

    images.ReleaseExtraImage(image);
    EXPECT_TRUE(SamePicture(images.Get(image), loaded));
    images.ReleaseExtraImage(image);
    EXPECT_FALSE(SamePicture(images.Get(image), loaded));
    EXPECT_EQ(images.AddExtraImage(u"Q", u"icons/a.png"), image + 1);
    EXPECT_EQ(images.AddExtraImage(u"P", u"icons/a.png"), image);

    EXPECT_EQ(Services::CResourcesService().RegisterImage(RYV_GUID{1}, u"a.png"), kNoImage);
}

TEST_F(Skin, FailedLoadIsNotRepeated)
{
    const int image = SkinImages().AddExtraImage(u"P", u"a.png");
    folder.Write("Protos/P/a.png", "not a picture");
    EXPECT_FALSE(SkinImages().Get(image));
    folder.Write("Protos/P/a.png", folder.Read("Skins/RYV PDA skin/ryv_misc_info.png"));
    EXPECT_FALSE(SkinImages().Get(image));
}

TEST_F(Skin, TextsStayEnglishWithoutALanguageFile)
{
    GlobalSettings().Lang.Set(u"Missing");
    resources->OnSettingsChanged(SettingsChange::Language);
    EXPECT_EQ(Text(TextId::Cancel), u"Cancel");
    EXPECT_EQ(Text(TextId::VibraCode), u"Vibra code:");
    EXPECT_EQ(Text(SkinColorName(SkinColorIndex::MenuSeparator)), u"Menu separator");
    EXPECT_EQ(Text(TextId::Count), u"");
}

using ImageButton = test::AppUiTest;

TEST_F(ImageButton, IsPressedByPenAndKeysAndPassesTypingOn)
{
    std::u16string heard;
    const HWND parent = CreateWindow(ui.CreateFrame(), WS_CHILD | WS_VISIBLE, {0, 0, 99, 99},
                                     [&](HWND, UINT message, WPARAM wParam, LPARAM) {
                                         if (message == WM_COMMAND && wParam == CImageButton::kCommandId)
                                             heard += u'!';
                                         if (message == WM_CHAR)
                                             heard += static_cast<char16_t>(wParam);
                                         return 0;
                                     });
    const auto button = CreateImageButton(parent, {10, 10, 34, 34}, SkinImage::Smilies);
    button->Show(true);

    ui.PenDown(*button, {5, 5});
    ui.PenUp(*button, {60, 60});
    ui.Type(u"a");
    ui.Key(VK_RETURN);
    ui.Type(u"b");
    ui.Key(VK_SPACE);
    ui.Key(VK_HOME);
    EXPECT_EQ(heard, u"!a!b!");
    DestroyWindow(parent);
}

} // namespace
