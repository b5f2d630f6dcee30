#pragma once

#include "app/ui/skinned.h"
#include "common/ui/dlg.h"

// A skinned full-screen dialog whose soft keys are OK and Cancel.
class COkCancelDlg : public Skinned<UI::CRyvWMUI_BigDlg> {
protected:
    CRyvString GetSoftKeyCap(TSoftKey key) override { return Text(key == ELeftSoftKey ? TextId::Ok : TextId::Cancel); }
    void OnSoftKey(TSoftKey key) override { EndDialog(key == ELeftSoftKey ? IDOK : IDCANCEL); }
};
