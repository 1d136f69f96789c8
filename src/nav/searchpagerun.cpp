#include "nav/searchpagerun.h"

#include "nav/navservices.h"
#include "sites/searchrun.h"

namespace {

class ServicesProgress : public ISearchProgress {
public:
    explicit ServicesProgress(INavServices& services) : m_services(services) {}
    void SetStatusText(const std::string& text) override { m_services.SetStatusCaption(text); }
    void SetFoundText(const std::string& text) override { m_services.SetFoundLabel(text); }
    void SetBusy(bool busy) override { m_services.ShowBusyAnimation(busy); }

private:
    INavServices& m_services;
};

}  // namespace

SearchPageRun SitesSearchPageRun(std::string cacheDir, INavServices& services) {
    return [cacheDir = std::move(cacheDir), &services](const SearchQuery& query) {
        ServicesProgress progress(services);
        RunSearchPage({cacheDir, query.source, query.type, query.keyword, query.page}, progress);
    };
}
