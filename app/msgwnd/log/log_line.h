#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/msgwnd/log/log_run.h"

// One row of runs, from left to right. It is as large as they are together.
class CLogLine : public CLogElement {
public:
    void AddRun(std::unique_ptr<CLogRun> run);
    const CLogRun& GetLastRun() const { return *m_runs.back(); }

    // Puts every run's bottom on `y`.
    void MoveBottomTo(int y);
    bool SelectChars(TextRange range);
    void MoveSmileyWindows(int scrollPos) const;

    void Draw(ILogPainter& painter) const override;
    void Select(POINT a, POINT b) override;
    void ClearSelection() override;
    void AppendSelectedText(std::u16string& text) const override;
    std::optional<std::u16string> GetLinkAt(POINT point) const override;
    CaretPlace PlaceCaret(POINT at) override;
    void ClearCaret() override;
    CaretPlace MoveCaret(TCaretMove move) override;

private:
    CaretPlace PlaceCaretInRun(size_t run, POINT at);
    CaretPlace StepIntoRun(size_t run, TCaretMove move);

    std::vector<std::unique_ptr<CLogRun>> m_runs;
    std::optional<size_t> m_caretRun;
};
