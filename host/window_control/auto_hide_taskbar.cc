#include "window_control/auto_hide_taskbar.h"

AppBarMessenger app_bar_messenger = SHAppBarMessage;

namespace {

bool HasAutoHideBar(const RECT& monitor, UINT edge) {
  APPBARDATA query = {};
  query.cbSize = sizeof(query);
  query.uEdge = edge;
  query.rc = monitor;
  return app_bar_messenger(ABM_GETAUTOHIDEBAREX, &query) != 0;
}

}  // namespace

RECT WorkAreaBesideAutoHideTaskbars(const RECT& monitor, const RECT& work) {
  RECT area = work;
  if (work.left == monitor.left && HasAutoHideBar(monitor, ABE_LEFT)) {
    area.left += kAutoHideTaskbarMargin;
  }
  if (work.top == monitor.top && HasAutoHideBar(monitor, ABE_TOP)) {
    area.top += kAutoHideTaskbarMargin;
  }
  if (work.right == monitor.right && HasAutoHideBar(monitor, ABE_RIGHT)) {
    area.right -= kAutoHideTaskbarMargin;
  }
  if (work.bottom == monitor.bottom && HasAutoHideBar(monitor, ABE_BOTTOM)) {
    area.bottom -= kAutoHideTaskbarMargin;
  }
  return area;
}
