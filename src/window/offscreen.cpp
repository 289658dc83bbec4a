#include "window/offscreen.h"

#include <QGuiApplication>

namespace biluo {

Materials& OffscreenMaterials() {
  // Never freed: Qt cannot be shut down safely from a static destructor.
  static Materials* const materials = [] {
    static char name[] = "biluo", option[] = "-platform", platform[] = "offscreen";
    static char* arguments[] = {name, option, platform, nullptr};
    static int count = 3;
    if (!QGuiApplication::instance()) new QGuiApplication(count, arguments);
    return new Materials;
  }();
  return *materials;
}

}  // namespace biluo
