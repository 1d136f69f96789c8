#pragma once

#include <string>

// The timers of the navigation view, by their ids.
enum class NavTimer { Search = 1, Play = 2, ChannelList = 3 };

// Everything the navigation pane's work changes on the screen. The navigation view
// implements it; texts are GBK. The calls marked "any thread" come from worker threads
// too: the view carries them out on the GUI thread, in the order they were made.
class INavServices {
public:
    virtual ~INavServices() = default;

    // --- any thread ---
    // Caption of the status button 8225.
    virtual void SetStatusCaption(const std::string& text) = 0;
    // Caption of the found label 8226.
    virtual void SetFoundLabel(const std::string& text) = 0;
    virtual void ShowBusyAnimation(bool show) = 0;
    // The playback view: player tab selected, and the caption of tab 1.
    virtual void ShowPlayerPage() = 0;
    virtual void SetPlayerTabText(const std::string& text) = 0;
    // The search's result file was replaced, or a runner ended: the view calls
    // NavSearch::OnResultsChanged with its search tree on the GUI thread, soon.
    virtual void SearchResultsChanged() = 0;

    // --- GUI thread ---
    virtual void StartTimer(NavTimer timer, int periodMs) = 0;
    virtual void StopTimer(NavTimer timer) = 0;
    virtual void SetPageLabel(const std::string& text) = 0;
    virtual void EnablePrevPage(bool enable) = 0;
    virtual void EnableNextPage(bool enable) = 0;
    // Texts of the keyword, source and type boxes.
    virtual void SetSearchBoxes(const std::string& keyword, const std::string& source,
                                const std::string& type) = 0;
    // Appends an entry at the end of the keyword box's list.
    virtual void AppendKeywordToList(const std::string& keyword) = 0;
    virtual void NavigatePlayer(const std::string& address) = 0;
    virtual void NavigatePreview(const std::string& address) = 0;
    // Modal message box with the application's caption and one OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // Opens the address in the user's default browser.
    virtual void OpenInBrowser(const std::string& address) = 0;
};
