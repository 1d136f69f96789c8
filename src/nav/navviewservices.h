#pragma once

#include "nav/navservices.h"

#include <functional>

class CNavView;

// INavServices on the navigation view's controls. Calls from worker threads are carried
// out later on the GUI thread, in the order they were made; no worker touches a window.
class CNavViewServices final : public INavServices {
public:
    explicit CNavViewServices(CNavView& view) : m_view(view) {}

    void SetStatusCaption(const std::string& text) override;
    void SetFoundLabel(const std::string& text) override;
    void ShowBusyAnimation(bool show) override;
    void ShowPlayerPage() override;
    void SetPlayerTabText(const std::string& text) override;
    void SearchResultsChanged() override;

    void StartTimer(NavTimer timer, int periodMs) override;
    void StopTimer(NavTimer timer) override;
    void SetPageLabel(const std::string& text) override;
    void EnablePrevPage(bool enable) override;
    void EnableNextPage(bool enable) override;
    void SetSearchBoxes(const std::string& keyword, const std::string& source, const std::string& type) override;
    void AppendKeywordToList(const std::string& keyword) override;
    void NavigatePlayer(const std::string& address) override;
    void NavigatePreview(const std::string& address) override;
    void ShowMessage(const std::string& text) override;
    void OpenInBrowser(const std::string& address) override;

private:
    // Runs work now on the GUI thread, or queues it there from a worker.
    void OnGuiThread(std::function<void()> work);

    CNavView& m_view;
};
