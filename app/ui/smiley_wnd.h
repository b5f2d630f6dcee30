#pragma once

#include "app/ui/skinned.h"
#include "common/ui/wnd.h"

#include <memory>

// Shows one smiley on the skin's background, animated in step with all others of its kind. A tap on it goes to its
// parent. It keeps its pictures, so it may outlive the pack.
class CSmileyWnd : public Skinned<UI::CRyvWMUI_Wnd> {
public:
    CSmileyWnd(HWND parent, int smileyIndex);
    ~CSmileyWnd() override;

    int GetSmileyIndex() const { return m_index; }
    const CSmiley& GetSmiley() const { return *m_smiley; }
    SIZE GetSize() const { return {m_smiley->width, m_smiley->height}; }

    int GetFrame() const { return m_frame; }
    void SetFrame(int frame);

private:
    void OnLButtonDown(UINT flags, POINT point) override;
    void Paint(DC& dc) override;

    bool IsAnimated() const { return m_smiley->frames.size() > 1; }

    const int m_index;
    const std::shared_ptr<const CSmiley> m_smiley;
    int m_frame = 0;
};

// A visible child at (0, 0), as large as that smiley of the current pack.
std::unique_ptr<CSmileyWnd> CreateSmileyWnd(HWND parent, int smileyIndex);
