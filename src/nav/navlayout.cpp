#include "nav/navlayout.h"

NavViewLayout LayoutNavView(int width, int height, int miniWinHeight) {
    const int w = width;
    const int pagingTop = height - miniWinHeight - 40;  // the paging row sits on the preview
    NavViewLayout layout;
    layout.tabs = {0, 0, w, 20};
    layout.tabWidth = w / 2 - 5;
    layout.keyword = {0, 20, w - 130, 40};
    layout.source = {w - 130, 20, w - 70, 40};
    layout.type = {w - 70, 20, w - 20, 40};
    layout.search = {w - 20, 20, w, 40};
    layout.status = {0, 40, w - 100, 60};
    layout.found = {w - 100, 40, w, 60};
    layout.currentTree = {0, 60, w, pagingTop};
    layout.otherTree = {0, 0, 0, 0};
    layout.prevPage = {0, pagingTop, w / 2, pagingTop + 20};
    layout.nextPage = {w / 2, pagingTop, w - 20, pagingTop + 20};
    layout.pageLabel = {w - 20, pagingTop, w, pagingTop + 20};
    layout.preview = {0, height - miniWinHeight - 22, w, height - 22};
    layout.advertisement = {-5, height - 25, w + 5, height + 5};
    return layout;
}
