/*
 * Drives the color, color scheme, font and file choosers by keys and taps, and compares what they
 * return with what the steps chose. Steps for a dialog or menu are queued before the key that
 * opens it. VK_TSOFT1 accepts a dialog, while VK_TSOFT2 cancels it or opens its menu. The file
 * chooser remembers its last path between runs, so the fixture resets that memory before each
 * test.
 */
#include "app/ui/dialogs/color_dlg.h"
#include "app/ui/dialogs/color_scheme_dlg.h"
#include "app/ui/dialogs/file_dlg.h"
#include "app/ui/dialogs/font_dlg.h"
#include "common/file.h"
#include "tests/support/app_ui.h"

namespace {

using Texts = std::vector<std::u16string>;

class Choosers : public test::AppUiTest {
protected:
    // Assigning a new value clears everything remembered, and the folder of this path, files/, is
    // where the first file dialog starts.
    Choosers() { GetFileDlgMemory() = {.resultPath = GetAppDir() + u"files/last"}; }

    void Retype(int id, std::u16string_view text)
    {
        ui.Tap(ui.FindControl(id));
        ui.Key('A', VK_CONTROL);
        ui.Type(text);
    }

    void FromMenu(std::u16string_view item, std::function<void()> inDialog = {})
    {
        // The first steps are for the menu itself, the second for the dialog that the item opens.
        ui.InNextModal([=, this] { ui.TapText(item); });
        if (inDialog)
            ui.InNextModal(std::move(inDialog));
        ui.Key(VK_TSOFT2);
    }
};

class ColorDialog : public Choosers {
protected:
    enum { kRedTrack = 1034, kGreenTrack = 1035, kRed = 1014, kGreen = 1017, kBlue = 1015, kSwatch = 1037 };

    COLORREF Swatch() { return ui.ColorAt(ui.FindControl(kSwatch), {10, 10}); }

    CColorDlg dialog{RGB(10, 20, 30)};
};

TEST_F(ColorDialog, FieldsTracksAndSwatchFollowEachOtherAndOkTakesATypedNumber)
{
    ui.InNextModal([&] {
        EXPECT_EQ(Swatch(), RGB(10, 20, 30));

        Retype(kRed, u"300");
        ui.Key(VK_RETURN);
        // 300 does not fit a byte: the track and the swatch take 300 - 256 = 44, while the field
        // keeps what was typed.
        EXPECT_EQ(TrackBar(ui.FindControl(kRedTrack)).GetPos(), 44);
        EXPECT_EQ(Edit(ui.FindControl(kRed)).GetNumber(), 300u);

        SetFocus(ui.FindControl(kGreenTrack));
        ui.Key(VK_END);
        EXPECT_EQ(Edit(ui.FindControl(kGreen)).GetNumber(), 255u);
        EXPECT_EQ(Swatch(), RGB(44, 255, 30));

        Retype(kBlue, u"77");
        ui.Key(VK_TSOFT1);
    });
    EXPECT_EQ(dialog.DoModal({}), IDOK);
    EXPECT_EQ(dialog.GetColor(), RGB(44, 255, 77));
}

TEST_F(ColorDialog, PaletteHasItsOrderAndKeepsItsSelection)
{
    // Each step starts from the cell chosen in the previous one. With eight cells to a row, the
    // first six moves lead from cell 0 to 15 + 14 * 8 = 127, and the last goes 7 + 15 * 8 = 127
    // back to black.
    const struct {
        int stepsRight, stepsDown;
        COLORREF expected;
    } walk[] = {{5, 0, RGB(255, 0, 0)},      {1, 0, RGB(0, 51, 0)},  {4, 2, RGB(0, 255, 0)}, {1, 0, RGB(0, 0, 51)},
                {3, 12, RGB(204, 204, 204)}, {1, 0, RGB(0, 0, 255)}, {-7, -15, RGB(0, 0, 0)}};

    ui.InNextModal([&] {
        for (const auto& step : walk) {
            ui.InNextModal([&] {
                for (int i = 0; i < std::abs(step.stepsRight); ++i)
                    ui.Key(step.stepsRight > 0 ? VK_RIGHT : VK_LEFT);
                for (int i = 0; i < std::abs(step.stepsDown); ++i)
                    ui.Key(step.stepsDown > 0 ? VK_DOWN : VK_UP);
                ui.Key(VK_TSOFT1);
            });
            ui.TapText(u"Choose from palette...");
            EXPECT_EQ(Swatch(), step.expected);
        }
        ui.Key(VK_TSOFT2);
    });
    EXPECT_EQ(dialog.DoModal({}), IDCANCEL);
}

TEST_F(ColorDialog, SchemeChangesOneRowUnlessCancelledAndADamagedFileGivesTheDefaults)
{
    folder.Write("files/damaged.ini", "[RyvColors]\nAccountName=0000FF\n");
    ColorScheme expected;
    expected.fill(RGB(1, 2, 3));
    CColorSchemeDlg scheme(expected);

    ui.InNextModal([&] {
        // The first pass cancels on row 1 and the second accepts on row 2, so only expected[2]
        // changes, and only in red.
        for (const int key : {VK_TSOFT2, VK_TSOFT1}) {
            ui.Key(VK_DOWN);
            ui.InNextModal([&] {
                Retype(kRed, u"200");
                ui.Key(key);
            });
            ui.Key(VK_RETURN);
        }
        expected[2] = RGB(200, 2, 3);
        EXPECT_EQ(scheme.GetColors(), expected);

        // Loading replaces the whole scheme: the colors given at the start are gone too, not just
        // the row changed above.
        FromMenu(u"Load", [&] { ui.Key(VK_TSOFT1); });
        EXPECT_EQ(scheme.GetColors(), kDefaultColors);
        FromMenu(u"Cancel");
    });
    EXPECT_EQ(scheme.DoModal({}), IDCANCEL);
}

using FontDialog = Choosers;

TEST_F(FontDialog, KeepsAnUntouchedFaceAndGivesWhatWasChosen)
{
    enum { kFace = 1032, kSize = 1014 };
    const LOGFONT initial{.lfHeight = 13, .lfWeight = FW_BOLD, .lfCharSet = 1, .lfFaceName = u"Not installed"};

    ui.InNextModal([&] { ui.Key(VK_TSOFT2); });
    EXPECT_EQ(ChooseFont({}, initial), std::nullopt);

    LOGFONT expected = initial;
    // The size comes back as 14 for an initial 13 even though nothing is touched; the face that is
    // not installed stays.
    expected.lfHeight = 14;
    ui.InNextModal([&] { ui.Key(VK_TSOFT1); });
    EXPECT_EQ(ChooseFont({}, initial), expected);

    ui.InNextModal([&] {
        for (const int combo : {kFace, kSize}) {
            SetFocus(ui.FindControl(combo));
            ui.Key(VK_END);
        }
        // The last font differs from one machine to another, so the expected name is read from the
        // list.
        expected.lfFaceName = ComboBox(ui.FindControl(kFace)).GetText();
        // The initial font is bold, so the first tap turns bold off, while the other two turn
        // their styles on.
        for (const auto* style : {u"Bold", u"Italic", u"Strikethrough"})
            ui.TapText(style);
        ui.Key(VK_TSOFT1);
    });
    const auto chosen = ChooseFont({}, initial);
    expected.lfHeight = 36;
    expected.lfWeight = FW_NORMAL;
    expected.lfItalic = expected.lfStrikeOut = 1;
    EXPECT_EQ(chosen, expected);
}

class FileDialog : public Choosers {
protected:
    enum { kUp = 1019, kList = 1022, kName = 1056 };

    FileDialog()
    {
        for (const char* file : {"beta/deep.ini", "Gamma/x", "Alpha/first.ini", ".hidden.ini", "other.txt"})
            folder.Write(std::string("files/") + file, "x");
        // The sizes lie at the limits: 1024 is shown in bytes, 1025 as 1.00K and 1048577 as 1.00M.
        for (const auto& [name, size] : {std::pair{"a.ini", 1024}, {"B.INI", 1025}, {"c.ini", 1048577}})
            folder.Write(std::string("files/") + name, std::string(size, 'x'));
    }

    Texts Column(int column)
    {
        const ListView list(ui.FindControl(kList));
        Texts texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            texts.push_back(list.GetItemText(row, column));
        return texts;
    }

    // The path below the test's folder.
    std::optional<CRyvString> Run(FileDlgMode mode, std::function<void()> steps)
    {
        ui.InNextModal(std::move(steps));
        auto path = ChooseFile({}, u"*.ini;", mode);
        if (path)
            path->Remove(GetAppDir() + u"files/");
        return path;
    }
};

TEST_F(FileDialog, ListsFoldersThenMatchingFilesAndStartsWhereTheLastOneEnded)
{
    EXPECT_EQ(Run(FileDlgMode::Open,
                  [&] {
                      // Capitals sort before small letters, and the mask matches B.INI in spite of
                      // its case; .hidden.ini and other.txt are left out.
                      EXPECT_EQ(Column(0), (Texts{u"Alpha", u"Gamma", u"beta", u"B.INI", u"a.ini", u"c.ini"}));
                      EXPECT_EQ(Column(1), (Texts{u"", u"", u"", u"1.00K", u"1024", u"1.00M"}));
                      FromMenu(u"Show All Files");
                      EXPECT_EQ(Column(0).at(3), u".hidden.ini");
                      ui.TapText(u"beta");
                      ui.Key(VK_RETURN);
                      ui.Key(VK_TSOFT1);
                  }),
              u"beta/deep.ini");

    Run(FileDlgMode::Open, [&] {
        EXPECT_EQ(Column(0), Texts{u"deep.ini"});
        ui.Tap(ui.FindControl(kUp));
        EXPECT_EQ(Column(0).front(), u"Alpha");
        std::filesystem::remove_all(folder.Path() / "files");
        FromMenu(u"Refresh");
        EXPECT_FALSE(IsWindowEnabled(ui.FindControl(kUp))) << "a folder that is gone leads to the root";
        FromMenu(u"Cancel");
    });
}

TEST_F(FileDialog, SavingAddsTheExtensionAndNeverGivesAMaskOrThePreviousPath)
{
    // An extension in capitals does not count as the mask's own, so .ini is added after it.
    const std::pair<const char16_t*, const char16_t*> names[] = {
        {u"colours", u"colours.ini"}, {u"colours.ini", u"colours.ini"}, {u"COLOURS.INI", u"COLOURS.INI.ini"}};
    for (const auto& [typed, expected] : names) {
        const auto type = [&] {
            Retype(kName, typed);
            ui.Key(VK_RETURN);
        };
        EXPECT_EQ(Run(FileDlgMode::Save, type), expected);
    }

    // Neither key may accept the mask as a name, so the dialog is still open for Escape, and the
    // path remembered from the loop above must not be returned.
    const auto acceptTheMask = [&] {
        EXPECT_EQ(GetWindowText(ui.FindControl(kName)), u"*.ini");
        ui.Key(VK_TSOFT1);
        ui.Key(VK_RETURN);
        ui.Key(VK_ESCAPE);
    };
    EXPECT_EQ(Run(FileDlgMode::Save, acceptTheMask), std::nullopt);
}

TEST_F(FileDialog, SavingEntersFoldersAndKeepsTheTypedName)
{
    const auto steps = [&] {
        Retype(kName, u"mine");
        // Selecting a folder turns the first soft key into Open; once inside Gamma, which holds no
        // matching file, it is Save again.
        ui.TapText(u"Gamma");
        EXPECT_EQ(ui.SoftKeyCaption(0), u"Open");
        ui.Key(VK_TSOFT1);
        EXPECT_EQ(ui.SoftKeyCaption(0), u"Save");
        FromMenu(u"Up One Level");
        SetFocus(ui.FindControl(kList));
        // Enters Alpha, the first row, still with the name mine, which gains its extension on
        // saving.
        ui.Key(VK_RETURN);
        ui.Key(VK_TSOFT1);
    };
    EXPECT_EQ(Run(FileDlgMode::Save, steps), u"Alpha/mine.ini");
}

} // namespace
