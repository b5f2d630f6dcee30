#include "app/msgwnd/smilies_bar.h"

#include <algorithm>

#include "app/ui/smiley_wnd.h"

namespace {

// At 96 dpi.
constexpr int kLeastCellWidth = 38;
constexpr int kCellGap = 1;

int CellWidth(const CSmileyWnd& smiley)
{
    return std::max(ScaleX(kLeastCellWidth), smiley.GetSize().cx);
}

} // namespace

std::unique_ptr<CSmiliesBar> CreateSmiliesBar(HWND parent, const RECT& rect, ISmiliesBarOwner& owner)
{
    return std::make_unique<CSmiliesBar>(parent, rect, owner);
}

CSmiliesBar::CSmiliesBar(HWND parent, const RECT& rect, ISmiliesBarOwner& owner) : m_owner(owner)
{
    Create(parent, WS_VISIBLE | WS_BORDER | WS_TABSTOP, rect);
}

CSmiliesBar::~CSmiliesBar() = default;

void CSmiliesBar::Reset()
{
    m_cells.clear();
    Select(std::nullopt);
}

void CSmiliesBar::Fill()
{
    Reset();
    for (int smiley = 0; smiley < Smilies().GetCount() && (m_cells.empty() || !ReachesEdge(m_cells.size() - 1));
         ++smiley)
        m_cells.push_back(CreateSmileyWnd(Handle(), smiley));
    Arrange();
}

void CSmiliesBar::PushRecentSmiley(int smiley)
{
    if (std::ranges::find(m_cells, smiley, &CSmileyWnd::GetSmileyIndex) != m_cells.end())
        return;
    m_cells.push_front(CreateSmileyWnd(Handle(), smiley));
    if (m_selected)
        m_selected = 0;
    Arrange();
}

RECT CSmiliesBar::GetCellRect(size_t cell) const
{
    int left = ScaleX(kCellGap);
    for (size_t i = 0; i < cell; ++i)
        left += CellWidth(*m_cells[i]) + ScaleX(kCellGap);
    return {left, 0, left + CellWidth(*m_cells[cell]), GetClientHeight()};
}

bool CSmiliesBar::ReachesEdge(size_t cell) const
{
    return GetCellRect(cell).right + ScaleX(kCellGap) >= GetClientWidth();
}

// The cell that reaches the right edge is the last one kept.
void CSmiliesBar::Arrange()
{
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const RECT cell = GetCellRect(i);
        const SIZE size = m_cells[i]->GetSize();
        m_cells[i]->Move(cell.left + (cell.Width() - size.cx) / 2, (cell.Height() - size.cy) / 2);
        if (ReachesEdge(i))
            m_cells.resize(i + 1);
    }
    if (m_selected >= m_cells.size())
        m_selected.reset();
    Redraw();
}

void CSmiliesBar::OnWindowPosChanged(const WINDOWPOS& change)
{
    if (change.sized)
        Arrange();
}

void CSmiliesBar::Paint(DC& dc)
{
    if (!m_selected)
        return;
    const RECT cell = GetCellRect(*m_selected);
    for (const int x : {cell.left - ScaleX(kCellGap), cell.right})
        dc.FillRect({x, cell.top, x + ScaleX(kCellGap), cell.bottom}, GetSysColor(COLOR_HIGHLIGHT));
}

void CSmiliesBar::Select(std::optional<size_t> cell)
{
    m_selected = cell;
    Redraw();
}

void CSmiliesBar::Leave(FocusStep step)
{
    Select(std::nullopt);
    PassFocus(Parent(), step);
}

LRESULT CSmiliesBar::OnMessage(UINT message, WPARAM, LPARAM)
{
    return message == WM_GETDLGCODE ? DLGC_WANTARROWS | DLGC_WANTTAB : 0;
}

void CSmiliesBar::OnKeyDown(int key)
{
    const size_t next = m_selected ? *m_selected + 1 : 0;
    if (key == VK_LEFT && m_selected > 0u)
        Select(*m_selected - 1);
    else if (key == VK_RIGHT && next < m_cells.size())
        Select(next);
    else if (key == VK_LEFT || key == VK_UP)
        Leave(FocusStep::Previous);
    else if (key == VK_RIGHT || key == VK_DOWN)
        Leave(FocusStep::Next);
    else if (key == VK_TAB)
        Leave(TabKeyStep());
}

void CSmiliesBar::OnChar(char16_t character)
{
    if (character != u'\r')
        SendMessage(Parent(), WM_CHAR, character);
    else if (m_selected)
        m_owner.OnSmileyChosen(m_cells[*m_selected]->GetSmileyIndex());
}

void CSmiliesBar::OnLButtonDown(UINT, POINT point)
{
    if (!ClientRect().Contains(point)) {
        SetFocus(Handle());
        return;
    }
    for (size_t i = 0; i < m_cells.size(); ++i) {
        if (GetCellRect(i).right + ScaleX(kCellGap) >= point.x) {
            Select(i);
            SetFocus(Handle());
            m_owner.OnSmileyChosen(m_cells[i]->GetSmileyIndex());
            return;
        }
    }
}

void CSmiliesBar::OnSetFocus(HWND)
{
    if (!m_selected && !m_cells.empty())
        Select(0);
}

void CSmiliesBar::OnKillFocus(HWND)
{
    Select(std::nullopt);
}
