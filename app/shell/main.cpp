/*
 * Claims the program folder before any window exists, then creates, initialises and runs the main
 * window, returning 1 if either preparation fails.
 */
#include "app/shell/main_wnd.h"
#include "common/file.h"
#include "platform/ui/application.h"

int main()
{
    Application application(kAppTitle, GetAppDir() + u"ryv.png");
    if (!application.ClaimProgramFolder(GetAppDir()))
        return 1;

    // It saves everything when it is destroyed.
    auto mainWnd = std::make_unique<CMainWnd>();
    application.SetDisplayLostHandler([&] { mainWnd.reset(); });
    if (!mainWnd->Init())
        return 1;
    return mainWnd->Run();
}
