#pragma once

#include "platform/folders.h"
#include "platform/handoff.h"

#include <functional>
#include <memory>
#include <string>

class wxWindow;

// What the main frame asks of the playback pane (0, 0).
class IPlaybackPane {
public:
    virtual ~IPlaybackPane() = default;
    virtual wxWindow* Window() = 0;
    virtual void ShowPlayerPage() = 0;
    virtual void SetTabText(int index, const std::string& text) = 0;
    virtual std::string GetTabText(int index) const = 0;
    // 1 full (tab strip, band and bottom strip 20 high), 3 compact (all 0).
    virtual void SetLayoutMode(int mode) = 0;
    virtual void NavigatePlayer(const std::string& address) = 0;
    virtual std::string LastPlayerAddress() const = 0;
};

// What the main frame asks of the navigation pane (0, 1).
class INavigationPane {
public:
    virtual ~INavigationPane() = default;
    virtual wxWindow* Window() = 0;
    // The views' initial update: the pane's start-up work, which first hands the document's
    // link (when there is one) back to the frame as a second instance would.
    virtual void OnInitialUpdate(const std::string& documentLink) = 0;
    // Plays a site's page address under this title through the pane's one play flow (the
    // same as a double click on a leaf): player tab, captions, report, and page 145 on a
    // failure.
    virtual void PlayPage(const std::string& pageAddress, const std::string& title) = 0;
    virtual void SelectChannelItem(const std::string& name) = 0;
    virtual void SetKeywordText(const std::string& keyword) = 0;
    virtual std::string GetKeywordText() const = 0;
    virtual void RunSearch() = 0;
    // Height of the preview browser (100 shown, 0 closed); then lay the pane out again.
    virtual void SetMiniWinHeight(int height) = 0;
    virtual int GetMiniWinHeight() const = 0;
    // The width at which the pane's rows fit on one line in the current font.
    virtual int NeededWidth() const = 0;
    // Keyboard commands: the keyword box takes the focus (its text selected); the search
    // pages turn when their buttons are enabled.
    virtual void FocusKeyword() = 0;
    virtual void PrevPage() = 0;
    virtual void NextPage() = 0;
};

// The panes the frame's splitter holds, made by the libraries that own them. The windows
// belong to parent; the returned objects only speak for them and must go first.
std::unique_ptr<IPlaybackPane> CreatePlaybackPane(wxWindow* parent);
// How the navigation pane hands a link to the main frame: the record a second instance sends.
using FrameHandoff = std::function<void(const platform::HandoffRecord& record)>;

// The navigation pane works on the files of folders, plays in playback (may be null) and
// hands the document's link to handToFrame (may be empty: the link then goes nowhere).
std::unique_ptr<INavigationPane> CreateNavigationPane(wxWindow* parent, const platform::ProgramFolders& folders,
                                                     IPlaybackPane* playback, FrameHandoff handToFrame = {});
