#include "app/ui/skin_images.h"

#include "app/services/program_files.h"
#include "app/ui/global_settings.h"
#include "app/ui/packs.h"
#include "app/ui/png_file.h"
#include "common/file.h"
#include "common/ui/hidpi.h"

#include <algorithm>

namespace {

constexpr int kIconPixels = 16;

// By SkinImage. Existing skins use these names, "mick" included.
constexpr std::u16string_view kFileNames[] = {
    u"ryv_status_at_home.png",
    u"ryv_status_at_work.png",
    u"ryv_status_away.png",
    u"ryv_status_connecting.png",
    u"ryv_status_depression.png",
    u"ryv_status_dnd.png",
    u"ryv_status_evil.png",
    u"ryv_status_freeforchat.png",
    u"ryv_status_ifa.png",
    u"ryv_status_invisible.png",
    u"ryv_status_lunch.png",
    u"ryv_status_na.png",
    u"ryv_status_occupied.png",
    u"ryv_status_offline.png",
    u"ryv_status_online.png",
    u"ryv_cl_close_all_groups.png",
    u"ryv_cl_create_new_group.png",
    u"ryv_cl_delete_contact.png",
    u"ryv_cl_delete_group.png",
    u"ryv_cl_group_closed.png",
    u"ryv_cl_group_opened.png",
    u"ryv_cl_move_to_group.png",
    u"ryv_cl_msg_im.png",
    u"ryv_cl_msg_im_out.png",
    u"ryv_cl_msg_im_out_ack.png",
    u"ryv_cl_msg_im_offline.png",
    u"ryv_cl_msg_send.png",
    u"ryv_cl_open_all_groups.png",
    u"ryv_cl_rename_contact.png",
    u"ryv_cl_rename_group.png",
    u"ryv_cl_root_closed.png",
    u"ryv_cl_root_opened.png",
    u"ryv_cl_user_dets.png",
    u"ryv_cl_history.png",
    u"ryv_cl_copy.png",
    u"ryv_cl_account_settings.png",
    u"ryv_mw_background.png",
    u"ryv_mw_quote.png",
    u"ryv_mw_reply.png",
    u"ryv_mw_cut.png",
    u"ryv_mw_paste.png",
    u"ryv_mw_smiles.png",
    u"ryv_mw_clear.png",
    u"ryv_mw_close_tab.png",
    u"ryv_mw_close_msgwnd.png",
    u"ryv_mw_right_arrow.png",
    u"ryv_mw_left_arrow.png",
    u"ryv_pref_contacts.png",
    u"ryv_pref_events.png",
    u"ryv_pref_antispam.png",
    u"ryv_pref_sounds.png",
    u"ryv_pref_interface.png",
    u"ryv_pref_accounts.png",
    u"ryv_pref_connection.png",
    u"ryv_misc_empty.png",
    u"ryv_misc_info.png",
    u"ryv_misc_update.png",
    u"ryv_misc_save_as.png",
    u"ryv_misc_delete.png",
    u"ryv_misc_warning.png",
    u"ryv_misc_open_folder.png",
    u"ryv_mick_tick.png",
    u"ryv_mmenu_quit.png",
    u"ryv_mmenu_about.png",
    u"ryv_mmenu_prefs.png",
    u"ryv_mmenu_hide_groups.png",
    u"ryv_mmenu_show_groups.png",
    u"ryv_mmenu_show_all.png",
    u"ryv_mmenu_show_online.png",
    u"ryv_mmenu_details.png",
    u"ryv_mmenu_find.png",
};
static_assert(std::size(kFileNames) == SkinImage::NamedCount);

Bitmap WithoutAlpha(const Bitmap& bitmap)
{
    const SIZE size = bitmap.Size();
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(size.cx) * size.cy);
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x)
            pixels.push_back(bitmap.GetPixel({x, y}) | 0xFF000000);
    }
    return {size, pixels};
}

} // namespace

Bitmap LoadPngBitmap(const CRyvString& path)
{
    const std::optional<PngImage> image = DecodePng(AsBytes(ReadWholeFile(path)));
    return image ? Bitmap({image->width, image->height}, image->pixels) : Bitmap();
}

CSkinImages::CSkinImages() : m_slots(SkinImage::NamedCount) {}

Bitmap CSkinImages::Get(int index)
{
    const std::scoped_lock lock(m_lock);
    if (index < 0 || index >= std::ssize(m_slots))
        return {};
    std::optional<Bitmap>& bitmap = m_slots[index].bitmap;
    if (!bitmap)
        bitmap = LoadPngBitmap(PathOf(index));
    return *bitmap;
}

void CSkinImages::Draw(int index, DC& dc, const RECT& rect, bool stretch, uint8_t alpha)
{
    const Bitmap bitmap = Get(index);
    if (!bitmap)
        return;
    if (stretch)
        dc.AlphaBlend(rect, bitmap, alpha);
    else
        dc.FillRect(rect, Brush(WithoutAlpha(bitmap)));
}

void CSkinImages::DrawIcon(int index, DC& dc, POINT at, uint8_t alpha)
{
    if (const Bitmap bitmap = Get(index))
        dc.AlphaBlend(RECT::At(at, {IconWidth(), IconHeight()}), bitmap, {0, 0, kIconPixels, kIconPixels}, alpha);
}

void CSkinImages::DrawIcon(const LayeredIcon& icon, DC& dc, POINT at, uint8_t alpha)
{
    for (const int layer : icon)
        DrawIcon(layer, dc, at, alpha);
}

int CSkinImages::AddExtraImage(const CRyvString& protocolName, const CRyvString& fileName)
{
    const CRyvString path = protocolName + GetPathSeparator() + NormalizePath(fileName);
    const std::scoped_lock lock(m_lock);
    auto slot = std::ranges::find(m_slots, path, &SkinImageSlot::path);
    if (slot == m_slots.end())
        slot = m_slots.insert(slot, {.path = path});
    ++slot->count;
    return static_cast<int>(slot - m_slots.begin());
}

void CSkinImages::ReleaseExtraImage(int index)
{
    const std::scoped_lock lock(m_lock);
    if (index < 0 || index >= std::ssize(m_slots))
        return;
    SkinImageSlot& slot = m_slots[index];
    if (slot.count > 0 && --slot.count == 0)
        slot.bitmap.reset();
}

void CSkinImages::FreeAll()
{
    const std::scoped_lock lock(m_lock);
    for (int index = 0; index < SkinImage::NamedCount; ++index)
        m_slots[index].bitmap.reset();
}

CRyvString CSkinImages::PathOf(int index) const
{
    if (index < SkinImage::NamedCount)
        return SkinFolder(GlobalSettings().SkinName.Get()) + kFileNames[index];
    return GetAppDir() + GetProtosFolderName() + m_slots[index].path;
}

Brush CreateSkinBackgroundBrush(CSkinImages& images)
{
    const Bitmap tile = images.Get(SkinImage::Background);
    return tile ? Brush(WithoutAlpha(tile)) : Brush(GetSysColor(COLOR_WINDOW));
}
