#include "app/framehandoff.h"

#include "app/core/serverreports.h"
#include "sites/lwbase.h"

void CFrameHandoffTarget::ReportPlay(const std::string& pageAddress) {
    FetchPageText(app::PlayCountReportAddress(pageAddress));  // the reply is not used
}
