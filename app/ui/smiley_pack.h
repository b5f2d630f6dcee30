#pragma once

#include "common/array.h"
#include "common/string.h"
#include "common/thread.h"
#include "platform/ui/bitmap.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

struct SmileyFrame {
    Bitmap bitmap;
    std::chrono::milliseconds delay{};
};

// One smiley, ready to draw. A file that cannot be decoded gives no frames and a size of 0 x 0.
struct CSmiley {
    CSmiley() = default;
    CSmiley(CRyvString gifPath, CRyvArray<CRyvString> textCodes);

    CRyvString path;
    CRyvArray<CRyvString> codes; // The first is the one that gets inserted.
    std::vector<SmileyFrame> frames;
    int width = 0;
    int height = 0;
};

class ISmiliesLoadedSink {
public:
    // On the loader's thread, and only when the pack has a definition file and pictures.
    virtual void OnSmiliesLoaded() = 0;

protected:
    ~ISmiliesLoadedSink() = default;
};

// The smilies of one pack, loaded in the background. It looks empty until all of them are there and never changes
// after that, so any thread may read it.
class CSmileyPack {
public:
    using List = std::vector<std::shared_ptr<const CSmiley>>;

    // Stays empty.
    CSmileyPack() = default;
    CSmileyPack(const CRyvString& packName, ISmiliesLoadedSink* sink);
    // Stops the loader and waits for it.
    ~CSmileyPack();

    bool IsLoading() const { return m_loading; }
    // In pack order; a smiley's index is its place here.
    const List& GetAll() const;
    int GetCount() const { return static_cast<int>(GetAll().size()); }

    // An index past the end gives the last one. An empty pack gives a smiley without codes or frames.
    std::shared_ptr<const CSmiley> GetSmiley(int index) const;
    CRyvString GetCode(int smiley, int code = 0) const;
    SIZE GetSize(int smiley) const;

private:
    void LoadSmileyPack(const CRyvString& folder, ISmiliesLoadedSink* sink);

    // The loader's alone while m_loading is set.
    List m_smilies;
    std::atomic<bool> m_loading = false;
    std::atomic<bool> m_stop = false;
    std::unique_ptr<CRyvThread> m_loader;
};
