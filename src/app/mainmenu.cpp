/*
 * Builds the main window's menu bar and accelerator table. Item ids are made with ids::MenuId from
 * the command ids, and CMainFrame::OnMenu turns them back with CommandFromMenuId, so both sides
 * must keep the same mapping. The starting ticks (full mode, no proxy) match the frame's starting
 * state; the frame's start-up then sets the proxy ticks from the stored settings, since the bar is
 * set before the panes are made.
 */
#include "app/mainmenu.h"

#include "app/resourceids.h"
#include "app/wxtext.h"

#include <wx/accel.h>
#include <wx/menu.h>

wxMenuBar* CreateMainMenu() {
    auto* view = new wxMenu;
    // The keys stand beside the items; Escape leaves the compact mode (in the full mode it
    // changes nothing) and F11 switches between the two.
    view->AppendCheckItem(ids::MenuId(ids::ID_FULL_MODE), Ui("完整模式") + "\tEsc")->Check(true);
    view->AppendCheckItem(ids::MenuId(ids::ID_COMPACT_MODE), Ui("精简模式") + "\tF11");
    view->AppendCheckItem(ids::MenuId(ids::ID_CLOSE_SMALL_WINDOW), Ui("关闭小窗口"));
    view->AppendSeparator();
    view->AppendCheckItem(ids::MenuId(ids::ID_ALWAYS_ON_TOP), Ui("总在前面"));
    view->AppendSeparator();
    view->Append(ids::MenuId(ids::ID_FIND_KEYWORD), Ui("查找视频") + "\tCtrl+F");
    view->Append(ids::MenuId(ids::ID_PREV_PAGE), Ui("上一页") + "\tPgUp");
    view->Append(ids::MenuId(ids::ID_NEXT_PAGE), Ui("下一页") + "\tPgDn");

    auto* settings = new wxMenu;
    settings->AppendCheckItem(ids::MenuId(ids::ID_USE_PROXY), Ui("使用代理"));
    // Ticked from the start so one of the two proxy items always shows; the frame's ShowProxyTicks
    // keeps the pair opposite.
    settings->AppendCheckItem(ids::MenuId(ids::ID_NO_PROXY), Ui("不使用代理"))->Check(true);
    settings->Append(ids::MenuId(ids::ID_PROXY_SETTINGS), Ui("设置代理"));
    settings->AppendSeparator();
    settings->Append(ids::MenuId(ids::ID_DELETE_HISTORY), Ui("删除搜索记录"));
    settings->AppendSeparator();
    settings->Append(ids::MenuId(ids::ID_CHANGE_SKIN), Ui("更换皮肤"));

    auto* help = new wxMenu;
    help->Append(ids::MenuId(ids::ID_HOME_PAGE), Ui("vexa主页"));
    help->Append(ids::MenuId(ids::ID_FORUM), Ui("vexa论坛"));
    // Not among the frame's own cases: OnMenu skips it on to the application's handlers.
    help->Append(ids::MenuId(ids::ID_APP_ABOUT), Ui("关于 vexa(&A)..."));

    auto* bar = new wxMenuBar;
    bar->Append(view, Ui("视图"));
    bar->Append(settings, Ui("设置"));
    bar->Append(help, Ui("帮助(&H)"));
    return bar;
}

wxAcceleratorTable CreateMainAccelerators() {
    wxAcceleratorEntry entries[] = {
        {wxACCEL_CTRL, 'N', ids::ID_FILE_NEW},
        {wxACCEL_CTRL, 'O', ids::ID_FILE_OPEN},
    };
    // The count comes from the array, so entries added above need no other change.
    return wxAcceleratorTable(static_cast<int>(std::size(entries)), entries);
}
