/*
 * Declares one factory for each options pane, so the dialog can create panes without seeing their
 * classes. The factories share one signature because the dialog keeps them in an array of function
 * pointers typed after the first; a different signature would not fit there.
 */
#pragma once

#include "app/ui/options/options_pan.h"

#include <memory>

// The pages of the options dialog. The context must outlive them.
std::unique_ptr<COptionsPan> MakeGeneralPan(const OptionsContext& context);
std::unique_ptr<COptionsPan> MakeContactListPan(const OptionsContext& context);
std::unique_ptr<COptionsPan> MakeEventsPan(const OptionsContext& context);
std::unique_ptr<COptionsPan> MakeAlertsPan(const OptionsContext& context);
std::unique_ptr<COptionsPan> MakeInterfacePan(const OptionsContext& context);
std::unique_ptr<COptionsPan> MakeHistoryPan(const OptionsContext& context);
std::unique_ptr<COptionsPan> MakeAntispamPan(const OptionsContext& context);
std::unique_ptr<COptionsPan> MakeConnectionPan(const OptionsContext& context);
std::unique_ptr<COptionsPan> MakeAccountsPan(const OptionsContext& context);
